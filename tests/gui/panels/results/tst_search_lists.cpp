// The search over the lists the window itself shows: the dataset at start-up, the user's own
// application after a run, and the position forgotten by runs and registrations.
#include "search_fixture.h"

#include "gui/widgets/colors.h"
#include "gui/widgets/controls.h"

#include <QComboBox>
#include <QPushButton>

using sx::CellColor;
using sx::TCell;
using sx::TWindow;

namespace {

bool Choose(QComboBox* box, const char* utf8) {
    const int index = box->findText(QString::fromUtf8(utf8));
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    emit box->activated(index);
    return true;
}

// A form that registers: the first choice on the fourth tab, the second on the first tab, so
// that priority order and tab order differ.
bool FillForm(TFormMain& f) {
    Ctl<QLineEdit>(f, "e101a")->setText(QString::fromUtf8("Петров"));
    Ctl<QLineEdit>(f, "e102i")->setText(QString::fromUtf8("Пётр"));
    Ctl<QLineEdit>(f, "e103i")->setText(QString::fromUtf8("Петрович"));
    Ctl<QLineEdit>(f, "e174n")->setText("10");
    Ctl<QLineEdit>(f, "e175n")->setText("5");
    Ctl<QLineEdit>(f, "e176n")->setText("1");
    Ctl<QLineEdit>(f, "e140n")->setText("95");
    Ctl<QLineEdit>(f, "e143n")->setText("95");
    Ctl<QLineEdit>(f, "e158n")->setText("95");
    return Choose(Ctl<QComboBox>(f, "c121r"), "140106 - Энергообеспечение предприятий") &&
           Choose(Ctl<QComboBox>(f, "c122r"), "140101 - Тепловые электрические станции");
}

QPushButton* Button(TFormMain& f, const QString& name) {
    return f.findChild<QPushButton*>(name);
}

bool operator==(const TCell& a, const TCell& b) {
    return a.Grid == b.Grid && a.Col == b.Col && a.Row == b.Row;
}

} // namespace

class TestSearchLists final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TWindowFixture::InitOnce(); }

    void datasetAtStartUp_data();
    void datasetAtStartUp();
    void userVisitedInEveryList_data();
    void userVisitedInEveryList();
    void runOrRegistrationForgetsTheHit_data();
    void runOrRegistrationForgetsTheHit();
};

void TestSearchLists::datasetAtStartUp_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("part");
    QTest::newRow("benefit") << "конкурса" << 9 << "Вне конкурса";
    QTest::newRow("joined codes") << "1401" << 3 << "1401";
}

// Right after start-up the reserve list holds every applicant; the first hit lies in it.
void TestSearchLists::datasetAtStartUp() {
    QFETCH(QString, typed);
    QFETCH(int, col);
    QFETCH(QString, part);
    TWindow w;
    QVERIFY(w.Active);
    Ctl<QLineEdit>(w.F(), "eFind")->setText(typed);
    w.Enter();
    const TCell hit = w.Hit();
    QCOMPARE(w.CheckHit({Ctl<TStringGrid>(w.F(), "sgOB"), col, hit.Row}), QString());
    QVERIFY(Q(Ctl<TStringGrid>(w.F(), "sgOB")->Cell(col, hit.Row)).contains(part));
    QCOMPARE(w.Shown(), QStringList());
}

void TestSearchLists::userVisitedInEveryList_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<int>("rows"); // rows that hold "E001"
    QTest::newRow("all applications") << "bKonk" << 2;
    QTest::newRow("originals and copies") << "bPrikazKop" << 1;
    QTest::newRow("originals, copy handed in") << "bPrikazOr" << 1;
}

// After the user's registration and a run, Enter with "E001" visits his rows one by one, the
// reserve list first and then the specialty grids in tab order, and wraps to the first.
void TestSearchLists::userVisitedInEveryList() {
    QFETCH(QString, run);
    QFETCH(int, rows);
    TWindow w;
    QVERIFY(w.Active);
    TFormMain& f = w.F();
    QVERIFY(FillForm(f));
    if (run == "bPrikazOr")
        QVERIFY(Choose(Ctl<QComboBox>(f, "c171u"), "Копия")); // so he stays in the reserve list
    Ctl<QPushButton>(f, "bAdd")->click();
    QCOMPARE(w.Shown().size(), 1);
    Button(f, run)->click();
    QCOMPARE(w.Shown().size(), 2);

    std::vector<TCell> expected;
    auto collect = [&](TStringGrid* grid) {
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->Cell(1, r) == "E001")
                expected.push_back({grid, 1, r});
    };
    collect(Ctl<TStringGrid>(f, "sgOB"));
    for (int i = 0; i < w.KonkCount(); ++i)
        collect(w.Konk(i));
    QCOMPARE(int(expected.size()), rows);
    if (run == "bPrikazOr")
        QVERIFY(expected[0].Grid == Ctl<TStringGrid>(f, "sgOB"));

    w.ShowApplication();
    w.Type("E001");
    for (size_t k = 0; k <= expected.size(); ++k) {
        w.Enter();
        QCOMPARE(w.CheckHit(expected[k % expected.size()]), QString());
    }
    QCOMPARE(w.Shown().size(), 2);
}

void TestSearchLists::runOrRegistrationForgetsTheHit_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("originals") << "bPrikazOr";
    QTest::newRow("originals and copies") << "bPrikazKop";
    QTest::newRow("all applications") << "bKonk";
    QTest::newRow("registration") << "bAdd";
}

// The same action twice leaves the same lists; after the second one the last hit is
// forgotten and no longer painted, and the search starts again from the top.
void TestSearchLists::runOrRegistrationForgetsTheHit() {
    QFETCH(QString, action);
    TWindow w;
    QVERIFY(w.Active);
    TFormMain& f = w.F();
    QVERIFY(FillForm(f));
    QPushButton* button = Button(f, action);
    QVERIFY(button);
    button->click();

    w.Type("конкурса");
    w.Enter();
    const TCell first = w.Hit();
    w.Enter();
    const TCell second = w.Hit();
    QVERIFY(first.Grid && second.Grid && !(first == second));
    QCOMPARE(CellColor(second.Grid, second.Col, second.Row), VclColor(clLightBlue));

    button->click();
    QVERIFY(w.NoHit());
    ShowControl(second.Grid);
    const QColor after = CellColor(second.Grid, second.Col, second.Row);
    QVERIFY(after.isValid());
    QVERIFY(after != VclColor(clLightBlue));
    w.Enter();
    QCOMPARE(w.CheckHit(first), QString());
}

QTEST_MAIN(TestSearchLists)
#include "tst_search_lists.moc"
