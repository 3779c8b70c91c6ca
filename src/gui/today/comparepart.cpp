/*
 * Compares an earlier day, owned here, with the day shown and lists the differences per group.
 * Start takes the earlier day over, Reenrol runs its enrolment again with the given options, and
 * Show fills the table from both days' data, ranking and enrolment. Before_ is the state they
 * share: while it is null, Reenrol and Show do nothing. Show uses the earlier day's enrolment as
 * it stands, so changed options need Reenrol first.
 */
#include "gui/today/comparepart.h"

#include "gui/today/texttable.h"
#include "gui/today/todaytexts.h"
#include "today/answers.h"
#include "today/lookup.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <map>

namespace {

QString Number(int64_t n) {
    return n < 0 ? QString() : QString::number(n);
}

// "было → стало", one side alone when the other is missing.
QString Change(int64_t before, int64_t after) {
    // Equal values are written once: 5 and 5 give "5", and two missing ones give an empty text.
    // With -1 for a missing side, -1 and 5 give " → 5".
    if (before == after)
        return Number(after);
    return Number(before) + QString::fromUtf8(" → ") + Number(after);
}

} // namespace

TTodayCompare::TTodayCompare(QWidget* parent) : QWidget(parent), Table_(new TTextTable(this)) {
    setObjectName("pTodayCompare");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* line = new QHBoxLayout;
    Caption_ = new QLabel(this);
    Caption_->setObjectName("lTodayCompare");
    Close_ = new QPushButton(Ru("Закрыть сравнение"), this);
    Close_->setObjectName("bTodayCompareClose");
    line->addWidget(Caption_, 1);
    line->addWidget(Close_);
    layout->addLayout(line);
    Grid_ = TextGrid(this, "sgTodayDiff", Table_);
    layout->addWidget(Grid_, 1);
    connect(Close_, &QPushButton::clicked, this, [this] {
        // Stop comes before the signal, so that whoever receives Closed already finds Active()
        // false.
        Stop();
        emit Closed();
    });
    hide();
}

void TTodayCompare::Start(std::unique_ptr<TTodayDay> before, const QString& name) {
    Before_ = std::move(before);
    Name_ = name;
    show();
}

void TTodayCompare::Reenrol(const today::TRunOptions& options, const std::string& asConsentCode) {
    if (!Before_)
        return;
    today::TRunOptions o = options;
    // An applicant's index holds for one day's data only, so the code is looked up anew in the
    // earlier day. The options are copied first, which leaves the caller's own AsConsent
    // unchanged.
    o.AsConsent = asConsentCode.empty() ? -1 : today::FindApplicant(Before_->Data, asConsentCode);
    EnrolTodayDay(*Before_, o);
}

void TTodayCompare::Show(const TTodayDay& now, const std::string& code) {
    if (!Before_)
        return;
    const today::TDay before{&Before_->Data, &Before_->Ranking, &Before_->Enrolment};
    const today::TDay after{&now.Data, &now.Ranking, &now.Enrolment};
    const std::vector<today::TGroupChange> groups = today::DiffGroups(before, after);
    std::map<std::string, today::TCodeChange> mine;
    // A code found in just one of the days still gets its columns; one found in neither is treated
    // like an empty code.
    const bool withCode = !code.empty() && (today::FindApplicant(now.Data, code) >= 0 ||
                                            today::FindApplicant(Before_->Data, code) >= 0);
    if (withCode)
        for (today::TCodeChange& c : today::DiffCode(before, after, code))
            mine.emplace(c.Group, std::move(c));
    std::vector<TTextTable::TRow> rows;
    for (const today::TGroupChange& g : groups) {
        TTextTable::TRow r;
        r.Cells = {Ru(g.Group),
                   Number(g.PlanFinalOld),
                   Number(g.PlanFinalNew),
                   Number(g.CountOld),
                   Number(g.CountNew),
                   Number(g.PassingTotalOld),
                   Number(g.PassingTotalNew)};
        // A group without an entry for the code keeps its seven cells and gets no tip.
        if (const auto m = mine.find(g.Group); m != mine.end()) {
            QStringList came;
            for (const std::string& c : m->second.CameAbove)
                came << Ru(c);
            r.Cells << Change(m->second.PositionOld, m->second.PositionNew) << came.join(", ");
            r.Tip = Ru("Выше встали: ") + (came.isEmpty() ? Ru("никто") : came.join(", "));
        }
        rows.push_back(std::move(r));
    }
    QStringList captions{Ru("Группа"),         Ru("План было"),       Ru("План стало"),
                         Ru("Зачислено было"), Ru("Зачислено стало"), Ru("Проходной был"),
                         Ru("Проходной стал")};
    if (withCode)
        captions << Ru("Место ") + Ru(code) + Ru(": было → стало") << Ru("Выше встали");
    Table_->Reset(captions, std::move(rows));
    Grid_->resizeColumnsToContents();
    Caption_->setText(Ru("Сравнение с «") + Name_ + Ru("»: было — там, стало — в данных окна."));
}

void TTodayCompare::Stop() {
    Before_.reset();
    // The table is emptied too, so that no rows of the dropped day remain for the next Start to
    // show.
    Table_->Reset({}, {});
    hide();
}
