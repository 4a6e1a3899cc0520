// The model's questions through the desktop's panels.
#include "shell/ApplicationDialogs.h"

#include "design/Desktop.h"

// Forwards the model's three questions to the shared desktop object and adds the window to ask
// over. The window is held in a QPointer, so one destroyed in the meantime is passed as null and
// not as a dangling pointer. Each callback is moved on, and the answer arrives through it, not as
// a return value.
void ApplicationDialogs::chooseNewFolder(const QString& title, const QString& name,
                                         const QString& prompt,
                                         std::function<void(std::optional<QString>)> done) {
    Desktop::shared().chooseSaveFile(m_window, title, name, prompt, std::move(done));
}

void ApplicationDialogs::chooseFolder(const QString& prompt,
                                      std::function<void(std::optional<QString>)> done) {
    Desktop::shared().chooseFolder(m_window, prompt, std::move(done));
}

void ApplicationDialogs::ask(const QString& message, const QString& informative,
                             const QStringList& buttons, std::function<void(int)> done) {
    Desktop::shared().ask(m_window, message, informative, buttons, std::move(done));
}
