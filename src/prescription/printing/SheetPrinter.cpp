// The prints and the attached pictures of the prescription window.
#include "prescription/printing/SheetPrinter.h"

#include "ui/FormRegistry.h"
#include "ui/Seams.h"
#include "data/DiskSpace.h"
#include "data/Settings.h"
#include "data/Shared.h"
#include "prescription/printing/Form19.h"
#include "prescription/sheet/Form2.h"
#include "prescription/printing/OverlayPrint.h"
#include "print/QtPrinter.h"
#include "text/Blanks.h"
#include "text/Sentence.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

namespace yz {

namespace {

// Runs one print on the printer of the seam: "" when it went out, else the reason it did not.
Outcome Print(const std::function<QString(PrintSurface&)>& draw) {
    const std::unique_ptr<PrintSurface> surface = PrinterSeam::Open();
    const QString error = draw(*surface);
    return {error.isEmpty(), error};
}

QString PictureFolder() {
    return Shared().PictureFolder;
}

// The shown picture's file name when it is one of the prescription's pictures, else "".
QString ShownPictureName(const QString& number, const PictureView& shown) {
    if (shown.path.isEmpty())
        return {};
    const QFileInfo file(shown.path);
    if (file.absoluteDir() != QDir(PictureFolder()))
        return {};
    return ListPictures(PictureFolder(), number).contains(file.fileName()) ? file.fileName() : QString();
}

// Pictures on a host share that cannot be reached are not "no pictures": the viewer stays as it is and
// the user is told why. "" while the folder can be read (or is simply not made yet).
QString PicturesOutOfReach() {
    const QString share = data::ShareOutOfReachText(PictureFolder());
    return share.isEmpty() ? QString() : share + QStringLiteral("，图片无法读取。");
}

// << and >>: with no pictures only the count changes; the shown picture stays.
PictureResult Step(const QString& number, const PictureView& shown, int delta) {
    if (const QString unreachable = PicturesOutOfReach(); !unreachable.isEmpty())
        return {unreachable, std::nullopt};
    PictureView view = StepPicture(PictureFolder(), number, shown.position, delta);
    if (view.count == 0)
        view.path = shown.path;
    return {QString(), view};
}

} // namespace

LivePrint LivePrintSettings() {
    const data::SettingsRead read = data::CurrentSettings();
    if (!read.settings)
        return {std::nullopt, read.failure};
    PrintSettings s = PrintSettingsFrom(*read.settings);
    // The title prints as the sheet shows it; without a sheet, or while the sheet's title waits for
    // settings it could not read, as the settings just read give it.
    if (const Form2* sheet = WindowRegistry::IfLoaded<Form2>(); sheet && sheet->ClinicTitleSet()) {
        const Form2::TitleLook title = sheet->ClinicTitle();
        s.clinicTitle = title.text;
        s.titleFont = title.fontFamily;
        s.titlePoints = title.pointSize;
    }
    return {s, QString()};
}

namespace {

// Runs one print with the live print settings; without them nothing is printed and the message says why.
Outcome PrintWithSettings(const std::function<QString(const PrintSettings&, PrintSurface&)>& draw) {
    const LivePrint live = LivePrintSettings();
    if (!live.settings)
        return {false, QStringLiteral("设置无法读取，没有打印：") + live.failure};
    return Print([&](PrintSurface& surface) { return draw(*live.settings, surface); });
}

} // namespace

Outcome SheetPrinter::PrintPrescription(const PrescriptionSheet& sheet) {
    const QString logo = data::LogoPath();
    return PrintWithSettings([&](const PrintSettings& settings, PrintSurface& surface) {
        return yz::PrintPrescription(sheet, settings, QFileInfo::exists(logo) ? logo : QString(), surface);
    });
}

Outcome SheetPrinter::PrintItemList(const PrescriptionSheet& sheet) {
    return PrintWithSettings([&](const PrintSettings& settings, PrintSurface& surface) {
        return yz::PrintItemList(sheet, settings, Clock::Today(), surface);
    });
}

Outcome SheetPrinter::PrintInfusionCard(const PrescriptionSheet& sheet) {
    return PrintWithSettings([&](const PrintSettings& settings, PrintSurface& surface) {
        return yz::PrintInfusionCard(sheet, settings, surface);
    });
}

Outcome SheetPrinter::PrintOntoForm(const PrescriptionSheet& sheet) {
    // A layout that cannot be read is no layout of unticked items: a pre-printed form is not spoilt.
    const Form19::PrintLayout read = Form19::LayoutToPrint();
    if (!read.layout)
        return {false,
                QStringLiteral("套打设置无法读取，没有打印：") + WithoutFullStop(read.failure) + QStringLiteral("。")};
    return PrintWithSettings([&](const PrintSettings& settings, PrintSurface& surface) {
        return yz::PrintOntoForm(sheet, *read.layout, settings, surface);
    });
}

PictureResult SheetPrinter::AttachPicture(const QString& number, const QString& patientName,
                                          const std::function<QString()>& chooseFile) {
    if (TrimBlanks(patientName).isEmpty())
        return {QString::fromUtf8(MissingPictureNameMessage), std::nullopt};
    const QString folder = PictureFolder();
    // A folder the share's absence keeps from being made is said before a file is chosen, the viewer as it
    // is; any other failure is said by the copy below.
    if (const QString unmade = MakePictureFolder(folder); !unmade.isEmpty() && !PicturesOutOfReach().isEmpty())
        return {unmade, std::nullopt};
    const QString source = chooseFile();
    if (source.isEmpty())
        return {};
    const AttachResult copied = yz::AttachPicture(folder, number, source, Clock::Now().time());
    // The viewer shows the last picture of the list even when this copy failed, but a list out of reach with
    // the share (gone while the file was chosen) is not "no pictures": the viewer stays as it is.
    if (const QString unreachable = PicturesOutOfReach(); !unreachable.isEmpty())
        return {copied.ok ? unreachable : copied.error, std::nullopt};
    return {copied.ok ? QString() : copied.error, ShowLastPicture(folder, number)};
}

PictureResult SheetPrinter::ShowPreviousPicture(const QString& number, const PictureView& shown) {
    return Step(number, shown, -1);
}

PictureResult SheetPrinter::ShowNextPicture(const QString& number, const PictureView& shown) {
    return Step(number, shown, 1);
}

PictureResult SheetPrinter::DeletePicture(const QString& number, const PictureView& shown) {
    // The shown file goes, found by its name: when the list changed since it was shown (a picture
    // attached at another workstation), the counter's position may name another file.
    if (const QString unreachable = PicturesOutOfReach(); !unreachable.isEmpty())
        return {unreachable, std::nullopt};
    PictureResult result;
    if (const QString name = ShownPictureName(number, shown); !name.isEmpty()) {
        QFile file(QDir(PictureFolder()).filePath(name));
        if (!file.remove() && file.exists())
            result.message = QStringLiteral("图片删除失败：") + file.errorString();
    }
    result.view = yz::ShowFirstPicture(PictureFolder(), number);
    return result;
}

Outcome SheetPrinter::OpenPicture(const PictureView& shown) {
    if (shown.position < 1 || shown.position > shown.count || shown.path.isEmpty())
        return {};
    if (!QFileInfo(shown.path).isFile()) {
        const QString unreachable = PicturesOutOfReach();
        return {unreachable.isEmpty(), unreachable};
    }
    if (!Desktop::OpenUrl(QUrl::fromLocalFile(shown.path)))
        return {false, QString::fromUtf8(PictureOpenFailedMessage) + QFileInfo(shown.path).fileName()};
    return {};
}

PictureResult SheetPrinter::ShowFirstPicture(const QString& number) {
    if (const QString unreachable = PicturesOutOfReach(); !unreachable.isEmpty())
        return {unreachable, std::nullopt};
    return {QString(), yz::ShowFirstPicture(PictureFolder(), number)};
}

} // namespace yz
