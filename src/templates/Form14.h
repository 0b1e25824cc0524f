// Form14: 门诊病历, the outpatient medical record of the prescription on the sheet: nine fields, record
// phrases and record templates, citing the prescription, saving with it, and the printed record form.
#pragma once

#include "templates/MedicalRecord.h"
#include "ui/ListWindow.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace yz {

namespace data {
struct LiveSettings;
}

class Form14 : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs its load: header labels and caption from the sheet, the fields from the
    // sheet's record, both lists.
    explicit Form14(QWidget* parent = nullptr);
    ~Form14() override;

    // The nine fields (主诉, 病史, 既往史, 个人史, 过敏史, 体检, 辅检, 诊断, 治则) in stored form.
    QString FieldText(int i) const;
    void SetFieldText(int i, const QString& stored);
    RecordFields Fields() const;
    void SetFields(const RecordFields& fields);
    // The record field that last had the focus since the load (-1: none yet).
    int LastField() const { return lastField; }

    // 保  存: packs the fields into the sheet's record, saves the prescription and refreshes its history.
    void SaveRecord();
    // 引用处方: the prescription's lines, usage note and herbal usage inserted at the caret of 治则.
    void CitePrescription();
    // 打印病历: the record form on the default printer. Settings that cannot be read print nothing and
    // are said; a title the load could not read is taken from the settings first.
    void PrintRecord();
    // What 打印病历 prints: the header as the load set it, the fields wrapped as their boxes wrap them,
    // at the record margins and in the orientation of `settings`.
    RecordPrint RecordToPrint(const data::LiveSettings& settings) const;
    // 保存为病历模板: asks for a disease name and stores the fields under it.
    void SaveRecordTemplate();
    // 删除病历模板: deletes the selected template and refills the list; the fields stay.
    void DeleteRecordTemplate();
    // A template picked in the list (click or Enter): its fields replace the record's.
    void ApplyRecordTemplate(int row);
    // 编辑常用语: closes this window and opens the template library on the record phrases.
    void EditRecordPhrases();
    // A phrase picked in the list: its body replaces the selection of the last field.
    void InsertRecordPhrase(int row);
    // The search box changed: the phrases whose search key holds it.
    void FilterRecordPhrases();

    // Controls (names kept from the window's design).
    std::array<QLabel*, 2> Label13{}; // header bands of the two lists
    std::array<QLabel*, 2> Image4{};  // their icons
    std::array<QLabel*, 2> Label24{}; // "病历模板", "插入常用语"
    QListWidget* List2 = nullptr;     // record templates
    QLabel* Label1 = nullptr;         // "搜索"
    QLineEdit* Text1 = nullptr;       // phrase search box
    QListWidget* List1 = nullptr;     // record phrases
    QGroupBox* Frame1 = nullptr;      // the six fields shown
    // 0..6: the printed page header (in Picture1); 7..15: the captions of the nine fields.
    std::array<QLabel*, 16> Label2{};
    // The fields: one-line boxes (QLineEdit) for 主诉, 既往史, 个人史, 过敏史, 辅检 and 诊断,
    // multi-line boxes (QPlainTextEdit) for 病史, 体检 and 治则.
    std::array<QWidget*, kRecordFieldCount> Text2{};
    QPushButton* Command5 = nullptr; // 编辑常用语
    QPushButton* Command6 = nullptr; // 保存为病历模板
    QPushButton* Command4 = nullptr; // 删除病历模板
    QPushButton* Command2 = nullptr; // 引用处方
    QPushButton* Command1 = nullptr; // 打印病历
    QPushButton* Command3 = nullptr; // 保  存
    // Work controls of the printout, beyond the right edge: the measuring boxes of 病史/体检 and of 治则,
    // the list of wrapped lines, and the header picture with its rules.
    QPlainTextEdit* Text5 = nullptr;
    QPlainTextEdit* Text6 = nullptr;
    QListWidget* List3 = nullptr;
    QWidget* Picture1 = nullptr;
    std::array<QFrame*, 2> Line1{};

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Load();
    // Each lists its rows, or says why they could not be read and answers false.
    bool FillPhraseList(ReadTrigger trigger = ReadTrigger::Action);
    bool FillTemplateList();
    // The wrapped, non-blank lines of a multi-line field as its measuring box breaks them.
    QStringList WrappedLines(int field, QPlainTextEdit* measure) const;
    // Replaces the selection of field i with the stored text; the caret goes behind it.
    void InsertIntoField(int i, const QString& stored);
    // The header's title: the clinic name of the settings and "门诊病历", centred.
    void ShowRecordTitle(const QString& clinicName);
    bool titleRead = false; // the title holds the clinic name of the settings

    QList<qint64> phraseKeys;   // the key of each row of List1
    QList<qint64> templateKeys; // the key of each row of List2
    int lastField = -1;
};

} // namespace yz
