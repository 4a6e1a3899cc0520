// The request to open the Settings window.
#include "shell/SettingsLink.h"

SettingsLink& SettingsLink::shared() {
    static SettingsLink* instance = new SettingsLink;
    return *instance;
}
