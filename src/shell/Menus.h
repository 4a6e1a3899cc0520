#pragma once
// The menu bar of the main window: every command with its shortcut and its enabling rule,
// recomputed on every change of the active model, since shortcuts fire with the menus closed.
// Every command acts on the active model as it is when the command runs.

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class ActiveModel;
class Follower;
class Model;
class QAction;
class QMenu;
class QMenuBar;
class Updates;

class Menus : public QObject {
    Q_OBJECT
  public:
    /// What the menus open that the application owns.
    struct Windows {
        std::function<void()> about;
        std::function<void()> settings;
    };

    Menus(ActiveModel& active, Updates& updates, Windows windows, QMenuBar* bar,
          QObject* parent = nullptr);

    /// The command with the given name: "about", "updates", "settings", "quit", "quick",
    /// "open", "search", "refresh", "sidebar", "zoomIn", "zoomOut", "zoomReset", "today",
    /// "inbox", "week", "evening", "walkthrough", "essay", "help".
    QAction* action(const QString& name) const { return m_actions.value(name); }
    /// The menu "День".
    QMenu* dayMenu() const { return m_day; }

    /// Brings every title and enabled state up to date.
    void sync();
    const Follower* follower() const { return m_follower; }

    /// Changes the stored text-size step by `delta` within its steps (0 resets).
    static void zoomBy(int delta);

  private:
    QAction* add(QMenu* menu, const QString& name, std::function<void()> run);
    Model* m() const;

    ActiveModel& m_active;
    Updates& m_updates;
    Windows m_windows;
    Follower* m_follower;
    QHash<QString, QAction*> m_actions;
    QMenu* m_file;
    QMenu* m_view;
    QMenu* m_day;
    QMenu* m_help;
};
