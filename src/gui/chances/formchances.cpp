// The window "Мои шансы": the user's applications against the lists of all three modes.
#include "gui/chances/formchances.h"

#include "data/lists.h"
#include "data/model.h"
#include "gui/chances/chancetexts.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/remembered.h"
#include "gui/widgets/screenfit.h"
#include "gui/widgets/stringgrid.h"
#include "text/cp1251.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int kPad = 10;           // room around a cell's text
constexpr int kSpecMaxWidth = 250; // a longer specialty name wraps within its cell
constexpr int kMinRowHeight = 22;

// "1 специальность", "3 специальности", "5 специальностей".
std::string Specialties(size_t n) {
    // The last two digits decide first, because 11 to 14 take the plural form whatever their last
    // digit is: 12 and 112 keep "специальностей", while 22 goes on to its last digit 2 and gives
    // "специальности". Zero matches neither branch and keeps the default word.
    const size_t tens = n % 100, ones = n % 10;
    const char* word = "специальностей";
    if (tens < 11 || tens > 14) {
        if (ones == 1)
            word = "специальность";
        else if (ones >= 2 && ones <= 4)
            word = "специальности";
    }
    return std::to_string(n) + " " + W(word);
}

// True for columns 2, 7 and 12, the first of each mode's five cells; DrawCell colours only these.
bool IsVerdictCol(int col) {
    return col >= TFormChances::kFirstModeCol &&
           (col - TFormChances::kFirstModeCol) % TFormChances::kModeCols == 0;
}

// Right only for columns from kFirstModeCol on, so callers check the column first: column 11 gives
// (11 - 2) / 5 = 1, but columns 0 and 1 would also come out as mode 0.
int ModeOfCol(int col) {
    return (col - TFormChances::kFirstModeCol) / TFormChances::kModeCols;
}

} // namespace

TFormChances::TFormChances(QWidget* parent, const std::array<QString, 3>& captions)
    : QWidget(parent, Qt::Window), Captions_(captions) {
    setObjectName("FormChances");
    setWindowTitle(Q(W("Мои шансы")));
    // Closing it only hides it; it never keeps the program running after the main window.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    Note_ = new QLabel(this);
    Note_->setObjectName("lChancesNote");
    Note_->setWordWrap(true);
    Note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(Note_);

    Grid_ = new TStringGrid(this);
    Grid_->setObjectName("sgChances");
    Grid_->setAccessibleName(Q(W("Мои шансы")));
    Grid_->SetColCount(kCols);
    // One body row exists below the header from the start, and Refresh keeps at least one even
    // when there is nothing to list.
    Grid_->SetRowCount(kHeaderRows + 1);
    Grid_->SetFixedRows(kHeaderRows);
    Grid_->SetFixedCols(1);
    // The cells draw their own lines, so that a mode's caption spans its cells unbroken.
    Grid_->SetGridLines(false);
    Grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_->SetOnDrawCell([this](TStringGrid* grid, int col, int row, QPainter& painter,
                                const QRect& rect) { DrawCell(grid, col, row, painter, rect); });
    // Both objects are watched because key presses reach the grid itself while tooltip events go
    // to its viewport; eventFilter tells them apart by the watched object.
    Grid_->installEventFilter(this);
    Grid_->viewport()->installEventFilter(this);
    layout->addWidget(Grid_, 1);

    Legend_ = new QLabel(this);
    Legend_->setObjectName("lChancesLegend");
    Legend_->setWordWrap(true);
    Legend_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Legend_->setText(
        Q(W("Место — позиция в списке; в скобках — где заявление стояло бы, если в списке его "
            "нет. Проходной — сумма баллов последнего в плане. Запас — ваша сумма минус "
            "проходной. Не хватает — баллов суммы до прохода. Наведите указатель на ячейку, "
            "чтобы прочитать пояснение; Ctrl+C копирует строку.")));
    layout->addWidget(Legend_);

    // The text after the tab only shows the key in the menu. The action has no shortcut of its
    // own; eventFilter handles the key press.
    CopyRowAction_ = new QAction(Q(W("Копировать строку")) + "\tCtrl+C", Grid_);
    CopyRowAction_->setObjectName("aCopyRow");
    connect(CopyRowAction_, &QAction::triggered, this, [this] { CopyRow(); });
    CopyTableAction_ = new QAction(Q(W("Копировать таблицу")), Grid_);
    CopyTableAction_->setObjectName("aCopyTable");
    connect(CopyTableAction_, &QAction::triggered, this, [this] { CopyTable(); });
    Grid_->addAction(CopyRowAction_);
    Grid_->addAction(CopyTableAction_);
    Grid_->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The captions have to be in the grid before Refresh, whose FitCells measures the columns from
    // row 1 downwards.
    BuildHeader();
    Refresh();
}

// Row 0 gets text only in the first column of each mode. DrawModeCaption paints from Captions_,
// not from these cells; their text serves the copied table.
void TFormChances::BuildHeader() {
    Grid_->SetCell(0, 1, W("Приоритет"));
    Grid_->SetCell(1, 1, W("Специальность"));
    for (int m = 0; m < 3; ++m) {
        const int first = kFirstModeCol + m * kModeCols;
        Grid_->SetCell(first, 0, FromQ(Captions_[size_t(m)]));
        for (int k = 0; k < kModeCols; ++k)
            Grid_->SetCell(first + k, 1, ChanceCellCaptions()[size_t(k)]);
    }
}

// Works in a fixed order: compute the rows, reset Hints_ and Passes_, fill the cells, set the
// note, then fit the columns and the window, as each later step measures or reads what the earlier
// ones left.
void TFormChances::Refresh() {
    const std::array<std::vector<TExplainRow>, 3> chances = MyChances();
    const int32_t abit = MyAbit();
    const std::vector<std::string> items = ChainItems();
    // Row i of the grid shows element i of all three modes side by side, so the shortest of the
    // three lists sets the count and keeps every index in range.
    size_t n = chances[0].size();
    for (const std::vector<TExplainRow>& rows : chances)
        n = std::min(n, rows.size());
    // A negative index means no registered application, and MA must not be read with it.
    const uint16_t lgota = abit >= 0 ? MA[size_t(abit)].Lgota : 0;

    // The size of Hints_ is what Applications, CellHint and FitCells take as the number of rows.
    // Passes_ starts at -1, which leaves a verdict cell uncoloured.
    Hints_.assign(n, {});
    Passes_.assign(n, {-1, -1, -1});
    Grid_->SetRowCount(kHeaderRows + int(std::max<size_t>(n, 1)));
    // With no applications the loop below does not run, so the first body row would go on showing
    // the text of an earlier application.
    for (int c = 0; c < kCols; ++c)
        Grid_->SetCell(c, kHeaderRows, "");
    for (size_t i = 0; i < n; ++i) {
        const int row = kHeaderRows + int(i);
        const TExplainRow& first = chances[0][i];
        Grid_->SetCell(0, row, std::to_string(first.Prior));
        // A list index outside the known items, negative included, falls back to the code stored
        // in the row.
        const bool named = first.List >= 0 && size_t(first.List) < items.size();
        Grid_->SetCell(1, row, named ? items[size_t(first.List)] : first.Code);
        for (size_t m = 0; m < kChanceModes.size(); ++m) {
            const TExplainRow& r = chances[m][i];
            const TChanceCells cells = ChanceCells(r, kChanceModes[m]);
            const int col = kFirstModeCol + int(m) * kModeCols;
            Grid_->SetCell(col, row, cells.Verdict);
            Grid_->SetCell(col + 1, row, cells.Position);
            Grid_->SetCell(col + 2, row, cells.Edge);
            Grid_->SetCell(col + 3, row, cells.Margin);
            Grid_->SetCell(col + 4, row, cells.Lacking);
            Hints_[i][m] = Q(ChanceHint(r, kChanceModes[m], lgota));
            // A row without a list gets -1 instead of its Pass value, so DrawCell does not paint
            // it as a failure.
            Passes_[i][m] = r.List >= 0 ? int(r.Pass) : -1;
        }
    }

    std::string note;
    if (abit < 0) {
        note = W("Заявление ещё не зарегистрировано. Заполните форму на странице «Личный "
                 "кабинет» и нажмите «Регистрация заявления»: здесь появятся шансы каждой "
                 "выбранной специальности во всех трёх режимах.");
    } else if (n == 0) {
        note = W("В заявлении ") + MA[size_t(abit)].RegNom +
               W(" не выбрано ни одной специальности: выберите специальности в форме и "
                 "зарегистрируйте заявление снова.");
    } else {
        note = W("Заявление ") + MA[size_t(abit)].RegNom + ", " + MA[size_t(abit)].FIO + ": " +
               Specialties(n) +
               W(". Расчёт сделан на копии списков: списки, таблицы и цвета главного окна не "
                 "меняются.");
    }
    // The pieces are joined in Windows-1251 and converted once. The text has to be in place before
    // FittingSize asks the label for its height.
    Note_->setText(Q(note));
    FitCells();

    // Grow to show everything, within the screen; never shrink what the user has widened.
    QSize want = FittingSize();
    if (const QScreen* s = screen())
        want = want.boundedTo(s->availableGeometry().size());
    // Each dimension is taken separately: a window of 900 by 400 that needs 800 by 500 becomes 900
    // by 500.
    resize(size().expandedTo(want));
}

// Column widths come first and row heights last, because the height of a wrapped specialty depends
// on the final width of column 1.
void TFormChances::FitCells() {
    const QFontMetrics fm(Grid_->font());
    const int rows = Grid_->RowCount();
    std::array<int, kCols> width{};
    // Row 0 is left out: a mode's caption is stored in one cell but drawn across five, and would
    // make that one column far too wide.
    for (int c = 0; c < kCols; ++c)
        for (int r = 1; r < rows; ++r)
            width[size_t(c)] =
                std::max(width[size_t(c)], fm.horizontalAdvance(Q(Grid_->Cell(c, r))) + kPad);
    // The specialty wraps beyond a width, but its header and each of its words fit.
    int spec = fm.horizontalAdvance(Q(Grid_->Cell(1, 1))) + kPad;
    for (int r = kHeaderRows; r < rows; ++r)
        for (const QString& word : Q(Grid_->Cell(1, r)).split(' ', Qt::SkipEmptyParts))
            spec = std::max(spec, fm.horizontalAdvance(word) + kPad);
    // A name 400 wide whose longest word needs 90 gets 250 and wraps; a name of 120 gets 120; a
    // single word needing 270 widens the column to 270.
    width[1] = std::max(spec, std::min(width[1], kSpecMaxWidth));
    // Each mode's caption fits across its cells; the room it lacks goes to them evenly.
    for (int m = 0; m < 3; ++m) {
        const int first = kFirstModeCol + m * kModeCols;
        int sum = 0;
        for (int k = 0; k < kModeCols; ++k)
            sum += width[size_t(first + k)];
        // The shortfall is divided by five and rounded up: with a caption of 200 and cells
        // totalling 168, lack is 200 + 20 - 168 = 52, so each cell grows by (52 + 4) / 5 = 11. A
        // negative lack changes nothing.
        const int lack = fm.horizontalAdvance(Captions_[size_t(m)]) + 2 * kPad - sum;
        for (int k = 0; lack > 0 && k < kModeCols; ++k)
            width[size_t(first + k)] += (lack + kModeCols - 1) / kModeCols;
    }
    for (int c = 0; c < kCols; ++c)
        Grid_->SetColWidth(c, width[size_t(c)]);

    const int line = std::max(kMinRowHeight, fm.height() + 6);
    for (int r = 0; r < kHeaderRows; ++r)
        Grid_->SetRowHeight(r, line);
    // Without applications the one body row gets the height -1, which TableText skips and
    // FittingSize counts as zero.
    if (Hints_.empty()) {
        Grid_->SetRowHeight(kHeaderRows, -1);
        return;
    }
    for (int r = kHeaderRows; r < rows; ++r) {
        // The 4 taken off matches the inset of 2 on each side with which DrawCell paints this
        // text; measuring at the full width could miss a line break and cut off the last line. The
        // height of 10000 just leaves room to wrap.
        const QRect text = fm.boundingRect(QRect(0, 0, width[1] - 4, 10000),
                                           Qt::AlignLeft | Qt::TextWordWrap, Q(Grid_->Cell(1, r)));
        Grid_->SetRowHeight(r, std::max(line, text.height() + 6));
    }
}

// Relies on the column widths and row heights that FitCells has set. Both labels wrap, so their
// heights are asked for at the grid's width w, without the layout margins.
QSize TFormChances::FittingSize() const {
    int w = 2 * Grid_->frameWidth();
    for (int c = 0; c < Grid_->ColCount(); ++c)
        w += std::max(0, Grid_->ColWidth(c));
    int h = 2 * Grid_->frameWidth();
    for (int r = 0; r < Grid_->RowCount(); ++r)
        h += std::max(0, Grid_->RowHeight(r));
    const QMargins m = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    const int width = w + m.left() + m.right();
    const int height = m.top() + Note_->heightForWidth(w) + spacing + h + spacing +
                       Legend_->heightForWidth(w) + m.bottom();
    return {width, height};
}

// All five cells of a mode share one hint. Header rows give a negative i, and the blank row shown
// without applications lies beyond Hints_, so both return an empty text.
QString TFormChances::CellHint(int col, int row) const {
    const int i = row - kHeaderRows;
    if (i < 0 || size_t(i) >= Hints_.size() || col < kFirstModeCol || col >= kCols)
        return {};
    return Hints_[size_t(i)][size_t(ModeOfCol(col))];
}

// Empty cells still add their tab, so columns stay aligned in the copied text, also in row 0 where
// a caption is followed by four empty cells.
QString TFormChances::RowText(int row) const {
    QStringList cells;
    for (int c = 0; c < Grid_->ColCount(); ++c)
        cells << Q(Grid_->Cell(c, row));
    return cells.join('\t') + '\n';
}

QString TFormChances::TableText() const {
    QString text;
    for (int r = 0; r < Grid_->RowCount(); ++r)
        if (Grid_->RowHeight(r) != -1)
            text += RowText(r);
    return text;
}

void TFormChances::CopyRow() {
    const int row = Grid_->Row();
    // With no applications even the first body row is refused, since 2 - 2 >= 0, and the clipboard
    // keeps what it held.
    if (row < kHeaderRows || row - kHeaderRows >= Applications())
        return;
    QApplication::clipboard()->setText(RowText(row));
}

void TFormChances::CopyTable() {
    QApplication::clipboard()->setText(TableText());
}

// Escape closes the window, as it closes a dialog.
void TFormChances::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier goes on to the base class like any other key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// At its first showing beside the main window, within the screen's free area.
void TFormChances::showEvent(QShowEvent* event) {
    // Later showings leave the window where the user last had it.
    if (!Placed_) {
        Placed_ = true;
        const QWidget* main = parentWidget();
        // The whole "or" is the condition of the choice, so main is used only when it exists. A
        // remembered place wins over the offset of 40 pixels from the main window, and
        // KeepOnScreen is applied to either.
        KeepOnScreen(this, remembered::HasKeptPlace(this) || !main
                               ? pos()
                               : main->frameGeometry().topLeft() + QPoint(40, 40));
    }
    QWidget::showEvent(event);
}

// Returning true ends the event here, so the grid's own handling of the copy key or the tooltip
// does not follow.
bool TFormChances::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        CopyRow();
        return true;
    }
    if (watched == Grid_->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The event was sent to the viewport, so its position is already in the coordinates
        // indexAt expects. Without a hint the tooltip is hidden, or one from a neighbouring cell
        // could linger.
        const QModelIndex at = Grid_->indexAt(help->pos());
        const QString hint = at.isValid() ? CellHint(at.column(), at.row()) : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, Grid_->viewport(), Grid_->visualRect(at));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Called once for each of the five cells. Every call draws the whole caption centred over the full
// span but clipped to its own cell, so the pieces join into one text.
void TFormChances::DrawModeCaption(TStringGrid* grid, int col, QPainter& painter,
                                   const QRect& rect) {
    const int m = ModeOfCol(col);
    const int first = kFirstModeCol + m * kModeCols;
    const int last = first + kModeCols - 1;
    const int left = grid->columnViewportPosition(first);
    const int right = grid->columnViewportPosition(last) + grid->columnWidth(last);
    const QRect span(left, rect.top(), right - left, rect.height());
    const QPalette& pal = grid->palette();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.fillRect(rect, grid->FixedColor());
    // The raised look of one cell over the whole mode.
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(rect.topLeft(), rect.topRight());
    // Only the outer cells get a vertical edge; the ones between would cut the caption.
    if (col == first)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (col == last)
        painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.setPen(pal.color(QPalette::WindowText));
    painter.drawText(span, Qt::AlignCenter | Qt::TextSingleLine, Captions_[size_t(m)]);
}

// Repaints only the specialty cells, which must wrap, and the verdict cells that have a verdict.
// Other body cells just get their lines added here.
void TFormChances::DrawCell(TStringGrid* grid, int col, int row, QPainter& painter,
                            const QRect& rect) {
    if (row == 0 && col >= kFirstModeCol) {
        DrawModeCaption(grid, col, painter, rect);
        return;
    }
    if (grid->IsFixed(col, row))
        return; // the fixed look of the grid
    const int i = row - kHeaderRows;
    const QColor selected = grid->palette().color(QPalette::Highlight);
    QColor back = painter.brush().color();
    const bool wrap = col == 1;
    bool repaint = wrap;
    // A selected row is recognised by its background and keeps the highlight instead of the
    // verdict colour.
    if (i >= 0 && size_t(i) < Passes_.size() && IsVerdictCol(col) && back != selected) {
        const int pass = Passes_[size_t(i)][size_t(ModeOfCol(col))];
        if (pass >= 0) {
            back = VclColor(pass ? clLightGreen : clLightRed);
            repaint = true;
        }
    }
    if (repaint) {
        painter.fillRect(rect, back);
        // On the highlight the pen stays as it was handed in; on other backgrounds TextOn picks
        // the text colour for back.
        if (back != selected)
            painter.setPen(TextOn(back));
        const int flags = Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
        painter.drawText(rect.adjusted(2, 2, -2, -2), flags, Q(grid->Cell(col, row)));
    }
    // The grid's lines, along the bottom and the right of each cell; a mode's last cell gets
    // a darker one, so that the three modes stand apart.
    painter.setPen(grid->palette().color(QPalette::Midlight));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    // True for columns 6, 11 and 16: (6 - 2) % 5 = 4.
    const bool modeEnd = col >= kFirstModeCol && (col - kFirstModeCol) % kModeCols == kModeCols - 1;
    painter.setPen(grid->palette().color(modeEnd || col == 1 ? QPalette::Mid : QPalette::Midlight));
    painter.drawLine(rect.topRight(), rect.bottomRight());
}
