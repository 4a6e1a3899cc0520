#pragma once
// One record: a Markdown file with a front-matter header, as a plain value.

#include "storage/Header.h"
#include "storage/Keys.h"
#include "storage/Kind.h"
#include "storage/Original.h"

#include <QByteArray>
#include <QString>

#include <optional>

class FoldedText;
struct FoldedNeedle;

class Entry {
  public:
    QString path;      ///< vault-relative: "<kind folder>/<name>.md"; the identity
    Header meta;       ///< header keys and values, as read or set
    QString body;      ///< the Markdown text after the header, verbatim
    Original original; ///< the file's bytes as last read or written
    QByteArray index;  ///< folded search text (see `foldInto`), as `packFolded` keeps it

    Entry() = default;
    /// A new record not yet on disk, named after its title (or after `key` when given).
    Entry(Kind kind, const QString& title, const std::optional<QString>& key = std::nullopt);
    /// Reads the bytes of a vault file; nothing when they are not a record.
    static std::optional<Entry> read(const QString& path, const QByteArray& data);
    /// The file form of the record.
    QByteArray encoded() const { return encode(meta, body); }
    /// The file form of a record with this header and body.
    static QByteArray encode(const Header& meta, const QString& body);
    /// Names a new record's file after its current title (tasks, projects, notes, goals).
    void nameFile();

    const QString& id() const { return path; }

    // Value access. Setting a value turns line breaks into spaces; an empty value is not written.
    QString operator[](const QString& key) const { return meta.value(key); }
    QString get(const QString& key) const { return meta.value(key); }
    void set(const QString& key, const QString& value);

    QString title() const;
    void setTitle(const QString& title);
    QString uid() const { return get(Key::uid); }
    Kind kind() const;

    // Flags
    bool active() const;
    bool done() const;
    bool main() const;
    bool inbox() const;
    /// Whether the flag `key` holds "yes".
    bool flag(const QString& key) const;
    /// Writes "yes" for the flag, or leaves it out of the file.
    void setFlag(const QString& key, bool on);
    void setDone(bool on) { setFlag(Key::done, on); }
    void setMain(bool on) { setFlag(Key::main, on); }
    void setArchived(bool on) { setFlag(Key::archived, on); }
    bool closed() const { return flag(Key::closed); }
    void setClosed(bool on) { setFlag(Key::closed, on); }
    bool eveningAlternative() const;
    void setEveningAlternative(bool different);
    bool stuck() const;

    // Period captions
    /// The kind's noun, " · " and the key's date ("d MMM yyyy"), or the key as written when it is
    /// no day key.
    static QString periodLabel(Kind kind, const QString& key);
    /// The caption of a goal's period; "Цель" when its `period` names no kind.
    QString goalPeriodLabel() const;

    // Day records
    QString dayKey() const;
    bool started() const;
    bool isJournalDay() const;

    // Changes
    /// Sets the planned day, counting a move of an undone task to a later day.
    void reschedule(const QString& date);
    /// Recomputes the folded search text.
    void reindex();
    /// True when `needle`, folded as UTF-8 (`foldedUtf8`), is in the record's search text.
    bool matches(const FoldedNeedle& needle) const;
    /// `matches` for a needle prepared for this record alone.
    bool matches(QByteArrayView needle) const;
    /// Bodies longer than this (in UTF-16 units) keep no folded copy: a search folds them when
    /// it runs, so a very large record is held in memory once as text, not twice.
    static constexpr qsizetype largeBody = qsizetype(4) << 20;

    friend bool operator==(const Entry&, const Entry&) = default;

  private:
    QString stem() const;
    /// Starts the search text in `out`, a scratch buffer: the folded title and a space.
    void indexBeforeBody(FoldedText& out) const;
    /// Ends the search text in `scratch` after the folded body with the parts that follow it,
    /// and makes it the record's index.
    void indexAfterBody(FoldedText& scratch);
    /// The buffer each thread makes search texts in, so that making one leaves nothing behind.
    static FoldedText& indexScratch();
    /// A scratch buffer grown past this is dropped after use.
    static constexpr qsizetype kKeptScratch = 256 << 10;
};

/// Appends the UTF-8 of `text` to `out`, leaving `out` at its exact size.
void appendUtf8(QByteArray& out, const QString& text);
/// The header value quoted as a JSON string with the writer's escape set.
QByteArray quoteJson(QStringView value);
/// Decodes one RFC 8259 string ("..." with escapes); nothing when the text is not exactly one.
std::optional<QString> decodeJson(const QString& text);
/// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
/// U+10FFFF).
bool validUtf8(QByteArrayView bytes);
