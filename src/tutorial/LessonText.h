#pragma once
// A paragraph of a lesson: plain text wrapped to the width, with extra room between its lines.

#include <QWidget>

class QTextLayout;

class LessonText : public QWidget {
    Q_OBJECT
  public:
    explicit LessonText(QWidget* parent = nullptr);

    /// Space added between two lines, on top of the font's own line spacing.
    static constexpr double lineGap = 2;

    QString text() const { return m_text; }
    void setText(const QString& text);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    /// Lays the text out at `width`; returns the height it takes.
    double layOut(QTextLayout& layout, double width) const;

    QString m_text;
};
