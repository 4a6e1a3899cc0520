#pragma once
// One moment in time, and the program's calendar: day keys, whole-day steps, weeks from Monday.

#include <QString>

#include <unicode/calendar.h>

#include <compare>
#include <memory>
#include <optional>

class Date {
  public:
    constexpr Date() = default;
    static Date now();
    static constexpr Date fromSeconds(double secondsSince1970) { return Date(secondsSince1970); }
    constexpr double seconds() const { return m_seconds; }

    /// The Gregorian calendar in the current time zone, weeks from Monday, ISO first week.
    /// A new object each call: calendars are not shared between threads.
    static std::unique_ptr<icu::Calendar> cal();

    /// This moment plus whole days in the program's calendar, keeping the time of day.
    Date plus(int days) const;
    /// The Monday of this moment's week, at the same time of day.
    Date monday() const;
    /// "%04d-%02d-%02d" of this moment in the current time zone.
    QString key() const;
    /// Noon of the day named by three numbers between hyphens; lenient calendar (month 13 rolls
    /// over). Nothing when the text holds other than three numbers, or names a day outside the
    /// years 1 to 9999, which key() could not write back as the same day.
    static std::optional<Date> parse(const QString& text);
    /// The moment formatted in the interface language with a TR35 pattern, first letter upper.
    QString displayDate(const QString& pattern = QStringLiteral("EEEE, d MMMM")) const;

    friend constexpr auto operator<=>(const Date&, const Date&) = default;

  private:
    constexpr explicit Date(double s) : m_seconds(s) {}
    double m_seconds = 0;
};
