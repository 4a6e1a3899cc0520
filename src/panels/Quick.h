#pragma once
// The quick capture panel: one line into the inbox from anywhere, without a date or project.

#include "storage/Entry.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class FormAction;
class Model;
class QLabel;
class QLineEdit;
class SidebarIcon;

class Quick : public QWidget {
    Q_OBJECT
  public:
    explicit Quick(Model* m, QWidget* parent = nullptr);

    /// Writes the line as a new task without date and project, then closes the panel. Does
    /// nothing without a panel shown, with a blank line or while a commit writes; a commit the
    /// model refuses leaves the panel open with the line.
    void save();

    QLineEdit* field() const { return m_field; }
    /// The capture its Save would write, while the field holds text.
    std::optional<Entry> unsaved() const;
    FormAction* saveButton() const { return m_save; }
    FormAction* cancelButton() const { return m_cancel; }
    QLabel* title() const { return m_title; }
    QLabel* caption() const { return m_caption; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void sync();
    void syncTexts();

    QPointer<Model> m_model;
    SidebarIcon* m_icon;
    QLabel* m_title;
    QLineEdit* m_field;
    QLabel* m_caption;
    FormAction* m_cancel;
    FormAction* m_save;
    bool m_focused = false;
};
