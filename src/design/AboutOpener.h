#pragma once
// What opens the About window: the application sets it, and a button anywhere calls it, so
// nothing outside the shell needs the window itself.

#include <functional>

/// The opener in use; empty while no application has set one.
std::function<void()>& aboutOpener();
