#pragma once
// The overlay panel shown over a page. Five kinds carry the record they work on.

#include "storage/Entry.h"

#include <QString>

#include <optional>

class Panel {
  public:
    enum Case {
        edit,
        letter,
        resolve,
        history,
        limit,
        search,
        morning,
        evening,
        quick,
        weekly,
        help,
        walkthrough
    };

    Panel(Case c, std::optional<Entry> entry = std::nullopt);

    Case kind() const { return m_case; }
    /// The record of an edit, letter, resolve, history or limit panel.
    const std::optional<Entry>& entry() const { return m_entry; }
    /// The panel's identity as a sheet's content: "edit/<path>" and the like, or the case name.
    QString id() const;
    /// True for the five kinds that carry a record.
    static bool carriesEntry(Case c) { return c <= limit; }

    friend bool operator==(const Panel&, const Panel&) = default;

  private:
    Case m_case;
    std::optional<Entry> m_entry;
};
