// The reference catalogue's content and the two lookups of a specialty item.
#include "conf/catalogue.h"
#include "conf/names.h"
#include "conf/store.h"
#include "conf_test.h"

#include <QObject>
#include <QTest>

#include <numeric>
#include <set>

namespace {

// One specialty item with the group it was found in. Node points into the tree of the catalogue
// and is not owned here. The texts are in Windows-1251, as the tree stores them.
struct TChainItem {
    std::string Group;
    std::string Text;
    const TConfNode* Node;
};

// Walks the groups and, without links, each group's items: the chain as the tree holds it.
std::vector<TChainItem> ChainByGroups() {
    // With links on, the walk would not stop at the end of a group but go on through the link into
    // the next one, and later groups would be listed again and again.
    std::vector<TChainItem> items;
    SetFollowLinks(0);
    std::vector<std::string> groups;
    // The names are collected before any group is entered. NextValue takes no argument and
    // continues the one shared walk, so a FirstValue inside this loop would replace it.
    for (std::string g = FirstValue(CatalogueNames().SpecialtiesPath); !g.empty(); g = NextValue())
        groups.push_back(g);
    for (const std::string& g : groups)
        for (std::string v = FirstValue(CatalogueNames().SpecialtiesPath + Sep + g); !v.empty();
             v = NextValue())
            items.push_back({g, v, CurNode()});
    // Leaves links on whatever they were before. A test that needs them off must switch them off
    // after calling this.
    SetFollowLinks(1);
    return items;
}

// Direct children in order, read from the pointers without touching the shared walk. A null node
// or one without children gives an empty list.
std::vector<const TConfNode*> Children(const TConfNode* node) {
    std::vector<const TConfNode*> out;
    for (const TConfNode* c = node ? node->Child : nullptr; c; c = c->Next)
        out.push_back(c);
    return out;
}

// Counts the node, its later siblings and everything below them, so passing the first root counts
// all the roots. It goes deeper only through Child. Links are ordinary nodes whose text is a path,
// so they are counted once and never followed.
size_t CountNodes(const TConfNode* node) {
    size_t n = 0;
    for (; node; node = node->Next)
        n += 1 + CountNodes(node->Child);
    return n;
}

// Plans in chain order.
const std::vector<int> kPlans = {45, 25, 20, 15, 15, 29, 30, 31, 14, 8, 30, 33, 32, 5,  28, 10,
                                 10, 10, 11, 19, 22, 20, 12, 8,  7,  4, 10, 7,  23, 19, 24, 10,
                                 10, 15, 11, 9,  10, 5,  7,  8,  7,  8, 4,  5,  5,  12};

} // namespace

// The tests share one store with a current position and a link mode, and several of them leave it
// changed. They compare the tree in two ways: directly through its Child and Next pointers, and
// through the path functions the program walks it with. Cyrillic literals go through W() before
// they meet texts of the tree.
class TestCatalogue final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test and every data row. It must bring back the catalogue
    // and the link mode: fieldRules leaves links off, and chainOrderAndPlans, which runs after it,
    // needs them on.
    void init() { ResetStore(&Catalogue()); }
    // Runs once after the last test and leaves the store without a tree.
    void cleanupTestCase() { ResetStore(nullptr); }

    // Checks rules that hold for every node, whatever section it is in.
    void wholeTree() {
        const TConfTree& tree = Catalogue();
        QCOMPARE(tree.Nodes.size(), size_t(399));
        // The first count is of the stored nodes, this one of those reached from the roots. A node
        // stored but not hooked into the tree would make them differ.
        QCOMPARE(CountNodes(tree.FirstRoot()), size_t(399)); // every node is reachable
        std::vector<std::string> roots;
        for (const TConfNode* r = tree.FirstRoot(); r; r = r->Next) {
            roots.push_back(r->Text);
            QCOMPARE(r->Kind, 0);
        }
        QCOMPARE(roots, (std::vector<std::string>{W("Система"), W("Поля"), W("Справочники")}));
        for (const TConfNode& n : tree.Nodes) {
            QVERIFY(n.Text.size() <= 255);
            QVERIFY(n.Kind >= 0 && n.Kind <= 11);
        }
        // The same object must be returned on each call, since node pointers and the store refer
        // into it.
        QCOMPARE(&Catalogue(), &tree); // built once
    }

    // Each of the six keys holds exactly one value, of kind 3 and not empty.
    void systemSection() {
        const std::vector<const TConfNode*> keys = Children(Catalogue().FirstRoot());
        QCOMPARE(keys.size(), size_t(6));
        const std::vector<std::string> names = {W("ПК"), W("Размер"),      W("Пользователи"),
                                                W("БД"), W("Разделитель"), W("ЦветОшибка")};
        for (size_t i = 0; i < keys.size(); ++i) {
            QCOMPARE(keys[i]->Text, names[i]);
            // The fourth key, index 3, is the only one of kind 2.
            QCOMPARE(keys[i]->Kind, i == 3 ? 2 : 1);
            const auto values = Children(keys[i]);
            QCOMPARE(values.size(), size_t(1));
            QCOMPARE(values[0]->Kind, 3);
            QVERIFY(!values[0]->Text.empty());
        }
        // The separator kept in the catalogue is the same character that the paths in these tests
        // are written with.
        QCOMPARE(FirstValue(W("Система%Разделитель")), std::string("%"));
        QCOMPARE(ValueInt(W("Система%ЦветОшибка")), 8454143);
        // A lookup in two steps: the inner call reads the value under the key, and that value
        // becomes the last part of the path for the outer call.
        QCOMPARE(FirstValue(W("Система%Пользователи%") + FirstValue(W("Система%Пользователи"))),
                 std::string("1"));
    }

    // The names and order of the entries in the second root: 27 fields and a last entry with an
    // empty name.
    void fieldNodes() {
        const auto fields = Children(Catalogue().FirstRoot()->Next);
        std::vector<std::string> names;
        for (const TConfNode* f : fields)
            names.push_back(f->Text);
        QCOMPARE(names, (std::vector<std::string>{
                            "i1A2n", "e101a", "e102i", "e103i", "c116i", "c117i", "c118i",
                            "c119i", "c120i", "c121r", "c122r", "c123r", "c124r", "c125r",
                            "e140n", "e143n", "e146n", "e149n", "e152n", "e155n", "e158n",
                            "e161n", "c171i", "e174n", "e175n", "e176n", "c185i", ""}));
        // The last entry is left out because it is of kind 0 and has no children, as the two
        // checks after the loop require.
        for (size_t i = 0; i + 1 < fields.size(); ++i)
            QCOMPARE(fields[i]->Kind, 3);
        QCOMPARE(fields.back()->Kind, 0);
        QVERIFY(!fields.back()->Child);
    }

    // A selection of fields, each with its whole rule in one string. "8:& -|7:3" means a node of
    // kind 8 with the text "& -" followed by one of kind 7 with the text "3". The order of the
    // nodes is part of the expectation.
    void fieldRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("rule"); // kind:text of every node after the label
        QTest::newRow("e101a") << "e101a"
                               << "8:& -|7:3";
        QTest::newRow("e102i") << "e102i"
                               << "8:& -|7:3|6:Справочники%Имена";
        QTest::newRow("c117i") << "c117i"
                               << "6:Справочники%Специальности";
        QTest::newRow("c121r") << "c121r"
                               << "6:Справочники%Специальности%ТЭФ|7:2";
        QTest::newRow("c125r") << "c125r"
                               << "6:Справочники%Специальности%ТЭФ";
        // The eight rows from here to e161n have the same form and differ in the number of the
        // kind 10 node.
        QTest::newRow("e140n") << "e140n"
                               << "7:1%3|8:%|10:21|11:100";
        QTest::newRow("e143n") << "e143n"
                               << "7:1%3|8:%|10:32|11:100";
        QTest::newRow("e146n") << "e146n"
                               << "7:1%3|8:%|10:36|11:100";
        QTest::newRow("e149n") << "e149n"
                               << "7:1%3|8:%|10:30|11:100";
        QTest::newRow("e152n") << "e152n"
                               << "7:1%3|8:%|10:39|11:100";
        QTest::newRow("e155n") << "e155n"
                               << "7:1%3|8:%|10:40|11:100";
        QTest::newRow("e158n") << "e158n"
                               << "7:1%3|8:%|10:37|11:100";
        // This rule ends in one more node, of kind 0 with an empty text, which is why the string
        // closes with "0:".
        QTest::newRow("e161n") << "e161n"
                               << "7:1%3|8:%|10:20|11:100|0:";
        QTest::newRow("c171i") << "c171i"
                               << "3:Оригинал|2:Копия";
        QTest::newRow("e175n") << "e175n"
                               << "8:%|7:3";
        QTest::newRow("c185i") << "c185i"
                               << "6:Справочники%Льготы";
    }
    void fieldRules() {
        QFETCH(QString, field);
        QFETCH(QString, rule);
        SetFollowLinks(0);
        // FindPath returns the first node below the path, not the field itself. For a field that
        // is its label, of kind 5, and the rule is made of the siblings after it.
        const TConfNode* label = FindPath(CatalogueNames().Fields + Sep + field.toStdString());
        QVERIFY(label);
        QCOMPARE(label->Kind, 5);
        std::string got;
        // Follows the Next pointers directly, so nodes of every kind are seen. A bar is put before
        // each node but the first.
        for (const TConfNode* n = label->Next; n; n = n->Next)
            got.append(got.empty() ? "" : "|")
                .append(std::to_string(n->Kind))
                .append(":")
                .append(n->Text);
        QCOMPARE(got, W(rule.toStdString()));
    }

    // Reads the specialties as one chain through the links and again group by group. The two must
    // agree item by item, which shows that the links join the groups in order and neither skip nor
    // repeat one.
    void chainOrderAndPlans() {
        std::vector<std::string> chain;
        for (std::string v = FirstValue(CatalogueNames().ChainPath); !v.empty(); v = NextValue())
            chain.push_back(v);
        // Called only after the chain is complete, because it starts walks of its own in the same
        // store.
        const std::vector<TChainItem> byGroups = ChainByGroups();
        QCOMPARE(chain.size(), size_t(46));
        // Both sizes are settled first, so the index in the loop below stays within both lists.
        QCOMPARE(byGroups.size(), size_t(46));
        for (size_t i = 0; i < chain.size(); ++i)
            QCOMPARE(chain[i], byGroups[i].Text);
        QCOMPARE(chain.front(), W("140101 - Тепловые электрические станции"));
        QCOMPARE(chain.back(), W("151001 Сокр. - Технология машиностроения"));

        std::vector<int> plans;
        std::set<std::string> codes;
        for (const std::string& item : chain) {
            plans.push_back(SpecPlan(item));
            codes.insert(SpecCode(item));
        }
        QCOMPARE(plans, kPlans);
        QCOMPARE(std::accumulate(plans.begin(), plans.end(), 0), 702);
        // As many different codes as items, so a code is enough to tell one specialty from
        // another, including pairs such as a plain code and the same code with "Сокр.".
        QCOMPARE(codes.size(), size_t(46));
    }

    void groupSizes() {
        std::vector<std::string> groups;
        std::vector<int> sizes;
        for (const TChainItem& item : ChainByGroups()) {
            // A new group starts where the name differs from the last one. This works because
            // ChainByGroups delivers the items of a group together. The first item always opens a
            // group, so sizes is never empty at the increment. A group without items would not
            // appear.
            if (groups.empty() || groups.back() != item.Group) {
                groups.push_back(item.Group);
                sizes.push_back(0);
            }
            ++sizes.back();
        }
        // Nine groups, and 6 + 3 + 7 + 9 + 6 + 5 + 6 + 1 + 3 = 46, the length of the chain.
        QCOMPARE(sizes, (std::vector<int>{6, 3, 7, 9, 6, 5, 6, 1, 3}));
        QCOMPARE(groups.back(), W("Сокр."));
    }

    void itemShape() {
        // Plan, faculty label, link to an exam set that exists; groups end in a link but the last.
        std::set<std::string> faculties;
        for (const TChainItem& item : ChainByGroups()) {
            const auto kids = Children(item.Node);
            QCOMPARE(kids.size(), size_t(3));
            QCOMPARE(kids[0]->Kind, 11);
            QCOMPARE(kids[1]->Kind, 5);
            QCOMPARE(kids[2]->Kind, 6);
            // rfind with position 0 can match only at the start, so this asks whether the link
            // begins with the path of the exam sets.
            QVERIFY(kids[2]->Text.rfind(CatalogueNames().ExamsPath + Sep, 0) == 0);
            // The link is text, so nothing but a lookup shows that its target exists and has
            // content.
            QVERIFY(FindPath(kids[2]->Text));
            QCOMPARE(item.Node->Kind, 2);
            faculties.insert(kids[1]->Text);
        }
        QCOMPARE(faculties.size(), size_t(6)); // the six teaching faculties
        int links = 0;
        for (const TConfNode* g = FindPath(CatalogueNames().SpecialtiesPath); g; g = g->Next) {
            const auto kids = Children(g);
            // A link as the last child leads to the group that follows in the tree. A group that
            // ends in one must therefore have a next sibling, from which the expected path is
            // built.
            if (kids.back()->Kind == 6) {
                ++links;
                QCOMPARE(kids.back()->Text, CatalogueNames().SpecialtiesPath + Sep + g->Next->Text);
            }
        }
        // One fewer than the nine groups, since the last has nowhere to lead.
        QCOMPARE(links, 8);
    }

    // The plan is found by the full text of the item. Anything else gives 0: a code alone, a group
    // name, an empty text, or the right text with one blank added.
    void specPlan_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("plan");
        QTest::newRow("first") << "140101 - Тепловые электрические станции" << 45;
        QTest::newRow("last") << "151001 Сокр. - Технология машиностроения" << 12;
        QTest::newRow("Цел.") << "140404 Цел. - Атомные электрические станции и установки" << 4;
        // The code is part of the match, so an item whose name also occurs under another code
        // still gets its own plan.
        QTest::newRow("same name, other code")
            << "140604 - Электропривод и автоматика промышленных установок и технологических "
               "комплексов"
            << 22;
        QTest::newRow("code alone") << "140101" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("group name") << "ТЭФ" << 0;
        QTest::newRow("trailing blank") << "140101 - Тепловые электрические станции " << 0;
    }
    void specPlan() {
        QFETCH(QString, item);
        QFETCH(int, plan);
        QCOMPARE(SpecPlan(W(item.toStdString())), plan);
    }

    // SpecPlan searches the same store the caller is walking, so it has to put back both the
    // current node and the link mode before it returns.
    void specPlanKeepsWalkAndMode() {
        // The lists are made in one walk of the chain that asks each item's plan on the way.
        int sum = 0;
        int items = 0;
        for (const TConfNode* n = FindPath(CatalogueNames().ChainPath); n; n = NextNode()) {
            // Items are of kind 2. Kinds from 5 up, such as the links of kind 6 between groups,
            // have no plan and would spoil the count of 46.
            if (n->Kind >= 5)
                continue;
            sum += SpecPlan(n->Text);
            ++items;
            // If SpecPlan left the walk elsewhere, NextNode would continue from there and items
            // would be skipped or repeated.
            QCOMPARE(CurNode(), n);
        }
        QCOMPARE(items, 46);
        QCOMPARE(sum, 702);
        // With links off the plan is still found beyond the first group.
        SetFollowLinks(0);
        // This item is in the last group, which a search from the first one reaches only through
        // links. The next check shows that the caller's setting is off again afterwards.
        QCOMPARE(SpecPlan(W("151001 Сокр. - Технология машиностроения")), 12);
        QCOMPARE(int(FollowLinks), 0);
        ResetStore(nullptr);
        // With no tree attached the answer is 0, the same as for an unknown item.
        QCOMPARE(SpecPlan(W("140101 - Тепловые электрические станции")), 0);
    }

    // The code is the text before the first hyphen without the blanks around it, so suffixes such
    // as "УВЦ" and "Цел." stay part of it.
    void specCode_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("code");
        QTest::newRow("plain") << "140101 - Тепловые электрические станции"
                               << "140101";
        QTest::newRow("dotted")
            << "140600.1 - Компьютерное моделирование, расчет и конструирование "
               "электромеханических устройств"
            << "140600.1";
        QTest::newRow("УВЦ") << "140106 УВЦ - Энергообеспечение предприятий"
                             << "140106 УВЦ";
        QTest::newRow("Цел.") << "140404 Цел. - Атомные электрические станции и установки"
                              << "140404 Цел.";
        QTest::newRow("Сокр.") << "140201 Сокр. - Высоковольтная электроэнергетика и "
                                  "электротехника"
                               << "140201 Сокр.";
        // Cutting at the last hyphen would give "030602 - Связи", so this row fixes the first one
        // as the place to cut.
        QTest::newRow("hyphen in name") << "030602 - Связи-с общественностью"
                                        << "030602";
        // Without a hyphen the whole text is the code, still trimmed at both ends.
        QTest::newRow("no hyphen") << "  140101  "
                                   << "140101";
        QTest::newRow("empty") << ""
                               << "";
    }
    void specCode() {
        QFETCH(QString, item);
        QFETCH(QString, code);
        const std::string text = W(item.toStdString());
        QCOMPARE(SpecCode(text), W(code.toStdString()));
    }

    // Exam lists for items from several groups. Order matters: "social" and "sociology" have the
    // same three exams, but one begins with e140n and the other with e152n. The length varies too,
    // from two exams for the "Сокр." items to four with drawing.
    void examList_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("exams");
        QTest::newRow("drawing") << "ЭМФ"
                                 << "261001 - Технология художественной обработки материалов"
                                 << "e140n+e143n+e158n+e155n";
        QTest::newRow("Сокр. 1") << "Сокр."
                                 << "140201 Сокр. - Высоковольтная электроэнергетика и "
                                    "электротехника"
                                 << "e140n+e143n";
        QTest::newRow("Сокр. 3") << "Сокр."
                                 << "151001 Сокр. - Технология машиностроения"
                                 << "e140n+e143n";
        QTest::newRow("history") << "ИВТФ"
                                 << "032001 - Документоведение и документационное обеспечение "
                                    "управления"
                                 << "e149n+e161n+e158n";
        QTest::newRow("informatics") << "ИВТФ"
                                     << "230100 - Информатика и вычислительная техника"
                                     << "e140n+e146n+e158n";
        QTest::newRow("social") << "ИВТФ"
                                << "080801 - Прикладная информатика (по областям)"
                                << "e140n+e152n+e158n";
        QTest::newRow("sociology") << "ФЭУ"
                                   << "040201 - Социология"
                                   << "e152n+e140n+e158n";
        QTest::newRow("pr") << "ФЭУ"
                            << "030602 - Связи с общественностью"
                            << "e152n+e149n+e158n";
        QTest::newRow("economy") << "ФЭУ"
                                 << "080111 - Маркетинг"
                                 << "e140n+e161n+e158n";
        QTest::newRow("УВЦ") << "УВЦ"
                             << "230105 УВЦ - Программное обеспечение вычислительной техники и "
                                "автоматизированных систем"
                             << "e140n+e146n+e158n";
        QTest::newRow("physics") << "ТЭФ"
                                 << "140101 - Тепловые электрические станции"
                                 << "e140n+e143n+e158n";
    }
    void examList() {
        QFETCH(QString, group);
        QFETCH(QString, item);
        QFETCH(QString, exams);
        const std::string path = CatalogueNames().SpecialtiesPath + Sep + W(group.toStdString()) +
                                 Sep + W(item.toStdString());
        // The item itself holds only its plan, its faculty and a link. The first value is reached
        // through that link and is the exam list of the set it names, so links must be on here.
        const std::string list = FirstValue(path);
        QCOMPARE(list, exams.toStdString());
        // SplitAt works on a copy, so the full list stays as it was read.
        std::string rest = list;
        // The part before the first plus sign is the profile exam, which makes the order of a list
        // more than a matter of display.
        QCOMPARE(SplitAt(rest, "+"), exams.section('+', 0, 0).toStdString()); // profile exam
    }

    void examSets() {
        TFakeCombo box;
        FillBox(box, CatalogueNames().ExamsPath);
        QCOMPARE(box.Items,
                 (std::vector<std::string>{W("МатФизРус"), W("МатИнфРус"), W("ИстИноРус"),
                                           W("МатОбщРус"), W("МатИноРус"), W("ОбщМатРус"),
                                           W("ОбщИстРус"), W("МатФизРусРис"), W("МатФиз")}));
        QCOMPARE(box.ItemIndex, 8); // every set is of the default kind: the last wins
        for (int i = 0; i < box.ItemCount(); ++i) {
            // The result is not needed, but the call starts the walk at the exam list of the set,
            // so that NextValue gives the value after it: the number of the set, counted from 1.
            FirstValue(CatalogueNames().ExamsPath + Sep + box.Items[i]);
            QCOMPARE(NextValue(), std::to_string(i + 1));
        }
    }

    // Filling a box from the path is enough to read the list. The count and both ends are checked,
    // not the names between them.
    void subjects() {
        TFakeCombo box;
        FillBox(box, CatalogueNames().Reference + Sep + CatalogueNames().Subjects);
        QCOMPARE(box.ItemCount(), 8);
        QCOMPARE(box.Items.front(), W("Математика"));
        QCOMPARE(box.Items.back(), W("Иностранный язык"));
    }

    // All thirteen benefits with their kinds, then two names that differ slightly from real ones.
    // Those give 0, because a name must match exactly, down to "ё" and the capital letter.
    void benefits_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        // Its real kind is 0, which is also the answer for an unknown name, so a result of 0 does
        // not tell the two apart.
        QTest::newRow("0") << "Нет" << 0;
        QTest::newRow("1") << "Победитель Всероссийской олимпиады" << 3;
        QTest::newRow("2") << "Победитель по математике и физике" << 3;
        QTest::newRow("3") << "Победитель или призёр олимпиады ПАЛВИС" << 1;
        QTest::newRow("4") << "Сирота" << 2;
        QTest::newRow("5") << "Ребенок-инвалид" << 2;
        QTest::newRow("6") << "Один родитель инвалид I гр." << 2;
        QTest::newRow("7") << "Чернобылец" << 1;
        QTest::newRow("8") << "Ребенок погибшего военнослужащего" << 1;
        QTest::newRow("9") << "Военнослужащий-контрактник более 15 лет" << 3;
        QTest::newRow("10") << "Военнослужащий-контрактник более 3 лет" << 2;
        QTest::newRow("11") << "Уволенный с военной службы" << 1;
        QTest::newRow("12") << "Инвалид 1 или 2 группы" << 2;
        QTest::newRow("е for ё") << "Победитель или призер олимпиады ПАЛВИС" << 0;
        QTest::newRow("case") << "сирота" << 0;
    }
    void benefits() {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QCOMPARE(ValueInt(CatalogueNames().BenefitsPath + Sep + W(name.toStdString())), kind);
    }

    void benefitList() {
        TFakeCombo box;
        FillBox(box, CatalogueNames().BenefitsPath);
        QCOMPARE(box.ItemCount(), 13);
        // A new fake box has index -1, so 0 shows that the filling chose the first item.
        QCOMPARE(box.ItemIndex, 0); // "Нет" is the default
        // The box opens wide enough for all items, where an untouched one would show eight.
        QCOMPARE(box.DropDownCount, 13);
    }
};

// Only the tree and a fake box are used, so no application object is needed.
QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
