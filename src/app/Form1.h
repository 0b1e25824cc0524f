// Form1: the MDI main window, owner of the menu bar and frame of every child window.
#pragma once

#include "ui/MainWindow.h"

#include <QMainWindow>
#include <QString>
#include <functional>

class QAction;
class QMdiArea;
class QMenu;

namespace yz {

class Form1 : public QMainWindow, public MainWindowFrame {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The main window while it exists (nullptr before login and after shut-down).
    static Form1* Instance();

    // The caption: product title and version.
    static QString Caption();

    QWidget* Window() override { return this; }
    QMdiArea* MdiArea() const override { return mdi; }

    // The outer geometry of the main window on the screen (frame included where known).
    QRect OuterGeometry() const override;

    // What the phrase window entries pass: its caption and the caption of its kind label.
    struct PhraseEntry {
        QString caption;
        QString kindLabel;
    };
    // Opens the phrase window for one phrase kind (address, diagnosis, herbal usage). Set in BuildMenus;
    // tests may replace it.
    static std::function<void(const PhraseEntry&)>& PhraseWindowOpener();
    // Opens the template window in the record-phrase category. Set in BuildMenus.
    static std::function<void()>& RecordPhraseOpener();
    // The Click handlers of the menu entries, keyed by the menu item's object name (e.g. "药物维护").
    // Each window is wired by one line in BuildMenus; an entry without a handler does nothing.
    static std::function<void()>& MenuHandler(const QString& itemName);

    // Places the prescription window in the client area.
    void PlacePrescriptionWindow();

    // The menu bar, in order. Each action's objectName() is the menu item's name (e.g. "开具处方").
    QAction* SettingsAction = nullptr;         // 综合设置 "综合设置(S)"
    QAction* CatalogueAction = nullptr;        // 药物维护 "药物维护(Y)"
    QMenu* StockMenu = nullptr;                // 出入库管理 "出入库管理(G)"
    QAction* PurchaseListAction = nullptr;     // 进药管理 "进货明细管理"
    QAction* PurchaseStatsAction = nullptr;    // 进货统计 "进货统计"
    QAction* SalesListAction = nullptr;        // 销售明细管理 "销售明细管理"
    QAction* SalesStatsAction = nullptr;       // 用药统计 "销售统计"
    QMenu* TemplateMenu = nullptr;             // 模板维护 "模板维护(M)"
    QAction* TemplatesAction = nullptr;        // 个人模板 "中药方剂\西成药组套维护"
    QAction* RecordPhrasesAction = nullptr;    // 病历模板 "病历模板维护"
    QAction* AddressPhrasesAction = nullptr;   // 添加常用地址 "添加常用地址"
    QAction* DiagnosisPhrasesAction = nullptr; // 诊断名称 "添加常用诊断"
    QAction* SymptomsAction = nullptr;         // 添加常用症状 "添加常用症状"
    QAction* UsagePhrasesAction = nullptr;     // 添加中药用法 "添加中药用法"
    QAction* PrescriptionAction = nullptr;     // 开具处方 "处方录入(C)"
    QAction* PrintOverAction = nullptr;        // 套打设置 "套打设置(P)"
    QMenu* NetworkMenu = nullptr;              // 联网设置 "联网设置(L)"
    QAction* HostAction = nullptr;             // 主机设置 "主机设置" (hidden, disabled)
    QAction* ClientAction = nullptr;           // 分机设置 "分机设置"
    QAction* RecordsAction = nullptr;          // 门诊病历 "门诊病历(B)"
    QAction* WorkloadStatsAction = nullptr;    // 业务统计 "业务统计(T)"
    QAction* LogAction = nullptr;              // 日志报表 "门诊日志(Z)"
    QAction* StrokeAidAction = nullptr;        // 笔画输入法 "智能笔画输入法(S)"
    QMenu* HelpMenu = nullptr;                 // 帮助 "操作帮助(H)"
    QAction* HelpAction = nullptr;             // 操作帮助 "操作帮助"
    QAction* HomePageAction = nullptr;         // 访问作者主页 "访问作者主页"
    QAction* AboutAction = nullptr;            // 版本信息 "版本信息"

    // The load: background, maximise, prescription window, bell timer, usage phrases.
    // Run by the first show; tests may call it directly (it runs once).
    void Load();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildMenus();
    QMdiArea* mdi = nullptr;
    bool loaded = false;
    bool shuttingDown = false;
};

} // namespace yz
