// The first-steps card.
#include "day/FirstHint.h"

#include "design/Color.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/Surface.h"
#include "design/TextBlock.h"
#include "language/L.h"
#include "model/Defaults.h"
#include "model/Model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FirstHint::FirstHint(Model* model, const QString& text, QWidget* parent)
    : QWidget(parent), m_model(model) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new Surface(Color::mint, 13, this);
    outer->addWidget(card);
    // The cast is unchecked, so it depends on Surface having a QVBoxLayout as its layout.
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->setSpacing(8);
    m_text = textBlock(card);
    m_text->setText(text);
    column->addWidget(m_text);
    auto* links = new QHBoxLayout;
    links->setSpacing(18);
    m_tutorial = new PlainButton(L("Пройти обучение"), card);
    secondaryLink(m_tutorial);
    // The model is tested at click time because it may have been destroyed since the card was
    // built.
    connect(m_tutorial, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(Panel(Panel::walkthrough));
    });
    m_hide = new PlainButton(L("Скрыть первые шаги"), card);
    secondaryLink(m_hide);
    // The card doesn't hide itself. It only changes the setting, which FirstDay::sync() reads to
    // decide whether the card is visible.
    connect(m_hide, &QPushButton::clicked, this, [this] {
        // Every first-steps aid follows the setting, the sidebar's included.
        Defaults::shared().setGuidance(false);
    });
    links->addWidget(m_tutorial);
    links->addWidget(m_hide);
    links->addStretch(1);
    column->addLayout(links);
}

void FirstHint::setText(const QString& text) {
    if (text != m_text->text()) m_text->setText(text);
}

QString FirstHint::text() const {
    return m_text->text();
}

// Only the text is resized here; the two links keep the font they were given when built.
void FirstHint::setMetrics(const WorkspaceSize& size) {
    m_text->setFont(size.font(14));
}
