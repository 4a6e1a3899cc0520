#pragma once
// A paragraph of a lesson: plain text wrapped to the width, with extra room between its lines.

#include "design/ClampedLabel.h"

class LessonText : public ClampedLabel {
    Q_OBJECT
  public:
    explicit LessonText(QWidget* parent = nullptr);

    /// Also names the paragraph to assistive technology.
    void setText(const QString& text);
};
