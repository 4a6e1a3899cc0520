#pragma once
// A sheet of the main window: a window-modal dialog around one content view. Whether Escape or
// the window's close button may dismiss it is the sheet's owner's rule; the sheet only asks.

#include <QDialog>
#include <QPointer>

class RootSheet : public QDialog {
    Q_OBJECT
  public:
    explicit RootSheet(QWidget* window);

    /// Puts `content` in the sheet (the sheet takes it) in place of the previous content,
    /// which is deleted.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

    /// Whether the user may dismiss the sheet (Escape, the window's close button). Closing the
    /// window by other means, as quitting does, is never refused.
    void setDismissable(bool dismissable) { m_dismissable = dismissable; }
    bool dismissable() const { return m_dismissable; }

    /// Shows the sheet over its window without waiting for it.
    void present();
    /// Hides the sheet; no dismissal is reported.
    void withdraw();

  signals:
    /// The user asked to dismiss a dismissable sheet; the owner decides what closes it.
    void dismissRequested();

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QPointer<QWidget> m_content;
    bool m_dismissable = true;
};
