// The overlay panel shown over a page.
#include "model/Panel.h"

namespace {
// Builds a panel and its identity string; the names are indexed by Panel::Case and must keep its
// order.
const char* const kNames[] = {"edit",    "letter",  "resolve", "history", "limit", "search",
                              "morning", "evening", "quick",   "weekly",  "help",  "walkthrough"};
}

Panel::Panel(Case c, std::optional<Entry> entry)
    : m_case(c), m_entry(carriesEntry(c) ? std::move(entry) : std::nullopt) {
    // Gives id() an entry to dereference when a carrying kind came without one.
    if (carriesEntry(c) && !m_entry) m_entry = Entry();
}

QString Panel::id() const {
    const QString name = QString::fromLatin1(kNames[m_case]);
    return carriesEntry(m_case) ? name + u'/' + m_entry->id() : name;
}
