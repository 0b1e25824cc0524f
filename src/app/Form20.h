// Form20: the host-name window 联网设置, which makes this workstation a client of a host.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace yz {

class Form20 : public QWidget {
    Q_OBJECT
public:
    explicit Form20(QWidget* parent = nullptr);

    // The longest host name there is (a full domain name): what the box takes and what is accepted.
    static constexpr int MaxHostNameLength = 253;

    // Whether a text is a usable host name: dot-separated labels of letters, digits and "-".
    static bool IsValidHostName(const QString& name);
    // The path of the host-name file in the local data folder.
    static QString HostNameFilePath();
    // Writes the host-name file: the name as a number list, then CR LF. Returns false when it cannot be
    // written.
    static bool WriteHostNameFile(const QString& hostName, QString* error = nullptr);

    // 确  定: writes the file and ends the program; an empty name does nothing, a bad one is refused.
    void Confirm();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace yz
