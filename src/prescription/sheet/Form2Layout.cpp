// Form2: the prescription window 处方录入 — building its controls at their designed places.
#include "prescription/sheet/Form2.h"

#include "ui/FormControls.h"
#include "ui/Ui.h"
#include "prescription/sheet/ItemGridWidget.h"
#include "prescription/sheet/SheetGeometry.h"
#include "prescription/sheet/SheetRules.h"
#include "text/Numbers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

namespace yz {

namespace {

// Blue marks the values typed onto the sheet: the header boxes, the dose box and the usage combo.
// Red marks the search caption, its boxes and the picture counter.
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

// The text colour goes on WindowText, Text and ButtonText so that one call colours a label, an
// edit box or a button alike. The default back is an invalid QColor, so a one-colour call leaves
// the background and autofill as they were.
void SetColours(QWidget* w, const QColor& text, const QColor& back = QColor()) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    // Window and Base are both set because labels paint Window and edit boxes paint Base. Autofill
    // is what makes a plain widget paint its Window colour at all.
    if (back.isValid()) {
        p.setColor(QPalette::Window, back);
        p.setColor(QPalette::Base, back);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

// A plain picture for the toolbar and title icons: a rounded square with a mark, in one colour.
QPixmap Icon(int size, const QColor& colour, const QString& mark) {
    // The transparent fill keeps the corners outside the rounded square see-through. With size 30
    // the square is 28 wide, inset 1 on each side, with a corner radius of 30/5 = 6.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    p.setPen(Qt::white);
    // The pixel size replaces the point size from SongFont. It is size*11/20 in integer division
    // with a floor of 8: size 30 gives 16 pixels, and size 12 gives 6, which is raised to 8.
    QFont f = SongFont(size * 0.4, true);
    f.setPixelSize(std::max(8, size * 11 / 20));
    p.setFont(f);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, mark);
    return pm;
}

// Ties the length of Form2's header arrays to the sheet table, so indexing HeaderBoxes by a Form2
// header index in BuildSheet and HeaderMaxLength stays in range of both. A mismatch stops the
// build.
static_assert(Form2::HeaderCount == sheet::HeaderCount);

// Copies a sheet table rectangle field by field into TwipsRect, so every sheet control is placed
// from the same figures as the design.
QRect SheetRect(const sheet::TwipsRect& r) {
    return TwipsRect(r.left, r.top, r.width, r.height);
}

// Sheet lines are always black; only their ends and pixel width come from the table.
QFrame* MakeSheetLine(QWidget* parent, const QString& name, const sheet::TwipsLine& l) {
    return MakeLine(parent, name, l.x1, l.y1, l.x2, l.y2, Qt::black, l.widthPx);
}

// A caption of the sheet at its designed place, in its design font and text.
QLabel* MakeCaption(QWidget* parent, const QString& name, sheet::Caption c, const QString& text) {
    // The font is taken first because CaptionPosition needs both the text and the font to place
    // the caption.
    const QFont font = sheet::CaptionFontOf(c);
    const auto [left, top] = sheet::CaptionPosition(c, text, font);
    return MakeLabel(parent, name, text, left, top, font);
}

// index is the slot in Picture4, Image7, Label15 and Label18, not the tool's place in the row.
// left and width use the same units as TwipsRect. colour is an RGB value, and QColor built from it
// is opaque.
struct ToolDef {
    int index;
    const char16_t* caption;
    int left, width;
    const char16_t* mark;
    QRgb colour;
};
// Entries are listed left to right, but their index values are out of order, so BuildToolbar fills
// the arrays by index and not by position in this table.
constexpr ToolDef Tools[] = {
    {0, u"新建", 60, 1035, u"新", 0x2e7d32},        {1, u"续开", 1140, 1035, u"续", 0x00838f},
    {9, u"复制处方", 2220, 1395, u"复", 0x1565c0},  {2, u"保存", 3780, 1035, u"存", 0x283593},
    {3, u"打印", 4860, 1035, u"印", 0x4e342e},      {4, u"日志", 6060, 1035, u"志", 0x6a1b9a},
    {7, u"统计", 7140, 1035, u"统", 0xad1457},      {5, u"存为组套", 8220, 1395, u"套", 0xef6c00},
    {11, u"套打", 9780, 1035, u"打", 0x5d4037},     {6, u"门诊病历", 10860, 1395, u"病", 0xc62828},
    {8, u"操作帮助", 12300, 1395, u"帮", 0x455a64},
};

// One entry mode button each: lefts at 60, 1320 and 2520 and tops at 840, 1230 and 1620 make a
// three-by-three block. Entry i carries the caption of EntryModeOf(i).
struct ModeButtonDef {
    int left, top, width;
};
constexpr ModeButtonDef ModeButtons[9] = {
    {60, 840, 1210},    {1320, 840, 1150}, {2520, 840, 1150},  {60, 1230, 1215},   {1320, 1230, 1150},
    {2520, 1230, 1150}, {60, 1620, 1210},  {1320, 1620, 1150}, {2520, 1620, 1150},
};

} // namespace

// Any index outside 0..HeaderCount-1 yields 0; for example -1 and HeaderCount both give 0 instead
// of reading the table.
int Form2::HeaderMaxLength(int i) {
    return (i >= 0 && i < HeaderCount) ? sheet::HeaderBoxes()[std::size_t(i)].maxLength : 0;
}

// The build order matters. BuildSheet reparents C1, so C1 must already exist when this runs.
// BuildRightColumn raises Picture6, which BuildLeftColumn creates.
void Form2::BuildControls() {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("处方录入"));
    setFont(SongFont(9));
    setFixedSize(Twips(15015), Twips(9510));
    // Only the minimise and maximise hints are cleared; the fixed size above already keeps the
    // window from being resized.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    BuildToolbar();
    BuildLeftColumn();
    BuildSheet();
    BuildRightColumn();
    BuildHiddenControls();
}

void Form2::BuildToolbar() {
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(TwipsRect(60, 0, 14900, 795));
    // Each tool is a box holding an icon and a caption, with a transparent Label18 covering the
    // whole box on top. Form2's event filter therefore sees hovers and clicks anywhere on the tool
    // through that one widget.
    for (const ToolDef& t : Tools) {
        const std::size_t i = std::size_t(t.index);
        auto* box = new QFrame(Frame1);
        box->setObjectName(QStringLiteral("Picture4_%1").arg(t.index));
        box->setGeometry(TwipsRect(t.left, 180, t.width, 555));
        Picture4[i] = box;
        Image7[i] = new QLabel(box);
        Image7[i]->setObjectName(QStringLiteral("Image7_%1").arg(t.index));
        Image7[i]->setGeometry(TwipsRect(60, 60, 450, 450));
        Image7[i]->setPixmap(Icon(Twips(450), QColor(t.colour), QString::fromUtf16(t.mark)));
        Label15[i] = MakeLabel(box, QStringLiteral("Label15_%1").arg(t.index), QString::fromUtf16(t.caption),
                               600, 180, SongFont(9));
        Label18[i] = new QLabel(box);
        Label18[i]->setObjectName(QStringLiteral("Label18_%1").arg(t.index));
        // Sized in pixels from the box itself, which is already placed, so it matches the box
        // exactly.
        Label18[i]->setGeometry(0, 0, box->width(), box->height());
        Label18[i]->installEventFilter(this);
        Label18[i]->raise();
    }
    // The grey separators fall in the gaps between tool groups. 3660 lies between 复制处方 ending at
    // 2220+1395=3615 and 保存 at 3780, 5940 between 打印 ending at 5895 and 日志 at 6060, and 9660
    // between 存为组套 ending at 9615 and 套打 at 9780.
    const QColor grey(0xC0, 0xC0, 0xC0);
    Line1 = MakeLine(Frame1, QStringLiteral("Line1"), 3660, 180, 3660, 660, grey);
    Line4 = MakeLine(Frame1, QStringLiteral("Line4"), 5940, 180, 5940, 660, grey);
    Line5 = MakeLine(Frame1, QStringLiteral("Line5"), 9660, 180, 9660, 660, grey);
}

void Form2::BuildLeftColumn() {
    for (int i = 0; i < 9; ++i) {
        const ModeButtonDef& d = ModeButtons[i];
        Command1[std::size_t(i)] = MakeButton(this, QStringLiteral("Command1_%1").arg(i),
                                              EntryModeOf(i).caption, d.left, d.top, d.width, 330);
        // TabFocus means a mouse click does not take focus, so the box being typed in keeps it
        // while a mode is chosen.
        Command1[std::size_t(i)]->setFocusPolicy(Qt::TabFocus);
        // i is captured by value, so each button calls ClickEntryMode with its own mode number.
        connect(Command1[std::size_t(i)], &QPushButton::clicked, this, [this, i] { ClickEntryMode(i); });
    }
    QFont bold = Command1[0]->font();
    bold.setBold(true);
    Command1[0]->setFont(bold);

    // Captions are held in Label8 index order: 0 is the date range, 1 the search caption and 2 the
    // name caption. Label8[3] is made in BuildRightColumn.
    const QStringList label8 = {QStringLiteral("日期范围"), QStringLiteral("中文\\拼音查询"),
                                QStringLiteral("姓    名")};
    Label8[1] = MakeLabel(this, QStringLiteral("Label8_1"), label8[1], 60, 2145, SongFont(9));
    Label8[1]->resize(Twips(1800), Twips(240));
    SetColours(Label8[1], Red);
    Text1 = MakeBox(this, QStringLiteral("Text1"), 1320, 2100, 1635, 315);
    // The search box alone gets the pale yellow background; Text14 beside it keeps its own.
    SetColours(Text1, Red, QColor(255, 255, 192));
    Text14 = MakeBox(this, QStringLiteral("Text14"), 3000, 2100, 675, 315);
    SetColours(Text14, Red);

    Command17 =
        MakeButton(this, QStringLiteral("Command17"), QStringLiteral("笔画输入法"), 60, 2490, 1215, 300);
    Command18 = MakeButton(this, QStringLiteral("Command18"), QStringLiteral("?"), 1320, 2490, 345, 300);
    // The five stroke buttons sit at 1650 + 330*i, so the first starts at 1650 and the last at
    // 2970. Each is 345 wide, so neighbours overlap by 15 and the last ends at 3315, just past
    // Command15's left of 3300.
    const QStringList strokes = {QStringLiteral("一"), QStringLiteral("丨"), QStringLiteral("丿"),
                                 QStringLiteral("丶"), QStringLiteral("ㄑ")};
    for (int i = 0; i < 5; ++i)
        Command16[std::size_t(i)] = MakeButton(this, QStringLiteral("Command16_%1").arg(i), strokes[i],
                                               1650 + 330 * i, 2490, 345, 300);
    Command15 = MakeButton(this, QStringLiteral("Command15"), QStringLiteral("←"), 3300, 2490, 375, 300);
    Command15->setFont(SongFont(10.5));
    for (QPushButton* b : {Command17, Command18, Command15})
        b->setFocusPolicy(Qt::TabFocus);
    for (QPushButton* b : Command16)
        b->setFocusPolicy(Qt::TabFocus);

    List1 = MakeList(this, QStringLiteral("List1"), 60, 2880, 3615, 3840);

    Label8[2] = MakeLabel(this, QStringLiteral("Label8_2"), label8[2], 120, 6690, SongFont(9));
    Text2 = MakeBox(this, QStringLiteral("Text2"), 960, 6630, 1635, 315);
    Command7 = MakeButton(this, QStringLiteral("Command7"), QStringLiteral("查   询"), 2700, 6630, 915, 315);
    Label8[0] = MakeLabel(this, QStringLiteral("Label8_0"), label8[0], 120, 7080, SongFont(9));
    Text3 = MakeBox(this, QStringLiteral("Text3"), 960, 7020, 1635, 315);
    Text4 = MakeBox(this, QStringLiteral("Text4"), 960, 7410, 1635, 315);
    Command2 = MakeButton(this, QStringLiteral("Command2"), QStringLiteral("今日患者"), 2700, 7020, 915, 315);
    Command5 = MakeButton(this, QStringLiteral("Command5"), QStringLiteral("<<"), 120, 7425, 375, 285);
    Command6 = MakeButton(this, QStringLiteral("Command6"), QStringLiteral(">>"), 510, 7425, 375, 285);
    Command11 =
        MakeButton(this, QStringLiteral("Command11"), QStringLiteral("历史处方"), 2700, 7410, 915, 315);
    List2 = MakeList(this, QStringLiteral("List2"), 60, 7800, 3615, 1680);
    // The filter goes on the viewport because a list's mouse presses arrive at its viewport, not
    // at the list widget.
    List2->viewport()->installEventFilter(this);

    // A small two-entry row menu with a white background. Only its size is set here, it starts
    // hidden, and it is positioned and shown elsewhere.
    Picture6 = new QFrame(this);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setFrameShape(QFrame::Box);
    Picture6->resize(Twips(1065), Twips(840));
    SetBackground(Picture6, QColor(255, 255, 255));
    const struct {
        const char* caption;
        int left, top, width;
    } items[] = {{"删除(D)", 30, 120, 975}, {"取消(E)", 60, 480, 915}};
    // items is indexed by the same i, so Label9 may hold no more than items' two entries.
    for (std::size_t i = 0; i < Label9.size(); ++i) {
        QLabel* l = MakeLabel(Picture6, QStringLiteral("Label9_%1").arg(i), QString::fromUtf8(items[i].caption),
                              items[i].left, items[i].top, SongFont(9));
        // The fixed width and the 225 height give the centred text room and let the whole row take
        // the highlight colour.
        l->setGeometry(TwipsRect(items[i].left, items[i].top, items[i].width, 225));
        l->setAlignment(Qt::AlignCenter);
        // With mouse tracking, moves without a pressed button still reach the event filter, which
        // is what hover highlighting needs.
        l->setMouseTracking(true);
        l->installEventFilter(this);
        Label9[i] = l;
    }
    // Calling with nullptr paints every entry in the unlit black-on-white state and turns on
    // autofill, before the first hover happens.
    HighlightRowMenu(nullptr);
    Picture6->hide();
    // Label8(3) is built with the main-symptoms block.
}

void Form2::BuildSheet() {
    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    // The sheet starts at 3720, just right of the left column's lists, which end at 60+3615=3675.
    Picture2->setGeometry(TwipsRect(3720, 840, sheet::Width, sheet::Height));
    SetBackground(Picture2, Qt::white);

    Image2 = new QLabel(Picture2);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(SheetRect(sheet::Logo));
    Image2->setScaledContents(true);

    // The title is placed once its text is known (SetClinicTitle); the heading is centred on the sheet.
    Label2[0] = MakeLabel(Picture2, QStringLiteral("Label2_0"), QString(), 0, 0,
                          sheet::CaptionFontOf(sheet::ClinicTitle));
    Label2[4] = MakeCaption(Picture2, QStringLiteral("Label2_4"), sheet::SheetKind, HerbalKind);
    // Frame lines start at index 1. Line2[0] is made after the body, dose and usage controls, so
    // it stacks above them.
    for (std::size_t i = 1; i < sheet::FrameLines.size(); ++i)
        Line2[i] = MakeSheetLine(Picture2, QStringLiteral("Line2_%1").arg(i), sheet::FrameLines[i]);
    Label2[3] = MakeCaption(Picture2, QStringLiteral("Label2_3"), sheet::SheetHeading,
                            sheet::CaptionText(sheet::SheetHeading));
    // Only x changes: (sheet width - label width)/2 centres the heading, and its designed top is
    // kept.
    Label2[3]->move((Picture2->width() - Label2[3]->width()) / 2, Label2[3]->y());

    // Each header entry is a box holding a caption, a frameless value edit and a black Line6
    // frame, whose geometry is not set here. Boxes whose table entry is not shown are hidden but
    // still built, so every index has widgets.
    for (int i = 0; i < HeaderCount; ++i) {
        const std::size_t k = std::size_t(i);
        const sheet::HeaderBox& d = sheet::HeaderBoxes()[k];
        auto* box = new QWidget(Picture2);
        box->setObjectName(QStringLiteral("Picture7_%1").arg(i));
        box->setGeometry(TwipsRect(d.left, d.top, d.width, sheet::HeaderHeight));
        Picture7[k] = box;
        Label1[k] = MakeLabel(box, QStringLiteral("Label1_%1").arg(i), QString::fromUtf16(d.caption),
                              sheet::CaptionLeft, sheet::CaptionTop, sheet::CaptionFont());
        Text5[k] = new QLineEdit(box);
        Text5[k]->setObjectName(QStringLiteral("Text5_%1").arg(i));
        Text5[k]->setFrame(false);
        Text5[k]->setTextMargins(0, 0, 0, 0);
        Text5[k]->setFont(sheet::ValueFont());
        SetColours(Text5[k], Blue, Qt::white);
        // 药费, 其他 and 合计 take only money that can be held.
        if (i == 9 || i == 15 || i == 16)
            RefuseUnfitNumbers(Text5[k], QString::fromUtf16(d.caption).chopped(1), MoneyFigureFits);
        Line6[k] = new QFrame(box);
        Line6[k]->setObjectName(QStringLiteral("Line6_%1").arg(i));
        SetBackground(Line6[k], Qt::black);
        if (!d.shown)
            box->hide();
    }

    Label2[2] = MakeCaption(Picture2, QStringLiteral("Label2_2"), sheet::Rp, sheet::CaptionText(sheet::Rp));

    // R1 is the prescription body and text9 the usage note. Both use the body font and line pitch,
    // and text9 starts hidden.
    R1 = MakeText(Picture2, QStringLiteral("R1"), sheet::BodyFont(), Twips(sheet::BodyLinePitch));
    R1->setGeometry(SheetRect(sheet::Body(true)));
    SetColours(R1, Qt::black, Qt::white);
    text9 = MakeText(Picture2, QStringLiteral("text9"), sheet::BodyFont(), Twips(sheet::BodyLinePitch));
    text9->setGeometry(TwipsRect(sheet::UsageNoteLeft(true), sheet::UsageNoteTop, sheet::UsageNoteWidth(true),
                                 sheet::UsageNoteHeight));
    SetColours(text9, Qt::black, Qt::white);
    text9->hide();

    Label2[1] = MakeCaption(Picture2, QStringLiteral("Label2_1"), sheet::DoseCaption,
                            sheet::CaptionText(sheet::DoseCaption));
    // The dose box starts with the text 7.
    Text6 = new QLineEdit(QStringLiteral("7"), Picture2);
    Text6->setObjectName(QStringLiteral("Text6"));
    Text6->setGeometry(SheetRect(sheet::DoseBox));
    Text6->setFrame(false);
    Text6->setTextMargins(0, 0, 0, 0);
    Text6->setAlignment(Qt::AlignCenter);
    Text6->setFont(sheet::DoseFont());
    SetColours(Text6, Blue, Qt::white);
    // The caption's 剂 ends past the box's right edge: the caption is drawn over the box, and clicks
    // on it still reach the box.
    Label2[1]->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label2[1]->raise();

    // C1 is built elsewhere and only moved onto the sheet here.
    C1->setParent(Picture2);
    C1->setObjectName(QStringLiteral("C1"));
    C1->setGeometry(SheetRect(sheet::UsageCombo));
    SetColours(C1, Blue);
    // An editable combo draws its text in its own line edit, which needs the colour too.
    if (C1->lineEdit())
        SetColours(C1->lineEdit(), Blue);

    // Made last among the sheet's controls, so this frame line stacks above R1, Text6 and C1.
    Line2[0] = MakeSheetLine(Picture2, QStringLiteral("Line2_0"), sheet::FrameLines[0]);

    // These three lists drop down over the sheet. They start hidden and are raised above the
    // controls built before them; ReopenHistoryRow hides the same three.
    List5 = MakeList(Picture2, QStringLiteral("List5"), 720, 1440, 1275, 1110);
    List3 = MakeList(Picture2, QStringLiteral("List3"), 720, 2040, 2235, 1110);
    List4 = MakeList(Picture2, QStringLiteral("List4"), 1140, 1740, 2595, 1110);
    for (QListWidget* l : {List5, List3, List4}) {
        l->hide();
        l->raise();
    }
}

void Form2::BuildRightColumn() {
    // Picture3 is the grid itself, and VScroll1 and the three labels are the grid's own widgets
    // kept as Form2 fields. DeleteShownPrescription resets VScroll1 through this field.
    grid = new ItemGrid(this);
    grid->move(Twips(9900), Twips(840));
    Picture3 = grid;
    VScroll1 = grid->VScroll1;
    Label14 = grid->Label14;
    Label16 = grid->Label16;
    Label17 = grid->Label17;

    // Command14 and Command9 are wired in WireArchive to DispenseSheet and UndoDispenseSheet.
    Command4 = MakeButton(this, QStringLiteral("Command4"), QStringLiteral("自动划价"), 9900, 5040, 975, 330);
    Command14 = MakeButton(this, QStringLiteral("Command14"), QStringLiteral("发药"), 10920, 5040, 615, 330);
    Command9 =
        MakeButton(this, QStringLiteral("Command9"), QStringLiteral("撤消发药"), 11580, 5040, 975, 330);
    Command12 =
        MakeButton(this, QStringLiteral("Command12"), QStringLiteral("按斗位排序"), 12600, 5040, 1155, 330);
    Command22 =
        MakeButton(this, QStringLiteral("Command22"), QStringLiteral("打印清单"), 13800, 5040, 1155, 330);

    // Main symptoms block.
    Label13 = new QLabel(this);
    // The blue bar is created before Image4, so the icon, which starts at 5400, above the bar's
    // 5520, paints over the bar's top.
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setGeometry(TwipsRect(9900, 5520, 5055, 345));
    SetBackground(Label13, QColor(128, 128, 255));
    Image4 = new QLabel(this);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setGeometry(TwipsRect(9960, 5400, 405, 405));
    Image4->setPixmap(Icon(Twips(405), QColor(0x3949ab), QStringLiteral("症")));
    Label31[2] = MakeLabel(this, QStringLiteral("Label31_2"), QStringLiteral("主要症状"), 10380, 5580,
                           SongFont(9, true));
    SetColours(Label31[2], Qt::white);
    Label8[3] =
        MakeLabel(this, QStringLiteral("Label8_3"), QStringLiteral("拼音码搜索"), 11520, 5580, SongFont(9));
    SetColours(Label8[3], Qt::white);
    Text11 = MakeBox(this, QStringLiteral("Text11"), 12480, 5505, 2475, 315);
    Text10 = new QPlainTextEdit(this);
    Text10->setObjectName(QStringLiteral("Text10"));
    Text10->setGeometry(TwipsRect(9900, 5880, 5055, 1095));
    Text10->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text10->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The suggestion list sits directly under Text11: same left 12480 and width 2475, with top
    // 5820 = 5505 + 315.
    List8 = MakeList(this, QStringLiteral("List8"), 12480, 5820, 2475, 1140);
    SetBackground(List8, QColor(192, 255, 255));
    List8->hide();

    // Picture viewer.
    Picture13 = new QFrame(this);
    // The picture viewer; Label7, Label10 and Label11 below it show a "0 / 0" counter in red.
    Picture13->setObjectName(QStringLiteral("Picture13"));
    Picture13->setGeometry(TwipsRect(11700, 7020, 3260, 2415));
    Picture13->setFrameShape(QFrame::Box);
    Image3 = new QLabel(Picture13);
    Image3->setObjectName(QStringLiteral("Image3"));
    // Inset by one pixel on each side so the box frame stays visible around the picture.
    Image3->setGeometry(1, 1, Picture13->width() - 2, Picture13->height() - 2);
    Image3->setScaledContents(true);
    Image3->installEventFilter(this);
    Command8 = MakeButton(this, QStringLiteral("Command8"), QStringLiteral("插入图片"), 9900, 8730, 975, 330);
    Command25 = MakeButton(this, QStringLiteral("Command25"), QStringLiteral("删除"), 10920, 8730, 735, 330);
    Command23 = MakeButton(this, QStringLiteral("Command23"), QStringLiteral("<<"), 10560, 9120, 495, 300);
    Command24 = MakeButton(this, QStringLiteral("Command24"), QStringLiteral(">>"), 11100, 9120, 495, 300);
    Label7 = MakeLabel(this, QStringLiteral("Label7"), QStringLiteral("0"), 9960, 9180, SongFont(9));
    Label10 = MakeLabel(this, QStringLiteral("Label10"), QStringLiteral("/"), 10140, 9180, SongFont(9));
    Label11 = MakeLabel(this, QStringLiteral("Label11"), QStringLiteral("0"), 10290, 9180, SongFont(9));
    for (QLabel* l : {Label7, Label10, Label11})
        SetColours(l, Red);
    // Raised last so both popups sit above everything built after them. Picture6 was created in
    // BuildLeftColumn, before the sheet and the right column.
    List8->raise();
    Picture6->raise();
}

void Form2::BuildHiddenControls() {
    // The buttons, labels, lists and edits made below are created but never shown here, so other
    // code can still hold and use them.
    auto hiddenButton = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->hide();
        return b;
    };
    Command20 = hiddenButton(QStringLiteral("Command20"), QStringLiteral("新建"));
    Command19 = hiddenButton(QStringLiteral("Command19"), QStringLiteral("打印"));
    Command21 = hiddenButton(QStringLiteral("Command21"), QStringLiteral("保存"));
    Command10 = hiddenButton(QStringLiteral("Command10"), QStringLiteral("打印输液卡"));
    Command13 = hiddenButton(QStringLiteral("Command13"), QStringLiteral("自动划价帮助"));

    auto hiddenLabel = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->hide();
        return l;
    };
    Label4 = hiddenLabel(QStringLiteral("Label4"), QString());
    Label5 = hiddenLabel(QStringLiteral("Label5"), QString());
    Label21 = hiddenLabel(QStringLiteral("Label21"), QStringLiteral("'"));
    Picture12 = hiddenLabel(QStringLiteral("Picture12"), QString());

    auto hiddenList = [this](const QString& name) {
        auto* l = new QListWidget(this);
        l->setObjectName(name);
        l->hide();
        return l;
    };
    List6 = hiddenList(QStringLiteral("List6"));
    List30 = hiddenList(QStringLiteral("List30"));
    List31 = hiddenList(QStringLiteral("List31"));
    List23 = hiddenList(QStringLiteral("List23"));
    // With sorting on, items added to List23 are kept in sorted order.
    List23->setSortingEnabled(true);
    List9 = hiddenList(QStringLiteral("List9"));
    File1 = hiddenList(QStringLiteral("File1"));

    Text7 = MakeText(this, QStringLiteral("Text7"), SongFont(11.25));
    Text8 = MakeText(this, QStringLiteral("Text8"), SongFont(11.25));
    Text13 = MakeText(this, QStringLiteral("Text13"), SongFont(10.5));
    // Placed far outside the window and also hidden, so it never appears even if shown.
    Text13->move(-Twips(20000), -Twips(20000)); // outside the window's area
    for (QPlainTextEdit* t : {Text7, Text8, Text13})
        t->hide();
    Text12 = new QLineEdit(this);
    Text12->setObjectName(QStringLiteral("Text12"));
    Text12->hide();
}

} // namespace yz
