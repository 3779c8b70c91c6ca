// The import with its files cut into parts for several threads gives exactly what reading each
// file in one piece gives: the same arrays, or the same faults and nothing changed.
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/model.h"
#include "io/file_in.h"
#include "io/import.h"
#include "io/import_rows.h"
#include "io/import_split.h"
#include "par/threads.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <functional>
#include <random>

namespace {

// A dataset of n applicants with one to five applications each, in the export's form.
std::pair<std::string, std::string> Dataset(int n, uint32_t seed) {
    // No name holds a comma or a quote, so a dataset has no quoted field until an edit puts one
    // in.
    static const char* const kNames[] = {"Иванов И.И.", "Петрова А.Б.", "Сидоров В.Г.",
                                         "Ёлкина Е.Ё.", "Smith J."};
    // The generator's numbers depend on the seed alone, and n only decides when the loop stops. A
    // smaller dataset is therefore the beginning of a larger one with the same seed, which
    // growingFileReadAsOpened relies on.
    std::mt19937 rnd(seed);
    std::string a = "index,regnom,fio,orig,attbal,lgota\n";
    std::string b = "index,abit,prior,spec,sumbal,profbal\n";
    int app = 0;
    for (int i = 0; i < n; ++i) {
        // The remainder keeps the number at four digits: 1000 to 9999, then from 1000 again.
        a += std::to_string(i) + "," + std::to_string(1000 + i % 9000) + "," + kNames[rnd() % 5] +
             "," + std::to_string(rnd() % 2) + "," + std::to_string(300 + rnd() % 201) + "," +
             std::to_string(rnd() % 4) + "\n";
        // The count k is drawn once per applicant, while app runs on across all of them as the
        // index of the application.
        for (int p = 1, k = 1 + static_cast<int>(rnd() % 5); p <= k; ++p)
            b += std::to_string(app++) + "," + std::to_string(i) + "," + std::to_string(p) + "," +
                 std::to_string(rnd() % 46) + "," + std::to_string(rnd() % 301) + "," +
                 std::to_string(rnd() % 101) + "\n";
    }
    return {a, b};
}

// Everything an import leaves behind, as one text.
struct TOutcome {
    bool Ok = false;
    std::vector<std::string> Errors;
    std::string Arrays;
    size_t Splits = 0; // imports that went the split way

    // Splits is left out on purpose: it differs between the two ways of reading even when their
    // results are the same, and the tests check it separately.
    bool operator==(const TOutcome& o) const {
        return Ok == o.Ok && Errors == o.Errors && Arrays == o.Arrays;
    }
};

// Puts the global arrays into one string, so that a single comparison covers the number of
// entries, their order and the listed fields.
std::string Arrays() {
    std::string s;
    for (const TMA& a : MA)
        s += a.RegNom + "|" + a.FIO + "|" + std::to_string(a.Orig) + "|" +
             std::to_string(a.AttBal) + "|" + std::to_string(a.Lgota) + "|" +
             std::to_string(a.Place) + "\n";
    for (const TMB& b : MB)
        s += std::to_string(b.Abit) + "," + std::to_string(b.Prior) + "," + std::to_string(b.Spec) +
             "," + std::to_string(b.SumBal) + "," + std::to_string(b.ProfBal) + "\n";
    return s;
}

// Before each import the arrays hold a mark, which a refused import must leave.
void Mark() {
    // One applicant and two applications, a state that an accepted import replaces.
    MA.assign(1, TMA{});
    MA[0].FIO = "mark";
    MB.assign(2, TMB{});
}

bool WriteFile(const QString& path, const std::string& text) {
    // Binary mode keeps the line ends as given; text mode on Windows would turn each line feed
    // into CR LF.
    std::ofstream f(path.toStdString(), std::ios::binary);
    f << text;
    // Flushing before the state is tested brings out errors that appear only when the buffer is
    // written.
    return static_cast<bool>(f.flush());
}

// threads 1: in one piece.
TOutcome Run(const std::string& a, const std::string& b, unsigned threads, bool files) {
    // The object has a name so that it lives until Run returns; an unnamed one would be gone
    // before the import starts.
    const par::TForcedThreads forced(threads);
    Mark();
    TOutcome r;
    // The counter runs on from import to import, so only the difference belongs to this one.
    const size_t before = SplitImports();
    if (files) {
        // The folder is removed at the end of this block, when the import has already finished.
        QTemporaryDir dir;
        const QString pa = dir.filePath("a.csv"), pb = dir.filePath("b.csv");
        // QVERIFY returns without a value and cannot be used in a function that returns an
        // outcome, so a failure here stops the program.
        if (!WriteFile(pa, a) || !WriteFile(pb, b))
            qFatal("cannot write the test files");
        r.Ok = ImportDataset(pa.toStdString(), pb.toStdString(), r.Errors);
        // The messages name the files; the temporary folder differs from run to run.
        for (std::string& e : r.Errors)
            if (e.rfind(pa.toStdString(), 0) == 0)
                e = "a.csv" + e.substr(pa.size());
            else if (e.rfind(pb.toStdString(), 0) == 0)
                e = "b.csv" + e.substr(pb.size());
    } else {
        r.Ok = ImportDatasetText("a.csv", a, "b.csv", b, r.Errors);
    }
    r.Arrays = Arrays();
    r.Splits = SplitImports() - before;
    return r;
}

using TEdit = std::function<void(std::string& a, std::string& b)>;

// Position of the start of line k (from 0) of text.
size_t LineStart(const std::string& text, int k) {
    // Expects text with at least k line breaks. Past the last one find gives npos, and npos + 1 is
    // 0, so the search would start over from the beginning.
    size_t p = 0;
    for (int i = 0; i < k; ++i)
        p = text.find('\n', p) + 1;
    return p;
}

// Puts value in place of field f (from 0) of line k.
void SetField(std::string& text, int k, int f, const std::string& value) {
    // Commas are counted plainly, so no field before f may have one inside quotes. The value goes
    // in as it is; a caller who wants quotes must include them.
    size_t p = LineStart(text, k);
    for (int i = 0; i < f; ++i)
        p = text.find(',', p) + 1;
    // Without a comma or break behind the field e is npos, and replace then cuts to the end of the
    // text.
    const size_t e = text.find_first_of(",\n", p);
    text.replace(p, e - p, value);
}

} // namespace

// The macro specializes a Qt template and so must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TEdit)

class TestImportSplit final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void partsGiveWhatOnePieceGives_data();
    void partsGiveWhatOnePieceGives();
    void faultsAtEveryLineOfASmallDataset();
    void randomFaultsAreToldAlike();
    void growingFileReadAsOpened();
};

void TestImportSplit::initTestCase() {
    ConfTree = &Catalogue();
    CreateLists();
    QCOMPARE(MC.size(), size_t(46));
}

void TestImportSplit::partsGiveWhatOnePieceGives_data() {
    QTest::addColumn<TEdit>("edit");
    QTest::addColumn<bool>("splits"); // whether the split way may finish the import itself

    auto row = [](const char* name, bool splits, TEdit edit) {
        QTest::newRow(name) << edit << splits;
    };
    auto replaceAll = [](std::string& s, const std::string& from, const std::string& to) {
        // The search goes on behind the inserted text. Otherwise the line feed inside a new "\r\n"
        // would be found again and the loop would not end.
        for (size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size())
            s.replace(p, from.size(), to);
    };
    row("as exported", true, [](std::string&, std::string&) {});
    // Captures by value, because the edit is kept in the table and runs after this function has
    // returned; a reference to replaceAll would be dangling by then.
    row("CR LF line ends", true, [=](std::string& a, std::string& b) {
        replaceAll(a, "\n", "\r\n");
        replaceAll(b, "\n", "\r\n");
    });
    row("byte order marks", true, [](std::string& a, std::string& b) {
        a = "\xEF\xBB\xBF" + a;
        b = "\xEF\xBB\xBF" + b;
    });
    row("no last line break", true, [](std::string& a, std::string& b) {
        a.pop_back();
        b.pop_back();
    });
    // The data ends in a lone carriage return, which must still pass as the end of the last row.
    row("a CR for the last line break", true, [](std::string& a, std::string& b) {
        a.back() = '\r';
        b.back() = '\r';
    });
    // There are no rows to share out, yet the import must succeed and count as split.
    row("headers only", true, [](std::string& a, std::string& b) {
        a.resize(a.find('\n') + 1);
        b.resize(b.find('\n') + 1);
    });
    row("a header without a line break", true, [](std::string& a, std::string& b) {
        a.resize(a.find('\n'));
        b.resize(b.find('\n'));
    });
    row("a quoted name", false,
        [](std::string& a, std::string&) { SetField(a, 50, 2, "\"Кто-то, \"\"в кавычках\"\"\""); });
    // A line break no longer marks the end of a record here, so a part that began after it would
    // start inside a field.
    row("a line break inside quotes", false,
        [](std::string& a, std::string&) { SetField(a, 120, 2, "\"Имя\nФамилия\""); });
    row("an empty line in the middle", false,
        [](std::string& a, std::string&) { a.insert(LineStart(a, 200), 1, '\n'); });
    row("an empty last line", false, [](std::string&, std::string& b) { b += "\n"; });
    row("a wrong index", false, [](std::string&, std::string& b) { SetField(b, 400, 0, "7"); });
    row("abit out of order", false, [](std::string&, std::string& b) {
        // Two neighbouring lines of different applicants swap their abit fields.
        for (int k = 300;; ++k) {
            const size_t p = LineStart(b, k), q = LineStart(b, k + 1);
            const size_t fp = b.find(',', p) + 1, fq = b.find(',', q) + 1;
            const std::string ap = b.substr(fp, b.find(',', fp) - fp);
            const std::string aq = b.substr(fq, b.find(',', fq) - fq);
            if (ap == aq)
                continue;
            // The later field is replaced first. If the two numbers differ in length, as 99 and
            // 100 do, replacing the earlier one first would shift fq.
            b.replace(fq, aq.size(), ap);
            b.replace(fp, ap.size(), aq);
            return;
        }
    });
    // The dataset has 700 applicants, so the last valid abit is 699.
    row("abit beyond the applicants", false,
        [](std::string&, std::string& b) { SetField(b, 5, 1, "999999"); });
    row("an applicant fewer", false, [](std::string& a, std::string&) {
        // The last applicant goes: his applications now point past the end.
        a.resize(a.rfind('\n', a.size() - 2) + 1);
    });
    // The mark is allowed only at the start of the file. A part that happens to begin on this line
    // must not skip it as if the file began there.
    row("a byte order mark at a line start", false, [](std::string& a, std::string&) {
        const size_t p = LineStart(a, 250);
        a = a.substr(0, p) + "\xEF\xBB\xBF" + a.substr(p);
    });
    // Valid UTF-8 for U+4E00, a character the code page does not have.
    row("a name Windows-1251 cannot hold", false,
        [](std::string& a, std::string&) { SetField(a, 100, 2, "\xE4\xB8\x80"); });
    // With its other fields the line is still accepted, and by the split way; the next case, with
    // 70,000 letters, is not.
    row("a long name within the line bound", true,
        [](std::string& a, std::string&) { SetField(a, 300, 2, std::string(65'000, 'x')); });
    row("a line past the bound", false,
        [](std::string& a, std::string&) { SetField(a, 300, 2, std::string(70'000, 'x')); });
    row("a quoted line past the bound", false, [](std::string&, std::string& b) {
        SetField(b, 30, 5, '"' + std::string(70'000, '1') + '"');
    });
    // The quote opens a record after the last row and nothing closes it, so both the bound and the
    // end of the data lie inside the quotes.
    row("an unclosed quote past the bound", false,
        [](std::string& a, std::string&) { a += '"' + std::string(70'000, 'x'); });
    row("a bad header", false, [](std::string& a, std::string&) { a[2] = 'X'; });
    row("a bad header in the second file", false, [](std::string&, std::string& b) { b[0] = 'X'; });
}

void TestImportSplit::partsGiveWhatOnePieceGives() {
    QFETCH(TEdit, edit);
    QFETCH(bool, splits);
    // Every applicant has at least one application, so both files have more than 700 lines and the
    // line numbers used by the edits exist.
    auto [a, b] = Dataset(700, 7);
    edit(a, b);
    for (bool files : {false, true}) {
        const TOutcome whole = Run(a, b, 1, files);
        // Makes sure the reference was really read in one piece; otherwise the split way would be
        // compared with itself.
        QCOMPARE(whole.Splits, size_t(0));
        // Two equal refusals would also compare as the same, so data meant to be good must be seen
        // to be accepted.
        if (splits)
            QVERIFY2(whole.Ok, whole.Errors.empty() ? "" : whole.Errors[0].c_str());
        // Different counts move the places where the files are cut.
        for (unsigned threads : {2u, 3u, 5u, 7u, 16u}) {
            const TOutcome parts = Run(a, b, threads, files);
            QVERIFY2(
                parts == whole,
                qPrintable(QString("threads %1, %2").arg(threads).arg(files ? "files" : "text")));
            // Good data that the split way can read is read that way, and nothing else is.
            QCOMPARE(parts.Splits, size_t(splits ? 1 : 0));
        }
    }
}

// With as many parts as lines nearly every line begins a part, so each fault below lands where
// two parts meet at least once.
void TestImportSplit::faultsAtEveryLineOfASmallDataset() {
    const auto [a0, b0] = Dataset(20, 3);
    const int linesA = static_cast<int>(std::count(a0.begin(), a0.end(), '\n'));
    const int linesB = static_cast<int>(std::count(b0.begin(), b0.end(), '\n'));
    auto field = [](const std::string& text, int k, int f) {
        size_t p = LineStart(text, k);
        for (int i = 0; i < f; ++i)
            p = text.find(',', p) + 1;
        return text.substr(p, text.find_first_of(",\n", p) - p);
    };
    // Requires the fault to be found in one piece first, then the same outcome in parts. A failed
    // check ends only this call, so the loops below go on to the next line.
    auto same = [](const std::string& a, const std::string& b, const char* what, int k) {
        const TOutcome whole = Run(a, b, 1, false);
        QVERIFY2(!whole.Ok, qPrintable(QString("%1 at line %2 not found").arg(what).arg(k)));
        for (unsigned threads : {16u, 5u})
            QVERIFY2(
                Run(a, b, threads, false) == whole,
                qPrintable(QString("%1 at line %2, threads %3").arg(what).arg(k).arg(threads)));
    };
    int swaps = 0;
    for (int k = 1; k + 1 < linesB; ++k) {
        const std::string x = field(b0, k, 1), y = field(b0, k + 1, 1);
        // Within one applicant a swap would change nothing and leave no fault to find.
        if (x == y)
            continue;
        std::string b = b0;
        SetField(b, k, 1, y);
        SetField(b, k + 1, 1, x);
        same(a0, b, "abit out of order", k);
        ++swaps;
    }
    // Twenty applicants meet at 19 places, so a much smaller count would mean the loop had passed
    // them by.
    QVERIFY(swaps > 10);
    for (int k = 1; k < linesA; ++k) {
        const size_t p = LineStart(a0, k);
        same(a0.substr(0, p) + "\xEF\xBB\xBF" + a0.substr(p), b0, "a byte order mark", k);
        same(a0.substr(0, p) + "\n" + a0.substr(p), b0, "an empty line", k);
    }
    for (int k = 1; k < linesB; ++k) {
        std::string b = b0;
        // Line k should hold index k - 1, so this is off by one and still looks like a plausible
        // number.
        SetField(b, k, 0, std::to_string(k));
        same(a0, b, "a wrong index", k);
    }
}

// Random small damage anywhere, including right at the places where the files are cut.
void TestImportSplit::randomFaultsAreToldAlike() {
    const auto [a0, b0] = Dataset(300, 11);
    std::mt19937 rnd(2024);
    static const std::string kBytes[] = {",", "\n", "\r",           "\"",   "-",    "x",
                                         "0", "9",  "\xEF\xBB\xBF", "\xD0", "\r\n", ",,"};
    int faulty = 0;
    for (int trial = 0; trial < 400; ++trial) {
        std::string a = a0, b = b0;
        std::string& s = rnd() % 3 == 0 ? a : b;
        // Smaller than the size, so there is a byte to erase or replace at this position.
        const size_t at = rnd() % s.size();
        switch (rnd() % 3) {
        case 0:
            s.insert(at, kBytes[rnd() % std::size(kBytes)]);
            break;
        case 1:
            // Up to three bytes, so a whole line end together with the start of the next row can
            // go.
            s.erase(at, 1 + rnd() % 3);
            break;
        default:
            // Only the first byte of the entry is used: EF for the byte order mark, a carriage
            // return for CR LF.
            s[at] = kBytes[rnd() % std::size(kBytes)][0];
            break;
        }
        // 40 of the 400 trials go through files on disk.
        const bool files = trial % 10 == 0;
        const TOutcome whole = Run(a, b, 1, files);
        // Between 2 and 16 threads.
        const TOutcome parts = Run(a, b, 2 + rnd() % 15, files);
        faulty += !whole.Ok;
        QVERIFY2(parts == whole, qPrintable(QString("trial %1").arg(trial)));
    }
    // Trials that leave the data good compare only accepted imports, so more than half must be
    // refused for the messages to be tested.
    QVERIFY(faulty > 200); // the damage mostly shows
}

// Rows written behind a file after it was opened are not read, however many threads read it:
// both ways read the size seen at the opening.
void TestImportSplit::growingFileReadAsOpened() {
    const auto [a, b] = Dataset(3000, 11);
    // The reference comes from the text as it was before the files grow.
    const TOutcome opened = Run(a, b, 1, false);
    QVERIFY(opened.Ok);
    const auto [moreA, moreB] = Dataset(3500, 11); // the same rows and more behind them
    for (unsigned threads : {1u, 16u}) {
        QTemporaryDir dir;
        const QString pa = dir.filePath("a.csv"), pb = dir.filePath("b.csv");
        QVERIFY(WriteFile(pa, a) && WriteFile(pb, b));
        // These stay open while WriteFile rewrites the same paths with longer text. The new text
        // begins with the old, so the bytes up to the size seen at the opening do not change.
        TFileIn fa, fb;
        QVERIFY(fa.Open(pa.toStdString(), kMaxFileBytes));
        QVERIFY(fb.Open(pb.toStdString(), kMaxFileBytes));
        QVERIFY(WriteFile(pa, moreA) && WriteFile(pb, moreB));
        const par::TForcedThreads forced(threads);
        const size_t before = SplitImports();
        TOutcome r;
        // ImportDatasetFiles fills the arrays it is given, so they are moved into MA and MB below,
        // where Arrays() looks for them.
        std::vector<TMA> newA;
        std::vector<TMB> newB;
        r.Ok = ImportDatasetFiles(fa, fb, newA, newB, r.Errors);
        r.Splits = SplitImports() - before;
        // One thread must read in one piece and sixteen in parts, so the loop covers both ways.
        QCOMPARE(r.Splits, size_t(threads > 1 ? 1 : 0));
        MA = std::move(newA);
        MB = std::move(newB);
        r.Arrays = Arrays();
        QVERIFY2(r == opened, qPrintable(QString("threads %1").arg(threads)));
    }
}

QTEST_GUILESS_MAIN(TestImportSplit)
#include "tst_import_split.moc"
