#pragma once
// A label made of a symbol image and a one-line title, both in the widget's foreground.

#include <QWidget>

class SymbolLabel : public QWidget {
    Q_OBJECT
  public:
    SymbolLabel(const QString& symbol, const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QString symbolName() const { return m_symbol; }
    void setText(const QString& text);
    void setSymbol(const QString& symbol);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr double spacing = 6;

  protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

  private:
    QString m_symbol;
    QString m_text;
};
