#pragma once
// The first-steps card of a new journal: one line of guidance, a link to the tutorial and a
// link that turns first-steps guidance off.

#include "design/WorkspaceSize.h"

#include <QPointer>
#include <QWidget>

class Model;
class PlainButton;
class QLabel;

class FirstHint : public QWidget {
    Q_OBJECT
  public:
    /// `text` is already looked up; the card shows it unchanged.
    FirstHint(Model* model, const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    void setMetrics(const WorkspaceSize& size);

    PlainButton* tutorialLink() const { return m_tutorial; }
    PlainButton* hideLink() const { return m_hide; }

  private:
    QPointer<Model> m_model;
    QLabel* m_text;
    PlainButton* m_tutorial;
    PlainButton* m_hide;
};
