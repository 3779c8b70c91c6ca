// The user's rows after a competition run: light green where his application passes, light red
// where it does not; and his row in the lists, the reserve list and the statistics.
#include "data/loader.h"
#include "data/model.h"
#include "form_fixture.h"
#include "gui/widgets/statusbar.h"
#include "gui/widgets/stringgrid.h"
#include "konk/konk.h"

#include <QDir>
#include <QPushButton>

namespace {

const char* const kTes = "140101 - Тепловые электрические станции"; // мат+физ+рус
const char* const kDoc = "032001 - Документоведение и документационное обеспечение управления";

int ListOf(const std::string& code) {
    for (size_t i = 0; i < MC.size(); ++i)
        if (MC[i].Code == code)
            return static_cast<int>(i);
    return -1;
}

// The grid row of the user in a grid, 0 when he is not in it.
int UserRow(const TStringGrid* grid) {
    for (int r = 1; grid && r < grid->RowCount(); ++r)
        if (grid->Cell(1, r) == "E001" && grid->RowHeight(r) != -1)
            return r;
    return 0;
}

// Saves a picture of the first page when ABITRON_GRAB_DIR names a folder.
void Grab(TFormMain& f, const char* name) {
    const QString dir = qEnvironmentVariable("ABITRON_GRAB_DIR");
    if (dir.isEmpty())
        return;
    Ctl<QTabWidget>(f, "PageControl")->setCurrentWidget(Ctl<QWidget>(f, "TabShow"));
    f.grab().save(QDir(dir).filePath(name));
}

} // namespace

class TestResults : public QObject {
    Q_OBJECT
    TFormFixture Fx;

    TFormMain& F() { return *Fx.Form; }

    // Top results in mathematics and physics for ТЭФ's first specialty (260 in all), results
    // near the minimum for Документоведение (110).
    void FillStrongAndWeak() {
        Ctl<QLineEdit>(F(), "e101a")->setText(Qs("Иванов"));
        Ctl<QLineEdit>(F(), "e102i")->setText(Qs("Иван"));
        Ctl<QLineEdit>(F(), "e103i")->setText(Qs("Иванович"));
        Ctl<QLineEdit>(F(), "e174n")->setText("5");
        Ctl<QLineEdit>(F(), "e175n")->setText("3");
        Ctl<QLineEdit>(F(), "e176n")->setText("0");
        Ctl<QLineEdit>(F(), "e140n")->setText("100");
        Ctl<QLineEdit>(F(), "e143n")->setText("100");
        Ctl<QLineEdit>(F(), "e158n")->setText("60");
        Ctl<QLineEdit>(F(), "e149n")->setText("30");
        Ctl<QLineEdit>(F(), "e161n")->setText("20");
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        QVERIFY(Choose(Fx.Spec(2), Qs(kDoc)));
    }
    void ExpectRows(bool (*row1)(const QWidget*), bool (*row2)(const QWidget*)) {
        QVERIFY(row1(Fx.Fak(1)) && row1(Fx.Spec(1)));
        QVERIFY(row2(Fx.Fak(2)) && row2(Fx.Spec(2)));
        for (int r = 3; r <= 5; ++r)
            QVERIFY(IsWindow(Fx.Fak(r)) && IsWindow(Fx.Spec(r)));
    }
    // The user's application to the list of this code.
    int32_t MyApp(const std::string& code) {
        for (size_t i = MemoBCount(); i < MB.size(); ++i)
            if (MC[MB[i].Spec].Code == code)
                return static_cast<int32_t>(i);
        return -1;
    }

private slots:
    void init() { Fx.Make(); }
    void cleanup() { Fx.Drop(); }

    void strongAndWeakRows() {
        FillStrongAndWeak();
        Ctl<QPushButton>(F(), "bAdd")->click();
        Ctl<QPushButton>(F(), "bPrikazKop")->click();
        QCOMPARE(Fx.MessagesQ().last(), Qs("Списки сформированы!"));
        // Документоведение is full of better applicants: there is an edge entry to lose to.
        const TMC& doc = MC[ListOf("032001")];
        QCOMPARE(doc.Count, uint32_t(doc.Plan));
        ExpectRows(IsGreen, IsRed);

        // He stands in the list of his first choice, within the plan, and not in reserve.
        const int tes = ListOf("140101");
        QCOMPARE(MA.back().Place, tes);
        TStringGrid* grid = F().GridBySpec("140101");
        const int row = UserRow(grid);
        QVERIFY(row > 0 && row <= MC[tes].Plan);
        QCOMPARE(Q(grid->Cell(2, row)), Qs("Иванов И.И."));
        QCOMPARE(grid->Cell(6, row), std::string("260"));
        QCOMPARE(UserRow(Ctl<TStringGrid>(F(), "sgOB")), 0);
        int placed = 0;
        for (const TMA& a : MA)
            placed += a.Place >= 0;
        QCOMPARE(Ctl<TStringGrid>(F(), "sgStat")->Cell(1, 8), std::to_string(placed));
        Grab(F(), "after-run.png");

        // Registering again replaces the application and empties the lists.
        Ctl<QPushButton>(F(), "bAdd")->click();
        QCOMPARE(Fx.MessagesQ().last(), Qs("Изменения в заявлении приняты!"));
        ExpectRows(IsWindow, IsWindow);
        QCOMPARE(MC[tes].Count, 0u);
        QVERIFY(UserRow(Ctl<TStringGrid>(F(), "sgOB")) > 0);
        Ctl<QPushButton>(F(), "bPrikazKop")->click();
        ExpectRows(IsGreen, IsRed);
    }

    void everyMode_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("originals") << "bPrikazOr";
        QTest::newRow("originals and copies") << "bPrikazKop";
        QTest::newRow("all applications") << "bKonk";
    }
    void everyMode() {
        QFETCH(QString, button);
        FillStrongAndWeak();
        Ctl<QPushButton>(F(), "bAdd")->click();
        F().findChild<QPushButton*>(button)->click();
        ExpectRows(IsGreen, IsRed);
    }

    // With a copy he takes no part in the order of enrolment; his rows still show how his
    // application compares with each list's last entry within the plan.
    void copyInTheOrder() {
        FillStrongAndWeak();
        QVERIFY(Choose(Ctl<QComboBox>(F(), "c171u"), Qs("Копия")));
        Ctl<QPushButton>(F(), "bAdd")->click();
        Ctl<QPushButton>(F(), "bPrikazOr")->click();
        QCOMPARE(MA.back().Place, -1);
        ExpectRows(IsGreen, IsRed);
    }

    void runBeforeRegistrationPaintsNothing() {
        FillStrongAndWeak();
        Ctl<QPushButton>(F(), "bPrikazKop")->click();
        ExpectRows(IsWindow, IsWindow);
    }

    void rowChangeAfterRunClearsColours() {
        FillStrongAndWeak();
        Ctl<QPushButton>(F(), "bAdd")->click();
        Ctl<QPushButton>(F(), "bKonk")->click();
        QVERIFY(IsGreen(Fx.Spec(1)));
        QVERIFY(Choose(Fx.Fak(4), Qs("ЭМФ")));
        ExpectRows(IsWindow, IsWindow);
    }

    // In a full list the last entry within the plan decides: the user as that entry passes,
    // the user just below it does not, and a plan of 0 admits nobody.
    void edgeEntry_data() {
        QTest::addColumn<int>("planFromHim"); // the plan, counted from his position (0-based)
        QTest::addColumn<bool>("green");
        QTest::newRow("he is the last within the plan") << 1 << true;
        QTest::newRow("the last within the plan ranks above him") << 0 << false;
    }
    void edgeEntry() {
        QFETCH(int, planFromHim);
        QFETCH(bool, green);
        FillStrongAndWeak();
        Ctl<QPushButton>(F(), "bAdd")->click();
        Ctl<QPushButton>(F(), "bKonk")->click();
        TMC& tes = MC[ListOf("140101")];
        const int32_t mine = MyApp("140101");
        const auto at = std::find(tes.Items.begin(), tes.Items.end(), mine) - tes.Items.begin();
        QVERIFY(at > 0 && at < tes.Plan);
        tes.Plan = static_cast<uint16_t>(at + planFromHim);
        QVERIFY(tes.Count >= tes.Plan); // full: the comparison decides
        F().ShowMy();
        QVERIFY(green ? IsGreen(Fx.Spec(1)) && IsGreen(Fx.Fak(1))
                      : IsRed(Fx.Spec(1)) && IsRed(Fx.Fak(1)));
    }

    void planZeroIsRed() {
        FillStrongAndWeak();
        Ctl<QPushButton>(F(), "bAdd")->click();
        Ctl<QPushButton>(F(), "bKonk")->click();
        MC[ListOf("140101")].Plan = 0;
        F().ShowMy();
        QVERIFY(IsRed(Fx.Spec(1)) && IsRed(Fx.Fak(1)));
    }

    // The case a user met: both lists keep places vacant after the order of enrolment, so both
    // rows pass, although he ranks below the last entry of the second one.
    void vacantPlacesAreGreen() {
        FillNamesAndCounts(F());
        Ctl<QLineEdit>(F(), "e140n")->setText("26");
        Ctl<QLineEdit>(F(), "e143n")->setText("32");
        Ctl<QLineEdit>(F(), "e158n")->setText("37");
        QVERIFY(Choose(Fx.Spec(1), Qs("140103 - Технология воды и топлива на ТЭС и АЭС")));
        QVERIFY(Choose(Fx.Spec(2), Qs("140105 - Энергетика теплотехнологий")));
        Ctl<QPushButton>(F(), "bAdd")->click();
        Ctl<QPushButton>(F(), "bPrikazOr")->click();
        const TMC& second = MC[ListOf("140105")];
        QVERIFY(second.Count > 0 && second.Count < second.Plan);
        const int32_t mine = MyApp("140105");
        QVERIFY(RanksBelow(mine, second.Items[second.Count - 1]));
        QCOMPARE(MA.back().Place, ListOf("140103")); // placed on his first choice
        ExpectRows(IsGreen, IsGreen);
    }

    // A copy in the order of enrolment is painted by the one rule: by comparison in a full
    // list, as passing in an empty one, strong or weak.
    void copyAgainstEmptyAndFullLists_data() {
        QTest::addColumn<QString>("score");
        QTest::addColumn<bool>("fullGreen");
        QTest::newRow("strong") << "100" << true;
        QTest::newRow("weak") << "40" << false;
    }
    void copyAgainstEmptyAndFullLists() {
        QFETCH(QString, score);
        QFETCH(bool, fullGreen);
        FillNamesAndCounts(F());
        for (const char* exam : {"e140n", "e143n", "e158n"})
            Ctl<QLineEdit>(F(), exam)->setText(score);
        QVERIFY(Choose(Ctl<QComboBox>(F(), "c171u"), Qs("Копия")));
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        QVERIFY(Choose(Fx.Spec(2), Qs("140404 Цел. - Атомные электрические станции и установки")));
        Ctl<QPushButton>(F(), "bAdd")->click();
        Ctl<QPushButton>(F(), "bPrikazOr")->click();
        const TMC& full = MC[ListOf("140101")];
        QVERIFY(full.Count >= full.Plan);
        QCOMPARE(MC[size_t(MB.back().Spec)].Count, 0u);
        QCOMPARE(MA.back().Place, -1);
        ExpectRows(fullGreen ? IsGreen : IsRed, IsGreen);
    }

    // An empty list has a place for everyone, in every mode, for a copy as for an original.
    void emptyList_data() {
        QTest::addColumn<bool>("onlyOrig");
        QTest::addColumn<bool>("allApps");
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("green");
        QTest::newRow("order, original") << true << false << Qs("Оригинал") << true;
        QTest::newRow("order, copy") << true << false << Qs("Копия") << true;
        QTest::newRow("originals and copies, copy") << false << false << Qs("Копия") << true;
        QTest::newRow("all applications, copy") << false << true << Qs("Копия") << true;
    }
    void emptyList() {
        QFETCH(bool, onlyOrig);
        QFETCH(bool, allApps);
        QFETCH(QString, document);
        QFETCH(bool, green);
        FillStrongAndWeak();
        QVERIFY(Choose(Ctl<QComboBox>(F(), "c171u"), document));
        Ctl<QPushButton>(F(), "bAdd")->click(); // every list is empty after a registration
        OnlyOrig = onlyOrig;
        AllApps = allApps;
        F().ShowMy();
        ExpectRows(green ? IsGreen : IsRed, green ? IsGreen : IsRed);
    }

    void applicationOutsideTheLists_data() {
        QTest::addColumn<int>("spec");
        QTest::newRow("-1") << -1;
        QTest::newRow("past the end") << 1000;
    }
    void applicationOutsideTheLists() {
        QFETCH(int, spec);
        FillStrongAndWeak();
        Ctl<QPushButton>(F(), "bAdd")->click();
        Ctl<QPushButton>(F(), "bPrikazKop")->click();
        MB.back().Spec = spec; // the row-2 application
        F().ColorMyReset();
        F().ShowMy();
        ExpectRows(IsGreen, IsWindow);
    }

    // A refused registration after a run leaves the rows as the run painted them: the lists
    // of that run are still on screen. The yellow marks are all it adds.
    void refusedRegistrationKeepsTheColours_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("empty surname") << "e101a"
                                       << "";
        QTest::newRow("mathematics too low") << "e140n"
                                             << "20";
        QTest::newRow("required exam missing") << "e158n"
                                               << "";
        QTest::newRow("no marks") << "e174n"
                                  << "0";
    }
    void refusedRegistrationKeepsTheColours() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        FillStrongAndWeak();
        Ctl<QPushButton>(F(), "bAdd")->click();
        Ctl<QPushButton>(F(), "bPrikazKop")->click();
        ExpectRows(IsGreen, IsRed);
        if (field == "e174n")
            for (const char* count : {"e174n", "e175n", "e176n"})
                Ctl<QLineEdit>(F(), count)->setText("0");
        else
            F().findChild<QLineEdit*>(field)->setText(value);
        Ctl<QPushButton>(F(), "bAdd")->click();
        QCOMPARE(Fx.MessagesQ().last(), Qs("Проверьте корректность данных в выделенных полях!"));
        QVERIFY(IsYellow(F().findChild<QLineEdit*>(field)));
        ExpectRows(IsGreen, IsRed);
        // Mended and registered, the application is new: the lists are empty, so are the colours.
        if (field == "e174n")
            Ctl<QLineEdit>(F(), "e174n")->setText("5");
        else
            F().findChild<QLineEdit*>(field)->setText(field == "e101a" ? Qs("Иванов") : "60");
        Ctl<QPushButton>(F(), "bAdd")->click();
        QCOMPARE(Fx.MessagesQ().last(), Qs("Изменения в заявлении приняты!"));
        ExpectRows(IsWindow, IsWindow);
    }

    void registrationClearsTheSearch() {
        F().Find().Grid = Ctl<TStringGrid>(F(), "sgOB");
        F().Find().Row = 3;
        F().Find().Col = 2;
        FillStrongAndWeak();
        Ctl<QPushButton>(F(), "bAdd")->click();
        QCOMPARE(F().Find().Grid, nullptr);
        QCOMPARE(F().Find().Row, 0);
        QCOMPARE(F().Find().Col, 0);
    }

    void refusedRegistrationPicture() {
        FillStrongAndWeak();
        Ctl<QLineEdit>(F(), "e101a")->setText("Ivanov");
        Ctl<QLineEdit>(F(), "e143n")->clear();
        Ctl<QLineEdit>(F(), "e176n")->setText("70000");
        Ctl<QPushButton>(F(), "bAdd")->click();
        QCOMPARE(Fx.MessagesQ(),
                 QStringList{Qs("Проверьте корректность данных в выделенных полях!")});
        QVERIFY(IsYellow(Ctl<QLineEdit>(F(), "e101a")) && IsYellow(Ctl<QLineEdit>(F(), "e143n")) &&
                IsYellow(Ctl<QLineEdit>(F(), "e176n")));
        Grab(F(), "refused.png");
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestResults t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_results.moc"
