// Form4: the template library window 中药方剂/个人组套/病历模板维护 — titles and bodies of [个人模板], one
// category at a time.
#pragma once

#include "ui/ListWindow.h"

#include <QString>
#include <QWidget>
#include <array>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace yz {

class Form4 : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs its load: category 中药经方, a new entry, the category's titles.
    explicit Form4(QWidget* parent = nullptr);
    ~Form4() override;

    // The openers: close an open copy, load the window in category `index` (0..4) with a new entry and
    // show it. OpenWithBody then puts `body` (CR LF line ends) into the body box of that new entry.
    static Form4* OpenInCategory(int index);
    static Form4* OpenWithBody(int index, const QString& body);

    // 添  加: a new entry in the fields (a fresh time key and the next sort key); writes nothing.
    void NewTemplate();
    // 保  存: cleans up the body, stores the entry by its key, refills the list and selects it again.
    void SaveTemplate();
    // 删  除: deletes the stored row of the entry in the fields, starts a new entry and refills.
    void DeleteTemplate();
    // A click on row `row` of the list: loads that row into the fields.
    void ShowTemplate(int row);
    // Option button `index` switched on: that category, its list, a new entry.
    void SelectTemplateCategory(int index);
    // The search box changed: the list of the category filtered by it.
    void FilterTemplates();

    // The category index whose option button is on, and the key of the entry in the fields (0: new).
    int CategoryIndex() const;
    qint64 CurrentKey() const { return currentKey; }
    // The body box in stored form (CR LF line ends), and its caret in that form.
    QString Body() const;
    void SetBody(const QString& stored);
    int BodyCaret() const;

    // Controls (names kept from the window's design).
    QLabel* Label1 = nullptr;        // "搜索"
    QLineEdit* Text5 = nullptr;      // search box
    QLabel* Label2 = nullptr;        // "名称"
    QLineEdit* Text1 = nullptr;      // title
    QLabel* Label5 = nullptr;        // "序号"
    QLineEdit* Text4 = nullptr;      // sort key
    QLabel* Label6 = nullptr;        // "拼音"
    QLineEdit* Text3 = nullptr;      // initials
    QListWidget* List1 = nullptr;    // titles of the category
    QPlainTextEdit* Text2 = nullptr; // body
    QGroupBox* Frame1 = nullptr;     // holds the option buttons
    std::array<QRadioButton*, 5> Option1{};
    QPushButton* Command1 = nullptr; // 添  加
    QPushButton* Command5 = nullptr; // 保  存
    QPushButton* Command4 = nullptr; // 删  除
    QLabel* Label3 = nullptr;        // hidden: [序号] of the entry in the fields
    QLabel* Label4 = nullptr;        // hidden: the category caption

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FillList(const QString& filter, ReadTrigger trigger = ReadTrigger::Action);
    void TitleChanged();
    // Selects the listed row of `key` (which loads it), or nothing when it is not listed.
    void SelectKey(qint64 key);
    // Empties the title, body and initials for a new entry with a fresh time key and the next sort key.
    void StartEntry();
    // Puts the next sort key of the category into the sort-key box; empty when the rows cannot be counted.
    void ProposeSortKey();

    QList<qint64> listedKeys; // the key of each row of List1
    qint64 currentKey = 0;
    bool sortKeyUnproposed = false; // the rows could not be counted: the save proposes the sort key
    bool loading = false; // a row is being loaded into the fields
    bool filling = false; // List1 is being refilled
    bool placed = false;
    // The list's current row when the mouse was last pressed on it, until the click it began is handled;
    // NoPress when no press awaits its click.
    static constexpr int NoPress = -2;
    int rowAtPress = NoPress;
};

} // namespace yz
