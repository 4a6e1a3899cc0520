// One moment in time, and the program's calendar.
#include "storage/Date.h"

#include "language/AppLanguage.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kMillis = 1000.0;

icu::UnicodeString toIcu(const QString& s) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(s.utf16()), int32_t(s.size()));
}

QString fromIcu(const icu::UnicodeString& s) {
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

// The day-first patterns and the month-first forms English readers expect.
QString englishPattern(const QString& pattern) {
    static const std::pair<const char*, const char*> swaps[] = {
        {"EEEE, d MMMM", "EEEE, MMMM d"},
        {"d MMM", "MMM d"},
        {"d MMMM", "MMMM d"},
        {"d MMM yyyy", "MMM d, yyyy"},
        {"d MMMM yyyy, HH:mm:ss", "MMMM d, yyyy, h:mm:ss a"},
    };
    for (const auto& [from, to] : swaps)
        if (pattern == QLatin1String(from)) return QString::fromLatin1(to);
    return pattern;
}

// Largest numbers a day key may hold and still name a moment the calendar can reach,
// even after a lenient roll-over of months and days.
constexpr qint64 kMaxYear = 200000;
constexpr qint64 kMaxMonthOrDay = 1000000;
// The years key() writes as four digits that parse() reads back as the same day.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

} // namespace

Date Date::now() {
    return Date(double(QDateTime::currentMSecsSinceEpoch()) / kMillis);
}

std::unique_ptr<icu::Calendar> Date::cal() {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::createDefault(),
                                                             icu::Locale::getRoot(), status);
    calendar->setFirstDayOfWeek(UCAL_MONDAY);
    calendar->setMinimalDaysInFirstWeek(4);
    calendar->setLenient(true);
    return calendar;
}

Date Date::plus(int days) const {
    auto c = cal();
    UErrorCode status = U_ZERO_ERROR;
    c->setTime(m_seconds * kMillis, status);
    c->add(UCAL_DATE, days, status);
    const UDate t = c->getTime(status);
    if (U_FAILURE(status)) return *this;
    return Date(t / kMillis);
}

Date Date::monday() const {
    auto c = cal();
    UErrorCode status = U_ZERO_ERROR;
    c->setTime(m_seconds * kMillis, status);
    const int weekday = c->get(UCAL_DAY_OF_WEEK, status); // 1 = Sunday ... 7 = Saturday
    if (U_FAILURE(status)) return *this;
    return plus(-((weekday + 5) % 7));
}

QString Date::key() const {
    auto c = cal();
    UErrorCode status = U_ZERO_ERROR;
    c->setTime(m_seconds * kMillis, status);
    const int year = c->get(UCAL_EXTENDED_YEAR, status);
    const int month = c->get(UCAL_MONTH, status) + 1;
    const int day = c->get(UCAL_DATE, status);
    return QString::asprintf("%04d-%02d-%02d", year, month, day);
}

std::optional<Date> Date::parse(const QString& text) {
    QList<qint64> numbers;
    for (const QString& piece : text.split(u'-', Qt::SkipEmptyParts)) {
        QStringView digits(piece);
        if (digits.startsWith(u'+')) digits = digits.mid(1);
        if (digits.isEmpty()) continue;
        bool allDigits = true;
        for (QChar c : digits)
            allDigits = allDigits && c >= u'0' && c <= u'9';
        if (!allDigits) continue;
        // Anything longer than the limits can hold is no date at all, not a number to drop.
        bool ok = false;
        const qint64 n = digits.size() > 18 ? -1 : digits.toLongLong(&ok);
        numbers.append(ok ? n : -1);
    }
    if (numbers.size() != 3) return std::nullopt;
    const qint64 year = numbers[0], month = numbers[1], day = numbers[2];
    if (year < 0 || month < 0 || day < 0 || year > kMaxYear || month > kMaxMonthOrDay ||
        day > kMaxMonthOrDay)
        return std::nullopt;
    auto c = cal();
    c->clear();
    c->set(UCAL_EXTENDED_YEAR, int(year));
    c->set(UCAL_MONTH, int(month - 1));
    c->set(UCAL_DATE, int(day));
    c->set(UCAL_HOUR_OF_DAY, 12);
    UErrorCode status = U_ZERO_ERROR;
    const UDate t = c->getTime(status);
    if (U_FAILURE(status) || !std::isfinite(t)) return std::nullopt;
    // A day outside these years would be written in a form read back as another day or none.
    const int landed = c->get(UCAL_EXTENDED_YEAR, status);
    if (U_FAILURE(status) || landed < kFirstYear || landed > kLastYear) return std::nullopt;
    return Date(t / kMillis);
}

QString Date::displayDate(const QString& pattern) const {
    const bool english = AppLanguage::english();
    const QString used = english ? englishPattern(pattern) : pattern;
    const QString localeName = AppLanguage::locale();
    // Making a format reads the locale's data; a list of days asks for the same one each row.
    thread_local QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> formats;
    const QString key = localeName + u'|' + used;
    std::shared_ptr<icu::SimpleDateFormat> made = formats.value(key);
    if (!made) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale(localeName.toLatin1().constData());
        made = std::make_shared<icu::SimpleDateFormat>(toIcu(used), locale, status);
        if (U_FAILURE(status)) return {};
        formats.insert(key, made);
    }
    icu::SimpleDateFormat& format = *made;
    format.adoptCalendar(cal().release());
    icu::UnicodeString out;
    format.format(m_seconds * kMillis, out);
    QString text = fromIcu(out);
    if (text.isEmpty()) return text;
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first);
}
