// Readying the look's fonts: each face opened and a line shaped and drawn in it.
#include "design/FontWarmup.h"

#include "design/Fonts.h"

#include <QImage>
#include <QPainter>

void warmFonts() {
    // Letters of both interface languages and the digits of dates and times.
    const QString line =
        QStringLiteral("Сегодня, понедельник 12 января. Today, Monday 12 January 0123456789 «—»");
    const QFont fonts[] = {systemFont(13), systemFont(13, QFont::Medium),
                           systemFont(13, QFont::DemiBold), serifFont(13),
                           serifFont(13, QFont::DemiBold)};
    QImage canvas(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    for (const QFont& font : fonts) {
        painter.setFont(font);
        painter.drawText(0, 8, line);
    }
}
