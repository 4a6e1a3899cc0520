// The palette, the theme setting and repainting on a switch without rebuilding widgets.
#include "DesignTestSupport.h"

#include "design/Color.h"
#include "design/Fonts.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/Surface.h"
#include "design/ThemedPalette.h"

#include <QLabel>
#include <QPainter>
#include <QSettings>
#include <QVBoxLayout>

namespace {

using design_test::LookTest;
using design_test::waitUntil;

// The name leaves out the alpha, so two colours that differ only in opacity give the same text;
// tests that care check alphaF separately. Qt writes the digits in lower case, hence the
// conversion.
QString hexOf(const QColor& c) {
    return c.name(QColor::HexRgb).toUpper();
}

TEST(ColorTest, HexMakesOpaqueSrgbFromTheBytes) {
    const QColor c = Color::hex(0x09634D).resolve(false);
    EXPECT_EQ(c.red(), 9);
    EXPECT_EQ(c.green(), 99);
    EXPECT_EQ(c.blue(), 77);
    EXPECT_EQ(c.alphaF(), 1.0f);
    // A colour made from a single value resolves to the same result in the light and the dark
    // appearance.
    EXPECT_EQ(Color::hex(0x09634D).resolve(true), c);
}

TEST(ColorTest, PaletteValues) {
    struct Row {
        const char* name;
        Color color;
        const char* light;
        const char* dark;
    };
    // Each row holds the light and the dark value. Pine is the one entry that is the same in both.
    const Row rows[] = {
        {"pine", Color::pine, "#0C6B52", "#0C6B52"},
        {"greenInk", Color::greenInk, "#09634D", "#98DFC0"},
        {"paper", Color::paper, "#FFFEFB", "#142522"},
        {"rail", Color::rail, "#F2F3EE", "#203430"},
        {"ink", Color::ink, "#202D29", "#FFFEFB"},
        {"muted", Color::muted, "#596963", "#B4C8C0"},
        {"mint", Color::mint, "#DCECE3", "#29483F"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(hexOf(row.color.resolve(false)), row.light);
        EXPECT_EQ(hexOf(row.color.resolve(true)), row.dark);
        EXPECT_EQ(row.color.resolve(false).alphaF(), 1.0f);
    }
    // The stored numbers are the packed 24-bit values in decimal: 9 * 65536 + 99 * 256 + 77 =
    // 615245, which is 0x09634D.
    EXPECT_EQ(Color::greenInk.light(), 615245);
    EXPECT_EQ(Color::greenInk.dark(), 10018752);
    // Text in the dark appearance uses the paper colour of the light one, so changing one of these
    // values means changing the other.
    EXPECT_EQ(Color::ink.resolve(true), Color::paper.resolve(false));
}

TEST(ColorTest, OpacityMultipliesAndStaysInRange) {
    EXPECT_NEAR(Color::ink.opacity(0.18).resolve(false).alphaF(), 0.18, 0.003);
    // Opacities combine by multiplication, 0.5 * 0.5 = 0.25; the second call does not replace the
    // first. The tolerance leaves room for rounding the alpha to a step of 1/255.
    EXPECT_NEAR(Color::ink.opacity(0.5).opacity(0.5).resolve(true).alphaF(), 0.25, 0.003);
    // A factor above 1 is held at full opacity.
    EXPECT_EQ(Color::ink.opacity(3).resolve(false).alphaF(), 1.0f);
    // Red is taken as given; a value past 24 bits cannot make an invalid colour.
    EXPECT_TRUE(Color::rgb(0x7FFFFFFF).isValid());
    EXPECT_TRUE(Color::rgb(-1).isValid());
}

class AppearanceTest : public LookTest {};

TEST_F(AppearanceTest, ThemeSettingChoosesTheAppearance) {
    struct Row {
        int theme;
        bool dark;
    };
    // Of these values only 1 is light; 2, 3 and even -1 are dark. The row with 1 comes again at
    // the end to cover the way back from dark.
    for (const Row& row :
         {Row{1, false}, Row{2, true}, Row{3, true}, Row{-1, true}, Row{1, false}}) {
        SCOPED_TRACE(row.theme);
        Appearance::shared().setTheme(row.theme);
        EXPECT_EQ(Appearance::shared().dark(), row.dark);
        // The number is stored as given, so 3 stays 3 although it looks the same as 2.
        EXPECT_EQ(QSettings().value(QStringLiteral("theme")).toInt(), row.theme);
        EXPECT_EQ(Color::ink.resolved(), Color::ink.resolve(row.dark));
        EXPECT_EQ(Color::pine.resolved(), Color::pine.resolve(false));
    }
}

TEST_F(AppearanceTest, ThemeZeroFollowsTheDesktopPalette) {
    // The palette belongs to the whole application, so the original is kept and put back at the
    // end for the tests that follow.
    const QPalette desktop = QGuiApplication::palette();
    Appearance::shared().setTheme(0);
    EXPECT_EQ(Appearance::shared().dark(), Appearance::desktopDark());

    QPalette night = desktop;
    night.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    night.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    // Dark is judged from the palette, here a window colour much darker than its text.
    QApplication::setPalette(night);
    EXPECT_TRUE(Appearance::desktopDark());
    // Theme 0 was chosen before the palette changed, so the appearance has to follow the desktop
    // without another call to setTheme.
    EXPECT_TRUE(Appearance::shared().dark());

    // A forced light theme ignores the dark desktop.
    Appearance::shared().setTheme(1);
    EXPECT_FALSE(Appearance::shared().dark());

    Appearance::shared().setTheme(0);
    QPalette day = desktop;
    day.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    day.setColor(QPalette::WindowText, QColor(0x10, 0x10, 0x10));
    QApplication::setPalette(day);
    EXPECT_FALSE(Appearance::shared().dark());
    QApplication::setPalette(desktop);
}

TEST_F(AppearanceTest, NotRecognisedAsDarkDrawsTheLightValue) {
    // A desktop palette with no difference between window and text is no dark appearance.
    const QPalette desktop = QGuiApplication::palette();
    // Equal greys for window and text leave nothing to tell dark from light, and such a tie must
    // resolve to light.
    QPalette flat = desktop;
    flat.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    flat.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    Appearance::shared().setTheme(0);
    QApplication::setPalette(flat);
    EXPECT_FALSE(Appearance::shared().dark());
    EXPECT_EQ(Color::greenInk.resolved(), Color::greenInk.resolve(false));
    QApplication::setPalette(desktop);
}

/// Counts its paints and paints in a themed colour.
class Swatch : public QWidget {
  public:
    int paints = 0;
    QColor drawn;

  protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        // The colour is resolved during painting, so a repaint is enough to pick up a new theme
        // and nothing is cached in the widget beforehand.
        drawn = Color::mint.resolved();
        QPainter(this).fillRect(rect(), drawn);
    }
};

TEST_F(AppearanceTest, SwitchingRepaintsTheSameWidgetsWithTheOtherValues) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* swatch = new Swatch;
    auto* label = new QLabel(QStringLiteral("Текст"));
    layout->addWidget(swatch);
    layout->addWidget(label);
    // The colour is set on the window only; the label must receive it through its palette.
    setForeground(&window, Color::ink);
    window.resize(200, 100);
    window.show();
    // Paint events arrive through the event loop, so the test has to wait for the first one before
    // it looks at the drawn colour.
    ASSERT_TRUE(waitUntil([&] { return swatch->paints > 0; }));
    EXPECT_EQ(swatch->drawn, Color::mint.resolve(false));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Color::ink.resolve(false));

    // Kept to compare after the switch: the same address means the label was updated in place and
    // not replaced.
    QWidget* const before = window.findChild<QLabel*>();
    // Taken just before the switch, so only a paint that happens after it satisfies the next wait.
    const int paints = swatch->paints;
    Appearance::shared().setTheme(2);
    ASSERT_TRUE(waitUntil([&] { return swatch->paints > paints; }));
    EXPECT_EQ(swatch->drawn, Color::mint.resolve(true));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Color::ink.resolve(true));
    EXPECT_EQ(window.findChild<QLabel*>(), before);

    Appearance::shared().setTheme(1);
    // Checked without waiting: the palette must be up to date as soon as setTheme returns, whereas
    // the painting above needs the event loop.
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Color::ink.resolve(false));
}

// The signal reports a change of appearance, not of the setting. From light, theme 1 changes
// nothing, 2 switches to dark, 3 stays dark and 1 switches back, which makes two signals.
TEST_F(AppearanceTest, SameThemeAgainChangesNothing) {
    int changes = 0;
    const auto c =
        QObject::connect(&Appearance::shared(), &Appearance::changed, [&] { ++changes; });
    Appearance::shared().setTheme(1);
    Appearance::shared().setTheme(2);
    Appearance::shared().setTheme(3); // still dark: no switch
    Appearance::shared().setTheme(1);
    // The handler refers to a local counter, while the shared object outlives this test, so the
    // connection must be cut before the counter goes out of scope.
    QObject::disconnect(c);
    EXPECT_EQ(changes, 2);
}

class ModifierTest : public LookTest {};

// A caption has no colour of its own: it takes the foreground set on its parent and lowers the
// alpha. The order of calls matters here, with the parent's colour set first and then changed
// afterwards to see the label follow.
TEST_F(ModifierTest, SubIsTheSurroundingForegroundAtSecondaryStrength) {
    QWidget parent;
    auto* label = new QLabel(QStringLiteral("Пояснение"), &parent);
    setForeground(&parent, Color::ink);
    sub(label);
    EXPECT_NEAR(fontPoints(label->font()), 14, 0.01);
    EXPECT_EQ(label->font().weight(), QFont::Normal);
    // The expected colour is built from the resolved parent colour and the shared opacity
    // constant, so the test keeps up if that constant changes.
    QColor expected = Color::ink.resolve(false);
    expected.setAlphaF(float(secondaryOpacity));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), expected);

    // The caption follows a change of the foreground around it, and of the appearance.
    setForeground(&parent, Color::greenInk);
    expected = Color::greenInk.resolve(false);
    expected.setAlphaF(float(secondaryOpacity));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), expected);
    // The alpha has to be applied again when the theme changes the colour underneath it.
    Appearance::shared().setTheme(2);
    expected = Color::greenInk.resolve(true);
    expected.setAlphaF(float(secondaryOpacity));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), expected);
}

TEST_F(ModifierTest, HeaderAndSecondaryLink) {
    QLabel title(QStringLiteral("Раздел"));
    header(&title);
    EXPECT_NEAR(fontPoints(title.font()), 17, 0.01);
    EXPECT_EQ(title.font().weight(), QFont::DemiBold);

    PlainButton link(QStringLiteral("Изменить"));
    secondaryLink(&link);
    EXPECT_TRUE(link.isFlat());
    // A button takes its text colour from ButtonText, not from WindowText as the labels do.
    EXPECT_EQ(link.palette().color(QPalette::ButtonText), Color::greenInk.resolve(false));
    EXPECT_NEAR(fontPoints(link.font()), 14, 0.01);
    EXPECT_EQ(link.font().weight(), QFont::Medium);
    Appearance::shared().setTheme(2);
    EXPECT_EQ(link.palette().color(QPalette::ButtonText), Color::greenInk.resolve(true));
}

TEST_F(ModifierTest, SurfaceDefaultsAndPadding) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* content = new QLabel(QStringLiteral("Карточка"));
    layout->addWidget(content);
    // The card takes the content's place in the layout and becomes its parent, so the content must
    // already be in the layout for the position check below to mean anything.
    Surface* card = surface(content);
    EXPECT_EQ(card->color(), Color::rail);
    EXPECT_EQ(card->radius(), 13);
    EXPECT_EQ(content->parentWidget(), card);
    EXPECT_EQ(layout->indexOf(card), 0);
    EXPECT_EQ(card->layout()->contentsMargins(), QMargins(16, 16, 16, 16));
    page.resize(300, 120);
    page.show();
    // Showing the page runs the layout, which turns the margins of 16 into a real position inside
    // the card.
    EXPECT_EQ(content->geometry().topLeft(), QPoint(16, 16));

    // This label has no parent or layout, so there is no place to take over and the card stands
    // alone.
    Surface* mint = surface(new QLabel(QStringLiteral("Мята")), Color::mint, 18);
    EXPECT_EQ(mint->color(), Color::mint);
    EXPECT_EQ(mint->radius(), 18);
    EXPECT_EQ(mint->layout()->contentsMargins(), QMargins(16, 16, 16, 16));
    // Nothing else owns this card, so the test deletes it, and the label inside goes with it as
    // its child.
    delete mint;
}

} // namespace
