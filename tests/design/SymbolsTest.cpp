// The symbol registry: every name the interface uses has a drawing that paints.
#include "design/Symbols.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

namespace {

// Any alpha above zero counts, so a faint antialiased edge weighs as much as a solid pixel. The
// result is the area a drawing touched, not how dark it is.
int inkedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

QImage paintSymbol(const QString& name) {
    QImage image(40, 40, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory; without this fill, inkedPixels would count garbage,
    // and the check that an unknown name paints nothing could not hold.
    image.fill(Qt::transparent);
    QPainter p(&image);
    Symbols::paint(p, name, QRectF(0, 0, 40, 40), Qt::black);
    return image;
}

/// Symbol names written in the sources: literals shaped like symbol names on lines that pass
/// them to a symbol-taking call.
std::set<QString> namesUsedInSources() {
    static const QRegularExpression call(QStringLiteral("Glyph|[Ss]ymbol"));
    // The quotes must enclose the whole name: "chevron.left" is captured, while "Star" or
    // "star-fill" is not. Every such literal on a matching line is taken, so an unrelated
    // lower-case word there would need a drawing too.
    static const QRegularExpression literal(
        QStringLiteral("\"([a-z][a-z0-9]*(?:\\.[a-z0-9]+)*)\""));
    std::set<QString> names;
    QDirIterator it(QStringLiteral(OMBRINA_SOURCE_DIR),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        // Matching goes line by line, so a name is collected only when its literal stands on the
        // same line as the call.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (!call.match(line).hasMatch()) continue;
            for (auto m = literal.globalMatch(line); m.hasNext();)
                names.insert(m.next().captured(1));
        }
    }
    return names;
}

TEST(SymbolsTest, EveryNameUsedInTheSourcesHasADrawing) {
    const std::set<QString> used = namesUsedInSources();
    // The check box's tick is one such use, so the scan reaches the sources.
    EXPECT_TRUE(used.count(QStringLiteral("checkmark"))) << OMBRINA_SOURCE_DIR;
    // The check does not stop at the first failure, so one run reports every missing name.
    for (const QString& name : used)
        EXPECT_NE(Symbols::drawing(name), nullptr)
            << "no drawing for \"" << name.toStdString() << "\"";
}

TEST(SymbolsTest, TheInterfaceSymbolsAreAllDrawn) {
    // This list is kept by hand and does not depend on the source scan, so these names stay
    // covered however the code that uses them is written.
    const char* names[] = {
        "return",
        "checkmark",
        "xmark",
        "chevron.left",
        "chevron.right",
        "chevron.down",
        "sun.max",
        "timer",
        "pause.circle",
        "plus",
        "magnifyingglass",
        "ellipsis",
        "arrow.up.right",
        "person",
        "person.2",
        "pencil",
        "moon",
        "moon.stars",
        "clock",
        "circle",
        "checkmark.circle",
        "checkmark.circle.fill",
        "star",
        "star.fill",
        "envelope",
        "sunrise",
        "folder",
        "tray",
        "target",
        "play.circle",
        "paperclip",
        "lock",
        "list.bullet",
        "doc.text",
        "book",
        "arrow.uturn.forward",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QString n = QString::fromUtf8(name);
        // A missing drawing ends the whole test here, not just this pass of the loop.
        ASSERT_NE(Symbols::drawing(n), nullptr);
        // The canvas has 40 × 40 = 1600 pixels; more than 20 touched ones rule out a blank or
        // nearly blank drawing.
        EXPECT_GT(inkedPixels(paintSymbol(n)), 20);
        EXPECT_TRUE(Symbols::names().contains(n));
    }
}

TEST(SymbolsTest, DrawingsStayOnTheGrid) {
    // The grid runs from 0 to 20 on both axes. The extra 0.01 on each side, hence 20.02 for the
    // size, absorbs floating-point rounding in the bounds.
    const QRectF grid(-0.01, -0.01, 20.02, 20.02);
    for (const QString& name : Symbols::names()) {
        SCOPED_TRACE(name.toStdString());
        const Symbols::Drawing* d = Symbols::drawing(name);
        EXPECT_FALSE(d->lines.isEmpty() && d->areas.isEmpty());
        // united() ignores a null rectangle, so a drawing made only of lines or only of areas is
        // measured by the part it has. The check above has already reported a drawing with
        // neither.
        EXPECT_TRUE(grid.contains(d->lines.boundingRect().united(d->areas.boundingRect())));
    }
}

TEST(SymbolsTest, FilledVariantsAreHeavierAndUnknownNamesPaintNothing) {
    EXPECT_GT(inkedPixels(paintSymbol(QStringLiteral("star.fill"))),
              inkedPixels(paintSymbol(QStringLiteral("star"))));
    EXPECT_GT(inkedPixels(paintSymbol(QStringLiteral("checkmark.circle.fill"))),
              inkedPixels(paintSymbol(QStringLiteral("checkmark.circle"))));
    EXPECT_EQ(inkedPixels(paintSymbol(QStringLiteral("no.such.symbol"))), 0);
    EXPECT_EQ(Symbols::drawing(QStringLiteral("no.such.symbol")), nullptr);
}

TEST(SymbolsTest, TintedWithTheGivenColour) {
    const QPixmap pm =
        Symbols::pixmap(QStringLiteral("star.fill"), QColor(0xC6, 0x86, 0x2B), 20, 1);
    // At 20 pixels and ratio 1 this is the middle of the star, away from its antialiased edges, so
    // the tint can be compared exactly. QColor::rgb() leaves alpha out of the comparison.
    EXPECT_EQ(pm.toImage().pixelColor(10, 10).rgb(), QColor(0xC6, 0x86, 0x2B).rgb());
    // The filled check's tick is cut out, so the background shows through it.
    const QImage check =
        Symbols::pixmap(QStringLiteral("checkmark.circle.fill"), Qt::black, 40, 1).toImage();
    // At 40 pixels each grid unit is two pixels wide, so grid point (8.9, 13) falls on pixel (17,
    // 26), inside the tick.
    EXPECT_EQ(qAlpha(check.pixel(int(8.9 * 2), int(13 * 2))), 0);
    // Pixel (20, 6) is grid point (10, 3), on the disc above the tick, and shows that the disc
    // itself is opaque.
    EXPECT_EQ(qAlpha(check.pixel(20, 6)), 255);
}

} // namespace
