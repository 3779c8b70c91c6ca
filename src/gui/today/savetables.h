#pragma once
// "Сохранить…" of the today window: the folder chosen through the program's folder dialog,
// replacing tables already there only when the user agrees, then the tables written as
// abitron-cli writes them, all or none.
#include "dataset/today_day.h"
#include "today/answers.h"

#include <QString>

class QWidget;

// explain: the rows of the applicant's explain, or nullptr. lastFolder: where the dialog
// starts, and the folder saved into after a save.
void SaveTodayTables(const TTodayDay& day, const std::vector<today::TStanding>* explain,
                     QString& lastFolder);
