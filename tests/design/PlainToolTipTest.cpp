// Tooltips carrying a record's text show it as written.
#include "design/PlainToolTip.h"
#include "design/Glyph.h"

#include <QTextDocument>
#include <gtest/gtest.h>

// Both tests check what a reader would see, not the exact markup: a string that looks like rich
// text is rendered through a QTextDocument and its plain text must equal the input, tags included.
// Ordinary text must come back unchanged.
TEST(PlainToolTip, TextThatLooksLikeMarkupIsShownAsWritten) {
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("Купить хлеб"), false},
        {QStringLiteral("a < b & c"), false},
        {QStringLiteral("<b>жирный</b> текст"), true},
        {QStringLiteral("<p>абзац"), true},
    };
    for (const auto& [text, looksRich] : cases) {
        const QString tip = plainToolTip(text);
        if (!looksRich) {
            // Plain text must not be escaped, since nothing would decode it: "a < b & c" would
            // show its entities letter by letter.
            EXPECT_EQ(tip, text) << text.toStdString();
            continue;
        }
        // What a rich-text tooltip would show is the text itself, tags included.
        QTextDocument shown;
        shown.setHtml(tip);
        EXPECT_EQ(shown.toPlainText(), text) << text.toStdString();
    }
}

TEST(PlainToolTip, GlyphTitlesAreNotReadAsMarkup) {
    Glyph g(QStringLiteral("star"), QStringLiteral("Завершить дело <b>x</b>"), [] {});
    QTextDocument shown;
    shown.setHtml(g.toolTip());
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("Завершить дело <b>x</b>"));
    EXPECT_EQ(g.accessibleName(), QStringLiteral("Завершить дело <b>x</b>"));
}
