// Form19: the print-over layout window 套打设置, where a clinic places each item of the pre-printed
// form once. Its controls are also the live layout that printing onto the form reads.
#pragma once

#include "prescription/printing/OverlayLayout.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace yz {

class Form19 : public QWidget {
    Q_OBJECT

public:
    // Loads the window (hidden) and fills it from [套打设置]. Use Live() or the window registry.
    Form19();
    ~Form19() override;

    // The loaded layout window; when none is loaded it is loaded hidden from the table. A hidden window
    // whose load could not read the table is loaded again, so that it is never kept as the layout.
    static Form19* Live();

    // The layout a print onto the form takes, or why there is none.
    struct PrintLayout {
        std::optional<OverlayLayout> layout;
        QString failure; // in the user's words, when there is no layout
    };
    // The live layout for 套打: the loaded window's controls, saved or not; else the window is loaded
    // hidden from the table. A table that cannot be read gives no layout, never the empty boxes: a hidden
    // load says nothing of it and is not kept; an open window whose load could not read it reads it again
    // now and shows it, an item the user left as that load left it taking its stored place.
    static PrintLayout LayoutToPrint();

    // The layout as the controls hold it at this moment, saved or not.
    OverlayLayout Layout() const;
    // Puts a layout into the controls; each item's boxes are enabled exactly when it is ticked.
    void ShowLayout(const OverlayLayout& layout);

    // 保存: replaces the stored rows by the controls' layout; a failure says so and keeps the old rows.
    // After a load that could not read the table it stores nothing and says why.
    void SaveLayout();
    // 打印预览: the sample prescription over the blank form, at the positions in the boxes.
    void PreviewLayout();
    // The picture Picture2 shows: the blank form, with the last preview drawn over it.
    const QImage& Picture() const { return picture; }

    static constexpr int ItemCount = OverlayLayout::ItemCount;
    // A position box takes at most this many typed characters.
    static constexpr int BoxLimit = 3;
    // The largest position a box takes; a negative one is refused too, as it prints off the paper.
    static constexpr double PositionLimit = 999;

    QGroupBox* Frame1 = nullptr;
    std::array<QWidget*, ItemCount> Picture1{}; // row panels
    std::array<QCheckBox*, ItemCount> Check1{};
    std::array<QLineEdit*, ItemCount> Text1{}; // x
    std::array<QLineEdit*, ItemCount> Text2{}; // y
    QLabel* Picture2 = nullptr;
    QLabel* Label1 = nullptr;        // the hint
    QPushButton* Command1 = nullptr; // 保存
    QPushButton* Command2 = nullptr; // 打印预览

protected:
    // A window manager that draws a minimise button on it anyway (and iconifies the main window with
    // it) finds both shown again; the main window's own minimise takes this window along.
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void Load();
    void ShowPicture(const QImage& image);

    QImage picture;
    // Why the load could not read the stored layout ("" when it did): the boxes then hold no stored
    // layout, and a save would put them in its place.
    QString unread;
    // Set while a print loads the window: the print says why the table could not be read, not the load.
    static inline bool loadingForPrint = false;
    bool wasActive = false; // the active window when last not minimised
};

} // namespace yz
