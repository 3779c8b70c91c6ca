// The dataset generator: the embedded lines are exactly its output, it repeats itself, and
// larger datasets keep the format and the believability of the embedded one.
#include "gen/generator.h"
#include "support/dataset_checks.h"

#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/dataset.h"
#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"

#include <QtTest>

#include <fstream>
#include <set>
#include <sstream>

namespace {

// Index of the first line that differs, or -1.
long FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

bool Holds(const std::vector<std::string>& lines, char byte) {
    for (const std::string& l : lines)
        if (l.find(byte) != std::string::npos)
            return true;
    return false;
}

} // namespace

class TestGenerator final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ConfTree = &Catalogue();
        CreateLists();
    }

    void embeddedLinesAreTheGeneratorsOutput() {
        const TGeneratedDataset d = Generate(1, kDatasetSeed);
        QCOMPARE(FirstDifference(d.LinesA, MemoA()), -1L);
        QCOMPARE(FirstDifference(d.LinesB, MemoB()), -1L);
        // the store really carries the awkward bytes
        for (char byte : {'\0', '\r', '\n'})
            QVERIFY(Holds(MemoA(), byte));
    }

    void committedSourceIsUpToDate() {
        std::ifstream in(ABITRON_DATASET_SOURCE, std::ios::binary);
        QVERIFY2(in, ABITRON_DATASET_SOURCE);
        std::ostringstream text;
        text << in.rdbuf();
        QVERIFY2(text.str() == DatasetSource(Generate(1, kDatasetSeed)),
                 "src/data/dataset_lines.cpp differs from the generator's output: regenerate it "
                 "with the target abitron-regen-dataset");
    }

    void sameSeedSameBytes() {
        const TGeneratedDataset a = Generate(2, 12345);
        const TGeneratedDataset b = Generate(2, 12345);
        QCOMPARE(FirstDifference(a.LinesA, b.LinesA), -1L);
        QCOMPARE(FirstDifference(a.LinesB, b.LinesB), -1L);
        const TGeneratedDataset c = Generate(2, 12346);
        QVERIFY(FirstDifference(a.LinesA, c.LinesA) >= 0);
    }

    // Three times the embedded dataset: exact sizes, every line sound, the same checks and
    // about the same demand per place as at scale 1.
    void scaledDatasetIsAsBelievable() {
        LoadData(MemoA(), MemoB());
        const TFigures one = Figures();

        const TGeneratedDataset d = Generate(3, kDatasetSeed);
        QCOMPARE(d.LinesA.size(), size_t(3 * 1948));
        QCOMPARE(d.LinesB.size(), size_t(3 * 7285));
        LoadData(d.LinesA, d.LinesB);
        QCOMPARE(MemoBCount(), d.LinesB.size());
        QCOMPARE(QString::fromStdString(InvariantBreach()), QString());
        QCOMPARE(QString::fromStdString(GroupBreach()), QString());
        QCOMPARE(QString::fromStdString(ExamBreach()), QString());

        const TFigures three = Figures();
        for (int k = 1; k <= 5; ++k)
            QVERIFY(std::abs(three.ByCount[k] - 3 * one.ByCount[k]) <= 3 * 1948 / 50);
        QVERIFY(std::abs(three.Originals - 3 * one.Originals) <= 3 * 1948 / 25);
        // the plans stay those of the catalogue: a third of the scaled demand per place
        for (size_t k = 0; k < MC.size(); ++k)
            QVERIFY2(std::abs(three.Ratio(k) / 3 - one.Ratio(k)) <= 0.25 * one.Ratio(k) + 1,
                     MC[k].Code.c_str());
        std::set<std::string> numbers;
        for (const TMA& a : MA)
            numbers.insert(a.RegNom);
        QCOMPARE(numbers.size(), MA.size());
    }

    // Beyond the 28,799 numbers the format holds, numbers repeat but the user's never occurs.
    void beyondTheNumberSpace() {
        const TGeneratedDataset d = Generate(15, kDatasetSeed);
        QCOMPARE(d.LinesA.size(), size_t(15 * 1948));
        QCOMPARE(d.LinesB.size(), size_t(15 * 7285));
        LoadData(d.LinesA, d.LinesB);
        QCOMPARE(MemoBCount(), d.LinesB.size());
        QCOMPARE(QString::fromStdString(InvariantBreach()), QString());
    }

    void cleanupTestCase() { LoadData(); }
};

QTEST_APPLESS_MAIN(TestGenerator)
#include "tst_generator.moc"
