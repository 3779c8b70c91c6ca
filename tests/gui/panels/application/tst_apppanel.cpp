// The application panel on its own, without the main window: it registers its controls in
// design order, and a registration tells its owner through the two hooks, once each, only
// when the form is accepted.
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/loader.h"
#include "data/model.h"
#include "entry/scores.h"
#include "gui/panels/application/apppanel.h"
#include "gui/widgets/components.h"
#include "gui/widgets/designer.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The accepted-form test finds this item with findText, which wants the whole text, so it must
// match the catalogue letter for letter.
const char* const kTes = "140101 - Тепловые электрические станции"; // мат+физ+рус

} // namespace

// Each test builds a TPanel of its own and drives it through its controls. What the panel reports
// lands in the members here: dialog texts in Messages, and the two owner hooks in Stored and
// Statuses.
class TestAppPanel : public QObject {
    Q_OBJECT

    std::vector<std::string> Messages;
    TAnsweringDialogs Dialogs; // in place from the test object's start to its end
    std::vector<std::string> Statuses;
    int Stored = 0;

    // Member order matters: Designer takes Components, and Panel takes both, so they must be built
    // before it. Destruction runs the other way, so Panel goes first and Parent last.
    struct TPanel {
        QWidget Parent;
        TComponentList Components;
        TDesigner Designer{Components};
        TApplicationPanel Panel;
        explicit TPanel(TestAppPanel* t)
            : Panel(
                  Components, Designer, [t] { ++t->Stored; },
                  [t](const std::string& text) { t->Statuses.push_back(text); }) {
            Panel.Build(&Parent);
            Panel.FillLists();
            Panel.ResetSpecBoxes();
            // State 1 stands for a form not yet registered; the accepted-form test expects 2 after
            // its first registration.
            Panel.MyState = 1;
        }
        template <class T> T* Get(const char* name) { return Ctl<T>(Parent, name); }
    };

private slots:
    void initTestCase() {
        TWindowFixture::InitOnce();
        Dialogs.OnMessage = [this](const std::string& text) { Messages.push_back(text); };
        ConfTree = &Catalogue();
    }
    // Runs before each test, so the exact comparisons of Messages, Statuses and Stored see that
    // test's calls and no earlier ones.
    void init() {
        LoadData();
        Messages.clear();
        Statuses.clear();
        Stored = 0;
    }

    void buildsTheFormInDesignOrder() {
        TPanel p(this);
        QStringList names;
        for (QObject* c : p.Components.Items())
            names << c->objectName();
        QCOMPARE(names.size(), 60);
        QCOMPARE(names.first(), QString("GroupBox4"));
        QCOMPARE(names.last(), QString("bAdd"));
        // Indexes 15 to 18 hold the first row's label, its two boxes and its delete button, which
        // shows that the controls of a row are registered together.
        QCOMPARE(names.mid(15, 4), (QStringList{"lSpec1", "c116i", "c121r", "sbDelSpec1"}));
        QCOMPARE(p.Panel.Fields().size(), size_t(26));
        QCOMPARE(p.Panel.FakBox(5), p.Get<QComboBox>("c120i"));
        QCOMPARE(p.Panel.SpecBox(1), p.Get<QComboBox>("c121r"));
        QCOMPARE(p.Panel.EkzEdit(EkzNames.back()), p.Get<QLineEdit>("e161n"));
    }

    // The untouched form has no names and no marks, so the click must end in one message, with
    // neither hook called and MA as long as before.
    void refusedFormTellsNobody() {
        TPanel p(this);
        const size_t applicants = MA.size();
        p.Get<QPushButton>("bAdd")->click();
        QCOMPARE(Messages,
                 std::vector<std::string>{Cp("Проверьте корректность данных в выделенных полях!")});
        QCOMPARE(Stored, 0);
        QVERIFY(Statuses.empty());
        QCOMPARE(MA.size(), applicants);
    }

    void acceptedFormTellsTheOwnerOnce() {
        TPanel p(this);
        p.Get<QLineEdit>("e101a")->setText(Qs("Иванов"));
        p.Get<QLineEdit>("e102i")->setText(Qs("Иван"));
        p.Get<QLineEdit>("e103i")->setText(Qs("Иванович"));
        p.Get<QLineEdit>("e174n")->setText("4");
        p.Get<QLineEdit>("e175n")->setText("1");
        p.Get<QLineEdit>("e176n")->setText("3");
        // These are the three exams that kTes requires; an empty one would have the form refused.
        for (const char* e : {"e140n", "e143n", "e158n"})
            p.Get<QLineEdit>(e)->setText("70");
        QComboBox* spec = p.Get<QComboBox>("c121r");
        const int at = spec->findText(Qs(kTes));
        QVERIFY(at >= 0);
        spec->setCurrentIndex(at);
        // setCurrentIndex does not raise activated, so the signal is sent by hand, as a user's
        // pick would send it.
        emit spec->activated(at);
        const size_t applicants = MA.size();

        p.Get<QPushButton>("bAdd")->click();
        const std::string accepted =
            Cp("Ваше заявление принято к участию в конкурсе. Ваш регистрационный номер - E001");
        QCOMPARE(Messages, std::vector<std::string>{accepted});
        QCOMPARE(Stored, 1);
        QCOMPARE(Statuses, std::vector<std::string>{accepted});
        QCOMPARE(int(p.Panel.MyState), 2);
        QCOMPARE(MA.size(), applicants + 1);

        // A second registration changes the stored application and says so.
        p.Get<QPushButton>("bAdd")->click();
        QCOMPARE(Messages.back(), Cp("Изменения в заявлении приняты!"));
        QCOMPARE(Stored, 2);
        // This holds whether the status hook ran again with the same text or not at all; the
        // wording about changes goes to the dialog.
        QCOMPARE(Statuses.back(), accepted);
        QCOMPARE(MA.size(), applicants + 1);
    }
};

QTEST_MAIN(TestAppPanel)
#include "tst_apppanel.moc"
