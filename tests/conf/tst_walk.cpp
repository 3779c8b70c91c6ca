// The guards that put the store's link flag and cursor back after a lookup.
#include "conf/catalogue.h"
#include "conf/names.h"
#include "conf/walk.h"
#include "support/core_state.h"
#include "support/text.h"

#include <QTest>

#include <vector>

namespace {

// The faculty groups, walked without links.
std::vector<std::string> Groups() {
    std::vector<std::string> out;
    for (std::string g = FirstValue(CatalogueNames().SpecialtiesPath); CurNode(); g = NextValue())
        out.push_back(g);
    return out;
}

} // namespace

class TestWalk final : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetStore(); }
    void cleanupTestCase() { ResetStore(); }

    void linksGuard_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("during");
        QTest::newRow("off, on inside") << 0 << 1;
        QTest::newRow("on, off inside") << 1 << 0;
        QTest::newRow("on, on inside") << 1 << 1;
        QTest::newRow("any non-zero value comes back") << 7 << 0;
    }

    void linksGuard() {
        QFETCH(int, before);
        QFETCH(int, during);
        SetFollowLinks(uint8_t(before));
        {
            const TLinksGuard outer{uint8_t(during)};
            QCOMPARE(int(FollowLinks), during);
            {
                const TLinksGuard inner{uint8_t(1 - during)};
                QCOMPARE(int(FollowLinks), 1 - during);
            }
            QCOMPARE(int(FollowLinks), during);
        }
        QCOMPARE(int(FollowLinks), before);
    }

    // A lookup under a TWalkGuard in the middle of a walk: the walk goes on at the next
    // sibling, with the flag it had.
    void walkGuardInTheMiddleOfAWalk_data() {
        QTest::addColumn<int>("during");
        QTest::newRow("links followed inside") << 1;
        QTest::newRow("links off inside") << 0;
    }

    void walkGuardInTheMiddleOfAWalk() {
        QFETCH(int, during);
        SetFollowLinks(0);
        const std::vector<std::string> expected = Groups();
        QCOMPARE(expected.size(), size_t(9));
        std::vector<std::string> got;
        for (std::string g = FirstValue(CatalogueNames().SpecialtiesPath); CurNode();
             g = NextValue()) {
            got.push_back(g);
            const TConfNode* at = CurNode();
            {
                const TWalkGuard guard{uint8_t(during)};
                FindPath(CatalogueNames().ChainPath);
                while (NextNode()) {
                }
                QCOMPARE(CurNode(), nullptr);
            }
            QCOMPARE(CurNode(), at);
            QCOMPARE(int(FollowLinks), 0);
        }
        QCOMPARE(got, expected);
    }

    // SpecPlan looks the plan up along the whole chain and leaves the caller's walk and flag.
    void specPlanKeepsTheWalk() {
        SetFollowLinks(0);
        const std::vector<std::string> expected = Groups();
        std::vector<std::string> got;
        for (std::string g = FirstValue(CatalogueNames().SpecialtiesPath); CurNode();
             g = NextValue()) {
            got.push_back(g);
            QCOMPARE(SpecPlan(Cp("151001 Сокр. - Технология машиностроения")) & 0xFFFF, 12);
            QCOMPARE(int(FollowLinks), 0);
        }
        QCOMPARE(got, expected);
    }
};

QTEST_APPLESS_MAIN(TestWalk)
#include "tst_walk.moc"
