// Contrast of the look's own colours: texts at 4.5:1 and control edges at 3:1 against what they
// stand on, in both appearances, measured from the application's palette and from what the
// application's style draws.
#include "DesignTestSupport.h"

#include "design/AppStyle.h"
#include "design/Color.h"
#include "design/Contrast.h"
#include "design/Modifiers.h"
#include "design/ThemedPalette.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QImage>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTextCharFormat>

namespace {

using design_test::LookTest;

// Measures contrast ratios in the light and the dark theme and holds them to two thresholds, one
// for text and one for the edges of controls. Most tests compare colours taken from palettes; the
// last one draws real widgets and samples their pixels, which also covers what the style paints
// itself. The theme is shared by the whole application, so each loop sets it before reading a
// widget's palette, and the LookTest base puts the light theme back around each test.
constexpr double kText = 4.5;
constexpr double kEdge = 3.0;

class ContrastTest : public LookTest {
  protected:
    /// The widget drawn by the application's style in the application's palette of `dark`.
    QImage draw(QWidget& widget, bool dark) {
        // In setTheme, 2 is dark and 1 is light. It goes before the palette and the drawing, so
        // that colours looked up through Appearance match the palette given to the widget.
        Appearance::shared().setTheme(dark ? 2 : 1);
        widget.setStyle(&style);
        widget.setPalette(Appearance::applicationPalette(dark));
        widget.setAutoFillBackground(true);
        // The widget is never shown, and showing is what normally polishes it, so this is done by
        // hand before the grab.
        widget.ensurePolished();
        return widget.grab().toImage();
    }
    // setStyle() does not take ownership, so the style has to outlive the widgets; as a member it
    // does, since they are locals of the test bodies. The same object later answers the geometry
    // questions, so the sampled points match what it drew.
    AppStyle style;
};

// Fixed points of the formula (L1 + 0.05) / (L2 + 0.05): black on white gives 1.05 / 0.05 = 21,
// and a colour on itself gives 1. The grey gives 4.48, just under the text threshold, so a small
// error in the formula would show.
TEST(ContrastFormulaTest, KnownPairs) {
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 0.001);
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    // A translucent colour counts as blended over its background.
    QColor half(0, 0, 0);
    // Half-transparent black over white comes to about 127.5 per channel, next to 0x80; the
    // tolerance covers the rounding.
    half.setAlphaF(0.5f);
    EXPECT_NEAR(contrastRatio(half, Qt::white), contrastRatio(QColor(0x80, 0x80, 0x80), Qt::white),
                0.05);
}

TEST_F(ContrastTest, TheApplicationPaletteAndTheStylesColoursReadInBothThemes) {
    struct Pair {
        const char* name;
        QPalette::ColorRole foreground;
        QPalette::ColorRole background;
    };
    const Pair texts[] = {
        {"window text", QPalette::WindowText, QPalette::Window},
        {"field text", QPalette::Text, QPalette::Base},
        {"button text", QPalette::ButtonText, QPalette::Button},
        {"selected text", QPalette::HighlightedText, QPalette::Highlight},
        {"tooltip", QPalette::ToolTipText, QPalette::ToolTipBase},
        {"placeholder", QPalette::PlaceholderText, QPalette::Base},
        {"link", QPalette::Link, QPalette::Window},
        {"link in a field", QPalette::Link, QPalette::Base},
        {"text on the alternate rows", QPalette::Text, QPalette::AlternateBase},
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QPalette p = Appearance::applicationPalette(dark);
        // The inactive group is measured too, because a window that has lost the focus is still
        // read.
        for (const Pair& pair : texts)
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                EXPECT_GE(
                    contrastRatio(p.color(group, pair.foreground), p.color(group, pair.background)),
                    kText)
                    << pair.name;
        struct Edge {
            const char* name;
            QColor edge;
            QColor background;
            double least;
        };
        // Each row carries its own threshold. The tick is held to the stricter one for text, since
        // it is a thin mark that has to be made out inside its box.
        const Edge edges[] = {
            {"box on the window", AppStyle::edge(dark), p.color(QPalette::Window), kEdge},
            {"box on a field", AppStyle::edge(dark), p.color(QPalette::Base), kEdge},
            {"box on a button", AppStyle::edge(dark), p.color(QPalette::Button), kEdge},
            {"ticked box on the window", AppStyle::ticked(dark), p.color(QPalette::Window), kEdge},
            {"ticked box on a field", AppStyle::ticked(dark), p.color(QPalette::Base), kEdge},
            {"tick on its box", AppStyle::tick(dark), AppStyle::ticked(dark), kText},
            {"scroll handle on its track", AppStyle::handle(dark), AppStyle::track(dark), kEdge},
            {"pop-up frame on the window", AppStyle::edge(dark), p.color(QPalette::Window), kEdge},
        };
        for (const Edge& e : edges)
            EXPECT_GE(contrastRatio(e.edge, e.background), e.least) << e.name;
        // A disabled text is drawn faded, so it reads as disabled.
        EXPECT_LT(contrastRatio(p.color(QPalette::Disabled, QPalette::Text),
                                p.color(QPalette::Disabled, QPalette::Base)),
                  contrastRatio(p.color(QPalette::Active, QPalette::Text),
                                p.color(QPalette::Active, QPalette::Base)) /
                      2);
    }
}

// The tint is set once, before the themes are gone through, so the selection colours must follow a
// theme change on their own. The palette is read afresh after each switch.
TEST_F(ContrastTest, SelectedTextReadsOnEveryTint) {
    for (const Color tint : {Color::greenInk, Color::pine}) {
        QWidget field;
        setTint(&field, tint);
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(std::string(dark ? "dark " : "light ") +
                         tint.resolve(dark).name().toStdString());
            Appearance::shared().setTheme(dark ? 2 : 1);
            EXPECT_GE(contrastRatio(field.palette().color(QPalette::HighlightedText),
                                    field.palette().color(QPalette::Highlight)),
                      kText);
        }
    }
}

// The look is applied once and must keep up with both themes. Faded means less than half the
// contrast of the enabled text: if that reads at 12:1, the disabled text has to stay below 6:1.
TEST_F(ContrastTest, ADisabledPickerDrawsItsTextFaded) {
    QWidget form;
    setForeground(&form, Color::ink);
    auto* picker = new QDateEdit(&form);
    pickerLook(picker);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Appearance::shared().setTheme(dark ? 2 : 1);
        const QPalette p = picker->palette();
        const double on = contrastRatio(p.color(QPalette::Active, QPalette::Text),
                                        p.color(QPalette::Active, QPalette::Base));
        const double off = contrastRatio(p.color(QPalette::Disabled, QPalette::Text),
                                         p.color(QPalette::Disabled, QPalette::Base));
        EXPECT_GE(on, kText);
        EXPECT_LT(off, on / 2);
    }
}

TEST_F(ContrastTest, ACalendarsWeekendsReadAsEveryOtherDay) {
    QDateEdit picker;
    // The pop-up has to be enabled first, as QDateEdit has a calendar widget only in that mode.
    // The picker owns the calendar.
    picker.setCalendarPopup(true);
    pickerLook(&picker);
    QCalendarWidget* calendar = picker.calendarWidget();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Appearance::shared().setTheme(dark ? 2 : 1);
        for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
            // No colour of its own: the day is drawn in the text colour on the field.
            const QBrush own = calendar->weekdayTextFormat(day).foreground();
            const QColor shown = own.style() == Qt::NoBrush
                                     ? calendar->palette().color(QPalette::Text)
                                     : own.color();
            EXPECT_GE(contrastRatio(shown, calendar->palette().color(QPalette::Base)), kText)
                << day;
        }
    }
}

TEST_F(ContrastTest, TheStyleDrawsBoxesAndScrollHandlesThatStandOut) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QCheckBox box(QStringLiteral("Показывать подсказки"));
        // A widget that was never shown has no layout size, so it gets its hint before being
        // drawn.
        box.resize(box.sizeHint());
        const QImage boxImage = draw(box, dark);
        QStyleOptionButton option;
        option.initFrom(&box);
        const QRect indicator = style.subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
        // Style rectangles are in logical pixels and the image is in device pixels. At a ratio of
        // 2, the point (3, 8) is read at (6, 16).
        const qreal ratio = boxImage.devicePixelRatio();
        const QColor edge =
            boxImage.pixelColor(QPoint(indicator.left(), indicator.center().y()) * ratio);
        // bottom() is the last row inside the rectangle, so adding 2 skips one row and lands on
        // the background clear of the box.
        const QColor around =
            boxImage.pixelColor(QPoint(indicator.left(), indicator.bottom() + 2) * ratio);
        EXPECT_GE(contrastRatio(edge, around), kEdge)
            << edge.name().toStdString() << " on " << around.name().toStdString();

        QScrollBar bar(Qt::Horizontal);
        bar.setRange(0, 100);
        bar.setPageStep(20);
        bar.resize(200, 16);
        const QImage barImage = draw(bar, dark);
        // initFrom() copies only the general state of the widget, so the range, page step and
        // position are repeated by hand. They must agree with the bar above, or the rectangles
        // would not lie where the handle was drawn.
        QStyleOptionSlider slider;
        slider.initFrom(&bar);
        slider.orientation = Qt::Horizontal;
        slider.minimum = 0;
        slider.maximum = 100;
        slider.pageStep = 20;
        slider.sliderPosition = 0;
        slider.subControls = QStyle::SC_All;
        const QRect handle =
            style.subControlRect(QStyle::CC_ScrollBar, &slider, QStyle::SC_ScrollBarSlider, &bar);
        const QRect groove =
            style.subControlRect(QStyle::CC_ScrollBar, &slider, QStyle::SC_ScrollBarGroove, &bar);
        const QColor thumb = barImage.pixelColor(handle.center() * ratio);
        // The bar stands at its minimum, with the handle at the left, so a point near the right
        // end of the groove shows bare track. The 4 pixels keep it off the very end.
        const QColor track =
            barImage.pixelColor(QPoint(groove.right() - 4, groove.center().y()) * ratio);
        EXPECT_GE(contrastRatio(thumb, track), kEdge)
            << thumb.name().toStdString() << " on " << track.name().toStdString();
    }
}

} // namespace
