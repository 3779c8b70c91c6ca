// The GUI building blocks: colours, the combo adapter, the button page control, showing a
// control, the message recorder, the component list, the wrapping button and the font choice.
#include "gui/widgets/answering_dialogs.h"
#include "gui/widgets/buttonpages.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/comboitems.h"
#include "gui/widgets/components.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/font.h"
#include "gui/widgets/stringgrid.h"
#include "gui/widgets/wrapbutton.h"
#include "text/cp1251.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// Exercises the widgets and free functions on real Qt objects. A slot ending in _data fills a
// table, and the slot of the same name runs once for each row, reading it with QFETCH; the other
// slots run once. Each test builds its own objects, so order does not matter. The exception is the
// current dialogs object behind Dialogs(), which is shared by the whole program and must be put
// back by the test that replaces it. Tests that check isVisible() show their window and wait for
// it to be exposed first.
Q_DECLARE_METATYPE(uint32_t)

class TestBlocks : public QObject {
    Q_OBJECT

private slots:
    void vclColors_data() {
        QTest::addColumn<uint32_t>("value");
        QTest::addColumn<QColor>("color");
        QTest::newRow("light green") << clLightGreen << QColor(0xCC, 0xFF, 0xCC);
        QTest::newRow("light red") << clLightRed << QColor(0xFF, 0xCC, 0xCC);
        QTest::newRow("light blue") << clLightBlue << QColor(0xAA, 0xAA, 0xFF);
        QTest::newRow("yellow") << clYellow << QColor(0xFF, 0xFF, 0x00);
        // Light green reads the same with red and blue exchanged, so raw numbers pin down the byte
        // order: the lowest byte is red and the third is blue. 0x0000FF is therefore pure red, the
        // reverse of the usual RGB notation.
        QTest::newRow("red alone") << uint32_t(0x0000FF) << QColor(0xFF, 0, 0);
        QTest::newRow("blue alone") << uint32_t(0xFF0000) << QColor(0, 0, 0xFF);
    }
    void vclColors() {
        QFETCH(uint32_t, value);
        QFETCH(QColor, color);
        QCOMPARE(VclColor(value), color);
    }

    void controlColor_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("edit") << "edit";
        QTest::newRow("combo box") << "combo";
        QTest::newRow("label") << "label";
    }
    void controlColor() {
        QFETCH(QString, kind);
        std::unique_ptr<QWidget> w;
        // The palette role that holds the background depends on the kind of widget: Base for the
        // edit and the combo box, Window for the label. Checking the role as well as
        // ControlColor() catches a setter and getter that agree with each other but paint nothing.
        QPalette::ColorRole role = QPalette::Base;
        if (kind == "edit") {
            w = std::make_unique<QLineEdit>();
        } else if (kind == "combo") {
            w = std::make_unique<QComboBox>();
        } else {
            w = std::make_unique<QLabel>("x");
            role = QPalette::Window;
        }
        const QColor yellow = VclColor(clYellow);
        SetControlColor(w.get(), yellow);
        QCOMPARE(ControlColor(w.get()), yellow);
        QCOMPARE(w->palette().color(role), yellow);
        if (kind == "combo") // a closed drop-down list shows the colour on its face
            QCOMPARE(w->palette().color(QPalette::Button), yellow);
        SetControlColor(w.get(), clWindow());
        QCOMPARE(ControlColor(w.get()), clWindow());
        // With the window colour back, the face of the box returns to the button colour and does
        // not take clWindow(), so an uncoloured box looks like an ordinary one again.
        if (kind == "combo")
            QCOMPARE(w->palette().color(QPalette::Button), clBtnFace());
    }

    // Qt selects the first item added to an empty box; the adapter must not.
    void comboAdapter() {
        QComboBox box;
        box.setObjectName(QString::fromUtf8("c121r"));
        // Counts the signal that QComboBox sends for a choice made by the user; the count is
        // checked at the end, after every change made through the adapter.
        QSignalSpy activated(&box, &QComboBox::activated);
        TComboBoxItems items(&box);
        QCOMPARE(items.Name(), std::string("c121r"));
        items.AddItem(W("Первый"));
        items.AddItem(W("Второй"));
        QCOMPARE(items.ItemCount(), 2);
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(box.currentText(), QString());
        // The adapter takes the std::string that W() makes, and the box must hold the same text as
        // Unicode.
        QCOMPARE(box.itemText(0), QString::fromUtf8("Первый"));
        items.SetItemIndex(1);
        // Adding to a box that already has a selection must leave it alone: index 1 stays current
        // when the third item arrives.
        items.AddItem(W("Третий"));
        QCOMPARE(box.currentIndex(), 1);
        // There are three items, so 7 is out of range; the selection is cleared to -1, neither
        // kept at 1 nor clamped to 2.
        items.SetItemIndex(7);
        QCOMPARE(box.currentIndex(), -1);
        items.SetDropDownCount(13);
        QCOMPARE(box.maxVisibleItems(), 13);
        // Selects an item first, so that Clear() has a selection to drop along with the items.
        items.SetItemIndex(0);
        items.Clear();
        QCOMPARE(items.ItemCount(), 0);
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(activated.count(), 0); // nothing done from code reaches the handlers
    }

    void buttonPages() {
        TButtonPages pages;
        pages.resize(600, 400);
        QSignalSpy changed(&pages, &TButtonPages::CurrentChanged);
        // A QPointer turns null when its widget is destroyed, which lets the test see below
        // whether a removed page was really deleted.
        std::vector<QPointer<QWidget>> made;
        for (int i = 0; i < 3; ++i) {
            auto* page = new QWidget;
            auto* child = new QLabel("x", page);
            (void)child;
            pages.AddPage(page, QString("P%1").arg(i));
            made.emplace_back(page);
        }
        pages.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages));
        QCOMPARE(pages.PageCount(), 3);
        QCOMPARE(pages.ActivePageIndex(), 0);
        QCOMPARE(pages.Caption(2), QString("P2"));
        QCOMPARE(pages.IndexOf(made[1]), 1);
        // A widget that is not one of the pages gives -1, even the control itself.
        QCOMPARE(pages.IndexOf(&pages), -1);
        QVERIFY(made[0]->isVisible());
        QVERIFY(!made[1]->isVisible() && !made[2]->isVisible());
        // A page's children have the page as parent and the control as grandparent.
        QCOMPARE(made[1]->findChild<QLabel*>()->parentWidget()->parentWidget(), &pages);

        // Clicks the real tab button, so the path from the button to the page change and the
        // signal is tested, not just the setter.
        QTest::mouseClick(pages.TabButton(2), Qt::LeftButton);
        QCOMPARE(pages.ActivePage(), made[2].data());
        QVERIFY(made[2]->isVisible() && !made[0]->isVisible());
        QCOMPARE(changed.count(), 2); // the first page at the first add, then the click
        QCOMPARE(changed.last().at(0).toInt(), 2);
        QVERIFY(pages.TabButton(2)->isChecked() && !pages.TabButton(0)->isChecked());

        pages.SetCaption(1, "Renamed");
        QCOMPARE(pages.Caption(1), QString("Renamed"));
        pages.SetActivePage(made[1]);
        QCOMPARE(pages.ActivePageIndex(), 1);

        // Removing the last page deletes it with its children; the front page stays.
        pages.RemoveLastPage();
        // No event loop runs between the removal and this check, so the page must be deleted at
        // once, not with deleteLater().
        QVERIFY(made[2].isNull());
        QCOMPARE(pages.PageCount(), 2);
        QCOMPARE(pages.ActivePageIndex(), 1);
        pages.RemoveLastPage(); // the front page itself: the new last one comes to the front
        QCOMPARE(pages.ActivePageIndex(), 0);
        QVERIFY(made[0]->isVisible());
        pages.RemoveLastPage();
        QCOMPARE(pages.PageCount(), 0);
        QCOMPARE(pages.ActivePage(), nullptr);
        pages.RemoveLastPage(); // nothing left: nothing happens
    }

    // Many tabs wrap into rows inside the control's width; the page lies below the rows.
    void buttonPagesRows() {
        TButtonPages pages;
        pages.resize(500, 400);
        // Every third caption is the longer Cyrillic one and the rest are six digits: i = 3 gives
        // the Cyrillic text, i = 4 gives "140104". The mixed widths make rows break at uneven
        // places, and the repeated captions show that pages need no unique name.
        for (int i = 0; i < 46; ++i)
            pages.AddPage(new QWidget, i % 3 ? QString("1401%1").arg(i, 2, 10, QChar('0'))
                                             : QString::fromUtf8("151001 Сокр."));
        pages.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages));
        QSet<int> rows;
        int bottom = 0;
        for (int i = 0; i < pages.PageCount(); ++i) {
            const QRect r = pages.TabButton(i)->geometry();
            QVERIFY2(pages.rect().contains(r), qPrintable(pages.Caption(i)));
            // The button must be at least as wide as its text, so tabs may not be squeezed to fit
            // more of them into a row.
            QVERIFY(r.width() >= QFontMetrics(pages.font()).horizontalAdvance(pages.Caption(i)));
            // Buttons of one row share their top, so the number of different tops is the number of
            // rows.
            rows.insert(r.top());
            bottom = std::max(bottom, r.bottom());
        }
        QVERIFY(rows.size() > 1);
        // QRect::bottom() is the last pixel row inside the rectangle, so a page top greater than
        // it means that no tab overlaps the page.
        QVERIFY(pages.ActivePage()->geometry().top() > bottom);
        QCOMPARE(pages.ActivePage()->geometry().bottom(), pages.rect().bottom());
    }

    void showControl() {
        QTabWidget tabs;
        auto* first = new QWidget;
        auto* second = new QWidget;
        tabs.addTab(first, "first");
        tabs.addTab(second, "second");
        // Builds two levels of paging: the grid lies on page b of the inner control, which lies on
        // the second tab of the outer one. Both levels start on their first page, so the grid is
        // behind two of them.
        auto* inner = new TButtonPages(second);
        auto* layout = new QVBoxLayout(second);
        layout->addWidget(inner);
        auto* a = new QWidget;
        auto* b = new QWidget;
        inner->AddPage(a, "a");
        inner->AddPage(b, "b");
        auto* grid = new TStringGrid(b);
        // Hidden explicitly, so bringing its pages to the front is not enough: ShowControl() must
        // also show the grid itself.
        grid->hide();
        tabs.resize(400, 300);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        ShowControl(grid);
        QCOMPARE(tabs.currentWidget(), second);
        QCOMPARE(inner->ActivePage(), b);
        QVERIFY(grid->isVisible());
        // Showing a page brings it to the front without laying it over the others.
        ShowControl(first);
        QCOMPARE(tabs.currentWidget(), first);
        QVERIFY(!second->isVisible());
        // Both levels must switch again: the outer control is on its first tab, and the inner one
        // still has b in front.
        ShowControl(a);
        QCOMPARE(tabs.currentWidget(), second);
        QCOMPARE(inner->ActivePage(), a);
        QVERIFY(!b->isVisible());
    }

    // Answering dialogs stand in for the toolkit's while they live, nested ones too, and each
    // dialog reaches its own handler.
    void answeringDialogs() {
        // Remembers the object in place before the test, to check at the end that the same one is
        // back.
        TDialogs* toolkit = &Dialogs();
        std::vector<std::string> seen;
        {
            TAnsweringDialogs outer;
            outer.OnMessage = [&](const std::string& t) { seen.push_back("outer " + t); };
            {
                TAnsweringDialogs inner;
                inner.OnMessage = [&](const std::string& t) { seen.push_back(t); };
                inner.OnYesNo = [](const std::string& q) { return q == W("Заменить их?"); };
                inner.OnFolder = [](const std::string&) { return QStringLiteral("/tmp"); };
                // Hands back the suggested path and the last filter, so the checks below show that
                // both arguments arrived: "a.png", and "svg" out of {"png", "svg"}.
                inner.OnSaveFile = [](const std::string&, const QString& suggested,
                                      const std::vector<std::string>& filters) {
                    return TFileChoice{suggested, filters.back()};
                };
                QCOMPARE(&Dialogs(), &inner);
                ShowMessage(W("Списки сформированы!"));
                QVERIFY(AskYesNo(W("Заменить их?")));
                QVERIFY(!AskYesNo(W("Нет?")));
                QCOMPARE(AskFolder(W("Открыть данные"), QString()), QStringLiteral("/tmp"));
                const TFileChoice c = AskSaveFile(W("Сохранить"), "a.png", {"png", "svg"});
                QCOMPARE(c.Path, QStringLiteral("a.png"));
                QCOMPARE(c.Filter, std::string("svg"));
                QVERIFY(ShowProgress(nullptr, "")(0.5)); // no handler: the work goes on
                int told = 0;
                // Lets the work go on once and then stops it: the first call makes told 1, and 1 <
                // 2 is true; the second makes it 2, and the answer is false.
                inner.OnProgress = [&](double) { return ++told < 2; };
                const TProgress p = ShowProgress(nullptr, "");
                QVERIFY(p(0) && !p(0.5));
            }
            // The inner object is gone at the end of its block, and the one it covered answers
            // again. This relies on the objects being destroyed in the reverse order of their
            // creation.
            QCOMPARE(&Dialogs(), &outer);
            ShowMessage(W("Не найдено"));
            // Handlers left empty answer as a user closing the dialog.
            QVERIFY(!AskYesNo("?"));
            QVERIFY(AskFolder("", QString()).isEmpty());
            QVERIFY(AskSaveFile("", QString(), {}).Path.isEmpty());
        }
        QCOMPARE(&Dialogs(), toolkit);
        QCOMPARE(seen,
                 (std::vector<std::string>{W("Списки сформированы!"), "outer " + W("Не найдено")}));
    }

    void componentList() {
        TComponentList list;
        auto a = std::make_unique<QObject>();
        auto b = std::make_unique<QObject>();
        auto c = std::make_unique<QObject>();
        a->setObjectName("TabA");
        b->setObjectName("sgB");
        c->setObjectName("sgB");
        list.Add(a.get());
        list.Add(b.get());
        list.Add(a.get()); // once only
        list.Add(c.get());
        // A null pointer is ignored. Five calls to Add() thus leave three entries: a, b and c.
        list.Add(nullptr);
        QCOMPARE(list.Count(), 3);
        QCOMPARE(list.Find("sgB"), b.get()); // the first of that name
        QCOMPARE(list.Find("none"), nullptr);
        // The list does not own its objects, but it must drop one that is destroyed elsewhere. The
        // later entries close up, so c moves from index 2 to 1, and index 2 now gives null.
        b.reset();
        QCOMPARE(list.Count(), 2);
        QCOMPARE(list.At(0), a.get());
        QCOMPARE(list.At(1), c.get());
        QCOMPARE(list.At(2), nullptr);
        QCOMPARE(ComponentName(c.get()), std::string("sgB"));
    }

    void wrapButton() {
        TWrapButton button(QString::fromUtf8("Конкурсная ситуация по оригиналам и копиям"));
        QFont f = button.font();
        // Bold text is wider, so the font is set before anything is measured; the widths below
        // hold only for this font.
        f.setBold(true);
        button.setFont(f);
        const int oneLine = button.fontMetrics().horizontalAdvance(button.text());
        // About half the width of the text forces it to wrap, and the height comes from
        // heightForWidth() for that same width. TextFits() must agree with that height; if the two
        // measured differently, a button laid out by its own hint would cut its text.
        button.resize(oneLine / 2 + 40, button.heightForWidth(oneLine / 2 + 40));
        QVERIFY(button.TextFits());
        QVERIFY(button.heightForWidth(oneLine / 2 + 40) > button.heightForWidth(oneLine + 40));
        // The same width with a height of only 20 pixels has no room for the wrapped lines, so
        // TextFits() must be able to say no.
        button.resize(oneLine / 2 + 40, 20);
        QVERIFY(!button.TextFits());
    }

    // Whatever family is chosen, its glyphs are no wider than those of MS Sans Serif 8 pt.
    void fontFits_data() {
        QTest::addColumn<QString>("family");
        for (const QString& f : FontFamilies())
            QTest::newRow(qPrintable(f)) << f;
        // An unknown family must still give a usable font within the same limits.
        QTest::newRow("no such family") << "No Such Family 123";
    }
    void fontFits() {
        QFETCH(QString, family);
        const QFont font = FitFont({family});
        // QFont::pixelSize() is -1 for a font set in points, so the first half also checks that
        // the size was set in pixels.
        QVERIFY(font.pixelSize() > 0 && font.pixelSize() <= 11);
        const QString sample = QString::fromUtf8("Заявлений по специальностям, шт.");
        // Allows 6 pixels a character on average: the sample has 32 characters, so it may take up
        // to 192 pixels.
        QVERIFY(QFontMetrics(font).horizontalAdvance(sample) <= 6 * sample.size());
        const QFont title = PointSized(font, 10);
        QVERIFY(title.pixelSize() > font.pixelSize());
    }
};

// Creates the QApplication that widgets need, then runs the private slots of the class.
QTEST_MAIN(TestBlocks)
#include "tst_blocks.moc"
