// The record file format: what the writer produces reads back, and what the reader refuses.
#include "storage/Entry.h"
#include "storage/Text.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Upper case with hyphens, 36 characters. The uid tests below alter this string one way at a time,
// and the equality check on uid() in the byte-order mark test needs it spelled exactly as the file
// holds it.
const QString kUid = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");

// Header lines must bring their own line feeds: file("title: x\n") gives the opening line, the
// marker, "title: x", the closing line and then the body. Both parameters are C strings, so text
// ends at its first zero byte; tests that need a NUL append it to the result instead.
QByteArray file(const char* header, const char* body = "") {
    return QByteArray("---\nombrinaday: 1\n") + header + "---\n" + body;
}

// meta without the empty values, which the writer leaves out.
Header written(const Header& meta) {
    // A plain comparison with the record's own map would fail on a key such as "empty" below,
    // which never reaches the file and so cannot come back.
    Header out;
    for (auto it = meta.cbegin(); it != meta.cend(); ++it)
        if (!it.value().isEmpty()) out.insert(it.key(), it.value());
    // The reader reports the marker as a key like the others, so the expected map must hold it
    // even when the record that was written did not.
    out.insert(QStringLiteral("ombrinaday"), QStringLiteral("1"));
    return out;
}

// Checks two things at once: the bytes read back to the same record, and the record read encodes
// to the same bytes again, so the writer's form is stable under repeated saving. A failed ASSERT
// leaves only this helper, so a caller's loop goes on to its next case.
void expectRoundTrip(const Entry& e, const std::string& what) {
    const QByteArray bytes = e.encoded();
    const auto back = Entry::read(e.path, bytes);
    ASSERT_TRUE(back) << what << "\n" << bytes.toStdString();
    EXPECT_EQ(back->meta, written(e.meta)) << what;
    EXPECT_EQ(back->body.toUtf8(), e.body.toUtf8()) << what;
    EXPECT_EQ(back->original, bytes) << what;
    EXPECT_EQ(back->encoded(), bytes) << what;
}

} // namespace

TEST(EntryFormat, TrickyValuesAndBodiesSurviveAWriteAndARead) {
    const QString values[] = {
        QStringLiteral("plain"),
        QStringLiteral("\"quoted\""),
        QStringLiteral("back\\slash"),
        QStringLiteral("a/b//c"),
        QStringLiteral("\"starts with a quote"),
        QStringLiteral("ends with a quote\""),
        QString::fromUtf8("ctrl\x01\x02\t\b\f\x1f"
                          "end"),
        QStringLiteral("line\nfeed\rreturn"),
        QStringLiteral("Ёлка, йод — Привет"),
        QStringLiteral("emoji 👩‍👩‍👧 and 🇷🇺"),
        QStringLiteral("  padded  "),
        QStringLiteral("\\u0041 not an escape"),
        QStringLiteral("colon: inside: value"),
        QStringLiteral("---"),
    };
    // Only the first closing line ends the header, so "---" lines in a body are text. The writer
    // must also neither add a missing last line feed nor drop leading blank lines.
    const QString bodies[] = {
        QString(),
        QStringLiteral("Текст\n---\nпосле черты\n---\n"),
        QStringLiteral("no trailing newline"),
        QStringLiteral("\n\n  leading blank lines"),
        QStringLiteral("---\n"),
        QStringLiteral("emoji 👍 \"quotes\" \\ back"),
    };
    // Numbers the pairs in loop order, six bodies to a value. Case 17 is 2 * 6 + 5: the third
    // value, "back\slash", with the sixth body.
    int n = 0;
    for (const QString& v : values) {
        for (const QString& b : bodies) {
            Entry e;
            e.path = QStringLiteral("Дела/x.md");
            // Needed for the read: a header without a uid is refused.
            e.meta.insert(QStringLiteral("uid"), kUid);
            e.meta.insert(QStringLiteral("title"), v);
            // Doubling the value puts its end against its start, so quotes and backslashes at the
            // edges also occur in the middle.
            e.meta.insert(QStringLiteral("review"), v + v);
            e.meta.insert(QStringLiteral("empty"), QString());
            e.body = b;
            expectRoundTrip(e, "case " + std::to_string(n++) + ": " + v.toStdString());
        }
    }
}

TEST(EntryFormat, RandomRecordsSurviveAWriteAndARead) {
    // The fixed seed gives the same 300 records on each run, so a round number in a failure
    // message can be reproduced. Adding, removing or reordering a draw changes the records that
    // follow it.
    QRandomGenerator rng(20261218);
    // Whole code points, not UTF-16 units: the emoji is one element here but two QChars in the
    // string, so a random cut can never leave half a surrogate pair, which UTF-8 could not carry.
    const char32_t alphabet[] = {U'a',    U'Z', U'"', U'\\', U'/', U'\n', U'\r', U'\t',     U'\x01',
                                 U'\x1f', U' ', U'-', U':',  U'ё', U'Ж',  U'😀',  U'\u0301', U'{'};
    auto text = [&](int maxLen) {
        QString s;
        // bounded() excludes its upper limit, hence the + 1: text(12) gives 0 to 12 code points.
        // Length 0 is wanted too, as it yields empty values that the writer leaves out.
        const int len = rng.bounded(maxLen + 1);
        for (int i = 0; i < len; ++i) {
            const char32_t c = alphabet[rng.bounded(int(std::size(alphabet)))];
            s.append(QString::fromUcs4(&c, 1));
        }
        return s;
    };
    for (int round = 0; round < 300; ++round) {
        // No uid is set here, yet the reader insists on one, so the round trip relies on this
        // constructor to supply it.
        Entry e(Kind::task, text(20));
        for (int k = 0; k < 4; ++k)
            e.meta.insert(QStringLiteral("k%1").arg(k), text(12));
        e.body = text(60);
        expectRoundTrip(e, "round " + std::to_string(round));
    }
}

TEST(EntryFormat, WriterListsTheMarkerThenSortedQuotedKeys) {
    Entry e;
    e.path = QStringLiteral("Дела/x.md");
    // The output differs from this list in three ways: keys are sorted (created, title, uid), the
    // empty date is dropped, and the marker comes first, unquoted and as 1, although the record
    // says 7.
    e.meta = {{QStringLiteral("uid"), kUid},
              {QStringLiteral("title"), QStringLiteral("a/b \"c\"")},
              {QStringLiteral("date"), QString()},
              {QStringLiteral("created"), QStringLiteral("2025-03-09")},
              {QStringLiteral("ombrinaday"), QStringLiteral("7")}};
    e.body = QStringLiteral("Тело\n");
    EXPECT_EQ(e.encoded().toStdString(), "---\nombrinaday: 1\n"
                                         "created: \"2025-03-09\"\n"
                                         "title: \"a\\/b \\\"c\\\"\"\n"
                                         "uid: \"" +
                                             kUid.toStdString() +
                                             "\"\n"
                                             "---\nТело\n");

    // With no key left to write, a blank line stands between the marker and the closing line. The
    // writer does not ask for a uid; the reader would refuse these bytes for lacking one.
    Entry bare;
    bare.path = QStringLiteral("Дела/y.md");
    bare.meta = {{QStringLiteral("title"), QString()}};
    EXPECT_EQ(bare.encoded(), QByteArray("---\nombrinaday: 1\n\n---\n"));
}

TEST(EntryFormat, WriterOrdersKeysBeyondTheBasicPlaneByCodePoint) {
    // In UTF-16 the emoji's surrogates sort before U+E000; in the file it comes last.
    Entry e;
    // The expected order is uid, U+0451, U+E000, U+FF21, U+1F600. Comparing QStrings by unit would
    // put the emoji, whose first unit is D83D, ahead of E000. Comparing UTF-8 bytes gives
    // code-point order, since the lead bytes are EE, EF and F0.
    e.path = QStringLiteral("Дела/x.md");
    e.meta = {{QStringLiteral("uid"), kUid},
              {QStringLiteral("😀"), QStringLiteral("a")},
              {QStringLiteral("\uFF21"), QStringLiteral("b")},
              {QStringLiteral("\uE000"), QStringLiteral("c")},
              {QStringLiteral("ё"), QStringLiteral("d")}};
    EXPECT_EQ(e.encoded().toStdString(), "---\nombrinaday: 1\n"
                                         "uid: \"" +
                                             kUid.toStdString() +
                                             "\"\n"
                                             "ё: \"d\"\n"
                                             "\uE000: \"c\"\n"
                                             "\uFF21: \"b\"\n"
                                             "😀: \"a\"\n"
                                             "---\n");
    expectRoundTrip(e, "keys beyond the basic plane");
}

TEST(EntryFormat, ReaderUnquotesValuesByTheCheapestRuleThatFits) {
    // The key ends at the first colon, so "a: b: c" stays whole. The value is trimmed, then loses
    // its outer quotes if it has both and what lies between can be decoded. Decoding is all or
    // nothing: one bad escape or lone surrogate keeps the text as written, quotes included. An
    // unescaped inner quote is no obstacle, so "two" "strings" loses only the outermost pair.
    const std::pair<const char*, QString> cases[] = {
        {"title: plain words", QStringLiteral("plain words")},
        {"title:   padded  ", QStringLiteral("padded")},
        {"title: \"quoted\"", QStringLiteral("quoted")},
        {"title: \"a\\/b\"", QStringLiteral("a/b")},
        {"title: \"\\u0416\\u00e9\\ud83d\\ude00\"", QStringLiteral("Жé😀")},
        {"title: \"open only", QStringLiteral("\"open only")},
        {"title: \"bad \\x escape\"", QStringLiteral("\"bad \\x escape\"")},
        {"title: \"lone \\ud800 surrogate\"", QStringLiteral("\"lone \\ud800 surrogate\"")},
        {"title: \"two\" \"strings\"", QStringLiteral("two\" \"strings")},
        {"title: a: b: c", QStringLiteral("a: b: c")},
        {"title:", QString()},
    };
    for (const auto& [line, expected] : cases) {
        const QByteArray header = QByteArray(line) + "\nuid: " + kUid.toUtf8() + "\n";
        const auto e = Entry::read(QStringLiteral("Дела/x.md"), file(header.constData()));
        ASSERT_TRUE(e) << line;
        EXPECT_EQ(e->meta.value(QStringLiteral("title")), expected) << line;
        // value() also returns an empty string for a missing key, so for the bare "title:" line
        // only this check shows that the key was kept.
        EXPECT_TRUE(e->meta.contains(QStringLiteral("title"))) << line;
    }
}

TEST(EntryFormat, ReaderKeepsKeysAsWrittenAndTheBodyVerbatim) {
    // The uid is in lower case and unquoted, and a blank line precedes the closing line; the
    // reader accepts these though the writer's own output looks different.
    const QByteArray bytes = file(
        "uid: 0f8fad5b-d9cb-469f-a165-70867728950e\n title: spaced key\n\n", "Body\n---\nmore\n");
    const auto e = Entry::read(QStringLiteral("Заметки/n.md"), bytes);
    ASSERT_TRUE(e);
    // Values are trimmed but keys are not, so the leading space makes " title" a different key
    // from "title".
    EXPECT_EQ(e->meta.value(QStringLiteral(" title")), QStringLiteral("spaced key"));
    EXPECT_FALSE(e->meta.contains(QStringLiteral("title")));
    EXPECT_EQ(e->meta.value(QStringLiteral("ombrinaday")), QStringLiteral("1"));
    EXPECT_EQ(e->body, QStringLiteral("Body\n---\nmore\n"));
    EXPECT_EQ(e->original, bytes);
    EXPECT_FALSE(e->index.isEmpty());
}

TEST(EntryFormat, ReaderRefusesWhatIsNoRecord) {
    // Added to the cases about other faults so that a missing uid cannot be what gets them
    // refused.
    const QByteArray uid = "uid: " + kUid.toUtf8() + "\n";
    // The uid without hyphens is padded with four zeros to the usual 36 characters, so a length
    // check alone would let it through. A line of spaces is refused although an empty line is
    // accepted. The closing line needs its line feed even when no body follows, and a repeated key
    // is an error rather than the last value winning.
    const std::pair<const char*, QByteArray> cases[] = {
        {"CRLF line ends", "---\r\nombrinaday: 1\r\n" + uid + "---\r\n"},
        {"marker 2", "---\nombrinaday: 2\n" + uid + "---\n"},
        {"no marker", "---\n" + uid + "---\n"},
        {"repeated key", file(("title: a\ntitle: b\n" + uid).constData())},
        {"line without colon", file(("just words\n" + uid).constData())},
        {"blank-only line", file(("   \n" + uid).constData())},
        {"no closing line", "---\nombrinaday: 1\n" + uid},
        {"closing line without line feed", "---\nombrinaday: 1\n" + uid + "---"},
        {"no uid", file("title: x\n")},
        {"uid too short", file("uid: 0F8FAD5B-D9CB-469F-A165-70867728950\n")},
        {"uid without hyphens", file("uid: 0F8FAD5BD9CB469FA16570867728950E0000\n")},
        {"uid with braces", file("uid: {0F8FAD5B-D9CB-469F-A165-70867728950E}\n")},
        {"uid with a non-hex letter", file("uid: 0F8FAD5B-D9CB-469F-A165-70867728950G\n")},
        {"invalid UTF-8", file(("title: \xff\xfe\n" + uid).constData())},
        {"overlong UTF-8", file(("title: \xc0\xaf\n" + uid).constData())},
        {"encoded surrogate", file(("title: \xed\xa0\x80\n" + uid).constData())},
        {"truncated sequence", file(uid.constData(), "body \xe2\x82")},
        {"empty file", QByteArray()},
        {"plain Markdown", "# Heading\n\ntext\n"},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_FALSE(Entry::read(QStringLiteral("Дела/x.md"), bytes)) << what;
}

TEST(EntryFormat, ByteOrderMarkIsSkipped) {
    // The mark goes before the opening line, outside the header. Parsing skips it, but original
    // must still include its three bytes, or the file's content would not match what was read.
    const QByteArray bytes = "\xEF\xBB\xBF" + file(("uid: " + kUid.toUtf8() + "\n").constData());
    const auto e = Entry::read(QStringLiteral("Дела/x.md"), bytes);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->original, bytes);
}

TEST(EntryFormat, ValidUtf8AcceptsEveryPlaneAndRejectsMalformedForms) {
    // One character of each encoded length, 1 to 4 bytes, then the highest code point there is.
    EXPECT_TRUE(validUtf8(QStringLiteral("aЖ€😀\U0010FFFF").toUtf8()));
    EXPECT_FALSE(validUtf8("\xf4\x90\x80\x80")); // past U+10FFFF
    EXPECT_FALSE(validUtf8("\xe0\x80\xaf"));     // overlong
    EXPECT_FALSE(validUtf8("\x80"));             // lone continuation
    EXPECT_FALSE(validUtf8("\xf0\x9f\x98"));     // cut short at the end
}

// Every form at the edges of well-formed UTF-8, in a value and in the body: the reader takes the
// record exactly when the whole file is well-formed, and then holds the text the bytes encode.
TEST(EntryFormat, ReaderTakesExactlyTheWellFormedUtf8) {
    // Limits often depend on the second byte: ED 9F BF is U+D7FF, while ED A0 80 would be a
    // surrogate; F4 8F BF BF is U+10FFFF, while F4 90 is past the end. The NUL case gives its
    // length explicitly because a C string would stop after "a".
    const std::pair<const char*, QByteArray> accepted[] = {
        {"U+007F", "\x7f"},
        {"U+0080", "\xc2\x80"},
        {"U+07FF", "\xdf\xbf"},
        {"U+0800", "\xe0\xa0\x80"},
        {"U+D7FF, below the surrogates", "\xed\x9f\xbf"},
        {"U+E000, above the surrogates", "\xee\x80\x80"},
        {"U+FEFF inside the text", "\xef\xbb\xbf"},
        {"U+FFFF", "\xef\xbf\xbf"},
        {"U+10000", "\xf0\x90\x80\x80"},
        {"U+10FFFF", "\xf4\x8f\xbf\xbf"},
        {"NUL", QByteArray("a\0b", 3)},
        {"Cyrillic then ASCII", "Ёжик в тумане, and more ASCII text after it"},
        {"runs of two-byte forms", "Достопримечательность Ѐѐџ\xd4\xbfЀ\xdf\xbf\xc2\x80ЖЖЖЖЖ"},
    };
    const std::pair<const char*, QByteArray> refused[] = {
        {"overlong two bytes C0", "\xc0\xaf"},
        {"overlong two bytes C1", "\xc1\xbf"},
        {"overlong three bytes", "\xe0\x80\xaf"},
        {"overlong three bytes, highest", "\xe0\x9f\xbf"},
        {"overlong four bytes", "\xf0\x80\x80\xaf"},
        {"overlong four bytes, highest", "\xf0\x8f\xbf\xbf"},
        {"high surrogate", "\xed\xa0\x80"},
        {"low surrogate", "\xed\xbf\xbf"},
        {"surrogate pair encoded as two", "\xed\xa0\xbd\xed\xb8\x80"},
        {"U+110000", "\xf4\x90\x80\x80"},
        {"lead byte F5", "\xf5\x80\x80\x80"},
        {"lead byte FF", "\xff"},
        {"lone continuation", "\x80"},
        {"continuation after ASCII run", "abcdefgh\xbf"},
        {"two-byte form cut by ASCII", "\xd0"
                                       "a"},
        {"three-byte form cut by ASCII", "\xe2\x82"
                                         "a"},
        {"four-byte form cut by ASCII", "\xf0\x9f\x98"
                                        "a"},
        {"lead byte in place of a continuation", "\xd0\xd0\x96"},
        // The same faults among four or more two-byte forms, in each of their places.
        {"overlong C0 first of four", "\xc0\xafЖЖЖ"},
        {"overlong C1 last of four", "ЖЖЖ\xc1\xbfЖ"},
        {"continuation missing among four", "ЖЖ\xd0"
                                            "aЖЖЖ"},
        {"three-byte lead among two-byte forms", "ЖЖ\xe0\x96ЖЖЖ"},
        {"lead byte in place of a continuation among four", "ЖЖЖ\xd0\xd0ЖЖ"},
        {"two-byte forms cut at the end", "ЖЖЖЖЖЖЖ\xd0"},
    };
    const QByteArray uid = "uid: " + kUid.toUtf8() + "\n";
    for (const auto& [what, piece] : accepted) {
        // The piece is appended to the result of file(), not passed as its body argument, which
        // would cut the NUL case short. The "x" keeps U+FEFF from being the first thing decoded,
        // where Qt would drop it, and the "y" shows that decoding picks up correctly afterwards.
        const QByteArray inBody = file(uid.constData()) + "x" + piece + "y\n";
        const auto fromBody = Entry::read(QStringLiteral("Заметки/n.md"), inBody);
        ASSERT_TRUE(fromBody) << what;
        EXPECT_EQ(fromBody->body, QString::fromUtf8("x" + piece + "y\n")) << what;
        // The header is put together by hand for the same reason. The letters around the piece
        // keep it away from the ends of the value, where trimming applies.
        const QByteArray inValue =
            QByteArray("---\nombrinaday: 1\n") + uid + "title: t" + piece + "t\n---\nbody";
        const auto fromValue = Entry::read(QStringLiteral("Заметки/n.md"), inValue);
        ASSERT_TRUE(fromValue) << what;
        EXPECT_EQ(fromValue->title(), QString::fromUtf8("t" + piece + "t").trimmed()) << what;
    }
    // Each piece is tried where the input runs out, where more bytes follow and inside a header
    // value. A sequence cut short meets the end of the data in the first place and a line feed in
    // the others, so a reader must handle both.
    for (const auto& [what, piece] : refused) {
        EXPECT_FALSE(Entry::read(QStringLiteral("Дела/x.md"), file(uid.constData()) + piece))
            << what << " at the end of the body";
        EXPECT_FALSE(
            Entry::read(QStringLiteral("Дела/x.md"), file(uid.constData()) + piece + "\nmore"))
            << what << " inside the body";
        const QByteArray inValue =
            QByteArray("---\nombrinaday: 1\n") + uid + "title: " + piece + "\n---\nbody";
        EXPECT_FALSE(Entry::read(QStringLiteral("Дела/x.md"), inValue)) << what << " in a value";
        // The standalone check has to give the same verdict as the reader.
        EXPECT_FALSE(validUtf8(piece)) << what;
    }
}

TEST(EntryFormat, OnlyOneLeadingByteOrderMarkIsSkipped) {
    // Reads without trouble by itself, so the bytes put in front are what decides each case below.
    // After one mark is skipped, a second one stands where the opening "---" is expected.
    const QByteArray record = file(("uid: " + kUid.toUtf8() + "\n").constData(), "text");
    const std::pair<const char*, QByteArray> refused[] = {
        {"two marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + record},
        {"a mark alone", "\xEF\xBB\xBF"},
        {"half a mark", "\xEF\xBB" + record},
        {"a mark in UTF-16", "\xFF\xFE" + record},
    };
    for (const auto& [what, bytes] : refused)
        EXPECT_FALSE(Entry::read(QStringLiteral("Дела/x.md"), bytes)) << what;
    const auto marked = Entry::read(QStringLiteral("Дела/x.md"), "\xEF\xBB\xBF" + record);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->body, QStringLiteral("text"));
    EXPECT_EQ(marked->uid(), kUid);
}

// Random mixtures of well-formed and broken pieces at every position: the reader agrees with the
// byte-by-byte check and with Qt's decoding of the same bytes.
TEST(EntryFormat, ReaderAgreesWithTheByteCheckOnMixedInput) {
    // Broken pieces can join into valid text: "\xd0" then "\x80" is U+0400, and "\xe2\x82" then
    // "\x80" is U+2080. Whether an input is well-formed therefore has to be judged on the
    // assembled bytes, never piece by piece.
    const QByteArray pieces[] = {
        "a",
        "plain ascii words ",
        "\n",
        "---",
        "Ж",
        "Жжжж",
        "Достопримечательность",
        "ё",
        "\xc1\xbf",
        "\xd0",
        "€",
        "😀",
        "\xf4\x8f\xbf\xbf",
        "\xc0\x80",
        "\xed\xa0\x80",
        "\xf4\x90\x80\x80",
        "\x80",
        "\xe2\x82",
        "\xf0\x9f",
        "\xef\xbb\xbf",
        QByteArray(1, '\0'),
        "\\u0416",
        "\"",
    };
    // Qt's decoding drops a mark at the start of what it is given; the reader keeps every one.
    const auto decoded = [](const QByteArray& bytes) {
        // The dot takes the first position, so a mark after it decodes to U+FEFF like other text;
        // mid(1) then removes the dot.
        return QString::fromUtf8("." + bytes).mid(1);
    };
    QRandomGenerator random(24);
    const QByteArray head = "---\nombrinaday: 1\nuid: " + kUid.toUtf8() + "\ntitle: ";
    for (int round = 0; round < 2000; ++round) {
        QByteArray title;
        QByteArray body;
        // The count is drawn once, in the initializer, and counted down: 0 to 5 pieces for a
        // title, 0 to 11 for a body. Testing against random.bounded() in the condition would draw
        // again on each pass.
        for (int k = int(random.bounded(6)); k > 0; --k)
            title += pieces[random.bounded(int(std::size(pieces)))];
        for (int k = int(random.bounded(12)); k > 0; --k)
            body += pieces[random.bounded(int(std::size(pieces)))];
        // A line feed would end the title's line and leave the rest as a header line of its own,
        // which could be refused for want of a colon. Replacing it before the bytes are joined
        // leaves UTF-8 as the only ground for refusal.
        title.replace('\n', ' ');
        const QByteArray bytes = head + title + "\n---\n" + body;
        const auto e = Entry::read(QStringLiteral("Заметки/n.md"), bytes);
        // Holds in both directions: no broken input is taken and no well-formed one refused.
        // Percent encoding keeps control bytes and broken sequences readable in the message.
        ASSERT_EQ(e.has_value(), validUtf8(bytes)) << bytes.toPercentEncoding().constData();
        if (!e) continue;
        EXPECT_EQ(e->body, decoded(body)) << bytes.toPercentEncoding().constData();
        // Titles may begin or end with spaces, from the "plain ascii words " piece or a replaced
        // line feed, and the reader trims them.
        EXPECT_EQ(e->meta.value(QStringLiteral("title")), decoded(title).trimmed())
            << bytes.toPercentEncoding().constData();
    }
}

TEST(EntryFormat, TheBytesBesideARecordAreTheFilesOwnAndOnlyAHeaderTheWriterMakesOtherIsCopied) {
    // Quoted like the writer's output, and title sorts before uid, so title + uid is the writer's
    // form and uid + title is not.
    const QByteArray uid = "uid: \"" + kUid.toUtf8() + "\"\n";
    const QByteArray title = "title: \"Купить хлеб\"\n";
    // More lines than a layout kept in place holds, in reverse order.
    QByteArray many;
    // k40 down to k11, 30 lines. With the marker, uid and title the record has 33 keys, so 33 is
    // the kept size expected for that case.
    for (int k = 40; k > 10; --k)
        many += "k" + QByteArray::number(k) + ": v\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        // Kept beside the record: nothing, the order and form of its header lines (a byte a
        // line and one more), or a copy of the header's bytes.
        enum { nothing, layout, copy } kept;
    };
    // A layout suffices where lines differ from the writer's only in order, in missing quotes, in
    // an empty value or in a leading mark. Differences in spacing, blank lines, escapes or a
    // carriage return need the header copied. The last case has a body of 3 << 19 = 1572864 bytes,
    // and still only the layout of its three header keys may be kept.
    const Case cases[] = {
        {"the writer's own form", file(title + uid, "Текст\n"), Case::nothing},
        {"a value with escapes the writer makes", file("title: \"a\\/b \\\"c\\\"\"\n" + uid),
         Case::nothing},
        {"a body starting with a byte-order mark", file(title + uid, "\xEF\xBB\xBFтекст"),
         Case::nothing},
        {"keys in code-point order, U+E000 before U+1F600",
         file(title + uid + "\xEE\x80\x80: \"x\"\n\xF0\x9F\x98\x80: \"y\"\n"), Case::nothing},
        {"keys in UTF-16 order, U+1F600 before U+E000",
         file(title + uid + "\xF0\x9F\x98\x80: \"y\"\n\xEE\x80\x80: \"x\"\n"), Case::layout},
        {"a byte-order mark before the file", "\xEF\xBB\xBF" + file(title + uid), Case::layout},
        {"an unquoted value", file("done: yes\n" + title + uid), Case::layout},
        {"keys out of order", file(uid + title), Case::layout},
        {"many keys out of order", file(uid + many + title), Case::layout},
        {"a blank line inside the header", file(title + "\n" + uid), Case::copy},
        {"a blank line closing the header", file(title + uid + "\n"), Case::copy},
        {"two spaces after the colon", file("title:  \"Купить хлеб\"\n" + uid), Case::copy},
        {"an empty value", file("project: \"\"\n" + title + uid), Case::layout},
        {"an escape the writer does not make", file("title: \"\\u0041\"\n" + uid), Case::copy},
        {"a quote left unescaped", file("title: \"a\"b\"\n" + uid), Case::copy},
        {"a line ending in a carriage return", file("title: \"x\"\r\n" + uid), Case::copy},
        {"a body past the reader's scratch size under a header in another form",
         file(uid + title, QByteArray(3 << 19, 'z').constData()), Case::layout},
    };
    for (const Case& c : cases) {
        const auto e = Entry::read(QStringLiteral("tasks/x.md"), c.bytes);
        ASSERT_TRUE(e) << c.name;
        EXPECT_EQ(*e->original, c.bytes) << c.name;
        // The body is never kept twice: what is copied ends where the body begins.
        const qsizetype head = c.bytes.size() - e->body.toUtf8().size();
        // The marker is among the keys, which accounts for the one byte beyond those of the other
        // header lines: uid + title gives three keys and a kept size of 3.
        const qsizetype lines = e->meta.size();
        EXPECT_EQ(e->original.keptSize(), c.kept == Case::copy     ? head
                                          : c.kept == Case::layout ? lines
                                                                   : 0)
            << c.name;
        // An edited body is no part of the bytes the file holds.
        Entry edited = *e;
        // Bytes rebuilt from the entry's current body would now end in the added word; original
        // must still yield those that were read.
        edited.body += QStringLiteral("ещё");
        EXPECT_EQ(*edited.original, c.bytes) << c.name;
    }
}
