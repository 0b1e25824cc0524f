// Form2: the prescription window 处方录入 — the sheet as a value, and the neighbouring operations run on
// that value through the installed services.
#include "prescription/sheet/Form2.h"

#include "ui/DialogFolder.h"
#include "ui/FormSeams.h"
#include "prescription/sheet/ItemGridWidget.h"
#include "text/Blanks.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

namespace yz {

namespace {

// The grid columns Lb2..Lb10 and the fields of a priced row that hold them.
constexpr std::array<std::pair<int, QString PricedRow::*>, 9> RowColumns{{
    {ItemGrid::Name, &PricedRow::name},
    {ItemGrid::Quantity, &PricedRow::quantity},
    {ItemGrid::Unit, &PricedRow::unit},
    {ItemGrid::Price, &PricedRow::price},
    {ItemGrid::Amount, &PricedRow::amount},
    {ItemGrid::Stock, &PricedRow::stock},
    {ItemGrid::Category, &PricedRow::category},
    {ItemGrid::Drawer, &PricedRow::drawer},
    {ItemGrid::PurchasePrice, &PricedRow::purchasePrice},
}};

// The key of a history row rides on its list item.
constexpr int HistoryKeyRole = Qt::UserRole;

} // namespace

PrescriptionSheet Form2::Snapshot() const {
    PrescriptionSheet s;
    for (int i = 0; i < HeaderCount; ++i)
        s.header[std::size_t(i)] = HeaderField(i);
    s.body = Body();
    s.usageNote = UsageNote();
    s.symptoms = MainSymptoms();
    s.usage = Usage();
    s.doseCount = DoseCount();
    s.herbalLayout = HerbalLayout();
    s.kind = SheetKind();
    s.number = PrescriptionNumber();
    s.newNumber = numberIsNew;
    s.dispensed = DispensedMark();
    for (int row = 0; row < GridRows; ++row)
        for (const auto& [column, field] : RowColumns)
            s.rows[std::size_t(row)].*field = GridCell(row, column);
    s.gridTotal = GridTotal();
    s.record = CurrentMedicalRecord;
    return s;
}

void Form2::Show(const PrescriptionSheet& sheet) {
    // Filling the fields is not typing: no pick lists open, the fees are not summed and the grid is not
    // re-totalled; the value's own totals are shown.
    const bool wasLoading = std::exchange(SheetLoading, true);
    const bool wasSuspended = std::exchange(TotalsSuspended, true);
    ApplyLayout(sheet.herbalLayout);
    for (int i = 0; i < HeaderCount; ++i)
        SetHeaderField(i, sheet.header[std::size_t(i)]);
    SetBody(sheet.body);
    SetUsageNote(sheet.usageNote);
    SetMainSymptoms(sheet.symptoms);
    SetUsage(sheet.usage);
    SetDoseCount(sheet.doseCount);
    SetSheetKind(sheet.kind);
    SetPrescriptionNumber(sheet.number);
    numberIsNew = sheet.newNumber;
    SetDispensedMark(sheet.dispensed);
    for (int row = 0; row < GridRows; ++row)
        for (const auto& [column, field] : RowColumns)
            SetGridCell(row, column, sheet.rows[std::size_t(row)].*field);
    Label16->setText(sheet.gridTotal);
    CurrentMedicalRecord = sheet.record;
    MarkSaved();
    TotalsSuspended = wasSuspended;
    SheetLoading = wasLoading;
}

// ---- the neighbouring operations ----

void Form2::WireServices() {
    connect(Command21, &QPushButton::clicked, this, [this] { SavePrescription(); });
    connect(Command7, &QPushButton::clicked, this, [this] { QueryHistory(); });
    connect(Command2, &QPushButton::clicked, this, [this] { QueryToday(); });
    connect(Command11, &QPushButton::clicked, this,
            [this] { ShowHistory(ArchiveSvc().QueryPatientHistory(HistoryFilterShown(), HeaderField(0))); });
    connect(Command5, &QPushButton::clicked, this,
            [this] { ShowHistory(ArchiveSvc().ShiftHistoryRange(HistoryFilterShown(), -1)); });
    connect(Command6, &QPushButton::clicked, this,
            [this] { ShowHistory(ArchiveSvc().ShiftHistoryRange(HistoryFilterShown(), 1)); });
    connect(Text2, &QLineEdit::textChanged, this, [this] {
        if (const auto filter = ArchiveSvc().HistoryFilterChanged(HistoryFilterShown()))
            ShowHistoryFilter(*filter);
    });
    WireArchive();
    connect(Command19, &QPushButton::clicked, this, [this] {
        List8->hide();
        ShowOutcome(PrintSvc().PrintPrescription(SnapshotWithSettings()));
    });
    connect(Command22, &QPushButton::clicked, this,
            [this] { ShowOutcome(PrintSvc().PrintItemList(SnapshotWithSettings())); });
    connect(Command10, &QPushButton::clicked, this,
            [this] { ShowOutcome(PrintSvc().PrintInfusionCard(SnapshotWithSettings())); });
    connect(Command8, &QPushButton::clicked, this, [this] {
        const auto choose = [this] {
            return FileDialogs::GetOpenFileName(this, QStringLiteral("打开"),
                                                OpenDialogFolder(DialogStart::Pictures),
                                                QString::fromUtf8(PictureDialogFilter));
        };
        ShowPictures(PrintSvc().AttachPicture(PrescriptionNumber(), HeaderField(0), choose));
    });
    connect(Command23, &QPushButton::clicked, this,
            [this] { ShowPictures(PrintSvc().ShowPreviousPicture(PrescriptionNumber(), shownPicture)); });
    connect(Command24, &QPushButton::clicked, this,
            [this] { ShowPictures(PrintSvc().ShowNextPicture(PrescriptionNumber(), shownPicture)); });
    connect(Command25, &QPushButton::clicked, this,
            [this] { ShowPictures(PrintSvc().DeletePicture(PrescriptionNumber(), shownPicture)); });
}

void Form2::QueryHistory() {
    ShowHistory(ArchiveSvc().QueryHistory(HistoryFilterShown()));
}

void Form2::QueryToday() {
    ShowHistory(ArchiveSvc().QueryToday(HistoryFilterShown()));
}

void Form2::CloseMedicalRecord() {
    if (const auto record = RecordSvc().CloseMedicalRecord())
        CurrentMedicalRecord = *record;
}

HistoryFilter Form2::HistoryFilterShown() const {
    return {Text2->text(), Text3->text(), Text4->text()};
}

QString Form2::HistoryKey(int row) const {
    const QListWidgetItem* item = row >= 0 && row < List2->count() ? List2->item(row) : nullptr;
    return item ? item->data(HistoryKeyRole).toString() : QString();
}

void Form2::ShowOutcome(const Outcome& outcome) {
    // A failure (a print that did not go out, a picture that did not open) carries the warning icon.
    if (!outcome.message.isEmpty())
        Message::Show(outcome.message, QStringLiteral("提示"), MsgButtons::Ok,
                      outcome.ok ? MsgIcon::None : MsgIcon::Warning);
}

void Form2::ShowSheetResult(const SheetResult& result) {
    if (result.sheet)
        Show(*result.sheet);
    if (!result.message.isEmpty())
        Message::Show(result.message);
}

void Form2::ShowHistoryFilter(const HistoryFilter& filter) {
    // Writing the filters back is not the user typing a name.
    const QSignalBlocker block(Text2);
    Text2->setText(filter.name);
    Text3->setText(filter.from);
    Text4->setText(filter.to);
}

void Form2::ShowHistory(const std::optional<HistoryList>& list) {
    if (!list)
        return;
    // A list that could not be read is never shown as an empty one.
    if (!list->error.isEmpty()) {
        // At the load, with the load's other reads, once the sheet is there.
        if (loadFailures)
            ShowReadFailure(list->error);
        else
            Message::Show(list->error);
        return;
    }
    ShowHistoryFilter(list->filter);
    List2->clear();
    for (const HistoryRow& row : list->rows) {
        auto* item = new QListWidgetItem(row.text, List2);
        item->setData(HistoryKeyRole, row.key);
    }
    SelectedHistoryRow = -1;
    ShowSheetInHistory();
}

void Form2::ShowPictures(const PictureResult& result) {
    if (!result.message.isEmpty())
        Message::Show(result.message);
    if (!result.view)
        return;
    const QString shownPath = shownPicture.path;
    shownPicture = *result.view;
    Label7->setText(QString::number(shownPicture.position));
    Label11->setText(QString::number(shownPicture.count));
    if (shownPicture.path.isEmpty()) {
        Image3->clear();
        return;
    }
    // The viewer stands for the file its counter is at, which opening and 删除图片 act on. A file the view
    // moves to that cannot be read as a picture shows nothing, and is named.
    if (const QPixmap picture(shownPicture.path); !picture.isNull()) {
        Image3->setPixmap(picture);
        return;
    }
    if (shownPicture.path == shownPath)
        return; // the view did not move: the picture stays as it is
    Image3->clear();
    Message::Show(QStringLiteral("图片无法读取：") + QFileInfo(shownPicture.path).fileName());
}

void Form2::ClearPictureView() {
    if (!Image3)
        return;
    shownPicture = PictureView{};
    Label7->setText(QStringLiteral("0"));
    Label11->setText(QStringLiteral("0"));
    Image3->clear();
}

void Form2::ShowFirstPicture() {
    ShowPictures(PrintSvc().ShowFirstPicture(PrescriptionNumber()));
}

} // namespace yz
