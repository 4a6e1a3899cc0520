// The application's pictures, drawn from SVG resources.
#include "design/Pictures.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

// The pictures live in the design library's resources; a static library needs them pulled in.
static void initPictureResources() {
    Q_INIT_RESOURCE(design);
}

namespace Pictures {

QSvgRenderer* named(const QString& name) {
    // Made on the main thread only, like every widget that draws them; kept for the process.
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    static const bool resources = (initPictureResources(), true);
    Q_UNUSED(resources);
    const auto it = cache.constFind(name);
    if (it != cache.constEnd()) return it->get();
    std::shared_ptr<QSvgRenderer> renderer;
    const QString path = QStringLiteral(":/pictures/%1.svg").arg(name);
    if (!name.isEmpty() && QFile::exists(path)) {
        renderer = std::make_shared<QSvgRenderer>(path);
        if (!renderer->isValid()) renderer.reset();
    }
    cache.insert(name, renderer);
    return renderer.get();
}

QSizeF size(const QString& name) {
    const QSvgRenderer* renderer = named(name);
    return renderer ? renderer->viewBoxF().size() : QSizeF();
}

void draw(QPainter& painter, const QString& name, const QRectF& frame) {
    if (QSvgRenderer* renderer = named(name)) renderer->render(&painter, frame);
}

QRectF fill(const QSizeF& size, const QRectF& area) {
    if (size.isEmpty() || area.isEmpty()) return area;
    const double scale = std::max(area.width() / size.width(), area.height() / size.height());
    const QSizeF drawn = size * scale;
    return QRectF(area.center().x() - drawn.width() / 2, area.center().y() - drawn.height() / 2,
                  drawn.width(), drawn.height());
}

} // namespace Pictures
