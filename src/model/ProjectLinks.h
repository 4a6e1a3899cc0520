#pragma once
// The program's web addresses: the site, the essay on plain files, the update feed.

#include <QString>
#include <QUrl>

namespace ProjectLinks {
/// The product's site: its English page while the interface is English.
QUrl website();
/// The site's host name, shown as the link's label and in the updates caption.
QString host();
/// The essay "File over app" on keeping one's records in plain files.
QUrl fileOverApp();
/// The essay's label: title, author and a note that it is in English.
QString fileOverAppLabel();
/// The update feed.
QUrl updateFeed();
} // namespace ProjectLinks
