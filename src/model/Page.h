#pragma once
// The thirteen pages of the main window; the raw value is the page's Russian title.

#include <QString>

#include <array>
#include <optional>

class Page {
  public:
    enum Value {
        today,
        inbox,
        week,
        season,
        year,
        projects,
        notes,
        review,
        archive,
        folder,
        settings,
        restart,
        focus
    };

    constexpr Page(Value v = today) : m_value(v) {}
    constexpr operator Value() const { return m_value; }

    static const std::array<Page, 13>& allCases();
    /// The page whose Russian title is exactly `title`; an English label gives none.
    static std::optional<Page> fromRawValue(const QString& title);

    QString rawValue() const;
    QString id() const { return rawValue(); }
    /// The title in the interface language.
    QString label() const;

  private:
    Value m_value;
};
