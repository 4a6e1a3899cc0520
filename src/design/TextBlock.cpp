// Wrapped plain-text labels.
#include "design/TextBlock.h"

#include <QLabel>

// Builds a wrapping label that starts at the top left and shows its text literally; the selectable
// form also accepts mouse and keyboard selection and shows the text cursor.
QLabel* textBlock(QWidget* parent, bool selectable) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (selectable) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setCursor(Qt::IBeamCursor);
    }
    return label;
}
