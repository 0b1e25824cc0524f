// Screen units and the fonts the windows are drawn with.
#include "ui/Ui.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace yz {

void InstallFontSubstitutions() {
    // Each Windows face name, in Chinese and in English spelling, maps to a list of faces tried in
    // order.
    const QStringList song{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans Mono CJK SC")};
    for (const char* name : {"宋体", "SimSun", "新宋体", "NSimSun"})
        QFont::insertSubstitutions(QString::fromUtf8(name), song);
    const QStringList kai{QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UMing CN")};
    for (const char* name : {"华文行楷", "STXingkai", "楷体", "KaiTi"})
        QFont::insertSubstitutions(QString::fromUtf8(name), kai);
    const QStringList hei{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UMing CN")};
    for (const char* name : {"黑体", "SimHei", "微软雅黑", "Microsoft YaHei"})
        QFont::insertSubstitutions(QString::fromUtf8(name), hei);
}

bool IsEnterKey(const QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    // Only presses count, so the release of Enter returns false. Key_Return is the main key and
    // Key_Enter the keypad one.
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QFont SongFont(double pointSize, bool bold) {
    QFont f(QStringLiteral("Noto Serif CJK SC"));
    // 宋体 last: its substitutions when the serif face is not installed.
    f.setFamilies({QStringLiteral("Noto Serif CJK SC"), QStringLiteral("宋体")});
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    // The serif hint guides fallback when neither listed family nor any substitution is installed.
    f.setStyleHint(QFont::Serif);
    return f;
}

QFont HerbBodyFont(double pointSize) {
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(pointSize);
    // The typewriter hint asks for a fixed-pitch fallback when no substitute for 宋体 is present,
    // keeping the herb columns aligned.
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

bool InstallQtTranslations() {
    static QTranslator* translator = nullptr;
    // Once a load has succeeded, later calls return true without loading again. A failed load
    // leaves the pointer null, so the next call retries.
    if (translator)
        return true;
    // Parented to the application object, so it needs one to exist and goes with it.
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

void PreferX11Platform() {
    // Set only when the variable is unset or empty, so a user's choice of platform is never
    // overridden.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

QFont KaiFont(double pointSize, bool bold) {
    // No style hint is set here; the face comes only through 华文行楷's substitutions or the system's
    // default fallback.
    QFont f(QStringLiteral("华文行楷"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace yz
