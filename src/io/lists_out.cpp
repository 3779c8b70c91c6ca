// The lists table. A large one is formatted by several threads, a block of rows each, and the
// blocks go out in their order; a few blocks ahead of the writer at most, so that the memory
// it takes stays small whatever the size of the table.
#include "io/tables.h"

#include "data/model.h"
#include "par/parallel.h"
#include "par/threads.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The list's number and code, which open every row of it, with the separator after them:
// written once, then copied, padded so that a short one goes in one copy of fixed size.
struct TLead {
    static constexpr size_t kPadded = 32;
    std::string Bytes; // at least kPadded
    size_t Size = 0;
};

TLead Lead(size_t k) {
    TCsvOut head(nullptr);
    head.Num(static_cast<int64_t>(k));
    head.Field1251(MC[k].Code);
    TLead lead{std::string(head.View()) + ',', 0};
    lead.Size = lead.Bytes.size();
    lead.Bytes.resize(std::max(lead.Size, TLead::kPadded));
    return lead;
}

// Rows from .. to - 1 (positions from 0) of list k, laid out straight into the buffer.
void ListRows(TCsvOut& out, size_t k, const TLead& lead, size_t from, size_t to) {
    // Entries stand in rank order, so their applications and applicants lie scattered over MB
    // and MA. Each row's records are asked for well ahead of its writing, the application's
    // first, its applicant's once the application has come, so that the processor waits for
    // many of them at once rather than for each in turn.
    constexpr size_t kAhead = 16;
    const TMC& list = MC[k];
    const int32_t* const items = list.Items.data();
    // The arrays' bounds held here: every byte written below might otherwise be the arrays'
    // own, and have them read again for each row.
    const TMB* const mb = MB.data();
    const TMA* const ma = MA.data();
    const size_t nb = MB.size(), na = MA.size();
    auto application = [&](size_t pos) -> const TMB* {
        return static_cast<uint32_t>(items[pos]) < nb ? mb + items[pos] : nullptr;
    };
    auto applicant = [&](const TMB* b) -> const TMA* {
        return b && static_cast<uint32_t>(b->Abit) < na ? ma + b->Abit : nullptr;
    };
    constexpr size_t kNum = TCsvOut::kNumRoom + 1; // a number and the separator after it
    for (size_t pos = from; pos < to; ++pos) {
        if (pos + 2 * kAhead < to)
            if (const TMB* b = application(pos + 2 * kAhead))
                __builtin_prefetch(b);
        if (pos + kAhead < to)
            if (const TMA* a = applicant(application(pos + kAhead))) {
                const char* at = reinterpret_cast<const char*>(a);
                __builtin_prefetch(at); // a record spans two cache lines
                __builtin_prefetch(at + sizeof(TMA) - 1);
            }
        const TMB* const app = application(pos);
        const TMA* const who = applicant(app);
        if (!who)
            continue;
        const TMB& b = *app;
        const TMA& a = *who;
        char* o = out.RowRoom(lead.Bytes.size() + TCsvOut::Room1251(a.RegNom.size()) +
                              TCsvOut::Room1251(a.FIO.size()) + 9 * kNum);
        if (lead.Size <= TLead::kPadded) // list and code
            std::memcpy(o, lead.Bytes.data(), TLead::kPadded);
        else
            std::memcpy(o, lead.Bytes.data(), lead.Size);
        o += lead.Size;
        o = TCsvOut::PutNum(o, pos + 1);
        *o++ = ',';
        o = TCsvOut::Put1251(o, a.RegNom);
        *o++ = ',';
        o = TCsvOut::Put1251(o, a.FIO);
        *o++ = ',';
        *o++ = a.Orig != 0 ? '1' : '0';
        *o++ = ',';
        o = TCsvOut::PutNum(o, b.Prior);
        *o++ = ',';
        o = TCsvOut::PutNum(o, b.SumBal);
        *o++ = ',';
        o = TCsvOut::PutNum(o, b.ProfBal);
        *o++ = ',';
        o = TCsvOut::PutNum(o, a.AttBal);
        *o++ = ',';
        o = TCsvOut::PutNum(o, a.Lgota);
        *o++ = ',';
        *o++ = pos < list.Plan ? '1' : '0';
        *o++ = '\n';
        out.RowEnd(o);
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
    std::vector<TLead> leads;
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
