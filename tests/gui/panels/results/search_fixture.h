#pragma once
// The main window for the tests of the search, with helpers that fill grids, type into eFind
// and say where the last hit stands.
#include "gui/widgets/buttonpages.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/stringgrid.h"
#include "gui/window/program.h"
#include "gui/window/unitmain.h"
#include "text/cp1251.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

namespace sx {

// The colour the grid shows inside a cell (scrolled into view), away from its text and grid
// lines; invalid when the cell cannot be seen.
inline QColor CellColor(TStringGrid* grid, int col, int row) {
    const QModelIndex index = grid->model()->index(row, col);
    grid->scrollTo(index);
    grid->viewport()->repaint();
    const QImage image = grid->viewport()->grab().toImage();
    const QRect rect = grid->visualRect(index);
    const QPoint at(rect.right() - 3, rect.bottom() - 3);
    return image.rect().contains(at) && rect.width() > 6 ? image.pixelColor(at) : QColor();
}

// The colour the window last put on the screen inside a cell, without painting it anew: what
// the user sees. Invalid when the cell cannot be seen.
inline QColor ShownColor(TStringGrid* grid, int col, int row) {
    QApplication::processEvents();
    QWidget* window = grid->window();
    const QRect rect = grid->visualRect(grid->model()->index(row, col));
    const QPoint at = grid->viewport()->mapTo(window, QPoint(rect.right() - 3, rect.bottom() - 3));
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
    return image.rect().contains(at) && rect.width() > 6 ? image.pixelColor(at) : QColor();
}

// One cell of one grid.
struct TCell {
    TStringGrid* Grid = nullptr;
    int Col = 0;
    int Row = 0;
};

// The window, shown and active (the focus can only be checked in an active window), and the
// messages it showed instead of message boxes.
class TWindow {
public:
    TWindow() {
        Fx.Make();
        Form->show();
        Active = QTest::qWaitForWindowActive(Form.get());
    }
    ~TWindow() { Fx.Drop(); }
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    TFormMain& F() { return *Form; }

    // The specialty grid on tab i of PageKonk.
    TStringGrid* Konk(int i) const {
        QWidget* page = Ctl<TButtonPages>(*Form, "PageKonk")->Page(i);
        return page ? page->findChild<TStringGrid*>() : nullptr;
    }
    int KonkCount() const { return Ctl<TButtonPages>(*Form, "PageKonk")->PageCount(); }

    // Empties every data cell of the reserve list and the specialty grids (the dataset shown at
    // start-up goes), so that only the texts a test puts in can match.
    void EmptyLists(int reserveRows = 20) {
        Ctl<TStringGrid>(*Form, "sgOB")->SetRowCount(reserveRows + 1);
        EmptyData(Ctl<TStringGrid>(*Form, "sgOB"));
        for (int i = 0; i < KonkCount(); ++i)
            EmptyData(Konk(i));
    }
    static void EmptyData(TStringGrid* grid) {
        for (int r = 1; r < grid->RowCount(); ++r)
            for (int c = 1; c < grid->ColCount(); ++c)
                grid->SetCell(c, r, std::string());
    }

    void Type(const char* utf8) {
        Ctl<QLineEdit>(*Form, "eFind")->setText(QString::fromUtf8(utf8));
    }
    void Enter() { QTest::keyClick(Ctl<QLineEdit>(*Form, "eFind"), Qt::Key_Return); }
    void ClickFind() { QTest::mouseClick(Ctl<QToolButton>(*Form, "sbFind"), Qt::LeftButton); }
    void ClickFindAll() { QTest::mouseClick(Ctl<QToolButton>(*Form, "sbFindAll"), Qt::LeftButton); }

    void ShowReserve() {
        Ctl<QTabWidget>(*Form, "PageControl")->setCurrentWidget(Ctl<QWidget>(*Form, "TabOB"));
    }
    void ShowApplication() {
        Ctl<QTabWidget>(*Form, "PageControl")->setCurrentWidget(Ctl<QWidget>(*Form, "TabShow"));
    }
    // "Конкурсная ситуация" in front with tab i, chosen by its button as the user would.
    void ShowKonk(int i) {
        Ctl<QTabWidget>(*Form, "PageControl")->setCurrentWidget(Ctl<QWidget>(*Form, "TabKonk"));
        Ctl<TButtonPages>(*Form, "PageKonk")->TabButton(i)->click();
    }

    // The texts of the messages shown so far.
    QStringList Shown() const {
        QStringList out;
        for (const std::string& m : Messages)
            out << Q(m);
        return out;
    }

    TCell Hit() const { return {Form->Find().Grid, Form->Find().Col, Form->Find().Row}; }
    bool NoHit() const {
        return !Form->Find().Grid && Form->Find().Row == 0 && Form->Find().Col == 0 &&
               Form->Find().Text.empty();
    }

    // Empty when the last search landed on the cell as the user sees it: the position, the
    // grid's current cell, the grid's page (and tab) in front, and the focus back in eFind.
    QString CheckHit(const TCell& at) const {
        TFormMain& f = *Form;
        const QString where = QString("%1 (%2, %3)").arg(Name(at.Grid)).arg(at.Col).arg(at.Row);
        if (f.Find().Grid != at.Grid || f.Find().Col != at.Col || f.Find().Row != at.Row)
            return QString("Find is %1 (%2, %3), expected %4")
                .arg(Name(f.Find().Grid))
                .arg(f.Find().Col)
                .arg(f.Find().Row)
                .arg(where);
        if (at.Grid->Col() != at.Col || at.Grid->Row() != at.Row)
            return QString("current cell (%1, %2), expected %3")
                .arg(at.Grid->Col())
                .arg(at.Grid->Row())
                .arg(where);
        if (at.Grid == Ctl<TStringGrid>(f, "sgOB")) {
            if (Ctl<QTabWidget>(f, "PageControl")->currentWidget() != Ctl<QWidget>(f, "TabOB"))
                return "the reserve list is not in front for " + where;
        } else {
            if (Ctl<QTabWidget>(f, "PageControl")->currentWidget() != Ctl<QWidget>(f, "TabKonk"))
                return "\"Конкурсная ситуация\" is not in front for " + where;
            if (Ctl<TButtonPages>(f, "PageKonk")->ActivePage() != at.Grid->parentWidget())
                return "the tab of " + where + " is not in front";
        }
        if (f.ActiveGrid() != at.Grid)
            return "ActiveGrid is not " + where;
        if (QApplication::focusWidget() != Ctl<QLineEdit>(f, "eFind"))
            return "the focus is not in eFind after " + where;
        return QString();
    }

    QString Name(const TStringGrid* grid) const {
        if (!grid)
            return "none";
        if (grid == Ctl<TStringGrid>(*Form, "sgOB"))
            return "sgOB";
        const int tab = Ctl<TButtonPages>(*Form, "PageKonk")->IndexOf(grid->parentWidget());
        return tab >= 0 ? "tab " + Ctl<TButtonPages>(*Form, "PageKonk")->Caption(tab)
                        : grid->objectName();
    }

    TWindowFixture Fx;
    std::unique_ptr<TFormMain>& Form = Fx.Form;
    std::vector<std::string>& Messages = Fx.Messages;
    bool Active = false;
};

} // namespace sx
