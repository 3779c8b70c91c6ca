// Every caption of the fixed window is fully visible, with each font the program may choose on
// this system: no control reaches beyond its parent or the window, no text is cut.
#include "gui/widgets/buttonpages.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/font.h"
#include "gui/widgets/statusbar.h"
#include "gui/widgets/wrapbutton.h"
#include "gui/window/program.h"
#include "gui/window/unitabout.h"
#include "gui/window/unitmain.h"
#include "window_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

QString Where(const QWidget* w) {
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

// Inside every ancestor up to the window, so nothing of it is cut off.
bool Contained(const QWidget* w) {
    for (const QWidget* c = w; !c->isWindow(); c = c->parentWidget()) {
        if (!c->parentWidget()->rect().contains(c->geometry()))
            return false;
    }
    return true;
}

bool LabelFits(const QLabel* l) {
    const QRect area = l->contentsRect();
    const QFontMetrics m(l->font());
    if (l->wordWrap()) {
        const QRect need = m.boundingRect(area, int(l->alignment()) | Qt::TextWordWrap, l->text());
        return area.contains(need);
    }
    return m.horizontalAdvance(l->text()) <= area.width() && m.height() <= area.height();
}

bool GroupTitleFits(const QGroupBox* g) {
    QStyleOptionGroupBox option;
    option.initFrom(g);
    option.text = g->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
    // The title is drawn from the label's corner without clipping: it must lie in the box.
    const QSize need = g->fontMetrics().size(Qt::TextShowMnemonic, g->title());
    return g->rect().contains(QRect(label.topLeft(), need)) && g->rect().contains(label);
}

// Every item of a list with fixed items fits the closed box.
bool ItemsFit(const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = false;
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, box);
    for (int i = 0; i < box->count(); ++i)
        if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > field.width())
            return false;
    return true;
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT

    TWindowFixture Fx;
    QFont Saved;

private slots:
    void initTestCase() {
        Fx.Start();
        Saved = QApplication::font();
    }
    void cleanup() { QApplication::setFont(Saved); }

    void captionsVisible_data() {
        QTest::addColumn<QString>("family");
        QTest::newRow("the program's choice") << QString();
        for (const QString& f : FontFamilies())
            if (QFontDatabase::hasFamily(f))
                QTest::newRow(qPrintable(f)) << f;
    }
    void captionsVisible() {
        QFETCH(QString, family);
        if (!family.isEmpty())
            QApplication::setFont(FitFont({family}));
        TFormMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (QWidget* page : {Ctl<QWidget>(w, "TabShow"), Ctl<QWidget>(w, "TabKonk"),
                              Ctl<QWidget>(w, "TabOB"), Ctl<QWidget>(w, "TabHelp")}) {
            Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(page);
            QApplication::processEvents();
            for (QObject* o : w.Components()) {
                auto* c = qobject_cast<QWidget*>(o);
                if (!c || !c->isVisible())
                    continue;
                QVERIFY2(Contained(c), qPrintable(Where(c)));
                if (auto* l = qobject_cast<QLabel*>(c))
                    QVERIFY2(LabelFits(l), qPrintable(Where(c)));
                if (auto* g = qobject_cast<QGroupBox*>(c))
                    QVERIFY2(GroupTitleFits(g), qPrintable(Where(c)));
                if (auto* b = qobject_cast<TWrapButton*>(c))
                    QVERIFY2(b->TextFits(), qPrintable(Where(c)));
            }
        }
        for (QComboBox* box :
             {Ctl<QComboBox>(w, "c116i"), Ctl<QComboBox>(w, "c117i"), Ctl<QComboBox>(w, "c118i"),
              Ctl<QComboBox>(w, "c119i"), Ctl<QComboBox>(w, "c120i"), Ctl<QComboBox>(w, "c171u"),
              Ctl<QComboBox>(w, "c185i")})
            QVERIFY2(ItemsFit(box), qPrintable(Where(box)));
        // The tabs of the pages, whole and side by side.
        QTabBar* bar = Ctl<QTabWidget>(w, "PageControl")->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            QVERIFY(bar->rect().contains(bar->tabRect(i)));
            QVERIFY(bar->tabRect(i).width() >
                    bar->fontMetrics().horizontalAdvance(bar->tabText(i)));
        }
        // The longest status texts fit the status panel.
        QLabel* panel = Ctl<TStatusBar>(w, "Status")->Panel(1);
        const QString longest = QString::fromUtf8(
            "Сформированы списки заявлений по специальностям (зеленый цвет соответствует плану "
            "приема)");
        QVERIFY(panel->fontMetrics().horizontalAdvance(longest) < panel->contentsRect().width());
        QVERIFY(LabelFits(panel));
    }

    // A closed specialty box cannot show a long name; its list drops down wide enough for all.
    void specialtyListDropsDownWide() {
        TFormMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabShow"));
        QComboBox* box = Ctl<QComboBox>(w, "c121r");
        QVERIFY(box->count() > 0);
        int longest = 0;
        for (int i = 0; i < box->count(); ++i)
            longest = std::max(longest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
        QVERIFY(longest > box->width());
        box->showPopup();
        QWidget* popup = box->view()->window();
        QVERIFY(popup->isVisible());
        QVERIFY(box->view()->viewport()->width() >= longest);
        box->hidePopup();
    }

    // A list drops down below (or above) its box and shows as many lines as its drop-down
    // count: at most 20 specialties, the nine faculty groups, the 13 benefits.
    void dropDownLines_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("faculty"); // chosen first in row 1, if any
        QTest::addColumn<int>("lines");
        QTest::newRow("all specialties") << "c121r" << QString() << 20;
        QTest::newRow("one faculty's specialties") << "c121r" << QString::fromUtf8("ИФФ") << 3;
        QTest::newRow("last row") << "c125r" << QString() << 20;
        QTest::newRow("faculty groups") << "c116i" << QString() << 9;
        QTest::newRow("benefits") << "c185i" << QString() << 13;
        QTest::newRow("document") << "c171u" << QString() << 2;
    }
    void dropDownLines() {
        QFETCH(QString, box);
        QFETCH(QString, faculty);
        QFETCH(int, lines);
        TFormMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabShow"));
        if (!faculty.isEmpty()) {
            const int at = Ctl<QComboBox>(w, "c116i")->findText(faculty);
            QVERIFY(at >= 0);
            Ctl<QComboBox>(w, "c116i")->setCurrentIndex(at);
            emit Ctl<QComboBox>(w, "c116i")->activated(at);
        }
        auto* combo = w.findChild<QComboBox*>(box);
        QVERIFY(combo);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QWidget* popup = list->window();
        QVERIFY(popup->isVisible());
        QApplication::processEvents(); // the list lays its items out when it is shown
        // Lines whose whole height is in view.
        const QRect view = list->viewport()->rect();
        int shown = 0;
        for (int i = 0; i < combo->count(); ++i) {
            const QRect line = list->visualRect(list->model()->index(i, 0));
            shown +=
                line.height() > 0 && line.top() >= view.top() && line.bottom() <= view.bottom();
        }
        const QRect boxArea(combo->mapToGlobal(QPoint(0, 0)), combo->size());
        // Below or above the box; sharing its edge line at most.
        const QRect drop = popup->frameGeometry();
        const bool covers = drop.top() < boxArea.bottom() && drop.bottom() > boxArea.top();
        combo->hidePopup();
        QCOMPARE(shown, lines);
        QVERIFY(!covers);
    }

    void aboutCaptionsVisible_data() { captionsVisible_data(); }
    void aboutCaptionsVisible() {
        QFETCH(QString, family);
        if (!family.isEmpty())
            QApplication::setFont(FitFont({family}));
        TFormAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        for (QLabel* l : {about.ProductName, about.Version, about.Copyright, about.Comments}) {
            QVERIFY2(Contained(l), qPrintable(Where(l)));
            QVERIFY2(LabelFits(l), qPrintable(Where(l)));
        }
        QVERIFY(Contained(about.OKButton));
        // The title does not run into the version line.
        QVERIFY(about.ProductName->geometry().bottom() < about.Version->geometry().top());
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
