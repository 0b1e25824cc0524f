// Form5: the phrase-list window — diagnosis names, common addresses or herbal usages of [诊断], one kind
// at a time.
#pragma once

#include "templates/PhraseListWindow.h"

namespace yz {

class Form5 : public PhraseListWindow {
    Q_OBJECT
public:
    explicit Form5(QWidget* parent = nullptr);

    // The opener of the menu entries: closes an open copy, loads the window with `caption` and the list
    // kind `kind` ("诊断名称", "地    址" or "中药用法"), fills the list and shows it.
    static Form5* Open(const QString& caption, const QString& kind);

    // The list kind shown in Label1(0), which every query filters by.
    QString Kind() const;
    // Fills the list of the kind (the hidden button Command3).
    void Command3_Click();

    QPushButton* Command3 = nullptr; // hidden

protected:
    PhraseListing List(const QString& filter) override;
    PhraseAdd Add(const QString& text, const QString& initials) override;
    bool Remove(const QString& key) override;
    // The prescription window's usage list is filled again from the herbal usages; the usage line the
    // sheet shows stays.
    void Changed() override;
};

} // namespace yz
