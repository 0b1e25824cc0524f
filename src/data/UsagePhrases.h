// The herbal-usage phrases of [诊断]: the list of the sheet's usage line, and the two a new installation
// starts with.
#pragma once

#include <QString>
#include <QStringList>

namespace yz::data {

// The list kind of the herbal usages, as stored in [诊断].[拼音].
inline const QString HerbalUsagePhraseKind = QStringLiteral("中药用法");

// The herbal-usage phrases in stored order, or why they could not be read.
struct UsagePhraseRead {
    bool ok = true;
    QString error; // why the rows could not be read, in the user's words
    QStringList phrases;
};
UsagePhraseRead HerbalUsagePhrases();

// Writes the two default phrases ("用法：加水100ml分3次煎服。", "用法：水煎或酒水各半煎服。"), both or
// neither: for a usage list read and found empty at the main window's load (a new installation). A
// phrase stored already (written by another workstation meanwhile) is passed over.
void AddDefaultUsagePhrases();

} // namespace yz::data
