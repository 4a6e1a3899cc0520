// The captions that name a period and a goal's period.
#include "storage/Entry.h"

#include "storage/Keys.h"

#include "language/L.h"
#include "storage/Date.h"

QString Entry::periodLabel(Kind kind, const QString& key) {
    const std::optional<Date> date = Date::parse(key);
    // A key that fails to parse still yields a caption, so callers need not check it first.
    const QString when = date ? date->displayDate(QStringLiteral("d MMM yyyy")) : key;
    return kind.singular() + QStringLiteral(" · ") + when;
}

QString Entry::goalPeriodLabel() const {
    const std::optional<Kind> period = Kind::fromRawValue(get(Key::period));
    if (!period) return L("Цель");
    // The noun comes from the goal's `period`, not its own kind; `date` goes in unchecked, relying
    // on the fallback above.
    return periodLabel(*period, get(Key::date));
}
