/*
 * Starts the tool, waits for it to end and turns its CSV output into rows of text that a test can
 * compare, with small helpers for files and numbers.
 */
#pragma once
// Runs the built abitron-cli as a subprocess and reads its CSV output.
#include "io/csv_in.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QtTest>

#include <string>
#include <vector>

struct TCliRun {
    int Code = -1;
    QByteArray Out;
    QByteArray Err;
};

inline TCliRun RunTool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ABITRON_CLI_PATH), args);
    TCliRun r;
    // A run past two minutes or a crash leaves Code at -1 and Out empty, so neither passes for a
    // normal exit.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        r.Err = "abitron-cli did not finish normally";
        return r;
    }
    r.Code = p.exitCode();
    r.Out = p.readAllStandardOutput();
    r.Err = p.readAllStandardError();
    return r;
}

using TRows = std::vector<std::vector<std::string>>;

// All records of a CSV text, the header first.
inline TRows ParseCsv(const QByteArray& text) {
    TRows rows;
    const std::string data = text.toStdString();
    TCsvIn in(data);
    for (auto r = in.Next(); r == TCsvIn::TRead::Record; r = in.Next()) {
        std::vector<std::string> row;
        for (size_t k = 0; k < in.Count(); ++k)
            row.push_back(in.Field(k));
        rows.push_back(std::move(row));
    }
    return rows;
}

// A failed check returns from this helper only: the test is marked failed, but the caller runs on.
inline void WriteText(const QString& path, const QByteArray& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(text), qint64(text.size()));
}

// A file that can't be opened reads the same as an empty one.
inline QByteArray ReadText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline int64_t ToInt(const std::string& s) {
    return std::stoll(s);
}
