// The day page: which state the viewed day is in, and the date line above it.
#include "day/Today.h"

#include "day/ClosedDay.h"
#include "day/FirstDay.h"
#include "design/Color.h"
#include "design/Modifiers.h"
#include "design/ThemedPalette.h"
#include "language/AppLanguage.h"
#include "language/L.h"
#include "model/Defaults.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kMoreStep = 80;
} // namespace

Today::Today(Model* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_follower(new Follower(this, [this] { sync(); })),
      m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    setForeground(this, Color::ink);
    auto* line = new QHBoxLayout;
    m_date = new QLabel(this);
    m_date->setTextFormat(Qt::PlainText);
    m_pause = new QLabel(this);
    setInheritedForeground(m_pause, secondaryOpacity);
    line->addWidget(m_date);
    line->addStretch(1);
    line->addWidget(m_pause);
    m_layout->addLayout(line);
    m_layout->addStretch(1);

    // Fields the page never shows stay out: the focus countdown ticks every second.
    m_follower->follow(
        model, Follower::Fields::allBut({Model::Field::remaining, Model::Field::deadline,
                                         Model::Field::focusFinished, Model::Field::toast,
                                         Model::Field::undo, Model::Field::noticeID,
                                         Model::Field::problems, Model::Field::generation,
                                         Model::Field::refreshNeeded, Model::Field::monitor}));
    // The hints follow "tips" and "guidance" wherever they are changed.
    m_follower->followSettings({Defaults::tipsKey, Defaults::guidanceKey});
    m_follower->followLanguage();
    applyMetrics();
    sync();
}

void Today::setMetrics(const WorkspaceSize& size) {
    if (size == m_size && m_built) return;
    m_size = size;
    applyMetrics();
    sync();
}

void Today::applyMetrics() {
    m_built = true;
    setFont(m_size.font(14));
    m_layout->setSpacing(int(m_size.sectionGap()));
    m_date->setFont(m_size.font(24, QFont::Bold));
    m_pause->setFont(m_size.font(14));
    if (m_closed) m_closed->setMetrics(m_size);
    if (m_first) m_first->setMetrics(m_size);
    if (m_working) m_working->setMetrics(m_size);
}

Today::State Today::stateOf(const Model& model) {
    const Entry day = model.day();
    if (day.get(Key::closed) == QLatin1String("yes")) return State::closed;
    if (day.original) return State::working;
    if (model.tasks().isEmpty()) return State::firstDay;
    const QString key = model.date().key();
    if (!clean(model.draftIntent().value(key)).isEmpty()) return State::firstDay;
    if (!clean(model.draftTask().value(key)).isEmpty()) return State::firstDay;
    // A day not written yet that already has tasks (moved or planned there) and no draft.
    return State::working;
}

void Today::replaceContent(State state) {
    // The content goes above the trailing stretch, so the page packs to its top.
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->hide();
        // The old state may be inside one of its own handlers.
        m_content->deleteLater();
    }
    m_closed = nullptr;
    m_first = nullptr;
    m_working = nullptr;
    switch (state) {
    case State::closed:
        m_closed = new ClosedDay(m_model, m_model->day(), m_model->tasks(), this);
        m_closed->setMetrics(m_size);
        m_content = m_closed;
        break;
    case State::firstDay:
        m_first = new FirstDay(m_model, this);
        m_first->setMetrics(m_size);
        m_content = m_first;
        break;
    case State::working:
        m_working = new WorkingDay(m_model, this);
        m_working->setMetrics(m_size);
        connect(m_working, &WorkingDay::moreRequested, this, [this] {
            m_page.count += kMoreStep;
            sync();
        });
        connect(m_working, &WorkingDay::stayRequested, this, [this] {
            if (m_model) m_page.dismissedDay = m_model->date().key();
            sync();
        });
        m_content = m_working;
        break;
    }
    m_layout->insertWidget(m_layout->count() - 1, m_content);
    m_state = state;
}

void Today::sync() {
    m_follower->cancel();
    if (!m_model) return;
    const Model& m = *m_model;
    m_date->setText(m.date().displayDate());
    m_pause->setText(L("Неделя паузы"));
    m_pause->setVisible(m.weekNo() == 7);

    const QString key = m.date().key();
    const State state = stateOf(m);
    // Another day is a new view: the form, the closed day, the cards and rows start afresh.
    // The day's widgets look their texts up when they are made, so another interface language
    // makes the content anew too; what is typed lives in the model.
    const QString language = AppLanguage::shared().code();
    if (!m_content || key != m_key || state != m_state || language != m_language)
        replaceContent(state);
    m_key = key;
    m_language = language;

    m_page.tips = Defaults::shared().tips();
    m_page.guidance = Defaults::shared().guidance();
    if (m_closed) {
        m_closed->setDay(m.day(), m.tasks());
        m_closed->sync();
    }
    if (m_first) m_first->sync();
    if (m_working) m_working->sync(m_page);
}
