// A header with a chevron over content that folds away.
#include "design/Disclosure.h"

#include "design/Symbols.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

Disclosure::Disclosure(const QString& title, QWidget* parent)
    : QWidget(parent), m_header(new QToolButton(this)), m_body(new QWidget(this)),
      m_layout(new QVBoxLayout(m_body)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_header->setText(title);
    m_header->setAutoRaise(true);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->setStyleSheet(QStringLiteral("QToolButton{border:none;padding:0;background:none;}"));
    column->addWidget(m_header, 0, Qt::AlignLeft);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    column->addWidget(m_body);
    connect(m_header, &QToolButton::clicked, this, [this] { setExpanded(!m_expanded); });
    refresh();
}

void Disclosure::setTitle(const QString& title) {
    if (title != m_header->text()) m_header->setText(title);
}

QString Disclosure::title() const {
    return m_header->text();
}

void Disclosure::setExpanded(bool expanded) {
    if (expanded == m_expanded) return;
    m_expanded = expanded;
    refresh();
}

void Disclosure::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        m_header->setFont(font());
        refresh();
    }
    QWidget::changeEvent(event);
}

void Disclosure::refresh() {
    m_body->setVisible(m_expanded);
    const QColor colour = palette().color(QPalette::WindowText);
    QPalette pal = m_header->palette();
    pal.setColor(QPalette::ButtonText, colour);
    m_header->setPalette(pal);
    const double side = Symbols::side(m_header->font()) * 0.8;
    m_header->setIcon(m_expanded ? Symbols::icon(QStringLiteral("chevron.down"), colour, side)
                                 : Symbols::icon(QStringLiteral("chevron.right"), colour, side));
}
