#pragma once
// The toast over the page: a dark capsule with the message, an optional underlined "Отменить"
// and a close symbol. It shows what the model holds; its time-out is the model's.

#include <QWidget>

class Glyph;
class PlainButton;
class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;

class Toast : public QWidget {
    Q_OBJECT
  public:
    explicit Toast(QWidget* parent = nullptr);

    /// The capsule's fill, the same in both appearances.
    static QColor fill();
    static constexpr double fadeSeconds = 0.16;

    QString text() const;
    void setText(const QString& text);
    /// Shows or hides the undo button.
    void setUndoShown(bool shown);
    /// The undo button is disabled while a commit saves: pressed then, the model would refuse
    /// the undo and it would be gone with the toast.
    void setUndoEnabled(bool enabled);
    PlainButton* undoButton() const { return m_undo; }
    Glyph* closeButton() const { return m_close; }

    /// Fades in or out (at once when animations are not allowed).
    void present(bool shown);
    /// True while it is shown or fading in.
    bool presented() const { return m_presented; }

    void retranslate();

  signals:
    void undoRequested();
    void closeRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* m_label;
    PlainButton* m_undo;
    Glyph* m_close;
    QGraphicsOpacityEffect* m_opacity;
    QVariantAnimation* m_fade;
    bool m_presented = false;
};
