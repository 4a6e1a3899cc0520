// The reflection prompt of a day whose main tasks are done.
#include "day/ReflectionPrompt.h"

#include "day/FitLayout.h"
#include "design/Color.h"
#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "design/Surface.h"
#include "design/SymbolLabel.h"
#include "design/TextBlock.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Model.h"

#include <QAccessible>
#include <QLabel>
#include <QVBoxLayout>

// Builds a card with a title, a message that depends on whether other tasks remain, and two
// buttons: one opens the evening panel through the model, the other only emits stay() and leaves
// the rest to whoever listens. m_remaining starts as the opposite of the argument so that the
// closing setRemaining() call gets past its equality check and fills the message. Nothing here
// follows the model, so sync() has to be called again when its saving state changes, and fonts
// come only from setMetrics().
ReflectionPrompt::ReflectionPrompt(Model* model, bool remaining, QWidget* parent)
    : QWidget(parent), m_model(model), m_remaining(!remaining) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new Surface(Color::mint, 13, this);
    outer->addWidget(card);
    // The cast is unchecked: this relies on Surface bringing a QVBoxLayout as its own layout.
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->setSpacing(9);
    m_title = new SymbolLabel(QStringLiteral("checkmark.circle"), L("Главное сделано"), card);
    setForeground(m_title, Color::greenInk);
    m_title->setAccessibleDescription(QStringLiteral("header"));
    column->addWidget(m_title);
    m_message = textBlock(card);
    column->addWidget(m_message);

    auto* actions = new QWidget(card);
    m_actions = new FitLayout(16, 10, actions);
    m_evening = new FormAction(L("Записать итог"), FormDesign::primary, actions);
    connect(m_evening, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(Panel(Panel::evening));
    });
    m_stay = new PlainButton(L("Продолжить день"), actions);
    setForeground(m_stay, Color::greenInk);
    connect(m_stay, &QPushButton::clicked, this, [this] { emit stay(); });
    m_actions->addWidget(m_evening);
    m_actions->addWidget(m_stay);
    column->addWidget(actions);
    setRemaining(remaining);
    sync();
}

void ReflectionPrompt::setRemaining(bool remaining) {
    if (remaining == m_remaining) return;
    m_remaining = remaining;
    m_message->setText(
        remaining ? L("Можно остановиться. В итоге дня вы сами выберете, что взять на завтра.")
                  : L("Что хочется запомнить из этого дня? Достаточно одной строки."));
}

void ReflectionPrompt::setMetrics(const WorkspaceSize& size) {
    m_title->setFont(size.font(16, QFont::DemiBold));
    m_message->setFont(size.font(14));
}

void ReflectionPrompt::sync() {
    // A destroyed model clears the QPointer, which also disables the button; m_stay needs no such
    // check because it writes nothing.
    m_evening->setEnabled(m_model && !m_model->saving());
}
