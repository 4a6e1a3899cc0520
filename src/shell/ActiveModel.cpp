// Following the journal model and its practice model.
#include "shell/ActiveModel.h"

// The practice field means a change of model, so it is reported as switched(), after follow() has
// moved the connection.
ActiveModel::ActiveModel(Model* journal, QObject* parent) : QObject(parent), m_journal(journal) {
    connect(journal, &Model::changed, this, [this](Model::Field field) {
        if (field == Model::Field::practice) {
            follow();
            emit switched(current());
            return;
        }
        // While a practice model is current, the journal's own changes are not passed on.
        if (current() == m_journal) emit changed(field);
    });
    follow();
}

Model* ActiveModel::current() const {
    if (!m_journal) return nullptr;
    Model* practice = m_journal->practice();
    return practice ? practice : m_journal.data();
}

// Drops the previous model first, so its changes no longer arrive.
void ActiveModel::follow() {
    if (m_following) disconnect(m_following, nullptr, this, nullptr);
    m_following = m_journal ? m_journal->practice() : nullptr;
    if (!m_following) return;
    connect(m_following, &Model::changed, this,
            [this](Model::Field field) { emit changed(field); });
}
