#pragma once
// How a view follows what it shows: the model's fields it reads, the interface language, the
// settings and the look. Its `sync()` runs once per turn of the event loop however many of
// them changed (a task tick sends several notifications; a language switch may come with a
// settings change).

#include "model/Model.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <initializer_list>

class ActiveModel;

class Follower : public QObject {
    Q_OBJECT
  public:
    /// A set of model fields.
    class Fields {
      public:
        Fields() = default;
        Fields(std::initializer_list<Model::Field> fields) {
            for (Model::Field field : fields)
                m_bits |= bit(field);
        }
        /// Every field but `fields`: for views that read nearly everything.
        static Fields allBut(std::initializer_list<Model::Field> fields);
        bool contains(Model::Field field) const { return (m_bits & bit(field)) != 0; }

      private:
        static std::uint64_t bit(Model::Field field) { return std::uint64_t(1) << int(field); }
        std::uint64_t m_bits = 0;
        static_assert(Model::fieldCount <= 64, "every model field needs a bit of the mask");
    };

    /// Calls `sync` (on `owner`'s thread, while `owner` lives) once per turn of the event loop
    /// after any followed change.
    Follower(QObject* owner, std::function<void()> sync);

    /// Follows `fields` of `model` (none stops following); replaces an earlier model.
    void follow(Model* model, Fields fields);
    /// Follows `fields` of the active model, whichever it is: when a practice run starts or
    /// ends, follows the other one and syncs at once.
    void follow(ActiveModel& active, Fields fields);
    /// Follows the interface language.
    void followLanguage();
    /// Follows the stored settings under `keys`.
    void followSettings(const QStringList& keys);
    /// Follows every stored setting.
    void followAllSettings();
    /// Follows the look: theme, increased contrast, reduced motion.
    void followLook();
    /// Follows any signal: each emission asks for one sync.
    template <typename Sender, typename Signal> void also(Sender* sender, Signal signal) {
        connect(sender, signal, this, [this] { schedule(); });
    }

    /// Asks for a sync on the next turn of the event loop.
    void schedule();
    /// Runs a sync still asked for now, instead of on the next turn.
    void flush();
    /// Drops a sync still asked for: the view brought itself up to date meanwhile.
    void cancel() { m_pending.stop(); }
    /// How many syncs ran: tests count them.
    int syncs() const { return m_syncs; }
    Model* model() const { return m_model; }

  private:
    void run();
    void settingChanged(const QString& key);

    std::function<void()> m_sync;
    QTimer m_pending;
    QPointer<Model> m_model;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_switch;
    QMetaObject::Connection m_settingsConnection;
    Fields m_fields;
    QStringList m_keys;
    bool m_allKeys = false;
    int m_syncs = 0;
};
