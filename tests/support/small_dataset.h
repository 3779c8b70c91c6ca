/*
 * Works on the global tables MA, MB and MC in two ways. A Snapshot copies out the counts, item
 * lists and places, so that a test can compare two states with ==, print one with Describe, or
 * write one back with Restore. PlacementFault and ListingFault instead judge the tables as they
 * stand after a run and return a text for the first broken rule they meet.
 */
#pragma once
// Small hand-made datasets (builders.h) for the engine, the statistics, the reserve list and
// the CLI, and a snapshot of a run's outcome.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "data/model.h"
#include "konk/konk.h"
#include "support/builders.h"

namespace fx {

// The first Count entries of list k.
inline std::vector<int32_t> Entries(int k) {
    const TMC& l = MC[k];
    // Count may be larger than the number of stored slots, so the smaller of the two bounds the
    // range: Count 5 over 3 slots yields 3 entries.
    return {l.Items.begin(), l.Items.begin() + std::min<size_t>(l.Count, l.Items.size())};
}

// Everything a run may change.
struct Snapshot {
    std::vector<uint32_t> Count;
    std::vector<std::vector<int32_t>> Items;
    std::vector<int32_t> Place;

    static Snapshot Take() {
        Snapshot s;
        for (const TMC& l : MC) {
            s.Count.push_back(l.Count);
            s.Items.push_back(l.Items);
        }
        for (const TMA& a : MA)
            s.Place.push_back(a.Place);
        return s;
    }
    // Compares Items whole, so a difference in a slot beyond Count also makes two snapshots
    // unequal.
    bool operator==(const Snapshot&) const = default;

    QString Describe() const {
        QStringList out;
        for (size_t k = 0; k < Items.size(); ++k) {
            QStringList items;
            for (int32_t i : Items[k])
                items << QString::number(i);
            out << QString("L%1 Count %2: [%3]").arg(k).arg(Count[k]).arg(items.join(' '));
        }
        QStringList place;
        for (int32_t p : Place)
            place << QString::number(p);
        out << "Place: " + place.join(' ');
        return out.join('\n');
    }
};

} // namespace fx

namespace fx {

// Puts a snapshot's lists and places back.
inline void Restore(const Snapshot& s) {
    // The loops run over the present tables, so the snapshot must come from a dataset with at
    // least as many lists and applicants.
    for (size_t k = 0; k < MC.size(); ++k) {
        MC[k].Count = s.Count[k];
        MC[k].Items = s.Items[k];
    }
    for (size_t a = 0; a < MA.size(); ++a)
        MA[a].Place = s.Place[a];
}

// What must hold after a placement run; the empty text when it does.
inline QString PlacementFault() {
    std::vector<int> lists(MA.size(), 0);
    // Shared by all lists, so an application entry found twice is a fault even when the two slots
    // are in different lists.
    std::vector<bool> used(MB.size(), false);
    for (size_t k = 0; k < MC.size(); ++k) {
        const TMC& l = MC[k];
        // Checked before the slots are read, which keeps Items[s] below in range.
        if (l.Count > l.Plan || l.Count > l.Items.size())
            return QString("list %1 holds %2 of %3").arg(k).arg(l.Count).arg(l.Plan);
        for (uint32_t s = 0; s < l.Count; ++s) {
            const int32_t i = l.Items[s];
            // The range tests come first because used[i] needs a valid index. An empty slot (-1)
            // within Count is a fault too.
            if (i < 0 || size_t(i) >= MB.size() || used[i])
                return QString("list %1 slot %2 holds %3").arg(k).arg(s).arg(i);
            used[i] = true;
            const int32_t a = MB[i].Abit;
            if (MA[a].Place != int32_t(k) || MB[i].Spec != int32_t(k))
                return QString("entry %1 of list %2, applicant in %3")
                    .arg(i)
                    .arg(k)
                    .arg(MA[a].Place);
            ++lists[a];
        }
    }
    // An applicant in exactly one list already had his Place checked above. What is left is one
    // held by two lists, or one in none whose Place is not -1.
    for (size_t a = 0; a < MA.size(); ++a)
        if (lists[a] > 1 || (lists[a] == 0 && MA[a].Place != -1))
            return QString("applicant %1 in %2 lists, Place %3")
                .arg(a)
                .arg(lists[a])
                .arg(MA[a].Place);
    return {};
}

// What must hold after a listing run over a dataset whose every Spec indexes MC.
inline QString ListingFault() {
    std::vector<uint32_t> apps(MC.size(), 0);
    std::vector<int32_t> last(MA.size(), -1);
    for (const TMB& b : MB) {
        ++apps[b.Spec];
        // Later entries overwrite earlier ones: an applicant whose entries have Spec 2 and then 0
        // is expected to end with Place 0.
        last[b.Abit] = b.Spec;
    }
    for (size_t k = 0; k < MC.size(); ++k) {
        const TMC& l = MC[k];
        if (apps[k] == 0) {
            // A list without applications must still have Count 0 and Plan slots of -1, so Plan 3
            // means exactly -1 -1 -1.
            if (l.Count != 0 || l.Items != std::vector<int32_t>(l.Plan, -1))
                return QString("list %1 received nothing but changed").arg(k);
        } else if (l.Count != apps[k] || l.Items.size() != l.Count) {
            return QString("list %1: Count %2, %3 slots, %4 applications")
                .arg(k)
                .arg(l.Count)
                .arg(l.Items.size())
                .arg(apps[k]);
        }
    }
    for (size_t a = 0; a < MA.size(); ++a)
        if (MA[a].Place != last[a])
            return QString("applicant %1 Place %2, last Spec %3")
                .arg(a)
                .arg(MA[a].Place)
                .arg(last[a]);
    return {};
}

} // namespace fx
