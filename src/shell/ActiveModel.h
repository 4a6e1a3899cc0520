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
    /// A practice run started or ended: `current()` is now another model.
    void switched(Model* current);
    /// A field of the current model changed.
    void changed(Model::Field field);

  private:
    void follow();

    QPointer<Model> m_journal;
    QPointer<Model> m_following;
};
