#include "data/reserve.h"

#include "data/model.h"

#include <charconv>
#include <climits>

namespace {

// Applications of each applicant, in MB order: Pos[Start[a]] .. Pos[Start[a + 1] - 1]. When
// MB runs by applicant, as datasets are written, Pos would be 0, 1, 2... and is left empty.
struct TAppIndex {
    std::vector<uint32_t> Start;
    std::vector<int32_t> Pos;
    bool InOrder = false;
    int32_t At(uint32_t k) const { return InOrder ? static_cast<int32_t>(k) : Pos[k]; }
    // What the index was built from: a change of any of these makes it stale.
    const TMB* Data = nullptr;
    size_t Size = 0;
    size_t Applicants = 0;
    bool Built = false;
};

TAppIndex& Index() {
    static TAppIndex index;
    return index;
}

bool Stale(const TAppIndex& ix) {
    return !ix.Built || ix.Data != MB.data() || ix.Size != MB.size() || ix.Applicants != MA.size();
}

bool Covers(const TAppIndex& ix, int32_t abit) {
    return abit >= 0 && static_cast<size_t>(abit) + 1 < ix.Start.size();
}

// True when the index still lists the applications of abit as MB holds them: a cheap guard
// against an Abit changed in place without a rebuild.
bool Consistent(const TAppIndex& ix, int32_t abit) {
    for (uint32_t k = ix.Start[abit]; k < ix.Start[abit + 1]; ++k)
        if (MB[ix.At(k)].Abit != abit)
            return false;
    return true;
}

void AppendValue(std::string& out, int32_t app, int kind) {
    const TMB& b = MB[app];
    uint16_t v = 0;
    switch (kind) {
    case 1:
        if (b.Spec >= 0 && static_cast<size_t>(b.Spec) < MC.size())
            out += MC[b.Spec].Code;
        return;
    case 2:
        v = b.Prior;
        break;
    case 3:
        v = b.SumBal;
        break;
    case 4:
        v = b.ProfBal;
        break;
    default:
        return;
    }
    char buf[8];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// The plain scan of MB, for applicant numbers that no application holds.
void AppendByScan(std::string& out, int32_t abit, int kind) {
    bool first = true;
    for (size_t i = 0; i < MB.size(); ++i) {
        if (MB[i].Abit != abit)
            continue;
        if (!first)
            out += '/';
        first = false;
        AppendValue(out, static_cast<int32_t>(i), kind);
    }
}

} // namespace

void BuildAppIndex() {
    TAppIndex& ix = Index();
    // Cover every Abit that MB holds, even one beyond MA, so that the index answers exactly
    // what a scan of MB would.
    size_t range = MA.size();
    size_t negative = 0;
    bool inOrder = true;
    for (size_t i = 0; i < MB.size(); ++i) {
        const int32_t a = MB[i].Abit;
        if (a >= 0 && static_cast<size_t>(a) >= range)
            range = static_cast<size_t>(a) + 1;
        negative += a < 0;
        if (i > 0 && a < MB[i - 1].Abit)
            inOrder = false;
    }
    ix.Start.assign(range + 1, 0);
    for (const TMB& b : MB)
        if (b.Abit >= 0)
            ++ix.Start[static_cast<size_t>(b.Abit) + 1];
    ix.InOrder = inOrder;
    if (inOrder) {
        // The applications with a negative Abit stand in front of all others.
        ix.Start[0] = static_cast<uint32_t>(negative);
        for (size_t a = 0; a < range; ++a)
            ix.Start[a + 1] += ix.Start[a];
        std::vector<int32_t>().swap(ix.Pos);
    } else {
        for (size_t a = 0; a < range; ++a)
            ix.Start[a + 1] += ix.Start[a];
        ix.Pos.assign(ix.Start[range], -1);
        // Start[a] serves as the fill position of applicant a and so ends at Start[a + 1];
        // shifting by one restores it without a second array.
        for (size_t i = 0; i < MB.size(); ++i)
            if (MB[i].Abit >= 0)
                ix.Pos[ix.Start[MB[i].Abit]++] = static_cast<int32_t>(i);
        for (size_t a = range; a-- > 1;)
            ix.Start[a] = ix.Start[a - 1];
        ix.Start[0] = 0;
    }
    ix.Data = MB.data();
    ix.Size = MB.size();
    ix.Applicants = MA.size();
    ix.Built = true;
}

void AppendJoinApps(std::string& out, int32_t abit, int kind) {
    TAppIndex& ix = Index();
    if (Stale(ix) || (Covers(ix, abit) && !Consistent(ix, abit)))
        BuildAppIndex();
    if (!Covers(ix, abit)) {
        AppendByScan(out, abit, kind);
        return;
    }
    const uint32_t from = ix.Start[abit];
    const uint32_t to = ix.Start[abit + 1];
    for (uint32_t k = from; k < to; ++k) {
        if (k > from)
            out += '/';
        AppendValue(out, ix.At(k), kind);
    }
}

std::string JoinApps(int32_t abit, int kind) {
    std::string out;
    AppendJoinApps(out, abit, kind);
    return out;
}

size_t ReserveCount() {
    size_t n = 0;
    for (const TMA& a : MA)
        n += a.Place < 0;
    return n;
}

std::vector<TReserveRow> ReserveRows() {
    BuildAppIndex();
    std::vector<TReserveRow> rows;
    rows.reserve(ReserveCount());
    std::vector<bool> shown(MA.size(), false);
    for (size_t k = 0; k < MB.size(); ++k) {
        const int32_t a = MB[k].Abit;
        if (a < 0 || static_cast<size_t>(a) >= MA.size())
            continue;
        if (MA[a].Place >= 0 || MB[k].Prior > 1 || shown[a])
            continue;
        shown[a] = true;
        rows.push_back({a, static_cast<int32_t>(k)});
    }
    for (size_t a = 0; a < MA.size(); ++a)
        if (MA[a].Place < 0 && !shown[a])
            rows.push_back({static_cast<int32_t>(a), -1});
    return rows;
}

namespace {

// MB's applications of each applicant form one run, the runs in applicant order.
bool GroupedByApplicant() {
    int32_t last = INT32_MIN;
    for (const TMB& b : MB) {
        if (b.Abit < last)
            return false;
        last = b.Abit;
    }
    return true;
}

// One run over MA beside MB: each applicant's applications are the run of MB at the cursor.
void VisitGrouped(TReserveVisit row, void* context) {
    struct TLater {
        int32_t Abit;
        uint32_t From, To;
    };
    std::vector<TLater> later; // unplaced, without an application of priority 1 or less
    std::vector<int32_t> apps;
    const size_t n = MB.size();
    size_t i = 0;
    while (i < n && MB[i].Abit < 0)
        ++i;
    for (size_t a = 0; a < MA.size(); ++a) {
        const size_t from = i;
        bool low = false;
        while (i < n && static_cast<size_t>(MB[i].Abit) == a) {
            low |= MB[i].Prior <= 1;
            ++i;
        }
        if (MA[a].Place >= 0)
            continue;
        if (!low) {
            later.push_back(
                {static_cast<int32_t>(a), static_cast<uint32_t>(from), static_cast<uint32_t>(i)});
            continue;
        }
        apps.clear();
        for (size_t k = from; k < i; ++k)
            apps.push_back(static_cast<int32_t>(k));
        row(context, static_cast<int32_t>(a), apps.data(), apps.size());
    }
    for (const TLater& l : later) {
        apps.clear();
        for (uint32_t k = l.From; k < l.To; ++k)
            apps.push_back(static_cast<int32_t>(k));
        row(context, l.Abit, apps.data(), apps.size());
    }
}

} // namespace

void VisitReserveRows(TReserveVisit row, void* context) {
    if (GroupedByApplicant()) {
        VisitGrouped(row, context);
        return;
    }
    const std::vector<TReserveRow> rows = ReserveRows(); // rebuilds the index
    const TAppIndex& ix = Index();
    for (const TReserveRow& r : rows) {
        const uint32_t from = ix.Start[r.Abit];
        row(context, r.Abit, ix.Pos.data() + from, ix.Start[r.Abit + 1] - from);
    }
}
