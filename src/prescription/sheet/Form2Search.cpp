// Form2: the prescription window 处方录入 — search as you type and the stroke keys, the header fields
// with their patient, address and diagnosis pick lists, and the main-symptoms box with its pick list.
#include "prescription/sheet/Form2.h"

#include "ui/FormSeams.h"
#include "ui/Ui.h"
#include "data/Db.h"
#include "prescription/sheet/HeaderRules.h"
#include "prescription/sheet/SearchRules.h"
#include "prescription/sheet/SymptomRules.h"
#include "text/StrokeInputWidget.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>
#include <initializer_list>
#include <optional>

namespace yz {

// Passes the events of the search box, the header fields, their lists and the symptom controls to
// the window.
class Form2SearchEvents : public QObject {
public:
    explicit Form2SearchEvents(Form2* window) : QObject(window), window(window) {
        setObjectName(Form2::HookName);
    }
    bool eventFilter(QObject* watched, QEvent* e) override { return window->SearchEvent(watched, e); }

private:
    Form2* window;
};

namespace {

// The key code a list row keeps: the rowid of the row it shows.
constexpr int RowKeyRole = Qt::UserRole;

void ShowList(QListWidget* list) {
    if (list->count() > 0) {
        list->show();
        list->raise();
    }
}

void AddRow(QListWidget* list, qint64 key, const QString& text) {
    auto* item = new QListWidgetItem(text, list);
    item->setData(RowKeyRole, key);
}

// Refills a header field's pick list (List3, List4 or List5) with what `read` gives, shown when it has
// rows. A read that fails leaves the list hidden and gives why (the rows are not shown as an empty list).
template <class Read> QString FillHeaderList(QListWidget* list, Read read) {
    list->clear();
    list->hide();
    data::ReadWatch watch;
    const QList<HeaderListEntry> rows = read();
    if (!watch.failure().isEmpty())
        return watch.failure();
    for (const HeaderListEntry& e : rows)
        AddRow(list, e.key, e.text);
    ShowList(list);
    return {};
}

// Whether a focus-in is the user entering the box, not the window getting the focus back (a click
// elsewhere in it, a closed message box or menu).
bool EnteredByUser(const QEvent* e) {
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(e)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The key of the selected row of a list, or nothing without a selected row.
std::optional<qint64> SelectedKey(const QListWidget* list) {
    const int row = list->currentRow();
    if (row < 0 || row >= list->count())
        return std::nullopt;
    const QListWidgetItem* item = list->item(row);
    if (!item || !item->isSelected())
        return std::nullopt;
    return item->data(RowKeyRole).toLongLong();
}

QString SelectedText(const QListWidget* list) {
    const int row = list->currentRow();
    if (row < 0 || row >= list->count() || !list->item(row)->isSelected())
        return QString();
    return list->item(row)->text();
}

// Removes the single quotes typed into a search box. Returns true when the box was changed: its change
// then came round again with the cleaned text, and the caret stays after the character it followed.
bool DropQuotes(QLineEdit* box) {
    const QString typed = box->text();
    const QString clean = RemoveSearchQuotes(typed);
    if (clean == typed)
        return false;
    const int caret = box->cursorPosition();
    const int before = caret - int(QStringView(typed).left(caret).count(u'\''));
    box->setText(clean);
    box->setCursorPosition(std::clamp(before, 0, int(clean.size())));
    return true;
}

// Replaces the text of a multi-line box by `text` through its cursor (only the part that differs, so
// the box keeps its undo steps and its scroll position) and puts the caret at `caret`.
void ApplyText(QPlainTextEdit* box, const QString& text, int caret) {
    const QString old = box->toPlainText();
    qsizetype head = 0;
    while (head < old.size() && head < text.size() && old[head] == text[head])
        ++head;
    qsizetype tail = 0;
    while (tail < old.size() - head && tail < text.size() - head &&
           old[old.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    QTextCursor c = box->textCursor();
    if (old != text) {
        c.setPosition(int(head));
        c.setPosition(int(old.size() - tail), QTextCursor::KeepAnchor);
        c.insertText(text.mid(head, text.size() - tail - head));
    }
    c.setPosition(std::clamp(caret, 0, int(box->toPlainText().size())));
    box->setTextCursor(c);
    box->ensureCursorVisible();
}

} // namespace

// ---- wiring ----

void Form2::WireSearch() {
    searchEvents = new Form2SearchEvents(this);

    // The search box and the stroke keys. (Down and Enter in the search box and the pick from List1
    // belong to the pick flow; the stroke input aid's button to the toolbar wiring.)
    connect(Text1, &QLineEdit::textChanged, this, [this] { SearchTextChanged(); });
    Text1->installEventFilter(searchEvents);
    RegisterStrokeInput(Text1, QStringLiteral("药物"));
    for (int i = 0; i < int(Command16.size()); ++i)
        connect(Command16[std::size_t(i)], &QPushButton::clicked, this, [this, i] { AppendStrokeKey(i); });
    connect(Command15, &QPushButton::clicked, this, [this] { StrokeBackspaceKey(); });
    connect(Command18, &QPushButton::clicked, this, [this] { ShowStrokeHelp(); });

    // The header fields. The focus filter goes on before the stroke registration so that the
    // registration sees the focus first.
    for (int i = 0; i < HeaderCount; ++i) {
        QLineEdit* field = Text5[std::size_t(i)];
        connect(field, &QLineEdit::textChanged, this, [this, i] { HeaderChanged(i); });
        field->installEventFilter(searchEvents);
        RegisterStrokeInput(field, HeaderInputCategory(i));
    }
    // Enter moves on like Tab: 姓名 … 日期, 诊断, then the search box. The footer fields are reached by
    // clicking only.
    for (int i : {7, 8, 9, 10, 15, 16})
        Text5[std::size_t(i)]->setFocusPolicy(Qt::ClickFocus);
    for (int i = 0; i < 6; ++i)
        setTabOrder(Text5[std::size_t(i)], Text5[std::size_t(i + 1)]);
    setTabOrder(Text5[6], Text1);

    for (QListWidget* list : {List3, List4, List5}) {
        list->installEventFilter(searchEvents);
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list] { PickHeaderList(list); });
    }

    // The main symptoms.
    connect(Text11, &QLineEdit::textChanged, this, [this] { SymptomSearchChanged(); });
    Text11->installEventFilter(searchEvents);
    RegisterStrokeInput(Text11, QStringLiteral("症状"));
    RegisterStrokeInput(Text10, QStringLiteral("症状"));
    Text10->viewport()->installEventFilter(searchEvents);
    List8->installEventFilter(searchEvents);
    connect(List8, &QListWidget::itemDoubleClicked, this, [this] { PickSymptom(); });
    for (QLabel* label : Label8)
        if (label)
            label->installEventFilter(searchEvents);
}

bool Form2::SearchEvent(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    auto* key = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(e) : nullptr;

    if (watched == Text1) {
        if (type == QEvent::FocusIn)
            HideHeaderLists(-1);
        return false;
    }

    for (int i = 0; i < HeaderCount; ++i) {
        QLineEdit* field = Text5[std::size_t(i)];
        if (watched != field)
            continue;
        if (type == QEvent::FocusIn) {
            // The box's own focus handling first (a Tab would select the whole text), then ours.
            static_cast<QObject*>(field)->event(e);
            if (EnteredByUser(e))
                HeaderEntered(i);
            return true;
        }
        if (key && key->key() == Qt::Key_Down) {
            OpenHeaderList(i);
            return true;
        }
        if (IsEnterKey(e)) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QCoreApplication::sendEvent(field, &tab);
            return true;
        }
        if (i == 1 && type == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            field->setText(SexToggle(field->text()));
            field->end(false);
        }
        return false;
    }

    if (IsEnterKey(e)) {
        for (QListWidget* list : {List3, List4, List5}) {
            if (watched == list) {
                PickHeaderList(list);
                return true;
            }
        }
        if (watched == List8) {
            PickSymptom();
            return true;
        }
    }

    if (watched == Text11) {
        if (type == QEvent::FocusIn) {
            static_cast<QObject*>(Text11)->event(e);
            if (EnteredByUser(e))
                FillSymptomList();
            return true;
        }
        if (key && key->key() == Qt::Key_Down) {
            if (List8->isVisible())
                FocusFirstRow(List8);
            return true;
        }
        return false;
    }

    if (watched == Text10->viewport() && type == QEvent::MouseButtonPress) {
        List8->hide();
        return false;
    }

    if (type == QEvent::MouseButtonRelease) {
        for (QLabel* label : Label8)
            if (label && watched == label)
                ContinueSymptoms();
    }
    return false;
}

// ---- search box and stroke keys ----

void Form2::SearchTextChanged() {
    if (DropQuotes(Text1))
        return;
    Text14->setText(QString());
    FillPickList(Text1->text(), ReadTrigger::Typing);
    HideHeaderLists(-1);
}

void Form2::AppendStrokeKey(int index) {
    const QString text = AppendStroke(Text1->text(), index);
    if (text != Text1->text())
        Text1->setText(text);
    Text1->setFocus();
    Text1->end(false);
}

void Form2::StrokeBackspaceKey() {
    if (!Text1->text().isEmpty())
        Text1->setText(StrokeBackspace(Text1->text()));
    Text1->setFocus();
    Text1->end(false);
}

void Form2::ShowStrokeHelp() {
    Message::Show(kStrokeHelpText, kStrokeHelpTitle, MsgButtons::Ok, MsgIcon::None, this);
}

// ---- header fields ----

void Form2::HideHeaderLists(int except) {
    if (except != 6)
        List3->hide();
    if (except != 4)
        List4->hide();
    if (except != 0)
        List5->hide();
}

void Form2::HeaderChanged(int i) {
    if (i < 0 || i >= HeaderCount)
        return;
    QLineEdit* field = Text5[std::size_t(i)];
    const QString text = field->text();
    switch (i) {
    case 0:
        if (SheetLoading)
            break;
        if (text.isEmpty())
            List5->hide(); // its rows stay until the next search
        else
            ShowReadFailure(FillHeaderList(List5, [&] { return PatientPickList(text, Clock::Today().year()); }),
                            ReadTrigger::Typing);
        break;
    case 1: {
        // Also while the sheet is being filled.
        const QString sex = SexShortcut(text);
        if (sex != text)
            field->setText(sex);
        field->end(false);
        break;
    }
    case 4:
        if (!SheetLoading)
            ShowReadFailure(FillHeaderList(List4, [&] { return AddressPickList(AddressSearchText(text, false)); }),
                            ReadTrigger::Typing);
        break;
    case 6:
        if (!SheetLoading)
            ShowReadFailure(FillHeaderList(List3, [&] { return DiagnosisPickList(DiagnosisSearchWord(text)); }),
                            ReadTrigger::Typing);
        break;
    case 9:
    case 15:
        if (!SheetLoading)
            SetHeaderField(16, FeeSum(HeaderField(9), HeaderField(15)));
        break;
    default:
        break;
    }
}

void Form2::HeaderEntered(int i) {
    if (i < 0 || i >= HeaderCount)
        return;
    QLineEdit* field = Text5[std::size_t(i)];
    HideHeaderLists(i);
    if (i == 6 && !SheetLoading)
        ShowReadFailure(
            FillHeaderList(List3, [&] { return DiagnosisPickList(DiagnosisSearchWord(field->text())); }),
            ReadTrigger::Typing);
    else if (i == 4 && !SheetLoading)
        ShowReadFailure(
            FillHeaderList(List4, [&] { return AddressPickList(AddressSearchText(field->text(), true)); }),
            ReadTrigger::Typing);
    field->deselect();
    field->end(false);
}

void Form2::OpenHeaderList(int i) {
    QListWidget* list = i == 0 ? List5 : i == 4 ? List4 : i == 6 ? List3 : nullptr;
    if (list && list->isVisible())
        FocusFirstRow(list);
}

void Form2::PickHeaderList(QListWidget* list) {
    if (list == List5)
        PickPatient();
    else if (list == List4)
        PickAddress();
    else if (list == List3)
        PickDiagnosis();
}

void Form2::PickPatient() {
    const std::optional<qint64> key = SelectedKey(List5);
    if (!key)
        return;
    const bool wasLoading = SheetLoading;
    SheetLoading = true;
    // A patient removed meanwhile leaves the header as it is; one that cannot be read says why.
    data::ReadWatch watch;
    if (const auto fill = yz::PatientPick(*key, Clock::Today().year()))
        SetHeaderFields(*fill);
    ShowReadFailure(watch.failure());
    SheetLoading = wasLoading;
    List5->hide();
    // Entering the diagnosis field opens the diagnosis list.
    Text5[6]->setFocus(Qt::OtherFocusReason);
    Text5[6]->end(false);
}

void Form2::PickAddress() {
    const QString picked = SelectedText(List4);
    if (picked.isNull())
        return;
    QLineEdit* field = Text5[4];
    field->setText(picked);
    field->end(false);
    field->setFocus(Qt::OtherFocusReason);
    List4->hide();
}

void Form2::PickDiagnosis() {
    const QString picked = SelectedText(List3);
    if (picked.isNull())
        return;
    QLineEdit* field = Text5[6];
    field->setText(DiagnosisAfterPick(field->text(), picked));
    field->end(false);
    field->setFocus(Qt::OtherFocusReason);
    List3->hide();
}

// ---- main symptoms ----

void Form2::FillSymptomList() {
    List8->clear();
    data::ReadWatch watch;
    const auto rows = SymptomPickList(SymptomSearchText(Text11->text()));
    ShowReadFailure(watch.failure(), ReadTrigger::Typing);
    if (!watch.failure().isEmpty())
        return;
    for (const SymptomListEntry& e : rows)
        AddRow(List8, e.key, e.text);
    ShowList(List8);
}

void Form2::ShowReadFailure(const QString& why, ReadTrigger trigger) {
    if (loadFailures) {
        if (!why.isEmpty())
            loadFailures->append(why);
        return;
    }
    ShowReadFailureLater(this, why, trigger);
}

void Form2::SymptomSearchChanged() {
    if (DropQuotes(Text11))
        return;
    List8->hide();
    FillSymptomList();
}

void Form2::ContinueSymptoms() {
    const QTextCursor c = Text10->textCursor();
    const SymptomEdit r = ContinueSymptomList(Text10->toPlainText(), c.selectionStart());
    if (r.changed)
        ApplyText(Text10, r.text, r.caret);
}

void Form2::PickSymptom() {
    const QString picked = SelectedText(List8);
    if (picked.isNull())
        return;
    const QTextCursor c = Text10->textCursor();
    const SymptomEdit r = AppendSymptom(Text10->toPlainText(), c.selectionStart(),
                                        c.selectionEnd() - c.selectionStart(), picked);
    ApplyText(Text10, r.text, r.caret);
    Text11->clear();
    Text11->setFocus(Qt::OtherFocusReason);
    List8->hide();
}

} // namespace yz
