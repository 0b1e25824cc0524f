// Form2: the prescription window 处方录入 — set-up, accessors, category buttons and totals.
#include "prescription/sheet/Form2.h"

#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/FormSeams.h"
#include "ui/Ui.h"
#include "data/Db.h"
#include "data/Keys.h"
#include "data/VisitDates.h"
#include "data/Settings.h"
#include "data/UsagePhrases.h"
#include "prescription/archive/GridTotals.h"
#include "prescription/sheet/ItemGridWidget.h"
#include "prescription/sheet/SearchRules.h"
#include "prescription/sheet/Services.h"
#include "prescription/sheet/SheetGeometry.h"
#include "prescription/sheet/SheetRules.h"
#include "text/Jpeg.h"
#include "text/NumberList.h"
#include "text/StrokeInputWidget.h"
#include "text/WholeCharacters.h"

#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <initializer_list>

namespace yz {

namespace {

// The fixed title behind the caption, kept as a number list: "砚舟中医处方".
const QString CaptionTitleList = QStringLiteral("-5233,-4938,-4931,-5936,-28981,-29232");

// The height of every row of a pick list; the list then shows whole rows of that height.
void SetPickRowHeight(QListWidget* list) {
    if (!list)
        return;
    list->setUniformItemSizes(true);
    list->setStyleSheet(QStringLiteral("QListWidget::item { height: 16px; padding: 0px; margin: 0px; }"));
    FitWholeRows(list);
    list->viewport()->update();
}

// The herbal usage combo box: `beforePopup` runs first when its list is to open, and keeps it closed by
// returning false.
class UsageComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<bool()> beforePopup;
    void showPopup() override {
        if (beforePopup && !beforePopup())
            return;
        QComboBox::showPopup();
    }
};

} // namespace

QString Form2::ToWidget(const QString& stored) {
    QString s = stored;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

QString Form2::ToStored(const QString& shown) {
    QString s = shown;
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return s;
}

void Form2::FocusFirstRow(QListWidget* list) {
    list->setFocus();
    if (list->count() > 0)
        list->setCurrentRow(0);
}

Form2::Form2(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("fixedBorder", true);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    auto* usage = new UsageComboBox(this);
    // A list that could not be read is read again when it is opened.
    usage->beforePopup = [this] { return usageChoicesRead || RefillUsageChoices(UsageText::Kept); };
    C1 = usage;
    C1->setEditable(true);
    C1->setInsertPolicy(QComboBox::NoInsert);
    // A line the user has typed in, emptied or not, no longer waits for the first usage.
    connect(C1->lineEdit(), &QLineEdit::textEdited, this, [this] { usageLineWaits = false; });
    BuildControls();
    for (int i = 0; i < HeaderCount; ++i)
        LimitTyping(Text5[std::size_t(i)], HeaderMaxLength(i));
    LimitTyping(Text14, 5);
    Picture12->setPixmap(QPixmap::fromImage(data::BuiltInEmblem()));
    Picture12->adjustSize();
    Image2->setPixmap(QPixmap::fromImage(data::BuiltInEmblem()));

    // Wiring: the sheet's own handlers.
    connect(grid, &ItemGrid::QuantityOrPriceChanged, this, [this] { CalcTotals(); });
    connect(grid, &ItemGrid::HeaderClicked, this, &Form2::ScrollGridFromHeader);
    connect(Command20, &QPushButton::clicked, this, &Form2::NewPrescription);

    Load();
    WireServices();
    WirePricing();
    WirePicks();
    WireToolbar();
    WireSearch();
}

Form2::~Form2() {
    // The event hooks call into this window; the child widgets still send events while they are
    // destroyed after this body, so the hooks go first.
    qDeleteAll(findChildren<QObject*>(HookName));
}

// ---- set-up ----

void Form2::Load() {
    SheetLoading = true;
    loadFailures.emplace();

    // Placed when first shown: only then does it sit in its frame inside the main window.
    PlaceOnFirstShow(this);

    QString title;
    if (DecodeNumberList(CaptionTitleList, &title))
        setWindowTitle(QStringLiteral("处方录入 - ") + title);

    // The controls are built in the herbal layout with empty cells and header fields, the scroll bar
    // at 0 and the first entry mode.
    LayOutHeaderFields();

    const QDate today = Clock::Today();
    Text3->setText(HistoryRangeStart(today).toString(QStringLiteral("yyyy-MM-dd")));
    Text4->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
    QueryHistory();

    FillPickList(Text1->text());

    // The new sheet sets the clinic title as well.
    NewPrescription();
    SetPrescriptionNumber(PrescriptionNumberAt(Clock::Now()));

    SetPickRowHeight(List1);
    SetInputCategory(QStringLiteral("姓名"));
    EnsureLogo();
    // A new sheet starts in 姓名: the field the stroke input aid is set up for above.
    Text5[0]->setFocus();

    // The reads of the load share one file: what they could not read is said once. Of the messages that
    // end in one cause, the first that puts it in a sentence of its own is said (the settings' sentence
    // comes before the usage list's), else the cause alone.
    const QStringList failures = *std::exchange(loadFailures, std::nullopt);
    const auto causeOf = [](const QString& why) {
        const qsizetype colon = why.indexOf(u'：');
        return colon < 0 ? why : why.mid(colon + 1);
    };
    QStringList said;
    for (const bool ownSentence : {true, false}) {
        for (const QString& why : failures) {
            const QString cause = causeOf(why);
            if ((cause.size() < why.size()) != ownSentence)
                continue;
            if (std::none_of(said.cbegin(), said.cend(), [&cause](const QString& s) { return s.endsWith(cause); }))
                said << why;
        }
    }
    if (!said.isEmpty())
        ShowReadFailure(said.join(u'\n'));

    SheetLoading = false;
}

void Form2::LayOutHeaderFields() {
    for (int i = 0; i < HeaderCount; ++i) {
        const std::size_t k = std::size_t(i);
        QWidget* box = Picture7[k];
        QLabel* caption = Label1[k];
        caption->adjustSize();
        caption->move(Twips(sheet::CaptionLeft), Twips(sheet::CaptionTop));
        const int captionWidth = caption->width() * 15; // twips
        const int containerWidth = box->width() * 15;
        const int left = captionWidth + 75;
        const int width = containerWidth - captionWidth - 135;
        Text5[k]->setGeometry(Twips(left), Twips(sheet::ValueTop), Twips(width), Twips(sheet::ValueHeight));
        Line6[k]->setGeometry(Twips(left - 60), Twips(sheet::UnderlineY), Twips(width + 120), 1);
        SetBackground(box, Qt::white);
    }
}

void Form2::ApplyLayout(bool herbal) {
    const sheet::TwipsRect body = sheet::Body(herbal);
    R1->setGeometry(TwipsRect(body.left, body.top, body.width, body.height));
    text9->setGeometry(Twips(sheet::UsageNoteLeft(herbal)), text9->y(), Twips(sheet::UsageNoteWidth(herbal)),
                       text9->height());
    if (!herbal) {
        List30->clear();
        Text7->clear();
        Text8->clear();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Label2[1], C1, Text6, Label17})
        w->setVisible(herbal);
}

void Form2::EnsureLogo() {
    const QString path = data::LogoPath();
    if (!QFileInfo::exists(path)) {
        // A logo that cannot be written is not worth a message: the built-in one stays.
        SavePictureAsJpeg(Picture12->pixmap().toImage(), path, 100);
    }
    ReloadLogo();
}

void Form2::ReloadLogo() {
    QPixmap picture(data::LogoPath());
    if (!picture.isNull())
        Image2->setPixmap(picture);
}

Form2::TitleLook Form2::ClinicTitle() const {
    const QLabel* title = Label2[0];
    return {title->text(), title->font().family(), title->font().pointSizeF()};
}

void Form2::SetBellRunning(bool on) {
    if (!on) {
        Timer1->stop();
    } else if (!Timer1->isActive()) {
        // What the count file holds when the bell is switched on was saved before: it does not ring.
        PricingSvc().BellSwitchedOn();
        Timer1->start();
    }
}

void Form2::SetUsageChoices(const QStringList& phrases) {
    C1->clear();
    C1->addItems(phrases);
}

bool Form2::RefillUsageChoices(UsageText text, bool say) {
    const data::UsagePhraseRead usage = data::HerbalUsagePhrases();
    usageChoicesRead = usage.ok;
    if (!usage.ok) {
        // A new sheet that could not take the first usage waits for it while its line stays empty.
        if (text == UsageText::First && Usage().isEmpty())
            usageLineWaits = true;
        if (say)
            ShowReadFailure(QStringLiteral("中药用法列表无法读取：") + usage.error);
        return false;
    }
    const QString shown = Usage();
    SetUsageChoices(usage.phrases);
    if (text == UsageText::Kept && !usageLineWaits)
        SetUsage(shown);
    usageLineWaits = false;
    return true;
}

bool Form2::FoundNoUsages() const {
    return usageChoicesRead && C1->count() == 0;
}

QString Form2::CategoryCaption(int index) const {
    if (index < 0 || index >= int(Command1.size()) || !Command1[std::size_t(index)])
        return {};
    return Command1[std::size_t(index)]->text();
}

void Form2::SetClinicTitle(const QString& name, const QString& fontFamily, double pointSize) {
    clinicTitleSet = true;
    QLabel* title = Label2[0];
    QFont font = title->font();
    if (!fontFamily.isEmpty())
        font.setFamily(fontFamily);
    if (pointSize > 10)
        font.setPointSizeF(pointSize);
    title->setFont(font);
    title->setText(name);
    title->adjustSize();
    title->move((Picture2->width() - title->width()) / 2, Twips(570) - title->height());
    QLabel* heading = Label2[3];
    heading->move((Picture2->width() - heading->width()) / 2, heading->y());
}

// ---- background clicks, grid header, toolbar press look ----

void Form2::HideRowMenu() {
    if (Picture6->isVisible())
        Picture6->hide();
}

void Form2::ScrollGridFromHeader(int) {
    grid->SetCanvasTopTwips(-8580);
}

void Form2::mousePressEvent(QMouseEvent* e) {
    HideRowMenu();
    QWidget::mousePressEvent(e);
}

bool Form2::eventFilter(QObject* watched, QEvent* e) {
    for (std::size_t i = 0; i < Label18.size(); ++i) {
        if (watched != Label18[i] || !Label18[i])
            continue;
        if (e->type() == QEvent::MouseButtonPress)
            Picture4[i]->setFrameStyle(QFrame::Panel | QFrame::Raised);
        else if (e->type() == QEvent::MouseButtonRelease)
            ToolbarAction(int(i)); // which also lowers the button again
        return false;
    }
    const bool onList = watched == List2->viewport();
    if (onList && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton)
            Picture6->hide();
        // The pop-up acts on the sheet's prescription: a right click leaves the highlight on its row.
        if (me->button() == Qt::RightButton)
            return true;
    } else if (onList && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::RightButton && List2->count() > 0) {
            // Just below and right of the pointer, but never past the list's lower edge.
            QPoint at =
                List2->viewport()->mapTo(this, me->position().toPoint()) + QPoint(Twips(60), Twips(60));
            at.setY(std::min(at.y(), List2->geometry().bottom() + 1 - Picture6->height()));
            Picture6->move(at);
            HighlightRowMenu(nullptr);
            Picture6->show();
            Picture6->raise();
        }
        if (me->button() == Qt::RightButton)
            return true;
    } else if ((e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) &&
               (watched == Label9[0] || watched == Label9[1])) {
        HighlightRowMenu(static_cast<QLabel*>(watched));
    } else if (e->type() == QEvent::MouseButtonRelease && (watched == Label9[0] || watched == Label9[1])) {
        Picture6->hide();
        if (watched == Label9[0])
            DeleteShownPrescription();
    } else if (watched == Image3 && e->type() == QEvent::MouseButtonDblClick) {
        ShowOutcome(PrintSvc().OpenPicture(shownPicture));
    }
    return QWidget::eventFilter(watched, e);
}

// ToolbarAction: Form2Toolbar.cpp

// ---- new sheet, entry modes, pick list ----

void Form2::NewPrescription() {
    const data::SettingsRead read = data::CurrentSettings();
    SetHeaderFields(NewSheetDefaults(Clock::Now(), SheetSettingsOf(read)));
    FollowSettingsRead(read);
    if (!usageChoicesRead)
        RefillUsageChoices(UsageText::First);
}

void Form2::FollowSettingsRead(const data::SettingsRead& read) {
    settingsFieldsPending = !read.settings;
    if (read.settings) {
        // The title is the settings' from the first new sheet that could read them; later it changes
        // only with the settings window's save.
        if (!clinicTitleSet) {
            const data::LiveSettings& s = *read.settings;
            SetClinicTitle(s.clinicName, s.titleFont, s.LoadTitlePointSize());
        }
        return;
    }
    // Never the settings window's first texts: the fields stay empty, and the user learns why.
    ShowReadFailure((clinicTitleSet
                         ? QStringLiteral("设置无法读取，医师、配药、复核、科别和费别暂未填入：")
                         : QStringLiteral("设置无法读取，单位名称和医师、配药、复核、科别、费别暂未填入：")) +
                    read.failure);
}

QString Form2::CatchUpSettings() {
    return WaitsForSettings() ? CatchUpSettings(data::CurrentSettings()) : QString();
}

QString Form2::CatchUpSettings(const data::SettingsRead& read) {
    if (!WaitsForSettings())
        return {};
    if (!read.settings)
        return read.failure;
    if (settingsFieldsPending) {
        // Filling the fields is not typing.
        const bool wasLoading = std::exchange(SheetLoading, true);
        for (const auto& [field, value] : SettingsFields(SheetSettingsOf(*read.settings)))
            if (HeaderField(field).isEmpty())
                SetHeaderField(field, value);
        SheetLoading = wasLoading;
    }
    FollowSettingsRead(read); // the title, and nothing waits any more
    return {};
}

PrescriptionSheet Form2::SnapshotWithSettings() {
    CatchUpSettings();
    if (usageLineWaits)
        RefillUsageChoices(UsageText::Kept, false);
    return Snapshot();
}

void Form2::SelectEntryMode(int index) {
    if (index < 0 || index >= EntryModeCount)
        return;
    const EntryModeInfo& mode = EntryModeOf(index);
    EntryMode = index;
    for (QPushButton* b : Command1) {
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
    }
    QFont bold = Command1[std::size_t(index)]->font();
    bold.setBold(true);
    Command1[std::size_t(index)]->setFont(bold);

    Text14->setText(QString());
    Text1->setText(QString());
    Text1->setFocus();
    List1->clear();
    List6->clear();
    SetUsageNote(QString());

    const bool wasHerbal = HerbalLayout();
    if (mode.layout == SheetLayout::Herbal) {
        ApplyLayout(true);
        SetSheetKind(HerbalKind);
        if (!wasHerbal)
            StartNewNumberForPatient(true);
    } else if (mode.layout == SheetLayout::Western) {
        ApplyLayout(false);
        SetSheetKind(mode.sheetKind);
        if (wasHerbal)
            StartNewNumberForPatient(false);
    }

    FillPickList(QString());
    Label17->setText(QString());
}

void Form2::StampNewNumber(const QDateTime& now) {
    SetHeaderFields(NewNumberFields(now));
    SetPrescriptionNumber(PrescriptionNumberAt(now));
}

void Form2::StartNewNumberForPatient(bool herbal) {
    StampNewNumber(Clock::Now());
    if (herbal)
        SetDoseCount(QStringLiteral("7"));
    SetBody(QString());
    // A new prescription is not dispensed yet.
    SetDispensedMark(QString());
    StartEmptyGrid();
}

void Form2::StartEmptyGrid() {
    ClearGrid();
    VScroll1->setValue(0);
    List31->clear();
}

void Form2::FillPickList(const QString& searchText, ReadTrigger trigger) {
    List1->clear();
    List6->clear();
    const QString category = Command1[std::size_t(EntryMode)]->text();
    data::ReadWatch watch;
    PickList list = FilterPickList(EntryMode, searchText, category);
    ShowReadFailure(list.ok ? QString() : watch.failure(), trigger);
    List1->addItems(list.texts());
    if (list.catalogue)
        List6->addItems(list.twins());
    PickListRows = std::move(list.rows);
}

// ---- grid ----

void Form2::CalcTotals() {
    if (TotalsSuspended)
        return;
    QList<GridRowInput> rows;
    rows.reserve(GridRows);
    for (int i = 0; i < GridRows; ++i)
        rows.append({grid->Cell(i, ItemGrid::Quantity), grid->Cell(i, ItemGrid::Price),
                     grid->Cell(i, ItemGrid::Category)});
    const GridTotalsResult totals = ComputeGridTotals(rows);
    for (int i = 0; i < GridRows; ++i)
        grid->SetCell(i, ItemGrid::Amount, totals.amounts[i]);
    Label16->setText(totals.total);
    // A change of 药费 or 其他 sums them into 合计, which is set from the grid total right after.
    const bool wasLoading = SheetLoading;
    SheetLoading = true;
    SetHeaderField(9, totals.drugFee);
    SetHeaderField(15, totals.otherFee);
    SheetLoading = wasLoading;
    SetHeaderField(16, Label16->text());
}

void Form2::ClearGrid() {
    bool priced = false;
    for (int row = 0; row < GridRows && !priced; ++row)
        priced =
            !grid->Cell(row, ItemGrid::Quantity).isEmpty() || !grid->Cell(row, ItemGrid::Price).isEmpty();
    // Each emptied quantity or price would recompute the totals: they are recomputed once instead.
    const bool wasSuspended = TotalsSuspended;
    TotalsSuspended = true;
    grid->ClearCells();
    TotalsSuspended = wasSuspended;
    if (priced)
        CalcTotals();
}

// ---- accessors ----

QString Form2::HeaderField(int i) const {
    return (i >= 0 && i < HeaderCount) ? Text5[std::size_t(i)]->text() : QString();
}

void Form2::SetHeaderField(int i, const QString& text) {
    if (i < 0 || i >= HeaderCount)
        return;
    QLineEdit* field = Text5[std::size_t(i)];
    field->setText(text);
}

void Form2::SetHeaderFields(const QList<std::pair<int, QString>>& fields) {
    for (const auto& [field, value] : fields)
        SetHeaderField(field, value);
}

QString Form2::Body() const {
    return ToStored(R1->toPlainText());
}
void Form2::SetBody(const QString& text) {
    R1->setPlainText(ToWidget(text));
}
QString Form2::UsageNote() const {
    return ToStored(text9->toPlainText());
}
void Form2::SetUsageNote(const QString& text) {
    text9->setPlainText(ToWidget(text));
    text9->setVisible(!UsageNoteIsBlank(text));
}
QString Form2::MainSymptoms() const {
    return ToStored(Text10->toPlainText());
}
void Form2::SetMainSymptoms(const QString& text) {
    Text10->setPlainText(ToWidget(text));
}
QString Form2::Usage() const {
    return C1->currentText();
}
void Form2::SetUsage(const QString& text) {
    usageLineWaits = false;
    C1->setEditText(text);
}
QString Form2::DoseCount() const {
    return Text6->text();
}
void Form2::SetDoseCount(const QString& text) {
    Text6->setText(text);
}
QString Form2::SheetKind() const {
    return Label2[4]->text();
}
void Form2::SetSheetKind(const QString& kind) {
    Label2[4]->setText(kind);
    Label2[4]->adjustSize();
}
QString Form2::PrescriptionNumber() const {
    return Label4->text();
}
void Form2::SetPrescriptionNumber(const QString& number) {
    numberIsNew = true;
    if (Label4->text() == number)
        return;
    Label4->setText(number);
    // Another prescription on the sheet: the viewer shows none of the previous one's pictures, and the
    // history list highlights this one's row, if it holds it.
    ClearPictureView();
    ShowSheetInHistory();
}
QString Form2::DispensedMark() const {
    return Label5->text();
}
void Form2::SetDispensedMark(const QString& mark) {
    Label5->setText(mark);
}
bool Form2::HerbalLayout() const {
    return !Text6->isHidden();
}
QString Form2::GridCell(int row, int column) const {
    return grid->Cell(row, column);
}
void Form2::SetGridCell(int row, int column, const QString& text) {
    grid->SetCell(row, column, text);
}
QString Form2::GridTotal() const {
    return Label16->text();
}

} // namespace yz
