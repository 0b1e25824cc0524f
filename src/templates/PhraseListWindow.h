// What the phrase-list window (Form5) and the symptom window (Form6) share: a search box over a list, a
// phrase box with its initials box, 保存 (Enter in the phrase box too) and 删除 of the selected row.
#pragma once

#include "templates/Phrases.h"
#include "ui/ListWindow.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace yz {

class PhraseListWindow : public QWidget {
    Q_OBJECT
public:
    // 保  存: adds the phrase as typed (a blank one is not saved); a phrase that is stored already is
    // refused with a message and stays in the box.
    void SavePhrase();
    // 删  除: deletes the selected row of the list by its key, then refills the list (filter kept).
    void DeletePhrase();
    // Refills the list with the rows the search box finds (ReadTrigger::Typing as it is typed).
    void FillList(ReadTrigger trigger = ReadTrigger::Action);
    // The rows as listed.
    const QList<ListedPhrase>& Listed() const { return listed; }

    // Controls (names kept from the window's design).
    std::array<QLabel*, 2> Label1{}; // 0: the kind (caption of the phrase box), 1: "拼音代码"
    QLabel* Label5 = nullptr;        // "查询："
    QLineEdit* Text1 = nullptr;      // search box
    QListWidget* List1 = nullptr;    // the phrases
    QLineEdit* Text3 = nullptr;      // new phrase
    QLineEdit* Text5 = nullptr;      // its initials
    QPushButton* Command2 = nullptr; // 保  存
    QPushButton* Command1 = nullptr; // 删  除

protected:
    struct Design {
        int width;         // twips
        int height;        // twips
        int boxLeft;       // of the phrase and initials boxes
        int boxWidth;      // of the phrase and initials boxes
        QString kindLabel; // Label1(0) as designed
        QString strokeWord; // the stroke input aid's context word of the two boxes
    };
    explicit PhraseListWindow(const Design& design, QWidget* parent = nullptr);

    virtual PhraseListing List(const QString& filter) = 0;
    virtual PhraseAdd Add(const QString& text, const QString& initials) = 0;
    virtual bool Remove(const QString& key) = 0;
    // After a save or a deletion changed the table.
    virtual void Changed() {}

    void showEvent(QShowEvent* e) override;
    // A right click on the list does nothing, not even select a row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<ListedPhrase> listed;
    bool placed = false;
};

} // namespace yz
