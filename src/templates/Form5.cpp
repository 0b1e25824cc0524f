// Form5: the phrase-list window — diagnosis names, common addresses or herbal usages of [诊断], one kind
// at a time.
#include "templates/Form5.h"

#include "prescription/sheet/Form2.h"
#include "ui/FormControls.h"
#include "ui/FormRegistry.h"

#include <QLabel>
#include <QPushButton>

namespace yz {

Form5::Form5(QWidget* parent)
    : PhraseListWindow({5865, 4410, 960, 3315, DiagnosisPhraseKind, QStringLiteral("诊断")}, parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("诊断名称维护"));
    Command3 = MakeButton(this, QStringLiteral("Command3"), QString(), 2340, 1980, 1215, 495);
    Command3->hide();
    connect(Command3, &QPushButton::clicked, this, &Form5::Command3_Click);
}

Form5* Form5::Open(const QString& caption, const QString& kind) {
    WindowRegistry::Unload<Form5>();
    Form5* w = WindowRegistry::Get<Form5>();
    w->setWindowTitle(caption);
    w->Label1[0]->setText(kind);
    w->Label1[0]->adjustSize();
    w->Command3_Click();
    WindowRegistry::Show(w);
    return w;
}

QString Form5::Kind() const {
    return Label1[0]->text();
}

void Form5::Command3_Click() {
    FillList();
}

PhraseListing Form5::List(const QString& filter) {
    return ListPhrases(Kind(), filter);
}

PhraseAdd Form5::Add(const QString& text, const QString& initials) {
    return AddPhrase(Kind(), text, initials);
}

bool Form5::Remove(const QString& key) {
    return yz::DeletePhrase(key);
}

void Form5::Changed() {
    // Usages that cannot be read now leave the sheet's list as it was: the sheet reads them again when
    // the list is opened or at its next new sheet.
    WindowRegistry::Get<Form2>()->RefillUsageChoices(Form2::UsageText::Kept, false);
}

} // namespace yz
