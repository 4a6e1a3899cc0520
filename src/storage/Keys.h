/*
 * Defines each key text once as an inline variable, so every file that includes it sees the same
 * object at the same address. KeyTable numbers these objects by address, and Header::find tries
 * the address before comparing text. A key added here gets a fixed number only once it is also
 * listed in m_known and kKnown is raised.
 */
#pragma once
// The names of the front-matter keys the program reads and writes, and the flag value "yes":
// one copy of each text for every file that names a key.

#include <QString>

namespace Key {
inline const QString marker = QStringLiteral("ombrinaday");
inline const QString uid = QStringLiteral("uid");
// Compared as text by code point, in capture and notes order.
inline const QString created = QStringLiteral("created");
// When absent or empty, titleView falls back to the file name: "a/b.md" gives "b".
inline const QString title = QStringLiteral("title");
inline const QString archived = QStringLiteral("archived");
inline const QString date = QStringLiteral("date");
inline const QString done = QStringLiteral("done");
inline const QString main = QStringLiteral("main");
inline const QString project = QStringLiteral("project");
inline const QString person = QStringLiteral("person");
inline const QString moves = QStringLiteral("moves");
inline const QString minutes = QStringLiteral("minutes");
inline const QString closed = QStringLiteral("closed");
inline const QString resumed = QStringLiteral("resumed");
inline const QString planned = QStringLiteral("planned");
// At 14 units this equals kLongest; a longer key in m_known needs that limit raised.
inline const QString eveningOutcome = QStringLiteral("eveningOutcome");
inline const QString review = QStringLiteral("review");
inline const QString toSelf = QStringLiteral("toSelf");
inline const QString mainCount = QStringLiteral("mainCount");
inline const QString mainDone = QStringLiteral("mainDone");
inline const QString stop = QStringLiteral("stop");
inline const QString dismiss = QStringLiteral("dismiss");
inline const QString goal = QStringLiteral("goal");
inline const QString period = QStringLiteral("period");
inline const QString value = QStringLiteral("value");
inline const QString target = QStringLiteral("target");
inline const QString unit = QStringLiteral("unit");
inline const QString bright = QStringLiteral("bright");
inline const QString agreements = QStringLiteral("agreements");
inline const QString release = QStringLiteral("release");
inline const QString outcome = QStringLiteral("outcome");
inline const QString simplify = QStringLiteral("simplify");
inline const QString previous = QStringLiteral("previous");

/// The value of a flag that is set.
inline const QString yes = QStringLiteral("yes");
} // namespace Key
