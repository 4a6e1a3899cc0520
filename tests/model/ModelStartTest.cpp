// The window's steps the model takes: catching up when the application comes to the front.
#include "ModelVaultFixture.h"

#include "storage/VaultMonitor.h"

using namespace model_test;

// Activation ticks the clock (not on the welcome screen, not in the demo) and rescans only when
// no watcher sees every folder.
TEST_F(ModelTest, ActivationTicksAndRescansOnlyWhereNothingElseDoes) {
    struct Case {
        const char* name;
        std::function<void(Model&)> setUp;
        bool ticks;
        bool rescans;
    };
    const Case cases[] = {
        {"the welcome screen", [](Model&) {}, false, false},
        {"the demo", [](Model& m) { m.startDemo(); }, false, false},
        {"a vault without a watcher",
         [this](Model& m) {
             openVault();
             m.monitor()->stop();
         },
         true, true},
        {"a vault whose watcher sees every folder", [this](Model&) { openVault(); }, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setUp(*model);
        if (c.ticks) {
            ASSERT_FALSE(model->showWelcome()) << c.name;
        }
        int ticks = 0;
        model->clock = [&] {
            ++ticks;
            return start;
        };
        FakeTimers later; // only what activation asks for
        later.attach(*model);
        model->activated();
        EXPECT_EQ(ticks, c.ticks ? 1 : 0) << c.name;
        EXPECT_EQ(later.dueIn(Model::refreshDelay), c.rescans) << c.name;
        TearDown();
    }
}
