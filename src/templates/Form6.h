// Form6: the symptom window 添加常用症状 — the common symptoms of [地址].
#pragma once

#include "templates/PhraseListWindow.h"

namespace yz {

class Form6 : public PhraseListWindow {
    Q_OBJECT
public:
    // Builds the window and runs its load: every symptom listed.
    explicit Form6(QWidget* parent = nullptr);

    void SaveSymptom() { SavePhrase(); }
    void DeleteSymptom() { DeletePhrase(); }

protected:
    PhraseListing List(const QString& filter) override;
    PhraseAdd Add(const QString& text, const QString& initials) override;
    bool Remove(const QString& key) override;
};

} // namespace yz
