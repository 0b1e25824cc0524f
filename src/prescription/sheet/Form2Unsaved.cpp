// Form2: the question before a layout switch would throw away a body that has not been saved.
#include "ui/FormSeams.h"
#include "prescription/sheet/Form2.h"
#include "prescription/sheet/SheetRules.h"

#include <QListWidget>
#include <utility>

namespace yz {

void Form2::MarkSaved() {
    SavedBody = Body();
}

bool Form2::BodyUnsaved() const {
    const QString body = Body();
    bool blank = true;
    for (QChar c : body)
        if (!c.isSpace()) {
            blank = false;
            break;
        }
    return !blank && body != SavedBody;
}

void Form2::ClickEntryMode(int index) {
    if (index < 0 || index >= EntryModeCount)
        return;
    const SheetLayout layout = EntryModeOf(index).layout;
    const bool herbal = HerbalLayout();
    const bool newPrescription =
        (layout == SheetLayout::Herbal && !herbal) || (layout == SheetLayout::Western && herbal);
    if (newPrescription && BodyUnsaved() &&
        Message::Show(QStringLiteral("当前处方尚未保存，切换后将开始新的处方。是否继续？"),
                      QStringLiteral("提示"), MsgButtons::YesNo, MsgIcon::Question, this) != MsgAnswer::Yes)
        return;
    SelectEntryMode(index);
    List8->hide(); // the focus left the symptom search
}

} // namespace yz
