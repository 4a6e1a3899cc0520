// The application-wide side-panel width request.
#include "design/WidthNotifier.h"

#include <cmath>

WidthNotifier& WidthNotifier::shared() {
    static WidthNotifier* instance = new WidthNotifier;
    return *instance;
}

void WidthNotifier::post(const QVariant& object) {
    switch (object.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        break;
    default:
        return; // no object, or one that is not a number
    }
    const double width = object.toDouble();
    if (!std::isfinite(width) || width < 0) return;
    emit widthRequested(width);
}
