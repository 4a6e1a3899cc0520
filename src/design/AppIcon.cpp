// The application's icon.
#include "design/AppIcon.h"

#include "design/Pictures.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

// Draws one named picture, either live in a fixed square widget or into transparent pixmaps of
// several sizes that make up a QIcon.
const QString AppIcon::pictureName = QStringLiteral("AppIcon");

AppIcon::AppIcon(double side, QWidget* parent) : QWidget(parent) {
    setSide(side);
    // Clicks pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AppIcon::setSide(double side) {
    // Rounds to the nearest pixel: 57.6 becomes 58.
    const int s = int(std::lround(side));
    setFixedSize(s, s);
}

QIcon AppIcon::icon() {
    QIcon icon;
    for (int side : {16, 32, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        Pictures::draw(p, pictureName, QRectF(0, 0, side, side));
        // Painting must end before the pixmap is handed on.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void AppIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    Pictures::draw(p, pictureName, rect());
}
