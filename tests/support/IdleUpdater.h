#pragma once
// A software updater for the tests that only need the program's update wrapper to exist: it
// never starts, never checks and offers no check by hand.

#include "updates/UpdatesFramework.h"

namespace testing_support {

struct IdleUpdater : Updater {
    void startUpdater() override {}
    void checkForUpdates() override {}
    bool canCheckForUpdates() const override { return false; }
    bool automaticallyChecksForUpdates() const override { return false; }
    void setAutomaticallyChecksForUpdates(bool) override {}
};

} // namespace testing_support
