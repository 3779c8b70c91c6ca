// The specialty lists MC built from the catalogue chain.
#include "conf/catalogue.h"
#include "conf/store.h"
#include "conf/tree_build.h"
#include "data/lists.h"
#include "data/model.h"
#include "support/core_state.h"
#include "support/text.h"
#include "text/cp1251.h"

#include <QtTest>

namespace {

// A small chain of two groups: items without a plan, with a plan of 0 in its low 16 bits,
// a label between the items and a link from the first group into the second.
TConfTree SmallChain() {
    // Every text goes through W, so the tree holds the same encoding as the paths and codes the
    // tests look up.
    auto row = [](int depth, int kind, const char* text) { return TConfRow{depth, kind, W(text)}; };
    // The rows are in depth-first order: a row belongs to the nearest row above it that is one
    // level shallower, so each plan (kind 11) must stay directly under its item.
    return BuildTree({
        row(0, 0, "Справочники"),
        row(1, 4, "Специальности"),
        row(2, 2, "ТЭФ"),
        row(3, 2, "100 - Первая"),
        row(4, 11, "5"),
        row(4, 5, "ТЭФ"),
        row(3, 2, "200 - Без мест"),
        row(4, 11, "0"),
        row(3, 5, "метка"),
        row(3, 2, "300 - План 65536"),
        row(4, 11, "65536"),
        row(3, 6, "Справочники%Специальности%ИФФ"),
        row(2, 2, "ИФФ"),
        row(3, 2, "400 - План 65539"),
        row(4, 11, "65539"),
        row(3, 2, "500 - Без плана"),
        row(4, 5, "ИФФ"),
    });
}

} // namespace

// Most tests read the embedded catalogue; the last one swaps in a small tree for the cases of
// missing and zero plans.
class TestLists final : public QObject {
    Q_OBJECT

private slots:
    // The tests change globals (ConfTree, the cursor, FollowLinks), so each one has to start from
    // a reset store.
    void init() { ResetStore(); }
    void cleanupTestCase() { ResetStore(); }

    void catalogueChain() {
        const std::vector<std::string> items = CreateLists();
        QCOMPARE(MC.size(), size_t(46));
        QCOMPARE(items.size(), MC.size());
        // The returned texts run parallel to MC, and ChainItems must give the same items in the
        // same order.
        QVERIFY(ChainItems() == items);
        QCOMPARE(Utf(items.front()), QString("140101 - Тепловые электрические станции"));
        QCOMPARE(Utf(items.back()), QString("151001 Сокр. - Технология машиностроения"));
        int places = 0;
        for (const TMC& l : MC) {
            // A fresh list has no entries, but its Items already has one slot per place, each
            // holding -1 for a free place.
            QCOMPARE(l.Count, 0u);
            QCOMPARE(l.Items.size(), size_t(l.Plan));
            QVERIFY(std::all_of(l.Items.begin(), l.Items.end(), [](int32_t i) { return i == -1; }));
            places += l.Plan;
        }
        // The placement totals in core_check add up to the same number: 593 placed and 109 vacant
        // make 702.
        QCOMPARE(places, 702);
    }

    void codesAndPlansInChainOrder_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("plan");
        QTest::newRow("first") << 0 << "140101" << 45;
        QTest::newRow("last of ТЭФ") << 5 << "220301" << 29;
        // Indexes 5 and 6 lie on either side of a link between groups, so a walk that stopped at
        // the link would lose everything from 6 on.
        QTest::newRow("first of ИФФ, behind the link") << 6 << "140105" << 30;
        QTest::newRow("code with a dot") << 23 << "140600.1" << 8;
        QTest::newRow("code with the group УВЦ") << 36 << "140106 УВЦ" << 10;
        QTest::newRow("the only one of Цел.") << 42 << "140404 Цел." << 4;
        QTest::newRow("last") << 45 << "151001 Сокр." << 12;
    }
    void codesAndPlansInChainOrder() {
        QFETCH(int, index);
        QFETCH(QString, code);
        QFETCH(int, plan);
        CreateLists();
        QCOMPARE(Utf(MC[index].Code), code);
        QCOMPARE(int(MC[index].Plan), plan);
        // The way back from code to index works only if codes are unique, which is why suffixes
        // such as "Сокр." stay part of the code.
        QCOMPARE(SpecIndex(MC[index].Code), uint8_t(index));
    }

    // The walk puts back the cursor and the link mode of its caller, and a second call
    // replaces the lists instead of adding to them.
    void leavesTheStoreAsItWas() {
        const TConfNode* node = FindPath(W("Справочники%Льготы"));
        // Links are off here although the chain runs through them, so CreateLists has to turn them
        // on itself to reach all 46 lists, then restore the 0.
        SetFollowLinks(0);
        CreateLists();
        CreateLists();
        QCOMPARE(MC.size(), size_t(46));
        QCOMPARE(CurNode(), node);
        QCOMPARE(int(FollowLinks), 0);
        SetFollowLinks(1);
    }

    void onlyItemsWithPlaces() {
        // Static because ConfTree keeps the address of the tree after this function returns, until
        // it is set again.
        static const TConfTree tree = SmallChain();
        ConfTree = &tree;
        const std::vector<std::string> items = CreateLists();
        // 100 and 400 remain. 200 has plan 0, 300 has 65536, whose low 16 bits are 0, and 500 has
        // no plan row; 400 is found only through the link.
        QCOMPARE(items.size(), size_t(2));
        QCOMPARE(MC.size(), size_t(2));
        QCOMPARE(Utf(MC[0].Code), QString("100"));
        QCOMPARE(int(MC[0].Plan), 5);
        QCOMPARE(MC[0].Items.size(), size_t(5));
        QCOMPARE(Utf(MC[1].Code), QString("400"));
        QCOMPARE(int(MC[1].Plan), 3); // 65539 in 16 bits
        // The slots are sized from the 16-bit plan, not from the 65539 in the catalogue.
        QCOMPARE(MC[1].Items.size(), size_t(3));
    }
};

QTEST_APPLESS_MAIN(TestLists)
#include "tst_lists.moc"
