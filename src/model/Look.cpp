// The one notice of a changed look; the "motion" setting is part of it.
#include "model/Look.h"

#include "model/Defaults.h"

Look& Look::shared() {
    static Look* instance = new Look;
    return *instance;
}

Look::Look() {
    connect(&Defaults::shared(), &Defaults::changed, this, [this](const QString& key) {
        if (key == Defaults::motionKey) announce();
    });
}
