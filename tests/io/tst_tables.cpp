// The reserve and passing tables, written row by row straight into the buffer and selected
// without sorting, against the plain way: the joins of the window's reserve list, each field
// converted on its own, and a full sort of every list.
#include "data/reserve.h"
#include "io/csv_out.h"
#include "io/tables.h"
#include "konk/konk.h"
#include "support/core_state.h"
#include "support/random_dataset.h"
#include "support/small_dataset.h"
#include "text/cp1251.h"

#include <QtTest>

#include <algorithm>
#include <random>

namespace {

// With the texts that need care: Cyrillic, commas, quotes, names too long to be kept inside
// the string object, and now and then a list code that needs quotes.
constexpr fx::FixtureShape kTableShape{
    .MaxApplicants = 40, .AnyPlans = true, .WildTotals = true, .Texts = true};

std::string Written(void (*write)(TCsvOut&)) {
    TCsvOut out(nullptr);
    write(out);
    return out.Text();
}

// The reserve table from ReserveRows and JoinApps, every text field by its UTF-8 form.
std::string PlainReserve() {
    TCsvOut out(nullptr);
    out.Header("row,regnom,fio,orig,codes,priors,sumbals,profbals,attbal,lgota");
    const std::vector<TReserveRow> rows = ReserveRows();
    for (size_t r = 0; r < rows.size(); ++r) {
        const TMA& a = MA[rows[r].Abit];
        out.Num(static_cast<int64_t>(r + 1));
        out.Field(cp::ToUtf8(a.RegNom));
        out.Field(cp::ToUtf8(a.FIO));
        out.Num(a.Orig != 0);
        for (int kind = 1; kind <= 4; ++kind)
            out.Field(cp::ToUtf8(JoinApps(rows[r].Abit, kind)));
        out.Num(a.AttBal);
        out.Num(a.Lgota);
        out.EndRow();
    }
    return out.Text();
}

// The passing table from a copy of every list sorted best first (earlier entries first
// among equals).
std::string PlainPassing() {
    TCsvOut out(nullptr);
    out.Header("list,code,plan,count,vacant,passing_sumbal,passing_profbal");
    for (size_t k = 0; k < MC.size(); ++k) {
        const TMC& l = MC[k];
        std::vector<int32_t> sorted;
        for (size_t j = 0; j < std::min<size_t>(l.Count, l.Items.size()); ++j) {
            const int32_t i = l.Items[j];
            if (i >= 0 && static_cast<size_t>(i) < MB.size() && MB[i].Abit >= 0 &&
                static_cast<size_t>(MB[i].Abit) < MA.size())
                sorted.push_back(i);
        }
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](int32_t x, int32_t y) { return RankKey(y) < RankKey(x); });
        const size_t within = std::min<size_t>({l.Count, l.Plan, l.Items.size()});
        out.Num(static_cast<int64_t>(k));
        out.Field(cp::ToUtf8(l.Code));
        out.Num(l.Plan);
        out.Num(l.Count);
        out.Num(l.Count < l.Plan ? l.Plan - l.Count : 0);
        if (within && within <= sorted.size()) {
            out.Num(MB[sorted[within - 1]].SumBal);
            out.Num(MB[sorted[within - 1]].ProfBal);
        } else {
            out.Empty();
            out.Empty();
        }
        out.EndRow();
    }
    return out.Text();
}

} // namespace

class TestTables final : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetCore(); }
    void cleanupTestCase() { ResetCore(); }

    void reserveAsJoined_data();
    void reserveAsJoined();
    void passingAsSorted_data();
    void passingAsSorted();
};

void TestTables::reserveAsJoined_data() {
    QTest::addColumn<bool>("grouped");
    QTest::newRow("grouped by applicant") << true;
    QTest::newRow("shuffled") << false;
}

void TestTables::reserveAsJoined() {
    QFETCH(bool, grouped);
    std::mt19937 rng(grouped ? 21 : 22);
    for (int round = 0; round < 400; ++round) {
        fx::RandomFixture(rng, grouped, kTableShape);
        QCOMPARE(Written(WriteReserve), PlainReserve());
    }
}

void TestTables::passingAsSorted_data() {
    QTest::addColumn<int>("lists");
    QTest::newRow("after the listing mode") << 0; // the lists hold all of MB
    QTest::newRow("after a placement") << 1;      // a plan's worth each
    QTest::newRow("distinct entries with gaps and strays") << 2;
    QTest::newRow("repeated entries") << 3;
}

void TestTables::passingAsSorted() {
    QFETCH(int, lists);
    std::mt19937 rng(30 + lists);
    for (int round = 0; round < 400; ++round) {
        fx::RandomFixture(rng, round % 2 == 0, kTableShape);
        ResetLists();
        OnlyOrig = round % 3 == 0;
        if (lists == 0) {
            ListAll();
        } else if (lists == 1) {
            PlaceAllFast();
        } else if (lists == 2) {
            // Every application in at most one list, among empty slots and numbers of none.
            std::vector<int32_t> apps(MB.size());
            for (size_t i = 0; i < apps.size(); ++i)
                apps[i] = static_cast<int32_t>(i);
            std::shuffle(apps.begin(), apps.end(), rng);
            for (TMC& l : MC) {
                l.Items.clear();
                while (!apps.empty() && rng() % 4 != 0) {
                    l.Items.push_back(apps.back());
                    apps.pop_back();
                    if (rng() % 5 == 0)
                        l.Items.push_back(rng() % 2 ? -1 : static_cast<int32_t>(MB.size()));
                }
                l.Count = static_cast<uint32_t>(l.Items.size() + rng() % 3) - (rng() % 4 == 0);
            }
        } else {
            for (TMC& l : MC) {
                l.Items.resize(rng() % (MB.size() + 3));
                for (int32_t& i : l.Items)
                    i = static_cast<int32_t>(rng() % (MB.size() + 2)) - 1;
                l.Count = static_cast<uint32_t>(rng() % (l.Items.size() + 3));
            }
        }
        // An application of no applicant among the entries.
        if (!MB.empty() && rng() % 2 == 0)
            MB[rng() % MB.size()].Abit = static_cast<int32_t>(MA.size());
        QCOMPARE(Written(WritePassing), PlainPassing());
    }
}

QTEST_GUILESS_MAIN(TestTables)
#include "tst_tables.moc"
