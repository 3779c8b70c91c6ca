// The faults of a dataset folder in the window's words: every wording of the reader said in
// Russian, its file, line, field and values kept.
#include "gui/widgets/qtext.h"
#include "gui/window/datafaults.h"

#include <QRegularExpression>
#include <QTest>

// Checks the function that turns one English fault line into a Russian one, by comparing whole
// lines with a table of pairs. The data method fills the table, Qt Test runs the comparing method
// once for each of its rows, and a last test covers a wording outside the table. The function
// takes and gives std::string, so the table test converts on the way in and out. The tests share
// no state and need no window.
class TestDataFaults : public QObject {
    Q_OBJECT
private slots:
    void wordings_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        // The English text is both the row's name and its input, so a failing row tells which
        // wording broke.
        auto row = [](const char* english, const char* russian) {
            QTest::newRow(english) << QString::fromUtf8(english) << QString::fromUtf8(russian);
        };
        row("applications.csv:4: sumbal is not a whole number: \"11x3\"",
            "applications.csv:4: поле sumbal — не целое число: \"11x3\"");
        row("applications.csv:5: prior 9 is outside 0..7",
            "applications.csv:5: поле prior: значение 9 вне пределов 0..7");
        row("applicants.csv:1: the file is empty; its first line must be the header "
            "\"index,regnom\"",
            "applicants.csv:1: файл пуст; его первой строкой должен быть заголовок "
            "\"index,regnom\"");
        row("applicants.csv:1: the header must be \"a,b\", not \"a,c\"",
            "applicants.csv:1: заголовок должен быть \"a,b\", а не \"a,c\"");
        row("applicants.csv:3: empty line", "applicants.csv:3: пустая строка");
        row("applicants.csv:3: 5 fields, expected 6",
            "applicants.csv:3: полей в строке: 5, а должно быть 6");
        row("applicants.csv:9: too many rows (at most 100)",
            "applicants.csv:9: слишком много строк (не больше 100)");
        row("applicants.csv:3: index 4, expected 1 (rows are numbered from 0 in order)",
            "applicants.csv:3: поле index: 4, а должно быть 1 (строки нумеруются с 0 по "
            "порядку)");
        // The doubled backslash puts the four characters \xFF into the text, not a raw byte, so
        // fromUtf8 reads the row without loss.
        row("applicants.csv:2: fio \"\\xFF\" is not valid UTF-8 or holds a character that "
            "Windows-1251 cannot encode",
            "applicants.csv:2: поле fio: \"\\xFF\" — не текст UTF-8 или содержит знак, "
            "которого нет в кодировке Windows-1251");
        row("applicants.csv:2: regnom \"R01\" has 3 characters, expected 4",
            "applicants.csv:2: поле regnom: в \"R01\" знаков 3, а должно быть 4");
        row("applications.csv:10: abit 6 has no applicant (the applicants are 0..5)",
            "applications.csv:10: поле abit: абитуриента 6 нет (абитуриенты: 0..5)");
        // With no applicants there is no range to print, so this case has a sentence of its own
        // instead of the 0..5 of the row above.
        row("applications.csv:2: abit 0 has no applicant (there are no applicants)",
            "applications.csv:2: поле abit: абитуриента 0 нет (абитуриентов нет совсем)");
        row("applications.csv:7: abit 1 after abit 3: the applications of one applicant must "
            "stand together, in non-decreasing abit order",
            "applications.csv:7: поле abit: 1 после 3 — заявления одного абитуриента должны "
            "стоять подряд, abit не убывает");
        row("applicants.csv:4: a quoted field is not closed",
            "applicants.csv:4: поле в кавычках не закрыто");
        row("applicants.csv: further faults not shown",
            "applicants.csv: дальнейшие ошибки не показаны");
        row("applicants.csv: no such file in the folder",
            "applicants.csv: в папке нет такого файла");
        // A path holding ": " before the fault.
        row("/tmp/a: b: no such folder", "/tmp/a: b: папки нет");
        // Only the fault is translated; the system's reason after the last colon stays as it came.
        row("/tmp/x/lists.csv: cannot write: No space left on device",
            "/tmp/x/lists.csv: не записывается: No space left on device");
    }
    void wordings() {
        QFETCH(QString, english);
        QFETCH(QString, russian);
        QCOMPARE(Q(FaultInRussian(english.toStdString())), russian);
    }

    // A wording not known here is shown as it came, never dropped.
    void unknownKept() {
        const std::string odd = "applicants.csv:2: something new";
        // Both sides are std::string here, so the text is compared byte for byte.
        QCOMPARE(FaultInRussian(odd), odd);
    }
};

// No widget is created, so a plain core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestDataFaults)
#include "tst_faultwords.moc"
