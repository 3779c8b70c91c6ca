// The charts window as a user meets it: opened from "Конкурс", its series hold the core's
// figures, the specialty box switches the totals, a run and a registration redraw it, and the
// picture of either page is saved through the file dialog with honest errors.
#include "data/model.h"
#include "gui/charts/demandchart.h"
#include "gui/charts/formcharts.h"
#include "gui/charts/totalschart.h"
#include "gui/panels/application/form_fixture.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/mnemonic.h"
#include "konk/figures.h"

#include <QAbstractBarSeries>
#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(TMode)

namespace {

QAbstractBarSeries* Bars(QChartView* view) {
    for (QAbstractSeries* s : view->chart()->series())
        if (auto* b = qobject_cast<QAbstractBarSeries*>(s))
            return b;
    return nullptr;
}

// The bar set of this name among the series shown; none when its series is hidden.
QBarSet* Set(QChartView* view, const char* name) {
    for (QAbstractSeries* s : view->chart()->series())
        if (auto* b = qobject_cast<QAbstractBarSeries*>(s); b && b->isVisible())
            for (QBarSet* set : b->barSets())
                if (set->objectName() == QLatin1String(name))
                    return set;
    return nullptr;
}

// The line of this name when it is shown.
QLineSeries* Line(QChartView* view, const char* name) {
    for (QAbstractSeries* s : view->chart()->series())
        if (s->objectName() == QLatin1String(name) && s->isVisible())
            return qobject_cast<QLineSeries*>(s);
    return nullptr;
}

QStringList Categories(QChartView* view, Qt::Orientation o) {
    for (QAbstractAxis* a : view->chart()->axes(o))
        if (auto* c = qobject_cast<QBarCategoryAxis*>(a))
            return c->categories();
    return {};
}

QList<qreal> Values(const QBarSet* set) {
    QList<qreal> out;
    for (int i = 0; set && i < set->count(); ++i)
        out << set->at(i);
    return out;
}

const char* const kButtons[] = {"bPrikazOr", "bPrikazKop", "bKonk"};

} // namespace

class TestCharts final : public QObject {
    Q_OBJECT

    TFormFixture Fx;
    QTemporaryDir Dir;
    QString Offered;     // the path the dialog was offered
    QStringList Filters; // the filters it offered
    TFileChoice Answer;  // what the user answers

    TFormMain& F() { return *Fx.Form; }
    TFormCharts& Open() {
        Ctl<QAction>(F(), "mCharts")->trigger();
        if (!FormCharts)
            qFatal("no charts window");
        return *FormCharts;
    }
    void Run(const char* button) { Ctl<QPushButton>(F(), button)->click(); }

    // The demand page holds the core's figures, the most crowded on top.
    void CheckDemand(TFormCharts& c, bool filled) {
        const std::vector<TDemand> core = DemandBySpec();
        QCOMPARE(int(core.size()), int(MC.size()));
        QStringList codes;
        QList<qreal> ratios, placed;
        for (auto r = core.rbegin(); r != core.rend(); ++r) {
            codes << Q(r->Code);
            ratios << r->Ratio;
            placed << r->Filled * 100;
        }
        QCOMPARE(Categories(c.chDemand, Qt::Vertical), codes);
        QCOMPARE(Values(Set(c.chDemand, "Apps")), ratios);
        QCOMPARE(Set(c.chDemand, "Placed") != nullptr, filled);
        if (filled)
            QCOMPARE(Values(Set(c.chDemand, "Placed")), placed);
    }

    // The totals page holds the core's bins of list, and the lines where they belong.
    void CheckTotals(TFormCharts& c, int list, bool run) {
        QCOMPARE(c.ShownList(), list);
        QCOMPARE(c.cChartSpec->currentIndex(), list);
        const TTotals t = TotalsOf(list);
        QList<qreal> general, out, none;
        QStringList from;
        for (const TTotalsBin& b : t.Bins) {
            from << QString::number(b.From);
            general << qreal(b.General);
            out << qreal(b.OutOfCompetition);
            none << qreal(b.NoExams);
        }
        QCOMPARE(Categories(c.chTotals, Qt::Horizontal), from);
        QCOMPARE(Values(Set(c.chTotals, "General")), general);
        QCOMPARE(Values(Set(c.chTotals, "OutOfCompetition")), out);
        QCOMPARE(Values(Set(c.chTotals, "NoExams")), none);
        const TPassing p = PassingOf(list);
        QLineSeries* line = Line(c.chTotals, "Passing");
        QCOMPARE(line != nullptr, run && p.Full);
        if (line) {
            QCOMPARE(line->count(), 2);
            QCOMPARE(line->at(0).x(), TotalPosition(t, p.SumBal));
            QCOMPARE(line->at(1).x(), line->at(0).x());
            QVERIFY(line->name().contains(QString::number(p.SumBal)));
            QVERIFY(c.lTotals->text().contains(QString::number(p.SumBal)));
        }
        if (!run)
            QVERIFY2(c.lTotals->text().contains(Qs("не формировалась")),
                     qPrintable(c.lTotals->text()));
        else if (!p.Full)
            QVERIFY2(c.lTotals->text().contains(Qs("свободных мест: %1").arg(p.Vacant)),
                     qPrintable(c.lTotals->text()));
        const int mine = MyTotal(list);
        QCOMPARE(Line(c.chTotals, "Mine") != nullptr, mine >= 0);
        if (mine >= 0)
            QCOMPARE(Line(c.chTotals, "Mine")->at(0).x(), TotalPosition(t, mine));
    }

private slots:
    void initTestCase() { QVERIFY(Dir.isValid()); }
    void init() {
        Fx.Make();
        Fx.Dialogs->OnSaveFile = [this](const std::string&, const QString& suggested,
                                        const std::vector<std::string>& filters) {
            Offered = suggested;
            Filters.clear();
            for (const std::string& f : filters)
                Filters << Q(f);
            return Answer;
        };
        Answer = {};
    }
    void cleanup() { Fx.Drop(); }

    void opensFromTheMenu() {
        QAction* item = Ctl<QAction>(F(), "mCharts");
        QVERIFY(Ctl<QMenu>(F(), "mKonkurs")->actions().contains(item));
        QCOMPARE(VisibleCaption(item->text()), Qs("Графики…"));
        QVERIFY(!FormCharts);
        TFormCharts& c = Open();
        QVERIFY(c.isVisible());
        QVERIFY(c.isWindow());
        QCOMPARE(c.windowModality(), Qt::NonModal);
        QCOMPARE(c.objectName(), QString("FormCharts"));
        QCOMPARE(c.windowTitle(), Qs("Графики"));
        QCOMPARE(c.PageCharts->count(), 2);
        QCOMPARE(c.PageCharts->tabText(0), Qs("Конкурс по специальностям"));
        QCOMPARE(c.PageCharts->tabText(1), Qs("Баллы"));
        QCOMPARE(c.bSavePic->text(), Qs("Сохранить картинку…"));
        // Opened again, it is the same window, and no message was shown.
        QCOMPARE(&Open(), &c);
        QVERIFY(Fx.Messages.empty());
    }

    // Each chart is laid out only once its page is on screen: both must then be there, with
    // a plot of their own size, however the window is shown and the page is reached.
    void chartsShowWithTheirPage_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<bool>("totalsFirst"); // the page "Баллы" chosen before showing
        QTest::newRow("menu") << true << false;
        QTest::newRow("shown plainly") << false << false;
        QTest::newRow("Баллы in front before opening") << true << true;
    }
    void chartsShowWithTheirPage() {
        QFETCH(bool, fromMenu);
        QFETCH(bool, totalsFirst);
        auto* made = new TFormCharts(&F());
        made->Follow(std::nullopt);
        if (totalsFirst)
            made->PageCharts->setCurrentWidget(made->TabTotals);
        if (fromMenu)
            Open();
        else
            made->show();
        TFormCharts& c = *made;
        QCOMPARE(FormCharts, made);
        QApplication::processEvents();
        if (!totalsFirst) {
            QVERIFY(c.chDemand->isVisible());
            QVERIFY(c.chDemand->width() >= c.ScrollDemand->viewport()->width());
            QVERIFY(c.chDemand->chart()->plotArea().width() > c.chDemand->width() / 2);
            c.PageCharts->setCurrentWidget(c.TabTotals);
            QApplication::processEvents();
        }
        QVERIFY(c.chTotals->isVisible());
        QVERIFY(c.chTotals->chart()->plotArea().width() > c.chTotals->width() / 2);
        QVERIFY(c.chTotals->chart()->plotArea().height() > c.chTotals->height() / 2);
        CheckTotals(c, 0, false);
        c.PageCharts->setCurrentWidget(c.TabDemand);
        QApplication::processEvents();
        QVERIFY(c.chDemand->isVisible());
        QVERIFY(c.chDemand->chart()->plotArea().width() > c.chDemand->width() / 2);
        CheckDemand(c, false);
    }

    // Before any run: the demand without the placed bars, the first specialty of the
    // catalogue, no line; hovering a bar tells its exact figures.
    void showsTheCoreFigures() {
        TFormCharts& c = Open();
        CheckDemand(c, false);
        QCOMPARE(Categories(c.chDemand, Qt::Vertical).size(), 46);
        CheckTotals(c, 0, false);
        QCOMPARE(c.cChartSpec->count(), 46);
        QCOMPARE(c.cChartSpec->itemText(0), Qs("140101 - Тепловые электрические станции"));

        // The top bar is the last category: the most crowded specialty.
        const TDemand top = DemandBySpec().front();
        emit Bars(c.chDemand)->hovered(true, 45, Set(c.chDemand, "Apps"));
        QCOMPARE(c.HintText(), DemandHint(top, false));
        QVERIFY(c.HintText().startsWith(Q(top.Code) + ":"));
        QVERIFY(c.HintText().contains(QString::number(top.Apps)));
        QVERIFY(c.HintText().contains(QString::number(top.Plan)));
        const int bin = int(c.Totals().Bins.size()) - 1;
        emit Bars(c.chTotals)->hovered(true, bin, Set(c.chTotals, "General"));
        QCOMPARE(c.HintText(), TotalsHint(c.Totals(), bin));
        QVERIFY(c.HintText().contains(QString::number(c.Totals().Bins.back().Total())));
    }

    void switchesTheSpecialty() {
        TFormCharts& c = Open();
        for (int list : {5, 45, 17}) {
            c.cChartSpec->setCurrentIndex(list);
            emit c.cChartSpec->activated(list);
            CheckTotals(c, list, false);
            QVERIFY(c.lTotals->text().startsWith(Q(MC[size_t(list)].Code) + ":"));
        }
        // The choice stays across a run.
        Run("bPrikazKop");
        CheckTotals(c, 17, true);
    }

    void runRedraws_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("filled");
        QTest::newRow("bPrikazOr") << 0 << true;
        QTest::newRow("bPrikazKop") << 1 << true;
        QTest::newRow("bKonk") << 2 << false;
    }
    // Every specialty after each run: the line where its list is full, the vacancy said
    // where it is not; the placed bars after a placement only.
    void runRedraws() {
        QFETCH(int, mode);
        QFETCH(bool, filled);
        TFormCharts& c = Open();
        Run(kButtons[mode]);
        QCOMPARE(Fx.MessagesQ(), QStringList{Qs("Списки сформированы!")});
        CheckDemand(c, filled);
        int full = 0, vacant = 0;
        for (int list = 0; list < int(MC.size()); ++list) {
            c.ChooseList(list);
            CheckTotals(c, list, true);
            ++(PassingOf(list).Full ? full : vacant);
        }
        QVERIFY(full > 0);
        // Originals only leave places free somewhere on the embedded day.
        if (mode == 0)
            QVERIFY(vacant > 0);
    }

    // A window that is closed redraws when it is opened again.
    void hiddenWindowCatchesUp() {
        TFormCharts& c = Open();
        c.close();
        Run("bPrikazOr");
        QVERIFY(Set(c.chDemand, "Placed") == nullptr);
        Open();
        CheckDemand(c, true);
        CheckTotals(c, 0, true);
    }

    // The user's registration: his first specialty becomes the default, his total is marked,
    // the run on screen is gone (so is the line) and his applications count in the demand.
    void registrationRedraws() {
        TFormCharts& c = Open();
        Run("bPrikazKop");
        Fx.Messages.clear();
        FillNamesAndCounts(F());
        const char* scores[] = {"80", "70", "60", "50", "55", "65", "75", "45"};
        for (int i = 0; i < 8; ++i)
            Fx.Exams()[i]->setText(scores[i]);
        const QStringList all = AllSpecialties();
        QVERIFY(Choose(Fx.Spec(1), all[7]));
        QVERIFY(Choose(Fx.Spec(2), all[0]));
        Ctl<QPushButton>(F(), "bAdd")->click();
        QCOMPARE(int(F().MyState()), 2);
        QCOMPARE(MyFirstList(), 7);
        CheckDemand(c, false);
        CheckTotals(c, 7, false);
        QVERIFY(Line(c.chTotals, "Mine"));
        QVERIFY(c.lTotals->text().contains(Qs("Ваш балл: %1").arg(MyTotal(7))));
        // After a run his total and the line stand side by side.
        Run("bPrikazKop");
        CheckTotals(c, 7, true);
        // Where he did not apply, the caption says so.
        c.ChooseList(3);
        QVERIFY(!Line(c.chTotals, "Mine"));
        QVERIFY(c.lTotals->text().contains(Qs("не подавали")));
    }

    // A specialty the user chose himself stays when he registers; the default would move to
    // his first specialty.
    void choiceSurvivesRegistration() {
        TFormCharts& c = Open();
        c.cChartSpec->setCurrentIndex(12);
        emit c.cChartSpec->activated(12);
        FillNamesAndCounts(F());
        for (QLineEdit* e : Fx.Exams())
            e->setText("70");
        QVERIFY(Choose(Fx.Spec(1), AllSpecialties()[3]));
        Ctl<QPushButton>(F(), "bAdd")->click();
        QCOMPARE(MyFirstList(), 3);
        CheckTotals(c, 12, false);
    }

    void save_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");    // what the user types
        QTest::addColumn<int>("filter");      // the filter he leaves selected
        QTest::addColumn<QString>("written"); // the file that must appear
        QTest::newRow("demand PNG") << 0 << "d.png" << 0 << "d.png";
        QTest::newRow("totals PNG") << 1 << "t.png" << 0 << "t.png";
        QTest::newRow("demand SVG") << 0 << "d.svg" << 1 << "d.svg";
        QTest::newRow("totals SVG") << 1 << "t.svg" << 1 << "t.svg";
        QTest::newRow("suffix in capitals") << 1 << "T.PNG" << 1 << "T.PNG";
        QTest::newRow("no suffix: the filter's") << 0 << "plain" << 1 << "plain.svg";
    }
    void save() {
        QFETCH(int, page);
        QFETCH(QString, name);
        QFETCH(int, filter);
        QFETCH(QString, written);
        TFormCharts& c = Open();
        Run("bPrikazOr");
        Fx.Messages.clear();
        c.PageCharts->setCurrentIndex(page);
        QFile::remove(Dir.filePath(written));
        Answer.Path = Dir.filePath(name);
        c.bSavePic->click();
        QCOMPARE(Filters, (QStringList{Qs("Рисунок PNG (*.png)"), Qs("Рисунок SVG (*.svg)")}));
        Answer.Filter = FromQ(Filters[filter]);
        c.bSavePic->click();
        QVERIFY(Fx.Messages.empty());
        QFile file(Dir.filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.size() > 1000);
        if (written.endsWith(".svg")) {
            QVERIFY(bytes.contains("<svg"));
        } else {
            QImage image;
            QVERIFY(image.loadFromData(bytes, "PNG"));
            // The demand page whole, the part scrolled out of sight included; the totals page
            // as it stands (give or take a pixel of layout).
            const QSize size = image.size() / image.devicePixelRatio();
            if (page == 0) {
                QVERIFY(size.height() >= c.chDemand->height());
                QVERIFY(size.height() > c.ScrollDemand->viewport()->height());
                QVERIFY(size.width() >= c.chDemand->width());
            } else {
                QVERIFY(qAbs(size.width() - c.TabTotals->width()) <= 2);
                QVERIFY(qAbs(size.height() - c.TabTotals->height()) <= 2);
            }
        }
        QVERIFY(c.HintText().contains(written));
        // The dialog starts in a named file of the page.
        QVERIFY(Offered.endsWith(page == 0 ? Qs("Конкурс по специальностям.png")
                                           : Qs("Баллы 140101.png")));
    }

    void saveErrors_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message"); // its beginning
        QTest::newRow("another format")
            << "picture.jpg" << Qs("Картинка сохраняется только в формате PNG или SVG");
        QTest::newRow("no such folder")
            << "missing/picture.png" << Qs("Картинка не сохранена в файл");
    }
    void saveErrors() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        TFormCharts& c = Open();
        Answer.Path = Dir.filePath(name);
        c.bSavePic->click();
        QCOMPARE(Fx.Messages.size(), size_t(1));
        QVERIFY2(Fx.MessagesQ()[0].startsWith(message), qPrintable(Fx.MessagesQ()[0]));
        QVERIFY(Fx.MessagesQ()[0].contains(QDir::toNativeSeparators(Answer.Path)));
        QVERIFY(!QFile::exists(Answer.Path));
    }

    // An answer naming a folder is refused with a message, the folder untouched; an existing
    // file is replaced by the picture; a cancelled dialog does nothing.
    void folderFileAndCancel() {
        TFormCharts& c = Open();
        QVERIFY(QDir(Dir.path()).mkpath("folder.png"));
        Answer.Path = Dir.filePath("folder.png");
        c.bSavePic->click();
        QCOMPARE(Fx.Messages.size(), size_t(1));
        QVERIFY(Fx.MessagesQ()[0].startsWith(Qs("Картинка не сохранена в файл")));
        QVERIFY(QFileInfo(Answer.Path).isDir());
        Fx.Messages.clear();

        Answer.Path = Dir.filePath("old.png");
        {
            QFile old(Answer.Path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        c.bSavePic->click();
        QVERIFY(Fx.Messages.empty());
        QImage image;
        QVERIFY(image.load(Answer.Path, "PNG"));

        Answer.Path.clear();
        c.bSavePic->click();
        QVERIFY(Fx.Messages.empty());
    }
};

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
