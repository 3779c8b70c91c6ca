#pragma once
// A fresh main window per test, driven as a user drives it: choices in the boxes raise
// `activated` exactly as a selection in the drop-down list does, messages are recorded instead
// of shown, colours are read back from the controls.
#include "conf/names.h"
#include "conf/store.h"
#include "entry/scores.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/qtext.h"
#include "gui/window/program.h"
#include "gui/window/unitmain.h"
#include "text/cp1251.h"
#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

// The window of the application form's tests, with the form's boxes and edits by row.
class TFormFixture : public TWindowFixture {
public:
    QComboBox* Fak(int row) const { return Boxes(true)[row - 1]; }
    QComboBox* Spec(int row) const { return Boxes(false)[row - 1]; }
    std::vector<QComboBox*> Boxes(bool fak) const {
        // Looked up on the form alone: the window holds thousands of controls.
        const QWidget& f = *Ctl<QWidget>(*Form, "GroupBox4");
        if (fak)
            return {Ctl<QComboBox>(f, "c116i"), Ctl<QComboBox>(f, "c117i"),
                    Ctl<QComboBox>(f, "c118i"), Ctl<QComboBox>(f, "c119i"),
                    Ctl<QComboBox>(f, "c120i")};
        return {Ctl<QComboBox>(f, "c121r"), Ctl<QComboBox>(f, "c122r"), Ctl<QComboBox>(f, "c123r"),
                Ctl<QComboBox>(f, "c124r"), Ctl<QComboBox>(f, "c125r")};
    }
    std::vector<QLineEdit*> Exams() const {
        const QWidget& f = *Ctl<QWidget>(*Form, "GroupBox4");
        return {Ctl<QLineEdit>(f, "e140n"), Ctl<QLineEdit>(f, "e143n"), Ctl<QLineEdit>(f, "e146n"),
                Ctl<QLineEdit>(f, "e149n"), Ctl<QLineEdit>(f, "e152n"), Ctl<QLineEdit>(f, "e155n"),
                Ctl<QLineEdit>(f, "e158n"), Ctl<QLineEdit>(f, "e161n")};
    }
};

// The user picks the item with this text in the drop-down list.
// The part of a form every accepted registration needs: the three names and certificate
// counts 4, 1, 3 (average 4.12).
inline void FillNamesAndCounts(TFormMain& f) {
    Ctl<QLineEdit>(f, "e101a")->setText(Qs("Иванов"));
    Ctl<QLineEdit>(f, "e102i")->setText(Qs("Иван"));
    Ctl<QLineEdit>(f, "e103i")->setText(Qs("Иванович"));
    Ctl<QLineEdit>(f, "e174n")->setText("4");
    Ctl<QLineEdit>(f, "e175n")->setText("1");
    Ctl<QLineEdit>(f, "e176n")->setText("3");
}

inline bool Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    emit box->activated(index);
    return true;
}

// The user types the text key by key (any script, unlike QTest::keyClicks).
inline void Type(QWidget* w, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, n);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
        i += n - 1;
    }
}

inline QStringList Items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

inline QString Selected(const QComboBox* box) {
    return box->currentIndex() >= 0 ? box->itemText(box->currentIndex()) : QString();
}

inline bool IsColor(const QWidget* w, const QColor& c) {
    return ControlColor(w) == c;
}
inline bool IsGreen(const QWidget* w) {
    return IsColor(w, VclColor(clLightGreen));
}
inline bool IsRed(const QWidget* w) {
    return IsColor(w, VclColor(clLightRed));
}
inline bool IsYellow(const QWidget* w) {
    return IsColor(w, VclColor(clYellow));
}
inline bool IsWindow(const QWidget* w) {
    return IsColor(w, clWindow());
}

// The values of a walk over a catalogue path, as the catalogue itself lists them.
inline QStringList CatalogueValues(const std::string& path, bool followLinks) {
    const uint8_t saved = FollowLinks;
    SetFollowLinks(followLinks ? 1 : 0);
    QStringList out;
    for (std::string v = FirstValue(path); CurNode(); v = NextValue())
        out << Q(v);
    SetFollowLinks(saved);
    return out;
}

// Every specialty item of the catalogue, in catalogue order.
inline QStringList AllSpecialties() {
    return CatalogueValues(CatalogueNames().ChainPath, true);
}

// The faculty's own specialty items.
inline QStringList FacultySpecialties(const QString& fak) {
    return CatalogueValues(CatalogueNames().SpecialtiesPath + Sep + FromQ(fak), false);
}

// The exam field names of one specialty's exam list.
inline std::set<std::string> ExamsOf(const QString& fak, const QString& spec) {
    std::set<std::string> out;
    std::string list = ExamList(FromQ(fak) + Sep + FromQ(spec));
    while (!list.empty())
        out.insert(SplitAt(list, "+"));
    return out;
}

// The four invariants of the priority rows and the exam colours of a resting panel; an empty
// text when they all hold, else what is wrong.
inline QString PanelFault(const TFormFixture& fx) {
    const QStringList all = AllSpecialties();
    std::set<std::string> required;
    for (int r = 1; r <= 5; ++r) {
        const QString spec = Selected(fx.Spec(r));
        if (spec.isEmpty())
            continue;
        if (Selected(fx.Fak(r)).isEmpty())
            return QString("row %1 has a specialty without faculty").arg(r);
        for (int o = r + 1; o <= 5; ++o)
            if (Selected(fx.Spec(o)) == spec)
                return QString("rows %1 and %2 hold the same specialty").arg(r).arg(o);
        const std::set<std::string> e = ExamsOf(Selected(fx.Fak(r)), spec);
        required.insert(e.begin(), e.end());
    }
    for (int r = 1; r <= 5; ++r) {
        const QString fak = Selected(fx.Fak(r));
        QStringList expected = fak.isEmpty() ? all : FacultySpecialties(fak);
        for (int o = 1; o <= 5; ++o)
            if (o != r && !Selected(fx.Spec(o)).isEmpty())
                expected.removeAll(Selected(fx.Spec(o)));
        if (Items(fx.Spec(r)) != expected)
            return QString("row %1 lists %2 items, expected %3")
                .arg(r)
                .arg(fx.Spec(r)->count())
                .arg(expected.size());
    }
    if (FollowLinks == 0)
        return "link-following is off";
    for (size_t i = 0; i < EkzNames.size(); ++i) {
        const bool green = required.count(EkzNames[i]) != 0;
        const QLineEdit* e = fx.Exams()[i];
        if (green ? !IsGreen(e) : !IsWindow(e))
            return QString("exam field %1 should be %2")
                .arg(EkzNames[i])
                .arg(green ? "green" : "plain");
    }
    return QString();
}
