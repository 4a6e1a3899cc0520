// The minutes-and-seconds text of a timer.
#include "design/ClockText.h"

QString clockText(qint64 seconds) {
    return QString::asprintf("%02lld:%02lld", static_cast<long long>(seconds / 60),
                             static_cast<long long>(seconds % 60));
}
