#pragma once
// The morning card: the letter left to self the evening before and, after a pause, a welcome
// back with a way to the restart page. It folds to its header for the viewed day and draws
// nothing when there is neither.

#include "design/WorkspaceSize.h"

#include <QPointer>
#include <QWidget>

class Model;
class PlainButton;
class QLabel;
class RowButton;
class Surface;
class SymbolLabel;

class MorningBridge : public QWidget {
    Q_OBJECT
  public:
    MorningBridge(Model* model, QWidget* parent = nullptr);

    void setMetrics(const WorkspaceSize& size);
    /// Brings the card up to date with the model and the "tips" setting.
    void sync();

    bool folded() const;
    RowButton* header() const { return m_header; }
    SymbolLabel* title() const { return m_title; }
    SymbolLabel* chevron() const { return m_chevron; }
    QLabel* letter() const { return m_letter; }
    PlainButton* letterLink() const { return m_letterLink; }
    QLabel* pauseText() const { return m_pauseText; }
    PlainButton* restartLink() const { return m_restartLink; }

  private:
    void toggleFold();

    QPointer<Model> m_model;
    WorkspaceSize m_size;
    Surface* m_card;
    RowButton* m_header;
    SymbolLabel* m_title;
    SymbolLabel* m_chevron;
    QLabel* m_letter;
    PlainButton* m_letterLink;
    QLabel* m_pauseText;
    PlainButton* m_restartLink;
    QString m_letterDay;
};
