#pragma once
// The bytes of a record's file as last read or written, kept in as little room as they allow.

#include "storage/Header.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

/// Nothing for a record not on disk; otherwise the file's bytes. Most files hold exactly what
/// encoding their record gives (every file the program wrote, and most edited by hand): for
/// those only the header and body as read are kept, shared with the record until it changes,
/// and the bytes are made again when asked for. Other files keep their bytes as they were.
class Original {
  public:
    Original() = default;
    Original(std::nullopt_t) {}
    // Out of line: inlined into every move of a record, the variant's moves draw false
    // "may be used uninitialized" warnings from the optimiser.
    Original(const Original&);
    Original(Original&&) noexcept;
    Original& operator=(const Original&);
    Original& operator=(Original&&) noexcept;
    ~Original();
    /// Exactly these bytes.
    Original(QByteArray bytes) : m_form(std::move(bytes)) {}
    /// The bytes `Entry::encode(header, body)` gives.
    static Original encoding(const Header& header, const QString& body);

    bool has_value() const { return !std::holds_alternative<std::monostate>(m_form); }
    explicit operator bool() const { return has_value(); }
    void reset() { m_form = std::monostate(); }
    /// The bytes; nothing when the record is not on disk.
    std::optional<QByteArray> bytes() const;
    /// The bytes of a record on disk (empty when it is not).
    QByteArray operator*() const { return bytes().value_or(QByteArray()); }
    /// Whether the bytes are kept as they were rather than made again from the record.
    bool holdsBytes() const { return std::holds_alternative<QByteArray>(m_form); }

    friend bool operator==(const Original& a, const Original& b);
    friend bool operator==(const Original& a, const std::optional<QByteArray>& b) {
        return a.bytes() == b;
    }
    friend bool operator==(const Original& a, const QByteArray& b) { return a.bytes() == b; }

  private:
    struct Parts {
        Header header;
        QString body;
    };
    std::variant<std::monostate, QByteArray, Parts> m_form;
};
