// Form20: the host-name window 联网设置.
#include "app/Form20.h"

#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/FormSeams.h"
#include "app/Shutdown.h"
#include "ui/Ui.h"
#include "data/DiskSpace.h"
#include "data/Shared.h"
#include "data/Startup.h"
#include "data/WholeFile.h"
#include "text/Blanks.h"
#include "text/Gbk.h"
#include "text/NumberList.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace yz {

Form20::Form20(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("联网设置"));
    setProperty("fixedBorder", true);
    setFixedSize(Twips(2880), Twips(1560));
    PlaceOnFirstShow(this);

    Label1 = TextLabel(this, QStringLiteral("请输入主机的计算机名"), 240, 180);
    Text1 = MakeBox(this, 240, 540, 2415, 315);
    // Capping typing at MaxHostNameLength keeps the box from taking a name that validation would
    // refuse for its length alone.
    LimitTyping(Text1, MaxHostNameLength);
    Command1 = MakeButton(this, QStringLiteral("确  定"), 1680, 1020, 975, 375);
    connect(Command1, &QPushButton::clicked, this, &Form20::Confirm);
}

// The namespace-qualified call is needed: inside the class, an unqualified name would find this
// static member and recurse into itself.
bool Form20::IsValidHostName(const QString& name) {
    // The same rule start-up applies when it reads the file back.
    if (name.size() > MaxHostNameLength || !yz::IsValidHostName(name))
        return false;
    // Every character must survive the number-list form.
    for (QChar c : name)
        if (!IsGbkEncodable(c))
            return false;
    return true;
}

QString Form20::HostNameFilePath() {
    return QDir(Shared().DataFolder).filePath(QString::fromLatin1(HostNameFileName));
}

bool Form20::WriteHostNameFile(const QString& hostName, QString* error) {
    // The number list is trimmed and converted with toLatin1, then CR LF is appended, so the file
    // holds exactly one line; WriteFileWhole passes its failure text back through error.
    const QByteArray line = EncodeNumberList(hostName).trimmed().toLatin1() + "\r\n";
    return data::WriteFileWhole(HostNameFilePath(), line, error);
}

void Form20::Confirm() {
    // A blank or all-space entry trims to empty and returns with no message, so the window stays
    // open.
    const QString name = TrimBlanks(Text1->text());
    if (name.isEmpty())
        return;
    if (!IsValidHostName(name)) {
        Message::Show(
            QStringLiteral("“%1”不是有效的计算机名。\n计算机名只能由字母、数字、“-”和“.”组成。").arg(name),
            QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, this);
        return;
    }
    QString error;
    if (!WriteHostNameFile(name, &error)) {
        // FileWriteFailureText gets a fallback of the path and the writer's error on two lines,
        // for a failure it does not describe itself.
        Message::Show(QStringLiteral("无法保存主机设置：") +
                          data::FileWriteFailureText(HostNameFilePath(), error,
                                                     QStringLiteral("%1\n%2").arg(HostNameFilePath(), error)),
                      QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, this);
        return;
    }
    // Hiding first keeps the window from being left behind the final message, because the process
    // ends right after it.
    hide();
    Message::Show(QStringLiteral("设置成功，请重新启动程序！"), QString(), MsgButtons::Ok, MsgIcon::None,
                  this);
    // The program ends at once: the windows are not unloaded and the shut-down rebuilds do not run.
    EndProcess(0);
}

} // namespace yz
