// The new-prescription bell: a save that adds a prescription to the archive writes a new second line, its
// mark, into Kqtz.ini (under the day's count on the first, a plain number); a workstation with the bell
// on reads the file every few seconds and rings when that mark differs from the one it read before. A
// re-save, dispensing or a deletion keeps the file's mark; in a file of the count alone it puts the
// neutral line under a changed count, which never rings. A file of the count alone (from before the mark,
// or written by hand) rings when its number differs from the count read before.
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

// The second line a count rewritten in a file without a mark goes over: it tells of no new prescription.
// A mark (number, time and random part, separated by blanks) never takes this form.
inline const QString NeutralMark = QStringLiteral("-");

// The count file as read: its first line, the day's count, and its second, the mark of the newest
// prescription added to the archive, NeutralMark, or "" in a file of the count alone.
struct CountFileReading {
    enum class State {
        Missing,    // there is no file
        Unreadable, // a file that cannot be opened, or whose first line is empty
        Read,
    };
    State state = State::Missing;
    QString count;
    QString latest;

    bool operator==(const CountFileReading&) const = default;
};

CountFileReading ReadCountFile(const QString& path);

// Whether a reading tells of another new prescription than `before`: it carries a mark other than the one
// before; it has no second line and its count's number differs from the one before (" 5 " after "5" is
// the same). A reading with NeutralMark never does.
bool TellsOfNewPrescription(const CountFileReading& before, const CountFileReading& now);

// The tick of the bell. The window calls Tick on every timer event; when it returns true the window
// plays BellSound, shows BellMessage and, once the message is closed, calls MessageClosed and lists
// today's patients.
class NewPrescriptionBell {
public:
    using Reader = std::function<CountFileReading(const QString& path)>;
    explicit NewPrescriptionBell(Reader reader = ReadCountFile);

    // The bell was switched on: the count file is read at once and only remembered (a missing file as
    // an empty one, so that a file a save writes later rings), so that what was saved before this moment
    // never rings and what is saved after it does, even before the first tick. When the file cannot be
    // read now, the first reading a tick takes stands in for it.
    void SwitchedOn(const QString& countFile);

    // One tick. Nothing is read while the bell is off or its message is still open. Without a reading
    // remembered (none taken at the switch, or the bell never switched on) the tick's reading is only
    // remembered. Afterwards a reading that tells of a new prescription rings; an unreadable file
    // changes nothing, and a missing one is silent and forgets nothing.
    bool Tick(bool bellOn, const QString& countFile);

    // The message of the last ring was closed: its reading becomes the one last read.
    void MessageClosed();

    bool MessageOpen() const { return pending_.has_value(); }

private:
    Reader reader_;
    std::optional<CountFileReading> lastSeen_; // none until a first reading is taken
    std::optional<CountFileReading> pending_;  // the reading that rang, while its message is open
};

} // namespace yz
