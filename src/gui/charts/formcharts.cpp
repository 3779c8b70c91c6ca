/*
 * Builds the charts window and keeps its two pages in step with the lists in memory. Follow
 * records the latest run and marks the drawing stale; a visible window redraws at once, a hidden
 * one in Open or showEvent. Redraw settles which list is shown, then each page computes its
 * figures into Demand_ or Totals_, hands them to its chart object and writes its caption. The
 * hover handlers read those stored figures, so the figures and the bars must come from the same
 * drawing. The page in front can also be saved as a PNG or SVG picture.
 */
#include "gui/charts/formcharts.h"

#include "data/lists.h"
#include "data/model.h"
#include "gui/charts/chartstyle.h"
#include "gui/charts/demandchart.h"
#include "gui/charts/picture.h"
#include "gui/charts/totalschart.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/font.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/remembered.h"
#include "gui/widgets/screenfit.h"
#include "text/cp1251.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

TFormCharts* FormCharts = nullptr;

namespace {

// Linked into a program, or loaded as the module, the window makes itself known.
const bool kRegistered = [] {
    // The call runs during static initialisation because it sits in the initialiser of a constant;
    // the returned true only gives that constant a value. What is registered is a factory, so no
    // widget is created at this point.
    RegisterCharts([](QWidget* parent) -> TChartsWindow* { return new TFormCharts(parent); });
    return true;
}();

constexpr int kWidth = 960;
constexpr int kHeight = 800;

// Names a run inside the captions, quotation marks included. With no default label, compilers can
// warn when a mode is added to the enum but not here; a value outside the three cases gives an
// empty string.
QString ModeCaption(TMode mode) {
    switch (mode) {
    case TMode::PrikazOr:
        return Tr("«Приказ о зачислении»");
    case TMode::PrikazKop:
        return Tr("«Конкурсная ситуация по оригиналам и копиям»");
    case TMode::Konk:
        return Tr("«Все заявления по специальностям»");
    }
    return {};
}

// ShowHint compares against this text to recognise the resting state, so whoever resets the hint
// line must take the text from here.
QString IdleHint() {
    return Tr("Наведите указатель на столбец, чтобы увидеть точные числа.");
}

QLabel* MakeCaption(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// The hint line is created after the pages although their hover handlers write to it: the handlers
// run only from mouse events, when construction is over.
TFormCharts::TFormCharts(QWidget* parent) : QWidget(parent, Qt::Window) {
    FormCharts = this;
    ChartsWindow = this;
    setObjectName("FormCharts");
    setWindowTitle(Tr("Графики"));
    setFont(ProgramFont());
    resize(kWidth, kHeight);

    PageCharts = new QTabWidget(this);
    PageCharts->setObjectName("PageCharts");
    BuildDemandPage();
    BuildTotalsPage();

    // One line high whatever it says, so that the pages keep their size.
    lHint = MakeCaption(this, "lHint");
    lHint->setWordWrap(false);
    lHint->setText(IdleHint());
    // The height is measured with the idle text in place and wrapping off, so this must stay below
    // both calls.
    lHint->setFixedHeight(lHint->sizeHint().height());
    // Nor does it widen the window: on a small screen its end is cut rather than the window.
    lHint->setMinimumWidth(1);
    // Ignored makes the layout disregard the width of the text; the stretch factor below gives the
    // label whatever the button leaves.
    lHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    bSavePic = new QPushButton(Tr("Сохранить картинку…"), this);
    bSavePic->setObjectName("bSavePic");
    connect(bSavePic, &QPushButton::clicked, this, [this] { bSavePicClick(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lHint, 1);
    bottom->addWidget(bSavePic);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PageCharts, 1);
    layout->addLayout(bottom);
}

// Each pointer is cleared only if it still names this window, since a window constructed later
// will have taken it over.
TFormCharts::~TFormCharts() {
    if (FormCharts == this)
        FormCharts = nullptr;
    if (ChartsWindow == this)
        ChartsWindow = nullptr;
}

void TFormCharts::BuildDemandPage() {
    TabDemand = new QWidget;
    TabDemand->setObjectName("TabDemand");
    TabDemand->setAutoFillBackground(true);
    PageCharts->addTab(TabDemand, Tr("Конкурс по специальностям"));
    lDemand = MakeCaption(TabDemand, "lDemand");
    // Every code must be readable: the chart is as tall as the specialties need and scrolls,
    // the most crowded at the top.
    ScrollDemand = new QScrollArea(TabDemand);
    ScrollDemand->setObjectName("ScrollDemand");
    ScrollDemand->setWidgetResizable(true);
    ScrollDemand->setFrameShape(QFrame::NoFrame);
    ScrollDemand->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chDemand = MakeChartView(nullptr, "chDemand");
    chDemand->setAccessibleName(Tr("Диаграмма «Конкурс по специальностям»"));
    ScrollDemand->setAccessibleName(Tr("Прокрутка диаграммы «Конкурс по специальностям»"));
    DemandChart_ = std::make_unique<TDemandChart>(chDemand->chart());
    FollowPalette(chDemand->chart());
    // Both series share one handler: the two bars of a specialty stand in the same category and so
    // report the same index.
    for (QAbstractBarSeries* bars : {static_cast<QAbstractBarSeries*>(DemandChart_->Demand()),
                                     static_cast<QAbstractBarSeries*>(DemandChart_->Filled())})
        connect(bars, &QAbstractBarSeries::hovered, this, [this](bool on, int index, QBarSet*) {
            // The chart holds the rows in reverse, the first category at the bottom. With 30
            // specialties the top bar has index 29 and gives row 0, the most crowded; the bottom
            // bar has index 0 and gives row 29.
            const int row = int(Demand_.size()) - 1 - index;
            // Leaving a bar (on is false) changes nothing, so its figures stay in the hint line
            // until another bar is entered or the window is redrawn.
            if (on && row >= 0 && row < int(Demand_.size()))
                ShowHint(DemandHint(Demand_[size_t(row)], Placement()));
        });
    // The scroll area takes ownership of the view here.
    ScrollDemand->setWidget(chDemand);
    chDemand->hide(); // until the window is first shown (see showEvent)
    auto* layout = new QVBoxLayout(TabDemand);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(lDemand);
    layout->addWidget(ScrollDemand, 1);
}

void TFormCharts::BuildTotalsPage() {
    TabTotals = new QWidget;
    TabTotals->setObjectName("TabTotals");
    TabTotals->setAutoFillBackground(true);
    PageCharts->addTab(TabTotals, Tr("Баллы"));
    lChartSpec = new QLabel(Tr("Специальность:"), TabTotals);
    lChartSpec->setObjectName("lChartSpec");
    cChartSpec = new QComboBox(TabTotals);
    cChartSpec->setObjectName("cChartSpec");
    cChartSpec->setMaxVisibleItems(24);
    // As wide as the longest name where there is room; narrower on a small screen.
    cChartSpec->setMinimumWidth(200);
    lChartSpec->setBuddy(cChartSpec);
    // The activated signal comes only from the user's own choice, not from setCurrentIndex. With
    // currentIndexChanged instead, the selection made by Redraw would pass for the user's and set
    // Picked_.
    connect(cChartSpec, &QComboBox::activated, this, [this](int index) { ChooseList(index); });
    lTotals = MakeCaption(TabTotals, "lTotals");
    chTotals = MakeChartView(TabTotals, "chTotals");
    chTotals->setAccessibleName(Tr("Диаграмма «Баллы»"));
    TotalsChart_ = std::make_unique<TTotalsChart>(chTotals->chart());
    FollowPalette(chTotals->chart());
    connect(TotalsChart_->Bars(), &QAbstractBarSeries::hovered, this,
            [this](bool on, int index, QBarSet*) {
                if (on)
                    ShowHint(TotalsHint(Totals_, index));
            });
    auto* choice = new QHBoxLayout;
    choice->addWidget(lChartSpec);
    choice->addWidget(cChartSpec, 1);
    auto* layout = new QVBoxLayout(TabTotals);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(choice);
    layout->addWidget(lTotals);
    layout->addWidget(chTotals, 1);
    // Filled with the figures at once, but laid out only when its page first comes to the
    // front: hidden in the tabs, the chart would be laid out at a size it never shows.
    chTotals->hide();
    // Connected after both tabs are added, so filling the tab widget does not trigger it.
    // isHidden() tells whether the chart itself was hidden explicitly, whatever the state of its
    // page, so the chart is shown once and later page changes find nothing to do.
    connect(PageCharts, &QTabWidget::currentChanged, this, [this] {
        if (PageCharts->currentWidget() == TabTotals && chTotals->isHidden())
            chTotals->show();
    });
}

// Stale_ is set even when the redraw follows at once, because Redraw clears it. Several calls
// while the window is hidden cost one drawing, with the last run given.
void TFormCharts::Follow(std::optional<TMode> run) {
    Run_ = run;
    Stale_ = true;
    if (isVisible())
        Redraw();
}

void TFormCharts::Open() {
    // Redrawing here clears Stale_, so the showEvent that show() brings does not draw a second
    // time. A window already visible was redrawn by Follow.
    if (Stale_ && !isVisible())
        Redraw();
    show();
    raise();
    activateWindow();
}

void TFormCharts::showEvent(QShowEvent* event) {
    // Covers a window shown by other means than Open, which would otherwise come up with old
    // figures.
    if (Stale_)
        Redraw();
    // The first time beside the main window, within the screen's free area.
    if (!Placed_) {
        // Show events come again after each hiding, so the flag keeps a window the user has moved
        // from being put back.
        Placed_ = true;
        const QWidget* main = parentWidget();
        // A remembered place, or the lack of a parent, leaves the window where it is. Otherwise it
        // starts beside the parent's frame: QRect::topRight() is the last column inside the
        // rectangle, so for a frame at x 0 that is 1000 wide it gives 999, and adding 1 gives the
        // first free column, 1000.
        KeepOnScreen(this, remembered::HasKeptPlace(this) || !main
                               ? pos()
                               : main->frameGeometry().topRight() + QPoint(1, 0));
    }
    QWidget::showEvent(event);
    // Only now the scroll area has its final width: the chart is laid out once, not first at
    // the narrow width the scroll area had while the window was being laid out.
    if (chDemand->isHidden())
        chDemand->show();
}

// True only when there was a run and its mode places applicants. Callers rely on this to
// dereference Run_ after a true result.
bool TFormCharts::Placement() const {
    return Run_ && ModeFlags(*Run_).Placement;
}

// The order matters: the box is filled before an item is selected in it, and List_ is settled
// before the totals page reads it.
void TFormCharts::Redraw() {
    Stale_ = false;
    FillSpecBox();
    // A list the user picked is kept while its index exists. Otherwise the choice falls to
    // MyFirstList(), then to list 0, and to -1 when there are no lists. A picked index 11 survives
    // with 12 lists but not with 10.
    if (!Picked_ || List_ < 0 || List_ >= int(MC.size())) {
        const int mine = MyFirstList();
        List_ = mine >= 0 ? mine : (MC.empty() ? -1 : 0);
    }
    // An index of -1 leaves the box with no selection.
    cChartSpec->setCurrentIndex(List_);
    DrawDemandPage();
    DrawTotalsPage();
    // The figures of a bar hovered earlier may no longer hold, so the line returns to its resting
    // text.
    ShowHint(IdleHint());
}

// The catalogue's item texts when the lists are the catalogue's, else the lists' codes.
void TFormCharts::FillSpecBox() {
    // An item's position in the box is used directly as an index into MC, so the catalogue's texts
    // serve only when their number equals the number of lists.
    std::vector<std::string> items = ChainItems();
    if (items.size() != MC.size()) {
        items.clear();
        for (const TMC& l : MC)
            items.push_back(l.Code);
    }
    QStringList texts;
    for (const std::string& item : items)
        texts << Q(item);
    QStringList now;
    for (int i = 0; i < cChartSpec->count(); ++i)
        now << cChartSpec->itemText(i);
    // Clearing the box loses its selection, which Redraw sets again right afterwards; equal texts
    // leave the box untouched.
    if (now != texts) {
        cChartSpec->clear();
        cChartSpec->addItems(texts);
    }
}

// An index outside MC is ignored and leaves the earlier choice standing. Only the totals page is
// drawn again, as the demand page does not depend on the chosen list.
void TFormCharts::ChooseList(int list) {
    if (list < 0 || list >= int(MC.size()))
        return;
    Picked_ = true;
    List_ = list;
    // Needed when the call does not come from the box itself. It emits no activated signal, so it
    // does not lead back here.
    cChartSpec->setCurrentIndex(list);
    DrawTotalsPage();
}

void TFormCharts::DrawDemandPage() {
    Demand_ = DemandBySpec();
    const bool filled = Placement();
    // For 30 specialties this is 150 + 22 * 30 = 810 pixels. Being a minimum, it makes the area
    // scroll when the page is lower, while a short chart still stretches to fill the page.
    chDemand->setMinimumHeight(TDemandChart::Height(Demand_.size()));
    DemandChart_->Draw(Demand_, filled);
    QString text = Tr("Заявлений на одно место по каждой специальности: все заявления любого "
                      "приоритета, с оригиналами и копиями. Вверху — самые востребованные.");
    // Run_ holds a value in this branch, because Placement() is true only with a run.
    if (filled)
        text += Tr(" Зелёная полоса — какую долю мест плана заполнил прогон %1 (шкала "
                   "процентов внизу).")
                    .arg(ModeCaption(*Run_));
    else
        text += Tr(" После прогона «Приказ о зачислении» или «Конкурсная ситуация по "
                   "оригиналам и копиям» рядом появится заполнение плана.");
    lDemand->setText(text);
}

void TFormCharts::DrawTotalsPage() {
    Totals_ = TotalsOf(List_);
    TTotalsMarks marks;
    // A negative total means there is none to mark: the line is then hidden and the caption does
    // not mention a score.
    marks.MyTotal = MyTotal(List_);
    QStringList text;
    if (List_ >= 0) {
        const TMC& l = MC[size_t(List_)];
        text << Tr("%1: заявлений %2 на %3 мест по плану.")
                    .arg(Q(l.Code))
                    .arg(Totals_.Apps)
                    .arg(l.Plan);
    }
    // Three cases: without a run there is no passing score; with Full set the line stands at
    // SumBal; otherwise places are left vacant and the caption gives their number in place of a
    // line.
    const TPassing passing = PassingOf(List_);
    if (!Run_) {
        text << Tr("Конкурсная ситуация не формировалась — линии проходного балла нет.");
    } else if (passing.Full) {
        marks.PassingLine = true;
        marks.Passing = passing.SumBal;
        text << Tr("Проходной балл после прогона %1 (последнее место в пределах плана): %2.")
                    .arg(ModeCaption(*Run_))
                    .arg(passing.SumBal);
    } else {
        text << Tr("После прогона %1 свободных мест: %2 — проходят все участники, линии "
                   "проходного балла нет.")
                    .arg(ModeCaption(*Run_))
                    .arg(passing.Vacant);
    }
    // The second branch is reached when the user's own applicant is known but has no total in this
    // list. With no such applicant the caption says nothing about it.
    if (marks.MyTotal >= 0)
        text << Tr("Ваш балл: %1 (пунктир).").arg(marks.MyTotal);
    else if (MyAbit() >= 0)
        text << Tr("На эту специальность вы заявления не подавали.");
    if (Totals_.Apps == 0)
        text << Tr("Заявлений на эту специальность нет.");
    lTotals->setText(text.join(QLatin1Char(' ')));
    TotalsChart_->Draw(Totals_, marks);
}

void TFormCharts::ShowHint(const QString& text) {
    lHint->setText(text);
    // The tooltip is only for figures under the mouse: the idle text, and a redraw made before the
    // window is shown, must not pop one up.
    if (text != IdleHint() && isVisible())
        QToolTip::showText(QCursor::pos(), text, this);
}

QString TFormCharts::HintText() const {
    return lHint->text();
}

void TFormCharts::bSavePicClick() {
    QWidget* page = PageCharts->currentWidget();
    // The demand page is saved whole, also the part scrolled out of sight.
    const QList<QWidget*> parts =
        page == TabDemand ? QList<QWidget*>{lDemand, chDemand} : QList<QWidget*>{page};
    const QString name = page == TabDemand || List_ < 0
                             ? Tr("Конкурс по специальностям")
                             : Tr("Баллы %1").arg(Q(MC[size_t(List_)].Code));
    const std::vector<std::string> filters{W("Рисунок PNG (*.png)"), W("Рисунок SVG (*.svg)")};
    const QString start = remembered::LastFolder(remembered::TDialog::Picture);
    const TFileChoice choice = AskSaveFile(
        W("Сохранить картинку"),
        QDir(start.isEmpty() ? QDir::homePath() : start).filePath(name + ".png"), filters);
    // An empty path means that the dialog was cancelled.
    if (choice.Path.isEmpty())
        return;
    QString path = choice.Path;
    remembered::SetLastFolder(remembered::TDialog::Picture, QFileInfo(path).absolutePath());
    TPictureFormat format = PictureFormat(path);
    // The suffix typed by the user decides the format. A name without one takes the format of the
    // chosen filter, so "chart" with the SVG filter becomes "chart.svg", while "chart.jpg" is
    // refused instead of being written in a format its name denies.
    if (format == TPictureFormat::None) {
        if (!QFileInfo(path).suffix().isEmpty()) {
            ShowMessage(FromQ(Tr("Картинка сохраняется только в формате PNG или SVG: имя файла "
                                 "«%1» должно оканчиваться на .png или .svg.")
                                  .arg(QDir::toNativeSeparators(path))));
            return;
        }
        format = FilterFormat(Q(choice.Filter));
        path += PictureSuffix(format);
    }
    QString reason;
    if (!WritePicture(parts, path, format, &reason)) {
        ShowMessage(FromQ(Tr("Картинка не сохранена в файл «%1»: %2.")
                              .arg(QDir::toNativeSeparators(path), reason)));
        return;
    }
    // Written to the label directly, since ShowHint would also raise a tooltip at the mouse.
    lHint->setText(Tr("Картинка сохранена в файл «%1».").arg(QDir::toNativeSeparators(path)));
}
