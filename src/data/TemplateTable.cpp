// The hidden row key of [个人模板]: a file made by an earlier version gets it in place.
#include "data/TemplateTable.h"

#include "data/TableUpgrade.h"

namespace yz::data {

QString UpgradeTemplateTable() {
    return UpgradeTableKey(Db::Main, QStringLiteral("个人模板"), TemplateKeyColumn);
}

} // namespace yz::data
