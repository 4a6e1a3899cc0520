#pragma once
// The card shown once the day's main tasks are done: it suggests stopping or writing the day
// down, and offers the evening review or going on with the day.

#include "design/WorkspaceSize.h"

#include <QPointer>
#include <QWidget>

class FitLayout;
class FormAction;
class Model;
class PlainButton;
class QLabel;
class SymbolLabel;

class ReflectionPrompt : public QWidget {
    Q_OBJECT
  public:
    ReflectionPrompt(Model* model, bool remaining, QWidget* parent = nullptr);

    /// Some of the day's other tasks are still open.
    void setRemaining(bool remaining);
    void setMetrics(const WorkspaceSize& size);
    /// Enables "Записать итог" unless the model saves.
    void sync();

    QLabel* message() const { return m_message; }
    FormAction* evening() const { return m_evening; }
    PlainButton* stayButton() const { return m_stay; }
    FitLayout* actions() const { return m_actions; }

  signals:
    /// "Продолжить день": the page puts the card away for the viewed day.
    void stay();

  private:
    QPointer<Model> m_model;
    bool m_remaining;
    SymbolLabel* m_title;
    QLabel* m_message;
    FitLayout* m_actions;
    FormAction* m_evening;
    PlainButton* m_stay;
};
