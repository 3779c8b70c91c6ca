// The faults of published tables in the today window's words: each fault the import finds in a
// small folder said in Russian, its files, rows, codes and values kept as they stand, and no
// English phrase left over.
#include "dataset/today_day.h"
#include "gui/today/faulttexts.h"
#include "gui/today/loadday.h"
#include "support/text.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

using TFiles = QMap<QString, QByteArray>; // name -> bytes; "NAME/" a folder

// Expected texts below are UTF-8 literals; they have to be decoded before they can be compared
// with the message, which publishedFaults also holds as a QString.
QString Qs(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QByteArray kHeader = "group,program,name,category,plan,exams,vacancies_to,source\n";
// Folder of ready-made workbooks and pages, set as a macro by the build. Rows that need a real
// archive or page point their source there instead of writing one.
const QString kFixtures = ABITRON_PUBLISHED_FIXTURES;

// groups.csv of one group g1 (general, exams Математика and Физика) read from source.
QByteArray OneGroup(const QString& source, const QByteArray& category = "general") {
    // The two exams are separated by a semicolon and so stay one field, and the empty field after
    // them is vacancies_to. The source is written without quotes, so a comma in its path would
    // split it into two fields.
    return kHeader + "g1,01.03.02,Прикладная математика," + category + ",2,Математика;Физика,," +
           source.toUtf8() + "\n";
}

// A source table: the code, priority and total columns, then rows.
QByteArray Table(const QByteArray& rows) {
    // The header takes row 1, so the first of the given rows is reported as row 2. The rows bring
    // their own line ends.
    return "Уникальный код,Приоритет,Сумма конкурсных баллов\n" + rows;
}

} // namespace

// Each data row describes a folder that must be refused. The same faults are then checked twice:
// as lines of the whole message, and one by one for leftover English.
class TestTodayFaults : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this first and then runs publishedFaults once for each row added here. A new
    // fault needs only a new row: its files, the expected line ends and the Latin names to be left
    // alone.
    void publishedFaults_data() {
        QTest::addColumn<TFiles>("files");
        QTest::addColumn<QStringList>("lines"); // ends of lines of the window's message
        QTest::addColumn<QStringList>("kept");  // names and values the fixture put there

        // These names are cut out before the search for English words; otherwise the "csv" in
        // g1.csv would count as a word left untranslated.
        const QStringList g1 = {"groups.csv", "g1.csv"};
        // No file none.csv is written to the folder, so opening the source fails. The fault is
        // placed at the line of groups.csv that names it.
        QTest::newRow("missing source")
            << TFiles{{"groups.csv", OneGroup("none.csv")}}
            << QStringList{Qs("groups.csv:2: источник группы g1: none.csv: не открывается: нет "
                              "такого файла или папки")}
            << QStringList{"groups.csv", "none.csv"};
        // The slash in the key "sub/" makes the test create a folder, while the group names it
        // without the slash, as if it were a file.
        QTest::newRow("source is a folder")
            << TFiles{{"groups.csv", OneGroup("sub")}, {"sub/", {}}}
            << QStringList{Qs(
                   "groups.csv:2: источник группы g1: sub: не читается: это папка, а не файл")}
            << QStringList{"groups.csv", "sub"};
        // Both faults are expected from one reading, so a bad row must not hide the next one.
        // Group g1 has its eight fields with the last one empty; g2 stops after three.
        QTest::newRow("no source, a short row")
            << TFiles{{"groups.csv", kHeader + "g1,01.03.02,Физика,general,2,Физика,,\n"
                                               "g2,01.03.02,Физика\n"}}
            << QStringList{Qs("groups.csv:2: группа g1 без источника (столбец source пуст)"),
                           Qs("groups.csv:3: 3 полей, а в заголовке 8")}
            << QStringList{"groups.csv", "source"};
        // A source column alone is not enough. The message quotes the whole wanted header, so that
        // string is kept as one piece and must match it to the letter.
        QTest::newRow("groups header")
            << TFiles{{"groups.csv", "group,source\ng1,g1.csv\n"}}
            << QStringList{Qs("groups.csv:1: заголовок должен быть "
                              "group,program,name,category,plan,exams,vacancies_to со столбцом "
                              "source")}
            << QStringList{"groups.csv", "group,program,name,category,plan,exams,vacancies_to",
                           "source"};
        // Row 4 carries two faults, a priority of 150 where 99 is the highest and a word in place
        // of the total, and each must be reported for its own column.
        QTest::newRow("no code, priority 0, not numbers")
            << TFiles{{"groups.csv", OneGroup("g1.csv")},
                      {"g1.csv", Table(",1,200\n101,0,200\n102,150,много\n")}}
            << QStringList{Qs("g1.csv, строка 2, столбец \"Уникальный код\": нет кода"),
                           Qs("g1.csv, строка 3, столбец \"Приоритет\": приоритет 0, а "
                              "приоритеты начинаются с 1"),
                           Qs("g1.csv, строка 4, столбец \"Приоритет\": \"150\" больше 99"),
                           Qs("g1.csv, строка 4, столбец \"Сумма конкурсных баллов\": "
                              "\"много\" — не целое число")}
            << g1;
        // This table has its own header, since Table has no consent column. An empty priority and
        // a consent that is neither yes nor no are faults; neither is taken for some default.
        QTest::newRow("no priority, consent neither")
            << TFiles{{"groups.csv", OneGroup("g1.csv")},
                      {"g1.csv", "Уникальный код,Приоритет,Согласие,Сумма баллов\n"
                                 "101,,да,200\n102,1,может быть,200\n"}}
            << QStringList{Qs("g1.csv, строка 2, столбец \"Приоритет\": нет приоритета"),
                           Qs("g1.csv, строка 3, столбец \"Согласие\": \"может быть\" — ни "
                              "«да», ни «нет»")}
            << g1;
        // Two different clashes come from three entries: code 101 stands twice in g1, and its
        // priority 1 is used both in g1 and in g2. The entry with priority 2 takes part only in
        // the first clash.
        QTest::newRow("code twice")
            << TFiles{{"groups.csv", kHeader + "g1,01.03.02,Физика,general,2,Физика,,g1.csv\n"
                                               "g2,01.03.02,Физика,general,2,Физика,,g2.csv\n"},
                      {"g1.csv", Table("101,1,200\n101,2,190\n")},
                      {"g2.csv", Table("101,1,200\n")}}
            << QStringList{Qs("код \"101\" дважды в группе g1: g1.csv, строка 2 и строка 3"),
                           Qs("код \"101\" с приоритетом 1 дважды: g1.csv, строка 2 и g2.csv, "
                              "строка 2")}
            << QStringList{"g1.csv", "g2.csv"};
        // A row counts as the header only when it has both a code column and a total column.
        // Neither row here has one, so the fault names the file and no row.
        QTest::newRow("no header row")
            << TFiles{{"groups.csv", OneGroup("g1.csv")}, {"g1.csv", "Номер,Имя\n1,Пётр\n"}}
            << QStringList{Qs("g1.csv: нет строки заголовка: ни в одной строке нет сразу "
                              "столбца кода («Уникальный код», «СНИЛС», ...) и столбца суммы "
                              "баллов («Сумма конкурсных баллов», ...)")}
            << g1;
        // The group has two exams, so "ВИ 3" points past the last one. "ВИ 1" stands for the
        // first, which leaves only the second, Физика, reported as missing.
        QTest::newRow("header faults")
            << TFiles{{"groups.csv", OneGroup("g1.csv")},
                      {"g1.csv", "Уникальный код,СНИЛС,Сумма баллов,ВИ 1,ВИ 3\n101,1,2,3,4\n"}}
            << QStringList{Qs("g1.csv, строка 1: столбцы \"Уникальный код\" и \"СНИЛС\" оба "
                              "дают код"),
                           Qs("g1.csv, строка 1: столбец \"ВИ 3\" — экзамен 3, а у группы "
                              "экзаменов: 2"),
                           Qs("g1.csv, строка 1: нет столбца экзамена \"Физика\""),
                           Qs("g1.csv, строка 1: нет столбца приоритета («Приоритет», ...)")}
            << g1;
        // The category is special because the fault in row 2 depends on it. In row 5 each score of
        // 600 breaks the limit of 100, and their sum, 600 + 600 = 1200, breaks the limit of 1000
        // as well, so three faults come from one applicant.
        QTest::newRow("scores")
            << TFiles{{"groups.csv", OneGroup("g1.csv", "special")},
                      {"g1.csv", "Код,Приоритет,БВИ,Математика,Физика,ИД,Сумма\n"
                                 "101,1,да,,,,\n102,1,,50,,,\n103,1,,,,,\n104,1,,600,600,,\n"}}
            << QStringList{Qs("g1.csv, строка 2, столбец \"БВИ\": приём без вступительных "
                              "испытаний бывает только в общем конкурсе, а категория этой "
                              "группы — special"),
                           Qs("g1.csv, строка 3, столбец \"Физика\": нет балла, хотя у других "
                              "экзаменов баллы есть"),
                           Qs("g1.csv, строка 4, столбец \"Сумма\": нет суммы баллов и нет "
                              "баллов экзаменов, из которых её сложить"),
                           Qs("g1.csv, строка 5, столбец \"Математика\": \"600\" больше 100"),
                           Qs("g1.csv, строка 5, столбец \"Физика\": \"600\" больше 100"),
                           Qs("g1.csv, строка 5, столбец \"Сумма\": баллы экзаменов и "
                              "достижения в сумме дают 1200, больше 1000")}
            << QStringList{"g1.csv", "special"};
        // The quote opened in row 3 is not closed before the file ends. In the second source the
        // text after # asks for a part of the file, which a CSV file with its single table cannot
        // have.
        QTest::newRow("csv quote, csv part")
            << TFiles{{"groups.csv", kHeader + "g1,01.03.02,Физика,general,2,Физика,,g1.csv\n"
                                               "g2,01.03.02,Физика,general,2,Физика,,g2.csv#2\n"},
                      {"g1.csv", Table("101,1,200\n\"102,1,200\n")},
                      {"g2.csv", Table("101,2,200\n")}}
            << QStringList{Qs("g1.csv: строка 3: поле в кавычках не закрыто"),
                           Qs("g2.csv#2: в файле CSV одна таблица, в нём нет части \"2\"")}
            << QStringList{"g1.csv", "g2.csv"};
        // These sources lie outside the temporary folder, so their whole paths stand in the faults
        // and have to be among the kept names.
        const QString xlsx = kFixtures + "/xlsx/lists.xlsx", html = kFixtures + "/html/lists.html";
        // What follows # is a sheet's name for a workbook and a table's number, from 1, for a
        // page. The four groups give a file that is no archive, a missing sheet, table 9 of 3, and
        // a word where a number belongs.
        QTest::newRow("workbooks and pages")
            << TFiles{{"groups.csv", kHeader +
                                         "g1,01.03.02,Физика,general,2,Физика,,g1.xlsx\n"
                                         "g2,01.03.02,Физика,general,2,Физика,," +
                                         xlsx.toUtf8() + "#Нет\n" +
                                         "g3,01.03.02,Физика,general,2,Физика,," + html.toUtf8() +
                                         "#9\n" + "g4,01.03.02,Физика,general,2,Физика,," +
                                         html.toUtf8() + "#два\n"},
                      {"g1.xlsx", "Уникальный код,Приоритет\n"}}
            << QStringList{Qs("g1.xlsx: это не книга электронной таблицы (архив ZIP): не "
                              "архив ZIP"),
                           xlsx + Qs("#Нет: в книге нет листа \"Нет\" (листы книги: \"ИВТ "
                                     "общий\", \"ИВТ особая\", \"ПМИ\")"),
                           html + Qs("#9: на странице нет таблицы 9 (всего таблиц: 3)"),
                           html + Qs("#два: таблица страницы задаётся номером с 1, а не \"два\"")}
            << QStringList{"g1.xlsx", xlsx, html};
        // What the import passes on and the folder it builds cannot hold.
        QTest::newRow("long name")
            << TFiles{{"groups.csv", kHeader + "g1,01.03.02," +
                                         QByteArray(301 * 2, 'x').replace("xx", "я") +
                                         ",general,2,Физика,,g1.csv\n"},
                      {"g1.csv", Table("101,1,200\n")}}
            << QStringList{"/groups.csv:2: name \"" + QString(20, QChar(0x44F)) +
                           Qs("...\": 301 символов, допустимо не больше 300")}
            << QStringList{"groups.csv", "name"};
        // Nine exams against a limit of eight. The expected line starts with a slash because the
        // real one has the temporary folder's path before it, and only the end is compared.
        QTest::newRow("nine exams")
            << TFiles{{"groups.csv", kHeader + "g1,01.03.02,Физика,general,2,А;Б;В;Г;Д;Е;Ж;З;И,,"
                                               "g1.csv\n"},
                      {"g1.csv", Table("101,1,200\n")}}
            << QStringList{Qs("/groups.csv:2: exams \"А;Б;В;Г;Д;Е;Ж;З;И\": 9 экзаменов, "
                              "допустимо не больше 8")}
            << QStringList{"groups.csv", "exams"};
        // The literal is split after \x01 because a hex escape takes in every hex digit that
        // follows, so the next 1 would become part of it. The message must show the character as
        // the visible text \x01.
        QTest::newRow("control character")
            << TFiles{{"groups.csv", OneGroup("g1.csv")},
                      {"g1.csv", Table("10\x01"
                                       "1,1,200\n")}}
            << QStringList{Qs(
                   "абитуриенты (из таблиц):2: code \"10\\x011\" содержит управляющий символ")}
            << QStringList{"code"};
        // The size limit is on the unpacked sheet, not on the file, and the fault names the
        // sheet's path inside the archive. That path is Latin text and so is kept too.
        const QString bomb = kFixtures + "/hostile/bomb.xlsx";
        QTest::newRow("unpacks too large")
            << TFiles{{"groups.csv", OneGroup(bomb)}}
            << QStringList{bomb + Qs(": xl/worksheets/sheet1.xml: после распаковки больше 128 МиБ")}
            << QStringList{bomb, "xl/worksheets/sheet1.xml"};
    }
    // Builds the row's folder on disk, reads it as a day and requires the faulty outcome, then
    // checks the wording.
    void publishedFaults() {
        // The names and types fetched must be those of the columns added in publishedFaults_data.
        QFETCH(TFiles, files);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, kept);
        // A new folder for each row, removed when the function ends, so no row reads files left by
        // another.
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        for (auto f = files.cbegin(); f != files.cend(); ++f) {
            if (f.key().endsWith('/')) {
                QVERIFY(QDir(tmp.path()).mkpath(f.key()));
                continue;
            }
            // Opened without text mode, so the bytes reach the disk as written, line ends
            // included. The file is closed at the end of each turn of the loop, before anything
            // reads the folder.
            QFile out(tmp.filePath(f.key()));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(f.value());
        }
        TTodayDay day;
        std::vector<std::string> faults;
        QCOMPARE(ReadTodayDay(QFile::encodeName(tmp.path()).toStdString(), {}, day, faults),
                 TOutcome::Faulty);
        const QString message = Utf(TodayFaultsMessage(tmp.path(), faults));
        const QStringList shown = message.split('\n');
        // Only the end of a line is compared, as a path may stand before it. Neither the order of
        // the lines nor further lines are checked.
        for (const QString& line : lines) {
            const bool found = std::any_of(shown.begin(), shown.end(),
                                           [&](const QString& s) { return s.endsWith(line); });
            QVERIFY2(found, qPrintable(line + "\n--- in ---\n" + message));
        }
        // No English word is left: lower-case Latin runs only in what the fixture wrote.
        static const QRegularExpression latin("[a-z]{3,}");
        // Faults are translated again one at a time, so that a failure prints the very one with
        // English in it.
        for (const std::string& f : faults) {
            QString text = Utf(TodayFaultText(f));
            text.remove(tmp.path()); // the import names its groups.csv by the whole path
            for (const QString& k : kept)
                text.remove(k);
            // Three lower-case Latin letters in a row make a word here, so "g1" and "ZIP" pass.
            QVERIFY2(!latin.match(text).hasMatch(), qPrintable(Utf(TodayFaultText(f))));
        }
    }
};

// No widget is created, only texts, so the test runs without a display.
QTEST_GUILESS_MAIN(TestTodayFaults)
#include "tst_today_faults.moc"
