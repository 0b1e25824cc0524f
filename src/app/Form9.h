// Form9: the login window, the first window of a run.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace yz {

class Form9 : public QWidget {
    Q_OBJECT
public:
    explicit Form9(QWidget* parent = nullptr);

    // Whether a typed password opens the program: blanks (spaces) at both ends and letter case are
    // ignored. `storedHash` is the stored login password; an empty one accepts an empty or blank entry.
    static bool PasswordAccepted(const QString& typed, const QString& storedHash);
    // Whether the stored password is still the factory one (the hint shows then).
    static bool IsFactoryPassword(const QString& storedHash);

    // 确  定: a correct password hides this window and opens the main window; a wrong one says so.
    void Confirm();

    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label1 = nullptr; // the factory password hint
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool loggedIn = false;
};

} // namespace yz
