#pragma once
// The one-line field under the day's task lists: a plus sign, the text and, once something is
// typed, a return button. Return adds the line as a task of the viewed day, a main one while
// the day has fewer than three. The text is the day's draft in the model (`additions`), so it
// outlives the page; it is removed only by the commit that wrote it, and only when unchanged.

#include "design/WorkspaceSize.h"

#include <QPointer>
#include <QWidget>

class Glyph;
class Model;
class QLineEdit;
class SymbolLabel;

class TaskField : public QWidget {
    Q_OBJECT
  public:
    TaskField(Model* model, QWidget* parent = nullptr);

    /// The placeholder, already looked up.
    void setLabel(const QString& label);
    void setMetrics(const WorkspaceSize& size);
    /// Shows the viewed day's draft (without touching the cursor when it is already shown).
    void sync();

    /// The viewed day's draft: `additions` at its key, or "".
    QString draft() const;
    /// Adds the draft as a task of the viewed day.
    void add();

    QLineEdit* field() const { return m_field; }
    Glyph* returnButton() const { return m_return; }
    bool typing() const;
    bool hovering() const { return m_hovering; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void store(const QString& text);
    void syncLook();

    QPointer<Model> m_model;
    WorkspaceSize m_size;
    SymbolLabel* m_plus;
    QLineEdit* m_field;
    Glyph* m_return;
    bool m_hovering = false;
};
