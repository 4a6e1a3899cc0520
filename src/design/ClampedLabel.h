#pragma once
// A text that wraps within its width and stops after a number of lines, the last one cut with
// an ellipsis; it takes the height its lines need. However long the text, only a prefix that
// its lines can hold is laid out, and the lines are kept for the last few widths.

#include <QFont>
#include <QList>
#include <QStringList>
#include <QWidget>

class ClampedLabel : public QWidget {
    Q_OBJECT
  public:
    /// `maxLines` 0 means as many lines as the text needs, up to `mostLines`.
    explicit ClampedLabel(const QString& text = {}, int maxLines = 0, QWidget* parent = nullptr);

    /// The lines a label without its own limit shows at most; past them the last one is cut.
    static constexpr int mostLines = 50;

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

    /// Characters handed to text layout and measuring by every label since the program
    /// started: the work the labels did, for tests that check it stays bounded.
    static qint64 charactersLaidOut();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct Laid {
        int width;
        QStringList lines;
    };
    /// Lays out the part of the text that `prefix` characters hold; sets `needMore` when the
    /// lines ran into the end of that part and a longer part is needed to place them.
    QStringList layOut(int width, qsizetype prefix, bool atCap, bool* needMore) const;
    void applyPolicy();
    void forget();

    QString m_text;
    int m_maxLines;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    double m_lineGap = 0;
    mutable QList<Laid> m_laid;
    mutable QFont m_laidFont;
};
