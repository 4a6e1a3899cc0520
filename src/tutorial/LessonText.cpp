// A wrapped lesson paragraph with a little extra line spacing.
#include "tutorial/LessonText.h"

#include "design/TutorialSizes.h"

LessonText::LessonText(QWidget* parent) : ClampedLabel(QString(), 0, parent) {
    setLineGap(TutorialSizes::lessonLineGap);
}

void LessonText::setText(const QString& text) {
    ClampedLabel::setText(text);
    setAccessibleName(text);
}
