// The illustrated header: pictures, wash, content colours, height rules and the cross-fade.
#include "DesignTestSupport.h"

#include "design/Landscape.h"
#include "design/Pictures.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QSettings>
#include <QVBoxLayout>

namespace {

using design_test::LookTest;
using design_test::waitUntil;

QImage render(QWidget& w) {
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

/// A content widget of a fixed natural height.
QWidget* block(int height) {
    auto* w = new QWidget;
    w->setMinimumHeight(height);
    w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    w->resize(10, height);
    return w;
}

class LandscapeTest : public LookTest {};

TEST_F(LandscapeTest, PicturesAreInTheResources) {
    for (const char* name : {"Dawn", "Dusk"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(Pictures::named(QString::fromUtf8(name)), nullptr);
        const QSizeF size = Pictures::size(QString::fromUtf8(name));
        EXPECT_DOUBLE_EQ(size.width(), 3 * size.height());
    }
    EXPECT_EQ(Pictures::named(QStringLiteral("Nowhere")), nullptr);
    EXPECT_TRUE(Pictures::size(QStringLiteral("Nowhere")).isEmpty());
}

TEST_F(LandscapeTest, PictureIsCroppedToFillNotSqueezed) {
    // A 3 : 1 picture in a 740 × 156 band: as wide as the band, taller than it, centred.
    const QRectF f = Pictures::fill({1500, 500}, QRectF(0, 0, 740, 156));
    EXPECT_NEAR(f.width(), 740, 1e-9);
    EXPECT_NEAR(f.height(), 740.0 / 3, 1e-9);
    EXPECT_NEAR(f.center().y(), 78, 1e-9);
    // A tall band crops the sides instead.
    const QRectF g = Pictures::fill({1500, 500}, QRectF(0, 0, 300, 400));
    EXPECT_NEAR(g.height(), 400, 1e-9);
    EXPECT_NEAR(g.width(), 1200, 1e-9);
    EXPECT_NEAR(g.center().x(), 150, 1e-9);
}

TEST_F(LandscapeTest, MissingPictureLeavesOnlyTheWash) {
    Landscape band;
    band.setPictureNames(QStringLiteral("Nowhere"), QStringLiteral("Neither"));
    band.resize(740, 156);
    const QImage image = render(band);
    // Past 0.91 of the width the wash is clear: with no picture nothing is drawn there.
    EXPECT_EQ(qAlpha(image.pixel(720, 78)), 0);
    // At the leading edge the wash shows at 0.35, at 0.58 of the width at 0.72.
    EXPECT_NEAR(qAlpha(image.pixel(0, 78)), 0.35 * 255, 3);
    EXPECT_NEAR(qAlpha(image.pixel(429, 78)), 0.72 * 255, 3);

    Landscape pictured;
    pictured.resize(740, 156);
    EXPECT_EQ(qAlpha(render(pictured).pixel(720, 78)), 255);
}

TEST_F(LandscapeTest, RoundedCornersAreClipped) {
    Landscape band;
    band.resize(400, 156);
    const QImage image = render(band);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(399, 155)), 0);
    EXPECT_EQ(qAlpha(image.pixel(200, 0)), 255);
}

TEST_F(LandscapeTest, ChildWidgetsAreClippedToTheRoundedCorners) {
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette background = page.palette();
    background.setColor(QPalette::Window, Qt::red);
    page.setPalette(background);
    page.resize(420, 176);
    auto* band = new Landscape(false, 156, false, &page);
    band->setGeometry(10, 10, 400, 156);
    // An opaque child over the whole band, as content that reaches its edges would be.
    auto* cover = new QWidget(band);
    cover->setAutoFillBackground(true);
    QPalette blue = cover->palette();
    blue.setColor(QPalette::Window, Qt::blue);
    cover->setPalette(blue);
    cover->setGeometry(band->rect());

    for (const QSize size : {QSize(400, 156), QSize(300, 120)}) {
        SCOPED_TRACE(size.width());
        band->resize(size);
        cover->setGeometry(band->rect());
        const QImage image = page.grab().toImage();
        const QRect r = band->geometry();
        for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            EXPECT_EQ(image.pixelColor(corner).name(), "#ff0000")
                << corner.x() << "," << corner.y();
        // Along the straight edges and inside, the child shows.
        EXPECT_EQ(image.pixelColor(r.center()).name(), "#0000ff");
        EXPECT_EQ(image.pixelColor(QPoint(r.center().x(), r.top())).name(), "#0000ff");
        EXPECT_EQ(image.pixelColor(QPoint(r.left(), r.center().y())).name(), "#0000ff");
    }
}

TEST_F(LandscapeTest, MaskHoldsEveryPixelTheRoundedBandTouches) {
    // The mask must not eat the band's own antialiased edge, nor leave a corner pixel open.
    Landscape band;
    band.show();
    for (const QSize size : {QSize(400, 156), QSize(741, 183), QSize(24, 156), QSize(60, 20)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        band.setFixedSize(size);
        QImage shape(size, QImage::Format_ARGB32);
        shape.fill(Qt::transparent);
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), Landscape::radius,
                            Landscape::radius);
        p.fillPath(path, Qt::black);
        p.end();
        const QRegion mask = band.mask();
        int wrong = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (mask.contains(QPoint(x, y)) != (qAlpha(shape.pixel(x, y)) > 0)) ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(LandscapeTest, NightInTheLightAppearance) {
    Landscape day;
    auto* title = new QLabel(QStringLiteral("Сегодня"));
    day.setContent(title);
    EXPECT_FALSE(day.dark());
    EXPECT_EQ(day.washColor(), QColor(0xF7, 0xEF, 0xDC));
    EXPECT_EQ(day.contentColor(), QColor(0x20, 0x2D, 0x29));
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0x20, 0x2D, 0x29));

    Landscape night(true);
    auto* caption = new QLabel(QStringLiteral("Вечер"));
    night.setContent(caption);
    EXPECT_TRUE(night.dark());
    EXPECT_EQ(night.fade(), 1.0);
    EXPECT_EQ(night.washColor(), QColor(0x10, 0x23, 0x26));
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST_F(LandscapeTest, HeightRules) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* fixed = new Landscape;
    fixed->setContent(block(200));
    auto* flexible = new Landscape(false, 156, true);
    flexible->setContent(block(200));
    auto* small = new Landscape(false, 156, true);
    small->setContent(block(40));
    layout->addWidget(fixed);
    layout->addWidget(flexible);
    layout->addWidget(small);
    layout->addStretch();
    page.resize(740, 900);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return flexible->height() > 156; }));
    EXPECT_EQ(fixed->height(), 156);
    EXPECT_EQ(flexible->height(), 200 + 28);
    EXPECT_EQ(small->height(), 156);
    // The content is laid 24 points in and centred; in the fixed band it overflows both edges.
    EXPECT_EQ(fixed->content()->x(), 24);
    EXPECT_EQ(fixed->content()->width(), fixed->width() - 48);
    EXPECT_LT(fixed->content()->y(), 0);
    EXPECT_EQ(flexible->content()->y(), 14);
}

TEST_F(LandscapeTest, CrossFadeFollowsTheAppearance) {
    Landscape band;
    band.resize(600, 156);
    band.show();
    int finished = 0;
    QObject::connect(&band, &Landscape::fadeFinished, [&] { ++finished; });
    Appearance::shared().setTheme(2);
    EXPECT_TRUE(band.dark());
    EXPECT_TRUE(band.fading());
    EXPECT_LT(band.fade(), 1.0);
    ASSERT_TRUE(waitUntil([&] { return finished == 1; }));
    EXPECT_EQ(band.fade(), 1.0);
    EXPECT_EQ(band.washColor(), QColor(0x10, 0x23, 0x26));

    // Without motion the switch is immediate.
    QSettings().setValue(QStringLiteral("motion"), false);
    Appearance::shared().setTheme(1);
    EXPECT_FALSE(band.fading());
    EXPECT_EQ(band.fade(), 0.0);
    EXPECT_EQ(finished, 2);

    // Night asked for by the caller fades the same way, whatever the appearance.
    Accessibility::shared().setReduceMotion(true);
    QSettings().setValue(QStringLiteral("motion"), true);
    band.setNight(true);
    EXPECT_FALSE(band.fading());
    EXPECT_EQ(band.fade(), 1.0);
}

TEST_F(LandscapeTest, CrossFadeBlendsThePictures) {
    Landscape band;
    band.resize(600, 156);
    band.show();
    band.setNight(true);
    // On its way the look passes through values between day and night.
    ASSERT_TRUE(waitUntil([&] { return band.fade() > 0.2 && band.fade() < 0.8; }));
    const QColor wash = band.washColor();
    EXPECT_NE(wash, QColor(0xF7, 0xEF, 0xDC));
    EXPECT_NE(wash, QColor(0x10, 0x23, 0x26));
    EXPECT_FALSE(render(band).isNull());
    ASSERT_TRUE(waitUntil([&] { return !band.fading(); }));
    EXPECT_EQ(band.fade(), 1.0);
}

} // namespace
