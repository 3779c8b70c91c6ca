/*
 * Presents one group of a loaded day as a table without copying its rows. Show stores a pointer to
 * the day and builds the captions, and these fix the number and meaning of the columns. Each later
 * request from the view goes through data, which turns the row into an application by
 * ApplicationAt and then reads text, colour or mark from the day's ranking and enrolment. The day
 * must therefore stay alive and unchanged while it is shown.
 */
#include "gui/today/listmodel.h"

#include "gui/today/listcolors.h"
#include "gui/today/todaytexts.h"

#include <algorithm>

namespace {

// The columns before the exams: position, code, (name), priority, БВИ, total.
enum TLead { kPosition, kCode, kName, kPriority, kBvi, kTotal };

} // namespace

// The reset brackets every change, so the view drops its old indexes before the shape of the table
// differs. Day_ and Group_ are set together: either both name a list, or they are nullptr and -1,
// so the other methods need to test Day_ alone.
void TTodayListModel::Show(const TTodayDay* day, int32_t group, int32_t found) {
    beginResetModel();
    Day_ = group >= 0 ? day : nullptr;
    Group_ = Day_ ? group : -1;
    Found_ = found;
    Captions_.clear();
    if (Day_) {
        const today::TData& d = Day_->Data;
        Names_ = std::any_of(d.Applicants.begin(), d.Applicants.end(),
                             [](const today::TApplicant& a) { return !a.Name.empty(); });
        Captions_ << Ru("Место") << Ru("Код");
        if (Names_)
            Captions_ << Ru("ФИО");
        Captions_ << Ru("Приоритет") << Ru("БВИ") << Ru("Сумма");
        // Taken before the exam captions are added, so it is 6 with the name column and 5 without.
        Exams_ = int(Captions_.size());
        for (const std::string& e : d.Groups[size_t(group)].Exams)
            Captions_ << Ru(e);
        Captions_ << Ru("ПП") << Ru("Согласие") << Ru("Статус") << Ru("Равные");
    }
    endResetModel();
}

QString TTodayListModel::GroupId() const {
    return Day_ ? Ru(Day_->Data.Groups[size_t(Group_)].Id) : QString();
}

int TTodayListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !Day_)
        return 0;
    const today::TRanking& r = Day_->Ranking;
    // Start holds offsets into Order, one more than there are groups: with Start 0, 3, 7, group 1
    // has 7 - 3 = 4 rows, and its row 2 is Order[5].
    return int(r.Start[size_t(Group_) + 1] - r.Start[size_t(Group_)]);
}

int TTodayListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(Captions_.size());
}

// Checks nothing: a day must be shown and row must lie in 0 to rowCount() - 1.
int32_t TTodayListModel::ApplicationAt(int row) const {
    return Day_->Ranking.Order[Day_->Ranking.Start[size_t(Group_)] + size_t(row)];
}

int TTodayListModel::RowOf(int32_t application) const {
    if (!Day_ || application < 0 || Day_->Data.Applications[size_t(application)].Group != Group_)
        return -1;
    // Position counts from 1 within the group, rows from 0.
    return int(Day_->Ranking.Position[size_t(application)]) - 1;
}

QString TTodayListModel::Cell(int32_t a, int col) const {
    const today::TData& d = Day_->Data;
    const today::TApplication& b = d.Applications[size_t(a)];
    const today::TApplicant& p = d.Applicants[size_t(b.Applicant)];
    int lead = col;
    // Without names the columns from the third on shift by one: column 2 becomes 3, kPriority.
    if (!Names_ && lead >= kName)
        ++lead;
    if (col < Exams_) {
        switch (lead) {
        case kPosition:
            return QString::number(Day_->Ranking.Position[size_t(a)]);
        case kCode:
            return Ru(p.Code);
        case kName:
            return Ru(p.Name);
        case kPriority:
            return QString::number(b.Priority);
        case kBvi:
            return YesText(b.Bvi);
        case kTotal:
            return QString::number(b.Total);
        default:
            return {};
        }
    }
    const int exams = int(d.Groups[size_t(b.Group)].Exams.size());
    const int k = col - Exams_;
    // With Exams_ 6 and three exams, columns 6 to 8 are scores and 9 to 12 the four closing ones.
    // An exam beyond ScoreCount stays blank.
    if (k < exams)
        return k < b.ScoreCount ? QString::number(b.Scores[k]) : QString();
    switch (k - exams) {
    case 0:
        return YesText(p.Pp);
    case 1:
        return p.Consent ? Ru("да") : Ru("нет");
    case 2:
        return StatusText(Day_->Enrolment.Status[size_t(a)]);
    case 3:
        return Day_->Enrolment.Tie[size_t(a)] ? Ru("=") : QString();
    default:
        return {};
    }
}

QVariant TTodayListModel::data(const QModelIndex& index, int role) const {
    if (!Day_ || !index.isValid() || index.row() >= rowCount())
        return {};
    const int32_t a = ApplicationAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return Cell(a, index.column());
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // The applicant looked for keeps the found colour whatever the status.
        const QColor back =
            a == Found_ ? FoundBackground() : StatusBackground(Day_->Enrolment.Status[size_t(a)]);
        if (!back.isValid())
            return {};
        return role == Qt::BackgroundRole ? back : TextOn(back);
    }
    case Qt::ToolTipRole:
        // Tested before the edge, so a last enrolled entry that is also tied gets the tie's
        // explanation.
        if (Day_->Enrolment.Tie[size_t(a)])
            return Ru("Равные баллы с последним зачисленным: между ними решил код; приёмная "
                      "комиссия решит по своим правилам");
        if (Day_->Enrolment.Edge[size_t(Group_)] == a)
            return Ru("Последний зачисленный: его сумма — проходной балл");
        return {};
    case kEdgeRole:
        return Day_->Enrolment.Edge[size_t(Group_)] == a;
    default:
        return {};
    }
}

QVariant TTodayListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= Captions_.size())
        return {};
    return Captions_[section];
}
