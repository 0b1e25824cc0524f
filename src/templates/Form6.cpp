// Form6: the symptom window 添加常用症状 — the common symptoms of [地址].
#include "templates/Form6.h"

namespace yz {

Form6::Form6(QWidget* parent)
    : PhraseListWindow({5880, 4395, 900, 3375, QStringLiteral("添加症状"), QStringLiteral("症状")}, parent) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("添加常用症状"));
    FillList();
}

PhraseListing Form6::List(const QString& filter) {
    return ListSymptoms(filter);
}

PhraseAdd Form6::Add(const QString& text, const QString& initials) {
    return AddSymptom(text, initials);
}

bool Form6::Remove(const QString& key) {
    return yz::DeleteSymptom(key);
}

} // namespace yz
