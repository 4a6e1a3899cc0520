#pragma once
// A symbol image from the registry, drawn in a colour of the palette at a given side.

#include "design/Color.h"

#include <QWidget>

class SymbolView : public QWidget {
    Q_OBJECT
  public:
    SymbolView(const QString& name, Color color, double side, QWidget* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    void setColor(Color color);
    /// The side of the drawing; the widget may be larger (the drawing is centred).
    void setSide(double side);
    double side() const { return m_side; }
    /// Draws heavier, as a bold or medium symbol would.
    void setWeight(double weight);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString m_name;
    Color m_color;
    double m_side;
    double m_weight = 1;
};
