// Small helpers the test programs share: texts written as UTF-8 literals, runs of blanks, and the
// output of a command-line tool.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace yz::testing {

inline QString U(const char* s) {
    return QString::fromUtf8(s);
}

inline QString Blanks(int n) {
    return QString(n, u' ');
}

// What the tool printed, or "" when it could not run or failed.
inline QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace yz::testing
