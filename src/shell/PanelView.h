#pragma once
// The one container of every overlay panel: picks the panel's view, gives the sheet its width
// and the form look, and disables everything while the model saves.

#include "model/Panel.h"

#include <QPointer>
#include <QWidget>

class Follower;
class Model;

class PanelView : public QWidget {
    Q_OBJECT
  public:
    /// Builds the view of `panel` for `m`.
    PanelView(Model* m, const Panel& panel, QWidget* parent = nullptr);

    /// 480 for quick capture, 700 for the tutorial, 600 for every other panel.
    static int panelWidth(const Panel& panel);
    /// What the panel's sheet is titled: the record's kind or the panel's own name.
    static QString title(const Panel& panel);
    /// The edit and letter panels close only through their own buttons.
    static bool dismissable(const Panel& panel);

    const Panel& panel() const { return m_panel; }
    /// The panel's own view.
    QWidget* content() const { return m_content; }
    /// What was typed into the panel and not saved, as the records its commit would write.
    QList<Entry> unsaved() const;

  private:
    QWidget* build();
    void sync();

    Model* m_model;
    Follower* m_follower = nullptr;
    Panel m_panel;
    QPointer<QWidget> m_content;
};
