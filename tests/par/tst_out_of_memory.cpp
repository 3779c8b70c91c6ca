// Memory running out on any thread of the sort, the lists writer or the split import ends with
// std::bad_alloc on the caller within seconds: never a hang, never std::terminate, at any
// limit of the address space from too little for anything to enough for the whole step.
#include <QProcess>
#include <QtTest>

class TestOutOfMemory final : public QObject {
    Q_OBJECT
private slots:
    void endsOnCaller_data();
    void endsOnCaller();
};

void TestOutOfMemory::endsOnCaller_data() {
    QTest::addColumn<QString>("step");
    QTest::newRow("sort") << "sort";
    QTest::newRow("lists writer") << "lists";
    QTest::newRow("split import") << "import";
}

void TestOutOfMemory::endsOnCaller() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's shadow memory does not fit under an address-space limit");
#endif
    QFETCH(QString, step);
    QProcess p;
    p.start(QStringLiteral(OOM_STEPS_PATH), {step});
    QVERIFY(p.waitForFinished(300000));
    QCOMPARE(p.exitCode(), 0);
    int failed = 0, done = 0;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        const QByteArray end = line.mid(line.indexOf(' ') + 1);
        QVERIFY2(end == "done" || end == "out-of-memory", line.constData());
        (end == "done" ? done : failed) += 1;
    }
    QVERIFY2(failed > 0, "memory never ran out");
    QVERIFY2(done > 0, "never enough memory");
}

QTEST_GUILESS_MAIN(TestOutOfMemory)
#include "tst_out_of_memory.moc"
