// Pictures attached to a prescription: files in the picture folder whose names start with the
// prescription's number, then the time of attaching "hhmmss", then "_2", "_3" ... for further pictures
// of the same second, then ".jpg". Nothing about them is stored in the databases.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace yz {

inline constexpr const char* MissingPictureNameMessage = "请输入患者姓名后才能插入照片！";
// The open dialog's filter: patterns apart by blanks (a ";" would make the dialog list nothing), both
// cases, since the file systems here tell them apart and cameras write ".JPG".
inline constexpr const char* PictureDialogFilter = "图片文件 (*.jpg *.bmp *.JPG *.BMP)";

// Said when the desktop has no program that opens the shown picture; the file's name follows.
inline constexpr const char* PictureOpenFailedMessage = "图片无法打开：系统中没有可以打开该图片的程序。\n文件：";

// A workstation suffix as it may stand in file names: ASCII letters, digits and "-" only.
QString SafeWorkstationSuffix(const QString& suffix);

// The part of a file name that stands for a prescription number: its ASCII letters, digits and "-".
QString PictureStem(const QString& number);

// The pictures of one prescription in `folder`, in the order they were attached (by time, then by
// the "_k" of the same second). A file of another prescription whose number merely starts with this
// one is not listed. A folder that cannot be read lists nothing.
QStringList ListPictures(const QString& folder, const QString& number);

// A free file name for a picture attached at `now`: "<stem><hhmmss>.jpg", or "_2", "_3" ... before
// ".jpg" when that name is taken.
QString NewPictureName(const QString& folder, const QString& number, const QTime& now);

struct AttachResult {
    bool ok = false;
    QString error;    // the text for the user when the copy failed
    QString fileName; // the name the picture was stored under
};

// Makes `folder` when it is missing (the last level only): "" when it is there, else why it is not, for the
// user (naming the host's share when that cannot be reached).
QString MakePictureFolder(const QString& folder);

// Copies `source` unchanged into `folder` (created when missing, the last level only) under a new
// picture name; an existing picture is never replaced.
AttachResult AttachPicture(const QString& folder, const QString& number, const QString& source,
                           const QTime& now);

// The viewer's counter and the picture it shows: position 1..count, 0 when there is none.
struct PictureView {
    int position = 0;
    int count = 0;
    QString path; // full path of the shown picture, "" when none

    bool operator==(const PictureView&) const = default;
};

// The first picture (1/n), or 0/0.
PictureView ShowFirstPicture(const QString& folder, const QString& number);

// The last picture after an attachment (n/n).
PictureView ShowLastPicture(const QString& folder, const QString& number);

// << and >>: one step from `position`, held within 1..count. With no pictures the count becomes 0 and
// the position and the picture stay as they were (`path` is then empty: keep showing what is shown).
PictureView StepPicture(const QString& folder, const QString& number, int position, int delta);

// The counter arithmetic of a step: the new position for a count, or `position` itself when count is 0.
int SteppedPosition(int position, int count, int delta);

// Deletes the picture at `position` of the list, then shows the first remaining one. A position outside
// the list deletes nothing.
PictureView DeletePicture(const QString& folder, const QString& number, int position);

// The full path of the picture at `position`, "" when the position is not in the list or the file is gone.
QString PicturePath(const QString& folder, const QString& number, int position);

} // namespace yz
