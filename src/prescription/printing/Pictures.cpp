// Pictures attached to a prescription.
#include "prescription/printing/Pictures.h"

#include "data/DiskSpace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace yz {
namespace {

// Only ASCII letters, digits and "-" count, so anything else in a number, such as "/", a blank or
// a CJK character, is left out of file names.
bool IsNameCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-';
}

// Drops every character that is not a name character and keeps the order of the rest: "A/12 3"
// becomes "A123". Text with none of them gives "".
QString KeepNameCharacters(const QString& text) {
    QString kept;
    for (const QChar c : text)
        if (IsNameCharacter(c))
            kept += c;
    return kept;
}

// One listed file with the parts its order comes from. `time` is always six digits, so comparing
// it as text gives the same order as comparing it as a number. `copy` is 1 when the name has no
// "_k".
struct Listed {
    QString name;
    QString time;
    int copy = 1;
};

QList<Listed> ListedPictures(const QString& folder, const QString& number) {
    const QString stem = PictureStem(number);
    QList<Listed> listed;
    // With no usable stem nothing is listed at all; otherwise every file would match the bare "*"
    // filter below.
    if (stem.isEmpty())
        return listed;
    // Anchored, any letter case: the stem, exactly six digits, an optional "_" and digits, then
    // ".jpg". For stem "A12", "A12093015_2.jpg" matches with time "093015" and copy 2.
    // "A123093015.jpg" fails because seven digits follow "A12".
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(stem) +
                                            QStringLiteral("(\\d{6})(?:_(\\d+))?\\.jpg")),
        QRegularExpression::CaseInsensitiveOption);
    // The "stem*" filter only narrows what the pattern must check; the pattern alone decides what
    // is listed.
    const QStringList names = QDir(folder).entryList({stem + u'*'}, QDir::Files);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch())
            listed.append({name, m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});
    }
    // `copy` is compared as a number, so "_10" comes after "_9", where text would put it before
    // "_2". The name breaks ties between names that differ only in letter case.
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        if (a.time != b.time)
            return a.time < b.time;
        if (a.copy != b.copy)
            return a.copy < b.copy;
        return a.name < b.name;
    });
    return listed;
}

// A position outside 1..count keeps the count but leaves position 0 and path "". An empty list at
// position 0 gives 0/0.
PictureView ViewAt(const QString& folder, const QStringList& names, int position) {
    PictureView view;
    view.count = int(names.size());
    if (position >= 1 && position <= view.count) {
        view.position = position;
        view.path = QDir(folder).filePath(names[position - 1]);
    }
    return view;
}

} // namespace

QString SafeWorkstationSuffix(const QString& suffix) {
    return KeepNameCharacters(suffix);
}

QString PictureStem(const QString& number) {
    return KeepNameCharacters(number);
}

QStringList ListPictures(const QString& folder, const QString& number) {
    QStringList names;
    for (const Listed& l : ListedPictures(folder, number))
        names << l.name;
    return names;
}

QString NewPictureName(const QString& folder, const QString& number, const QTime& now) {
    const QString base = PictureStem(number) + now.toString(QStringLiteral("HHmmss"));
    const QDir dir(folder);
    QString name = base + QStringLiteral(".jpg");
    // Tries "_2", "_3" ... until a name is free. When "A12093015.jpg" and "A12093015_2.jpg" both
    // exist, this returns "A12093015_3.jpg".
    for (int copy = 2; QFileInfo::exists(dir.filePath(name)); ++copy)
        name = base + u'_' + QString::number(copy) + QStringLiteral(".jpg");
    return name;
}

QString MakePictureFolder(const QString& folder) {
    // Only the last level is made. A folder that is already there, or that was just made, gives
    // "".
    if (QFileInfo(folder).isDir() || QDir().mkdir(folder))
        return {};
    const QString share = data::ShareOutOfReachText(folder);
    return (share.isEmpty() ? QString() : share + QStringLiteral("，")) + QStringLiteral("图片文件夹无法建立：") +
           QDir::toNativeSeparators(folder);
}

AttachResult AttachPicture(const QString& folder, const QString& number, const QString& source,
                           const QTime& now) {
    AttachResult result;
    // A number with no name characters is refused before the folder is made, so nothing is created
    // for it.
    if (PictureStem(number).isEmpty()) {
        result.error = QStringLiteral("处方没有编号，图片无法保存。");
        return result;
    }
    if (const QString unmade = MakePictureFolder(folder); !unmade.isEmpty()) {
        result.error = unmade;
        return result;
    }
    const QString name = NewPictureName(folder, number, now);
    QFile file(source);
    const QString target = QDir(folder).filePath(name);
    // QFile::copy does not overwrite an existing file, so a name taken between choosing it and
    // copying makes the copy fail rather than replace a picture.
    if (!file.copy(target)) {
        // The copy removes its part-written file before it fails, and its words do not say why.
        result.error = QStringLiteral("图片复制失败：") +
                       data::FileWriteFailureText(target, file.errorString(), file.errorString(), file.size());
        return result;
    }
    result.ok = true;
    result.fileName = name;
    return result;
}

PictureView ShowFirstPicture(const QString& folder, const QString& number) {
    const QStringList names = ListPictures(folder, number);
    // Position 1 when there is a picture, else 0, which ViewAt turns into 0/0.
    return ViewAt(folder, names, names.isEmpty() ? 0 : 1);
}

PictureView ShowLastPicture(const QString& folder, const QString& number) {
    const QStringList names = ListPictures(folder, number);
    // Position n is the last picture; an empty list gives 0, so the view is 0/0.
    return ViewAt(folder, names, int(names.size()));
}

int SteppedPosition(int position, int count, int delta) {
    if (count <= 0)
        return position;
    // The result is held within 1..count: position 5 with count 5 and delta +1 stays 5, and a
    // stale position 7 with count 4 and delta -1 becomes 4.
    return std::clamp(position + delta, 1, count);
}

PictureView StepPicture(const QString& folder, const QString& number, int position, int delta) {
    const QStringList names = ListPictures(folder, number);
    // The caller's position is kept and only the count drops to 0.
    if (names.isEmpty())
        return {position, 0, QString()};
    return ViewAt(folder, names, SteppedPosition(position, int(names.size()), delta));
}

QString PicturePath(const QString& folder, const QString& number, int position) {
    const QStringList names = ListPictures(folder, number);
    if (position < 1 || position > names.size())
        return {};
    const QString path = QDir(folder).filePath(names[position - 1]);
    // A file removed after listing gives "", as an out-of-range position does.
    return QFileInfo::exists(path) ? path : QString();
}

PictureView DeletePicture(const QString& folder, const QString& number, int position) {
    const QString path = PicturePath(folder, number, position);
    if (!path.isEmpty())
        QFile::remove(path);
    // The first remaining picture is shown whether or not anything was removed.
    return ShowFirstPicture(folder, number);
}

} // namespace yz
