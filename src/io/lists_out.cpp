// The lists table. A large one is formatted by several threads, a block of rows each, and the
// blocks go out in their order; a few blocks ahead of the writer at most, so that the memory
// it takes stays small whatever the size of the table.
#include "io/tables.h"

#include "data/model.h"
#include "par/parallel.h"
#include "par/threads.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The list's number and code, which open every row of it: written once, then copied.
std::string Lead(size_t k) {
    TCsvOut head(nullptr);
    head.Num(static_cast<int64_t>(k));
    head.Field1251(MC[k].Code);
    return std::string(head.View());
}

// Rows from .. to - 1 (positions from 0) of list k.
void ListRows(TCsvOut& out, size_t k, const std::string& lead, size_t from, size_t to) {
    // Entries stand in rank order, so their applications and applicants lie scattered over MB
    // and MA. They are gathered a block at a time, first the applications, then their
    // applicants, in loops of nothing but loads, so that the processor waits for many of them
    // at once rather than for each in turn while it writes a row.
    constexpr size_t kBlock = 256;
    struct TRow {
        const TMB* B;
        const TMA* A;
    };
    TRow rows[kBlock];
    const TMC& list = MC[k];
    for (; from < to; from += kBlock) {
        const size_t m = std::min(kBlock, to - from);
        const int32_t* items = list.Items.data() + from;
        for (size_t j = 0; j < m; ++j)
            rows[j].B = static_cast<uint32_t>(items[j]) < MB.size() ? &MB[items[j]] : nullptr;
        for (size_t j = 0; j < m; ++j) {
            const TMB* b = rows[j].B;
            rows[j].A = b && static_cast<uint32_t>(b->Abit) < MA.size() ? &MA[b->Abit] : nullptr;
            if (rows[j].A) { // a record spans up to three cache lines
                const char* at = reinterpret_cast<const char*>(rows[j].A);
                __builtin_prefetch(at);
                __builtin_prefetch(at + sizeof(TMA) / 2);
                __builtin_prefetch(at + sizeof(TMA) - 1);
            }
        }
        for (size_t j = 0; j < m; ++j) {
            if (!rows[j].A)
                continue;
            const TMB& b = *rows[j].B;
            const TMA& a = *rows[j].A;
            const size_t pos = from + j;
            out.Plain(lead); // list and code
            out.Num(static_cast<int64_t>(pos + 1));
            out.Field1251(a.RegNom);
            out.Field1251(a.FIO);
            out.Num(a.Orig != 0);
            out.Num(b.Prior);
            out.Num(b.SumBal);
            out.Num(b.ProfBal);
            out.Num(a.AttBal);
            out.Num(a.Lgota);
            out.Num(pos < list.Plan);
            out.EndRow();
        }
    }
}

struct TJob {
    size_t List, From, To;
};

} // namespace

void WriteLists(TCsvOut& out) {
    out.Header("list,code,position,regnom,fio,orig,prior,sumbal,profbal,attbal,lgota,within_plan");
    // Blocks of rows small enough that the ring of them costs little memory, large enough that
    // handing them over costs little time.
    constexpr size_t kJobRows = 2048;
    constexpr size_t kRowsPerThread = size_t{1} << 15;
    std::vector<std::string> leads;
    std::vector<TJob> jobs;
    size_t rows = 0;
    for (size_t k = 0; k < MC.size(); ++k) {
        leads.push_back(Lead(k));
        const size_t n = MC[k].InUse();
        for (size_t from = 0; from < n; from += kJobRows)
            jobs.push_back({k, from, std::min(n, from + kJobRows)});
        rows += n;
    }
    // The rows go out in order: a ring of formatted blocks, two for each thread, a thread
    // beginning a block only once the block a ring before it has gone out.
    const unsigned threads = par::ThreadsFor(rows, kRowsPerThread);
    if (threads < 2) {
        for (const TJob& job : jobs)
            ListRows(out, job.List, leads[job.List], job.From, job.To);
        return;
    }
    const size_t ring = 2 * size_t{threads};
    std::vector<std::unique_ptr<TCsvOut>> texts;
    for (size_t s = 0; s < ring; ++s)
        texts.push_back(std::make_unique<TCsvOut>(nullptr));
    par::ParallelOrdered(
        jobs.size(), threads, ring,
        [&](size_t j, size_t slot) {
            TCsvOut& text = *texts[slot];
            text.Clear();
            const TJob& job = jobs[j];
            ListRows(text, job.List, leads[job.List], job.From, job.To);
        },
        [&](size_t, size_t slot) { out.Rows(texts[slot]->View()); });
}
