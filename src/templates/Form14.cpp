// Form14: 门诊病历, the outpatient medical record of the prescription on the sheet.
#include "templates/Form14.h"

#include "data/Db.h"
#include "data/Settings.h"
#include "prescription/sheet/Form2.h"
#include "print/QtPrinter.h"
#include "templates/Form4.h"
#include "templates/RecordTemplates.h"
#include "text/StrokeInputWidget.h"
#include "text/TextBoxLinesWidget.h"
#include "text/Numbers.h"
#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/ListWindow.h"
#include "ui/Seams.h"
#include "ui/Ui.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace yz {

namespace {

enum RecordField { Complaint = 0, History = 1, Examination = 5, Tests = 6, Diagnosis = 7, Treatment = 8 };

// Where each field stands: its caption, its caption's and box's places (inside Frame1 when shown
// there, else on the window beyond its right edge), its height and kind.
struct FieldPlace {
    const char16_t* caption;
    int captionLeft, captionTop;
    int left, top, height;
    bool inFrame;
    bool multiLine;
};
// Field positions in twips, indexed by field number. A field with inFrame false sits at left 10680
// or more, beyond the window's fixed width of 10425, so 既往史, 个人史 and 过敏史 exist but are never seen.
// Example: 既往史's box starts at 11760.
constexpr FieldPlace kFields[kRecordFieldCount] = {
    {u"主  诉：", 120, 300, 1080, 240, 375, true, false},
    {u"病  史：", 120, 780, 1080, 720, 855, true, true},
    {u"既往史：", 10800, 6600, 11760, 6540, 375, false, false},
    {u"个人史：", 10680, 7140, 11640, 7080, 375, false, false},
    {u"过敏史：", 10680, 7620, 11640, 7560, 375, false, false},
    {u"体  检：", 120, 1740, 1080, 1680, 855, true, true},
    {u"辅  检：", 120, 2700, 1080, 2640, 375, true, false},
    {u"诊  断：", 120, 3180, 1080, 3120, 375, true, false},
    {u"治  则：", 120, 3660, 1080, 3600, 3855, true, true},
};
// Each field box is 5955 wide, and so are the measuring boxes Text5 and Text6. The printout's
// wrapped lines therefore break where the visible boxes break.
constexpr int kFieldWidth = 5955;

// The printed page header: the places of Label2(0) to Label2(6) in the header picture.
constexpr int kHeaderPictureWidth = 6975;
// Rows 2 to 5 share top 1200, forming one line: 姓名, 性别, 年龄, 科别. Row 0's left is a placeholder,
// because the title is centred when shown and again when printed.
constexpr int kHeaderTop[7] = {180, 780, 1200, 1200, 1200, 1200, 1620};
constexpr int kHeaderLeft[7] = {0, 120, 120, 2340, 3660, 5400, 120};

QFont HeaderLabelFont(int i) {
    return i == 0 ? SongFont(18, true) : SongFont(11.25);
}

// These must keep the sizes of HeaderLabelFont, because RecordToPrint centres the title using the
// on-screen font's width and then prints it in this font.
QFont HeaderPrintFont(int i) {
    return i == 0 ? PrintFont(QStringLiteral("宋体"), 18, true) : PrintFont(QStringLiteral("宋体"), 11.25);
}

// Tab moves the focus instead of typing a tab. The vertical scroll bar is either always shown or
// always hidden, so the text width never shifts as lines are added.
QPlainTextEdit* MakeFieldBox(QWidget* parent, const QString& name, int left, int top, int width, int height,
                             const QFont& font, bool scrollBar) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(TwipsRect(left, top, width, height));
    box->setFont(font);
    box->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    return box;
}

// A one-line field shows a text that holds line breaks on one line.
QString OnOneLine(const QString& stored) {
    QString s = stored;
    // The CRLF pair is replaced first, so it becomes one space rather than two. Example: "a\r\nb"
    // gives "a b", and "a\rb" also gives "a b".
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

// The record phrases and the window that maintains them.
QString RecordPhraseCategory() {
    return templates::CategoryCaption(templates::RecordPhrases);
}

} // namespace

Form14::Form14(QWidget* parent) : QWidget(parent) {
    // Closing destroys the window, and closeEvent packs the fields into the sheet's record first.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("门诊病历"));
    setProperty("fixedBorder", true);
    // Anything placed at left 10425 or beyond (the hidden fields, Text5, Text6, List3, Picture1)
    // lies outside this fixed size.
    setFixedSize(Twips(10425), Twips(8445));
    setFont(SongFont(9));

    // The two list headers: a coloured band with an icon and a white caption.
    const QIcon icons[2] = {style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                            style()->standardIcon(QStyle::SP_FileDialogContentsView)};
    // Index 0 heads the template list (List2 at top 540); index 1 heads the phrase list (List1 at
    // top 5490).
    const int bandTop[2] = {120, 4665};
    const int iconTop[2] = {0, 4560};
    const int captionTop[2] = {180, 4725};
    const QString captions[2] = {QStringLiteral("病历模板"), QStringLiteral("插入常用语")};
    for (std::size_t i = 0; i < 2; ++i) {
        Label13[i] = MakeLabel(this, QString(), 120, bandTop[i], 2805, 300);
        SetBackground(Label13[i], QColor(128, 128, 255));
        Image4[i] = MakeLabel(this, QString(), 240, iconTop[i], 300, 405);
        Image4[i]->setPixmap(icons[i].pixmap(Twips(300), Twips(300)));
        Image4[i]->setAlignment(Qt::AlignCenter);
        Label24[i] = TextLabel(this, captions[i], 1200, captionTop[i], "color: white; background: transparent;");
        Label24[i]->setObjectName(QStringLiteral("Label24_%1").arg(i));
    }
    List2 = MakeList(this, QStringLiteral("List2"), 120, 540, 2835, 4020);
    Label1 = TextLabel(this, QStringLiteral("搜索"), 120, 5130);
    Text1 = MakeBox(this, QStringLiteral("Text1"), 600, 5070, 2355, 315);
    List1 = MakeList(this, QStringLiteral("List1"), 120, 5490, 2835, 2760);

    // Fields with inFrame set use coordinates relative to this frame, which starts at 3060, 0.
    Frame1 = MakeFrame(this, QString(), 3060, 0, 7215, 7635);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Each field gets a caption stored in Label2[7 + i], so captions fill Label2[7..15] after the
    // seven header labels.
    for (int i = 0; i < kRecordFieldCount; ++i) {
        const FieldPlace& f = kFields[i];
        // Fields outside the frame are parented to the window itself, at window coordinates beyond
        // its right edge.
        QWidget* parentOfField = f.inFrame ? static_cast<QWidget*>(Frame1) : this;
        QLabel* caption = TextLabel(parentOfField, QString::fromUtf16(f.caption), f.captionLeft, f.captionTop);
        caption->setFont(SongFont(10.5));
        caption->adjustSize();
        caption->setObjectName(QStringLiteral("Label2_%1").arg(7 + i));
        Label2[std::size_t(7 + i)] = caption;
        const QString name = QStringLiteral("Text2_%1").arg(i);
        QWidget* box = nullptr;
        if (f.multiLine) {
            // 治则 takes the herb lines cited from the sheet: in the sheet body's face their columns stay
            // straight.
            box = MakeFieldBox(parentOfField, name, f.left, f.top, kFieldWidth, f.height,
                               i == Treatment ? HerbBodyFont(10.5) : SongFont(11.25), i == Treatment);
        } else {
            QLineEdit* line = MakeBox(parentOfField, name, f.left, f.top, kFieldWidth, f.height);
            line->setFont(SongFont(11.25));
            box = line;
        }
        Text2[std::size_t(i)] = box;
        // The event filter records which field last received focus; InsertRecordPhrase needs that
        // to know where to insert.
        box->installEventFilter(this);
        RegisterStrokeInput(box, QStringLiteral("词频"));
    }
    RegisterStrokeInput(Text1, QStringLiteral("词频"));

    Command5 = MakeButton(this, QStringLiteral("Command5"), QStringLiteral("编辑常用语"), 3060, 7860, 1215, 375);
    Command6 = MakeButton(this, QStringLiteral("Command6"), QStringLiteral("保存为病历模板"), 4320, 7860, 1515, 375);
    Command4 = MakeButton(this, QStringLiteral("Command4"), QStringLiteral("删除病历模板"), 5880, 7860, 1335, 375);
    Command2 = MakeButton(this, QStringLiteral("Command2"), QStringLiteral("引用处方"), 7440, 7860, 915, 375);
    Command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("打印病历"), 8400, 7860, 915, 375);
    Command3 = MakeButton(this, QStringLiteral("Command3"), QStringLiteral("保  存"), 9360, 7860, 915, 375);

    // The printout's work controls, beyond the right edge.
    Text5 = MakeFieldBox(this, QStringLiteral("Text5"), 10800, 180, kFieldWidth, 855, SongFont(11.25), false);
    // Text5 serves 病史 and 体检 (SongFont 11.25, no scroll bar); Text6 serves 治则. Each measuring box
    // matches its fields' font and scroll bar.
    Text6 = MakeFieldBox(this, QStringLiteral("Text6"), 10860, 1200, kFieldWidth, 2475, HerbBodyFont(10.5), true);
    for (QPlainTextEdit* measure : {Text5, Text6})
        measure->setFocusPolicy(Qt::NoFocus);
    // Hidden: it only receives the wrapped lines that WrappedLines reads back.
    List3 = MakeList(this, QStringLiteral("List3"), 17040, 360, 1215, 1000);
    List3->hide();
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Picture1's width is what ShowRecordTitle centres the title across.
    Picture1->setGeometry(TwipsRect(10680, 3900, kHeaderPictureWidth, 2115));
    SetBackground(Picture1, Qt::white);
    Picture1->hide();
    for (int i = 0; i < 7; ++i) {
        QLabel* label = TextLabel(Picture1, QString(), kHeaderLeft[i], kHeaderTop[i]);
        label->setObjectName(QStringLiteral("Label2_%1").arg(i));
        label->setFont(HeaderLabelFont(i));
        Label2[std::size_t(i)] = label;
    }
    // Two rules 60 apart, drawn under the header as a double line.
    Line1[0] = MakeLine(Picture1, QStringLiteral("Line1_0"), 120, 1980, 6780, 1980, Qt::black);
    Line1[1] = MakeLine(Picture1, QStringLiteral("Line1_1"), 120, 1920, 6780, 1920, Qt::black);

    connect(Command3, &QPushButton::clicked, this, &Form14::SaveRecord);
    connect(Command2, &QPushButton::clicked, this, &Form14::CitePrescription);
    connect(Command1, &QPushButton::clicked, this, &Form14::PrintRecord);
    connect(Command6, &QPushButton::clicked, this, &Form14::SaveRecordTemplate);
    connect(Command4, &QPushButton::clicked, this, &Form14::DeleteRecordTemplate);
    connect(Command5, &QPushButton::clicked, this, &Form14::EditRecordPhrases);
    connect(Text1, &QLineEdit::textChanged, this, &Form14::FilterRecordPhrases);
    connect(List1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { InsertRecordPhrase(List1->row(item)); });
    // A template is applied when picked (a click, Enter), not while the arrow keys move through the list.
    connect(List2, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ApplyRecordTemplate(List2->row(item)); });
    // itemActivated covers Enter; itemClicked covers the mouse. currentItemChanged is left
    // unconnected, so moving with the arrow keys applies nothing.
    connect(List2, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ApplyRecordTemplate(List2->row(item)); });

    PlaceOnFirstShow(this, PlacementKind::Child);
    // Load runs last because it writes into Label2 and Text2, which must already exist.
    Load();
}

Form14::~Form14() {
    // The lists go after this window's own members: nothing they signal on their way out reaches them.
    disconnect(List1, nullptr, this, nullptr);
    disconnect(List2, nullptr, this, nullptr);
    disconnect(Text1, nullptr, this, nullptr);
}

void Form14::Load() {
    Form2* sheet = WindowRegistry::IfLoaded<Form2>();
    // Without the sheet loaded, every header text is empty, so the labels show only their
    // prefixes.
    const auto header = [sheet](int i) { return sheet ? sheet->HeaderField(i) : QString(); };

    // Settings that cannot be read leave the clinic name out of the title, never the settings window's
    // first texts; a print reads them again. Read, they also fill the sheet's fields that wait for them
    // before the header takes its 科别.
    const data::SettingsRead settings = data::CurrentSettings();
    if (settings.settings && sheet)
        sheet->CatchUpSettings(settings);
    ShowRecordTitle(settings.settings ? settings.settings->clinicName : QString());
    // PrintRecord checks this flag to put the clinic name in once the settings become readable.
    titleRead = settings.settings.has_value();
    if (!titleRead)
        ShowReadFailureLater(this,
                             QStringLiteral("设置无法读取，病历的单位名称暂未填入：") + settings.failure);
    // The visit caption is built from header field 5 and the current time.
    Label2[1]->setText(VisitCaption(header(5), Clock::Now().time()));
    const QString prefixes[5] = {QStringLiteral("姓名："), QStringLiteral("性别："), QStringLiteral("年龄："),
                                 QStringLiteral("科别："), QStringLiteral("住址/电话：")};
    // Label2[2..6] receive header fields 0..4 after their prefixes. Example: header(3) "内科" gives
    // "科别：内科". PrintRecord later compares Label2[5] against the bare prefix.
    for (int i = 0; i < 5; ++i)
        Label2[std::size_t(2 + i)]->setText(prefixes[i] + header(i));
    // Label 0 is skipped here because ShowRecordTitle sizes and centres it.
    for (int i = 1; i < 7; ++i)
        Label2[std::size_t(i)]->adjustSize();

    if (!header(0).isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + header(0));

    // A record the sheet already holds, packed by an earlier close or save, is restored. Otherwise
    // the fields start empty except for 诊断, which is taken from header field 6.
    if (!Form2::CurrentMedicalRecord.isEmpty()) {
        SetFields(UnpackRecord(Form2::CurrentMedicalRecord));
    } else {
        RecordFields fresh;
        fresh[Diagnosis] = header(6);
        SetFields(fresh);
    }
    // One message, and one wait for a locked file, when the first list cannot be read.
    if (FillPhraseList())
        FillTemplateList();
}

void Form14::ShowRecordTitle(const QString& clinicName) {
    Label2[0]->setText(RecordTitle(clinicName));
    Label2[0]->adjustSize();
    // The horizontal position is (picture width − label width) / 2. The label keeps its top.
    Label2[0]->move((Picture1->width() - Label2[0]->width()) / 2, Label2[0]->y());
}

QString Form14::FieldText(int i) const {
    // An index outside 0..8 reads as empty, and SetFieldText ignores it.
    if (i < 0 || i >= kRecordFieldCount)
        return QString();
    QWidget* box = Text2[std::size_t(i)];
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    // Multi-line boxes convert their text through Form2::ToStored; one-line boxes return their
    // text unchanged.
    return Form2::ToStored(static_cast<QPlainTextEdit*>(box)->toPlainText());
}

void Form14::SetFieldText(int i, const QString& stored) {
    if (i < 0 || i >= kRecordFieldCount)
        return;
    QWidget* box = Text2[std::size_t(i)];
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(stored);
        // The caret moves to the start, so a long one-line text shows its beginning.
        line->setCursorPosition(0);
    } else {
        static_cast<QPlainTextEdit*>(box)->setPlainText(Form2::ToWidget(stored));
    }
}

RecordFields Form14::Fields() const {
    RecordFields fields;
    for (int i = 0; i < kRecordFieldCount; ++i)
        fields[std::size_t(i)] = FieldText(i);
    return fields;
}

void Form14::SetFields(const RecordFields& fields) {
    for (int i = 0; i < kRecordFieldCount; ++i)
        SetFieldText(i, fields[std::size_t(i)]);
}

void Form14::closeEvent(QCloseEvent* e) {
    // This runs on every close, including the unload started by EditRecordPhrases. The next Load
    // unpacks this record again.
    Form2::CurrentMedicalRecord = PackRecordFields(Fields(), kRecordMark);
    QWidget::closeEvent(e);
}

bool Form14::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn)
        for (int i = 0; i < kRecordFieldCount; ++i)
            if (watched == Text2[std::size_t(i)])
                lastField = i;
    // The event is passed on untouched; the filter only watches.
    return QWidget::eventFilter(watched, e);
}

bool Form14::FillPhraseList(ReadTrigger trigger) {
    const templates::TemplateListing listing = templates::ListTemplates(RecordPhraseCategory(), Text1->text());
    // Both the list and the keys are cleared before the result is checked, so a failed read leaves
    // an empty list. phraseKeys[n] always belongs to row n of List1.
    List1->clear();
    phraseKeys.clear();
    ShowReadFailureLater(this, listing.ok ? QString() : listing.error, trigger);
    if (!listing.ok)
        return false;
    for (const templates::ListedTemplate& row : listing.rows) {
        List1->addItem(row.title);
        phraseKeys.append(row.key);
    }
    return true;
}

bool Form14::FillTemplateList() {
    const templates::TemplateListing listing = templates::ListRecordTemplates();
    // Same pairing as the phrase list: templateKeys[n] is row n of List2.
    List2->clear();
    templateKeys.clear();
    ShowReadFailureLater(this, listing.ok ? QString() : listing.error);
    if (!listing.ok)
        return false;
    for (const templates::ListedTemplate& row : listing.rows) {
        List2->addItem(row.title);
        templateKeys.append(row.key);
    }
    return true;
}

void Form14::FilterRecordPhrases() {
    // Marks each keystroke as a typing-triggered read.
    FillPhraseList(ReadTrigger::Typing);
}

void Form14::InsertIntoField(int i, const QString& stored) {
    QWidget* box = Text2[std::size_t(i)];
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        // A one-line box gets the text with its line breaks turned into spaces. insert replaces
        // the current selection.
        line->insert(OnOneLine(stored));
        return;
    }
    auto* edit = static_cast<QPlainTextEdit*>(box);
    QTextCursor cursor = edit->textCursor();
    cursor.insertText(Form2::ToWidget(stored));
    // Setting the cursor back puts the caret after the inserted text.
    edit->setTextCursor(cursor);
}

void Form14::InsertRecordPhrase(int row) {
    // Nothing is inserted before any field has had focus (lastField −1) or for a row without a
    // key.
    if (row < 0 || row >= phraseKeys.size() || lastField < 0)
        return;
    const templates::TemplateRead phrase = templates::LoadTemplate(phraseKeys[row]);
    if (phrase.status == templates::TemplateRead::Status::Failed)
        ShowReadFailureLater(this, phrase.error); // never as if the phrase were empty
    // Failed is reported; any other status that is not Found inserts nothing without saying so.
    if (phrase.status != templates::TemplateRead::Status::Found)
        return;
    InsertIntoField(lastField, phrase.entry.body);
    // Focus returns to the field so typing continues where the phrase ended.
    Text2[std::size_t(lastField)]->setFocus();
}

void Form14::ApplyRecordTemplate(int row) {
    if (row < 0 || row >= templateKeys.size())
        return;
    const templates::TemplateRead read = templates::LoadTemplate(templateKeys[row]);
    if (read.status == templates::TemplateRead::Status::Failed) {
        // Said, with the list as it is: a template that cannot be read now is not gone.
        ShowReadFailureLater(this, read.error);
        return;
    }
    if (read.status == templates::TemplateRead::Status::Gone) {
        // Deleted on another workstation since the list was filled: the list shows what is left.
        FillTemplateList();
        return;
    }
    // Unpacking starts from the current fields, so anything UnpackRecordFields leaves alone keeps
    // its current text.
    RecordFields fields = Fields();
    UnpackRecordFields(read.entry.body, kRecordTemplateMark, fields);
    SetFields(fields);
}

void Form14::SaveRecordTemplate() {
    const QString name = InputBox::Ask(this, QStringLiteral("保存为病历模板"), QStringLiteral("请输入疾病名称："));
    // An empty answer, whether the box was cancelled or left blank, stores nothing.
    if (name.isEmpty())
        return;
    switch (templates::SaveRecordTemplate(name, Fields(), Clock::Now())) {
    case templates::RecordTemplateStatus::NeedsComplaintAndHistory:
        Message::Show(QStringLiteral("请输入主诉及现病史内容！"), QStringLiteral("提示"), MsgButtons::Ok,
                      MsgIcon::None, this);
        return;
    case templates::RecordTemplateStatus::Failed:
        Message::Show(data::WriteFailureText(data::Db::Main, QStringLiteral("数据库无法写入")) +
                          QStringLiteral("，病历模板未保存。"),
                      QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, this);
        return;
    case templates::RecordTemplateStatus::Stored:
        break;
    }
    // The list is refilled only after a stored template.
    FillTemplateList();
}

void Form14::DeleteRecordTemplate() {
    const QListWidgetItem* picked = List2->currentItem();
    // Only an item that is current and also selected counts. A current item with no selection
    // gives −1, and nothing is deleted.
    const int row = picked && picked->isSelected() ? List2->row(picked) : -1;
    if (row >= 0 && row < templateKeys.size() && !templates::DeleteTemplate(templateKeys[row]))
        Message::Show(data::WriteFailureText(data::Db::Main, QStringLiteral("数据库无法写入")) +
                          QStringLiteral("，病历模板未删除。"),
                      QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, this);
    // The list is refilled whether or not anything was deleted, so rows removed elsewhere
    // disappear too.
    FillTemplateList();
}

void Form14::EditRecordPhrases() {
    // The window goes once this click's handling has ended, never under its own feet; its close packs
    // the fields into the sheet's record.
    QPointer<Form14> self(this);
    QTimer::singleShot(0, [self] {
        // The window is unloaded only if the registry still holds this same window and not a newer
        // one. Form4 opens in every case.
        if (self && WindowRegistry::IfLoaded<Form14>() == self)
            WindowRegistry::Unload<Form14>();
        Form4::OpenInCategory(templates::RecordPhrases);
    });
}

void Form14::CitePrescription() {
    const Form2* sheet = WindowRegistry::IfLoaded<Form2>();
    if (!sheet)
        return;
    const QString cited = CitedPrescription(sheet->Body(), sheet->UsageNote(), sheet->Usage());
    if (!cited.isEmpty())
        InsertIntoField(Treatment, cited);
}

void Form14::SaveRecord() {
    // The record is packed before the sheet check, so it is kept even when no sheet is loaded.
    Form2::CurrentMedicalRecord = PackRecordFields(Fields(), kRecordMark);
    Form2* sheet = WindowRegistry::IfLoaded<Form2>();
    if (!sheet)
        return;
    if (sheet->HerbalLayout())
        sheet->RC1();
    // The sheet says itself when the save was refused (no patient name) or failed; the record stays
    // packed for its next save.
    sheet->SavePrescription();
    // The history is refreshed after the save attempt, whatever its outcome.
    sheet->QueryHistory();
}

QStringList Form14::WrappedLines(int field, QPlainTextEdit* measure) const {
    // List3 is shared by all fields, so its lines are read back right away, before the next
    // field's wrap fills it again.
    WrapToListBox(static_cast<const QPlainTextEdit*>(Text2[std::size_t(field)]), measure, List3);
    QStringList lines;
    for (int i = 0; i < List3->count(); ++i)
        lines << List3->item(i)->text();
    return lines;
}

RecordPrint Form14::RecordToPrint(const data::LiveSettings& settings) const {
    RecordPrint r;
    for (int i = 0; i < 7; ++i) {
        const QString text = Label2[std::size_t(i)]->text();
        double left = kHeaderLeft[i];
        if (i == 0)
            left = (kHeaderPictureWidth - QFontMetrics(HeaderLabelFont(0)).horizontalAdvance(text) * 15) / 2.0;
        r.header.append({text, left, double(kHeaderTop[i]), HeaderPrintFont(i)});
    }
    r.complaint = OnOneLine(FieldText(Complaint));
    // 病史 and 体检 are both wrapped through Text5; 治则 is wrapped through Text6.
    r.historyLines = WrappedLines(History, Text5);
    r.examinationLines = WrappedLines(Examination, Text5);
    r.tests = OnOneLine(FieldText(Tests));
    r.diagnosis = OnOneLine(FieldText(Diagnosis));
    r.treatmentLines = WrappedLines(Treatment, Text6);
    if (const Form2* sheet = WindowRegistry::IfLoaded<Form2>())
        r.doctor = sheet->HeaderField(7);
    r.leftMm = LeadingNumber(settings.recordLeftMargin);
    r.topMm = LeadingNumber(settings.recordTopMargin);
    r.portrait = !settings.Landscape();
    r.title = windowTitle();
    return r;
}

void Form14::PrintRecord() {
    const data::SettingsRead settings = data::CurrentSettings();
    if (!settings.settings) {
        Message::Show(QStringLiteral("设置无法读取，病历没有打印：") + settings.failure,
                      QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, this);
        return;
    }
    // The title is filled once: only when Load could not read the settings.
    if (!titleRead) {
        ShowRecordTitle(settings.settings->clinicName);
        titleRead = true;
    }
    // The doctor prints from the sheet, which takes the settings it is still waiting for first; a 科别 the
    // load found empty while the sheet waited is taken now.
    if (Form2* sheet = WindowRegistry::IfLoaded<Form2>()) {
        sheet->CatchUpSettings(settings);
        // Only a 科别 label still holding the bare prefix is filled, so a 科别 shown at load is never
        // replaced.
        if (Label2[5]->text() == QStringLiteral("科别：") && !sheet->HeaderField(3).isEmpty()) {
            Label2[5]->setText(QStringLiteral("科别：") + sheet->HeaderField(3));
            Label2[5]->adjustSize();
        }
    }
    const RecordPrint record = RecordToPrint(*settings.settings);
    const std::unique_ptr<PrintSurface> printer = PrinterSeam::Open();
    // An empty error string means the record was printed; any other text is shown to the user.
    const QString error = PrintMedicalRecord(*printer, record);
    if (!error.isEmpty())
        Message::Show(error, QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, this);
}

} // namespace yz
