#pragma once
// A wrapped plain text with extra space between its lines; runs of blanks and line breaks are
// kept as written.

#include <QLabel>

class SpacedText : public QLabel {
    Q_OBJECT
  public:
    explicit SpacedText(const QString& text = QString(), double lineSpacing = 0,
                        QWidget* parent = nullptr);

    QString plainText() const { return m_text; }
    void setPlainText(const QString& text);
    double lineSpacing() const { return m_spacing; }
    void setLineSpacing(double spacing);

    /// The height at `width`, or at the maximum width when that is narrower: layouts ask at
    /// their own width, wider than the text is ever laid out.
    int heightForWidth(int width) const override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void render();

    QString m_text;
    double m_spacing;
};
