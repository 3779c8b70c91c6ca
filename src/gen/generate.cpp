#include "gen/generator.h"

#include "gen/names.h"
#include "gen/rng.h"
#include "gen/specialty_table.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace gen {
namespace {

// Registration numbers: 16 x 8 x 15 x 15 combinations of the four packed characters.
constexpr int kCodeSpace = 16 * 8 * 15 * 15;
constexpr int kUserCode = 14 * 1800 + 0 * 225 + 0 * 15 + 1; // "E001", kept for the user

// An applicant's school track: the exams he took beyond the compulsory ones and how likely
// a woman is to take it. Every track keeps at least five specialties open to its applicants.
struct TTrack {
    int Share; // permille of applicants
    uint8_t Exams;
    std::array<std::pair<int, int>, 4> Extras; // exam, permille; exam -1 ends the list
    int Female;                                // permille
};

constexpr uint8_t Bit(int e) {
    return static_cast<uint8_t>(1u << e);
}

const TTrack kTracks[] = {
    // engineering: mathematics, physics, Russian
    {600,
     Bit(kMat) | Bit(kFiz) | Bit(kRus),
     {{{kInf, 300}, {kObs, 80}, {kIno, 60}, {kRis, 30}}},
     180},
    // computing: mathematics, computer science, Russian, mostly physics as well
    {170,
     Bit(kMat) | Bit(kInf) | Bit(kRus),
     {{{kFiz, 800}, {kIno, 150}, {kObs, 100}, {-1, 0}}},
     250},
    // economics: mathematics, social studies, foreign language, Russian
    {180,
     Bit(kMat) | Bit(kObs) | Bit(kIno) | Bit(kRus),
     {{{kFiz, 250}, {kIst, 150}, {kInf, 100}, {-1, 0}}},
     650},
    // humanities
    {50,
     Bit(kMat) | Bit(kObs) | Bit(kIst) | Bit(kIno) | Bit(kRus),
     {{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}},
     750},
};

// Mean exam score of this university's applicants, by exam.
constexpr std::array<int, kExamCount> kMean = {50, 52, 58, 52, 57, 62, 58, 58};

// Applications per place that each specialty draws, times ten, in the chain order of the
// catalogue (the order of MC): the computing, economics and power station programmes are
// sought after, the shortened, targeted and drawing programmes hardly at all.
// clang-format off
constexpr int kDemand[] = {
    // thermal power: power stations, water and fuel, industrial heat, energy supply,
    // turbines, process automation
    160, 60, 80, 90, 70, 120,
    // heat and nuclear physics: heat technology, nuclear power stations, safety
    30, 140, 50,
    // electrical power: high voltage, electrical stations, power systems, power supply,
    // electrotechnology, relay protection, power engineering
    60, 160, 130, 120, 40, 100, 110,
    // electromechanics: art metalwork (with drawing), mechanics, machine building,
    // electromechanics, drives, electronics, automation and control, two special profiles
    6, 20, 30, 50, 60, 90, 100, 40, 40,
    // computing: records management, applied mathematics, applied informatics, control
    // systems, software, computer engineering
    90, 180, 200, 110, 280, 200,
    // economics and management: sociology, public relations, economics, management, marketing
    90, 100, 300, 250, 180,
    // military training centre
    30, 40, 20, 30, 30, 80,
    // targeted places
    5,
    // shortened programmes
    6, 5, 6,
};
// clang-format on
constexpr int kDefaultDemand = 80;

// Shares (permille) of applicants naming 1 to 5 specialties.
constexpr std::array<int, 5> kCountMix = {120, 100, 140, 180, 460};
// Permille of originals among applicants naming 1 to 5 specialties: the decided ones hand
// in the original more often.
constexpr std::array<int, 5> kOriginals = {500, 440, 400, 370, 350};

struct TPerson {
    uint8_t Exams = 0;
    uint8_t Count = 0;
    uint8_t Track = 0;
    int Ability = 0;
};

struct TContext {
    TGenCatalogue Cat;
    std::array<std::vector<int>, 256> Open; // exam mask -> specialties open to it
};

int Pick(const std::vector<uint32_t>& cumulative, TRng& rng) {
    const uint64_t r = rng.Below(cumulative.back());
    return static_cast<int>(std::upper_bound(cumulative.begin(), cumulative.end(), r) -
                            cumulative.begin());
}

std::vector<uint32_t> Cumulative(const std::vector<TWeighted>& items) {
    std::vector<uint32_t> c;
    uint32_t sum = 0;
    for (const TWeighted& w : items)
        c.push_back(sum += w.Weight);
    return c;
}

// Counts of specialties per applicant, in random order, adding up to exactly total.
std::vector<uint8_t> CountMix(int people, int64_t total, TRng& rng) {
    std::array<int64_t, 5> n{};
    int64_t assigned = 0;
    for (int k = 0; k < 5; ++k)
        assigned += n[k] = static_cast<int64_t>(people) * kCountMix[k] / 1000;
    n[4] += people - assigned;
    int64_t sum = 0;
    for (int k = 0; k < 5; ++k)
        sum += n[k] * (k + 1);
    total = std::clamp<int64_t>(total, people, 5ll * people);
    for (int k = 4; sum > total; k = k > 1 ? k - 1 : 4)
        if (n[k] > 0) {
            --n[k], ++n[k - 1], --sum;
        }
    for (int k = 0; sum < total; k = k < 3 ? k + 1 : 0)
        if (n[k] > 0) {
            --n[k], ++n[k + 1], ++sum;
        }
    std::vector<uint8_t> counts;
    counts.reserve(people);
    for (int k = 0; k < 5; ++k)
        counts.insert(counts.end(), n[k], static_cast<uint8_t>(k + 1));
    for (size_t i = counts.size(); i > 1; --i)
        std::swap(counts[i - 1], counts[rng.Below(i)]);
    return counts;
}

std::vector<TPerson> People(const TContext& ctx, int people, int64_t applications, TRng& rng) {
    const std::vector<uint8_t> counts = CountMix(people, applications, rng);
    std::vector<TPerson> out(people);
    for (int i = 0; i < people; ++i) {
        TPerson& p = out[i];
        int r = static_cast<int>(rng.Below(1000));
        p.Track = 0;
        while (p.Track + 1 < static_cast<int>(std::size(kTracks)) && r >= kTracks[p.Track].Share)
            r -= kTracks[p.Track++].Share;
        const TTrack& t = kTracks[p.Track];
        p.Exams = t.Exams;
        for (const auto& [exam, permille] : t.Extras)
            if (exam >= 0 && rng.Chance(permille))
                p.Exams |= Bit(exam);
        if (ctx.Open[p.Exams].size() < 5)
            p.Exams |= Bit(kFiz);
        p.Count = counts[i];
        p.Ability =
            rng.Range(-10, 10) + rng.Range(-10, 10) + rng.Range(-10, 10) + rng.Range(-10, 10);
    }
    return out;
}

// The applicant's specialties in order of priority: weighted draws without repetition among
// the specialties his exams open, so that the sought-after ones tend to come first.
int Choose(const TContext& ctx, const TPerson& p, const std::vector<uint64_t>& weight, TRng& rng,
           std::array<int, 5>& out) {
    const std::vector<int>& open = ctx.Open[p.Exams];
    std::array<uint64_t, 256> w{};
    uint64_t total = 0;
    for (size_t j = 0; j < open.size(); ++j)
        total += w[j] = weight[open[j]];
    const int count = std::min<int>(p.Count, static_cast<int>(open.size()));
    for (int c = 0; c < count; ++c) {
        uint64_t r = rng.Below(total);
        size_t j = 0;
        while (r >= w[j] || w[j] == 0)
            r -= w[j++];
        out[c] = open[j];
        total -= w[j];
        w[j] = 0;
    }
    return count;
}

// Weights of the specialties that give each its share of the applications: started from
// plan times demand and corrected on a population of the embedded size, whatever the scale,
// so that every scale draws the same demand per place.
std::vector<uint64_t> Calibrate(const TContext& ctx, uint32_t seed) {
    const auto& specs = ctx.Cat.Specs;
    std::vector<uint64_t> target(specs.size()), weight(specs.size());
    uint64_t sum = 0;
    for (size_t s = 0; s < specs.size(); ++s) {
        const int demand = s < std::size(kDemand) ? kDemand[s] : kDefaultDemand;
        target[s] = static_cast<uint64_t>(specs[s].Plan) * demand;
        sum += target[s];
    }
    for (size_t s = 0; s < specs.size(); ++s) {
        // targets in applications of the population below, times 1000
        target[s] = sum == 0 ? 0 : target[s] * kDatasetApplications * 1000 / sum;
        weight[s] = std::max<uint64_t>(1, target[s]);
    }
    TRng rng(seed ^ 0xCA11B2A7Eull);
    const std::vector<TPerson> people = People(ctx, kDatasetApplicants, kDatasetApplications, rng);
    for (int round = 0; round < 16; ++round) {
        std::vector<uint64_t> got(specs.size());
        TRng draw(seed + 1000003ull * round);
        std::array<int, 5> chosen{};
        for (const TPerson& p : people) {
            const int n = Choose(ctx, p, weight, draw, chosen);
            for (int c = 0; c < n; ++c)
                ++got[chosen[c]];
        }
        for (size_t s = 0; s < specs.size(); ++s) {
            // halfway towards the weight that would have hit the target
            const uint64_t hit = weight[s] * target[s] / (got[s] * 1000 + 500);
            weight[s] = std::clamp<uint64_t>((weight[s] + hit) / 2, 1, 1ull << 40);
        }
    }
    return weight;
}

int Score(int exam, int ability, int minimum, TRng& rng) {
    int s = kMean[exam] + ability + rng.Range(-9, 9) + rng.Range(-9, 9);
    if (s < minimum)
        s = minimum + rng.Range(0, 7);
    if (s > 100)
        s = 100 - rng.Range(0, 4);
    return std::max(s, minimum);
}

// Certificate average times 100 from the counts of marks, exact halves to the even neighbour.
int Average(int five, int four, int three) {
    const int n = five + four + three;
    const int num = 100 * (5 * five + 4 * four + 3 * three);
    int q = num / n;
    const int r = num % n;
    if (2 * r > n || (2 * r == n && q % 2 == 1))
        ++q;
    return q;
}

int Certificate(int ability, TRng& rng) {
    const int q = 50 + 3 * ability + rng.Range(-20, 20);
    const int t5 = std::clamp(q / 2, 3, 85);
    const int t4 = std::clamp(t5 + 45, 10, 98);
    std::array<int, 3> marks{};
    const int subjects = rng.Range(16, 24);
    for (int k = 0; k < subjects; ++k) {
        const int r = rng.Range(0, 99);
        ++marks[r < t5 ? 0 : r < t4 ? 1 : 2];
    }
    return Average(marks[0], marks[1], marks[2]);
}

// Registration numbers as code values 0..kCodeSpace-1, never the user's.
std::vector<int> Codes(int people, TRng& rng) {
    std::vector<int> codes;
    codes.reserve(people);
    if (people <= kCodeSpace - 1) {
        std::vector<int> all;
        all.reserve(kCodeSpace - 1);
        for (int c = 0; c < kCodeSpace; ++c)
            if (c != kUserCode)
                all.push_back(c);
        for (int i = 0; i < people; ++i) {
            std::swap(all[i], all[i + rng.Below(all.size() - i)]);
            codes.push_back(all[i]);
        }
        // numbers are handed out in the order of registration
        std::sort(codes.begin(), codes.end());
    } else {
        for (int i = 0; i < people; ++i) {
            const int c = static_cast<int>(rng.Below(kCodeSpace - 1));
            codes.push_back(c >= kUserCode ? c + 1 : c);
        }
    }
    return codes;
}

char Ch(unsigned v) {
    return static_cast<char>(static_cast<uint8_t>(v));
}

std::string LineA(int code, bool orig, unsigned copyNibble, int lgota, int att, char given,
                  char patronymic, const std::string& surname, unsigned spareBit) {
    const unsigned c1 = code / 1800, c2 = code / 225 % 8, c3 = code / 15 % 15, c4 = code % 15;
    std::string line;
    line += Ch(c1 << 4 | spareBit << 3 | c2);
    line += Ch((c3 + 1) << 4 | (c4 + 1));
    line += Ch((orig ? 8u : copyNibble) << 4 | static_cast<unsigned>(lgota + 1));
    line += Ch(static_cast<unsigned>(att - 260));
    line += patronymic;
    line += given;
    line += surname;
    return line;
}

std::string LineB(int spec, int prior, int sum, int prof, unsigned spareBits) {
    std::string line;
    line += Ch(static_cast<unsigned>(spec + 40));
    line += Ch(static_cast<unsigned>(prior) << 5 | spareBits << 3 | (sum / 100 + 1));
    line += Ch((sum / 10 % 10 + 1) << 4 | (sum % 10 + 1));
    line += Ch(static_cast<unsigned>(prof + 40));
    return line;
}

} // namespace
} // namespace gen

TGeneratedDataset Generate(int scale, uint32_t seed) {
    using namespace gen;
    scale = std::max(scale, 1);
    TContext ctx;
    ctx.Cat = ReadCatalogue();
    const auto& specs = ctx.Cat.Specs;
    for (int mask = 0; mask < 256; ++mask)
        for (size_t s = 0; s < specs.size() && s < 216; ++s) // list numbers fit one byte
            if (!specs[s].Exams.empty() && (specs[s].ExamMask & ~mask) == 0)
                ctx.Open[mask].push_back(static_cast<int>(s));

    const std::vector<uint64_t> weight = Calibrate(ctx, seed);

    const int people = kDatasetApplicants * scale;
    const int64_t applications = static_cast<int64_t>(kDatasetApplications) * scale;
    TRng rng(seed);
    const std::vector<TPerson> persons = People(ctx, people, applications, rng);
    const std::vector<int> codes = Codes(people, rng);

    const TNameBook& book = NameBook();
    const auto surnameCum = Cumulative(book.Surnames);
    const auto maleCum = Cumulative(book.MaleInitials);
    const auto femaleCum = Cumulative(book.FemaleInitials);
    const auto fatherCum = Cumulative(book.PatronymicInitials);
    const bool distinct = people <= kCodeSpace - 1;
    const int attempts = distinct ? 64 : 1;
    std::unordered_set<uint64_t> names;
    if (distinct)
        names.reserve(static_cast<size_t>(people) * 2);

    TGeneratedDataset out;
    out.LinesA.reserve(people);
    out.LinesB.reserve(applications);
    std::array<int, kExamCount> score{};
    std::array<int, 5> chosen{};
    for (int i = 0; i < people; ++i) {
        const TPerson& p = persons[i];
        const int n = Choose(ctx, p, weight, rng, chosen);

        const int r = rng.Range(0, 999);
        const int lgota = r < 30 ? 2 : r < 40 ? 3 : r < 52 ? 1 : 0;
        // olympiad winners are strong candidates
        const int ability = p.Ability + (lgota == 3 ? 10 : 0);
        const int origPermille = lgota >= 2 ? 600 : kOriginals[std::clamp(n, 1, 5) - 1];
        const bool orig = rng.Chance(origPermille);
        unsigned copyNibble = static_cast<unsigned>(rng.Range(0, 14));
        if (copyNibble >= 8)
            ++copyNibble; // any high nibble but 8 reads as a copy
        const int att = Certificate(ability, rng);

        // No two applicants share surname and initials while the name book has room for all
        // of them (as for registration numbers); larger datasets take names as they come.
        const bool female = rng.Chance(kTracks[p.Track].Female);
        int sur = 0;
        char given = 0, patronymic = 0;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            sur = Pick(surnameCum, rng);
            given = (female ? book.FemaleInitials[Pick(femaleCum, rng)]
                            : book.MaleInitials[Pick(maleCum, rng)])
                        .Text[0];
            patronymic = book.PatronymicInitials[Pick(fatherCum, rng)].Text[0];
            const bool ownForm = female && book.Female[sur] != book.Surnames[sur].Text;
            const uint64_t key = (static_cast<uint64_t>(sur) * 2 + ownForm) << 16 |
                                 static_cast<uint64_t>(static_cast<uint8_t>(given)) << 8 |
                                 static_cast<uint8_t>(patronymic);
            if (!distinct || names.insert(key).second)
                break;
        }
        const std::string& surname = female ? book.Female[sur] : book.Surnames[sur].Text;
        out.LinesA.push_back(LineA(codes[i], orig, copyNibble, lgota, att, given, patronymic,
                                   surname, static_cast<unsigned>(rng.Range(0, 1))));

        for (int e = 0; e < kExamCount; ++e)
            score[e] = p.Exams & Bit(e) ? Score(e, ability, ctx.Cat.Minimum[e], rng) : 0;
        for (int c = 0; c < n; ++c) {
            const TGenSpec& s = specs[chosen[c]];
            int sum = 0;
            for (int e : s.Exams)
                sum += score[e];
            out.LinesB.push_back(LineB(chosen[c], c + 1, sum, score[s.Exams.front()],
                                       static_cast<unsigned>(rng.Range(0, 3))));
        }
    }
    return out;
}
