// Every lookup that switches the link flag for itself puts the caller's flag back, and those
// that walk put the caller's cursor back too, whatever the flag was.
#include "conf/catalogue.h"
#include "conf/names.h"
#include "data/lists.h"
#include "entry/rules.h"
#include "entry/scores.h"
#include "support/core_state.h"
#include "support/text.h"

#include <QTest>

namespace {

enum TLookup { kSpecPlan, kChainItems, kExamList, kReadTest };

// Runs the lookup; its result as text, to see that the flag did not change it.
std::string Run(int lookup) {
    switch (lookup) {
    case kSpecPlan:
        return std::to_string(SpecPlan(Cp("140101 - Тепловые электрические станции")));
    case kChainItems:
        return std::to_string(ChainItems().size());
    case kExamList:
        return ExamList(Cp("ТЭФ%140101 - Тепловые электрические станции"));
    case kReadTest:
        return ReadTest("e140n").Min;
    }
    return {};
}

} // namespace

class TestLookups final : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetStore(); }
    void cleanupTestCase() { ResetStore(); }

    void flagAndCursorComeBack_data() {
        QTest::addColumn<int>("lookup");
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("keepsCursor");
        QTest::addColumn<QString>("result");
        for (int flag : {0, 1}) {
            const QByteArray f = flag ? ", links on" : ", links off";
            QTest::newRow("SpecPlan" + f) << int(kSpecPlan) << flag << true << "45";
            QTest::newRow("ChainItems" + f) << int(kChainItems) << flag << true << "46";
            QTest::newRow("ExamList" + f) << int(kExamList) << flag << false << "e140n+e143n+e158n";
            QTest::newRow("ReadTest" + f) << int(kReadTest) << flag << false << "21";
        }
    }

    void flagAndCursorComeBack() {
        QFETCH(int, lookup);
        QFETCH(int, flag);
        QFETCH(bool, keepsCursor);
        QFETCH(QString, result);
        SetFollowLinks(uint8_t(flag));
        // The caller stands on the third faculty group.
        FirstValue(CatalogueNames().SpecialtiesPath);
        NextNode();
        const TConfNode* at = NextNode();
        QVERIFY(at);
        QCOMPARE(Utf(Run(lookup)), result);
        QCOMPARE(int(FollowLinks), flag);
        if (keepsCursor) {
            QCOMPARE(CurNode(), at);
            QCOMPARE(Utf(NextValue()), QString("ЭМФ"));
        }
    }
};

QTEST_APPLESS_MAIN(TestLookups)
#include "tst_lookups.moc"
