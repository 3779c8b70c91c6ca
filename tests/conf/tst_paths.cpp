// The path and link rules as the program meets them in the real catalogue.
#include "conf/catalogue.h"
#include "conf/names.h"
#include "conf/store.h"
#include "conf_test.h"

#include <QObject>
#include <QTest>

namespace {

// Collects the chained list through the store's shared cursor, so any walk in progress is lost.
// The loop stops at the first empty string, so it relies on no item in the chain being empty.
std::vector<std::string> ChainItems() {
    std::vector<std::string> items;
    for (std::string v = FirstValue(CatalogueNames().ChainPath); !v.empty(); v = NextValue())
        items.push_back(v);
    return items;
}

std::string Spec(const char* tail) {
    return CatalogueNames().SpecialtiesPath + Sep + W(tail);
}

} // namespace

// These tests read Catalogue() through the store's shared state: one cursor and one link-following
// mode. FindPath and FirstValue place the cursor, NextNode and NextValue go on from it, and
// ChildByKind looks below it without moving it. A second lookup inside a walk would move the walk,
// so the loops collect first and compare afterwards.
class TestPaths final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init() before each test function and each data row. Some tests switch link
    // following off, and later ones count on it being on and on starting without a cursor.
    void init() { ResetStore(&Catalogue()); }
    void cleanupTestCase() { ResetStore(nullptr); }

    void emptyPathIsFirstKeyOfSystem() {
        const TConfNode* node = FindPath("");
        QVERIFY(node);
        QCOMPARE(node->Text, W("ПК"));
        QCOMPARE(node->Kind, 1);
    }

    void indexStepsOntoAndThroughLink() {
        // ТЭФ holds six items at indexes 0 to 5, so [6] is the link after them and [7] is the
        // first item of ИФФ, the list which that link names.
        const TConfNode* link = FindPath(Spec("ТЭФ[6]"));
        QVERIFY(link);
        QCOMPARE(link->Kind, 6);
        QCOMPARE(link->Text, W("Справочники%Специальности%ИФФ"));
        const TConfNode* next = FindPath(Spec("ТЭФ[7]"));
        QVERIFY(next);
        QCOMPARE(next->Text, W("140105 - Энергетика теплотехнологий"));
        // Through all nine groups: the 46th item, then the end.
        QCOMPARE(FindPath(Spec("ТЭФ[53]"))->Text, W("151001 Сокр. - Технология машиностроения"));
        // The 46 items and the 8 links between nine groups make 54 nodes, indexes 0 to 53, so 54
        // steps run off the end.
        QVERIFY(!FindPath(Spec("ТЭФ[54]")));
    }

    void facultyFieldReadsGroups() {
        // Label and link skipped; the link leads into the list of groups.
        QCOMPARE(FirstValue(W("Поля%c116i")), W("ТЭФ"));
        std::vector<std::string> groups;
        for (std::string v = FirstValue(W("Поля%c120i")); !v.empty(); v = NextValue())
            groups.push_back(v);
        // The parentheses around the vector are needed: without them the macro would take the
        // commas inside the braces as separators between its own arguments.
        QCOMPARE(groups,
                 (std::vector<std::string>{W("ТЭФ"), W("ИФФ"), W("ЭЭФ"), W("ЭМФ"), W("ИВТФ"),
                                           W("ФЭУ"), W("УВЦ"), W("Цел."), W("Сокр.")}));
    }

    void resetSpecialtyBox_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"c121r", "c122r", "c123r", "c124r", "c125r"})
            QTest::newRow(name) << name;
    }
    void resetSpecialtyBox() {
        QFETCH(QString, name);
        // The stale entry and its selection show that the box is emptied first: 46 items, not 47,
        // and index -1. The drop-down height stops at 20 although the list is longer.
        TFakeCombo box(name.toStdString());
        box.Items = {"stale"};
        box.ItemIndex = 0;
        ResetFieldBox(box);
        QCOMPARE(box.ItemCount(), 46);
        QCOMPARE(box.Items, ChainItems());
        QCOMPARE(box.ItemIndex, -1);
        QCOMPARE(box.DropDownCount, 20);
    }

    void groupBoxWithoutLinks_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("ТЭФ") << "ТЭФ" << 6 << "140101 - Тепловые электрические станции";
        QTest::newRow("ЭМФ") << "ЭМФ" << 9
                             << "261001 - Технология художественной обработки материалов";
        QTest::newRow("Цел.") << "Цел." << 1
                              << "140404 Цел. - Атомные электрические станции и установки";
        QTest::newRow("Сокр.") << "Сокр." << 3
                               << "140201 Сокр. - Высоковольтная электроэнергетика и "
                                  "электротехника";
    }
    void groupBoxWithoutLinks() {
        QFETCH(QString, group);
        QFETCH(int, count);
        QFETCH(QString, first);
        // With following off, a box gets the items of one group only: six for ТЭФ instead of the
        // 46 of the whole chain.
        SetFollowLinks(0);
        TFakeCombo box;
        // The byte array from toUtf8() lives until the end of this statement, so the pointer stays
        // valid while Spec builds its own string from it.
        FillBox(box, Spec(group.toUtf8().constData()));
        QCOMPARE(box.ItemCount(), count);
        QCOMPARE(box.Items.front(), W(first.toStdString()));
        QCOMPARE(box.ItemIndex, -1);
        // The row counts run from 1 to 9, below the limit of 20, so the height equals the number
        // of items.
        QCOMPARE(box.DropDownCount, count);
        QCOMPARE(int(FollowLinks), 0); // the caller's mode is its own
    }

    void brokenLinksEndRuleWalk_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("e102i") << "e102i";
        QTest::newRow("e103i") << "e103i";
    }
    void brokenLinksEndRuleWalk() {
        QFETCH(QString, field);
        const std::string path = CatalogueNames().Fields + Sep + field.toStdString();
        std::vector<int> kinds;
        // NextNode hands out the link itself before trying to follow it. Kind 6 is therefore still
        // collected, and only the step after it ends the walk.
        for (const TConfNode* n = FindPath(path); n; n = NextNode())
            kinds.push_back(n->Kind);
        QCOMPARE(kinds, (std::vector<int>{5, 8, 7, 6}));
        // None of the kinds 5, 8, 7 and 6 is read as a value, so FirstValue runs into the same
        // broken link and leaves no cursor.
        QCOMPARE(FirstValue(path), std::string());
        QVERIFY(!CurNode());
    }

    void specialtyRuleWalkNeverReachesLevel() {
        // Under c121r the Level stands after the link, so the walk leaves before it.
        const std::string path = CatalogueNames().Fields + Sep + "c121r";
        int nodes = 0;
        for (const TConfNode* n = FindPath(path); n; n = NextNode()) {
            QVERIFY(n->Kind != 7);
            ++nodes;
        }
        QCOMPARE(nodes, 2 + 46 + 8); // label, link, the items and the links between groups
        // With following off the link is an ordinary node: the walk steps past it to its next
        // sibling, the Level of kind 7.
        SetFollowLinks(0);
        std::vector<int> kinds;
        for (const TConfNode* n = FindPath(path); n; n = NextNode())
            kinds.push_back(n->Kind);
        QCOMPARE(kinds, (std::vector<int>{5, 6, 7}));
    }

    void documentBoxDefault() {
        TFakeCombo box("c171i");
        ResetFieldBox(box);
        QCOMPARE(box.Items, (std::vector<std::string>{W("Оригинал"), W("Копия")}));
        // This list has a default, its first entry, so index 0 is selected here where the
        // specialty boxes end at -1.
        QCOMPARE(box.ItemIndex, 0);
        QCOMPARE(box.DropDownCount, 2);
        // The form's box is named c171u: no field node, nothing to fill.
        TFakeCombo real("c171u");
        ResetFieldBox(real);
        QVERIFY(real.Items.empty());
        QCOMPARE(real.ItemIndex, -1);
    }

    void benefitFieldWalksBenefits() {
        std::vector<std::string> names;
        for (std::string v = FirstValue(W("Поля%c185i")); !v.empty(); v = NextValue())
            names.push_back(v);
        // The cast gives both sides of QCOMPARE the same type, as size() returns size_t.
        QCOMPARE(names.size(), size_t(13));
        QCOMPARE(names.front(), W("Нет"));
        QCOMPARE(names.back(), W("Инвалид 1 или 2 группы"));
    }

    void benefitValue() {
        const std::string orphan = CatalogueNames().BenefitsPath + Sep + W("Сирота");
        QCOMPARE(FirstValue(orphan), std::string("2"));
        QCOMPARE(ValueInt(orphan), 2);
        // The two spellings look alike but differ in bytes, so the lookup finds no node. ValueInt
        // then gives 0, which a caller can't tell from a stored zero.
        QCOMPARE(ValueInt(CatalogueNames().BenefitsPath + Sep + W("Сиротa")), 0); // Latin a
    }

    void nextValueAfterEnd() {
        QCOMPARE(FirstValue(CatalogueNames().ExamsPath + Sep + W("МатФиз")),
                 std::string("e140n+e143n"));
        QCOMPARE(NextValue(), std::string("9"));
        // The list holds two values. Running off its end clears the cursor, and with no cursor
        // NextValue keeps returning an empty string instead of starting over.
        QCOMPARE(NextValue(), std::string());
        QVERIFY(!CurNode());
        QCOMPARE(NextValue(), std::string());
        QVERIFY(!CurNode());
    }

    void emptyValueNode() {
        // e161n ends with an empty value node: read as empty, with the cursor on it.
        QCOMPARE(FirstValue(W("Поля%e161n")), std::string());
        QVERIFY(CurNode());
        QCOMPARE(CurNode()->Kind, 0);
        // Here the list has no value at all. The returned string is empty just as for e161n, and
        // only CurNode() tells the two cases apart.
        QCOMPARE(FirstValue(W("Поля%e158n")), std::string());
        QVERIFY(!CurNode());
    }

    void childByKindOnItem() {
        QCOMPARE(ChildByKind(11), std::string()); // no cursor
        QVERIFY(!CurNode());
        const std::string item = FirstValue(CatalogueNames().ChainPath);
        const TConfNode* at = CurNode();
        QCOMPARE(item, W("140101 - Тепловые электрические станции"));
        QCOMPARE(ChildByKind(11), std::string("45"));
        // ChildByKind must leave the cursor on the item. Callers read several details of one item
        // in the middle of a walk, and NextValue at the end of this test depends on it.
        QCOMPARE(CurNode(), at);
        QCOMPARE(ChildByKind(5), W("ТЭФ"));
        // Kind 3 lies beyond the item's link: the exam list of its set.
        QCOMPARE(ChildByKind(3), std::string("e140n+e143n+e158n"));
        QCOMPARE(ChildByKind(9), std::string());
        QCOMPARE(CurNode(), at);
        // The walk of the chain goes on from the item.
        QCOMPARE(NextValue(), W("140103 - Технология воды и топлива на ТЭС и АЭС"));
    }
};

// This main creates no application object, which is enough because the boxes are TFakeCombo
// objects and not widgets. The .moc include after it is needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_APPLESS_MAIN(TestPaths)
#include "tst_paths.moc"
