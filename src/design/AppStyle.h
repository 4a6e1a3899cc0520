#pragma once
// The application's style: Qt's Fusion with the controls it draws in colours of its own (check
// boxes, scroll bars, pop-up frames), so each edge stands out from its background in either
// appearance.

#include <QColor>
#include <QProxyStyle>

class AppStyle : public QProxyStyle {
    Q_OBJECT
  public:
    AppStyle();

    /// The edge of a control (an unticked box, a pop-up's frame) against paper and fields.
    static QColor edge(bool dark);
    /// A scroll bar's track and its handle.
    static QColor track(bool dark);
    static QColor handle(bool dark);
    /// A ticked box's fill and its tick.
    static QColor ticked(bool dark);
    static QColor tick(bool dark);
    /// The share of opacity a disabled control keeps.
    static constexpr double disabledOpacity = 0.4;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};
