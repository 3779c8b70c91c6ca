// The program's own way to the print preview: the module beside it, loaded only on the first
// print, so that the program starts without Qt's print support. Built like the program, beside
// the module.
#include "window_fixture.h"

#include "support/mapped.h"

#include <QAction>
#include <QDialog>
#include <QTimer>
#include <QtTest>

class TestPreviewModule final : public QObject {
    Q_OBJECT
    TWindowFixture Fx;

private slots:
    void loadsOnFirstPrint() {
        TFormMain& f = Fx.Make();
        f.show();
        QVERIFY(!Mapped("libQt6PrintSupport"));
        QVERIFY(!Mapped("abitron-preview.so"));
        for (int round = 0; round < 2; ++round) {
            QString kind, title;
            QTimer::singleShot(0, this, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                kind = QString::fromLatin1(dialog->metaObject()->className());
                title = dialog->windowTitle();
                dialog->reject();
            });
            Ctl<QAction>(f, "mPrint")->trigger();
            QCOMPARE(kind, QStringLiteral("QPrintPreviewDialog"));
            QVERIFY2(title.startsWith(Qs("Печать: ")), qPrintable(title));
            QVERIFY(Mapped("abitron-preview.so"));
            QVERIFY(Mapped("libQt6PrintSupport"));
        }
        QVERIFY(Fx.Messages.empty());
    }
};

QTEST_MAIN(TestPreviewModule)
#include "tst_preview_module.moc"
