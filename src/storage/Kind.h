#pragma once
// The eight record kinds and the vault folders that hold them.

#include <QString>

#include <array>
#include <optional>

class Kind {
  public:
    enum Value { task, day, project, note, week, season, year, goal };

    constexpr Kind(Value v) : m_value(v) {}
    constexpr operator Value() const { return m_value; }

    /// Every kind, in the order every walk over the kinds uses.
    static const std::array<Kind, 8>& allCases();
    /// The kind whose folder name is exactly `folder`.
    static std::optional<Kind> fromRawValue(const QString& folder);
    static std::optional<Kind> fromRawValue(QStringView folder);

    /// The kind's folder name in the vault ("Дела", "Дни", ...); never translated.
    QString rawValue() const;
    /// The singular noun used in default file names ("Дело", ...); never translated.
    QString storageName() const;
    /// The singular noun in the interface language.
    QString singular() const;

  private:
    Value m_value;
};

inline size_t qHash(Kind k, size_t seed = 0) {
    return seed ^ (size_t(Kind::Value(k)) * 0x9E3779B97F4A7C15ull);
}
