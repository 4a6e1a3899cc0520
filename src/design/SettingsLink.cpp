// The request to open the Settings window.
#include "design/SettingsLink.h"

SettingsLink& SettingsLink::shared() {
    static SettingsLink* instance = new SettingsLink;
    return *instance;
}
