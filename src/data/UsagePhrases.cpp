// The herbal-usage phrases of [诊断].
#include "data/UsagePhrases.h"

#include "data/Db.h"
#include "text/Pinyin.h"

namespace yz::data {

// Each [诊断] row whose [拼音] holds the herbal-usage kind gives its [序号], in rowid order; ok and the
// reason come from the read unchanged.
UsagePhraseRead HerbalUsagePhrases() {
    const TextRows read =
        SelectTexts(Db::Main, QStringLiteral("SELECT [序号] FROM [诊断] WHERE [拼音] = ? ORDER BY rowid"),
                    {HerbalUsagePhraseKind});
    UsagePhraseRead usage{read.ok, read.reason, {}};
    for (const QStringList& row : read.rows)
        usage.phrases << row.value(0);
    return usage;
}

void AddDefaultUsagePhrases() {
    const QStringList defaults{QStringLiteral("用法：加水100ml分3次煎服。"),
                               QStringLiteral("用法：水煎或酒水各半煎服。")};
    // One transaction holds both inserts, so neither phrase is committed unless both pass.
    Transaction tx(Db::Main);
    if (!tx.active())
        return;
    for (const QString& phrase : defaults) {
        // Only Failed stops the loop, before Commit; any other result, such as a phrase already
        // stored, goes on to the next. [名称] is the phrase, "-" and its pinyin initials.
        if (Insert(Db::Main, QStringLiteral("诊断"),
                   {{QStringLiteral("序号"), phrase},
                    {QStringLiteral("拼音"), HerbalUsagePhraseKind},
                    {QStringLiteral("名称"), phrase + QLatin1Char('-') + PinyinInitials(phrase)}}) ==
            WriteResult::Failed)
            return;
    }
    tx.Commit();
}

} // namespace yz::data
