// The program's web addresses.
#include "model/ProjectLinks.h"

#include "language/AppLanguage.h"
#include "language/L.h"

namespace ProjectLinks {

// Supplies fixed addresses and link texts; website() asks for the interface language at each call.
// The host is spelled out apart from the addresses, so a change of domain has to touch both.
QUrl website() {
    return QUrl(AppLanguage::english() ? QStringLiteral("https://ombrina.day/en/")
                                       : QStringLiteral("https://ombrina.day/"));
}

QString host() {
    return QStringLiteral("ombrina.day");
}

QUrl fileOverApp() {
    return QUrl(QStringLiteral("https://ombrina.day/file-over-app/"));
}

QString fileOverAppLabel() {
    return L("File over app · Ombrina Day (на английском)");
}

QUrl updateFeed() {
    return QUrl(QStringLiteral("https://ombrina.day/updates/feed.json"));
}

} // namespace ProjectLinks
