// The end of the program: search-key rebuilds and ending the process.
#include "app/Shutdown.h"

#include "ui/Seams.h"
#include "data/Db.h"
#include "text/Pinyin.h"
#include "text/Strokes.h"

#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace yz {

using data::Db;

namespace {

// The key rebuild of one table: `table` is one of the two fixed names below.
RebuildOutcome RebuildKeys(const QString& table, QString (*keyOf)(const QString&), bool yieldBetweenRows) {
    // All rows are read up front, in rowid order. The transaction opens only after the two skip
    // checks, so an empty or skipped table never starts one.
    const data::Rows rows = data::Select(
        Db::Main,
        QStringLiteral("SELECT rowid AS [rid], [名称], [查询] FROM [%1] ORDER BY rowid").arg(table));
    if (!rows.ok)
        return RebuildOutcome::Failed;
    if (rows.isEmpty())
        return RebuildOutcome::Skipped;
    // Only the first row decides: a null key there, or one ending in "$", skips the whole table
    // whatever the later rows hold.
    const QVariant firstKey = rows[0].value(QStringLiteral("查询"));
    if (firstKey.isNull() || firstKey.toString().endsWith(QLatin1Char('$')))
        return RebuildOutcome::Skipped;

    // Returning before Commit leaves the transaction to roll back, so a write that fails part way
    // leaves every key as it was.
    data::Transaction tx(Db::Main);
    if (!tx.active())
        return RebuildOutcome::Failed;
    for (const QSqlRecord& row : rows.rows) {
        const QVariant name = row.value(QStringLiteral("名称"));
        // A row without a name keeps its key: there is nothing to build it from.
        if (!name.isNull()) {
            const auto result =
                data::Update(Db::Main, table, {{QStringLiteral("查询"), keyOf(name.toString())}},
                             QStringLiteral("rowid = ?"), {row.value(QStringLiteral("rid"))});
            if (result == data::WriteResult::Failed)
                return RebuildOutcome::Failed; // rolled back
        }
        // The event loop runs while the transaction is still open, once per row, including rows
        // left unchanged for lack of a name.
        if (yieldBetweenRows)
            QCoreApplication::processEvents();
    }
    return tx.Commit() ? RebuildOutcome::Rebuilt : RebuildOutcome::Failed;
}

} // namespace

RebuildOutcome RebuildCatalogueKeys(bool yieldBetweenRows) {
    return RebuildKeys(QStringLiteral("商品"), &CatalogueSearchKey, yieldBetweenRows);
}

RebuildOutcome RefreshWordReadingKeys() {
    // Every change is worked out first and written afterwards in one transaction. A name that
    // holds two of the words is found once per word and queued each time with the same values,
    // since each entry depends only on the name.
    QList<std::pair<QVariant, data::Values>> changes;
    for (const QString& word : WordReadingWords()) {
        const data::Rows rows = data::Select(
            Db::Main,
            QStringLiteral(
                "SELECT rowid AS [rid], [名称], [拼音], [查询] FROM [商品] WHERE instr([名称], ?) > 0"),
            {word});
        if (!rows.ok)
            return RebuildOutcome::Failed;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString name = rows.text(i, QStringLiteral("名称"));
            const QString before = CharacterInitials(name);
            const QString now = PinyinInitials(name);
            // The word reading makes no difference to this name, so neither cell can need it.
            if (before == now)
                continue;
            const QString strokes = StrokeCode(name);
            data::Values values;
            // A cell is replaced only while it still equals what the old initials built; an
            // initials cell typed differently stays as it is.
            if (rows.text(i, QStringLiteral("拼音")) == before)
                values.append({QStringLiteral("拼音"), now});
            if (rows.text(i, QStringLiteral("查询")) == CatalogueSearchKey(name, before, strokes))
                values.append({QStringLiteral("查询"), CatalogueSearchKey(name, now, strokes)});
            if (!values.isEmpty())
                changes.append({rows[i].value(QStringLiteral("rid")), values});
        }
    }
    // Nothing to change returns Skipped without opening a transaction.
    if (changes.isEmpty())
        return RebuildOutcome::Skipped;
    data::Transaction tx(Db::Main);
    if (!tx.active())
        return RebuildOutcome::Failed;
    for (const auto& [rowid, values] : changes)
        if (data::Update(Db::Main, QStringLiteral("商品"), values, QStringLiteral("rowid = ?"), {rowid}) ==
            data::WriteResult::Failed)
            return RebuildOutcome::Failed; // rolled back
    return tx.Commit() ? RebuildOutcome::Rebuilt : RebuildOutcome::Failed;
}

RebuildOutcome RebuildTemplateKeys() {
    return RebuildKeys(QStringLiteral("个人模板"), &TemplateSearchKey, false);
}

QList<int>& EndProcessCalls() {
    static QList<int> calls;
    return calls;
}

void EndProcess(int exitCode) {
    if (SeamsTestMode()) {
        EndProcessCalls().append(exitCode);
        return;
    }
    // Flushes every C output stream and closes the databases before either way of leaving.
    std::fflush(nullptr);
    data::CloseAll();
    // Inside a running event loop the loop is asked to return with the code, after its windows are
    // hidden.
    if (QThread::currentThread()->loopLevel() > 0) {
        // Leave the event loop without closing the remaining windows one by one.
        for (QWindow* w : QGuiApplication::topLevelWindows())
            w->hide();
        QCoreApplication::exit(exitCode);
        return;
    }
    // With no event loop running, the process ends here directly.
    std::exit(exitCode);
}

} // namespace yz
