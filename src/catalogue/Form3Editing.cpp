// Form3: editing the catalogue in its grid — the cells' handlers, the drop-down lists, the word bar,
// and the write-back of an edited row.
#include "ui/FormControls.h"
#include "ui/FormSeams.h"
#include "ui/Seams.h"
#include "ui/Ui.h"
#include "catalogue/CatalogueCells.h"
#include "catalogue/CatalogueRowStore.h"
#include "catalogue/Form3.h"
#include "catalogue/Form3Grid.h"
#include "data/Db.h"
#include "text/Blanks.h"
#include "text/Numbers.h"
#include "text/StrokeInputWidget.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace yz {

// Focus, keys and clicks of the grid's cells, of the drop-down lists and of the word bar.
class Form3CellEvents : public QObject {
public:
    explicit Form3CellEvents(Form3* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        int n = 0, row = 0;
        switch (event->type()) {
        case QEvent::FocusIn:
            if (form_->Pt1->Locate(watched, n, row))
                form_->CellFocused(n, row);
            break;
        case QEvent::KeyPress:
            if (form_->Pt1->Locate(watched, n, row))
                return form_->CellKey(n, row, static_cast<QKeyEvent*>(event));
            if (auto* list = qobject_cast<QListWidget*>(watched)) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    form_->ChooseFromList(list);
                    return true;
                }
            }
            break;
        case QEvent::MouseButtonPress:
            if (form_->Pt1->Locate(watched, n, row)) {
                if (n == 2) {
                    form_->HideDropDowns();
                } else if (n == 8) {
                    // A click into the sale price selects the row, then fills an empty price.
                    form_->xz(row);
                    form_->SalePriceFill(row);
                }
            } else if (auto* word = qobject_cast<QLabel*>(watched)) {
                const int index = word->property("wordIndex").toInt();
                form_->InsertWord(index);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    Form3* form_;
};

namespace {

QString Word(int index) {
    return catalogue::WordCaption(index);
}

} // namespace

void Form3::BuildEditing() {
    auto* events = new Form3CellEvents(this);
    for (int n = 2; n <= 11; ++n) {
        for (int row = 0; row < CatalogueGrid::RowCount; ++row) {
            QLineEdit* cell = Pt1->Cell(n, row);
            cell->installEventFilter(events);
            // Typing stops at the width of the column the cell is written to.
            LimitTyping(cell, catalogue::FieldWidth(n - 2));
            if (n == 8 || n == 9)
                RefuseUnfitNumbers(cell, n == 8 ? QStringLiteral("售价") : QStringLiteral("进价"), MoneyFigureFits);
            connect(cell, &QLineEdit::textChanged, this, [this, n, row] { CellChanged(n, row); });
            if (n <= 10)
                RegisterStrokeInput(cell, QStringLiteral("药物"));
        }
    }
    for (QListWidget* list : {List1, List3, List4}) {
        list->installEventFilter(events);
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list] { ChooseFromList(list); });
    }
    List1->addItems(catalogue::UsageChoices());

    // The word bar: a caption, then the words in their screen order.
    auto* bar = new QHBoxLayout(Picture3);
    bar->setContentsMargins(Twips(60), 0, Twips(60), 0);
    bar->setSpacing(Twips(180));
    bar->addWidget(new QLabel(QStringLiteral("点击插入常用词："), Picture3));
    for (int index : catalogue::WordScreenOrder()) {
        auto* word = new QLabel(Word(index), Picture3);
        word->setObjectName(QStringLiteral("Label5_%1").arg(index));
        word->setProperty("wordIndex", index);
        QPalette blue = word->palette();
        blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
        word->setPalette(blue);
        if (!word->text().isEmpty()) {
            word->setCursor(Qt::PointingHandCursor);
            word->installEventFilter(events);
        }
        bar->addWidget(word);
        Label5[std::size_t(index)] = word;
    }
    bar->addStretch(1);
}

FieldRow Form3::RowCells(int row) const {
    FieldRow cells;
    cells.reserve(catalogue::FieldCount);
    for (int n = 2; n <= 12; ++n) {
        const QLineEdit* cell = Pt1->Cell(n, row);
        cells << (cell ? cell->text() : QString());
    }
    return cells;
}

QSet<QString> Form3::KeysInUse() const {
    QSet<QString> keys;
    for (const FieldRow& entry : Pt1->Rows().Entries()) {
        const QString key = TrimBlanks(entry.value(catalogue::IdField));
        if (!key.isEmpty())
            keys.insert(key);
    }
    for (int row = 0; row < CatalogueGrid::RowCount; ++row) {
        const QString key = TrimBlanks(Pt1->Cell(12, row)->text());
        if (!key.isEmpty())
            keys.insert(key);
    }
    return keys;
}

void Form3::SetCellText(QLineEdit* cell, const QString& text) {
    if (!cell || cell->text() == text)
        return;
    ++cellEditing;
    cell->setText(text);
    --cellEditing;
}

void Form3::CellChanged(int n, int row) {
    // A cell set by a handler further out: that handler stores the row once it is done.
    if (cellEditing > 0)
        return;
    if (n == 2) {
        NameChanged(row);
        return;
    }
    QLineEdit* cell = Pt1->Cell(n, row);
    // The replacements show also while the grid fills; what is stored follows the next edit.
    const QString replaced = catalogue::CellTextReplaced(n, cell->text());
    if (replaced != cell->text()) {
        const int caret = cell->cursorPosition();
        SetCellText(cell, replaced);
        cell->setCursorPosition(caret);
    }
    xz2(row);
}

void Form3::NameChanged(int row) {
    if (Pt1->GridFilling)
        return;
    const std::optional<FieldRow> after =
        catalogue::AfterNameChange(RowCells(row), categoryIndex, Command1[std::size_t(categoryIndex)]->text(),
                                   [this] { return catalogue::NewCatalogueKey(Clock::Now(), KeysInUse()); });
    if (!after) {
        NameErased(row);
        return;
    }
    QLineEdit* name = Pt1->Cell(2, row);
    const int caret = name->cursorPosition();
    for (int n = 2; n <= 12; ++n)
        SetCellText(Pt1->Cell(n, row), after->at(n - 2));
    if (name->cursorPosition() != caret)
        name->setCursorPosition(caret);
    EditedRow = row;
    xz2(row);
}

void Form3::NameErased(int row) {
    const FieldRow* listed = Pt1->Rows().Shown(row);
    const QString key = TrimBlanks(Pt1->Cell(12, row)->text());
    if (!listed || key.isEmpty())
        return; // a blank row: nothing was stored
    QLineEdit* name = Pt1->Cell(2, row);
    const bool stored = !TrimBlanks(listed->value(catalogue::IdField)).isEmpty();
    if (!stored || addedKeys.contains(key)) {
        // A drug typed here and erased again leaves the table and the grid.
        if (!stored || catalogue::DeleteDrug(key) == data::WriteResult::Stored) {
            addedKeys.remove(key);
            unstoredFields.remove(key);
            const FieldRow blank(catalogue::FieldCount);
            RestoreCells(row, blank, catalogue::kAllFields);
            Pt1->ReplaceShown(row, blank);
            return;
        }
        ShowStoreFailure();
    }
    // A drug keeps a name: the cell shows the stored one again, selected so that typing replaces it.
    RestoreCells(row, *listed, catalogue::FieldBit(catalogue::NameField));
    name->selectAll();
}

void Form3::RestoreCells(int row, const FieldRow& stored, unsigned fields) {
    for (int field = 0; field < catalogue::FieldCount; ++field)
        if (fields & catalogue::FieldBit(field))
            SetCellText(Pt1->Cell(field + 2, row), stored.value(field));
}

void Form3::xz2(int row) {
    if (Pt1->GridFilling || row < 0 || row >= CatalogueGrid::RowCount)
        return;
    const FieldRow cells = RowCells(row);
    const FieldRow* shown = Pt1->Rows().Shown(row);
    const FieldRow listed = shown ? *shown : FieldRow();
    // What the user changed since the row was listed or last stored, and what a failed store left.
    const QString key = TrimBlanks(cells.value(catalogue::IdField));
    const catalogue::FieldSet edited =
        catalogue::ChangedFields(cells, shown ? &listed : nullptr) | unstoredFields.value(key);
    const catalogue::RowStoreResult result = catalogue::StoreCatalogueRow(cells, edited);
    switch (result.outcome) {
    case catalogue::RowStore::Stored:
        Pt1->ReplaceShown(row, cells);
        unstoredFields.remove(key);
        if (result.added)
            addedKeys.insert(key);
        storeFailureShown = false;
        return;
    case catalogue::RowStore::NoKey:
        // A blank row before its name: kept on screen, written whole once the name gives it a key.
        Pt1->ReplaceShown(row, cells);
        return;
    case catalogue::RowStore::Refused:
        // The table turned the change away (empty initials): a stored drug's cells show what is stored.
        // A name being typed whose first characters give no initials yet ("[" of "[进口]") stays, and
        // is written once it can be.
        if (shown && !TrimBlanks(listed.value(catalogue::IdField)).isEmpty() &&
            !(edited & catalogue::FieldBit(catalogue::NameField)))
            RestoreCells(row, listed, edited);
        return;
    case catalogue::RowStore::Failed:
        Pt1->ReplaceShown(row, cells);
        unstoredFields[key] |= edited;
        ShowStoreFailure();
        return;
    }
}

void Form3::ShowStoreFailure() {
    if (storeFailureShown)
        return;
    // Said once until a store succeeds again, and after the change that failed has run to its end.
    storeFailureShown = true;
    // Why, as the failed write left it, before anything else is read or written.
    const QString why =
        data::WriteFailureText(data::Db::Main, QStringLiteral("无法写入数据库（文件不存在或正被占用）"));
    QTimer::singleShot(0, this, [this, why] {
        Message::Show(QStringLiteral("药品未能保存：") + why +
                          QStringLiteral("。表格中保留了输入的内容，请稍后再修改该行以重新保存。"),
                      QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, this);
    });
}

void Form3::EnterCell(QLineEdit* cell) {
    if (!cell)
        return;
    cell->setFocus();
    cell->selectAll();
}

void Form3::xz1(int n, int row) {
    if (n >= 12)
        return;
    EnterCell(Pt1->Cell(n + 1, row));
}

void Form3::CellFocused(int n, int row) {
    QLineEdit* cell = Pt1->Cell(n, row);
    switch (n) {
    case 2: // 名称
        if (!cell->text().isEmpty() && TrimBlanks(cell->text()).isEmpty())
            cell->setText(QString());
        HideDropDowns();
        WordTarget = nullptr;
        break;
    case 3: // 常用量
    case 5: // 用法用量
        HideDropDowns();
        WordTarget = cell;
        if (n == 5) {
            EditedRow = row;
            if (catalogue::ShowsUsageChoices(categoryIndex))
                ShowUnder(List1, cell);
        }
        break;
    case 4: // 单位
        List1->hide();
        List4->hide();
        WordTarget = nullptr;
        EditedRow = row;
        List3->clear();
        List3->addItems(catalogue::UnitChoices(categoryIndex));
        if (List3->count() > 0)
            ShowUnder(List3, cell);
        else
            List3->hide();
        break;
    case 7: // 分类
        EditedRow = row;
        ShowUnder(List4, cell);
        WordTarget = nullptr;
        List1->hide();
        List3->hide();
        break;
    case 6: // 拼音
    case 8: // 售价
    case 9: // 进价
        HideDropDowns();
        WordTarget = nullptr;
        if (n == 8)
            SalePriceFill(row);
        break;
    case 10: // 库存量: leaves the lists as they are
        WordTarget = nullptr;
        break;
    case 11: // 斗位: leaves the word bar's target
        HideDropDowns();
        break;
    default:
        break;
    }
}

bool Form3::CellKey(int n, int row, QKeyEvent* key) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        const int next = catalogue::CellAfterEnter(n);
        if (next == 0)
            return false;
        if (next == n + 1)
            xz1(n, row);
        else
            EnterCell(Pt1->Cell(next, row));
        if (next == 8)
            SalePriceFill(row);
        return true;
    }
    if (key->key() == Qt::Key_Down) {
        QListWidget* list = n == 4 ? List3 : n == 5 ? List1 : n == 7 ? List4 : nullptr;
        if (!list)
            return false;
        EnterList(list);
        return true;
    }
    return false;
}

void Form3::EnterList(QListWidget* list) {
    // A hidden or empty list takes nothing.
    if (!list->isVisible() || list->count() == 0)
        return;
    list->setFocus();
    list->setCurrentRow(0);
}

void Form3::ShowUnder(QListWidget* list, QLineEdit* cell) {
    const QPoint corner = cell->mapTo(this, QPoint(0, cell->height()));
    list->move(corner + QPoint(Twips(60), Twips(60)));
    list->raise();
    list->show();
}

void Form3::ChooseFromList(QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    if (!item || !list->isVisible())
        return;
    const int n = list == List3 ? 4 : list == List1 ? 5 : 7;
    const int next = list == List3 ? 5 : list == List1 ? 6 : 9;
    const int row = EditedRow;
    QLineEdit* cell = Pt1->Cell(n, row);
    if (!cell)
        return;
    cell->setText(item->text());
    list->hide();
    EnterCell(Pt1->Cell(next, row));
}

void Form3::InsertWord(int index) {
    const QString word = catalogue::WordCaption(index);
    if (!WordTarget || word.isEmpty())
        return;
    WordTarget->insert(word);
}

void Form3::SalePriceFill(int row) {
    QLineEdit* sale = Pt1->Cell(8, row);
    if (!sale)
        return;
    const std::optional<QString> price =
        catalogue::SalePriceFill(Pt1->Cell(9, row)->text(), Text4->text(), sale->text());
    if (!price)
        return;
    sale->setText(*price); // its change stores the row
    sale->selectAll();
}

} // namespace yz
