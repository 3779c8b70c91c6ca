#pragma once
// The reserve list: every applicant without a place, with the values of all his applications
// joined side by side. Read from MA, MB and MC.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// The values of all applications of applicant abit, in MB order, joined by "/":
// kind 1 the list codes, 2 the priorities, 3 the total scores, 4 the profile scores.
// Empty when he has none. A Spec that indexes no list gives an empty code.
std::string JoinApps(int32_t abit, int kind);
// The same, appended to out (no temporary string per call).
void AppendJoinApps(std::string& out, int32_t abit, int kind);

// Rebuilds the index from applicants to their applications that JoinApps reads. JoinApps
// rebuilds it by itself when MB or MA has been reallocated or resized; call this after
// changing the Abit of elements of MB in place.
void BuildAppIndex();

// Rows of the reserve list: the number of applicants whose Place is below 0.
size_t ReserveCount();

// One row of the reserve list.
struct TReserveRow {
    int32_t Abit = -1; // the applicant shown in the row (index into MA)
    int32_t App = -1;  // the application that opens his row (index into MB); -1 when he has
                       // no application of priority 1 or less
};

// The reserve list in its order: the applications of priority 1 or less of unplaced
// applicants, in MB order, one row per applicant (his first such application); then the
// unplaced applicants without such an application, in MA order, with App -1. So there are
// exactly ReserveCount() rows, each showing its own applicant's data. Rebuilds the index.
std::vector<TReserveRow> ReserveRows();

// The reserve list for writers of whole tables: calls row(abit, apps, n) for each row in the
// order of ReserveRows(), apps[0..n) being the applications of abit in MB order, exactly those
// that JoinApps joins. MB grouped by applicant (as every loaded dataset is) is read in one
// pass without the index; otherwise the index is rebuilt and used.
using TReserveVisit = void (*)(void* context, int32_t abit, const int32_t* apps, size_t n);
void VisitReserveRows(TReserveVisit row, void* context);

template <typename F> void ForEachReserveRow(F&& row) {
    using TF = std::remove_reference_t<F>;
    VisitReserveRows([](void* c, int32_t abit, const int32_t* apps,
                        size_t n) { (*static_cast<TF*>(c))(abit, apps, n); },
                     const_cast<void*>(static_cast<const void*>(&row)));
}
