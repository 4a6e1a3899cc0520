#pragma once
// The icon button: a symbol in a 24 × 25 frame that takes clicks over the whole frame.

#include <QAbstractButton>

#include <functional>

/// A plain button showing the symbol `name` in the surrounding foreground, sized by the font.
/// Its tooltip and accessible name are `title`.
class Glyph : public QAbstractButton {
    Q_OBJECT
  public:
    Glyph(const QString& name, const QString& title, std::function<void()> action,
          QWidget* parent = nullptr);

    static constexpr int frameWidth = 24;
    static constexpr int frameHeight = 25;

    QString name() const { return m_name; }
    void setName(const QString& name);
    QString title() const { return m_title; }
    void setTitle(const QString& title);

    QSize sizeHint() const override { return {frameWidth, frameHeight}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString m_name;
    QString m_title;
    std::function<void()> m_action;
};
