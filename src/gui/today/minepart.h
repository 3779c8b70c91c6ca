#pragma once
// "Моё место": the code box eTodayCode, the grid sgTodayMine of that applicant's applications
// in the words of explain, and below it, on a double click of a row, sgTodayAbove: those ranked
// above him in that group and where each of them ends.
#include "dataset/today_day.h"
#include "today/answers.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QSplitter;
class QTableView;
class TTextTable;

class TTodayMine final : public QWidget {
    Q_OBJECT
public:
    explicit TTodayMine(QWidget* parent);

    QLineEdit* CodeBox() const { return Code_; }
    QSplitter* Splitter() const { return Split_; }
    // The code typed, trimmed, as UTF-8.
    std::string Code() const;

    // The applicant's applications in day (-1: none, with a note why: notFound the code that
    // is no applicant's, empty when the box is empty). Closes the grid of those above.
    void Show(const TTodayDay* day, int32_t applicant, const QString& notFound);
    // Those above the shown applicant's application on that row of sgTodayMine.
    void ShowAbove(int row);
    // The rows shown (explain of the applicant, in priority order).
    const std::vector<today::TStanding>& Standings() const { return Rows_; }
    int32_t Applicant() const { return Applicant_; }

signals:
    void FindAsked();
    // A row of sgTodayMine was chosen: the group it is in.
    void GroupChosen(int32_t group);

private:
    QLineEdit* Code_;
    QLabel* Note_;
    QSplitter* Split_;
    QTableView* Mine_;
    QTableView* Above_;
    QLabel* AboveNote_;
    TTextTable* MineTable_;
    TTextTable* AboveTable_;
    const TTodayDay* Day_ = nullptr;
    int32_t Applicant_ = -1;
    std::vector<today::TStanding> Rows_;
};
