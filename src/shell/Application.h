#pragma once
// The application: the journal model for the life of the process, the start-up repair of the
// text-size setting and the registered defaults, the main window with its default size and
// menus, the About window and the Settings window.

#include "shell/Root.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <memory>
#include <optional>

class ActiveModel;
class ApplicationDialogs;
class Menus;
class Model;
class QMainWindow;
class Updates;

class OmbrinaDay : public QObject {
    Q_OBJECT
  public:
    /// Start-up in order: repairs "zoom", registers the defaults, creates the journal model and
    /// the main window (not yet shown). `pages` are the workspace and focus page the root shows.
    explicit OmbrinaDay(Root::Pages pages = {}, QObject* parent = nullptr);
    OmbrinaDay(Root::Pages pages, Updates& updates, QObject* parent = nullptr);
    ~OmbrinaDay() override;

    /// A stored "zoom" outside the text-size steps becomes the nearest end of them.
    static void repairZoom();
    /// "guidance" falls back on a stored "tips" flag, else true; "motion" and "tips" on true.
    static void registerDefaults();
    /// The main window's default size for a screen's visible area (none: no screen): 0.76 of
    /// its width up to 2000, at least 960, by 0.83 of its height up to 1300, at least 660.
    static QSizeF defaultSize(const std::optional<QSizeF>& visibleFrame);
    /// The visible area of the main screen, if there is one.
    static std::optional<QSizeF> screenFrame();

    Model* journal() const { return m_journal.get(); }
    /// The model the menus and windows act on: the practice model while one runs.
    Model* m() const;
    ActiveModel& active() const { return *m_active; }
    QMainWindow* mainWindow() const { return m_window; }
    Root* root() const { return m_root; }
    Menus* menus() const { return m_menus; }

    /// The About and Settings windows, each made once, on first use.
    QWidget* aboutWindow();
    QWidget* settingsWindow();
    void showAbout();
    void showSettings();

    /// Shows the main window at its default size.
    void show();
    /// Keeps what the journal's open panel, its inbox capture and its recovery sheet hold
    /// unsaved in the rescue file, for the next start. Runs on every way out.
    void keepUnsaved();

    /// The pages of the main window: the workspace with the day page, and the focus page.
    static Root::Pages standardPages();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void retitle();
    void followPageTitle();

    Updates& m_updates;
    std::unique_ptr<Model> m_journal;
    std::shared_ptr<ApplicationDialogs> m_dialogs;
    ActiveModel* m_active;
    QMainWindow* m_window;
    Root* m_root;
    Menus* m_menus;
    QPointer<QWidget> m_about;
    QPointer<QWidget> m_settings;
};
