// The folded search text kept as UTF-8 and searched as bytes, against the UTF-16 folding and
// search it must answer exactly like.
#include "storage/Entry.h"
#include "storage/FoldedText.h"
#include "storage/Snapshot.h"
#include "storage/Text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The UTF-16 fold and search, as they were before the search text became UTF-8.
namespace utf16 {
bool simpleLetter(char16_t c) {
    return c < 0x80 || (c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451;
}

char16_t foldSimple(char16_t c) {
    if (c == 0x0401 || c == 0x0451) return 0x0435;
    if (c == 0x0419 || c == 0x0439) return 0x0438;
    if ((c >= u'A' && c <= u'Z') || (c >= 0x0410 && c <= 0x042F)) return char16_t(c + 0x20);
    return c;
}

void foldRun(QStringView text, QString& out) {
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString kept;
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        char32_t c = decomposed.at(i).unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < decomposed.size() &&
            decomposed.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(decomposed.at(i), decomposed.at(i + 1));
            width = 2;
        }
        if (QChar::category(c) != QChar::Mark_NonSpacing)
            kept.append(decomposed.constData() + i, width);
        i += width - 1;
    }
    out.append(kept.toCaseFolded());
}

void foldInto(QStringView text, QString& out) {
    const char16_t* units = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype end = i;
        if (simpleLetter(units[i])) {
            while (end < n && simpleLetter(units[end]))
                out.append(QChar(foldSimple(units[end++])));
        } else {
            while (end < n && !simpleLetter(units[end]))
                ++end;
            foldRun(QStringView(units + i, end - i), out);
        }
        i = end;
    }
}

QString folded(const QString& text) {
    QString out;
    foldInto(text, out);
    return out;
}

QString index(const Entry& e) {
    QString out;
    foldInto(e.title(), out);
    const QString none;
    const QString parts[] = {e.body.size() > Entry::largeBody ? none : e.body,
                             e.get(QStringLiteral("date")), e.get(QStringLiteral("review")),
                             e.get(QStringLiteral("toSelf"))};
    for (const QString& part : parts) {
        out.append(u' ');
        foldInto(part, out);
    }
    return out;
}

bool matches(const Entry& e, const QString& needle) {
    if (index(e).contains(needle)) return true;
    return e.body.size() > Entry::largeBody && utf16::folded(e.body).contains(needle);
}
} // namespace utf16

QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

Entry record(const QString& title, const QString& body, const QString& review = QString()) {
    Entry e(Kind::note, title);
    e.body = body;
    e.set(QStringLiteral("review"), review);
    e.reindex();
    return e;
}

/// Texts where folding changes lengths, drops marks or meets characters past the BMP.
const char* const kTexts[] = {
    "Ёлка, ЁЖИК и ёмкость; Йошкар-Ола",
    "ΟΔΥΣΣΕΥΣ οδυσσευς Σίσυφος",                    // Greek capital, small and final sigma
    "Straße STRASSE Maß ẞ",                         // ß and the capital sharp s
    "İstanbul ISTANBUL ıslak Iğdır",                // Turkish dotted and dotless i
    "Cafe\u0301 cafe\u0301\u0301 e\u0308 n\u0303o", // combining marks after plain letters
    "й\u0306 е\u0308 ё\u0301",                      // marks after the Cyrillic fast-path letters
    "😀 план 🎉 𝔘𝔫𝔦𝔠𝔬𝔡𝔢 𐐀𐐨 ﬁnal Å Ω",                 // supplementary plane, ligature, compatibility
    "ǅungla ǆ ǈ ΐ ﬃ", // title case digraphs, folds longer than the letter
    "",
};

const char* const kQueries[] = {
    "",         "ё",        "е",     "елка",  "ЁЛКА", "иошкар",  "Й",      "Σ",       "ς", "σ",
    "οδυσσευς", "ΟΔΥΣΣΕΥΣ", "ß",     "ss",    "ẞ",    "strasse", "straße", "maß",     "i", "ı",
    "İ",        "istanbul", "iğdır", "igdir", "é",    "cafe",    "cafe ",  "ё\u0301", "😀", "😀 план",
    "🎉",        "𝔘",        "𝔲",     "𐐨",     "𐐀",    "fi",      "final",  "ﬁ",       "å", "ω",
    "ǆ",        "dž",       "ffi",   "ΐ",     "ι",    "a",       " ",      "x",
};

// Kept packed or as UTF-8 as `packFolded` keeps the fold: the title, the body or the review may
// each hold the first character with no one-byte form.
TEST(SearchText, TheIndexIsTheUtf16FoldAsUtf8) {
    for (const char* review : {kTexts[0], kTexts[1], ""}) {
        for (const char* title : kTexts) {
            for (const char* body : kTexts) {
                const Entry e = record(s(title), s(body), s(review));
                const QString expected = utf16::index(e);
                ASSERT_EQ(e.index, packFolded(expected.toUtf8()))
                    << title << " | " << body << " | " << review;
                ASSERT_EQ(decodeFolded(unpackFolded(e.index)), expected);
            }
        }
    }
    EXPECT_EQ(folded(s("ΟΔΥΣΣΕΥΣ ς")), utf16::folded(s("ΟΔΥΣΣΕΥΣ ς")));
}

// Letters are folded four at a time while all four are in А–я: every character below U+0500 in
// each place of such a block, between capitals, small letters and й.
TEST(SearchText, EveryCharacterInEveryPlaceOfAFourLetterBlock) {
    const QString around = s("ЖйЯаЙп");
    for (char32_t c = 1; c < 0x500; ++c) {
        for (qsizetype place = 0; place < 5; ++place) {
            QString text = around;
            text.insert(place, QChar(char16_t(c)));
            ASSERT_EQ(foldedUtf8(text), utf16::folded(text).toUtf8())
                << "U+" << std::hex << quint32(c);
        }
    }
}

/// Texts whose letters are decoded and folded eight ASCII bytes or four two-byte forms at a time,
/// with other characters before, inside and after such blocks.
const char* const kBlockTexts[] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefgh [\\]^_`@{|}~ 0123456789",
    "ДОСТОПРИМЕЧАТЕЛЬНОСТЬ достопримечательность ЙЙЙЙЙЙЙЙ ЁЁЁЁЁЁЁЁ",
    "ЖЖЖЖÉ ÉЖЖЖЖ ЖЖÉЖЖЖЖ ЖЖЖЖ\u0301ЖЖЖЖ Ѐѐ ЀЖЖЖ ЖЖЖѐ ђЖЖЖЖ",
    "«Ёлка» — ЖЖЖЖ… №5 ΣΣΣΣ ßßßß ЖЖЖЖ😀ЖЖЖЖ 😀ABCDEFGH😀",
    "E\u0301E\u0301E\u0301E\u0301ABCDEFGH\u0301ЖЖЖЖ\u0306",
};

// A record read from its file gets its search text as its body is decoded: the same bytes as
// folding the record's parts after the read.
TEST(SearchText, TheIndexMadeWhileReadingIsTheIndexOfTheRecord) {
    QStringList texts;
    for (const char* text : kTexts)
        texts << s(text);
    for (const char* text : kBlockTexts)
        texts << s(text);
    for (const QString& review : {texts[0], texts[1]}) {
        for (const QString& title : texts) {
            for (const QString& body : texts) {
                Entry e = record(title, body, review);
                e.set(QStringLiteral("date"), QStringLiteral("2026-12-19"));
                const auto read = Entry::read(QStringLiteral("Заметки/n.md"), e.encoded());
                ASSERT_TRUE(read);
                ASSERT_EQ(read->index, packFolded(utf16::index(*read).toUtf8()))
                    << title.toStdString() << " | " << body.toStdString();
            }
        }
    }
    // A body past the size decoded in the shared buffer is folded after the read.
    const Entry large = record(s("Большая"), s("Начало ") + QString(3 << 18, u'Ж'));
    const auto read = Entry::read(QStringLiteral("Заметки/n.md"), large.encoded());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->index, large.index);
}

// Every character below U+0500 in every place of a block of four two-byte forms and of eight
// ASCII bytes, decoded and folded in one pass after a packed and an ASCII start; bytes that are
// no UTF-8 leave the fold as it was, also when a character before them had turned it to UTF-8.
TEST(SearchText, DecodingAndFoldingAgreeWithFoldingTheDecodedText) {
    std::vector<char16_t> units;
    for (const QString& before : {s("before "), s("до ")}) {
        for (const QString& around : {s("ЖйЯаЙпЁё"), s("AbCdEfGhIjKl")}) {
            for (char32_t c = 1; c < 0x500; ++c) {
                for (qsizetype place = 0; place < 9; ++place) {
                    QString text = around;
                    text.insert(place, QChar(char16_t(c)));
                    FoldedText folded;
                    folded.append(before);
                    const auto decoded = decodeUtf8Folding(text.toUtf8(), units, folded);
                    ASSERT_TRUE(decoded);
                    ASSERT_EQ(*decoded, text);
                    ASSERT_EQ(folded.text(), packFolded((before + utf16::folded(text)).toUtf8()))
                        << "U+" << std::hex << quint32(c);
                }
            }
        }
    }
    for (const QByteArray& broken :
         {QByteArray("ЖЖЖЖ\xc1\xbf"), QByteArray("ABCDEFGH\xff"), QByteArray("É\xd0"),
          QByteArray("ЖЖσЖЖЖЖ\xff"), QByteArray("σ\xed\xa0\x80")}) {
        for (const QString& kept : {s("kept"), s("ёж"), s("σ")}) {
            FoldedText folded;
            folded.append(kept);
            const QByteArray before = folded.text();
            EXPECT_FALSE(decodeUtf8Folding(broken, units, folded));
            EXPECT_EQ(folded.text(), before);
            // What follows is folded as if the broken bytes had never been there.
            folded.append(s(" ёж"));
            EXPECT_EQ(folded.text(), packFolded(foldedUtf8(kept + s(" ёж"))));
        }
    }
}

// The search text folded part by part is the one `packFolded` makes of the parts' folded UTF-8,
// whichever part holds the first character with no one-byte form.
TEST(SearchText, PartsAppendedKeepTheFormOfTheWhole) {
    const QStringList parts = {s("Ёлка"), s("plain"), s("ΣΣ"),   s("ё\u0301ж"),
                               s("😀"),    s("Ѿѐ"),    QString(), s("ДОСТОПРИМЕЧАТЕЛЬНОСТЬ")};
    for (const QString& a : parts) {
        for (const QString& b : parts) {
            for (const QString& c : parts) {
                FoldedText text;
                text.append(a);
                text.append(' ');
                text.append(b);
                text.append(c);
                const QByteArray utf8 = foldedUtf8(a + u' ' + b + c);
                ASSERT_EQ(text.text(), packFolded(utf8)) << (a + u'|' + b + u'|' + c).toStdString();
                ASSERT_EQ(unpackFolded(text.text()), utf8);
            }
        }
    }
}

// Written out: what the folding makes of the letters whose cases or marks differ.
TEST(SearchText, FoldedLettersFindEachOther) {
    const Entry e = record(s("Ёлка у İstanbul"), s("Straße ΟΔΥΣΣΕΥΣ café 😀 ıslak"));
    const std::pair<const char*, bool> cases[] = {
        {"елка", true},
        {"ЁЛКА", true},
        {"istanbul", true},
        {"ς", true},
        {"οδυσσευς", true},
        {"cafe", true},
        {"😀", true},
        {"ıslak", true},
        {"islak", false},
        {"ı", true},
        {"straße", true},
        {"елка у istanbul", true},
        {"istanbul straße", true}, // across the title and the body
        {"😀😀", false},
    };
    for (const auto& [query, found] : cases)
        EXPECT_EQ(e.matches(foldedUtf8(s(query))), found) << query;
    EXPECT_EQ(e.matches(foldedUtf8(s("ss"))), utf16::matches(e, utf16::folded(s("ss"))));
}

TEST(SearchText, MatchesAsTheUtf16SearchDid) {
    for (const char* title : kTexts) {
        for (const char* body : kTexts) {
            const Entry e = record(s(title), s(body));
            for (const char* query : kQueries) {
                const QString q = s(query);
                ASSERT_EQ(e.matches(foldedUtf8(q)), utf16::matches(e, utf16::folded(q)))
                    << title << " | " << body << " | " << query;
            }
            // Needles cut out of the old index anywhere, halves of surrogate pairs included,
            // and reaching across the title, the body and the fields.
            const QString old = utf16::index(e);
            for (qsizetype from = 0; from < old.size(); from += 3) {
                for (qsizetype length : {1, 2, 5, 17}) {
                    const QString q = old.mid(from, length);
                    ASSERT_EQ(e.matches(foldedUtf8(q)), utf16::matches(e, utf16::folded(q)))
                        << title << " | " << body << " | " << q.toStdString();
                }
            }
            // A needle longer than all the text.
            EXPECT_FALSE(e.matches(foldedUtf8(old + old + QStringLiteral("z"))));
        }
    }
}

TEST(SearchText, RandomTextsAndNeedlesIncludingLoneSurrogates) {
    const QList<char32_t> pieces = {u'A',    u'z',   u' ',   0x0410, 0x0451,  0x0401,
                                    0x0419,  0x0306, 0x0301, 0x00DF, 0x1E9E,  0x0130,
                                    0x0131,  0x03A3, 0x03C2, 0xFB01, 0x1F600, 0x1D518,
                                    0x10400, 0xD83D, 0xDE00, 0xDC00, 0xD800};
    std::mt19937 rng(11);
    const auto text = [&](int most) {
        QString out;
        const int length = int(rng() % most);
        for (int k = 0; k < length; ++k) {
            const char32_t c = pieces[qsizetype(rng() % pieces.size())];
            if (c >= 0xD800 && c < 0xE000)
                out.append(QChar(char16_t(c))); // a lone surrogate
            else
                out.append(QString::fromUcs4(&c, 1));
        }
        return out;
    };
    for (int round = 0; round < 3000; ++round) {
        const Entry e = record(text(10), text(14), text(4));
        ASSERT_EQ(decodeFolded(unpackFolded(e.index)), utf16::index(e));
        const QString old = utf16::index(e);
        for (int k = 0; k < 6; ++k) {
            const qsizetype from = qsizetype(rng() % (old.size() + 1));
            const QString q = k < 3 ? old.mid(from, qsizetype(rng() % 5)) : text(4);
            ASSERT_EQ(e.matches(foldedUtf8(q)), utf16::matches(e, utf16::folded(q)))
                << e.title().toStdString() << " | " << e.body.toStdString() << " | "
                << q.toStdString();
        }
    }
}

TEST(SearchText, HalfAPairMatchesTheWholeCharacterAsBefore) {
    const QString smile = s("😀");
    const Entry e = record(s("a") + smile + s("b"), QString());
    // The UTF-16 search found a half of the pair; the byte search keeps that answer.
    for (const QString& q : {QString(smile.at(0)), QString(smile.at(1)), smile.at(1) + s("b"),
                             s("a") + smile.at(0), smile}) {
        EXPECT_TRUE(e.matches(foldedUtf8(q))) << q.size();
        EXPECT_EQ(e.matches(foldedUtf8(q)), utf16::matches(e, utf16::folded(q)));
    }
    EXPECT_FALSE(e.matches(foldedUtf8(smile.at(1) + s("a"))));
    EXPECT_FALSE(containsFolded("", foldedUtf8(QString(smile.at(0)))));
}

// The byte search looks at sixteen places at a time and at the rest one by one: every length
// of text and needle, and matches at every place, against a plain search.
TEST(SearchText, TheByteSearchAgreesWithAPlainOne) {
    const char alphabet[] = {'a', 'b', ' ', char(0xD0), char(0xD1), char(0xBD), char(0x81)};
    std::mt19937 rng(5);
    const auto bytes = [&](qsizetype length) {
        std::string out;
        for (qsizetype k = 0; k < length; ++k)
            out += alphabet[rng() % sizeof alphabet];
        return out;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string text = bytes(qsizetype(rng() % 90));
        std::string needle;
        if (round % 2 == 0 && !text.empty()) {
            const size_t from = rng() % text.size();
            needle = text.substr(from, 1 + rng() % 24);
        } else {
            needle = bytes(1 + qsizetype(rng() % 4));
        }
        ASSERT_EQ(containsFolded(QByteArrayView(text), QByteArrayView(needle)),
                  text.find(needle) != std::string::npos)
            << text << " | " << needle;
    }
}

TEST(SearchText, EmptyNeedlesAndTexts) {
    EXPECT_TRUE(containsFolded("", ""));
    EXPECT_TRUE(containsFolded("abc", ""));
    EXPECT_FALSE(containsFolded("", "a"));
    EXPECT_FALSE(containsFolded("ab", "abc"));
    const Entry blank;
    EXPECT_EQ(blank.matches(""), utf16::matches(blank, QString()));
    EXPECT_EQ(blank.matches("a"), utf16::matches(blank, QStringLiteral("a")));
}

// A search text of ASCII and U+0400–U+047F with some Cyrillic is kept one byte a character after
// a mark, any other as its UTF-8; searched either way, it answers as the byte search of the UTF-8.
TEST(SearchText, PackedTextsAnswerAsTheirUtf8) {
    const char* const texts[] = {
        "plain ascii text",
        "Ежик тело итог",
        // Long runs of two-byte letters, both lead bytes mixed, as a Russian text has them.
        "Съешь же ещё этих мягких французских булок, да выпей чаю; ЭХ, ЧУЖАК, ОБЩИЙ СЪЁМ ЦЕН",
        "Ёлка и йод, ЙОГА",
        "mixed ёж and jazz 42",
        "ѐ ђ ѡ ѿ Ѿ end", // the top of the range, the mark's own value among it
        "greek σ and ёж",
        "ёж 😀 smile",
        "е\u0308ж й\u0306", // marks the fold drops
        "ж",
        "",
    };
    const char* const needles[] = {
        "",     "ж",      "е",       "ё",    "й", "и",      "ascii",
        "text", " ",      "ёж",      "ж 😀",  "😀", "σ",      "ѿ",
        "Ѿ",    "\u0306", "е\u0308", "еж и", "z", "ёж and", "ѐ ђ ѡ ѿ ѿ end",
    };
    for (const char* raw : texts) {
        const QByteArray utf8 = foldedUtf8(s(raw));
        const QByteArray packed = packFolded(utf8);
        ASSERT_EQ(unpackFolded(packed), utf8) << raw;
        const QString units = decodeFolded(utf8);
        bool narrow = true;
        bool cyrillic = false;
        for (const QChar c : units) {
            cyrillic |= c.unicode() >= 0x0400 && c.unicode() <= 0x047F;
            narrow &= c.unicode() < 0x80 || (c.unicode() >= 0x0400 && c.unicode() <= 0x047F);
        }
        if (narrow && cyrillic) {
            EXPECT_EQ(packed.size(), units.size() + 1) << raw;
            EXPECT_EQ(packed.at(0), kPackedMark) << raw;
        } else {
            EXPECT_EQ(packed, utf8) << raw;
        }
        const Entry e = record(s(raw), QString());
        EXPECT_EQ(e.index, packFolded(foldedUtf8(e.title() + u' ' + u' ' + u' ' + u' ')));
        QList<QByteArray> queries = {utf8, utf8 + "z", "z" + utf8, utf8 + utf8};
        for (const char* needle : needles)
            queries.append(foldedUtf8(s(needle)));
        for (const QByteArray& needle : queries) {
            ASSERT_EQ(containsPacked(packed, FoldedNeedle(needle)), utf8.contains(needle))
                << raw << " | " << needle.toStdString();
            ASSERT_EQ(e.matches(FoldedNeedle(needle)), unpackFolded(e.index).contains(needle))
                << raw << " | " << needle.toStdString();
        }
        // Needles cut out anywhere, halves of a surrogate pair included, as the UTF-8 answers.
        for (qsizetype from = 0; from < units.size(); ++from) {
            for (qsizetype length = 1; from + length <= units.size(); ++length) {
                const QByteArray needle = foldedUtf8(units.mid(from, length));
                ASSERT_EQ(containsPacked(packed, FoldedNeedle(needle)),
                          containsFolded(utf8, needle))
                    << raw << " | " << from << "+" << length;
            }
        }
    }
    // The mark is no character of the text: a needle of the character that packs to the mark's
    // byte is found only where the text holds that character.
    const QByteArray mark = s("Ѿ").toUtf8();
    EXPECT_EQ(uchar(FoldedNeedle(mark).packed.at(0)), uchar(kPackedMark));
    EXPECT_FALSE(containsPacked(packFolded(s("жж").toUtf8()), FoldedNeedle(mark)));
    EXPECT_FALSE(containsPacked(packFolded(s("ж").toUtf8()), FoldedNeedle(mark + s("ж").toUtf8())));
    EXPECT_TRUE(containsPacked(packFolded(s("жѾ").toUtf8()), FoldedNeedle(mark)));
    EXPECT_TRUE(containsPacked(packFolded(mark), FoldedNeedle(mark)));
}

// A large body keeps no index of its own: it is folded when a search asks, with the same answer,
// and a needle does not reach from the title into it.
TEST(SearchText, ALargeBodyAnswersAsBefore) {
    const QString tail = s(" Ёлка ΟΔΥΣΣΕΥΣ Straße 😀 İstanbul");
    const Entry e =
        record(s("Заголовок"), s("Начало ") + QString(Entry::largeBody, u'я') + tail, s("Итог"));
    EXPECT_LT(e.index.size(), 64);
    const char* const queries[] = {
        "елка", "οδυσσευς σ", "😀 istanbul", "заголовок",    "заголовок начало",
        "итог", "начало яяя", "сосна",      "istanbul итог"};
    for (const char* query : queries) {
        const QString q = s(query);
        EXPECT_EQ(e.matches(foldedUtf8(q)), utf16::matches(e, utf16::folded(q))) << query;
    }
    EXPECT_TRUE(e.matches(foldedUtf8(s("Ёлка"))));
    EXPECT_FALSE(e.matches(foldedUtf8(s("заголовок начало"))));
    // At the limit the body is in the index, and a needle reaches from the title into it.
    const Entry small = record(s("Заголовок"), s("Начало ") + QString(Entry::largeBody - 7, u'я'));
    EXPECT_TRUE(small.matches(foldedUtf8(s("заголовок начало"))));
}

TEST(SearchText, TheSnapshotFindsWhatTheUtf16SearchFound) {
    Snapshot snap;
    for (const char* title : kTexts) {
        for (const char* body : kTexts) {
            Entry e = record(s(title), s(body));
            e.path = QString::number(snap.rows.size()); // a record without a title is its name
            e.reindex();
            snap.rows.insert(e.path, e);
        }
    }
    for (const char* query : kQueries) {
        const QString q = s(query);
        QStringList expected;
        if (!q.isEmpty())
            for (const Entry& e : snap.rows)
                if (utf16::matches(e, utf16::folded(q)) && expected.size() < 100)
                    expected << e.title() + u'|' + e.body;
        QStringList found;
        for (const Entry& e : snap.search(q))
            found << e.title() + u'|' + e.body;
        EXPECT_EQ(found.join(u'\n').toStdString(), expected.join(u'\n').toStdString()) << query;
    }
}

} // namespace
