// Qt's own texts follow a Russian system language: the standard buttons, the folder dialog and
// the edit fields' context menu speak Russian, and any other language leaves them as they are.
#include "gui/window/translations.h"

#include <QApplication>
#include <QDialogButtonBox>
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
        // Installed once: a second call replaces the first.
        QVERIFY(InstallQtTranslations(QLocale(QLocale::Russian)));
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("Отмена"));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
