// Form4: the template library window 中药方剂/个人组套/病历模板维护 — titles and bodies of [个人模板], one
// category at a time.
#include "templates/Form4.h"

#include "data/Db.h"
#include "data/Keys.h"
#include "data/Shared.h"
#include "prescription/sheet/Form2.h"
#include "templates/TemplateLibrary.h"
#include "text/Blanks.h"
#include "text/Pinyin.h"
#include "text/Sentence.h"
#include "text/StrokeInputWidget.h"
#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/ListWindow.h"
#include "ui/Seams.h"
#include "ui/Ui.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTimer>
#include <utility>

namespace yz {

namespace {

// Option button positions in the frame, by index.
constexpr int OptionLeft[templates::CategoryCount] = {1230, 120, 5100, 2370, 3750};

// A position in a stored text (CR LF line ends) as a position in the widget's text ("\n"), and back.
int WidgetPosition(const QString& stored, int position) {
    const int pairs = int(stored.left(position).count(QLatin1String("\r\n")));
    return position - pairs;
}

int StoredPosition(const QString& shown, int position) {
    return position + int(shown.left(position).count(u'\n'));
}

} // namespace

Form4::Form4(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("fixedBorder", true);
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("中药方剂/个人组套/病历模板维护"));
    setFont(SongFont(9));
    setFixedSize(Twips(9465), Twips(5670));

    Label1 = TextLabel(this, QStringLiteral("搜索"), 120, 180);
    Text5 = MakeBox(this, QStringLiteral("Text5"), 540, 120, 2415, 315);
    Label2 = TextLabel(this, QStringLiteral("名称"), 3060, 180);
    Text1 = MakeBox(this, QStringLiteral("Text1"), 3480, 120, 3255, 315);
    LimitTyping(Text1, 50);
    Label5 = TextLabel(this, QStringLiteral("序号"), 6780, 180);
    Text4 = MakeBox(this, QStringLiteral("Text4"), 7200, 120, 435, 315);
    LimitTyping(Text4, 10);
    Label6 = TextLabel(this, QStringLiteral("拼音"), 7680, 180);
    Text3 = MakeBox(this, QStringLiteral("Text3"), 8100, 120, 1275, 315);
    Text3->setFont(SongFont(10.5));
    LimitTyping(Text3, 50);
    List1 = MakeList(this, QStringLiteral("List1"), 120, 540, 2835, 4380);

    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(TwipsRect(3060, 540, 6315, 4395));
    Text2->setFont(HerbBodyFont(10.5));
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette body = Text2->palette();
    body.setColor(QPalette::Text, Qt::black);
    body.setColor(QPalette::Base, Qt::white);
    Text2->setPalette(body);

    Frame1 = MakeFrame(this, QString(), 120, 4950, 6435, 615);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    for (int i = 0; i < templates::CategoryCount; ++i) {
        auto* option = new QRadioButton(templates::CategoryCaption(i), Frame1);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->adjustSize();
        option->move(Twips(OptionLeft[i]), Twips(240));
        Option1[std::size_t(i)] = option;
        connect(option, &QRadioButton::clicked, this, [this, i] { SelectTemplateCategory(i); });
    }

    Command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("添  加"), 6720, 5100, 885, 375);
    Command5 = MakeButton(this, QStringLiteral("Command5"), QStringLiteral("保  存"), 7620, 5100, 885, 375);
    Command4 = MakeButton(this, QStringLiteral("Command4"), QStringLiteral("删  除"), 8520, 5100, 885, 375);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->hide();

    connect(Command1, &QPushButton::clicked, this, &Form4::NewTemplate);
    connect(Command5, &QPushButton::clicked, this, &Form4::SaveTemplate);
    connect(Command4, &QPushButton::clicked, this, &Form4::DeleteTemplate);
    connect(Text1, &QLineEdit::textChanged, this, &Form4::TitleChanged);
    connect(Text5, &QLineEdit::textChanged, this, &Form4::FilterTemplates);
    // A click on a row, or a row selected by the keyboard or from code, loads it, once: a press that makes
    // the row current has loaded it already, and its click reads it again only on a row that was current.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling)
            ShowTemplate(row);
    });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = List1->row(item);
        const int current = std::exchange(rowAtPress, NoPress);
        if (current == NoPress || current == row)
            ShowTemplate(row);
    });
    List1->viewport()->installEventFilter(this);
    RegisterStrokeInput(Text1, QStringLiteral("药物"));
    RegisterStrokeInput(Text2, QStringLiteral("药物"));

    // The load.
    Option1[templates::ClassicFormulas]->setChecked(true);
    Label4->setText(templates::CategoryCaption(templates::ClassicFormulas));
    NewTemplate();
    FillList(Text5->text());
}

Form4::~Form4() {
    // The list goes after this window's own members: nothing it signals on its way out reaches them.
    disconnect(List1, nullptr, this, nullptr);
    List1->viewport()->removeEventFilter(this);
}

void Form4::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Placed when first shown: by then an MDI child sits in its sub-window frame.
    if (!placed) {
        placed = true;
        CentreInMainWindow(this, PlacementKind::Child);
    }
}

bool Form4::eventFilter(QObject* watched, QEvent* e) {
    if (watched == List1->viewport() &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick))
        rowAtPress = List1->currentRow();
    return QWidget::eventFilter(watched, e);
}

Form4* Form4::OpenInCategory(int index) {
    WindowRegistry::Unload<Form4>();
    Form4* w = WindowRegistry::Get<Form4>();
    w->SelectTemplateCategory(index);
    WindowRegistry::Show(w);
    return w;
}

Form4* Form4::OpenWithBody(int index, const QString& body) {
    WindowRegistry::Unload<Form4>();
    Form4* w = WindowRegistry::Get<Form4>();
    w->SelectTemplateCategory(index);
    w->SetBody(body);
    WindowRegistry::Show(w);
    w->Text1->setFocus(); // ready for the title
    return w;
}

int Form4::CategoryIndex() const {
    for (int i = 0; i < templates::CategoryCount; ++i)
        if (Option1[std::size_t(i)]->isChecked())
            return i;
    return -1;
}

QString Form4::Body() const {
    return Form2::ToStored(Text2->toPlainText());
}

void Form4::SetBody(const QString& stored) {
    Text2->setPlainText(Form2::ToWidget(stored));
}

int Form4::BodyCaret() const {
    return StoredPosition(Text2->toPlainText(), Text2->textCursor().position());
}

void Form4::FillList(const QString& filter, ReadTrigger trigger) {
    const templates::TemplateListing listing = templates::ListTemplates(Label4->text(), filter);
    filling = true;
    List1->clear();
    listedKeys.clear();
    for (const templates::ListedTemplate& row : listing.rows) {
        List1->addItem(row.title);
        listedKeys.append(row.key);
    }
    filling = false;
    // A list that could not be read is never shown as an empty one.
    ShowReadFailureLater(this, listing.ok ? QString() : listing.error, trigger);
}

void Form4::NewTemplate() {
    Text5->clear();
    StartEntry();
    if (isVisible())
        Text1->setFocus();
}

void Form4::StartEntry() {
    Text1->clear();
    Text2->clear();
    Text3->clear();
    currentKey = 0;
    Label3->setText(TimestampKey(Clock::Now()));
    ProposeSortKey();
}

void Form4::ProposeSortKey() {
    // Rows that cannot be counted propose nothing yet, rather than leave the box empty or with the previous
    // entry's key, either of which would list the entry first: the save proposes it then.
    const templates::TemplateCount count = templates::CountTemplates(Label4->text());
    sortKeyUnproposed = !count.ok;
    Text4->setText(count.ok ? templates::ProposedSortKey(count.rows) : QString());
}

void Form4::ShowTemplate(int row) {
    if (row < 0 || row >= listedKeys.size())
        return;
    const templates::TemplateRead read = templates::LoadTemplate(listedKeys[row]);
    if (read.status != templates::TemplateRead::Status::Found) {
        // The fields never keep the previous entry and its key while another row is highlighted, or a save
        // or a deletion would act on that entry: they start a new one. A row that cannot be read says why;
        // a row gone since the list was filled leaves the list, refilled.
        StartEntry();
        if (read.status == templates::TemplateRead::Status::Failed)
            ShowReadFailureLater(this, read.error);
        else
            QTimer::singleShot(0, this, [this] { FillList(Text5->text()); });
        return;
    }
    const templates::TemplateEntry& entry = read.entry;
    loading = true;
    currentKey = entry.key;
    Label3->setText(entry.serial);
    Text1->setText(entry.title);
    Text3->setText(entry.initials);
    SetBody(entry.body);
    Text4->setText(entry.sortKey);
    sortKeyUnproposed = false;
    Text3->setText(PinyinInitials(Text1->text()));
    loading = false;
}

void Form4::SelectTemplateCategory(int index) {
    if (index < 0 || index >= templates::CategoryCount)
        return;
    Option1[std::size_t(index)]->setChecked(true);
    // The record phrases are listed whole: their search box is greyed out.
    const bool searchable = index != templates::RecordPhrases;
    Text5->setEnabled(searchable);
    SetBackground(Text5, searchable ? QApplication::palette().color(QPalette::Base) : QColor(0xE0, 0xE0, 0xE0));
    Label4->setText(templates::CategoryCaption(index));
    FillList(QString());
    NewTemplate();
}

void Form4::TitleChanged() {
    if (!loading)
        Text3->setText(PinyinInitials(TrimBlanks(Text1->text())));
}

void Form4::FilterTemplates() {
    FillList(Text5->text(), ReadTrigger::Typing);
}

void Form4::SaveTemplate() {
    const int category = CategoryIndex();
    const templates::SavedBody body =
        templates::NormaliseTemplateBody(Body(), templates::IsHerbalCategory(category), Shared().ItemWidth);
    if (body.text != Body())
        SetBody(body.text);
    QTextCursor caret = Text2->textCursor();
    caret.setPosition(WidgetPosition(body.text, body.caret));
    Text2->setTextCursor(caret);

    // A new entry whose sort key could not be proposed gets it now, unless one was typed meanwhile.
    if (sortKeyUnproposed && Text4->text().isEmpty()) {
        const templates::TemplateCount count = templates::CountTemplates(Label4->text());
        if (!count.ok) {
            Message::Show(QStringLiteral("模板未能保存：%1。").arg(WithoutFullStop(count.error)), QStringLiteral("提示"),
                          MsgButtons::Ok, MsgIcon::None, this);
            return;
        }
        Text4->setText(templates::ProposedSortKey(count.rows));
        sortKeyUnproposed = false;
    }

    templates::TemplateEntry entry;
    entry.key = currentKey;
    entry.serial = Label3->text();
    entry.title = Text1->text();
    entry.initials = Text3->text();
    entry.body = body.text;
    entry.sortKey = Text4->text();
    entry.category = Label4->text();
    const templates::TemplateSave saved = templates::SaveTemplate(entry);
    switch (saved.status) {
    case templates::SaveStatus::NeedsTitle:
        Message::Show(QStringLiteral("请输入药物名称！"), QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None, this);
        return;
    case templates::SaveStatus::Failed:
        Message::Show(QStringLiteral("模板未能保存：%1。")
                          .arg(data::WriteFailureText(data::Db::Main, QStringLiteral("无法写入数据库（文件不存在或正被占用）"))),
                      QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None, this);
        return;
    case templates::SaveStatus::Stored:
        break;
    }
    currentKey = saved.key;
    FillList(Text5->text());
    SelectKey(saved.key);
}

void Form4::SelectKey(qint64 key) {
    const int row = int(listedKeys.indexOf(key));
    if (row < 0)
        return;
    if (List1->currentRow() == row)
        ShowTemplate(row);
    else
        List1->setCurrentRow(row);
}

void Form4::DeleteTemplate() {
    if (!templates::DeleteTemplate(currentKey)) {
        Message::Show(QStringLiteral("删除失败：%1，模板未删除。").arg(data::WriteFailureText(data::Db::Main, QStringLiteral("无法写入数据库"))),
                      QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None, this);
        return;
    }
    NewTemplate();
    FillList(Text5->text());
}

} // namespace yz
