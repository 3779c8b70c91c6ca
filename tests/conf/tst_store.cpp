// The store's path, walk and fill rules on small hand-made trees, where each fault shows alone.
#include "conf/store.h"
#include "conf/tree_build.h"
#include "conf_test.h"

#include <QObject>
#include <QTest>

namespace {

// A tree whose lists each show one rule. Texts are plain ASCII: the store compares bytes.
TConfTree MakeTree() {
    // Each row is depth, kind and text, and a row belongs to the nearest earlier row that is one
    // level higher, so the order matters. Indexes count rows of every kind: in A%list, v0 is 0,
    // hidden12 is 1, label is 2, def1 is 3 and v1 is 6. Adding a row in the middle of a list
    // shifts the indexes that the tests and the links use. A must stay the first root, with "list"
    // as its first child, for the empty path test.
    return BuildTree({
        {0, 0, "A"},
        {1, 0, "list"},
        {2, 0, "v0"},
        {2, 12, "hidden12"},
        {2, 5, "label"},
        {2, 3, "def1"},
        {2, 13, "hidden13"},
        {2, 3, "def2"},
        {2, 1, "v1"},
        {1, 0, ""},
        {2, 0, "under-empty"},
        {1, 4, "plain"},
        {2, 2, "p0"},
        {2, 4, "p1"},
        {1, 0, "broken"},
        {2, 0, "b0"},
        {2, 6, "A%nowhere"},
        {2, 0, "b-after"},
        {1, 0, "toleaf"},
        {2, 0, "t0"},
        {2, 6, "A%leaf"},
        {2, 0, "t-after"},
        {1, 0, "leaf"},
        {1, 0, "idx"},
        {2, 5, "label"},
        {2, 11, "A%list[3]"},
        {1, 0, "via"},
        {2, 5, "label"},
        {2, 6, "A%list"},
        {1, 0, "badidx"},
        {2, 11, "A%nowhere[1]"},
        {1, 0, "sub"},
        {2, 0, "x"},
        {3, 0, "inner0"},
        {3, 0, "inner1"},
        {1, 0, "emptyfirst"},
        {2, 0, ""},
        {3, 0, "z"},
        {2, 0, "second"},
        {0, 0, "N"},
        {1, 0, "n42"},
        {2, 3, "42"},
        {1, 0, "neg"},
        {2, 3, "-5"},
        {1, 0, "plus"},
        {2, 3, "+7"},
        {1, 0, "blank"},
        {2, 3, " 7"},
        {1, 0, "junk"},
        {2, 3, "7x"},
        {1, 0, "empty"},
        {2, 3, ""},
        {1, 0, "max"},
        {2, 3, "2147483647"},
        {1, 0, "over"},
        {2, 3, "2147483648"},
        {1, 0, "min"},
        {2, 3, "-2147483648"},
        {1, 0, "sign"},
        {2, 3, "-"},
        {1, 0, "labelonly"},
        {2, 5, "99"},
        {0, 0, "C"},
        {1, 0, "loop"},
        {2, 0, "c0"},
        {2, 6, "C%loop"},
        {1, 0, "self"},
        {2, 6, "C%self"},
        {1, 0, "deep"},
        {2, 6, "C%deep[1]"},
        {2, 0, "never"},
        {1, 0, "chain"},
        {2, 0, "k0"},
        {2, 6, "C%chain1"},
        {1, 0, "chain1"},
        {2, 0, "k1"},
        {2, 6, "C%chain2"},
        {1, 0, "chain2"},
        {2, 0, "k2"},
    });
}

// The node that a path addresses (FindPath gives its first child), found through the pointers.
const TConfNode* Addressed(const TConfTree& tree, std::initializer_list<const char*> texts) {
    // Reads the tree without the store, so neither the cursor nor the link mode plays a part. For
    // {"A", "idx"} it matches root A, drops to its children and steps along them to "idx". It can
    // also return a childless node such as "leaf", for which FindPath has nothing to give.
    const TConfNode* node = nullptr;
    const TConfNode* level = tree.FirstRoot();
    for (const char* t : texts) {
        node = level;
        while (node && node->Text != t)
            node = node->Next;
        // A childless node leaves level null, so asking for a text below it ends here too.
        if (!node)
            return nullptr;
        level = node->Child;
    }
    return node;
}

std::vector<std::string> Values(const std::string& path) {
    std::vector<std::string> out;
    // The loop tests the cursor and not the string, so an empty value in the middle of a list is
    // collected and doesn't end the walk. Afterwards the cursor is null, which
    // walkSkipsLabelsAndHighKinds relies on.
    for (std::string v = FirstValue(path); CurNode(); v = NextValue())
        out.push_back(v);
    return out;
}

} // namespace

// One tree serves all the tests, which only read it; what changes between them is the store's
// cursor and link mode. Path tests compare the node returned with the cursor, walk tests list the
// values met, and fill tests look at what reaches a TFakeCombo. SplitAt, SplitFirst and Trim are
// tested on plain strings and need no tree.
class TestStore final : public QObject {
    Q_OBJECT
    TConfTree Tree = MakeTree();

private slots:
    // Runs before each test function and each data row. It brings back the tree after noTree,
    // turns link following on again and drops the cursor that the last test left.
    void init() { ResetStore(&Tree); }
    // The store was given the address of a member, so it is detached before this object is
    // destroyed.
    void cleanupTestCase() { ResetStore(nullptr); }

    // The expected text is that of the first child of the addressed node, moved on by the index if
    // there is one. "A%list" therefore gives "v0", not "list".
    void findPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text"); // of the node returned; "<none>" for none
        QTest::newRow("list") << "A%list"
                              << "v0";
        QTest::newRow("index 0") << "A%list[0]"
                                 << "v0";
        // An index of zero or below takes no steps and still finds the first child.
        QTest::newRow("negative index") << "A%list[-2]"
                                        << "v0";
        // Without the closing bracket the index has no effect: the result is v0, where [3] would
        // give def1. The component still matches "list".
        QTest::newRow("no closing bracket") << "A%list[3"
                                            << "v0";
        QTest::newRow("index 3") << "A%list[3]"
                                 << "def1";
        // Whatever follows the closing bracket is dropped, even a separator and a further
        // component, so "x" is never looked up.
        QTest::newRow("text after bracket ignored") << "A%list[3]tail%x"
                                                    << "def1";
        QTest::newRow("blanks in index") << "A%list[ 3 ]"
                                         << "def1";
        QTest::newRow("last member") << "A%list[6]"
                                     << "v1";
        QTest::newRow("past the end") << "A%list[7]"
                                      << "<none>";
        QTest::newRow("far past the end") << "A%list[2147483647]"
                                          << "<none>";
        // A malformed index finds nothing. It doesn't count as 0, which would give v0. The same
        // holds for empty brackets and for 99999999999, which is too big for an int.
        QTest::newRow("index not a number") << "A%list[x]"
                                            << "<none>";
        QTest::newRow("index empty") << "A%list[]"
                                     << "<none>";
        QTest::newRow("index too big") << "A%list[99999999999]"
                                       << "<none>";
        // After "list" is taken off, the rest of the path is empty, so the lookup is finished and
        // the last separator has no effect.
        QTest::newRow("trailing separator") << "A%list%"
                                            << "v0";
        QTest::newRow("blanks around components") << "  A % list  "
                                                  << "v0";
        QTest::newRow("case matters") << "a%list"
                                      << "<none>";
        QTest::newRow("missing component") << "A%missing"
                                           << "<none>";
        QTest::newRow("missing root") << "Z"
                                      << "<none>";
        // The node exists but has no child to return, so the result is the same as for a missing
        // path.
        QTest::newRow("node without children") << "A%leaf"
                                               << "<none>";
        QTest::newRow("below a value") << "A%list%v0"
                                       << "<none>";
        QTest::newRow("path through a leaf") << "A%leaf%x"
                                             << "<none>";
        // After "A" the rest is "%", which is not empty, so one more component is looked up. Its
        // text is empty, and it matches the child of A that has an empty text.
        QTest::newRow("empty component") << "A%%"
                                         << "under-empty";
        QTest::newRow("root only") << "A"
                                   << "list";
        QTest::newRow("empty path: first root") << ""
                                                << "list";
        QTest::newRow("second root") << "N"
                                     << "n42";
        // Blanks are not the same as an empty path. They are trimmed to an empty component, and no
        // root of this tree has an empty text.
        QTest::newRow("blank path") << "  "
                                    << "<none>";
    }
    void findPath() {
        QFETCH(QString, path);
        QFETCH(QString, text);
        SetNode(Tree.FirstRoot()); // a failed lookup must not leave the old cursor
        const TConfNode* node = FindPath(path.toStdString());
        // The cursor must equal the result in the failing rows as well, where both are null.
        QCOMPARE(CurNode(), node);
        QCOMPARE(node ? QString::fromStdString(node->Text) : QString("<none>"), text);
    }

    void indexStepsFollowLinks() {
        // The step from the node before a link lands on it; the next step enters the target.
        QCOMPARE(FindPath("C%chain[1]")->Kind, 6);
        // C%chain has k0 at 0 and the link at 1. Step 2 leaves the list through the link and lands
        // on the first child of C%chain1.
        QCOMPARE(FindPath("C%chain[2]")->Text, std::string("k1"));
        // With following off the list has just its own two nodes, so index 2 is past the end.
        SetFollowLinks(0);
        QVERIFY(!FindPath("C%chain[2]"));
    }

    void walkSkipsLabelsAndHighKinds() {
        // Kinds 0, 1 and 3 are read as values here, while 5, 12 and 13 are passed over. The order
        // is that of the tree.
        QCOMPARE(Values("A%list"), (std::vector<std::string>{"v0", "def1", "def2", "v1"}));
        QCOMPARE(NextValue(), std::string());
        QVERIFY(!CurNode());
        QCOMPARE(NextValue(), std::string());
        QVERIFY(!NextNode());
    }

    void walkFollowsLinksAcrossLists() {
        // k0 is followed by a link to chain1, and k1 by a link to chain2, so one walk reads three
        // lists.
        QCOMPARE(Values("C%chain"), (std::vector<std::string>{"k0", "k1", "k2"}));
        SetFollowLinks(0);
        QCOMPARE(Values("C%chain"), std::vector<std::string>{"k0"});
    }

    void walkEndsAtBrokenLink() {
        // The link in "broken" names a missing node, and the one in "toleaf" names a node without
        // children. Both end the walk, and the sibling after the link is not read.
        QCOMPARE(Values("A%broken"), std::vector<std::string>{"b0"});
        QCOMPARE(Values("A%toleaf"), std::vector<std::string>{"t0"});
        // With following off the link is only a node that holds no value, so the walk passes it
        // and reaches b-after.
        SetFollowLinks(0);
        QCOMPARE(Values("A%broken"), (std::vector<std::string>{"b0", "b-after"}));
    }

    void linkCyclesEnd() {
        // Each walk must come back; the values met before the cut are still read.
        TFakeCombo box;
        // The list is c0 and a link back to itself, so the walk meets c0 again and again until the
        // store cuts it. The test doesn't fix the number of rounds, only that there is more than
        // one.
        FillBox(box, "C%loop");
        QVERIFY(box.ItemCount() > 1);
        for (const std::string& item : box.Items)
            QCOMPARE(item, std::string("c0"));
        // The height is at its limit of 20, so the cut must leave at least that many items.
        QCOMPARE(box.DropDownCount, 20);
        // This list is nothing but a link to itself. No value ever turns up to stop the search, so
        // the cut has to work here too.
        QCOMPARE(FirstValue("C%self"), std::string());
        QVERIFY(!CurNode());
        QCOMPARE(FirstValue("C%loop"), std::string("c0"));
        int n = 0;
        // The loop has no limit of its own and ends only because the store gives up on the cycle.
        while (!NextValue().empty())
            ++n;
        QVERIFY(n > 0);
        // A link to an indexed path of its own list steps through itself without end.
        QVERIFY(!FindPath("C%deep[1]"));
        // The search starts on the link, whose target can't be resolved. It counts as broken, and
        // the value "never" behind it is not read.
        QCOMPARE(FirstValue("C%deep"), std::string());
        // After a cut walk, a fresh lookup is whole again.
        QCOMPARE(Values("C%chain"), (std::vector<std::string>{"k0", "k1", "k2"}));
    }

    void firstValueSkipsToValue() {
        // Index 1 is hidden12. FirstValue goes on from there over the label to def1, the first
        // node that holds a value.
        QCOMPARE(FirstValue("A%list[1]"), std::string("def1"));
        QCOMPARE(CurNode()->Text, std::string("def1"));
        QCOMPARE(FirstValue("A%missing"), std::string());
        QVERIFY(!CurNode());
    }

    void emptyValueStopsCursor() {
        // An empty value reads as no value, but the cursor stands on it.
        QCOMPARE(FirstValue("A%emptyfirst"), std::string());
        QVERIFY(CurNode());
        // "z" is a child of the empty value, not a sibling, so the walk passes it by and reads
        // "second".
        QCOMPARE(NextValue(), std::string("second"));
    }

    // Zero stands for every failure: a missing path, a list without a value or a text that is not
    // wholly a number. Callers can't tell it from a stored 0.
    void valueInt_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "N%n42" << 42;
        QTest::newRow("negative") << "N%neg" << -5;
        QTest::newRow("plus sign") << "N%plus" << 7;
        // A blank before the digits makes the text invalid, although blanks inside an index such
        // as [ 3 ] are allowed.
        QTest::newRow("leading blank") << "N%blank" << 0;
        QTest::newRow("trailing junk") << "N%junk" << 0;
        QTest::newRow("empty text") << "N%empty" << 0;
        QTest::newRow("largest") << "N%max" << 2147483647;
        // One above the largest int gives 0 and is neither clamped nor wrapped.
        QTest::newRow("overflow") << "N%over" << 0;
        // Written as a subtraction because 2147483648 doesn't fit an int, so -2147483648 would be
        // the negation of a wider type.
        QTest::newRow("smallest") << "N%min" << int(-2147483647 - 1);
        QTest::newRow("sign alone") << "N%sign" << 0;
        QTest::newRow("label is no value") << "N%labelonly" << 0;
        QTest::newRow("missing") << "N%nothing" << 0;
        QTest::newRow("malformed index") << "N%n42[x]" << 0;
        QTest::newRow("not a number") << "A%list" << 0;
    }
    void valueInt() {
        QFETCH(QString, path);
        QFETCH(int, value);
        QCOMPARE(ValueInt(path.toStdString()), value);
    }

    void subValue() {
        // The first value names a list below the same path.
        QCOMPARE(SubValue("A%sub"), std::string("inner0"));
        // The first value of A%sub is "x", so the second lookup is A%sub%x, and its first value is
        // inner0. The cursor stays on that second result.
        QCOMPARE(CurNode()->Text, std::string("inner0"));
        // The first value of A is "list", which leads to A%list and so to v0.
        QCOMPARE(SubValue("A"), std::string("v0"));
        // An empty first value addresses the same list again.
        QCOMPARE(SubValue("A%emptyfirst"), std::string());
        QCOMPARE(SubValue("A%nothing"), std::string());
    }

    void childByKind() {
        QCOMPARE(ChildByKind(11), std::string()); // no cursor
        QVERIFY(!CurNode());

        const TConfNode* idx = SetNode(Addressed(Tree, {"A", "idx"}));
        QVERIFY(idx);
        // The child of kind 11 holds "A%list[3]". Since that text has an index it is looked up,
        // and the result is def1 instead of the text itself.
        QCOMPARE(ChildByKind(11), std::string("def1")); // the text with an index is a path
        QCOMPARE(CurNode(), idx);
        QCOMPARE(ChildByKind(5), std::string("label"));
        QCOMPARE(ChildByKind(9), std::string());
        QCOMPARE(CurNode(), idx);

        const TConfNode* via = SetNode(Addressed(Tree, {"A", "via"}));
        // "via" has no child of kind 3, only a label and a link. The search goes on in A%list and
        // takes the first of its two defaults.
        QCOMPARE(ChildByKind(3), std::string("def1")); // the link is followed
        // Kinds that a value walk skips can still be asked for here.
        QCOMPARE(ChildByKind(13), std::string("hidden13"));
        // The kind is compared before the link is followed, otherwise a link could never be the
        // result.
        QCOMPARE(ChildByKind(6), std::string("A%list")); // a link of the wanted kind is found
        SetFollowLinks(0);
        QCOMPARE(ChildByKind(3), std::string());
        QCOMPARE(CurNode(), via);

        SetNode(Addressed(Tree, {"A", "badidx"}));
        // The indexed path leads nowhere, and the result is empty, not the raw text of the child.
        QCOMPARE(ChildByKind(11), std::string());
        const TConfNode* leaf = SetNode(Addressed(Tree, {"A", "leaf"}));
        QCOMPARE(ChildByKind(0), std::string());
        QCOMPARE(CurNode(), leaf);
    }

    void fillBoxSelectsLastDefault() {
        TFakeCombo box;
        box.Items = {"old"};
        box.ItemIndex = 0;
        FillBox(box, "A%list");
        QCOMPARE(box.Items, (std::vector<std::string>{"v0", "def1", "def2", "v1"}));
        // def1 stands at position 1 and def2 at 2 among the items. Both are of kind 3, and the
        // later one wins.
        QCOMPARE(box.ItemIndex, 2);
        QCOMPARE(box.DropDownCount, 4);
    }

    void fillItemsAppends() {
        TFakeCombo box;
        box.Items = {"pre"};
        box.ItemIndex = 0;
        FillItems(box, "A%list");
        QCOMPARE(box.Items, (std::vector<std::string>{"pre", "v0", "def1", "def2", "v1"}));
        // The index counts from the top of the box: "pre" takes position 0, which moves def2 from
        // 2 to 3.
        QCOMPARE(box.ItemIndex, 3);
        QCOMPARE(box.Clears, 0);
        // Without a default the selection stays as it was.
        FillItems(box, "A%plain");
        // The five items from before and the two of A%plain make seven. Kinds 2 and 4 are values
        // but not defaults.
        QCOMPARE(box.ItemCount(), 7);
        QCOMPARE(box.ItemIndex, 3);
        QCOMPARE(box.DropDownCount, 7);
    }

    void fillKeepsCursor() {
        const TConfNode* at = FindPath("N%n42");
        TFakeCombo box;
        FillBox(box, "C%chain");
        // Filling a box walks the store itself, so the cursor has to be put back. This lets a
        // caller fill a box in the middle of its own walk.
        QCOMPARE(CurNode(), at);
        QCOMPARE(box.ItemCount(), 3);
    }

    void fillBoxNothingFound() {
        TFakeCombo box;
        box.Items = {"old"};
        box.ItemIndex = 0;
        FillBox(box, "A%nothing");
        // A missing path still empties the box and its selection, so no old items remain.
        QVERIFY(box.Items.empty());
        QCOMPARE(box.ItemIndex, -1);
        QCOMPARE(box.DropDownCount, 0);
    }

    void noTree() {
        // Every entry point must cope with a null tree and answer as if nothing was found. The
        // next init() puts the tree back.
        ResetStore(nullptr);
        QVERIFY(!FindPath(""));
        QCOMPARE(FirstValue("A%list"), std::string());
        QCOMPARE(ValueInt("N%n42"), 0);
        QCOMPARE(SubValue("A"), std::string());
        TFakeCombo box("x");
        ResetFieldBox(box);
        QVERIFY(box.Items.empty());
        QCOMPARE(box.DropDownCount, 0);
        QVERIFY(!CurNode());
    }

    void splitAt_data() {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("sep");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("rest");
        QTest::newRow("first of three") << "e140n+e143n+e158n"
                                        << "+"
                                        << "e140n"
                                        << "e143n+e158n";
        QTest::newRow("last") << "e158n"
                              << "+"
                              << "e158n"
                              << "";
        // Only the part taken off is trimmed. The rest keeps its leading blank, because it is
        // handed back as it stands.
        QTest::newRow("rest untrimmed") << "140101 - T"
                                        << "-"
                                        << "140101"
                                        << " T";
        QTest::newRow("part trimmed") << " \t a \r+ b"
                                      << "+"
                                      << "a"
                                      << " b";
        QTest::newRow("empty") << ""
                               << "+"
                               << ""
                               << "";
        QTest::newRow("leading separator") << "+x"
                                           << "+"
                                           << ""
                                           << "x";
        QTest::newRow("trailing separator") << "x+"
                                            << "+"
                                            << "x"
                                            << "";
        // The rest starts one character after the place where the separator was found, whatever
        // the separator's length. Here the second dash stays in the rest, so callers should pass a
        // single character.
        QTest::newRow("long separator loses one char") << "ab--cd"
                                                       << "--"
                                                       << "ab"
                                                       << "-cd";
        // An empty separator never splits: the whole text is the part, and the rest is empty.
        QTest::newRow("empty separator") << "a+b"
                                         << ""
                                         << "a+b"
                                         << "";
    }
    void splitAt() {
        QFETCH(QString, s);
        QFETCH(QString, sep);
        QFETCH(QString, part);
        QFETCH(QString, rest);
        std::string text = s.toStdString();
        // SplitAt cuts the part off its argument, so the rest can be checked only after this call.
        QCOMPARE(SplitAt(text, sep.toStdString()), part.toStdString());
        QCOMPARE(text, rest.toStdString());
    }

    void splitAtLoopTakesListApart() {
        std::string s = "e140n+e143n+e158n+e155n";
        std::vector<std::string> parts;
        // The last part has no separator after it, so SplitAt empties the string and the loop ends
        // after four rounds.
        while (!s.empty())
            parts.push_back(SplitAt(s, "+"));
        QCOMPARE(parts, (std::vector<std::string>{"e140n", "e143n", "e158n", "e155n"}));
    }

    void splitFirst_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("rest");
        QTest::newRow("two") << "A%B"
                             << "A"
                             << "B";
        QTest::newRow("both trimmed") << " A % B%C "
                                      << "A"
                                      << "B%C";
        QTest::newRow("one") << " A "
                             << "A"
                             << "";
        // Gives the same as "A" alone, which is why a path may end with a separator.
        QTest::newRow("trailing separator") << "A%"
                                            << "A"
                                            << "";
        QTest::newRow("leading separator") << "%A"
                                           << ""
                                           << "A";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void splitFirst() {
        QFETCH(QString, path);
        QFETCH(QString, part);
        QFETCH(QString, rest);
        std::string p = path.toStdString();
        // The old content shows that the output is overwritten in each row, even when the part is
        // empty.
        std::string got = "stale";
        SplitFirst(p, got);
        QCOMPARE(got, part.toStdString());
        QCOMPARE(p, rest.toStdString());
    }

    // Bytes from 0 up to the space are cut at both ends, including control characters such as 0x01
    // and 0x1F. The comparison has to be unsigned: where char is signed, 0xA0 is -96 and would
    // count as less than a space.
    void trim() {
        QCOMPARE(Trim(std::string("\x01 \t a b \x1f\x20")), std::string("a b"));
        QCOMPARE(Trim(std::string(" \n ")), std::string());
        // Bytes above 127 are text, not blanks.
        QCOMPARE(Trim(std::string("\xA0x\xA0")), std::string("\xA0x\xA0"));
        // The length is given because a string built from the pointer alone would end at the first
        // zero byte and be empty.
        QCOMPARE(Trim(std::string("\0x\0", 3)), std::string("x"));
    }

    void setFollowLinksReturnsFlag() {
        QCOMPARE(int(SetFollowLinks(0)), 0);
        QCOMPARE(int(FollowLinks), 0);
        // The mode was 0 before this call, so the 5 returned is the new setting and not the
        // previous one. A caller that wants to restore the mode must read FollowLinks first.
        QCOMPARE(int(SetFollowLinks(5)), 5);
        QCOMPARE(Values("C%chain").size(), size_t(3)); // any non-zero value follows
    }
};

QTEST_APPLESS_MAIN(TestStore)
#include "tst_store.moc"
