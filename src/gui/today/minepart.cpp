/*
 * Lets the user look up an applicant by code and shows that applicant's applications, with a
 * second grid for those ranked above. Enter only emits FindAsked; the owner is expected to read
 * Code(), find the applicant and call Show. Show fills Rows_ and the first grid in step, so a row
 * number in the grid is also an index into Rows_. Clicks use that to emit GroupChosen, and double
 * clicks to call ShowAbove.
 */
#include "gui/today/minepart.h"

#include "gui/today/listcolors.h"
#include "gui/today/texttable.h"
#include "gui/today/todaytexts.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableView>

TTodayMine::TTodayMine(QWidget* parent)
    : QWidget(parent), MineTable_(new TTextTable(this)), AboveTable_(new TTextTable(this)) {
    setObjectName("pTodayMine");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* line = new QHBoxLayout;
    auto* caption = new QLabel(Ru("Моё место — код:"), this);
    Code_ = new QLineEdit(this);
    Code_->setObjectName("eTodayCode");
    Code_->setMaxLength(40);
    Code_->setPlaceholderText(Ru("уникальный код или СНИЛС, Enter — найти"));
    Code_->setMinimumWidth(220);
    caption->setBuddy(Code_);
    Note_ = new QLabel(this);
    Note_->setObjectName("lTodayMine");
    Note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(caption);
    line->addWidget(Code_);
    line->addWidget(Note_, 1);
    layout->addLayout(line);

    Split_ = new QSplitter(Qt::Vertical, this);
    Split_->setObjectName("spTodayMine");
    Mine_ = TextGrid(Split_, "sgTodayMine", MineTable_);
    auto* aboveBox = new QWidget(Split_);
    auto* aboveLayout = new QVBoxLayout(aboveBox);
    aboveLayout->setContentsMargins(0, 0, 0, 0);
    AboveNote_ = new QLabel(aboveBox);
    AboveNote_->setObjectName("lTodayAbove");
    Above_ = TextGrid(aboveBox, "sgTodayAbove", AboveTable_);
    aboveLayout->addWidget(AboveNote_);
    aboveLayout->addWidget(Above_, 1);
    // The order of these two calls puts the applications on top and the box of those above
    // beneath.
    Split_->addWidget(Mine_);
    Split_->addWidget(aboveBox);
    // Note and grid share this box, so hiding it removes both; ShowAbove brings it back.
    aboveBox->hide();
    layout->addWidget(Split_, 1);

    connect(Code_, &QLineEdit::returnPressed, this, &TTodayMine::FindAsked);
    connect(Mine_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& at) { ShowAbove(at.row()); });
    // The first click of a double click arrives here too, so GroupChosen is emitted before
    // ShowAbove runs.
    connect(Mine_, &QTableView::clicked, this, [this](const QModelIndex& at) {
        if (Day_ && at.row() < int(Rows_.size()))
            emit GroupChosen(
                Day_->Data.Applications[size_t(Rows_[size_t(at.row())].Application)].Group);
    });
    // Comes last because Show writes to the labels, tables and grids made above; it sets the
    // captions and the hint.
    Show(nullptr, -1, {});
}

std::string TTodayMine::Code() const {
    return Code_->text().trimmed().toStdString();
}

// Keeps the pointer, not a copy: the day must live until the next Show. Call it with nullptr
// before the day goes away.
void TTodayMine::Show(const TTodayDay* day, int32_t applicant, const QString& notFound) {
    Day_ = day;
    // Without a day there is no applicant, so Applicant_ >= 0 below also proves that day is not
    // null.
    Applicant_ = day ? applicant : -1;
    Rows_.clear();
    std::vector<TTextTable::TRow> rows;
    if (Applicant_ >= 0) {
        Rows_ = today::Explain(day->Data, day->Ranking, day->Enrolment, day->Options, Applicant_);
        // One table row per standing, in the same order; sorting or skipping here would make
        // clicks pick the wrong application.
        for (const today::TStanding& s : Rows_) {
            TTextTable::TRow row;
            row.Cells = MineCells(day->Data, s);
            row.Tip = MineSentence(day->Data, s);
            row.Background = StatusBackground(s.Status);
            rows.push_back(std::move(row));
        }
    }
    MineTable_->Reset(MineCaptions(), std::move(rows));
    // Widths are measured from the cells, so this follows the Reset.
    Mine_->resizeColumnsToContents();
    if (Applicant_ >= 0) {
        const today::TApplicant& p = day->Data.Applicants[size_t(Applicant_)];
        QString text = Ru(p.Code);
        if (!p.Name.empty())
            text += ", " + Ru(p.Name);
        text += Ru(p.Consent ? ": согласие дано" : ": согласия нет");
        text += Rows_.empty() ? Ru("; заявлений нет.")
                              : Ru("; двойной щелчок по строке — кто выше и куда уйдёт.");
        Note_->setText(text);
    } else if (!notFound.isEmpty()) {
        Note_->setText(Ru("Нет абитуриента с кодом ") + notFound + Ru(" в этих данных."));
    } else {
        Note_->setText(Ru("Введите код и нажмите Enter: его заявления, место и шансы."));
    }
    // The old rows belong to the previous applicant or day, so they are emptied as well as hidden.
    AboveTable_->Reset(AboveCaptions(), {});
    Above_->parentWidget()->hide();
}

void TTodayMine::ShowAbove(int row) {
    // Also covers calls from outside with a row that the current applicant does not have.
    if (!Day_ || Applicant_ < 0 || row < 0 || row >= int(Rows_.size()))
        return;
    const today::TApplication& b = Day_->Data.Applications[size_t(Rows_[size_t(row)].Application)];
    const std::vector<today::TAbove> above =
        today::Above(Day_->Data, Day_->Ranking, Day_->Enrolment, Applicant_, b.Group);
    std::vector<TTextTable::TRow> rows;
    rows.reserve(above.size());
    for (const today::TAbove& a : above) {
        TTextTable::TRow r;
        r.Cells = AboveCells(Day_->Data, Day_->Ranking, a);
        rows.push_back(std::move(r));
    }
    AboveTable_->Reset(AboveCaptions(), std::move(rows));
    // The total is the size of the list just built, while the number leaving comes from the
    // standing: 7 rows with AboveLeaving 2 read as 7 above, 2 of them leaving.
    AboveNote_->setText(Ru("Выше в ") + Ru(Day_->Data.Groups[size_t(b.Group)].Id) + ": " +
                        QString::number(above.size()) + Ru(", из них уходят: ") +
                        QString::number(Rows_[size_t(row)].AboveLeaving));
    Above_->resizeColumnsToContents();
    Above_->parentWidget()->show();
}
