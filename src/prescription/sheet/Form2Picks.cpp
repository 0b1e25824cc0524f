// Form2: the prescription window 处方录入 — picking from the search list into the body: the dose box,
// herb and acupoint cells, western drug, fee and template lines, the body's column layout and the
// usage note that follows the body's last line.
#include "prescription/sheet/Form2.h"

#include "ui/FormSeams.h"
#include "ui/Ui.h"
#include "data/Db.h"
#include "data/Shared.h"
#include "text/HerbLayout.h"
#include "prescription/sheet/PickRules.h"
#include "prescription/sheet/SearchRules.h"
#include "text/StrokeInputWidget.h"
#include "text/TextBoxLinesWidget.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <functional>

namespace yz {

namespace {

// Runs a handler for every event of one object; the handler's result says whether the event is
// consumed.
class EventHook : public QObject {
public:
    EventHook(QObject* watched, std::function<bool(QEvent*)> handler)
        : QObject(watched), handler(std::move(handler)) {
        setObjectName(Form2::HookName);
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override { return handler(e); }

private:
    std::function<bool(QEvent*)> handler;
};

bool IsDownKey(QEvent* e) {
    return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down;
}

// Positions: the stored body has CR LF where the box has "\n".
int StoredPosition(const QString& shown, int position) {
    position = std::clamp(position, 0, int(shown.size()));
    int stored = position;
    for (int i = 0; i < position; ++i)
        if (shown.at(i) == u'\n')
            ++stored;
    return stored;
}

int ShownPosition(const QString& stored, int position) {
    position = std::clamp(position, 0, int(stored.size()));
    int shown = position;
    for (int i = 1; i < position; ++i)
        if (stored.at(i) == u'\n' && stored.at(i - 1) == u'\r')
            --shown;
    return shown;
}

BodySelection SelectionOf(const QTextEdit* box) {
    const QString shown = box->toPlainText();
    const QTextCursor c = box->textCursor();
    const int start = StoredPosition(shown, c.selectionStart());
    const int end = StoredPosition(shown, c.selectionEnd());
    return {start, end - start};
}

void SetCaret(QTextEdit* box, const QString& stored, int caret) {
    QTextCursor c = box->textCursor();
    c.setPosition(std::clamp(ShownPosition(stored, caret), 0, int(box->toPlainText().size())));
    box->setTextCursor(c);
}

// Twips of a pixel position inside the sheet (15 twips to a pixel).
double InTwips(int pixels) {
    return pixels * 15.0;
}

int ToPixels(double twips) {
    return Twips(int(std::lround(twips)));
}

void ClearListSelection(QListWidget* list) {
    list->clearSelection();
    list->setCurrentRow(-1);
}

} // namespace

void Form2::WirePicks() {
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    new EventHook(List1, [this](QEvent* e) {
        if (!IsEnterKey(e))
            return false;
        List1_DblClick();
        return true;
    });

    // The search box leads into the list: Down moves there, Enter picks a single row.
    new EventHook(Text1, [this](QEvent* e) {
        if (IsDownKey(e)) {
            FocusFirstRow(List1);
            return true;
        }
        if (IsEnterKey(e)) {
            if (List1->count() == 1) {
                List1->setCurrentRow(0);
                List1_DblClick();
            }
            return true;
        }
        return false;
    });

    // The dose box: "。" typed as ".", Enter or a double-click confirms.
    connect(Text14, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString normal = NormalizeDoseText(text);
        if (normal == text)
            return;
        const int caret = Text14->cursorPosition();
        Text14->setText(normal);
        Text14->setCursorPosition(caret);
    });
    new EventHook(Text14, [this](QEvent* e) {
        if (IsEnterKey(e) || e->type() == QEvent::MouseButtonDblClick) {
            Text14_DblClick();
            return true;
        }
        return false;
    });

    // The body: a click closes the header and symptom pick lists, a double-click re-lays it.
    connect(R1, &QTextEdit::textChanged, this, [this] { R1_Change(); });
    new EventHook(R1->viewport(), [this](QEvent* e) {
        if (e->type() == QEvent::MouseButtonPress) {
            HidePickLists();
        } else if (e->type() == QEvent::MouseButtonDblClick && HerbalLayout()) {
            R1_DblClick();
            return true;
        }
        return false;
    });
    connect(text9, &QTextEdit::textChanged, this, [this] { text9_Change(); });
    RegisterStrokeInput(R1, QStringLiteral("药物"));
    RegisterStrokeInput(text9, QStringLiteral("药物"));
}

// ---- layout ----

namespace {

// Shows one layout run in the body, the work controls and (with items) the summary.
void ShowLayout(Form2& f, const HerbLayoutResult& r) {
    f.List30->clear();
    f.Text7->clear();
    f.Text8->clear();
    f.List30->addItems(r.items);
    f.Text7->setPlainText(Form2::ToWidget(r.cells));
    f.Text8->setPlainText(Form2::ToWidget(r.tail));
    if (!r.items.isEmpty())
        f.Label17->setText(r.summary);
    if (f.Body() != r.text)
        f.SetBody(r.text);
    SetCaret(f.R1, r.text, r.caret);
}

void ShowEdit(Form2& f, const BodyEdit& edit) {
    if (!edit.message.isEmpty()) {
        Message::Show(edit.message, QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None, &f);
        return;
    }
    if (!edit.changed)
        return;
    if (edit.laidOut) {
        ShowLayout(f, edit.layout);
        return;
    }
    f.SetBody(edit.body);
    SetCaret(f.R1, edit.body, edit.caret);
}

} // namespace

void Form2::RC1() {
    ShowLayout(*this, LayOutHerbs(Body(), Shared().ItemWidth));
}

void Form2::RC2() {
    ShowLayout(*this, LayOutAcupoints(Body()));
}

void Form2::R1_DblClick() {
    if (HerbalLayout())
        RC1();
}

// ---- picks ----

void Form2::List1_DblClick() {
    if (List1->count() == 0)
        return;
    const int index = List1->currentRow();
    if (index < 0 || index >= List1->count())
        return;
    const QString row = List1->item(index)->text();

    switch (EntryMode) {
    case 0:
    case 1: {
        Pick = ParseHerbRow(row);
        switch (DecideHerbPick(Body(), Pick, Text14->text())) {
        case HerbPickStep::AlreadyPresent:
            Message::Show(kHerbPresentMessage, QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None, this);
            break;
        case HerbPickStep::ConfirmNow:
            Text14_DblClick();
            break;
        case HerbPickStep::AskDose:
            Text14->setText(Pick.PickedDefaultDose);
            Text14->setFocus();
            Text14->selectAll();
            break;
        case HerbPickStep::InsertWholeRow:
            ShowEdit(*this, InsertWholeHerbRow(Body(), SelectionOf(R1), row, Shared().ItemWidth));
            Text14->clear();
            ResetSearchBox();
            break;
        }
        break;
    }
    case 2:
        ShowEdit(*this, InsertAcupoint(Body(), SelectionOf(R1), row));
        break;
    case 3: {
        const QString usageRow = index < List6->count() ? List6->item(index)->text() : QString();
        ShowEdit(*this, AppendWesternDrug(Body(), row, usageRow));
        break;
    }
    case 4:
        ShowEdit(*this, AppendFeeItem(Body(), row));
        break;
    default: {
        // Templates are read again by the key of the listed row, so a list that no longer matches
        // the table never inserts another template; a template deleted meanwhile inserts nothing.
        if (index >= PickListRows.size())
            break;
        data::ReadWatch watch;
        const std::optional<QSqlRecord> record = TemplateRowByKey(PickListRows[index].key);
        ShowReadFailure(watch.failure());
        if (!record)
            break;
        const QString content = record->value(QStringLiteral("内容")).toString();
        if (EntryMode == 5)
            SetUsageNote(content);
        else if (EntryMode == 8)
            ShowEdit(*this, AppendGroupTemplate(Body(), content));
        else
            ShowEdit(*this, AppendHerbalTemplate(Body(), content));
        break;
    }
    }

    if (EntryMode > 1)
        ResetSearchBox();
    HidePickLists();
}

void Form2::Text14_DblClick() {
    ShowEdit(*this, ConfirmHerbDose(Body(), SelectionOf(R1), Pick, Text14->text(), Shared().ItemWidth));
    Text14->clear();
    ResetSearchBox();
}

void Form2::ResetSearchBox() {
    Text1->clear();
    Text1->setFocus();
    ClearListSelection(List1);
}

void Form2::HidePickLists() {
    for (QListWidget* list : {List3, List4, List5, List8})
        list->hide();
}

// ---- usage note ----

void Form2::R1_Change() {
    const double top = UsageNoteTopAfterBodyChange(InTwips(R1->y()), GetTextBoxLineCount(R1));
    const int topPx = ToPixels(top);
    text9->setGeometry(text9->x(), topPx, text9->width(), ToPixels(UsageNoteHeightAfterBodyChange(top)));
}

void Form2::text9_Change() {
    if (UsageNoteIsBlank(UsageNote())) {
        text9->hide();
        return;
    }
    const double top = UsageNoteTopAfterNoteChange(InTwips(R1->y()), GetTextBoxLineCount(R1));
    text9->setGeometry(R1->x(), ToPixels(top), ToPixels(UsageNoteWidth(InTwips(R1->width()))),
                       text9->height());
    text9->show();
}

} // namespace yz
