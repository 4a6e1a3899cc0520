#pragma once
// A card: content padded by 16 points on a rounded rectangle of one colour.

#include "design/Color.h"

#include <QWidget>

class Surface : public QWidget {
    Q_OBJECT
  public:
    static constexpr double padding = 16;

    explicit Surface(Color color = Color::rail, double radius = 13, QWidget* parent = nullptr);

    Color color() const { return m_color; }
    void setColor(Color color);
    double radius() const { return m_radius; }
    void setRadius(double radius);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Color m_color;
    double m_radius;
};

/// Puts `content` on a new card (`Color::rail` and radius 13 unless given); the card takes
/// the content's place in its parent's layout, if it had one.
Surface* surface(QWidget* content, Color color = Color::rail, double radius = 13);
