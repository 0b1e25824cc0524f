// Form3: the drug catalogue window 药物维护 — one category of [商品] at a time in a 21-row grid.
#pragma once

#include "catalogue/CatalogueList.h"
#include "ui/ListWindow.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <array>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace yz {

class CatalogueGrid;

class Form3 : public QWidget {
    Q_OBJECT

public:
    // Builds the window and runs its load: category 0, empty search, the grid listed from the top.
    explicit Form3(QWidget* parent = nullptr);
    ~Form3() override;

    // The category caption every listing filters by (Label3).
    QString CurrentCategory() const;
    int CategoryIndex() const { return categoryIndex; }

    // 保  存, and every listing in name order: the current category, searched by the search box (as it is
    // typed: ReadTrigger::Typing).
    void ReloadCatalogue(ReadTrigger trigger = ReadTrigger::Action);
    // Category button `index` (0..4).
    void SelectCategory(int index);
    // 库存报警查询: the category's rows whose stock is below the threshold box's number and not 0.
    void StockAlarmQuery();
    // 添  加: brings a blank row into view (the first one after the drugs typed into the listing, more
    // blank rows when none is left), tints it and puts the caret into its name cell.
    void AddDrugRow();
    // 删  除: deletes the selected row's drug by its key, relists and steps the view one row up.
    void DeleteDrug();
    // 清  空: after the Yes/No warning, deletes the whole category.
    void ClearCategory();
    // 药物维护帮助.
    void OpenCatalogueHelp();
    // 导出到Excel: the whole current category to a workbook, in name order.
    void ExportCatalogueToExcel();
    // 导  入: adds the drugs of a workbook to the current category and lists it again.
    void ImportDrugs();
    // Header button `index`: 1 lists in name order, 3/4/8/10 sort, the others do nothing.
    void SortCatalogueByColumn(int index);
    // Selects screen row `row` (0..20) and enables 删  除.
    void xz(int row);

    // Controls (names kept from the window's design).
    QFrame* Frame2 = nullptr;
    std::array<QLabel*, 9> Label1{}; // 0 profit-rate caption, 1 threshold caption, 8 search caption
    QLineEdit* Text2 = nullptr;      // search box
    QLineEdit* Text4 = nullptr;      // profit-rate box
    QLineEdit* Text3 = nullptr;      // stock-alarm threshold
    QPushButton* Command2 = nullptr; // 库存报警查询
    std::array<QPushButton*, 5> Command1{};
    CatalogueGrid* Pt1 = nullptr;
    QFrame* Picture3 = nullptr; // word bar
    QLabel* Label7 = nullptr;
    QPushButton* Command5 = nullptr;  // 药物维护帮助
    QPushButton* Command3 = nullptr;  // 添  加
    QPushButton* Command10 = nullptr; // 保  存
    QPushButton* Command4 = nullptr;  // 删  除
    QPushButton* Command7 = nullptr;  // 导出到Excel
    QPushButton* Command6 = nullptr;  // 导  入
    QPushButton* Command8 = nullptr;  // 清  空
    QLabel* Label3 = nullptr;         // hidden: the current category
    QListWidget* List1 = nullptr;     // hidden drop-down of the usage cells
    QListWidget* List3 = nullptr;     // hidden drop-down of the unit cells
    QListWidget* List4 = nullptr;     // hidden drop-down of the category cells
    QString text9;                    // the workbook last chosen in this window's export or import dialog

    // Editing in the grid (Form3Editing.cpp). Every change of a cell stores its row at once.
    // Stores screen row `row` by its key: the cells the user changed since the row was listed or last
    // stored (and the columns that follow from them) are written, the whole row when the key is new;
    // the row list then holds the cells. A change the table refuses shows the stored value again.
    // Nothing while the grid is filling.
    void xz2(int row);
    // Enter in cell array n (2..11) of screen row `row`: the focus goes to cell array n + 1 of that
    // row with its text selected, so that typing replaces it.
    void xz1(int n, int row);
    // The screen row the drop-down lists write into.
    int EditedRow = 0;
    // The cell a word-bar click inserts into (the dose or usage cell last entered), or none.
    QPointer<QLineEdit> WordTarget;
    std::array<QLabel*, 19> Label5{}; // word bar words by index; 9 and 16 are spacers

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Load();
    void HideDropDowns();
    // Shows a listing's rows; when its records could not be read (`failure`), says why and leaves the
    // grid without rows rather than showing an empty catalogue.
    void ShowListing(QList<FieldRow> entries, const QString& failure, ReadTrigger trigger = ReadTrigger::Action);
    void UpdateDeleteButton();

    friend class Form3CellEvents;
    void BuildEditing();
    void CellChanged(int n, int row);
    void NameChanged(int row);
    void CellFocused(int n, int row);
    bool CellKey(int n, int row, QKeyEvent* key);
    void SalePriceFill(int row);
    void ShowUnder(QListWidget* list, QLineEdit* cell);
    void EnterList(QListWidget* list);
    void ChooseFromList(QListWidget* list);
    void InsertWord(int index);
    void SetCellText(QLineEdit* cell, const QString& text);
    // Puts the focus into `cell` with its text selected, so that typing replaces it.
    static void EnterCell(QLineEdit* cell);
    // Cells of screen row `row` show their fields of `stored` again (the fields in the bit set `fields`).
    void RestoreCells(int row, const FieldRow& stored, unsigned fields);
    // The name of screen row `row` was erased: a drug typed in this window goes again, another keeps
    // its stored name.
    void NameErased(int row);
    void ShowStoreFailure();
    FieldRow RowCells(int row) const;
    QSet<QString> KeysInUse() const;

    int cellEditing = 0;            // > 0 while a cell handler sets cells itself: it stores once at its end
    bool storeFailureShown = false; // a failed store has been reported; reset by the next good one
    QHash<QString, unsigned> unstoredFields; // by key: fields edited while the file could not be written
    QSet<QString> addedKeys;                 // drugs added by typing in this window

    int categoryIndex = 0;
};

} // namespace yz
