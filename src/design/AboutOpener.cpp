// The one opener of the About window.
#include "design/AboutOpener.h"

std::function<void()>& aboutOpener() {
    static std::function<void()> open;
    return open;
}
