// The new-prescription bell: every save rewrites the day's count in Kqtz.ini; a workstation with the
// bell on reads it every few seconds and rings when the count differs from the one it read before.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace yz {

inline const QString BellMessage = QStringLiteral("有新处方到！");
// The chime the bell plays through the sound seam.
inline const QString BellSound = QStringLiteral(":/sounds/chime.wav");
// How often the bell reads the count file, in milliseconds.
constexpr int BellInterval = 3000;

// The first line of a small text file without its line break; nothing when the file is missing,
// cannot be read or its first line is empty.
std::optional<QString> ReadFirstLine(const QString& path);

// The tick of the bell. The window calls Tick on every timer event; when it returns true the window
// plays BellSound, shows BellMessage and, once the message is closed, calls MessageClosed and lists
// today's patients.
class NewPrescriptionBell {
public:
    using Reader = std::function<std::optional<QString>(const QString& path)>;
    explicit NewPrescriptionBell(Reader reader = ReadFirstLine);

    // One tick. Nothing is read while the bell is off or its message is still open. A count whose
    // number equals the last one read (" 5 " after "5") stays silent; a different number rings, and
    // an unread, missing or empty file changes nothing. The count of an earlier day therefore rings
    // once after start-up, since nothing has been read yet.
    bool Tick(bool bellOn, const QString& countFile);

    // The message of the last ring was closed: its count becomes the one last read.
    void MessageClosed();

    bool MessageOpen() const { return pending_.has_value(); }
    const QString& LastSeenCount() const { return lastSeen_; }

private:
    Reader reader_;
    QString lastSeen_;
    std::optional<QString> pending_; // the count that rang, while its message is open
};

} // namespace yz
