// What the phrase-list window (Form5) and the symptom window (Form6) share.
#include "templates/PhraseListWindow.h"

#include "data/Db.h"
#include "text/Blanks.h"
#include "text/Pinyin.h"
#include "text/StrokeInputWidget.h"
#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/FormSeams.h"
#include "ui/ListWindow.h"
#include "ui/Ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace yz {

// Builds every control at a fixed twip position; only the window size, the left edge and width of
// the phrase and initials boxes, the kind caption and the stroke word come from `design`.
// WA_DeleteOnClose makes closing the window delete it, so no pointer to it may be used after it
// closes.
PhraseListWindow::PhraseListWindow(const Design& design, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("fixedBorder", true);
    setFont(SongFont(9));
    setFixedSize(Twips(design.width), Twips(design.height));

    Label5 = TextLabel(this, QStringLiteral("查询："), 120, 180);
    Text1 = MakeBox(this, QStringLiteral("Text1"), 720, 120, 5055, 315);
    List1 = MakeList(this, QStringLiteral("List1"), 120, 540, 5655, 2760);
    Label1[0] = TextLabel(this, design.kindLabel, 120, 3540);
    Label1[0]->setObjectName(QStringLiteral("Label1_0"));
    Text3 = MakeBox(this, QStringLiteral("Text3"), design.boxLeft, 3480, design.boxWidth, 330);
    LimitTyping(Text3, 50);
    Command2 = MakeButton(this, QStringLiteral("Command2"), QStringLiteral("保  存"), 4440, 3480, 1335, 350);
    Label1[1] = TextLabel(this, QStringLiteral("拼音代码"), 120, 4020);
    Text5 = MakeBox(this, QStringLiteral("Text5"), design.boxLeft, 3960, design.boxWidth, 330);
    LimitTyping(Text5, 50);
    Command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("删  除"), 4440, 3960, 1335, 350);

    // Each keystroke in the search box refills the list. It passes ReadTrigger::Typing, where
    // saves and deletions use the default Action, so ShowReadFailureLater can tell the two apart.
    connect(Text1, &QLineEdit::textChanged, this, [this] { FillList(ReadTrigger::Typing); });
    // The initials box is recomputed from the trimmed phrase on every change, so initials edited
    // by hand are replaced by the next edit of the phrase.
    connect(Text3, &QLineEdit::textChanged, this,
            [this](const QString& text) { Text5->setText(PinyinInitials(TrimBlanks(text))); });
    // Enter in the phrase box saves; a line edit takes no line break.
    connect(Text3, &QLineEdit::returnPressed, this, &PhraseListWindow::SavePhrase);
    connect(Command2, &QPushButton::clicked, this, &PhraseListWindow::SavePhrase);
    connect(Command1, &QPushButton::clicked, this, &PhraseListWindow::DeletePhrase);
    RegisterStrokeInput(Text1, design.strokeWord);
    RegisterStrokeInput(Text3, design.strokeWord);
    // The filter goes on the viewport rather than the list, because a QListWidget receives its
    // mouse events through its viewport.
    List1->viewport()->installEventFilter(this);
}

bool PhraseListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Swallowing the press, release and double click of the right button keeps it from
            // changing the current or selected row; other buttons go on to the list.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                return true;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PhraseListWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // `placed` keeps the centring to the first show, so a window shown again stays where it was.
    if (!placed) {
        placed = true;
        CentreInMainWindow(this, PlacementKind::Centred);
    }
}

void PhraseListWindow::FillList(ReadTrigger trigger) {
    const PhraseListing listing = List(Text1->text());
    // The widget and `listed` are cleared and filled together, so widget row i is always
    // listed[i]; DeletePhrase relies on this.
    List1->clear();
    listed.clear();
    // A list that could not be read is never shown as an empty one.
    ShowReadFailureLater(this, listing.ok ? QString() : listing.error, trigger);
    if (!listing.ok)
        return;
    listed = listing.rows;
    for (const ListedPhrase& row : listed)
        List1->addItem(row.shown);
}

void PhraseListWindow::SavePhrase() {
    const QString phrase = Text3->text();
    if (TrimBlanks(phrase).isEmpty())
        return;
    // Clearing the search box fires its textChanged and refills the list with every row, even when
    // the save below then fails.
    Text1->clear();
    const PhraseAdd added = Add(phrase, Text5->text());
    QString problem;
    switch (added) {
    case PhraseAdd::Stored:
    // Blank is treated like a stored phrase: no message is shown and the list is refilled.
    case PhraseAdd::Blank:
        break;
    case PhraseAdd::Duplicate:
        problem = QStringLiteral("“%1”已存在！").arg(TrimBlanks(phrase));
        break;
    case PhraseAdd::Refused:
        problem = QStringLiteral("“%1”未能保存，请检查拼音代码。").arg(TrimBlanks(phrase));
        break;
    case PhraseAdd::Failed:
        problem = QStringLiteral("“%1”未能保存：%2。")
                      .arg(TrimBlanks(phrase), data::WriteFailureText(data::Db::Main,
                                                                      QStringLiteral("无法写入数据库（文件不存在或正被占用）")));
        break;
    }
    // On a problem the phrase and its initials stay in their boxes for correction, and Changed is
    // not called.
    if (!problem.isEmpty()) {
        Message::Show(problem, QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None, this);
        Text3->setFocus();
        return;
    }
    FillList();
    Changed();
    // Clearing the phrase box also clears the initials through the textChanged link; Text5 is
    // cleared again here explicitly.
    Text3->clear();
    Text5->clear();
    Text3->setFocus();
}

void PhraseListWindow::DeletePhrase() {
    const int row = List1->currentRow();
    // The row must lie within `listed`, because a failed refill leaves it empty. The current item
    // must also be selected, since a current row alone deletes nothing.
    if (row < 0 || row >= listed.size() || !List1->currentItem() || !List1->currentItem()->isSelected())
        return;
    // Deletes by the row's stored key, not by the shown text. The two differ in the symptom list,
    // for example.
    if (!Remove(listed[row].key)) {
        Message::Show(QStringLiteral("删除失败：%1。").arg(data::WriteFailureText(data::Db::Main, QStringLiteral("无法写入数据库"))),
                      QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None, this);
        return;
    }
    // The search box is left as it is, so the refill keeps the filter.
    FillList();
    Changed();
}

} // namespace yz
