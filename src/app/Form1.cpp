// Form1: the MDI main window, owner of the menu bar and frame of every child window.
#include "app/Form1.h"

#include "ui/Addresses.h"
#include "app/Form10.h"
#include "app/Form20.h"
#include "app/Form8.h"
#include "ui/FormPlacement.h"
#include "ui/FormRegistry.h"
#include "app/Shutdown.h"
#include "ui/Ui.h"
#include "catalogue/Form3.h"
#include "data/Db.h"
#include "data/Settings.h"
#include "data/Shared.h"
#include "data/UsagePhrases.h"
#include "prescription/printing/Form19.h"
#include "prescription/sheet/Form2.h"
#include "templates/Form14.h"
#include "templates/Form4.h"
#include "templates/Form5.h"
#include "templates/Form6.h"
#include "templates/TemplateLibrary.h"
#include "reports/Form12.h"
#include "reports/Form13.h"
#include "reports/Form15.h"
#include "reports/Form16.h"
#include "reports/Form7.h"
#include "stock/Form17.h"
#include "text/Form21.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

namespace yz {

namespace {

// The shut-down after the child windows are unloaded: hides the program's windows (an open print-over
// layout window excepted), runs the key rebuilds and ends the process.
void RunShutdown() {
    // The program's windows disappear first; an open print-over layout window stays until the end.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qstrcmp(w->metaObject()->className(), "yz::Form19") != 0)
            w->hide();
    RebuildCatalogueKeys(true);
    RefreshWordReadingKeys();
    RebuildTemplateKeys();
    EndProcess(0);
}

Form1* instance = nullptr;

QMap<QString, std::function<void()>>& Handlers() {
    static QMap<QString, std::function<void()>> handlers;
    return handlers;
}

// The phrase kinds the template menu opens the phrase window for: caption and kind label.
const Form1::PhraseEntry AddressPhrases{QStringLiteral("常用地址维护"), QStringLiteral("地    址")};
const Form1::PhraseEntry DiagnosisPhrases{QStringLiteral("诊断名称维护"), QStringLiteral("诊断名称")};
const Form1::PhraseEntry UsagePhrases{QStringLiteral("添加中药用法"), QStringLiteral("中药用法")};

bool IsMdiChild(QWidget* w) {
    return qobject_cast<QMdiSubWindow*>(w->parentWidget()) != nullptr;
}

} // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
    instance = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Caption());
    mdi = new QMdiArea(this);
    // A closed child hands the front to the window used before it, not to the first one opened.
    mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    mdi->setObjectName(QStringLiteral("MDIClient"));
    mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi);
    BuildMenus();

    WindowRegistry::SetMdiHost(
        [this](QWidget* w) {
            QMdiSubWindow* sub = mdi->addSubWindow(w);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            // The sub-window takes the child's own frame settings (fixed border, no min/max buttons).
            Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (!w->property("fixedBorder").toBool())
                flags |= Qt::WindowMinMaxButtonsHint;
            sub->setWindowFlags(flags);
            sub->setWindowIcon(w->windowIcon());
        },
        [this](QWidget* w) {
            auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            if (sub) {
                sub->adjustSize();
                sub->show();
            }
            w->show();
            // A window shown comes to the front and becomes the active one, also when it was open already
            // behind another window.
            if (sub && sub->mdiArea() == mdi) {
                sub->raise();
                mdi->setActiveSubWindow(sub);
            }
        });
}

Form1::~Form1() {
    if (instance == this) {
        instance = nullptr;
        WindowRegistry::SetMdiHost({}, {});
    }
}

Form1* Form1::Instance() {
    return instance;
}

QString Form1::Caption() {
    // The private-use character that framed the version has no glyph in any face here (an empty box):
    // it is left out.
    return QStringLiteral("砚舟中医电子处方软件V12.1");
}

QRect Form1::OuterGeometry() const {
    const QRect frame = frameGeometry();
    return frame.isValid() ? frame : geometry();
}

std::function<void(const Form1::PhraseEntry&)>& Form1::PhraseWindowOpener() {
    static std::function<void(const PhraseEntry&)> f;
    return f;
}

std::function<void()>& Form1::RecordPhraseOpener() {
    static std::function<void()> f;
    return f;
}

std::function<void()>& Form1::MenuHandler(const QString& itemName) {
    return Handlers()[itemName];
}

void Form1::BuildMenus() {
    QMenuBar* bar = menuBar();
    // A bar entry or sub-menu entry: named as designed, the caption as given, its Click from the handler
    // table.
    auto item = [](QWidget* owner, const char* name, const char* caption) {
        auto* a = new QAction(QString::fromUtf8(caption), owner);
        a->setObjectName(QString::fromUtf8(name));
        const QString key = a->objectName();
        QObject::connect(a, &QAction::triggered, a, [key] {
            const auto& handler = Handlers().value(key);
            if (handler)
                handler();
        });
        owner->addAction(a);
        return a;
    };
    auto menu = [bar](const char* name, const char* caption) {
        auto* m = new QMenu(QString::fromUtf8(caption), bar);
        m->setObjectName(QString::fromUtf8(name));
        m->menuAction()->setObjectName(QString::fromUtf8(name));
        bar->addMenu(m);
        return m;
    };

    SettingsAction = item(bar, "综合设置", "综合设置(S)");
    CatalogueAction = item(bar, "药物维护", "药物维护(Y)");
    StockMenu = menu("出入库管理", "出入库管理(G)");
    PurchaseListAction = item(StockMenu, "进药管理", "进货明细管理");
    PurchaseStatsAction = item(StockMenu, "进货统计", "进货统计");
    SalesListAction = item(StockMenu, "销售明细管理", "销售明细管理");
    SalesStatsAction = item(StockMenu, "用药统计", "销售统计");
    TemplateMenu = menu("模板维护", "模板维护(M)");
    TemplatesAction = item(TemplateMenu, "个人模板", "中药方剂\\西成药组套维护");
    RecordPhrasesAction = item(TemplateMenu, "病历模板", "病历模板维护");
    AddressPhrasesAction = item(TemplateMenu, "添加常用地址", "添加常用地址");
    DiagnosisPhrasesAction = item(TemplateMenu, "诊断名称", "添加常用诊断");
    SymptomsAction = item(TemplateMenu, "添加常用症状", "添加常用症状");
    UsagePhrasesAction = item(TemplateMenu, "添加中药用法", "添加中药用法");
    PrescriptionAction = item(bar, "开具处方", "处方录入(C)");
    PrintOverAction = item(bar, "套打设置", "套打设置(P)");
    NetworkMenu = menu("联网设置", "联网设置(L)");
    HostAction = item(NetworkMenu, "主机设置", "主机设置");
    HostAction->setVisible(false);
    HostAction->setEnabled(false);
    ClientAction = item(NetworkMenu, "分机设置", "分机设置");
    RecordsAction = item(bar, "门诊病历", "门诊病历(B)");
    WorkloadStatsAction = item(bar, "业务统计", "业务统计(T)");
    LogAction = item(bar, "日志报表", "门诊日志(Z)");
    StrokeAidAction = item(bar, "笔画输入法", "智能笔画输入法(S)");
    HelpMenu = menu("帮助", "操作帮助(H)");
    HelpAction = item(HelpMenu, "操作帮助", "操作帮助");
    HomePageAction = item(HelpMenu, "访问作者主页", "访问作者主页");
    AboutAction = item(HelpMenu, "版本信息", "版本信息");

    // The entries of this window's own part of the program. The other windows add theirs with one line
    // each: Form1::MenuHandler("药物维护") = [] { WindowRegistry::ShowFresh<Form3>(); };
    auto& h = Handlers();
    h[QStringLiteral("综合设置")] = [] { WindowRegistry::ShowFresh<Form8>(); };
    h[QStringLiteral("药物维护")] = [] { WindowRegistry::ShowFresh<Form3>(); };
    h[QStringLiteral("进药管理")] = [] { WindowRegistry::ShowFresh<Form17>(); };
    h[QStringLiteral("进货统计")] = [] { WindowRegistry::ShowFresh<Form16>(); };
    h[QStringLiteral("用药统计")] = [] { WindowRegistry::ShowFresh<Form13>(); };
    h[QStringLiteral("销售明细管理")] = [] { WindowRegistry::ShowFresh<Form15>(); };
    h[QStringLiteral("业务统计")] = [] { WindowRegistry::ShowFresh<Form12>(); };
    h[QStringLiteral("日志报表")] = [] { WindowRegistry::ShowFresh<Form7>(); };
    h[QStringLiteral("门诊病历")] = [] { WindowRegistry::ShowFresh<Form14>(); };
    h[QStringLiteral("开具处方")] = [] { WindowRegistry::Show(WindowRegistry::Get<Form2>()); };
    h[QStringLiteral("套打设置")] = [] { WindowRegistry::ShowFresh<Form19>(); };
    h[QStringLiteral("分机设置")] = [] { WindowRegistry::ShowFresh<Form20>(); };
    h[QStringLiteral("版本信息")] = [] { WindowRegistry::ShowFresh<Form10>(); };
    h[QStringLiteral("笔画输入法")] = [] { WindowRegistry::ShowFresh<Form21>(); };
    h[QStringLiteral("操作帮助")] = [] { OpenAddress(HelpPageAddress()); };
    h[QStringLiteral("访问作者主页")] = [] { OpenAddress(HomePageAddress()); };
    h[QStringLiteral("主机设置")] = nullptr;
    h[QStringLiteral("个人模板")] = [] { WindowRegistry::ShowFresh<Form4>(); };
    h[QStringLiteral("添加常用症状")] = [] { WindowRegistry::ShowFresh<Form6>(); };
    PhraseWindowOpener() = [](const PhraseEntry& entry) { Form5::Open(entry.caption, entry.kindLabel); };
    RecordPhraseOpener() = [] { Form4::OpenInCategory(templates::RecordPhrases); };
    // The phrase window opens through its opener; without one these entries do nothing.
    auto phrases = [](const PhraseEntry& entry) {
        return [entry] {
            if (PhraseWindowOpener())
                PhraseWindowOpener()(entry);
        };
    };
    h[QStringLiteral("添加常用地址")] = phrases(AddressPhrases);
    h[QStringLiteral("诊断名称")] = phrases(DiagnosisPhrases);
    h[QStringLiteral("添加中药用法")] = phrases(UsagePhrases);
    h[QStringLiteral("病历模板")] = [] {
        if (RecordPhraseOpener())
            RecordPhraseOpener()();
    };
}

void Form1::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!loaded)
        Load();
}

void Form1::Load() {
    if (loaded)
        return;
    loaded = true;
    mdi->setBackground(QColor(144, 163, 178));
    setWindowState(windowState() | Qt::WindowMaximized);
    if (!isVisible())
        show();
    QCoreApplication::processEvents();

    // The new-prescription bell of this workstation: on while the marker file exists.
    Form2* sheet = WindowRegistry::Get<Form2>();
    sheet->SetBellRunning(QFileInfo::exists(data::BellMarkerPath()));
    WindowRegistry::Show(sheet);
    PlacePrescriptionWindow();

    // The sheet has read the usage phrases at its load: when it found none (a new installation), the two
    // default ones are written, to be listed from the next start on. A read that failed writes nothing.
    if (sheet->FoundNoUsages())
        data::AddDefaultUsagePhrases();
}

void Form1::PlacePrescriptionWindow() {
    if (shuttingDown)
        return;
    // Placing it loads it when it is not loaded; a loaded MDI child is shown.
    const bool fresh = WindowRegistry::IfLoaded<Form2>() == nullptr;
    Form2* sheet = WindowRegistry::Get<Form2>();
    if (fresh)
        WindowRegistry::Show(sheet);
    CentreInMainWindow(sheet, PlacementKind::Child);
}

void Form1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The minimum outer size, in the normal state only.
    const QSize frameExtra = frameGeometry().size() - size();
    const QSize minimum = QSize(Twips(MainMinWidthTwips), Twips(MainMinHeightTwips)) -
                          (frameExtra.isValid() ? frameExtra : QSize(0, 0));
    if (minimumSize() != minimum)
        setMinimumSize(minimum);
    if (loaded)
        PlacePrescriptionWindow();
}

void Form1::closeEvent(QCloseEvent* e) {
    e->accept();
    if (shuttingDown)
        return;
    shuttingDown = true;
    // Every child window unloads first, each running its own unload handling.
    WindowRegistry::UnloadIf([](QWidget* w) { return IsMdiChild(w); });
    RunShutdown();
}

} // namespace yz
