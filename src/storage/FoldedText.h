#pragma once
// A record's search text folded together part by part, made straight in the form it is kept in.

#include <QByteArray>
#include <QStringView>

/// The search text of the parts appended so far, kept as `packFolded` would make it of their
/// folded UTF-8: one byte a character while every character has one (its first byte the place
/// of the mark), their UTF-8 from the first character that has none.
class FoldedText {
  public:
    FoldedText() { clear(); }

    /// Starts a new text.
    void clear();
    /// Appends the fold of `text`: what `foldInto` appends to the UTF-8.
    void append(QStringView text);
    /// Appends an ASCII character as it is (the space between parts).
    void append(char ascii);
    /// The search text, at its exact size.
    QByteArray text() const;
    /// Gives back a buffer grown past `limit` bytes.
    void release(qsizetype limit);

    // What a decoder folding as it goes writes through (storage/Utf8.cpp).

    /// True while the text is one byte a character.
    bool packed() const { return m_packed; }
    /// The bytes: in the packed form the first is the mark's place, then a byte a character.
    QByteArray& bytes() { return m_bytes; }
    /// Notes that a packed character above ASCII was written.
    void tookCyrillic() { m_cyrillic = true; }
    /// Turns the packed bytes (at their exact size) into UTF-8, for a character with no one-byte
    /// form to follow.
    void widen();
    /// Puts back the packed bytes `widen` turned into UTF-8.
    void restorePacked(QByteArray bytes);

  private:
    QByteArray m_bytes;
    bool m_packed = true;
    bool m_cyrillic = false;
};
