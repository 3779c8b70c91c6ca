// A check of the core without any Qt: the text conversions, the three modes on the embedded
// day with both engines, and the user's application. It is the core's test where QtTest is
// missing (configured with -DABITRON_GUI=OFF on a machine without Qt) and runs everywhere else
// too, so that it cannot rot. The QtTest programs hold the full tables.
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"
#include "entry/form.h"
#include "konk/mode.h"
#include "konk/stats.h"
#include "text/cp1251.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

int gFailures = 0;

void Check(bool ok, const char* what, int line) {
    if (!ok) {
        ++gFailures;
        std::fprintf(stderr, "core_check.cpp:%d: failed: %s\n", line, what);
    }
}

#define CHECK(cond) Check((cond), #cond, __LINE__)

struct TFigures {
    long Placed = 0;
    long Vacant = 0;
};

TFigures Figures() {
    TFigures f;
    for (const TMC& l : MC) {
        const long within = std::min<long>(l.Count, l.Plan);
        f.Placed += within;
        f.Vacant += l.Plan - within;
    }
    return f;
}

void CheckText() {
    CHECK(!utf8::Valid("\xC0\xAC"));         // overlong comma
    CHECK(!utf8::Valid("\xED\xA0\x80"));     // surrogate
    CHECK(!utf8::Valid("\xF4\x90\x80\x80")); // above U+10FFFF
    CHECK(!utf8::Valid("\xD0"));             // truncated
    CHECK(utf8::Valid("\xF0\x9F\x98\x80"));
    CHECK(!cp::Representable("\xC0\xAC"));
    CHECK(cp::FromUtf8("\xC0\xAC") == "??");
    CHECK(cp::FromUtf8("\xD0\x81\xD1\x91") == "\xA8\xB8"); // Ё ё
    CHECK(cp::FromUtf8("\xC3\xBC") == "?");                // ü
    for (int c = 0; c < 256; ++c) {
        const std::string b(1, static_cast<char>(c));
        CHECK(cp::FromUtf8(cp::ToUtf8(b)) == b);
    }
}

void CheckModes() {
    CreateLists();
    LoadData();
    CHECK(MC.size() == 46);
    CHECK(MA.size() == 1948);
    CHECK(MB.size() == 7285);
    for (bool fast : {true, false}) {
        ApplyMode(TMode::PrikazOr, fast);
        const TFigures or1 = Figures();
        CHECK(or1.Placed == 593 && or1.Vacant == 109);
        CHECK(OnlyOrig && !AllApps);
        ApplyMode(TMode::PrikazKop, fast);
        const TFigures kop = Figures();
        CHECK(kop.Placed == 682 && kop.Vacant == 20);
        ApplyMode(TMode::Konk, fast);
        long entries = 0;
        for (const TMC& l : MC)
            entries += l.Count;
        CHECK(entries == 7285);
        CHECK(!OnlyOrig && AllApps);
        CHECK(ComputeStat().Count[2] == 1948);
    }
}

void CheckForm() {
    TFormValues f;
    f.Surname = cp::FromUtf8("Иванов");
    f.Name = cp::FromUtf8("Пётр");
    f.Patronymic = cp::FromUtf8("Сергеевич");
    f.Document = cp::FromUtf8("Оригинал");
    f.Benefit = cp::FromUtf8("Нет");
    f.Rows[0] = {cp::FromUtf8("ТЭФ"), cp::FromUtf8("140101 - Тепловые электрические станции")};
    f.Ekz = {"100", "100", "", "", "", "", "100", ""};
    f.Count5 = std::string("4");
    f.Count4 = std::string("1");
    f.Count3 = std::string("3");
    CHECK(!CountsInError(f));
    TFormValues none = f;
    none.Count5.clear();
    none.Count4.clear();
    none.Count3.clear();
    CHECK(CountsInError(none));

    const size_t applicants = MA.size();
    StoreMyRecords(f, true);
    CHECK(MA.size() == applicants + 1);
    CHECK(MA.back().FIO == cp::FromUtf8("Иванов П.С."));
    CHECK(MA.back().AttBal == 412);
    CHECK(MB.back().SumBal == 300 && MB.back().ProfBal == 100);
    ApplyMode(TMode::PrikazOr);
    CHECK(RowVerdicts(f)[0] == TRowVerdict::Pass);
    CHECK(RowVerdicts(f)[1] == TRowVerdict::None);
}

} // namespace

int main() {
    ConfTree = &Catalogue();
    CheckText();
    CheckModes();
    CheckForm();
    if (gFailures == 0)
        std::printf("core_check: all checks passed\n");
    return gFailures == 0 ? 0 : 1;
}
