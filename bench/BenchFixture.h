// What the benchmark programs share: a temporary data folder for their generated files, database
// files created with their tables, connections of their own for the "old way" comparisons, the
// character and herb samples the generated names are made of, and the run itself.
#pragma once

#include "data/Db.h"
#include "data/Schema.h"
#include "data/Shared.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace yzbench {

inline QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Stops the program with a message on standard error: a benchmark on a broken fixture measures nothing.
[[noreturn]] inline void Fail(const QString& what) {
    std::fprintf(stderr, "%s: %s\n",
                 qPrintable(QFileInfo(QCoreApplication::applicationFilePath()).fileName()), qPrintable(what));
    std::exit(1);
}

// The text of a resource (the delivered character data and the like), or Fail.
inline QString ReadResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read ") + path);
    return QString::fromUtf8(file.readAll());
}

// Graphical benchmarks draw offscreen unless a platform is named.
inline void UseOffscreenUnlessSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline std::unique_ptr<QTemporaryDir>& DataFolderSlot() {
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

// A file in the program's temporary data folder (made on first use, removed at the end of the run).
inline QString InDataFolder(const QString& name) {
    std::unique_ptr<QTemporaryDir>& dir = DataFolderSlot();
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid())
            Fail(QStringLiteral("no temporary folder"));
    }
    return QDir(dir->path()).filePath(name);
}

// Creates the empty file of `db` (its path already set in Shared()) and the tables of the database
// `stem` names (数据库, 库存管理, ...) through the data layer's kept connection.
inline void CreateDatabase(yz::data::Db db, const QString& stem) {
    QFile file(yz::data::DbPath(db));
    if (!file.open(QIODevice::WriteOnly))
        Fail(QStringLiteral("cannot create ") + file.fileName());
    file.close();
    for (const QString& s : yz::data::SchemaStatements(*yz::data::FindDatabase(stem)))
        if (yz::data::Exec(db, s) != yz::data::WriteResult::Stored)
            Fail(QStringLiteral("schema of ") + stem);
}

// 数据库.dat in the data folder with its tables, as the main database.
inline void CreateMainDatabase() {
    yz::Shared().MainDatabasePath = InDataFolder(QStringLiteral("数据库.dat"));
    CreateDatabase(yz::data::Db::Main, QStringLiteral("数据库"));
}

// Runs `use` on a connection of its own to `path`, opened for it and closed and removed afterwards
// (the way the old program reached its files). False when the file does not open.
template <class Use> bool WithConnection(const QString& name, const QString& path, Use use) {
    bool opened = false;
    {
        QSqlDatabase con = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        con.setDatabaseName(path);
        opened = con.open();
        if (opened)
            use(con);
        con.close();
    }
    QSqlDatabase::removeDatabase(name);
    return opened;
}

// The characters the generated herb names are made of.
inline const QString& HerbChars() {
    static const QString chars =
        QStringLiteral("当归甘草黄芪人参白术茯苓川芎熟地芍药柴胡半夏陈皮桂枝麻黄杏仁石膏知母"
                       "大枣生姜连翘金银花板蓝根菊花薄荷防风荆芥羌活独活细辛附子干姜肉桂山药");
    return chars;
}

// Thirty herbs of a typical prescription body.
inline constexpr const char* kThirtyHerbs[] = {
    "当归", "川芎", "白芍", "熟地黄", "黄芪", "党参",   "白术", "茯苓", "甘草", "陈皮",
    "半夏", "柴胡", "黄芩", "枳壳",   "桔梗", "杏仁",   "桂枝", "麻黄", "生姜", "大枣",
    "丹参", "红花", "桃仁", "赤芍",   "牛膝", "炙甘草", "山药", "泽泻", "丹皮", "山茱萸"};

// Runs the benchmarks the command line selects; then `beforeClose` (windows to delete and the like),
// the data layer's connections closed and the data folder removed.
inline int RunBenchmarks(int& argc, char** argv, const std::function<void()>& beforeClose = {}) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeClose)
        beforeClose();
    yz::data::CloseAll();
    DataFolderSlot().reset();
    return 0;
}

} // namespace yzbench
