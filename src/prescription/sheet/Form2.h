// Form2: the prescription window 处方录入, the sheet a doctor writes a prescription on.
#pragma once

#include "prescription/sheet/PickRules.h"
#include "prescription/sheet/PrescriptionSheet.h"
#include "prescription/sheet/SearchRules.h"
#include "prescription/sheet/Services.h"
#include "ui/ListWindow.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>

class QComboBox;
class QDateTime;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QScrollBar;
class QTimer;

namespace yz {

namespace data {
struct SettingsRead;
}
class ItemGrid;

// The window's controls are the sheet: other windows read and write them through the accessors below
// (or, where an accessor is missing, through the named control). Texts given to and taken from the
// accessors are in their stored form (CR LF line ends); the widgets hold "\n".
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);
    ~Form2() override;

    // Object name of the helper objects that pass events of the window's controls to it.
    static constexpr const char* HookName = "form2-event-hook";

    // Number of header fields and of grid rows.
    static constexpr int HeaderCount = 19;
    static constexpr int GridRows = 71;

    // ---- accessors other windows use ----
    QString HeaderField(int i) const;                // Text5(i), "" for an index out of range
    void SetHeaderField(int i, const QString& text); // assigned text is never cut to the max length
    QString Body() const;                            // R1 (stored form)
    void SetBody(const QString& text);
    QString UsageNote() const; // text9
    void SetUsageNote(const QString& text);
    QString MainSymptoms() const; // Text10
    void SetMainSymptoms(const QString& text);
    QString Usage() const; // C1's text
    void SetUsage(const QString& text);
    QString DoseCount() const; // Text6
    void SetDoseCount(const QString& text);
    QString SheetKind() const; // Label2(4)
    void SetSheetKind(const QString& kind);
    QString PrescriptionNumber() const; // Label4
    // A number made for the sheet: a new one until the sheet shows a stored prescription (Show).
    void SetPrescriptionNumber(const QString& number);
    QString DispensedMark() const; // Label5
    void SetDispensedMark(const QString& mark);
    bool HerbalLayout() const;                   // Text6 visible (not hidden explicitly)
    QString GridCell(int row, int column) const; // column 2..10 = Lb2..Lb10
    void SetGridCell(int row, int column, const QString& text);
    QString GridTotal() const; // Label16
    ItemGrid* Grid() const { return grid; }

    // ---- the sheet as a value: Form2Sheet.cpp ----
    // Everything the sheet shows of its prescription.
    PrescriptionSheet Snapshot() const;
    // Shows a prescription exactly as the value has it: layout, kind, number, dispensed mark, header,
    // texts, grid cells and totals (nothing is re-totalled) and the record text.
    void Show(const PrescriptionSheet& sheet);

    // The public operations other windows run on the sheet (through the installed services).
    // Command21_Click: false when the save was refused or failed (its message shown); callers stop then.
    bool SavePrescription();
    void QueryHistory(); // Command7_Click
    void QueryToday();   // Command2_Click
    // The history list's filter boxes, and the key of each listed row ("" for a row out of range).
    HistoryFilter HistoryFilterShown() const;
    QString HistoryKey(int row) const;
    // The picture viewer's state.
    PictureView ShownPicture() const { return shownPicture; }
    // Shows the first picture of the prescription on the sheet (1/n), or an empty viewer (0/0): run
    // when a saved prescription is opened again.
    void ShowFirstPicture();

    // ---- operations ----
    // The title label: clinic name, font and size (a size above 10 only), centred over the sheet.
    void SetClinicTitle(const QString& name, const QString& fontFamily, double pointSize);
    // Re-reads DataFolder/logo.jpg into the sheet's logo picture.
    void ReloadLogo();
    // The clinic title as the sheet shows it.
    struct TitleLook {
        QString text;
        QString fontFamily;
        double pointSize = 0;
    };
    TitleLook ClinicTitle() const;
    // When the title or the new sheet's settings' fields are still waiting for settings that could not be
    // read: a read that succeeds now sets the title and fills those fields that are still empty. A read
    // that fails again says nothing here (a print that follows says it, a save goes on without them); it
    // gives why, "" when nothing waits any more. The second form takes settings the caller has just read.
    QString CatchUpSettings();
    QString CatchUpSettings(const data::SettingsRead& read);
    // Whether the title has been set from the settings (read at a new sheet, or saved in the settings
    // window); until then it is empty.
    bool ClinicTitleSet() const { return clinicTitleSet; }
    // Whether the title or the new sheet's settings' fields still wait for settings.
    bool WaitsForSettings() const { return !clinicTitleSet || settingsFieldsPending; }
    // The new-prescription bell: its timer runs or stops. A bell switched on takes the count file as it
    // finds it and rings only for prescriptions added afterwards.
    void SetBellRunning(bool on);
    // The phrases the herbal usage list (C1) offers, in order; the first becomes its text.
    void SetUsageChoices(const QStringList& phrases);
    // The herbal usage list read again from the stored phrases: it lists them, and its text becomes the
    // first one (First) or stays as shown (Kept). When they cannot be read the list stays as it is, the
    // reason is said (unless `say` is false), and the next new sheet or opening of the list reads them
    // again. False then. A new sheet whose first usage could not be read keeps waiting for it while its
    // line is empty and not typed in: the next read that succeeds gives it the first one, also with Kept
    // (the list opened, a print or an action that saves).
    enum class UsageText { First, Kept };
    bool RefillUsageChoices(UsageText text, bool say = true);
    // Whether the usage list was read and found no stored usage (at the main window's load: a new
    // installation, which is then given the default ones).
    bool FoundNoUsages() const;
    // The caption of category button `index` (Command1), "" for an index out of range.
    QString CategoryCaption(int index) const;
    // Category button click: entry mode, pick list, herbal or western layout.
    void SelectEntryMode(int index);
    // A category button pressed by the user: when the switch would start a new prescription over a body
    // not saved since it last changed, asks first; No keeps the sheet and the old mode. Form2Unsaved.cpp.
    void ClickEntryMode(int index);
    // The body as it is now counts as saved (a successful save, or a stored sheet shown).
    void MarkSaved();
    // Whether the sheet holds a body that has changed since it was last saved or shown.
    bool BodyUnsaved() const;
    // The new-sheet defaults of the header (hidden button Command20), and the clinic title while it has
    // not been set from the settings. Settings that cannot be read leave those empty and are said.
    void NewPrescription();
    // Recomputes amounts and totals (nothing while TotalsSuspended).
    void CalcTotals();
    // Empties every cell of the grid (Lb2..Lb10). When a quantity or price was emptied the totals are
    // recomputed once, so a grid that held rows leaves 药费, 其他, 合计 and the grid total blank: a new
    // sheet never shows the amounts of the old one.
    void ClearGrid();
    // Fills List1/List6 (and PickListRows) with the rows of the current category whose search key
    // holds the text. A search that cannot be read leaves the lists empty and says why (while typing,
    // once until a read goes well).
    void FillPickList(const QString& searchText, ReadTrigger trigger = ReadTrigger::Action);
    // Says why a list could not be read, once the handler that read it has run to its end; one message
    // however many reads failed meanwhile, and while typing one until a read goes well ("" is such a read).
    void ShowReadFailure(const QString& why, ReadTrigger trigger = ReadTrigger::Action);
    // Hides the history list's pop-up (a click on the window's background).
    void HideRowMenu();
    // Shows the grid part of a clicked column header (the row canvas at -8580 twips).
    void ScrollGridFromHeader(int index);
    // The action of toolbar area i, run when the mouse button is released on it.
    void ToolbarAction(int index);

    // The maximum typed length of header field i (assigned values are never cut).
    static int HeaderMaxLength(int i);
    // A stored text (CR LF line ends) as a widget holds it ("\n"), and back.
    static QString ToWidget(const QString& stored);
    static QString ToStored(const QString& shown);

    // ---- form-level variables ----
    int EntryMode = 0;
    QString SavedBody;         // the body at the last MarkSaved
    bool SheetLoading = false;
    bool TotalsSuspended = false;
    int SelectedHistoryRow = -1;
    // The last herb pick: its row as listed and the name and doses read from it.
    PickedHerb Pick;
    QString LastAlertCount;
    // The rows listed in List1, index for index: a pick acts on the row's key.
    QList<PickListEntry> PickListRows;

    // ---- controls, named as designed ----
    QTimer* Timer1 = nullptr; // the new-prescription bell, 3000 ms, off at start
    QComboBox* C1 = nullptr;  // herbal usage (editable)

    // toolbar
    QFrame* Frame1 = nullptr;
    std::array<QFrame*, 12> Picture4{}; // toolbar buttons (10 unused)
    std::array<QLabel*, 12> Image7{};   // their icons
    std::array<QLabel*, 12> Label15{};  // their captions
    std::array<QLabel*, 12> Label18{};  // their click areas
    QFrame* Line1 = nullptr;
    QFrame* Line4 = nullptr;
    QFrame* Line5 = nullptr;

    // left column
    std::array<QPushButton*, 9> Command1{};
    std::array<QLabel*, 4> Label8{};
    QLineEdit* Text1 = nullptr;  // search box
    QLineEdit* Text14 = nullptr; // dose box
    QPushButton* Command17 = nullptr;
    QPushButton* Command18 = nullptr;
    std::array<QPushButton*, 5> Command16{};
    QPushButton* Command15 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List6 = nullptr; // hidden twin of List1
    QLineEdit* Text2 = nullptr;   // history name filter
    QLineEdit* Text3 = nullptr;   // range start
    QLineEdit* Text4 = nullptr;   // range end
    QPushButton* Command7 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command11 = nullptr;
    QListWidget* List2 = nullptr;
    QFrame* Picture6 = nullptr; // history pop-up
    std::array<QLabel*, 2> Label9{};

    // sheet
    QFrame* Picture2 = nullptr;
    QLabel* Image2 = nullptr; // clinic logo
    std::array<QLabel*, 5> Label2{};
    std::array<QFrame*, 5> Line2{};
    std::array<QWidget*, HeaderCount> Picture7{};
    std::array<QLabel*, HeaderCount> Label1{};
    std::array<QLineEdit*, HeaderCount> Text5{};
    std::array<QFrame*, HeaderCount> Line6{};
    QTextEdit* R1 = nullptr;    // plain text, lines at sheet::BodyLinePitch
    QTextEdit* text9 = nullptr; // the same
    QLineEdit* Text6 = nullptr;
    QListWidget* List3 = nullptr;
    QListWidget* List4 = nullptr;
    QListWidget* List5 = nullptr;

    // right column: grid (the grid widget owns its cells; these point into it)
    QFrame* Picture3 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command14 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command22 = nullptr;

    // main symptoms
    QLabel* Image4 = nullptr;
    QLabel* Label13 = nullptr;
    std::array<QLabel*, 3> Label31{};
    QPlainTextEdit* Text10 = nullptr;
    QLineEdit* Text11 = nullptr;
    QListWidget* List8 = nullptr;

    // picture viewer
    QFrame* Picture13 = nullptr;
    QLabel* Image3 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command25 = nullptr;
    QPushButton* Command23 = nullptr;
    QPushButton* Command24 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;

    // hidden buttons and work controls
    QPushButton* Command20 = nullptr; // 新建
    QPushButton* Command19 = nullptr; // 打印
    QPushButton* Command21 = nullptr; // 保存
    QPushButton* Command10 = nullptr; // 打印输液卡
    QPushButton* Command13 = nullptr; // 自动划价帮助
    QLabel* Label4 = nullptr;         // PrescriptionNumber
    QLabel* Label5 = nullptr;         // DispensedMark
    QListWidget* List30 = nullptr;
    QPlainTextEdit* Text7 = nullptr;
    QPlainTextEdit* Text8 = nullptr;
    QListWidget* List31 = nullptr;
    QListWidget* List23 = nullptr;
    QListWidget* List9 = nullptr;
    QPlainTextEdit* Text13 = nullptr;
    QListWidget* File1 = nullptr;
    QLineEdit* Text12 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Picture12 = nullptr;

    // ==== pick flow: Form2Picks.cpp ====
public:
    // Re-lays the body as herb cells (ItemWidth, new row past column 48): List30, Text7, Text8 and the
    // summary Label17 follow, the caret goes after the last cell. Laying out twice changes nothing.
    void RC1();
    // The same with 13-column acupoint cells (new row past column 35); the summary is emptied.
    void RC2();
    // Inserts the selected row of List1 the way the entry mode asks (double-click, Enter).
    void List1_DblClick();
    // Confirms the dose box: the last picked herb with that dose goes into the body at its caret.
    void Text14_DblClick();
    // Double-click in the body: re-lays it in the herbal layout.
    void R1_DblClick();
    // Places the usage note under the body's last line (after a change of the body / of the note).
    void R1_Change();
    void text9_Change();

private:
    void WirePicks();
    // Hides the header and symptom pick lists (List3, List4, List5, List8).
    void HidePickLists();
    // Empties the search box, focuses it and leaves List1 without a selected row.
    void ResetSearchBox();
    // ==== end of pick flow ====

    // ==== toolbar: Form2Toolbar.cpp ====
public:
    // The medical record of the prescription on the sheet (packed by the record window, saved with the
    // sheet, emptied by 新建).
    inline static QString CurrentMedicalRecord;
    // The sheet actions of the toolbar, each run inside ToolbarAction.
    void NewSheet();      // 新建: a new prescription for a new patient
    void ContinueSheet(); // 续开: a new prescription for the same patient
    void CopySheet();     // 复制处方: the same prescription on a new sheet, finished after a short pause
    void SaveSheet();     // 保存: re-lay (herbal layout), save, list today's patients
    // True while 复制处方 waits to put the copy back; further toolbar clicks are ignored meanwhile.
    bool CopyPending() const { return copyPauseRunning; }

private:
    void WireToolbar();
    void LayOutByEntryMode();
    struct PendingCopy;
    void FinishCopyAfterPause(const PendingCopy& copy);
    bool copyPauseRunning = false;
    // Whether the number on the sheet was made for it and has no prescription of the sheet stored under
    // it yet (PrescriptionSheet::newNumber).
    bool numberIsNew = true;
    // ==== end of toolbar ====

    // ==== search, header fields, main symptoms: Form2Search.cpp ====
public:
    void SearchTextChanged();         // Text1 changed: quotes dropped, List1/List6 refilled
    void AppendStrokeKey(int index);  // Command16(index): stroke digit index + 1
    void StrokeBackspaceKey();        // Command15 "←"
    void ShowStrokeHelp();            // Command18 "?"
    void PickPatient();               // List5: the chosen patient fills the header, then 诊断
    void PickAddress();               // List4
    void PickDiagnosis();             // List3
    void PickSymptom();               // List8: the symptom joins the enumeration in Text10
    void ContinueSymptoms();          // Label8 click: a "。" before the symptoms caret becomes "、"
    void HideHeaderLists(int except); // List3/List4/List5 except the one of field `except`

private:
    friend class Form2SearchEvents;
    void WireSearch();
    bool SearchEvent(QObject* watched, QEvent* e);
    void HeaderChanged(int i);
    void HeaderEntered(int i);
    void OpenHeaderList(int i);
    void PickHeaderList(QListWidget* list);
    void FillSymptomList();
    void SymptomSearchChanged();
    QObject* searchEvents = nullptr;
    // ==== end of search, header fields, main symptoms ====

    // ==== pricing, drawer order, bell: Form2Pricing.cpp ====
public:
    // 自动划价 (Command4): the body re-laid (herbal layout), the items priced from the catalogue into the
    // grid and totalled, the sheet saved, today's patients listed; then the message, if any.
    void AutoPrice();
    void SortItemsByDrawer(); // 按斗位排序 (Command12)
    void OpenPricingHelp();   // 自动划价帮助 (Command13, hidden)
    // The bell's tick (Timer1): the chime and "有新处方到！" when the count changed, then today's list.
    void Timer1_Timer();

private:
    void WirePricing();
    bool pricingRunning = false;
    // ==== end of pricing ====

    // ==== archive: Form2Archive.cpp ====
public:
    // A click on history row `row`: the prescription of the row's key comes back on the sheet (a row
    // whose prescription is gone changes nothing).
    void ReopenHistoryRow(int row);
    // 删除(D) of the history pop-up: asks, deletes the prescription on the sheet, removes its history row
    // and starts a new sheet.
    void DeleteShownPrescription();
    void DispenseSheet();     // 发药, then today's range is listed
    void UndoDispenseSheet(); // 撤消发药, then the list is refilled with its filters

    // The history row of the prescription on the sheet is the highlighted one; none when the list
    // does not hold it (a new sheet).
    void ShowSheetInHistory();
    // The pop-up's labels: all black on white, the one under the pointer (`hovered`) in the highlight.
    void HighlightRowMenu(const QLabel* hovered);

private:
    void WireArchive();
    // ==== end of archive ====

    // ==== services: Form2Sheet.cpp ====
private:
    void WireServices();
    void CloseMedicalRecord();
    void ShowOutcome(const Outcome& outcome);
    void ShowSheetResult(const SheetResult& result);
    void ShowHistory(const std::optional<HistoryList>& list);
    void ShowHistoryFilter(const HistoryFilter& filter);
    void ShowPictures(const PictureResult& result);
    // The viewer shows no picture and 0 / 0 (a sheet whose number has no pictures yet).
    void ClearPictureView();
    PictureView shownPicture;
    // ==== end of services ====

protected:
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildControls(); // Form2Layout.cpp
    void BuildToolbar();
    void BuildLeftColumn();
    void BuildSheet();
    void BuildRightColumn();
    void BuildHiddenControls();
    void Load(); // the set-up
    void LayOutHeaderFields();
    // Body and note geometry of the herbal or western layout; the herbal-only controls (Label2(1), C1,
    // Text6, Label17) are shown with it, and the western one empties List30, Text7 and Text8.
    void ApplyLayout(bool herbal);
    void EnsureLogo();
    void StartNewNumberForPatient(bool herbal);
    // The grid of a new prescription (新建, 续开, a switch of layout): ClearGrid, the scroll bar at 0 and
    // the automatic pricing's work rows (List31) emptied.
    void StartEmptyGrid();
    void SetHeaderFields(const QList<std::pair<int, QString>>& fields);
    // Header fields 12 and 5 and the prescription number of a new prescription at `now`.
    void StampNewNumber(const QDateTime& now);
    // Focuses a list and selects its first row (when it has one).
    static void FocusFirstRow(QListWidget* list);
    // After a new sheet took its defaults from `read`: the clinic title from the settings while it has
    // not been set from them; or, when they could not be read, the message that names what stayed empty.
    void FollowSettingsRead(const data::SettingsRead& read);
    // The sheet as a value for a print or an action that saves it (保存, 自动划价, 发药, 撤消发药): after
    // CatchUpSettings, and with the usage list read again while the line waits for its first usage.
    PrescriptionSheet SnapshotWithSettings();
    bool clinicTitleSet = false;        // SetClinicTitle ran: at a new sheet or from the settings window
    bool settingsFieldsPending = false; // the new sheet left its settings' fields empty: no settings read
    // While the load runs: what its reads could not read, said as one message at its end.
    std::optional<QStringList> loadFailures;
    bool usageChoicesRead = false;      // C1's list holds the stored phrases as last read
    bool usageLineWaits = false;        // C1's line is a new sheet's, still empty for want of the list

    ItemGrid* grid = nullptr;
};

} // namespace yz
