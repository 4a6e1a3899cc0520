#pragma once
// What the views ask of the desktop: file panels, alerts, and opening web pages and folders.
// One Qt implementation; tests put a recording fake in its place.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

class Desktop {
  public:
    virtual ~Desktop() = default;

    /// The implementation in use: the Qt one unless `replace` put another in its place.
    static Desktop& shared();
    /// Puts `desktop` in place of the current implementation; none restores the Qt one.
    static void replace(std::shared_ptr<Desktop> desktop);

    /// Opens a web page in the user's browser.
    virtual void openUrl(const QUrl& url) = 0;
    /// Shows a folder in the file manager.
    virtual void openFolder(const QString& path) = 0;
    /// Shows a file selected in the file manager where it can; else opens its folder.
    virtual void revealFile(const QString& path) = 0;

    /// A save panel over `parent` with the name field preset to `name`. `done` receives the
    /// chosen path, or none when the user cancels.
    virtual void chooseSaveFile(QWidget* parent, const QString& title, const QString& name,
                                const QString& prompt,
                                std::function<void(std::optional<QString>)> done) = 0;
    /// An open panel over `parent` that chooses one existing folder.
    virtual void chooseFolder(QWidget* parent, const QString& prompt,
                              std::function<void(std::optional<QString>)> done) = 0;
    /// An open panel over `parent` that chooses one or more existing files matching the name
    /// `filters` ("Markdown (*.md)"; none for any file). `done` receives the chosen paths in the
    /// panel's order, empty when the user cancels.
    virtual void chooseOpenFiles(QWidget* parent, const QStringList& filters,
                                 std::function<void(QStringList)> done) = 0;
    /// An open panel over `parent` that chooses one existing file matching the name `filters`.
    /// `done` receives its path, or none when the user cancels.
    virtual void chooseOpenFile(QWidget* parent, const QStringList& filters,
                                std::function<void(std::optional<QString>)> done) = 0;
    /// An alert over `parent` with buttons, the first the default one. `done` receives the
    /// index of the chosen button, or -1 when the alert closes otherwise.
    virtual void ask(QWidget* parent, const QString& message, const QString& informative,
                     const QStringList& buttons, std::function<void(int)> done) = 0;
    /// An alert with one "ОК" button whose `detail` (a system's own message) is available
    /// behind a button rather than in front. By default the detail is left out.
    virtual void tell(QWidget* parent, const QString& message, const QString& informative,
                      const QString& detail);
};

/// The Qt implementation: QFileDialog, QMessageBox (opened with `open()`), QDesktopServices.
class QtDesktop : public Desktop {
  public:
    void openUrl(const QUrl& url) override;
    void openFolder(const QString& path) override;
    void revealFile(const QString& path) override;
    void chooseSaveFile(QWidget* parent, const QString& title, const QString& name,
                        const QString& prompt,
                        std::function<void(std::optional<QString>)> done) override;
    void chooseFolder(QWidget* parent, const QString& prompt,
                      std::function<void(std::optional<QString>)> done) override;
    void chooseOpenFiles(QWidget* parent, const QStringList& filters,
                         std::function<void(QStringList)> done) override;
    void chooseOpenFile(QWidget* parent, const QStringList& filters,
                        std::function<void(std::optional<QString>)> done) override;
    void ask(QWidget* parent, const QString& message, const QString& informative,
             const QStringList& buttons, std::function<void(int)> done) override;
    void tell(QWidget* parent, const QString& message, const QString& informative,
              const QString& detail) override;
};
