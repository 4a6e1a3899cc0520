#pragma once
// The lesson pane of the tutorial browser: the illustrated title, the three paragraphs, and the
// question with its two answers and the feedback of the chosen one.

#include <QScrollArea>
#include <QWidget>

#include <optional>

class FormAction;
class Landscape;
class LessonText;
class QLabel;
struct Lesson;

/// The two answer buttons at their natural widths: side by side when both fit the width,
/// else one under the other.
class LearningGuideAnswers : public QWidget {
    Q_OBJECT
  public:
    explicit LearningGuideAnswers(QWidget* parent = nullptr);

    FormAction* button(int index) const { return m_buttons[index]; }
    /// Whether the buttons stand in one row at `width`.
    bool fitsInRow(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /// Puts the buttons at their natural sizes for the present width. A resize does it; new
    /// texts that leave the size as it is need it called.
    void place();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    FormAction* m_buttons[2];
};

class LearningGuideLesson : public QScrollArea {
    Q_OBJECT
  public:
    explicit LearningGuideLesson(QWidget* parent = nullptr);

    /// Shows `lesson` with `answer` chosen. A new lesson starts at the top of the pane; a
    /// newly shown result is scrolled to the pane's bottom edge.
    void present(const Lesson& lesson, std::optional<int> answer);
    /// The text size of the whole column, in points.
    void setTextSize(double points);
    double textSize() const { return m_textSize; }

    Landscape* header() const { return m_header; }
    QLabel* title() const { return m_title; }
    LessonText* reason() const { return m_reason; }
    LessonText* action() const { return m_action; }
    LessonText* detail() const { return m_detail; }
    LessonText* question() const { return m_question; }
    LearningGuideAnswers* answers() const { return m_answers; }
    /// The feedback of the chosen answer; hidden while none is chosen.
    LessonText* result() const { return m_result; }

  signals:
    void answered(int index);

  private:
    void applyFonts();
    void scrollToTop();
    void scrollToResult();

    Landscape* m_header;
    QLabel* m_title;
    LessonText* m_reason;
    LessonText* m_action;
    LessonText* m_detail;
    LessonText* m_question;
    LearningGuideAnswers* m_answers;
    QWidget* m_resultBox;
    LessonText* m_result;
    double m_textSize = 14;
    QString m_shownID;
    std::optional<int> m_shownAnswer;
};
