// A wrapped text with line spacing.
#include "design/SpacedText.h"

#include <QEvent>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

// Shows plain text in a rich-text label whose markup carries the line height. The raw string stays
// in m_text, and render() rebuilds the markup from it whenever the text, the spacing or the font
// changes.
SpacedText::SpacedText(const QString& text, double lineSpacing, QWidget* parent)
    : QLabel(parent), m_text(text), m_spacing(lineSpacing) {
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    render();
}

void SpacedText::setPlainText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    render();
}

void SpacedText::setLineSpacing(double spacing) {
    if (spacing == m_spacing) return;
    m_spacing = spacing;
    render();
}

int SpacedText::heightForWidth(int width) const {
    return QLabel::heightForWidth(std::min(width, maximumWidth()));
}

void SpacedText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) render();
}

void SpacedText::render() {
    // The height is absolute, so a new font needs a new render: a font spacing of 15.2 plus 4
    // gives ceil(19.2) = 20 px.
    const double height = std::ceil(QFontMetricsF(font()).lineSpacing() + m_spacing);
    // Escaping keeps "<" and "&" as text. The text is filled in last, so a "%1" inside it is not
    // taken for a placeholder.
    setText(QStringLiteral("<div style=\"white-space:pre-wrap; line-height:%1px\">%2</div>")
                .arg(height)
                .arg(m_text.toHtmlEscaped()));
}
