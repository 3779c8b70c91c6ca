// Qt's own texts follow a Russian system language: the standard buttons, the folder dialog and
// the edit fields' context menu speak Russian, and any other language leaves them as they are.
#include "gui/window/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void otherLanguageLeavesQtAlone() {
        QVERIFY(!InstallQtTranslations(QLocale(QLocale::English, QLocale::UnitedStates)));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Look in:"));
    }

    void russian() {
        QVERIFY(InstallQtTranslations(QLocale(QLocale::Russian, QLocale::Russia)));
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("Отмена"));
        // The folder dialog and the context menu of an edit field.
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != "Look in:");
        QVERIFY(QCoreApplication::translate("QFileDialog", "Directory:") != "Directory:");
        QVERIFY(QCoreApplication::translate("QLineEdit", "&Undo") != "&Undo");
        QVERIFY(QCoreApplication::translate("QLineEdit", "&Paste") != "&Paste");
        // The folder dialog the window shows (Qt's own, in folder mode).
        QFileDialog dialog(nullptr, QString(), QDir::tempPath());
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        QStringList texts;
        for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
            texts << b->text();
        for (const QLabel* l : dialog.findChildren<QLabel*>())
            texts << l->text();
        const QString all = texts.join('|');
        for (const char* english : {"Choose", "Cancel", "Look in", "Directory:"})
            QVERIFY2(!all.contains(english), qPrintable(all));
        QVERIFY2(all.contains(QString::fromUtf8("Отмена")), qPrintable(all));
        if (const QString dir = qEnvironmentVariable("ABITRON_GRAB_DIR"); !dir.isEmpty()) {
            dialog.show();
            dialog.grab().save(QDir(dir).filePath("folder-dialog-ru.png"));
        }
        // Installed once: a second call replaces the first.
        QVERIFY(InstallQtTranslations(QLocale(QLocale::Russian)));
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("Отмена"));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
