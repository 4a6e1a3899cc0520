#pragma once
// The model the window shows and the menus act on: the journal model's practice model while a
// practice run is active, else the journal model itself.

#include "model/Model.h"

#include <QObject>
#include <QPointer>

class ActiveModel : public QObject {
    Q_OBJECT
  public:
    explicit ActiveModel(Model* journal, QObject* parent = nullptr);

    Model* journal() const { return m_journal; }
    /// Read afresh on every call, so a practice run that starts or ends retargets at once.
    Model* current() const;

  signals:
    /// A practice run started or ended: `current()` is now another model, which views follow
    /// from then on.
    void switched(Model* current);

  private:
    QPointer<Model> m_journal;
};
