#pragma once
// The model's questions to the user, asked with the desktop's panels over the main window.

#include "model/Dialogs.h"

#include <QPointer>
#include <QWidget>

class ApplicationDialogs : public Dialogs {
  public:
    /// `window` is the window the panels open over; none opens them on their own.
    explicit ApplicationDialogs(QWidget* window = nullptr) : m_window(window) {}
    void setWindow(QWidget* window) { m_window = window; }

    void chooseNewFolder(const QString& title, const QString& name, const QString& prompt,
                         std::function<void(std::optional<QString>)> done) override;
    void chooseFolder(const QString& prompt,
                      std::function<void(std::optional<QString>)> done) override;
    void ask(const QString& message, const QString& informative, const QStringList& buttons,
             std::function<void(int)> done) override;

  private:
    QPointer<QWidget> m_window;
};
