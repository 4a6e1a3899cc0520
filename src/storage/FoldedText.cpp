// Folding a search text straight into the form it is kept in.
#include "storage/FoldedText.h"

#include "storage/Fold.h"
#include "storage/Text.h"

using namespace fold;

void FoldedText::clear() {
    m_bytes.resize(1);
    m_packed = true;
    m_cyrillic = false;
}

void FoldedText::append(char ascii) {
    m_bytes.append(ascii);
}

void FoldedText::append(QStringView text) {
    if (!m_packed) {
        foldInto(text, m_bytes);
        return;
    }
    const char16_t* units = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Simple letters take a byte each.
        const qsizetype at = m_bytes.size();
        m_bytes.resize(at + (n - i));
        char* into = m_bytes.data() + at;
        i = foldSimpleRunPacked(units, i, n, into, m_cyrillic);
        m_bytes.truncate(into - m_bytes.constData());
        if (i == n) break;
        qsizetype end = i;
        while (end < n && !simpleLetter(units[end]))
            ++end;
        const QString run = foldRun(QStringView(units + i, end - i));
        if (!packable(run)) {
            // From here on the text is UTF-8: what is packed so far, then the run and the rest.
            widen();
            const qsizetype from = m_bytes.size();
            m_bytes.resize(from + 3 * run.size());
            char* const start = m_bytes.data() + from;
            m_bytes.truncate(from + (encodeUtf8(run, start) - start));
            foldInto(text.sliced(end), m_bytes);
            return;
        }
        const qsizetype from = m_bytes.size();
        m_bytes.resize(from + run.size());
        writePacked(run, m_bytes.data() + from, m_cyrillic);
        i = end;
    }
}

void FoldedText::widen() {
    m_bytes[0] = kPackedMark;
    m_bytes = unpackFolded(m_bytes);
    m_packed = false;
}

void FoldedText::restorePacked(QByteArray bytes) {
    m_bytes = std::move(bytes);
    m_packed = true;
}

QByteArray FoldedText::text() const {
    // Copied out at its exact size: the buffer stays with its maker for the next text.
    if (!m_packed) return QByteArray(m_bytes.constData(), m_bytes.size());
    // ASCII alone is the same in either form, and kept without the mark.
    if (!m_cyrillic) return QByteArray(m_bytes.constData() + 1, m_bytes.size() - 1);
    QByteArray out(m_bytes.constData(), m_bytes.size());
    out[0] = kPackedMark;
    return out;
}

void FoldedText::release(qsizetype limit) {
    if (m_bytes.capacity() <= limit) return;
    m_bytes = QByteArray();
    clear();
}
