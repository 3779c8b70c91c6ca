// abitron-cli refuses bad command lines and bad dataset files before doing anything.
#include "support/cli_run.h"

#include <QTemporaryDir>

namespace {

// A valid base that the tests spoil or vary one line at a time. The applicant with index i stands
// on line i + 2, after the header.
const QByteArray kApplicants = "index,regnom,fio,orig,attbal,lgota\n"
                               "0,1001,Иванов И.И.,1,425,0\n"
                               "1,1002,Петрова А.Б.,0,380,1\n"
                               "2,1003,Сидоров В.Г.,1,500,3\n";
// Valid together with kApplicants: abit rises 0, 0, 1, 2 without gaps in a group, and spec 45 on
// the last row is the highest index accepted.
const QByteArray kApplications = "index,abit,prior,spec,sumbal,profbal\n"
                                 "0,0,1,0,250,80\n"
                                 "1,0,2,5,240,70\n"
                                 "2,1,1,0,260,90\n"
                                 "3,2,1,45,200,60\n";

// Line n (from 1) of text replaced by line.
QByteArray WithLine(const QByteArray& text, int n, const QByteArray& line) {
    // The base texts end in a line feed, so the split leaves an empty last piece and the join puts
    // the final break back. n must name an existing line: 1 is the header, and 3 in kApplicants is
    // the row of index 1.
    QList<QByteArray> lines = text.split('\n');
    lines[n - 1] = line;
    return lines.join('\n');
}

} // namespace

// Each test starts the tool in a new process, so no state passes between runs. Faults of the
// command line must bring the usage text; faults of the files must name file and line and leave
// the usage out. The two memory tests start the tool through a shell that limits its address
// space, and acceptedVariants holds the opposite side: unusual files that must still be read.
class TestCliInput final : public QObject {
    Q_OBJECT
private slots:
    void usageFaults_data();
    void usageFaults();
    void badFiles_data();
    void badFiles();
    void missingFile();
    void hostileFilesInLittleMemory_data();
    void hostileFilesInLittleMemory();
    void oversizedFilesCostNoMemory_data();
    void oversizedFilesCostNoMemory();
    void acceptedVariants_data();
    void acceptedVariants();
};

void TestCliInput::usageFaults_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"frob"};
    QTest::newRow("option as command") << QStringList{"--raw"};
    QTest::newRow("no mode") << QStringList{"lists"};
    QTest::newRow("unknown mode") << QStringList{"lists", "prikaz"};
    // Mode names are matched with their case, so KONK is as unknown as any other word.
    QTest::newRow("mode in capitals") << QStringList{"stats", "KONK"};
    QTest::newRow("two modes") << QStringList{"stats", "konk", "konk"};
    QTest::newRow("unknown option") << QStringList{"lists", "konk", "--frob"};
    QTest::newRow("option without value") << QStringList{"lists", "konk", "--applicants"};
    QTest::newRow("applicants alone") << QStringList{"lists", "konk", "--applicants", "a.csv"};
    QTest::newRow("applications alone") << QStringList{"stats", "konk", "--applications", "b"};
    // A repeated option is refused rather than letting the later value win, since the run would
    // then silently use another file than the first one named.
    QTest::newRow("option twice") << QStringList{"stats", "konk",         "--applicants",
                                                 "a",     "--applicants", "b"};
    QTest::newRow("raw on a run") << QStringList{"lists", "konk", "--raw"};
    QTest::newRow("dataset without table") << QStringList{"dataset"};
    QTest::newRow("dataset of people") << QStringList{"dataset", "people"};
    // --raw is refused together with dataset files, even on the dataset command, and also on a run
    // such as lists above.
    QTest::newRow("raw of files") << QStringList{
        "dataset", "applicants", "--raw", "--applicants", "a", "--applications", "b"};
    QTest::newRow("scale outside synth") << QStringList{"stats", "konk", "--scale", "2"};
    QTest::newRow("synth without scale") << QStringList{"synth", "--out", "d"};
    QTest::newRow("synth without out") << QStringList{"synth", "--scale", "1"};
    QTest::newRow("scale 0") << QStringList{"synth", "--scale", "0", "--out", "d"};
    QTest::newRow("scale -1") << QStringList{"synth", "--scale", "-1", "--out", "d"};
    // Scale is bounded from above as well as below, and the refusal comes while reading the
    // command line.
    QTest::newRow("absurd scale") << QStringList{"synth", "--scale", "1000000", "--out", "d"};
    QTest::newRow("scale not a number") << QStringList{"synth", "--scale", "2x", "--out", "d"};
    QTest::newRow("seed not a number")
        << QStringList{"synth", "--scale", "1", "--seed", "-3", "--out", "d"};
    // As a value, -0 would equal a seed of 0, so a check of the parsed number alone would let it
    // through. The sign itself has to be refused.
    QTest::newRow("seed -0") << QStringList{"synth", "--scale", "1", "--seed", "-0", "--out", "d"};
    QTest::newRow("scale -0 of a valid size")
        << QStringList{"synth", "--scale", "-01", "--out", "d"};
    QTest::newRow("synth with a mode")
        << QStringList{"synth", "konk", "--scale", "1", "--out", "d"};
}

// The message must begin with the program's name and be followed by the usage. Nothing may reach
// the output, so that a script reading it does not take an error for data.
void TestCliInput::usageFaults() {
    QFETCH(QStringList, args);
    const TCliRun r = RunTool(args);
    QCOMPARE(r.Code, 2);
    QVERIFY(r.Out.isEmpty());
    QVERIFY(r.Err.startsWith("abitron-cli: "));
    QVERIFY(r.Err.contains("Usage: abitron-cli"));
}

// Each row holds two whole files, the place to be blamed and a part of the message. As a rule one
// line of one file is spoilt and the other file stays valid, so the fault can have just one cause.
void TestCliInput::badFiles_data() {
    QTest::addColumn<QByteArray>("applicants");
    QTest::addColumn<QByteArray>("applications");
    QTest::addColumn<QString>("where"); // file name and line, "a.csv:3"
    QTest::addColumn<QString>("fault"); // a part of the message

    const QByteArray A = kApplicants, B = kApplications;
    // Gives the whole applicants text with one line replaced; b does the same for applications.
    // Lines count from 1 with the header included, which is also how the tool reports them.
    auto a = [&](int line, const QByteArray& text) { return WithLine(A, line, text); };
    auto b = [&](int line, const QByteArray& text) { return WithLine(B, line, text); };

    QTest::newRow("applicant: too few fields")
        << a(3, "1,1002,Петрова А.Б.,0,380") << B << "a.csv:3"
        << "5 fields, expected 6";
    QTest::newRow("applicant: too many fields")
        << a(2, "0,1001,Иванов,И.И.,1,425,0") << B << "a.csv:2"
        << "7 fields, expected 6";
    QTest::newRow("application: too few fields") << A << b(4, "2,1,1,0,260") << "b.csv:4"
                                                 << "5 fields, expected 6";
    // One past the top of the range. The accepted priorities 0, 6 and 7 are covered in
    // acceptedVariants_data.
    QTest::newRow("priority 8") << A << b(3, "1,0,8,5,240,70") << "b.csv:3"
                                << "prior 8 is outside 0..7";
    // One past the last list; index 45 itself is used on the last row of kApplications and is
    // accepted.
    QTest::newRow("list index 46") << A << b(5, "3,2,1,46,200,60") << "b.csv:5"
                                   << "spec 46 is outside 0..45";
    QTest::newRow("list index -1") << A << b(2, "0,0,1,-1,250,80") << "b.csv:2"
                                   << "spec -1 is outside 0..45";
    // Kept in 16 bits the value would wrap to 70000 - 65536 = 4464 and look plausible, so the
    // range has to be checked before narrowing.
    QTest::newRow("sumbal 70000") << A << b(2, "0,0,1,0,70000,80") << "b.csv:2"
                                  << "sumbal 70000 is outside 0..65535";
    // Twenty nines exceed even an unsigned 64-bit number. The message must quote the digits as
    // written, not a wrapped or clamped value.
    QTest::newRow("profbal huge") << A << b(2, "0,0,1,0,250,99999999999999999999") << "b.csv:2"
                                  << "profbal 99999999999999999999 is outside";
    QTest::newRow("attbal 70000") << a(2, "0,1001,Иванов И.И.,1,70000,0") << B << "a.csv:2"
                                  << "attbal 70000 is outside 0..65535";
    QTest::newRow("lgota 4") << a(4, "2,1003,Сидоров В.Г.,1,500,4") << B << "a.csv:4"
                             << "lgota 4 is outside 0..3";
    QTest::newRow("orig 2") << a(2, "0,1001,Иванов И.И.,2,425,0") << B << "a.csv:2"
                            << "orig 2 is outside 0..1";
    // Valid UTF-8, but with characters that Windows-1251 cannot hold. The next row is the other
    // case, bytes that are not UTF-8 at all.
    QTest::newRow("name outside Windows-1251")
        << a(3, "1,1002,Petrov 漢字,0,380,1") << B << "a.csv:3"
        << "Windows-1251";
    QTest::newRow("name not UTF-8")
        << a(3, "1,1002,\xCF\xE5\xF2\xF0\xEE\xE2,0,380,1") << B << "a.csv:3"
        << "not valid UTF-8";
    QTest::newRow("name with an overlong encoding") // C0 AC: a comma in two bytes
        << a(3, "1,1002,Петрова\xC0\xAC А.Б.,0,380,1") << B << "a.csv:3"
        << "not valid UTF-8";
    // Four two-byte forms of one-byte characters: a lenient decoder would see a number of the
    // right length, 4, and accept it.
    QTest::newRow("regnom with an overlong encoding")
        << a(2, "0,\xC0\xB1\xC0\xB2\xC0\xB3\xC0\xB4,Иванов И.И.,1,425,0") << B << "a.csv:2"
        << "not valid UTF-8";
    // The NUL is added as a separate char because a plain literal would end at it when turned into
    // a QByteArray, and "\001" in one literal would be a single octal escape. With it the number
    // has 2 + 1 + 2 = 5 characters.
    QTest::newRow("regnom with a NUL byte") // the message goes on past the NUL
        << a(2, QByteArray("0,10") + '\0' + "01,Иванов И.И.,1,425,0") << B << "a.csv:2"
        << "has 5 characters, expected 4";
    QTest::newRow("regnom of 3") << a(2, "0,100,Иванов И.И.,1,425,0") << B << "a.csv:2"
                                 << "has 3 characters, expected 4";
    QTest::newRow("regnom of 5") << a(4, "2,10030,Сидоров В.Г.,1,500,3") << B << "a.csv:4"
                                 << "has 5 characters, expected 4";
    // Four characters, so the length is right and the character set is the one thing left to
    // refuse. The length is counted in characters, not in UTF-8 bytes.
    QTest::newRow("regnom outside Windows-1251")
        << a(2, "0,10漢字,Иванов И.И.,1,425,0") << B << "a.csv:2"
        << "regnom";
    QTest::newRow("not grouped") << A << B + "4,0,3,7,200,60\n"
                                 << "b.csv:6"
                                 << "abit 0 after abit 2";
    QTest::newRow("decreasing abit") << A << b(5, "3,0,3,45,200,60") << "b.csv:5"
                                     << "abit 0 after abit 1";
    // The three applicants have indices 0..2, so 3 is the first without one. The abit order is
    // still rising here, which leaves the missing applicant as the cause.
    QTest::newRow("abit without applicant") << A << b(5, "3,3,1,45,200,60") << "b.csv:5"
                                            << "abit 3 has no applicant";
    QTest::newRow("abit -1") << A << b(2, "0,-1,1,0,250,80") << "b.csv:2"
                             << "abit -1 is outside";
    QTest::newRow("non-numeric sumbal") << A << b(3, "1,0,2,5,abc,70") << "b.csv:3"
                                        << "sumbal is not a whole number";
    // Blanks around a number are not trimmed; the field must consist of digits alone.
    QTest::newRow("number with a blank") << A << b(3, "1,0, 2,5,240,70") << "b.csv:3"
                                         << "prior is not a whole number";
    QTest::newRow("number with a sign") << a(2, "0,1001,Иванов И.И.,+1,425,0") << B << "a.csv:2"
                                        << "orig is not a whole number";
    // A sign is no part of a plain whole number, not even on zero.
    const struct {
        // Line of the replaced row, counted from 1 with the header.
        int Line;
        // Chooses the file to spoil: true for a.csv, false for b.csv. The other file keeps its
        // valid text.
        bool Applicant;
        QByteArray Row;
        // The column that holds the minus sign; the message must name it.
        const char* Field;
    } minusZero[] = {
        {2, true, "-0,1001,Иванов И.И.,1,425,0", "index"},
        {2, true, "0,1001,Иванов И.И.,-0,425,0", "orig"},
        {3, true, "1,1002,Петрова А.Б.,0,-00,1", "attbal"},
        {4, true, "2,1003,Сидоров В.Г.,1,500,-0", "lgota"},
        {3, false, "-0,0,2,5,240,70", "index"},
        {2, false, "0,-0,1,0,250,80", "abit"},
        {3, false, "1,0,-0,5,240,70", "prior"},
        {4, false, "2,1,1,-0,260,90", "spec"},
        {5, false, "3,2,1,45,-0,60", "sumbal"},
        {5, false, "3,2,1,45,200,-000", "profbal"},
    };
    // Zero lies inside the range of each of these columns, so a range check would pass them all.
    // The fault has to come from the sign, with the same message as for text that is no number.
    for (const auto& m : minusZero)
        QTest::addRow("%s -0 (%s)", m.Field, m.Applicant ? "applicants" : "applications")
            << (m.Applicant ? a(m.Line, m.Row) : A) << (m.Applicant ? B : b(m.Line, m.Row))
            << QString("%1.csv:%2").arg(m.Applicant ? "a" : "b").arg(m.Line)
            << QString("%1 is not a whole number").arg(m.Field);
    QTest::newRow("empty number") << a(2, "0,1001,Иванов И.И.,1,,0") << B << "a.csv:2"
                                  << "attbal is not a whole number";
    QTest::newRow("index out of order") << a(3, "2,1002,Петрова А.Б.,0,380,1") << B << "a.csv:3"
                                        << "index 2, expected 1";
    // An empty line between rows is reported and not skipped, unlike the missing or present break
    // at the very end of a file.
    QTest::newRow("empty line inside") << A << b(3, "") << "b.csv:3"
                                       << "empty line";
    QTest::newRow("empty applicants file") << QByteArray() << B << "a.csv:1"
                                           << "empty";
    QTest::newRow("empty applications file") << A << QByteArray() << "b.csv:1"
                                             << "empty";
    QTest::newRow("wrong header") << a(1, "index,regnom,name,orig,attbal,lgota") << B << "a.csv:1"
                                  << "header";
    // Both headers are wrong for their place, and a.csv is the one looked for in the message.
    QTest::newRow("headers swapped") << B << A << "a.csv:1"
                                     << "header";
    QTest::newRow("unclosed quote") << a(3, "1,1002,\"Петрова А.Б.,0,380,1") << B << "a.csv:3"
                                    << "not closed";
    // The length 14 is given because the text contains NULs: two leading bytes and six characters
    // of two bytes each. The message writes the unprintable bytes as escapes, so that it stays
    // readable text itself.
    QTest::newRow("saved as UTF-16")
        << QByteArray("\xFF\xFEi\0n\0d\0e\0x\0,\0", 14) << B << "a.csv:1"
        << "not \"\\xFF\\xFEi\\x00n\\x00d\\x00e\\x00x\\x00,\\x00\"";
    QTest::newRow("stray quote") << a(3, "1,1002,Пет\"рова,0,380,1") << B << "a.csv:3"
                                 << "quote";
}

// Written to a new directory for each row, so one row's files cannot be read by another.
void TestCliInput::badFiles() {
    QFETCH(QByteArray, applicants);
    QFETCH(QByteArray, applications);
    QFETCH(QString, where);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    WriteText(dir.filePath("a.csv"), applicants);
    WriteText(dir.filePath("b.csv"), applications);
    // Three different commands, as each has to check both files before it prints. "dataset
    // applications" must fail on a bad applicants file too, though it would print the other table.
    for (const QStringList& cmd : {QStringList{"lists", "konk"}, QStringList{"stats", "prikaz-or"},
                                   QStringList{"dataset", "applications"}}) {
        const TCliRun r = RunTool(cmd + QStringList{"--applicants", dir.filePath("a.csv"),
                                                    "--applications", dir.filePath("b.csv")});
        QCOMPARE(r.Code, 2);
        QVERIFY(r.Out.isEmpty());
        const QString err = QString::fromUtf8(r.Err);
        QVERIFY2(err.contains(dir.filePath(where) + ": "), qPrintable(err));
        QVERIFY2(err.contains(fault), qPrintable(err));
        QVERIFY(!err.contains("Usage:"));
    }
}

// The name that cannot be opened has to be in the message, with the valid second file making no
// difference.
void TestCliInput::missingFile() {
    QTemporaryDir dir;
    WriteText(dir.filePath("b.csv"), kApplications);
    const TCliRun r = RunTool({"stats", "konk", "--applicants", dir.filePath("none.csv"),
                               "--applications", dir.filePath("b.csv")});
    QCOMPARE(r.Code, 2);
    QVERIFY(r.Out.isEmpty());
    QVERIFY(r.Err.contains(dir.filePath("none.csv").toUtf8() + ": cannot open"));
    // A directory exists but has no text to read, so it gets "cannot read" where the absent file
    // got "cannot open".
    const TCliRun d = RunTool(
        {"stats", "konk", "--applicants", dir.path(), "--applications", dir.filePath("b.csv")});
    QCOMPARE(d.Code, 2);
    QVERIFY(d.Out.isEmpty());
    QVERIFY(d.Err.contains(dir.path().toUtf8() + ": cannot read"));
}

void TestCliInput::hostileFilesInLittleMemory_data() {
    QTest::addColumn<QByteArray>("applicants");
    QTest::addColumn<QString>("fault");
    const QByteArray header = "index,regnom,fio,orig,attbal,lgota\n";
    // Thirty million separators. Keeping just 40 bytes for each empty line or field would take 1.2
    // GB, more than the 1 GiB allowed to the process in the test.
    const int n = 30'000'000; // 30 MB of text
    QTest::newRow("empty lines") << header + QByteArray(n, '\n') << "a.csv:2: empty line";
    QTest::newRow("a line of commas")
        << header + QByteArray(n, ',') << "a.csv:2: a line is longer than 64 KiB";
    // 60,000 commas stay below the line bound of 65,536 bytes, so the line is read and its fields
    // are counted: one more than the commas. The count must not need a stored entry for each field
    // to be affordable.
    QTest::newRow("commas up to the line bound") << header + QByteArray(60'000, ',') + "\n"
                                                 << "a.csv:2: 60001 fields, expected 6";
}

// A file of nothing but separators must not cost many times its size in memory.
void TestCliInput::hostileFilesInLittleMemory() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer needs more address space than the limit allows");
#endif
    QFETCH(QByteArray, applicants);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    WriteText(dir.filePath("a.csv"), applicants);
    WriteText(dir.filePath("b.csv"), kApplications);
    QProcess p;
    // Lets the command use bare file names, which is why the expected messages begin with
    // "a.csv:2".
    p.setWorkingDirectory(dir.path());
    // The limit is in KiB: 1048576 is 1 GiB. The tool's path is passed as $0, so the shell does
    // not split it at blanks, and exec replaces the shell, so the exit status read below is the
    // tool's own.
    p.start("/bin/sh", {"-c",
                        "ulimit -v 1048576 && exec \"$0\" stats konk --applicants a.csv "
                        "--applications b.csv",
                        QStringLiteral(ABITRON_CLI_PATH)});
    // False as well if the shell could not be started; the limit is two minutes.
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardOutput().isEmpty());
    // The line break after the fault makes it the whole first line, while further lines may
    // follow.
    QVERIFY2(err.startsWith("abitron-cli: " + fault + "\n"), qPrintable(err));
}

void TestCliInput::oversizedFilesCostNoMemory_data() {
    QTest::addColumn<QString>("applicants");
    QTest::addColumn<QString>("applications");
    QTest::addColumn<int>("limitMiB"); // address space the run may take
    // The complete error text after the program's name, which may be several lines: the endless
    // device expects one for each of the two files.
    QTest::addColumn<QString>("fault");
    const QString big = "big.csv"; // made sparse, one byte over the limit of 2 GiB
    // The second file is /dev/zero, which would add a message of its own if it were read. The
    // expected text has none, so reading must stop at the first.
    QTest::newRow("regular applicants over the limit")
        << big << "/dev/zero" << 256 << "big.csv: the file is larger than 2048 MiB";
    // Here the applicants are valid and read first, so the size check has to hold for the second
    // file too.
    QTest::newRow("regular applications over the limit")
        << "a.csv" << big << 256 << "big.csv: the file is larger than 2048 MiB";
    // A device has no size to check: a line past the bound ends its reading, within a few
    // megabytes.
    QTest::newRow("endless device") << "/dev/zero"
                                    << "/dev/zero" << 256
                                    << "/dev/zero:1: a line is longer than 64 KiB\n"
                                       "abitron-cli: /dev/zero:1: a line is longer than 64 KiB";
}

// A file over the size limit is refused without holding more of it than the limit, and the
// first refused file ends the run: the other is not read at all.
void TestCliInput::oversizedFilesCostNoMemory() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer needs more address space than the limit allows");
#endif
    QFETCH(QString, applicants);
    QFETCH(QString, applications);
    QFETCH(int, limitMiB);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    WriteText(dir.filePath("a.csv"), kApplicants);
    {
        // The inner block closes the file before the tool starts. Growing it with resize writes no
        // data; qint64 is needed because 2 << 30 does not fit in an int. The size is 2147483648 +
        // 1 bytes.
        QFile f(dir.filePath("big.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize((qint64(2) << 30) + 1));
    }
    QProcess p;
    p.setWorkingDirectory(dir.path());
    // The limit goes to the shell in KiB: 256 * 1024 = 262144. That is an eighth of the 2 GiB
    // bound, so a tool that loaded the file before checking its size would run out of memory.
    p.start("/bin/sh",
            {"-c",
             QString("ulimit -v %1 && exec \"$0\" stats konk --applicants %2 --applications %3")
                 .arg(limitMiB * 1024)
                 .arg(applicants, applications),
             QStringLiteral(ABITRON_CLI_PATH)});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // Shows the tool's own errors on failure, which tell a refusal for another reason from a run
    // that ended for lack of memory.
    QVERIFY2(p.exitCode() == 2, qPrintable(err));
    QVERIFY(p.readAllStandardOutput().isEmpty());
    // Compared in full, not by its beginning: one message more would show that the run went on
    // after the refusal.
    QCOMPARE(err, "abitron-cli: " + fault + "\n");
}

void TestCliInput::acceptedVariants_data() {
    QTest::addColumn<QByteArray>("applicants");
    QTest::addColumn<QByteArray>("applications");
    // What "dataset applicants" must print for the pair. Each accepted spelling comes out in the
    // plain form: line feeds, no byte order mark, no quotes and no leading zeros.
    QTest::addColumn<QByteArray>("exported"); // dataset applicants of them
    // Takes its argument by value, so the shared constants are not changed.
    auto crlf = [](QByteArray s) { return s.replace("\n", "\r\n"); };
    QTest::newRow("as exported") << kApplicants << kApplications << kApplicants;
    QTest::newRow("crlf and bom") << "\xEF\xBB\xBF" + crlf(kApplicants) << crlf(kApplications)
                                  << kApplicants;
    // The last row counts without its line break, and the export adds the break again.
    QTest::newRow("no final line break")
        << kApplicants.chopped(1) << kApplications.chopped(1) << kApplicants;
    // Quotes around fields that do not need them are removed, even around numbers.
    QTest::newRow("quoted plain fields")
        << WithLine(kApplicants, 2, "\"0\",\"1001\",\"Иванов И.И.\",\"1\",\"425\",\"0\"")
        << kApplications << kApplicants;
    // 01, 0425 and 000 are plain digits and read as 1, 425 and 0, in contrast to the signed zeros
    // in badFiles_data.
    QTest::newRow("leading zeros") << WithLine(kApplicants, 2, "0,1001,Иванов И.И.,01,0425,000")
                                   << kApplications << kApplicants;
    // Both ends of the priority range. The rows follow on from index 3 and belong to abit 2, the
    // last applicant in the base file, so the grouping holds.
    QTest::newRow("priorities 0, 6 and 7")
        << kApplicants << kApplications + "4,2,0,1,1,1\n5,2,6,2,1,1\n6,2,7,3,1,1\n"
        << kApplicants;
    // No applicants and no applications is a valid dataset: the export is the header alone and the
    // commands below must still succeed.
    QTest::newRow("headers only") << QByteArray("index,regnom,fio,orig,attbal,lgota\n")
                                  << QByteArray("index,abit,prior,spec,sumbal,profbal\n")
                                  << QByteArray("index,regnom,fio,orig,attbal,lgota\n");
}

// The export shows that the applicants were read with the right values. The applications are
// checked more loosely, by four commands that must finish without an error on the same files.
void TestCliInput::acceptedVariants() {
    QFETCH(QByteArray, applicants);
    QFETCH(QByteArray, applications);
    QFETCH(QByteArray, exported);
    QTemporaryDir dir;
    WriteText(dir.filePath("a.csv"), applicants);
    WriteText(dir.filePath("b.csv"), applications);
    const QStringList files{"--applicants", dir.filePath("a.csv"), "--applications",
                            dir.filePath("b.csv")};
    const TCliRun d = RunTool(QStringList{"dataset", "applicants"} + files);
    QCOMPARE(d.Code, 0);
    QVERIFY2(d.Err.isEmpty(), d.Err.constData());
    QCOMPARE(d.Out, exported);
    for (const char* cmd : {"lists", "reserve", "stats", "passing"}) {
        const TCliRun r = RunTool(QStringList{cmd, "konk"} + files);
        QCOMPARE(r.Code, 0);
        QVERIFY(r.Err.isEmpty());
    }
}

// Gives a core application without a GUI, which is enough for starting processes and lets the
// tests run without a display. The .moc include after it is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestCliInput)
#include "tst_cli_input.moc"
