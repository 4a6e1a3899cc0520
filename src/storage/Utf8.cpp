// Checking and decoding UTF-8 in one pass, and folding what it decodes on the way.
#include "storage/Fold.h"
#include "storage/FoldedText.h"
#include "storage/Text.h"

#include <cstring>

namespace {

/// Takes nothing of what is decoded.
struct NoFold {
    void ascii(const char16_t*, quint64) {}
    void four(const char16_t*, quint64) {}
    void one(const char16_t*) {}
    void pair(const char16_t*) {}
    void finish(const char16_t*) {}
};

/// Folds the decoded text into a search text as `FoldedText::append` does: each simple letter
/// straight into its byte (or bytes, once the text is UTF-8), each run of other characters by the
/// general rule once the run ends.
class FoldInto {
  public:
    /// `bytes` is the size of the UTF-8 to decode: no simple letter's fold is longer than its
    /// UTF-8, so that much room is taken at once, and more only for a run of other characters.
    FoldInto(FoldedText& text, qsizetype bytes)
        : m_text(text), m_out(text.bytes()), m_first(m_out.size()), m_bytes(bytes),
          m_packed(text.packed()) {
        m_out.resize(m_first + bytes + 2);
        m_at = m_out.data() + m_first;
    }

    void ascii(const char16_t* at, quint64 word) {
        if (m_run) flush(at);
        // 'A'–'Z' in each byte take the 0x20 bit.
        constexpr quint64 bytes = 0x0101010101010101ull;
        const quint64 aboveZ = word + (0x7F - 'Z') * bytes;
        const quint64 fromA = word + (0x80 - 'A') * bytes;
        const quint64 lower = word | (((fromA & ~aboveZ) & (0x80 * bytes)) >> 2);
        std::memcpy(m_at, &lower, 8);
        m_at += 8;
    }

    void four([[maybe_unused]] const char16_t* at, [[maybe_unused]] quint64 units) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        quint64 folded;
        if (fold::foldFour(units, folded)) {
            if (m_run) flush(at);
            if (m_packed) {
                fold::writeFourPacked(folded, m_at);
                m_at += 4;
                m_cyrillic = true;
            } else {
                fold::writeFourUtf8(folded, m_at);
                m_at += 8;
            }
            return;
        }
        for (int k = 0; k < 4; ++k)
            one(at + k);
#endif
    }

    void one(const char16_t* at) {
        if (!fold::simpleLetter(*at)) {
            if (!m_run) m_run = at;
            return;
        }
        if (m_run) flush(at);
        if (m_packed) {
            *m_at = fold::kSimple.packed[*at];
            m_cyrillic |= uchar(*m_at) >= 0x80;
            ++m_at;
        } else {
            m_at += fold::foldSimpleInto(*at, m_at);
        }
    }

    void pair(const char16_t* at) {
        if (!m_run) m_run = at; // past U+FFFF: no simple letter
    }

    void finish(const char16_t* at) {
        if (m_run) flush(at);
        m_out.truncate(m_at - m_out.constData());
        if (m_cyrillic) m_text.tookCyrillic();
    }

    /// Drops what was folded: the bytes were no well-formed UTF-8.
    void undo() {
        if (!m_packedBefore.isNull()) {
            m_text.restorePacked(std::move(m_packedBefore));
            return;
        }
        m_out.truncate(m_first);
    }

  private:
    /// Folds the run of other characters that ends at `end`.
    void flush(const char16_t* end) {
        const QString folded = fold::foldRun(QStringView(m_run, end - m_run));
        m_run = nullptr;
        qsizetype used = m_at - m_out.constData();
        if (m_packed && !fold::packable(folded)) {
            // A character with no one-byte form: the text is UTF-8 from here on. What came
            // before the body is kept packed, in case the body turns out to be no UTF-8.
            m_packedBefore = QByteArray(m_out.constData(), m_first);
            m_out.truncate(used);
            m_text.widen();
            m_packed = false;
            used = m_out.size();
        }
        // Room for the run's bytes and, as before, for whatever else the text may still hold.
        const qsizetype room = used + 3 * folded.size() + m_bytes + 2;
        if (m_out.size() < room) m_out.resize(room);
        char* into = m_out.data() + used;
        m_at =
            m_packed ? fold::writePacked(folded, into, m_cyrillic) : fold::encodeUtf8(folded, into);
    }

    FoldedText& m_text;
    QByteArray& m_out;
    qsizetype m_first;
    qsizetype m_bytes;
    bool m_packed;
    bool m_cyrillic = false;
    QByteArray m_packedBefore; ///< the text before the body, when the body widened it
    char* m_at = nullptr;
    const char16_t* m_run = nullptr; ///< where the current run of other characters started
};

template <class Fold>
std::optional<QStringView> decode(QByteArrayView bytes, std::vector<char16_t>& units, Fold& fold) {
    const qsizetype n = bytes.size();
    // Every byte gives at most one unit (four bytes give two).
    if (units.size() < size_t(n)) units.resize(size_t(n));
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + n;
    char16_t* out = units.data();
    while (p < end) {
        // Runs of ASCII, eight bytes at a time.
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull) break;
            for (int k = 0; k < 8; ++k)
                out[k] = p[k];
            fold.ascii(out, word);
            p += 8;
            out += 8;
        }
        if (p == end) break;
        const unsigned char c = *p;
        if (c < 0x80) {
            *out = c;
            fold.one(out++);
            ++p;
            continue;
        }
        const qsizetype left = end - p;
        if (c >= 0xC2 && c <= 0xDF) {
            if (left < 2 || (p[1] & 0xC0) != 0x80) return std::nullopt;
            *out = char16_t(((c & 0x1F) << 6) | (p[1] & 0x3F));
            fold.one(out++);
            p += 2;
            // Words of Cyrillic letters are runs of two-byte forms, with single spaces between.
            bool word = true;
            while (word) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
                // Four two-byte forms at a time, one per 16-bit lane: a lead 110xxxxx other than
                // C0 and C1 (which would be overlong) then a continuation 10xxxxxx. Each lane's
                // bits make the unit it stands for in the same lane.
                while (end - p >= 8) {
                    constexpr quint64 lanes = 0x0001000100010001ull;
                    quint64 bytes;
                    std::memcpy(&bytes, p, 8);
                    if ((bytes & (0xC0E0 * lanes)) != 0x80C0 * lanes ||
                        (((bytes & (0x1E * lanes)) + 0x7FFF * lanes) & (0x8000 * lanes)) !=
                            0x8000 * lanes)
                        break;
                    const quint64 four =
                        ((bytes & (0x1F * lanes)) << 6) | ((bytes >> 8) & (0x3F * lanes));
                    std::memcpy(out, &four, 8);
                    fold.four(out, four);
                    out += 4;
                    p += 8;
                }
#endif
                // One by one up to the next ASCII character (the end of a word, mostly), so that
                // blocks start at words; a form of other length ends the run.
                for (;;) {
                    if (end - p < 2) {
                        word = false;
                        break;
                    }
                    const unsigned char lead = p[0];
                    if (lead < 0x80) {
                        *out = lead;
                        fold.one(out++);
                        ++p;
                        break;
                    }
                    if (lead < 0xC2 || lead > 0xDF || (p[1] & 0xC0) != 0x80) {
                        word = false;
                        break;
                    }
                    *out = char16_t(((lead & 0x1F) << 6) | (p[1] & 0x3F));
                    fold.one(out++);
                    p += 2;
                }
            }
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (left < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return std::nullopt;
            const char32_t cp =
                char32_t((c & 0x0F) << 12) | char32_t((p[1] & 0x3F) << 6) | char32_t(p[2] & 0x3F);
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
            *out = char16_t(cp);
            fold.one(out++);
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (left < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80)
                return std::nullopt;
            const char32_t cp = char32_t((c & 0x07) << 18) | char32_t((p[1] & 0x3F) << 12) |
                                char32_t((p[2] & 0x3F) << 6) | char32_t(p[3] & 0x3F);
            if (cp < 0x10000 || cp > 0x10FFFF) return std::nullopt;
            out[0] = QChar::highSurrogate(cp);
            out[1] = QChar::lowSurrogate(cp);
            fold.pair(out);
            out += 2;
            p += 4;
        } else {
            return std::nullopt;
        }
    }
    fold.finish(out);
    return QStringView(units.data(), out - units.data());
}

} // namespace

std::optional<QStringView> decodeUtf8(QByteArrayView bytes, std::vector<char16_t>& units) {
    NoFold none;
    return decode(bytes, units, none);
}

std::optional<QStringView> decodeUtf8Folding(QByteArrayView bytes, std::vector<char16_t>& units,
                                             FoldedText& folded) {
    FoldInto fold(folded, bytes.size());
    const std::optional<QStringView> text = decode(bytes, units, fold);
    if (!text) fold.undo();
    return text;
}
