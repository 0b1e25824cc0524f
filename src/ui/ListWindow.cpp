// What the record list windows share: the date range and the capped listing.
#include "ui/ListWindow.h"

#include "data/VisitDates.h"
#include "ui/FormSeams.h"
#include "ui/LabelGridWidget.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace yz {

void ShowDateRange(QLineEdit* from, QLineEdit* to, const QDate& start, const QDate& end) {
    from->setText(VisitDateText(start));
    to->setText(VisitDateText(end));
}

bool ReadDateRange(QWidget* parent, const QLineEdit* from, const QLineEdit* to, QDate& start, QDate& end) {
    start = ParseVisitDate(from->text());
    end = ParseVisitDate(to->text());
    if (start.isValid() && end.isValid())
        return true;
    Message::Show(QStringLiteral("请填写正确格式的起止日期！日期格式为“2016-01-03”。"), QStringLiteral("提示"),
                  MsgButtons::Ok, MsgIcon::Warning, parent);
    return false;
}

bool ShowListing(QWidget* parent, LabelGridWidget* grid, QLabel* count, data::CappedRows::Status status,
                 const QString& error, QList<FieldRow> records, const QString& what) {
    using Status = data::CappedRows::Status;
    const auto showCount = [count](qsizetype n) {
        count->setText(QStringLiteral("记录数：") + QString::number(n));
        count->adjustSize();
    };
    if (status != Status::Listed) {
        grid->ClearRows();
        if (status == Status::TooMany) {
            Message::Show(QStringLiteral("数据太多，请缩短查询时间范围！"), QStringLiteral("提示"), MsgButtons::Ok,
                          MsgIcon::None, parent);
        } else {
            // Nothing was counted: the count shows no number, neither the listing before nor a zero.
            count->setText(QStringLiteral("记录数："));
            count->adjustSize();
            const QString why = what + QStringLiteral("无法读取：") + error;
            // A window's load says it once the window is shown, so that the box hands the focus back to it.
            if (parent->isVisible())
                Message::Show(why, QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, parent);
            else
                ShowReadFailureLater(parent, why);
        }
        return false;
    }
    showCount(records.size());
    grid->SetEntries(std::move(records));
    return true;
}

namespace {

const char* const pending = "yzReadFailurePending";
const char* const pendingText = "yzReadFailureText"; // what the message on its way says

} // namespace

void ShowReadFailureLater(QWidget* window, const QString& why, ReadTrigger trigger) {
    static const char* const said = "yzReadFailureSaid"; // said while typing since a read went well
    if (why.isEmpty()) {
        window->setProperty(said, QVariant());
        return;
    }
    if (trigger == ReadTrigger::Typing) {
        if (window->property(said).toString() == why)
            return;
        window->setProperty(said, why);
    }
    if (window->property(pending).toBool())
        return;
    window->setProperty(pending, true);
    window->setProperty(pendingText, why);
    QMetaObject::invokeMethod(
        window,
        [window] {
            window->setProperty(pending, false);
            const QString why = window->property(pendingText).toString();
            // The box hands the focus back to where it was when it closes: to this window, so that the window
            // it opened over does not come to the front in its place.
            if (window->isVisible() && !window->isAncestorOf(QApplication::focusWidget()))
                window->setFocus();
            Message::Show(why, QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, window);
        },
        Qt::QueuedConnection);
}

void AddToReadFailureLater(QWidget* window, const QString& why) {
    if (window->property(pending).toBool())
        window->setProperty(pendingText, window->property(pendingText).toString() + u'\n' + why);
    else
        ShowReadFailureLater(window, why);
}

} // namespace yz
