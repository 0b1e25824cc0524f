// Form21: the floating stroke input aid "智能笔画输入法", which types characters chosen by their strokes.
#include "text/Form21.h"

#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/FormSeams.h"
#include "data/Db.h"
#include "ui/Ui.h"
#include "text/Blanks.h"
#include "text/Gbk.h"
#include "text/StrokeInputWidget.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace yz {
namespace {

// Client width in twips; SetClientHeight sets it together with the height, so the width is the
// same with the help shown or hidden.
constexpr int kClientWidth = 5895;
// SetClientHeight subtracts it: 2085 outer twips give a 1695-twip client area, and 4770 give 4380.
constexpr int kBorderHeight = 390; // title bar and borders: outer height minus client height

// Resting and highlighted backgrounds: radical cells are yellow, then orange; candidate cells are
// white, then cyan. ResetHover puts back the resting colour.
const QColor kRadicalCell(255, 255, 0);
const QColor kRadicalHover(255, 128, 0);
const QColor kCandidateCell(255, 255, 255);
const QColor kCandidateHover(0, 255, 255);
const QColor kRadicalRow(255, 255, 192);
const QColor kRule(0, 192, 0);

// Dynamic properties tag each cell with its kind and index, so one eventFilter serves every cell;
// a watched object without the kind property is handled as a stroke button.
constexpr char kKindProperty[] = "yzCellKind";
constexpr char kIndexProperty[] = "yzCellIndex";
enum CellKind { RadicalCell = 1, CandidateCell = 2, LetterCell = 4, RadicalCaption = 5 };

// Both roles are set, so the colour reaches labels, which paint with WindowText, and line edits,
// which paint with Text.
void SetForeground(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// A borderless panel with a plain background; the candidate grid also rules its cells with thin lines.
class Panel : public QWidget {
public:
    Panel(QWidget* parent, const QColor& background, bool ruled) : QWidget(parent), ruled_(ruled) {
        SetBackground(this, background);
    }

protected:
    // Only the candidate grid is ruled; the other panels paint nothing beyond their background.
    void paintEvent(QPaintEvent*) override {
        if (!ruled_)
            return;
        QPainter p(this);
        p.setPen(QPen(kRule, 1));
        // Lines in the gaps between the 14 columns and the three rows of 315-twip cells.
        for (int c = 1; c < 14; ++c) {
            // Cells are 315 twips wide at a 420-twip pitch, so the gap after column c - 1 runs
            // from 420c - 105 to 420c, and its middle is 420c - 52; for c = 1 that is x = 368.
            const int x = Twips(420 * c - 52);
            p.drawLine(x, 0, x, height());
        }
        // Grid rows start at 60, 450 and 840 and are 315 high, so the gaps run 375–450 and
        // 765–840, with middles 412 and 802.
        for (int y : {412, 802}) {
            const int py = Twips(y);
            p.drawLine(0, py, width(), py);
        }
    }

private:
    bool ruled_;
};

// With no focus policy, a click on one of the aid's buttons leaves the keyboard focus where it
// was.
QPushButton* Button(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
    QPushButton* b = MakeButton(parent, caption, x, y, w, h);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

// A 315 × 315-twip cell tagged for eventFilter; mouse tracking lets the filter see MouseMove
// without a button held, which drives the hover colours.
QLabel* Cell(QWidget* parent, int kind, int index, int x, int y, const QFont& font) {
    auto* l = new QLabel(parent);
    l->setGeometry(TwipsRect(x, y, 315, 315));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(font);
    l->setProperty(kKindProperty, kind);
    l->setProperty(kIndexProperty, index);
    l->setMouseTracking(true);
    return l;
}

// Each line is followed by a blank line except the last; after the eighth line (the 打 example)
// that blank line holds three spaces instead.
QString HelpText() {
    const QStringList lines = {
        QStringLiteral("应用智能笔画输入法，可在几分钟内学会打字。"),
        QStringLiteral("1、“一”，包括“提”，如“扌”的第三笔。"),
        QStringLiteral("2、“丨”，包括\"竖左钩\"，如“刂”的第二笔。"),
        QStringLiteral("3、“丿”，从右上到左下。"),
        QStringLiteral("4、“丶”，包括“捺”和“点”，如“人”的第二笔。"),
        QStringLiteral("5、“ㄑ”，各种折“乙乚レㄥㄑ乛乁ㄅ”都归入“ㄑ”。"),
        QStringLiteral("6、首先输入部首，再输入余部笔画，可提高效率。"),
        QStringLiteral("   如“打”字，先输入“扌”，再输入余部笔画“一丨”。"),
        QStringLiteral("   如“刊”字，先输入“刂”，再输入余部笔画“一 一丨”。"),
        QStringLiteral("7、如果不知道某个字的部首及笔画，可在下面工具进行查询。"),
    };
    QString text;
    for (int i = 0; i < lines.size(); ++i) {
        text += lines[i] + u'\n';
        if (i == 7)
            text += QStringLiteral("   \n");
        else if (i + 1 < lines.size())
            text += u'\n';
    }
    return text;
}

} // namespace

// The order matters: the controls exist before the height is set and before RefreshCandidates and
// the Text2 change fill them.
Form21::Form21(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("智能笔画输入法"));
    setFont(SongFont(9));
    setMouseTracking(true);
    BuildControls();
    SetClientHeight(kHeightHelpHidden);

    data::ReadWatch watch;
    if (!dictionary_.Load()) {
        // An aid without its dictionary would look like one that finds no character: the user is told why.
        QString why = watch.failure();
        // The watch's own failure text is used when there is one; otherwise a fixed message names
        // the settings file.
        if (why.isEmpty())
            why = QStringLiteral("数据库文件“综合设置.dat”无法读取。");
        // Posted to the event loop, so the warning appears after construction has returned,
        // parented to this window.
        QTimer::singleShot(0, this, [this, why] {
            Message::Show(QStringLiteral("笔画字典无法读取，智能笔画输入法找不到汉字：") + why, QStringLiteral("提示"),
                          MsgButtons::Ok, MsgIcon::Warning, this);
        });
    }
    Place();
    // The frame is known once the window exists: placed again by its outer width.
    PlaceOnFirstShow(this, PlacementKind::InputAid);
    // With no strokes and no radical, this fills the radical row and the grid; it also sets the
    // default category 词频.
    RefreshCandidates();
    Text2->setText(QStringLiteral("舟")); // the lookup shows it at once
    Text2->setCursorPosition(Text2->text().size());
}

Form21::~Form21() = default;

void Form21::Place() {
    CentreInMainWindow(this, PlacementKind::InputAid);
}

// The flag stays armed for 500 ms after each show. An activation later than that, or after a click
// in the window, keeps the focus here.
void Form21::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window is shown without activation; where the platform activates it all the same, the
    // first activation right after showing hands the focus straight back to the target.
    handBackOnActivation_ = true;
    QTimer::singleShot(500, this, [this] { handBackOnActivation_ = false; });
}

void Form21::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Clearing the flag first makes the hand-back happen at most once per show.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && handBackOnActivation_) {
        handBackOnActivation_ = false;
        FocusTarget();
    }
}

void Form21::mousePressEvent(QMouseEvent* event) {
    handBackOnActivation_ = false; // the user works in the window itself
    QWidget::mousePressEvent(event);
}

// Controls are laid out in twips. The stroke buttons and every cell get this window as event
// filter, which dispatches hovering and clicks.
void Form21::BuildControls() {
    const QFont cellFont = SongFont(14.25);

    Picture1 = new QFrame(this);
    Picture1->setGeometry(TwipsRect(60, 60, 1575, 375));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label3 = new QLabel(Picture1);
    Label3->setGeometry(2, 2, Picture1->width() - 4, Picture1->height() - 4);
    Label3->setFont(cellFont);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    for (int i = 0; i < 5; ++i) {
        // Button i shows the glyph of stroke i + 1 and appends digit i + 1; each lambda captures
        // its own i by value.
        Command8[i] = Button(this, StrokeGlyph(i + 1), 1680 + 420 * i, 60, 435, 375);
        Command8[i]->setFont(cellFont);
        Command8[i]->setMouseTracking(true);
        Command8[i]->installEventFilter(this);
        connect(Command8[i], &QPushButton::clicked, this, [this, i] { AddStroke(i); });
    }
    Command9 = Button(this, QStringLiteral("清空"), 3780, 60, 555, 375);
    connect(Command9, &QPushButton::clicked, this, &Form21::ClearStrokes);
    Command10 = Button(this, QStringLiteral("退格"), 4320, 60, 555, 375);
    connect(Command10, &QPushButton::clicked, this, &Form21::StrokeInputBackspace);
    Command1 = Button(this, QStringLiteral("英"), 4860, 60, 435, 375);
    connect(Command1, &QPushButton::clicked, this, &Form21::ToggleLetterPanel);
    Command2 = Button(this, QStringLiteral("帮助"), 5280, 60, 555, 375);
    connect(Command2, &QPushButton::clicked, this, &Form21::ShowHelp);

    // The frame of the three panels; what lies outside it is cut off. Later siblings lie above earlier
    // ones: the letter panel above the grid, the grid above the radical row.
    Picture4 = new QWidget(this);
    Picture4->setGeometry(TwipsRect(60, 480, 5835, 1165));

    Picture2 = new Panel(Picture4, kRadicalRow, false);
    Picture2->setGeometry(TwipsRect(0, 0, 6255, 375));
    // Fourteen radical cells, 420 twips apart; cell i shows the i-th radical RefreshCandidates got
    // from the dictionary.
    for (int i = 0; i < 14; ++i) {
        Label1[i] = Cell(Picture2, RadicalCell, i, 420 * i, 30, cellFont);
        SetBackground(Label1[i], kRadicalCell);
        Label1[i]->installEventFilter(this);
    }

    Picture3 = new Panel(Picture4, kCandidateCell, true);
    Picture3->setGeometry(TwipsRect(0, 360, 6045, 1185));
    static constexpr int kGridRows[] = {60, 450, 840};
    // Cell i sits in column i % 14 and row i / 14: cell 15 is at x = 420, y = 450.
    for (int i = 0; i < 42; ++i) {
        Label2[i] = Cell(Picture3, CandidateCell, i, 420 * (i % 14), kGridRows[i / 14], cellFont);
        SetBackground(Label2[i], kCandidateCell);
        Label2[i]->installEventFilter(this);
    }

    Picture5 = new Panel(Picture4, kCandidateCell, false);
    Picture5->setGeometry(TwipsRect(0, 0, 6045, 1175));
    static constexpr int kLetterRows[] = {60, 450, 810};
    // Exactly 42 entries, one per letter cell: digits 1–9 and 0 (10), four marks (14), a–z (40),
    // then × and . at indices 40 and 41.
    QStringList letters;
    for (int d = 1; d <= 9; ++d)
        letters << QString::number(d);
    letters << QStringLiteral("0") << QStringLiteral("，") << QStringLiteral("。") << QStringLiteral("“")
            << QStringLiteral("”");
    for (char16_t c = u'a'; c <= u'z'; ++c)
        letters << QString(QChar(c));
    letters << QStringLiteral("×") << QStringLiteral(".");
    for (int i = 0; i < 42; ++i) {
        Label4[i] = Cell(Picture5, LetterCell, i, 420 * (i % 14), kLetterRows[i / 14], cellFont);
        Label4[i]->setText(letters[i]);
        Label4[i]->installEventFilter(this);
    }
    // Index 40 is the ×, shown in the smaller font.
    Label4[40]->setFont(SongFont(9));
    // The letter panel starts hidden; ShowGrid switches between it and the grid.
    Picture5->hide();

    Text1 = new QPlainTextEdit(this);
    // The help text starts at 1710 twips, below the 1695-twip client area, so it is seen only once
    // ShowHelp enlarges the window.
    Text1->setGeometry(TwipsRect(60, 1710, 5775, 1815));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setPlainText(HelpText());

    Picture6 = new Panel(this, Qt::white, false);
    Picture6->setGeometry(TwipsRect(60, 3570, 4395, 735));
    // The one-character lookup box; each change of its text runs LookUpCharacter.
    Text2 = MakeBox(Picture6, 60, 60, 555, 555);
    LimitTyping(Text2, 1);
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setFont(SongFont(21.75, true));
    SetForeground(Text2, Qt::red);
    connect(Text2, &QLineEdit::textChanged, this, &Form21::LookUpCharacter);
    // Only 部首 carries a kind, so a click on it goes through eventFilter to RadicalCaptionClicked;
    // 笔画 is a plain caption.
    Label5 = MakeLabel(Picture6, QStringLiteral("部首"), 720, 90, 480, 255);
    Label5->setProperty(kKindProperty, RadicalCaption);
    Label5->installEventFilter(this);
    Label6 = MakeLabel(Picture6, QStringLiteral("笔画"), 720, 420, 480, 255);
    for (QLabel* l : {Label5, Label6}) {
        l->setFont(SongFont(10.5));
        SetForeground(l, Qt::blue);
    }
    // Label7 and Label8 receive the radical and the stroke glyphs that LookUpCharacter finds.
    Label7 = MakeLabel(Picture6, QString(), 1260, 90, 1000, 255);
    Label8 = MakeLabel(Picture6, QString(), 1260, 420, 3100, 255);
    for (QLabel* l : {Label7, Label8}) {
        l->setFont(SongFont(10.5));
        SetForeground(l, QColor(0, 128, 0));
    }

    // At y = 3780 the button also lies below the hidden height, so it can be reached only while
    // the help is shown.
    Command3 = Button(this, QStringLiteral("隐藏帮助"), 4620, 3780, 1155, 375);
    connect(Command3, &QPushButton::clicked, this, &Form21::HideHelp);

    // The stroke digits and the radical, kept in boxes placed beyond the right edge of the client area.
    Text8 = MakeBox(this, 6060, 1020, 555, 270);
    Text10 = MakeBox(this, 6120, 480, 555, 270);
    // Hidden and unfocusable: they only hold state, read by Strokes, Radical and
    // RefreshCandidates.
    for (QLineEdit* e : {Text8, Text10}) {
        e->setFocusPolicy(Qt::NoFocus);
        e->hide();
    }
}

QString Form21::Strokes() const {
    return Text8->text();
}

QString Form21::Radical() const {
    return Text10->text();
}

// Fixing the size both resizes the window and keeps the user from resizing it.
void Form21::SetClientHeight(int outerTwips) {
    setFixedSize(Twips(kClientWidth), Twips(outerTwips - kBorderHeight));
}

void Form21::SetStrokes(const QString& digits) {
    // An unchanged text skips the dictionary lookups of RefreshCandidates.
    if (Text8->text() == digits)
        return;
    Text8->setText(digits);
    RefreshCandidates();
}

void Form21::MoveGrid(int topTwips) {
    // Recorded so GridTopTwips can report where the grid stands without converting pixels back.
    gridTop_ = topTwips;
    Picture3->move(0, Twips(topTwips));
}

void Form21::ShowGrid(bool gridShown) {
    // The caption doubles as the mode: 英 while the grid shows, 中 while the letters show;
    // ToggleLetterPanel tests it.
    Command1->setText(gridShown ? QStringLiteral("英") : QStringLiteral("中"));
    Picture3->setVisible(gridShown);
    Picture5->setVisible(!gridShown);
}

void Form21::RefreshCandidates() {
    // Text8 and Text10 are the state; the display, the radical row and the grid are rebuilt from
    // them.
    const QString digits = Text8->text();
    const QString radical = Text10->text();
    Label3->setText(radical + StrokeGlyphs(digits));

    const QStringList radicals = dictionary_.Radicals(digits, int(Label1.size()));
    // When radicals are offered, the grid leaves the radical row visible (360) only while no
    // radical is chosen; with no radicals, or once a radical is set, the grid covers the row (0).
    if (radicals.isEmpty())
        MoveGrid(0);
    else
        MoveGrid(radical.isEmpty() ? 360 : 0);
    // Cells beyond the returned radicals are emptied, so a shorter list leaves no old text behind.
    for (int i = 0; i < int(Label1.size()); ++i)
        Label1[i]->setText(i < radicals.size() ? radicals[i] : QString());

    // The context word must be set before Candidates runs; ChooseCandidate relies on it being set
    // here.
    if (InputCategory().isEmpty())
        SetInputCategory(QStringLiteral("词频"));
    const QStringList candidates =
        dictionary_.Candidates(digits, radical, InputCategory(), int(Label2.size()));
    for (int i = 0; i < int(Label2.size()); ++i)
        Label2[i]->setText(i < candidates.size() ? candidates[i] : QString());
}

void Form21::AddStroke(int i) {
    if (i < 0 || i >= int(Command8.size()))
        return;
    ShowGrid(true);
    // Stroke index i appends digit i + 1: with digits 12, i = 2 gives 123. A stroke first brings
    // the grid back from the letter panel.
    SetStrokes(Text8->text() + QString::number(i + 1));
    FocusTarget();
}

void Form21::ClearStrokes() {
    // Both the digits and the radical go, so the refresh starts from no strokes and no radical.
    Text8->clear();
    Text10->clear();
    RefreshCandidates();
    FocusTarget();
}

void Form21::StrokeInputBackspace() {
    // Only when there is neither radical nor stroke does 退格 delete in the target, and only if its
    // caret is past the start.
    if (Label3->text().isEmpty()) {
        if (TargetCaretPosition() > 0) {
            BackspaceInTarget();
            FocusTarget();
        }
    }
    // This part runs in every case: the last digit is dropped (12 becomes 1), and with no digits
    // left the radical is cleared. Repeated presses therefore undo strokes first, then the
    // radical.
    const QString digits = Text8->text();
    if (!digits.isEmpty()) {
        SetStrokes(digits.left(digits.size() - 1));
    } else {
        Text10->clear();
        RefreshCandidates();
    }
}

void Form21::ToggleLetterPanel() {
    // Switching to letters also clears the strokes and the radical, so the grid starts fresh when
    // it comes back.
    if (Command1->text() == QStringLiteral("英")) {
        ShowGrid(false);
        ClearStrokes();
    } else {
        ShowGrid(true);
    }
    FocusTarget();
}

void Form21::ShowHelp() {
    SetClientHeight(kHeightHelpShown);
    // The window's own screen is used, else the primary one; with no screen at all, the
    // repositioning is skipped.
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect sg = s->geometry();
        const int screenBottom = sg.top() + sg.height();
        const int windowHeight = Twips(kHeightHelpShown);
        // When the enlarged window's bottom would come within 500 twips of the screen bottom, the
        // window is lifted so its bottom sits 700 twips above it; x is kept.
        if (screenBottom - windowHeight - Twips(500) < pos().y())
            move(pos().x(), screenBottom - windowHeight - Twips(700));
    }
}

void Form21::HideHelp() {
    SetClientHeight(kHeightHelpHidden);
}

void Form21::ChooseRadical(int i) {
    if (i < 0 || i >= int(Label1.size()))
        return;
    // An empty cell gives an empty radical; the MoveGrid(0) after the refresh still makes the grid
    // cover the row in that case.
    Text10->setText(Label1[i]->text());
    Text8->clear();
    RefreshCandidates();
    MoveGrid(0);
    FocusTarget();
}

void Form21::ChooseCandidate(int i) {
    if (i < 0 || i >= int(Label2.size()))
        return;
    // The refresh before has set a context word; should a caller have emptied it since, the choice
    // neither counts nor types.
    const QString c = Label2[i]->text();
    if (!InputCategory().isEmpty()) {
        if (!c.isEmpty())
            dictionary_.RaiseCounter(c, InputCategory());
        TypeIntoTarget(c);
    }
    // Clearing refreshes the grid; MoveGrid(360) then puts it below the radical row whatever the
    // refresh chose.
    ClearStrokes();
    MoveGrid(360);
    FocusTarget();
}

void Form21::TypeLetter(int i) {
    if (i < 0 || i >= int(Label4.size()))
        return;
    TypeIntoTarget(Label4[i]->text());
    FocusTarget();
}

void Form21::RadicalCaptionClicked() {
    // The focus goes back first, so the Enter reaches the target.
    FocusTarget();
    SendEnterToTarget();
}

void Form21::LookUpCharacter() {
    // Blanks only, as the lookup box is one character wide.
    const QString t = TrimBlanks(Text2->text());
    // A single-byte or non-GBK character clears both labels; a double-byte character missing from
    // the dictionary leaves them as they were.
    if (t.isEmpty() || !IsDoubleByte(t.at(0))) {
        Label7->clear();
        Label8->clear();
        return;
    }
    if (const DictionaryCharacter* row = dictionary_.Find(t)) {
        Label7->setText(row->radical);
        Label8->setText(StrokeGlyphs(row->strokes));
    }
}

void Form21::ResetHover() {
    // Only the one highlighted cell ever differs from its row's colour.
    if (hoveredRadical_ >= 0)
        SetBackground(Label1[hoveredRadical_], kRadicalCell);
    if (hoveredCandidate_ >= 0)
        SetBackground(Label2[hoveredCandidate_], kCandidateCell);
    hoveredRadical_ = hoveredCandidate_ = -1;
}

void Form21::HoverRadical(int i) {
    // Repeated moves inside the same cell return here without repainting.
    if (hoveredRadical_ == i)
        return;
    ResetHover();
    SetBackground(Label1[i], kRadicalHover);
    hoveredRadical_ = i;
}

void Form21::HoverCandidate(int i) {
    if (hoveredCandidate_ == i)
        return;
    ResetHover();
    SetBackground(Label2[i], kCandidateHover);
    hoveredCandidate_ = i;
}

void Form21::mouseMoveEvent(QMouseEvent* event) {
    // Mouse moves that reach the window itself, not a cell, clear the highlighted cell.
    ResetHover();
    QWidget::mouseMoveEvent(event);
}

bool Form21::eventFilter(QObject* watched, QEvent* event) {
    // Cells and the 部首 caption carry a kind; any other watched object is handled as a stroke
    // button.
    const QVariant kindValue = watched->property(kKindProperty);
    if (!kindValue.isValid()) {
        // A stroke button: the pointer over it resets the cell colours.
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            ResetHover();
        return QWidget::eventFilter(watched, event);
    }
    const int kind = kindValue.toInt();
    const int index = watched->property(kIndexProperty).toInt();
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        if (kind == RadicalCell)
            HoverRadical(index);
        else if (kind == CandidateCell)
            HoverCandidate(index);
        break;
    case QEvent::MouseButtonRelease: {
        const auto* me = static_cast<QMouseEvent*>(event);
        auto* w = static_cast<QWidget*>(watched);
        // Only a left-button release inside the cell counts, so pressing and then dragging off a
        // cell cancels the choice.
        if (me->button() != Qt::LeftButton || !w->rect().contains(me->position().toPoint()))
            break;
        switch (kind) {
        case RadicalCell:
            ChooseRadical(index);
            break;
        case CandidateCell:
            ChooseCandidate(index);
            break;
        case LetterCell:
            TypeLetter(index);
            break;
        case RadicalCaption:
            RadicalCaptionClicked();
            break;
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace yz
