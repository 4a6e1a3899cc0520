// A failure's details, shown on request.
#include "design/ErrorDetails.h"

#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "language/AppLanguage.h"
#include "language/L.h"

#include <QLabel>
#include <QVBoxLayout>

ErrorDetails::ErrorDetails(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_toggle = new PlainButton(QString(), this);
    secondaryLink(m_toggle);
    column->addWidget(m_toggle, 0, Qt::AlignLeft);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sub(m_text);
    column->addWidget(m_text);
    connect(m_toggle, &QPushButton::clicked, this, [this] {
        m_open = !m_open;
        sync();
    });
    connect(&AppLanguage::shared(), &AppLanguage::codeChanged, this, [this] { sync(); });
    sync();
}

void ErrorDetails::setDetails(const QString& details) {
    if (details == m_details) return;
    m_details = details;
    m_open = false;
    sync();
}

void ErrorDetails::sync() {
    m_toggle->setText(m_open ? L("Скрыть подробности") : L("Показать подробности"));
    m_text->setText(m_details);
    m_text->setVisible(m_open);
    setVisible(!m_details.isEmpty());
}
