#pragma once
// A text that wraps within its width and stops after a number of lines, the last one cut with
// an ellipsis; it takes the height its lines need.

#include <QWidget>

class ClampedLabel : public QWidget {
    Q_OBJECT
  public:
    /// `maxLines` 0 means as many lines as the text needs.
    explicit ClampedLabel(const QString& text = {}, int maxLines = 0, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    int maxLines() const { return m_maxLines; }
    void setMaxLines(int lines);
    void setAlignment(Qt::Alignment alignment);
    double lineGap() const { return m_lineGap; }
    /// Space added between two lines, on top of the font's own line spacing.
    void setLineGap(double gap);

    /// The lines as drawn at `width`, the last one cut when the text needs more lines.
    QStringList lines(int width) const;

    bool hasHeightForWidth() const override { return m_maxLines != 1; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void applyPolicy();

    QString m_text;
    int m_maxLines;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    double m_lineGap = 0;
};
