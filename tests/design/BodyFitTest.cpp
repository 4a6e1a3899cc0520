// What of a record's body the editor's text field takes: all of an ordinary body, the
// beginning of one too large, lines cut after a whole character.
#include "design/BodyFit.h"

#include <gtest/gtest.h>

TEST(BodyFit, TooLargeBodiesShowTheirBeginning) {
    const QString acute = QStringLiteral("\u0301");
    EXPECT_TRUE(bodyEditable(QString()));
    EXPECT_TRUE(bodyEditable(QString(kEditableLine, u'a') + u'\n' + QString(kEditableLine, u'b')));
    EXPECT_FALSE(bodyEditable(u'x' + QString(kEditableLine + 1, u'a')));
    EXPECT_FALSE(bodyEditable(QStringLiteral("a\n").repeated(kEditableBody / 2 + 1)));

    const struct {
        const char* name;
        QString body;
        qsizetype most;
        qsizetype line;
        QString shown;
    } cases[] = {
        {"short lines whole", QStringLiteral("один\nдва\n"), 100, 10,
         QStringLiteral("один\nдва\n")},
        {"lines past the limit left out", QStringLiteral("один\nдва\nтри\n"), 6, 10,
         QStringLiteral("один\nдва\n…")},
        {"long line cut", QStringLiteral("abcdefgh\nij"), 100, 5, QStringLiteral("abcde…\nij")},
        {"cut keeps a mark with its letter", QStringLiteral("abcde") + acute + QStringLiteral("f"),
         100, 5, QStringLiteral("abcd…")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bodyBeginning(c.body, c.most, c.line), c.shown) << c.name;
}
