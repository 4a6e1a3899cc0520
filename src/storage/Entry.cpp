// A record's accessors, its constructor and the naming of its file.
#include "storage/Entry.h"

#include "storage/Date.h"
#include "storage/FoldedText.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QTextBoundaryFinder>

namespace {

constexpr qsizetype kTitleGraphemes = 44;
// Well under the 255-byte name limit of Linux file systems, leaving room for the uid suffix.
constexpr qsizetype kBaseBytes = 200;

QString singleLine(const QString& value) {
    QString v = value;
    v.replace(u'\n', u' ');
    v.replace(u'\r', u' ');
    return v;
}

// The first `count` user-perceived characters of the text, cut at a grapheme boundary, and no
// more than `maxBytes` bytes of UTF-8.
QString firstGraphemes(const QString& text, qsizetype count, qsizetype maxBytes) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    qsizetype taken = 0;
    while (taken < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0) break;
        if (text.left(next).toUtf8().size() > maxBytes) break;
        end = next;
        ++taken;
    }
    return text.left(end);
}

// Four-digit years from the first whole year of the Gregorian calendar on, which the program's
// calendar counts by the same rule; earlier and longer years are left to the calendar itself.
constexpr int kFirstGregorianYear = 1583;

int digitsAt(QStringView text, qsizetype at, qsizetype count) {
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// True when the calendar reads the text as a day and gives the same key back ("%04d-%02d-%02d").
// Nearly every day file has a four-digit Gregorian year and is settled here; the calendar is asked
// only about the rare longer or earlier years.
bool isCalendarKey(const QString& key) {
    const qsizetype yearDigits = key.size() - 6;
    if (yearDigits < 4 || key[yearDigits] != u'-' || key[yearDigits + 3] != u'-') return false;
    const int month = digitsAt(key, yearDigits + 1, 2);
    const int day = digitsAt(key, yearDigits + 4, 2);
    if (month < 1 || month > 12 || day < 1) return false;
    const int year = yearDigits == 4 ? digitsAt(key, 0, 4) : -1;
    if (year >= kFirstGregorianYear) return day <= daysInMonth(year, month);
    const auto date = Date::parse(key);
    return date && date->key() == key;
}

bool isSplitPoint(char32_t c) {
    if (c == u'/' || c == u'\\' || c == u':' || c == u'\n' || c == u'\r') return true;
    const auto cat = QChar::category(c);
    return cat == QChar::Other_Control || cat == QChar::Other_Format;
}

// The file-name base of a title: no path separators, controls or leading dots.
QString fileBase(const QString& title) {
    const QString head = firstGraphemes(title, kTitleGraphemes, kBaseBytes);
    QString out;
    out.reserve(head.size());
    const QList<uint> codes = head.toUcs4();
    for (uint c : codes) {
        if (isSplitPoint(c))
            out.append(u' ');
        else
            out.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
    }
    out = clean(out);
    // A name starting with "." is hidden and would never be scanned back.
    while (out.startsWith(u'.'))
        out = clean(out.mid(1));
    return out;
}

QString newPath(Kind kind, const QString& title, const std::optional<QString>& key,
                const QString& uid) {
    QString stem;
    if (key) {
        stem = *key;
    } else {
        QString base = fileBase(title);
        if (base.isEmpty()) base = kind.storageName();
        stem = base + u'-' + uid.left(10);
    }
    return kind.rawValue() + u'/' + stem + QStringLiteral(".md");
}

} // namespace

Entry::Entry(Kind kind, const QString& title, const std::optional<QString>& key) {
    const QString uid = newUuid();
    path = newPath(kind, title, key, uid);
    meta.insert(Key::uid, uid);
    meta.insert(Key::created, Date::now().key());
    meta.insert(Key::marker, QStringLiteral("1"));
    meta.insert(Key::title, singleLine(title));
}

void Entry::nameFile() {
    if (original) return;
    const Kind k = kind();
    if (k != Kind::task && k != Kind::project && k != Kind::note && k != Kind::goal) return;
    path = newPath(k, title(), std::nullopt, newUuid());
}

void Entry::set(const QString& key, const QString& value) {
    meta.insert(key, singleLine(value));
}

bool Entry::flag(const QString& key) const {
    const auto it = meta.constFind(key);
    return it != meta.cend() && *it == Key::yes;
}

QString Entry::stem() const {
    const QString name = path.section(u'/', -1);
    return name.endsWith(QStringLiteral(".md")) ? name.left(name.size() - 3) : name;
}

QString Entry::title() const {
    const QString t = get(Key::title);
    return t.isEmpty() ? stem() : t;
}

void Entry::setTitle(const QString& title) {
    set(Key::title, title);
}

Kind Entry::kind() const {
    // The first path component that is not empty, read in place: every list asks for it.
    QStringView rest(path);
    while (rest.startsWith(u'/'))
        rest = rest.mid(1);
    const qsizetype slash = rest.indexOf(u'/');
    return Kind::fromRawValue(slash < 0 ? rest : rest.left(slash)).value_or(Kind::note);
}

bool Entry::active() const {
    return !flag(Key::archived);
}
bool Entry::done() const {
    return flag(Key::done);
}
bool Entry::main() const {
    return flag(Key::main);
}

bool Entry::inbox() const {
    return kind() == Kind::task && get(Key::date).isEmpty() && get(Key::project).isEmpty() &&
           !done() && active();
}

bool Entry::eveningAlternative() const {
    return get(Key::eveningOutcome) == QLatin1String("different");
}

void Entry::setFlag(const QString& key, bool on) {
    set(key, on ? Key::yes : QString());
}

void Entry::setEveningAlternative(bool different) {
    set(Key::eveningOutcome, different ? QStringLiteral("different") : QStringLiteral("asPlanned"));
}

bool Entry::stuck() const {
    if (done() || !active()) return false;
    const auto moves = strictInteger(get(Key::moves));
    return moves && *moves > 1;
}

QString Entry::dayKey() const {
    return path.mid(4, path.size() - 7);
}

bool Entry::started() const {
    return flag(Key::closed) || flag(Key::resumed) || (original && !flag(Key::planned));
}

bool Entry::isJournalDay() const {
    if (kind() != Kind::day || !active() || !started()) return false;
    return isCalendarKey(dayKey());
}

void Entry::reschedule(const QString& date) {
    const QString old = get(Key::date);
    if (!done() && !old.isEmpty() && !date.isEmpty() && old < date) {
        const auto moves = strictInteger(get(Key::moves));
        const qint64 count = !moves ? 1 : (*moves < 999 ? *moves + 1 : 1000);
        set(Key::moves, QString::number(count));
    }
    set(Key::date, date);
}

void Entry::indexBeforeBody(FoldedText& out) const {
    out.clear();
    out.append(title());
    out.append(' ');
}

void Entry::indexAfterBody(FoldedText& scratch) {
    for (const QString& part : {get(Key::date), get(Key::review), get(Key::toSelf)}) {
        scratch.append(' ');
        scratch.append(part);
    }
    // Copied out at its exact size: shrinking the buffer it was made in would leave its tail
    // free beside the record, a hole in the heap no later record fills.
    index = scratch.text();
    // A buffer grown for a long body is given back rather than kept by the thread.
    scratch.release(kKeptScratch);
}

FoldedText& Entry::indexScratch() {
    thread_local FoldedText scratch;
    return scratch;
}

void Entry::reindex() {
    // Each part folded straight into the index as UTF-8, with no joined copy of them all and
    // no UTF-16 fold in between. A large body stays out of it; `matches` folds the body when a
    // search asks.
    FoldedText& out = indexScratch();
    indexBeforeBody(out);
    if (body.size() <= largeBody) out.append(body);
    indexAfterBody(out);
}

bool Entry::matches(const FoldedNeedle& needle) const {
    if (containsPacked(index, needle)) return true;
    return body.size() > largeBody && containsFolded(foldedUtf8(body), needle.utf8);
}

bool Entry::matches(QByteArrayView needle) const {
    return matches(FoldedNeedle(needle));
}
