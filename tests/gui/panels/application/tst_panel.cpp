// The five priority rows as the user edits them: choices by selection, delete buttons,
// compaction, exam colouring; the rows' invariants are checked after every action.
#include "form_fixture.h"
#include "gui/panels/application/rows.h"
#include "gui/widgets/fields.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>

#include <cstdint>

namespace {

const char* const kTes = "140101 - Тепловые электрические станции"; // ТЭФ, мат+физ+рус
const char* const kEes = "140205 - Электроэнергетические системы и сети"; // ЭЭФ
const char* const kPmi = "010501 - Прикладная математика и информатика"; // ИВТФ, мат+инф+рус
// The one specialty of its faculty, which lets a test empty that faculty's list by taking a single
// item.
const char* const kCel = "140404 Цел. - Атомные электрические станции и установки";

} // namespace

// Each test starts with five empty rows and acts on them as a user would, through Choose, the
// delete buttons, keys, mouse or wheel. The rows depend on one another: a faculty narrows its own
// row's specialties, a chosen specialty disappears from the other rows, and the choices together
// decide which exams are green. So nearly every test ends by having PanelFault look over the whole
// panel.
class TestPanel : public QObject {
    Q_OBJECT
    TFormFixture Fx;

    TFormMain& F() { return *Fx.Form; }
    // Rows count from 1 to 5, and the array is indexed without a check, so the caller must keep to
    // that range.
    QToolButton* Del(int row) {
        QToolButton* b[] = {
            Ctl<QToolButton>(F(), "sbDelSpec1"), Ctl<QToolButton>(F(), "sbDelSpec2"),
            Ctl<QToolButton>(F(), "sbDelSpec3"), Ctl<QToolButton>(F(), "sbDelSpec4"),
            Ctl<QToolButton>(F(), "sbDelSpec5")};
        return b[row - 1];
    }
    // A failed QVERIFY2 returns from this helper and not from the test that called it. The test is
    // recorded as failed but runs on, so Rest belongs at the end.
    void Rest() {
        const QString fault = PanelFault(Fx);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

private slots:
    void init() { Fx.Make(); }
    void cleanup() { Fx.Drop(); }

    void startState() {
        const QStringList all = AllSpecialties();
        // Without a faculty a row offers the full list of 46; other counts in these tests are
        // derived from it.
        QCOMPARE(all.size(), 46);
        for (int r = 1; r <= 5; ++r) {
            QCOMPARE(Items(Fx.Spec(r)), all);
            QCOMPARE(Fx.Spec(r)->currentIndex(), -1);
            QCOMPARE(Fx.Fak(r)->currentIndex(), -1);
        }
        // keyboardSelection relies on this: the first press of the Down key in an empty row lands
        // on kTes.
        QCOMPARE(Fx.Spec(1)->itemText(0), Qs(kTes));
        Rest();
    }

    void facultyNarrowsItsRow() {
        QVERIFY(Choose(Fx.Fak(1), Qs("ИФФ")));
        QCOMPARE(Fx.Spec(1)->count(), 3);
        QCOMPARE(Fx.Spec(1)->currentIndex(), -1);
        // A faculty alone requires no exam, so all the exam edits keep the window colour.
        for (QLineEdit* e : Fx.Exams())
            QVERIFY(IsWindow(e));
        Rest();
    }

    // The choice works backwards as well: the row had no faculty, gets the one its specialty
    // belongs to, and its list shrinks to that faculty without losing the selection.
    void specialtyGivesItsFaculty() {
        QVERIFY(Choose(Fx.Spec(2), Qs(kEes)));
        QCOMPARE(Selected(Fx.Fak(2)), Qs("ЭЭФ"));
        QCOMPARE(Items(Fx.Spec(2)), FacultySpecialties(Qs("ЭЭФ")));
        QCOMPARE(Selected(Fx.Spec(2)), Qs(kEes));
        // A specialty can be chosen once, so the other four rows stop offering it.
        for (int r : {1, 3, 4, 5})
            QVERIFY(Fx.Spec(r)->findText(Qs(kEes)) < 0);
        QVERIFY(IsGreen(Ctl<QLineEdit>(F(), "e140n")) && IsGreen(Ctl<QLineEdit>(F(), "e143n")) &&
                IsGreen(Ctl<QLineEdit>(F(), "e158n")));
        QVERIFY(IsWindow(Ctl<QLineEdit>(F(), "e146n")) && IsWindow(Ctl<QLineEdit>(F(), "e161n")));
        Rest();
    }

    // Three of the items carry the faculty's name after their code. In the other three nothing in
    // the text tells it, so it has to be found through the catalogue.
    void facultyOfSpecialty_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("faculty");
        QTest::newRow("ТЭФ") << Qs(kTes) << Qs("ТЭФ");
        QTest::newRow("УВЦ, not ТЭФ")
            << Qs("140106 УВЦ - Энергообеспечение предприятий") << Qs("УВЦ");
        QTest::newRow("Цел., not ИФФ") << Qs(kCel) << Qs("Цел.");
        QTest::newRow("Сокр.") << Qs("151001 Сокр. - Технология машиностроения") << Qs("Сокр.");
        QTest::newRow("ИВТФ") << Qs("230100 - Информатика и вычислительная техника") << Qs("ИВТФ");
        QTest::newRow("last of ФЭУ") << Qs("080111 - Маркетинг") << Qs("ФЭУ");
    }
    void facultyOfSpecialty() {
        QFETCH(QString, item);
        QFETCH(QString, faculty);
        // FakOfSpec is tried on its own first and then through a choice in row 3, so a failure
        // tells whether the lookup or the row is at fault.
        QCOMPARE(Q(FakOfSpec(FromQ(item))), faculty);
        QVERIFY(Choose(Fx.Spec(3), item));
        QCOMPARE(Selected(Fx.Fak(3)), faculty);
        QCOMPARE(Selected(Fx.Spec(3)), item);
        Rest();
    }

    // The text must match a whole specialty item. A faculty, a bare code, one blank too many or a
    // path that contains the item gives an empty string.
    void facultyOfUnknownText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("faculty name") << Qs("ТЭФ");
        QTest::newRow("code only") << Qs("140101");
        QTest::newRow("trailing blank") << Qs(kTes) + " ";
        QTest::newRow("path") << Qs("ТЭФ%140101 - Тепловые электрические станции");
    }
    void facultyOfUnknownText() {
        QFETCH(QString, text);
        QCOMPARE(FakOfSpec(FromQ(text)), std::string());
        // FollowLinks is global, so a lookup that finds nothing must still leave it switched on
        // for later ones.
        QVERIFY(FollowLinks != 0);
    }

    void specialtyInRowWithFaculty() {
        QVERIFY(Choose(Fx.Fak(1), Qs("ТЭФ")));
        const QStringList before = Items(Fx.Spec(1));
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        QCOMPARE(Selected(Fx.Fak(1)), Qs("ТЭФ"));
        // The list already belonged to the right faculty, so it stays as it was. The row goes on
        // listing its own choice, which is hidden from the others alone.
        QCOMPARE(Items(Fx.Spec(1)), before);
        Rest();
    }

    void facultyChangeGivesSpecialtyBack() {
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        // Row 3 shows the same faculty as row 1, so its list is narrowed and must lack the
        // specialty that row 1 holds.
        QVERIFY(Choose(Fx.Fak(3), Qs("ТЭФ")));
        for (int r = 2; r <= 5; ++r)
            QVERIFY(Fx.Spec(r)->findText(Qs(kTes)) < 0);
        // The new faculty doesn't have kTes, so row 1 loses its choice and the specialty becomes
        // free for the rest.
        QVERIFY(Choose(Fx.Fak(1), Qs("ИФФ")));
        QCOMPARE(Fx.Spec(1)->currentIndex(), -1);
        // Offered again in the rows without faculty and in the ТЭФ row.
        for (int r = 2; r <= 5; ++r)
            QVERIFY(Fx.Spec(r)->findText(Qs(kTes)) >= 0);
        Rest();
    }

    void onlySpecialtyTaken() {
        QVERIFY(Choose(Fx.Spec(1), Qs(kCel)));
        QCOMPARE(Selected(Fx.Fak(1)), Qs("Цел."));
        QVERIFY(Choose(Fx.Fak(2), Qs("Цел.")));
        // Row 1 holds the faculty's single specialty, so row 2 is left with a faculty and an empty
        // list, which is a valid state.
        QCOMPARE(Fx.Spec(2)->count(), 0);
        QCOMPARE(Fx.Spec(2)->currentIndex(), -1);
        Rest();
    }

    void sharedExamStaysGreen() {
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        // Both specialties need e140n and e158n. Physics, e143n, belongs to the first alone and
        // e146n to the second.
        QVERIFY(Choose(Fx.Spec(2), Qs(kPmi)));
        QVERIFY(IsGreen(Ctl<QLineEdit>(F(), "e143n")) && IsGreen(Ctl<QLineEdit>(F(), "e146n")));
        Del(1)->click();
        QVERIFY(IsGreen(Ctl<QLineEdit>(F(), "e140n")) && IsGreen(Ctl<QLineEdit>(F(), "e146n")) &&
                IsGreen(Ctl<QLineEdit>(F(), "e158n")));
        // With the first specialty gone nobody needs physics, while the two shared exams stay
        // green for row 2.
        QVERIFY(IsWindow(Ctl<QLineEdit>(F(), "e143n")));
        QVERIFY(Fx.Spec(2)->findText(Qs(kTes)) < 0 || Selected(Fx.Fak(2)).isEmpty());
        // The freed specialty is offered wherever no faculty narrows the list. Row 1 is among
        // these rows, so the deletion left it empty and did not move row 2 up.
        for (int r : {1, 3, 4, 5})
            QVERIFY(Fx.Spec(r)->findText(Qs(kTes)) >= 0);
        Rest();
    }

    void deleteEmptyRow() {
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        QVERIFY(Choose(Fx.Spec(2), Qs(kPmi)));
        Del(4)->click();
        QCOMPARE(Selected(Fx.Spec(1)), Qs(kTes));
        QCOMPARE(Selected(Fx.Spec(2)), Qs(kPmi));
        // Row 4 still has no faculty and offers everything that isn't taken: 46 less the two
        // chosen gives 44.
        QCOMPARE(Fx.Spec(4)->count(), 44);
        Rest();
    }

    void facultyWithoutSpecialtyPaintsNothing() {
        QVERIFY(Choose(Fx.Fak(5), Qs("ФЭУ")));
        for (QLineEdit* e : Fx.Exams())
            QVERIFY(IsWindow(e));
        Rest();
    }

    // Rows given as a pattern: "-" empty, "f" faculty only, a letter a specialty.
    void compaction_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("after");
        QTest::newRow("gaps") << "-A--B"
                              << "AB---";
        QTest::newRow("all empty") << "-----"
                                   << "-----";
        QTest::newRow("faculty only") << "f-A--"
                                      << "A----";
        QTest::newRow("full") << "ABCDE"
                              << "ABCDE";
        QTest::newRow("last only") << "----E"
                                   << "E----";
        QTest::newRow("faculties between") << "fAfBf"
                                           << "AB---";
        // The last gap that can be filled is row 4: the compaction must not stop at row 3.
        QTest::newRow("only row 4 empty") << "ABC-E"
                                          << "ABCE-";
    }
    void compaction() {
        QFETCH(QString, rows);
        QFETCH(QString, after);
        const QString specs[] = {Qs(kTes), Qs(kEes), Qs(kPmi), Qs(kCel), Qs("080111 - Маркетинг")};
        QString faks[5];
        for (int r = 1; r <= 5; ++r) {
            // Letters index specs from A, so C is entry 2. The faculty of each letter is noted
            // under the same index, to be compared wherever its row ends up.
            const QChar c = rows[r - 1];
            if (c == 'f') {
                QVERIFY(Choose(Fx.Fak(r), Qs("ИФФ")));
            } else if (c != '-') {
                const QString item = specs[c.unicode() - 'A'];
                faks[c.unicode() - 'A'] = Q(FakOfSpec(FromQ(item)));
                QVERIFY(Choose(Fx.Spec(r), item));
            }
        }
        F().DelSpaceSpec();
        for (int r = 1; r <= 5; ++r) {
            const QChar c = after[r - 1];
            if (c == '-') {
                // Emptied rows must have lost their faculty too, not just their specialty.
                QCOMPARE(Selected(Fx.Spec(r)), QString());
                QCOMPARE(Selected(Fx.Fak(r)), QString());
            } else {
                QCOMPARE(Selected(Fx.Spec(r)), specs[c.unicode() - 'A']);
                QCOMPARE(Selected(Fx.Fak(r)), faks[c.unicode() - 'A']);
            }
        }
        Rest();
    }

    // Three yellow fields, three outcomes: e140n is needed by kTes and turns green, e161n is an
    // exam nobody needs and goes back to the window colour, and e101a is no exam and keeps its
    // mark.
    void changeClearsYellowExamsOnly() {
        F().MarkError(Ctl<QLineEdit>(F(), "e140n"), 3);
        F().MarkError(Ctl<QLineEdit>(F(), "e161n"), 3);
        F().MarkError(Ctl<QLineEdit>(F(), "e101a"), 3);
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        QVERIFY(IsGreen(Ctl<QLineEdit>(F(), "e140n")));
        QVERIFY(IsWindow(Ctl<QLineEdit>(F(), "e161n")));
        QVERIFY(IsYellow(Ctl<QLineEdit>(F(), "e101a")));
        Rest();
    }

    void changeClearsResultColours_data() {
        QTest::addColumn<int>("action");
        QTest::newRow("faculty") << 0;
        QTest::newRow("specialty") << 1;
        QTest::newRow("delete") << 2;
    }
    void changeClearsResultColours() {
        QFETCH(int, action);
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        for (int r = 1; r <= 5; ++r) {
            // The colours alternate so that all four combinations of box and colour occur: odd
            // rows get a green faculty and a red specialty, even rows the reverse.
            SetControlColor(Fx.Fak(r), VclColor(r % 2 ? clLightGreen : clLightRed));
            SetControlColor(Fx.Spec(r), VclColor(r % 2 ? clLightRed : clLightGreen));
        }
        if (action == 0)
            QVERIFY(Choose(Fx.Fak(2), Qs("ЭМФ")));
        else if (action == 1)
            QVERIFY(Choose(Fx.Spec(3), Qs(kPmi)));
        else
            Del(5)->click();
        // The action touches one row, but a result was computed for the rows as a whole, so all
        // ten boxes must lose their colour.
        for (int r = 1; r <= 5; ++r)
            QVERIFY(IsWindow(Fx.Fak(r)) && IsWindow(Fx.Spec(r)));
    }

    // Keys in a closed drop-down list select as the mouse does and raise the same handler.
    void keyboardSelection() {
        QTest::keyClick(Fx.Spec(2), Qt::Key_Down);
        QCOMPARE(Selected(Fx.Spec(2)), Qs(kTes));
        QCOMPARE(Selected(Fx.Fak(2)), Qs("ТЭФ"));
        // The next faculty in the list replaces the one just filled in, and the specialty goes,
        // since it doesn't belong there.
        QTest::keyClick(Fx.Fak(2), Qt::Key_Down);
        QCOMPARE(Selected(Fx.Fak(2)), Qs("ИФФ"));
        QCOMPARE(Fx.Spec(2)->currentIndex(), -1);
        Rest();
    }

    // Picking, in the drop-down list, the item a box already shows changes nothing at all: the
    // row keeps its specialty, no colour is reset. The pick goes through the real list, by a
    // click on the item or by Enter on it.
    void pickOfTheShownItem_data() {
        QTest::addColumn<bool>("faculty");
        QTest::addColumn<bool>("mouse");
        QTest::newRow("faculty, mouse") << true << true;
        QTest::newRow("faculty, keyboard") << true << false;
        QTest::newRow("specialty, mouse") << false << true;
        QTest::newRow("specialty, keyboard") << false << false;
    }
    void pickOfTheShownItem() {
        QFETCH(bool, faculty);
        QFETCH(bool, mouse);
        F().show();
        QVERIFY(QTest::qWaitForWindowExposed(&F()));
        // The boxes can be clicked only while their tab page is the current one.
        Ctl<QTabWidget>(F(), "PageControl")->setCurrentWidget(Ctl<QWidget>(F(), "TabShow"));
        QVERIFY(Choose(Fx.Fak(1), Qs("ТЭФ")));
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        QVERIFY(Choose(Fx.Spec(2), Qs(kPmi)));
        // The colours of a run, which any change of the rows would reset.
        for (int r = 1; r <= 2; ++r) {
            // The colours also serve as a trap: if a change handler did its work for this pick,
            // the red would be gone.
            SetControlColor(Fx.Fak(r), VclColor(clLightRed));
            SetControlColor(Fx.Spec(r), VclColor(clLightRed));
        }
        QComboBox* box = faculty ? Fx.Fak(1) : Fx.Spec(1);
        const QStringList items1 = Items(Fx.Spec(1)), items2 = Items(Fx.Spec(2));
        // Counts the picks, to tell a pick that changed nothing from a click that missed the item.
        QSignalSpy picks(box, &QComboBox::activated);

        QTest::mouseClick(box, Qt::LeftButton); // opens the list
        QAbstractItemView* list = box->view();
        QVERIFY(list->isVisible());
        // The list opens on the item the box shows, which is why Return alone picks it in the
        // keyboard rows.
        const QModelIndex shown = list->model()->index(box->currentIndex(), 0);
        QCOMPARE(list->currentIndex(), shown);
        if (mouse) {
            const QPoint at = list->visualRect(shown).center();
            QTest::mouseMove(list->viewport(), at);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::keyClick(list, Qt::Key_Return);
        }
        QVERIFY(!list->isVisible());
        QCOMPARE(picks.count(), 1); // the list did pick the item

        QCOMPARE(Selected(Fx.Fak(1)), Qs("ТЭФ"));
        QCOMPARE(Selected(Fx.Spec(1)), Qs(kTes));
        // The lists are compared as well, because a refill that ended with the same selection
        // would otherwise go unnoticed.
        QCOMPARE(Items(Fx.Spec(1)), items1);
        QCOMPARE(Items(Fx.Spec(2)), items2);
        for (int r = 1; r <= 2; ++r)
            QVERIFY(IsRed(Fx.Fak(r)) && IsRed(Fx.Spec(r)));
        QVERIFY(IsGreen(Ctl<QLineEdit>(F(), "e143n"))); // the exams were not repainted either
    }

    // Another item picked in the same list is a change like any other.
    void pickOfAnotherItemInTheList() {
        F().show();
        QVERIFY(QTest::qWaitForWindowExposed(&F()));
        Ctl<QTabWidget>(F(), "PageControl")->setCurrentWidget(Ctl<QWidget>(F(), "TabShow"));
        QVERIFY(Choose(Fx.Fak(1), Qs("ТЭФ")));
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        // The counterpart of the test above: here the colour must go, which shows that the handler
        // does react to picks made in the list.
        SetControlColor(Fx.Spec(1), VclColor(clLightRed));
        QComboBox* box = Fx.Fak(1);
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* list = box->view();
        QVERIFY(list->isVisible());
        // The position comes from the box's own text search, so the click follows the item if the
        // order of the faculties changes.
        const QModelIndex other = list->model()->index(box->findText(Qs("ИФФ")), 0);
        const QPoint at = list->visualRect(other).center();
        QTest::mouseMove(list->viewport(), at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!list->isVisible());
        QCOMPARE(Selected(Fx.Fak(1)), Qs("ИФФ"));
        QCOMPARE(Selected(Fx.Spec(1)), QString());
        QVERIFY(IsWindow(Fx.Spec(1)));
        Rest();
    }

    // The wheel over a closed box without the keyboard focus changes nothing; with the focus it
    // moves the selection as usual, and that is a change like a pick.
    void wheelOverABox_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("faculty") << "c117i";
        QTest::newRow("specialty") << "c122r";
        QTest::newRow("document") << "c171u";
        QTest::newRow("benefit") << "c185i";
    }
    void wheelOverABox() {
        QFETCH(QString, name);
        Fx.MakeShown();
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        SetControlColor(Fx.Fak(1), VclColor(clLightGreen));
        SetControlColor(Fx.Spec(1), VclColor(clLightGreen));
        auto* box = F().findChild<QComboBox*>(name);
        QVERIFY(box);
        QLineEdit* surname = Ctl<QLineEdit>(F(), "e101a");
        // The focus is parked in another field, so that the box under the wheel certainly lacks
        // it.
        surname->setFocus();
        QVERIFY(surname->hasFocus());
        const int before = box->currentIndex();
        const QStringList items = Items(box);
        auto wheel = [box] {
            const QPointF at = QRectF(box->rect()).center();
            // One notch of an ordinary wheel is 120 units, and the minus sign turns it towards the
            // user, which moves a box to its next item.
            QWheelEvent e(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &e);
        };
        wheel();
        QCOMPARE(box->currentIndex(), before);
        QCOMPARE(Items(box), items);
        QVERIFY(surname->hasFocus());
        QVERIFY(IsGreen(Fx.Fak(1)) && IsGreen(Fx.Spec(1))); // no handler ran

        box->setFocus();
        QVERIFY(box->hasFocus());
        wheel();
        // An empty box goes from -1 to 0, that is, to its first item.
        QCOMPARE(box->currentIndex(), before + 1);
        const bool rowBox = Fx.Fak(2) == box || Fx.Spec(2) == box;
        // Row 1 was painted green above. It returns to the window colour for the two row boxes and
        // must stay green for the document and benefit boxes.
        QCOMPARE(IsWindow(Fx.Spec(1)), rowBox); // a row changed: the result colours go
        Rest();
    }

    // Changes made from code raise no handler: a refill keeps the other rows as they are.
    void codeChangesRaiseNothing() {
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        // setCurrentIndex raises no activated signal, so the row's handler stays out of it;
        // otherwise row 2 would receive a faculty here.
        Fx.Spec(2)->setCurrentIndex(0);
        Fx.Spec(2)->setCurrentIndex(-1);
        Fx.Fak(3)->setCurrentIndex(2);
        // Both boxes are set back to no selection, so that the final check of the invariants finds
        // consistent rows.
        Fx.Fak(3)->setCurrentIndex(-1);
        QCOMPARE(Selected(Fx.Fak(2)), QString());
        Rest();
    }

    // A long run of the user's actions in every row; the invariants hold after each one.
    void randomActionsKeepInvariants() {
        // A fixed seed repeats the same 400 actions in every run, so a failing step can be reached
        // again by its number.
        uint32_t seed = 20090801;
        auto next = [&seed](int n) {
            // Unsigned arithmetic wraps at 32 bits by definition, which the generator relies on.
            // The shift then drops the eight lowest bits, which repeat after short periods; the
            // very lowest merely alternates. The argument n must not be 0, as it is the divisor.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
        };
        for (int step = 0; step < 400; ++step) {
            const int row = next(5) + 1;
            // The cases set the weights: of seven draws two choose a faculty, three a specialty,
            // one deletes a row and one compacts the rows.
            switch (next(7)) {
            case 0:
            case 1: {
                QComboBox* b = Fx.Fak(row);
                const int i = next(b->count());
                b->setCurrentIndex(i);
                emit b->activated(i);
                break;
            }
            case 2:
            case 3:
            case 4: {
                QComboBox* b = Fx.Spec(row);
                // A row's list is empty when other rows hold all of its faculty's specialties, and
                // next(0) would divide by zero. The break leaves the switch only, so the
                // invariants are still checked for this step.
                if (b->count() == 0)
                    break;
                const int i = next(b->count());
                b->setCurrentIndex(i);
                emit b->activated(i);
                break;
            }
            case 5:
                Del(row)->click();
                break;
            default:
                F().DelSpaceSpec();
                F().ColorEkz(); // the compaction leaves the exam colours to the caller
                break;
            }
            // Checked here and not through Rest, because a failure must end the loop at once and
            // name the step that caused it.
            const QString fault = PanelFault(Fx);
            QVERIFY2(fault.isEmpty(), qPrintable(QString("step %1: %2").arg(step).arg(fault)));
        }
    }

    void rowLookups() {
        // Rows run from 1 to 5, and a number outside gives a null pointer. In the other direction
        // 0 means that the control is no box of that kind: a specialty box has no faculty row.
        QCOMPARE(F().FakBox(0), nullptr);
        QCOMPARE(F().FakBox(6), nullptr);
        QCOMPARE(F().SpecBox(-1), nullptr);
        QCOMPARE(F().FakRow(Ctl<QComboBox>(F(), "c120i")), 5);
        QCOMPARE(F().SpecRow(Ctl<QComboBox>(F(), "c121r")), 1);
        QCOMPARE(F().FakRow(Ctl<QComboBox>(F(), "c121r")), 0);
        QCOMPARE(F().SpecRow(Ctl<QComboBox>(F(), "c185i")), 0);
        QCOMPARE(F().SpecRow(nullptr), 0);
        QCOMPARE(F().EkzEdit("e161n"), Ctl<QLineEdit>(F(), "e161n"));
        // Names are matched exactly, so a trailing blank finds nothing, and a real edit that is no
        // exam isn't returned either.
        QCOMPARE(F().EkzEdit("e161n "), nullptr);
        QCOMPARE(F().EkzEdit("e101a"), nullptr);
        // Handlers called for a control that is no row box change nothing.
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        F().SpecChange(Ctl<QComboBox>(F(), "c185i"));
        F().FakChange(Ctl<QComboBox>(F(), "c171u"));
        F().sbDelSpecClick(Ctl<QPushButton>(F(), "bAdd"));
        QCOMPARE(Selected(Fx.Spec(1)), Qs(kTes));
        Rest();
    }
};

int main(int argc, char** argv) {
    // Comes before the test object for Qt's sake: widgets can't be created without a QApplication.
    QApplication app(argc, argv);
    TestPanel t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_panel.moc"
