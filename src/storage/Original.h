#pragma once
// The bytes of a record's file as last read or written, kept in as little room as they allow.

#include "storage/Header.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <variant>

/// Nothing for a record not on disk; otherwise the file's bytes. Most files hold exactly what
/// encoding their record gives (every file the program wrote, and most edited by hand): for
/// those only the header and body as read are kept, shared with the record until it changes,
/// and the bytes are made again when asked for. A file whose header is in another form (keys in
/// another order, values without quotes, a byte-order mark) keeps the order of its lines and
/// the form of each (quoted as the writer quotes, or bare) when they give its header back
/// exactly, and otherwise the bytes of its header as they were; either way beside the body as
/// read, which gives back the rest of the file exactly, since the body is the checked UTF-8
/// after the header decoded as it stands. Bytes handed over whole are kept as they are.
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
    /// `head` (a file's bytes up to its body) followed by the UTF-8 of `body`, where `header`
    /// is what was read from `head`. `lines` names the key of each header line after the
    /// marker in the order of the file, and whether its value was quoted.
    static Original asRead(QByteArrayView head, const Header& header, const QString& body,
                           std::span<const std::pair<const QString*, bool>> lines);

    bool has_value() const { return !std::holds_alternative<std::monostate>(m_form); }
    explicit operator bool() const { return has_value(); }
    void reset() { m_form = std::monostate(); }
    /// The bytes; nothing when the record is not on disk.
    std::optional<QByteArray> bytes() const;
    /// The bytes of a record on disk (empty when it is not).
    QByteArray operator*() const { return bytes().value_or(QByteArray()); }
    /// How many of the file's bytes are kept as they were, beside the record's parts.
    qsizetype keptSize() const;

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
    struct Headed {
        QByteArray head;
        QString body;
    };
    /// A header in another form that its items and this layout give back: a first byte of
    /// flags, then for each line after the marker its item's place and whether it was quoted.
    /// A layout of a few lines, as most are, is kept in place; a longer one apart. Neither
    /// form is larger than the others, so that a record holds no more room for them.
    struct Laid {
        static constexpr qsizetype kInPlace = 15;
        Header header;
        QString body;
        std::array<char, kInPlace> lines;
        quint8 size;
        QByteArrayView layout() const { return {lines.data(), size}; }
    };
    struct LongLaid {
        Header header;
        QString body;
        std::shared_ptr<const QByteArray> layout;
    };
    static QByteArray headOf(const Header& header, QByteArrayView layout);
    std::variant<std::monostate, QByteArray, Parts, Headed, Laid, LongLaid> m_form;
};
