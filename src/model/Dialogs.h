#pragma once
// What the model asks of the user through windows of the views: the file panels that pick a
// vault folder and the question before starting in a folder without records. The views give
// the model an implementation; tests give it a fake.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    /// A save panel for a new folder, its name field preset to `name`. `done` receives the
    /// chosen location, or none when the user cancels.
    virtual void chooseNewFolder(const QString& title, const QString& name, const QString& prompt,
                                 std::function<void(std::optional<QString>)> done) = 0;
    /// An open panel that chooses an existing folder.
    virtual void chooseFolder(const QString& prompt,
                              std::function<void(std::optional<QString>)> done) = 0;
    /// An alert with a message, an informative text and buttons, the first the default one.
    /// `done` receives the index of the chosen button, or -1 when the alert closes otherwise.
    virtual void ask(const QString& message, const QString& informative, const QStringList& buttons,
                     std::function<void(int)> done) = 0;
};
