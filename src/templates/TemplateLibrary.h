// The template library [个人模板] as the template window edits it: its five categories, the listing, the
// proposed sort key, the body's clean-up and layout on saving, and saving and deleting by the row's key.
#pragma once

#include <QList>
#include <QString>

namespace yz::templates {

// The categories the window edits, by the index of their option button.
enum Category { PersonalFormulas = 0, ClassicFormulas = 1, RecordPhrases = 2, WesternSets = 3, UsageNotes = 4 };
constexpr int CategoryCount = 5;

// The caption of option button `index`, which is also the [分类] value of its rows ("" out of range).
QString CategoryCaption(int index);
// Whether the body of a category is a herb list laid out in herb columns on saving (indexes 0 and 1).
bool IsHerbalCategory(int index);

// One listed row: its hidden key and its title.
struct ListedTemplate {
    qint64 key = 0;
    QString title;
    bool operator==(const ListedTemplate&) const = default;
};

struct TemplateListing {
    bool ok = true;
    QString error; // why the rows could not be read, in the user's words
    QList<ListedTemplate> rows;
};

// The rows of a category whose search key holds `filter` anywhere (every row of the category when it is
// empty), by sort key.
TemplateListing ListTemplates(const QString& category, const QString& filter);

// What the fields of the window hold for one entry. key 0: a new entry, not stored yet.
struct TemplateEntry {
    qint64 key = 0;
    QString serial;   // [序号]: the time the entry was started, "yyyyMMddhhmmss"
    QString title;    // [名称] as the title box holds it
    QString initials; // [拼音]
    QString body;     // [内容], CR LF line ends
    QString sortKey;  // [排序]
    QString category; // [分类]
};

// The stored row with this key: Found, Gone when there is none (deleted on another workstation), Failed
// when it cannot be read.
struct TemplateRead {
    enum class Status { Found, Gone, Failed };
    Status status = Status::Failed;
    QString error; // why the row could not be read, in the user's words
    TemplateEntry entry; // the row, when found
};
TemplateRead LoadTemplate(qint64 key);

// The number of rows of a category; ok = false when they cannot be counted.
struct TemplateCount {
    bool ok = false;
    QString error; // why they could not be counted, in the user's words
    int rows = 0;
};
TemplateCount CountTemplates(const QString& category);
// The sort key proposed for a new entry after `rowsInCategory` rows: the last three digits of the next
// number ("001", "042"; the 1000th entry gets "000").
QString ProposedSortKey(int rowsInCategory);

// The body as saving stores it: blanks and up to 21 line breaks at its end removed (blanks at its start
// too); for a herbal category 克 becomes g, 、 （ ） become blanks and the herbs are laid out in cells of
// `itemWidth`. `caret` is where the caret goes: after the laid-out herbs, else the start.
struct SavedBody {
    QString text;
    int caret = 0;
};
SavedBody NormaliseTemplateBody(const QString& body, bool herbal, int itemWidth);

// The search key of a title: the title box as typed, the initials, the title's stroke code, "$".
QString TemplateKeyOf(const QString& title, const QString& initials);

enum class SaveStatus {
    Stored,
    NeedsTitle, // a new entry with a blank title: nothing written
    Failed,     // the database could not be written
};
struct TemplateSave {
    SaveStatus status = SaveStatus::Failed;
    qint64 key = 0; // the stored row's key
};
// Stores the entry: updates the row of its key (the title stored trimmed, an empty one too), or adds a
// new row when the entry is new or its row is gone. The body is stored as given.
TemplateSave SaveTemplate(const TemplateEntry& entry);

// Deletes the row of this key. True when nothing failed (also when there was no such row).
bool DeleteTemplate(qint64 key);

} // namespace yz::templates
