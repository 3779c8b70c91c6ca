// What the form's tooltips tell the user: why a field is yellow (until the mark goes), the
// bounds of each exam, the characters that leaving a name field removed, and the full name of
// a chosen specialty.
#include "form_fixture.h"
#include "gui/widgets/dropdownlist.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>

namespace {

const char* const kTes = "140101 - Тепловые электрические станции"; // мат+физ+рус
const char* const kLong =
    "140604 - Электропривод и автоматика промышленных установок и технологических комплексов";

const char* const kRefused = "Проверьте корректность данных в выделенных полях!";

bool Holds(const QString& text, const QStringList& facts) {
    for (const QString& f : facts)
        if (!text.contains(f))
            return false;
    return true;
}

// The tooltip a widget shows when the mouse rests on it.
QString ShownTip(QWidget* w) {
    const QPoint at = w->rect().center();
    QHelpEvent e(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
    return e.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TestTips : public QObject {
    Q_OBJECT
    TFormFixture Fx;

    TFormMain& F() { return *Fx.Form; }
    QLineEdit* Edit(const QString& name) { return F().findChild<QLineEdit*>(name); }
    void Register() { Ctl<QPushButton>(F(), "bAdd")->click(); }

private slots:
    void init() {
        Fx.Make();
        FillNamesAndCounts(F());
    }
    void cleanup() { Fx.Drop(); }

    // Each refusal tells, on the yellow field, what is wrong and what is expected; the facts of
    // the field's rule and of the failed check are in it. Mended and registered, the field
    // shows what it showed before.
    void refusals_data() {
        QTest::addColumn<QStringList>("typed"); // name=value, on the valid form
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("facts");
        QTest::addColumn<QStringList>("mended");
        const QStringList exams{"e140n=60", "e143n=60", "e158n=60"};
        auto with = [&exams](const QString& change) {
            QStringList t = exams;
            t << change;
            return t;
        };
        QTest::newRow("mathematics 20")
            << with("e140n=20") << "e140n"
            << QStringList{Qs("Математика"), "20", Qs("целое число от 21 до 100")}
            << QStringList{"e140n=21"};
        QTest::newRow("Russian 101") << with("e158n=101") << "e158n"
                                     << QStringList{Qs("Русский язык"), "101", Qs("от 37 до 100")}
                                     << QStringList{"e158n=100"};
        QTest::newRow("a letter in a score")
            << with("e143n=6o") << "e143n"
            << QStringList{Qs("Физика"), Qs("«o»"), Qs("от 32 до 100")} << QStringList{"e143n=60"};
        QTest::newRow("physics needed")
            << with("e143n=") << "e143n" << QStringList{Qs("Физика"), Qs(kTes), Qs("от 32 до 100")}
            << QStringList{"e143n=32"};
        QTest::newRow("an exam no specialty needs, too high")
            << with("e161n=4294967396") << "e161n"
            << QStringList{Qs("Иностранный язык"), Qs("от 20 до 100")} << QStringList{"e161n="};
        QTest::newRow("empty surname")
            << with("e101a=") << "e101a"
            << QStringList{Qs("Фамилия"), Qs("не заполнено"), Qs("русские буквы")}
            << QStringList{Qs("e101a=Петров")};
        QTest::newRow("Latin in the patronymic")
            << with("e103i=Ivanovich") << "e103i"
            << QStringList{Qs("Отчество"), Qs("«I»"), Qs("русские буквы")}
            << QStringList{Qs("e103i=Иванович")};
        QTest::newRow("no marks") << with("e174n=0") + QStringList{"e175n=0", "e176n=0"} << "e175n"
                                  << QStringList{Qs("хотя бы одна оценка")}
                                  << QStringList{"e175n=2"};
        QTest::newRow("a count too large")
            << with("e176n=70000") << "e174n" << QStringList{"65535"} << QStringList{"e176n=7"};
    }
    void refusals() {
        QFETCH(QStringList, typed);
        QFETCH(QString, field);
        QFETCH(QStringList, facts);
        QFETCH(QStringList, mended);
        QLineEdit* e = Edit(field);
        QVERIFY(e);
        const QString rest = e->toolTip();
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        for (const QString& t : typed)
            Edit(t.section('=', 0, 0))->setText(t.section('=', 1));
        Register();
        QCOMPARE(Fx.MessagesQ(), QStringList{Qs(kRefused)});
        QVERIFY(IsYellow(e));
        QVERIFY2(Holds(e->toolTip(), facts), qPrintable(e->toolTip()));
        QVERIFY(Holds(ShownTip(e), facts));

        for (const QString& t : mended)
            Edit(t.section('=', 0, 0))->setText(t.section('=', 1));
        Register();
        QCOMPARE(Fx.MessagesQ().last(),
                 Qs("Ваше заявление принято к участию в конкурсе. Ваш регистрационный номер - "
                    "E001"));
        QVERIFY(!IsYellow(e));
        QCOMPARE(e->toolTip(), rest);
    }

    // A mark that another change of the form takes away takes its tooltip along: a change of
    // the rows repaints the exams.
    void tipGoesWithTheMark() {
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        Register();
        QLineEdit* physics = Edit("e143n");
        QVERIFY(IsYellow(physics));
        QVERIFY(physics->toolTip().contains(Qs(kTes)));
        QVERIFY(IsYellow(Edit("e101a")) == false);
        QVERIFY(Choose(Fx.Fak(2), Qs("ЭМФ")));
        QVERIFY(IsGreen(physics));
        QCOMPARE(physics->toolTip(), Qs("Целое число от 32 до 100"));
    }

    // Two chosen specialties that need the same empty exam are both named.
    void neededByTwoRows() {
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        QVERIFY(Choose(Fx.Spec(2), Qs("140103 - Технология воды и топлива на ТЭС и АЭС")));
        Register();
        const QString tip = Edit("e140n")->toolTip();
        QVERIFY2(tip.contains(Qs(kTes)) && tip.contains(Qs("140103")), qPrintable(tip));
        QVERIFY(tip.contains(Qs("выбранных специальностей")));
    }

    // Before any check each exam field and its label tell the bounds of the field's rule.
    void examBounds_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tip");
        QTest::newRow("mathematics") << "e140n"
                                     << "l1B0i" << Qs("Целое число от 21 до 100");
        QTest::newRow("physics") << "e143n"
                                 << "l1B1i" << Qs("Целое число от 32 до 100");
        QTest::newRow("computer science") << "e146n"
                                          << "l1B2i" << Qs("Целое число от 36 до 100");
        QTest::newRow("history") << "e149n"
                                 << "l1B3i" << Qs("Целое число от 30 до 100");
        QTest::newRow("social studies") << "e152n"
                                        << "l1B4i" << Qs("Целое число от 39 до 100");
        QTest::newRow("drawing") << "e155n"
                                 << "l1B5i" << Qs("Целое число от 40 до 100");
        QTest::newRow("Russian") << "e158n"
                                 << "l1B6i" << Qs("Целое число от 37 до 100");
        QTest::newRow("foreign language") << "e161n"
                                          << "l1B7i" << Qs("Целое число от 20 до 100");
    }
    void examBounds() {
        QFETCH(QString, edit);
        QFETCH(QString, label);
        QFETCH(QString, tip);
        QCOMPARE(Edit(edit)->toolTip(), tip);
        QCOMPARE(F().findChild<QLabel*>(label)->toolTip(), tip);
        QCOMPARE(ShownTip(Edit(edit)), tip);
    }

    // Leaving a name field tells which typed characters went, until the field changes again;
    // blanks and case are no loss.
    void droppedCharacters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("clean");
        QTest::addColumn<QString>("dropped"); // empty: no note
        QTest::newRow("Latin letters") << Qs("Ivanов") << Qs("ов") << "Ivan";
        QTest::newRow("digits and signs") << Qs("петров2 (мл.)") << Qs("Петров мл") << "2(.)";
        QTest::newRow("blanks and case only") << Qs("  иВАНОВ  ") << Qs("Иванов") << "";
    }
    void droppedCharacters() {
        QFETCH(QString, typed);
        QFETCH(QString, clean);
        QFETCH(QString, dropped);
        Fx.Drop();
        Fx.MakeShown();
        QLineEdit* e = Edit("e101a");
        e->setFocus();
        e->clear();
        Type(e, typed);
        QCOMPARE(e->toolTip(), QString());
        Edit("e102i")->setFocus(); // the user moves on
        QCOMPARE(e->text(), clean);
        if (dropped.isEmpty()) {
            QCOMPARE(e->toolTip(), QString());
            return;
        }
        QVERIFY2(e->toolTip().contains(Qs("«") + dropped + Qs("»")), qPrintable(e->toolTip()));
        QVERIFY(e->toolTip().contains(Qs("русские буквы, пробел и дефис")));
        // Coming back and leaving again without a change keeps the note.
        e->setFocus();
        Edit("e102i")->setFocus();
        QVERIFY(e->toolTip().contains(dropped));
        // Typing into the field takes the note away.
        e->setFocus();
        e->clear();
        Type(e, "x");
        QCOMPARE(e->toolTip(), QString());
    }

    // A note and a mark at once: the mark's reason first, then the note.
    void markAndNote() {
        Fx.Drop();
        Fx.MakeShown();
        FillNamesAndCounts(F());
        QLineEdit* e = Edit("e101a");
        e->setFocus();
        e->clear();
        Type(e, "Ivanov");
        Edit("e102i")->setFocus();
        QCOMPARE(e->text(), QString());
        Register();
        QVERIFY(IsYellow(e));
        const QString tip = e->toolTip();
        QVERIFY2(tip.indexOf(Qs("не заполнено")) >= 0 &&
                     tip.indexOf(Qs("не заполнено")) < tip.indexOf(Qs("«Ivano»")),
                 qPrintable(tip));
    }

    // A closed specialty box shows its item's full text, before any tooltip of its own; its
    // list is wide enough for its longest item.
    void specialtyFullText() {
        TDropDownList* box = static_cast<TDropDownList*>(Fx.Spec(1));
        QCOMPARE(ShownTip(box), QString());
        QVERIFY(Choose(box, Qs(kLong)));
        QVERIFY(box->fontMetrics().horizontalAdvance(Qs(kLong)) > box->width());
        QCOMPARE(ShownTip(box), Qs(kLong));
        box->setToolTip("more");
        QCOMPARE(ShownTip(box), Qs(kLong) + "\n\nmore");
        box->setToolTip(QString());
        QCOMPARE(ShownTip(Fx.Fak(1)), QString()); // the faculty box needs none
    }

    void specialtyListShowsTheLongestItem() {
        Fx.Drop();
        Fx.MakeShown();
        QComboBox* box = Fx.Spec(3);
        QCOMPARE(box->count(), 46);
        box->showPopup();
        QAbstractItemView* list = box->view();
        QVERIFY(list->isVisible());
        int widest = 0;
        for (int i = 0; i < box->count(); ++i)
            widest = std::max(widest, list->visualRect(list->model()->index(i, 0)).width());
        QVERIFY(widest >= list->sizeHintForColumn(0));
        QVERIFY(list->viewport()->width() >= list->sizeHintForColumn(0));
        // The window font's advance of the longest text, within the item's padding.
        int longest = 0;
        for (int i = 0; i < box->count(); ++i)
            longest = std::max(longest, list->fontMetrics().horizontalAdvance(box->itemText(i)));
        QVERIFY(list->viewport()->width() > longest);
        box->hidePopup();
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestTips t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tips.moc"
