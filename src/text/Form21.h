// Form21: the floating stroke input aid "智能笔画输入法", which types characters chosen by their strokes.
#pragma once

#include "text/StrokeCandidates.h"

#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace yz {

class Form21 : public QWidget {
    Q_OBJECT
public:
    explicit Form21(QWidget* parent = nullptr);
    ~Form21() override;

    // Operations, each what a click on its control does.
    void AddStroke(int i);        // Command8(i): stroke digit i + 1
    void ClearStrokes();          // Command9 清空
    void StrokeInputBackspace();  // Command10 退格
    void ToggleLetterPanel();     // Command1 英 / 中
    void ShowHelp();              // Command2 帮助
    void HideHelp();              // Command3 隐藏帮助
    void ChooseRadical(int i);    // Label1(i)
    void ChooseCandidate(int i);  // Label2(i)
    void TypeLetter(int i);       // Label4(i)
    void RadicalCaptionClicked(); // Label5 部首
    void RefreshCandidates();     // after every change of the stroke digits
    void LookUpCharacter();       // change of Text2

    // The in-memory dictionary the window reads (loaded when the window loads).
    const StrokeDictionary& Dictionary() const { return dictionary_; }

    // The typed stroke digits and the chosen radical.
    QString Strokes() const;
    QString Radical() const;
    // Top of the candidate grid inside its frame, in twips (360: below the radical row, 0: covering it).
    int GridTopTwips() const { return gridTop_; }
    // The highlighted cells under the pointer, -1 for none.
    int HoveredRadical() const { return hoveredRadical_; }
    int HoveredCandidate() const { return hoveredCandidate_; }

    // Outer window heights in twips with the help hidden and shown; the client area is 390 less.
    static constexpr int kHeightHelpHidden = 2085;
    static constexpr int kHeightHelpShown = 4770;

    // Controls.
    QFrame* Picture1 = nullptr;
    QLabel* Label3 = nullptr; // the radical and the strokes as glyphs, kept by RefreshCandidates
    std::array<QPushButton*, 5> Command8{};
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QWidget* Picture4 = nullptr;
    QWidget* Picture2 = nullptr;
    std::array<QLabel*, 14> Label1{};
    QWidget* Picture3 = nullptr;
    std::array<QLabel*, 42> Label2{};
    QWidget* Picture5 = nullptr;
    std::array<QLabel*, 42> Label4{};
    QPlainTextEdit* Text1 = nullptr;
    QWidget* Picture6 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text10 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void Place();
    void SetStrokes(const QString& digits);
    void MoveGrid(int topTwips);
    void ShowGrid(bool gridShown);
    void SetClientHeight(int outerTwips);
    void ResetHover();
    void HoverRadical(int i);
    void HoverCandidate(int i);

    StrokeDictionary dictionary_;
    int gridTop_ = 360;
    bool handBackOnActivation_ = false;
    int hoveredRadical_ = -1;   // the orange radical cell, -1 for none
    int hoveredCandidate_ = -1; // the cyan candidate cell, -1 for none
};

} // namespace yz
