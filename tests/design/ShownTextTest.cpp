// The part of a record's text a label is handed: whole when short, else cut after a whole
// character with an ellipsis.
#include "design/ShownText.h"

#include <gtest/gtest.h>

// Runs shownPart over a table of texts and limits. Limits count UTF-16 units, and the added
// ellipsis comes on top: eight letters with limit 5 give five letters plus the ellipsis. A limit
// that falls inside a character moves the cut back before it, so "abcde" with an accent on the e
// gives "abcd…". Only when no earlier boundary exists, as with 100 accents on one letter, is the
// cut made at the limit itself.
TEST(ShownText, CutsLongTextsAfterAWholeCharacter) {
    const QString acute = QStringLiteral("\u0301");
    const QString smile = QStringLiteral("😀");
    const struct {
        const char* name;
        QString text;
        qsizetype most;
        QString expected;
    } cases[] = {
        {"short text whole", QStringLiteral("Купить хлеб"), 20, QStringLiteral("Купить хлеб")},
        {"exactly the limit", QStringLiteral("abcde"), 5, QStringLiteral("abcde")},
        {"long text cut", QStringLiteral("abcdefgh"), 5, QStringLiteral("abcde…")},
        {"mark kept with its letter", QStringLiteral("abcde") + acute + QStringLiteral("fg"), 5,
         QStringLiteral("abcd…")},
        {"pictograph never halved", QStringLiteral("ab") + smile + smile, 3, QStringLiteral("ab…")},
        {"right to left", QStringLiteral("שלום עולם"), 4, QStringLiteral("שלום…")},
        {"one cluster longer than the window", QStringLiteral("a") + acute.repeated(100), 50,
         QStringLiteral("a") + acute.repeated(49) + QStringLiteral("…")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownPart(c.text, c.most), c.expected) << c.name;
}
