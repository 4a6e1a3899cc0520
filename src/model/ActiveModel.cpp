// Telling views when a practice run starts or ends.
#include "model/ActiveModel.h"

ActiveModel::ActiveModel(Model* journal, QObject* parent) : QObject(parent), m_journal(journal) {
    connect(journal, &Model::changed, this, [this](Model::Field field) {
        if (field == Model::Field::practice) emit switched(current());
    });
}

Model* ActiveModel::current() const {
    if (!m_journal) return nullptr;
    Model* practice = m_journal->practice();
    return practice ? practice : m_journal.data();
}
