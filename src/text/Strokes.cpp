#include "text/Strokes.h"

#include "data/Shared.h"
#include "text/Blanks.h"
#include "text/Pinyin.h"

#include <memory>
#include <vector>

namespace yz {
namespace {

// Where each UTF-16 code unit first stands in one dictionary text, with what the scan takes from there:
// the code unit after it, and the run from after it up to the next "&".
struct StrokeIndex {
    QString text;
    std::vector<int> first;  // index of the first occurrence, -1 when the unit does not occur
    std::vector<int> runEnd; // index of the first "&" after that occurrence, -1 when there is none

    explicit StrokeIndex(const QString& dictionaryText)
        : text(dictionaryText), first(65536, -1), runEnd(65536, -1) {
        const int n = static_cast<int>(text.size());
        const QChar* d = text.constData();
        int nextAmp = -1;
        // From the end, so that the last write for a unit is its first occurrence.
        for (int i = n - 1; i >= 0; --i) {
            const char16_t u = d[i].unicode();
            first[u] = i;
            runEnd[u] = nextAmp;
            if (u == u'&')
                nextAmp = i;
        }
    }
};

// The index of the dictionary text last asked for. `seen` shares its data with that text, so asking again
// with the same string costs a pointer comparison; another string of the same content keeps the index.
const StrokeIndex& IndexFor(const QString& dictionaryText) {
    static QString seen;
    static std::unique_ptr<const StrokeIndex> index;
    if (index && seen.size() == dictionaryText.size() && seen.constData() == dictionaryText.constData())
        return *index;
    if (!index || index->text != dictionaryText)
        index = std::make_unique<const StrokeIndex>(dictionaryText);
    seen = dictionaryText;
    return *index;
}

QString WithoutLineBreaks(QString s) {
    s.remove(u'\r');
    s.remove(u'\n');
    return s;
}

} // namespace

QString StrokeCode(const QString& text, const QString& dictionaryText) {
    if (text.isEmpty() || dictionaryText.isEmpty())
        return QString();
    const StrokeIndex& index = IndexFor(dictionaryText);
    const QChar* d = index.text.constData();
    const int size = static_cast<int>(index.text.size());
    const qsizetype n = text.size();
    QString code;
    code.reserve(n + 16);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        const int p = index.first[u];
        if (p < 0)
            continue;
        if (i == n - 1 && n < 5) {
            const int end = index.runEnd[u];
            if (end > p)
                code.append(d + p + 1, end - p - 1);
        } else if (p + 1 < size) {
            code.append(d[p + 1]);
        }
    }
    return code;
}

QString StrokeCode(const QString& text) {
    return StrokeCode(text, Shared().StrokeDictionaryText);
}

QString StoredItemName(const QString& displayName) {
    QString s = displayName;
    s.replace(u'[', u'{');
    s.replace(u']', u'}');
    return s;
}

QString DisplayItemName(const QString& storedName) {
    QString s = storedName;
    s.replace(u'{', u'[');
    s.replace(u'}', u']');
    return s;
}

QString CatalogueSearchKey(const QString& namePart, const QString& initials, const QString& strokeCode) {
    QString key;
    key.reserve(namePart.size() + initials.size() + strokeCode.size() + 3);
    key.append(namePart).append(u'-').append(initials).append(u'-').append(strokeCode).append(u'$');
    return key;
}

QString CatalogueSearchKey(const QString& storedName) {
    return CatalogueSearchKey(storedName, PinyinInitials(storedName), StrokeCode(storedName));
}

QString CatalogueSearchKeyForEditedName(const QString& name, const QString& initialsCell) {
    const QString trimmed = WithoutLineBreaks(TrimBlanks(name));
    QString strokeSource = trimmed;
    strokeSource.remove(u'[');
    strokeSource.remove(u']');
    return CatalogueSearchKey(StoredItemName(trimmed), TrimBlanks(initialsCell), StrokeCode(strokeSource));
}

QString TemplateSearchKey(const QString& name, const QString& initials, const QString& strokeCode) {
    QString key;
    key.reserve(name.size() + initials.size() + strokeCode.size() + 1);
    key.append(name).append(initials).append(strokeCode).append(u'$');
    return key;
}

QString TemplateSearchKey(const QString& title) {
    return TemplateSearchKey(title, PinyinInitials(title), StrokeCode(title));
}

} // namespace yz
