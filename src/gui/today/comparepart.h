#pragma once
// "Сравнить с…": an earlier day of the same campaign against the one shown. The grid
// sgTodayDiff holds per group the final plan, the count and the passing total before and
// after, and for the applicant of the code box his position before and after and who came
// above him.
#include "dataset/today_day.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QTableView;
class TTextTable;

class TTodayCompare final : public QWidget {
    Q_OBJECT
public:
    explicit TTodayCompare(QWidget* parent);

    // Holds the earlier day (named for the caption) from now on.
    void Start(std::unique_ptr<TTodayDay> before, const QString& name);
    bool Active() const { return Before_ != nullptr; }
    // The earlier day, enrolled again with options like the shown one (its AsConsent by code).
    void Reenrol(const today::TRunOptions& options, const std::string& asConsentCode);
    // The comparison against now, for code (empty: groups only).
    void Show(const TTodayDay& now, const std::string& code);
    // Drops the earlier day and hides.
    void Stop();

signals:
    void Closed();

private:
    std::unique_ptr<TTodayDay> Before_;
    QString Name_;
    QLabel* Caption_;
    QTableView* Grid_;
    QPushButton* Close_;
    TTextTable* Table_;
};
