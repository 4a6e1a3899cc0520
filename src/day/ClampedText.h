#pragma once
// A wrapped text of at most a given number of lines, cut with an ellipsis after the last one;
// optionally struck through and clickable (task titles, the intention, the focus title). It
// draws in its foreground (the palette's WindowText).

#include <QFont>
#include <QWidget>

class ClampedText : public QWidget {
    Q_OBJECT
  public:
    explicit ClampedText(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    /// 0 means no limit.
    void setMaxLines(int lines);
    void setStruck(bool struck);
    void setTextFont(const QFont& font);
    void setAlignment(Qt::Alignment alignment);
    /// Widest the text may lay out; narrower hosts wrap it sooner.
    void setMeasure(int width);
    void setClickable(bool clickable);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct Lines;
    Lines layoutLines(int width) const;
    int textWidth(int width) const;

    QString m_text;
    int m_maxLines = 0;
    bool m_struck = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_measure = 0;
    bool m_clickable = false;
    bool m_pressed = false;
};
