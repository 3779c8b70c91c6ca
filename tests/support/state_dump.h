#pragma once
// The whole core state as text: the dataset, the lists and the run flags, every field of
// them, to compare before and after a step that must leave it as it found it, and to show
// where they differ.
#include <QString>
#include <QStringList>

#include "data/model.h"

namespace fx {

inline QString StateDump() {
    // Texts byte for byte (Windows-1251), so that no conversion hides a change.
    auto bytes = [](const std::string& s) {
        return QString::fromLatin1(s.data(), qsizetype(s.size()));
    };
    QStringList s;
    for (const TMA& a : MA)
        s << QString("A %1 %2 %3 %4 %5 %6")
                 .arg(bytes(a.RegNom), bytes(a.FIO))
                 .arg(a.Orig)
                 .arg(a.AttBal)
                 .arg(a.Lgota)
                 .arg(a.Place);
    for (const TMB& b : MB)
        s << QString("B %1 %2 %3 %4 %5")
                 .arg(b.Abit)
                 .arg(b.Prior)
                 .arg(b.Spec)
                 .arg(b.SumBal)
                 .arg(b.ProfBal);
    for (const TMC& l : MC) {
        QStringList items;
        for (int32_t i : l.Items)
            items << QString::number(i);
        s << QString("C %1 %2 %3 %4 [%5]")
                 .arg(bytes(l.Code))
                 .arg(l.Plan)
                 .arg(l.Count)
                 .arg(l.Items.size())
                 .arg(items.join(' '));
    }
    s << QString("flags %1 %2").arg(OnlyOrig).arg(AllApps);
    return s.join('\n');
}

} // namespace fx
