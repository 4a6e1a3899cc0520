#pragma once
// The welcome screen's metrics: margins, title size, columns and the panorama's frame.

#include <QRectF>
#include <QSizeF>

/// A plain value made from the window's width, height and text-size unit; every member is a
/// pure function of them.
struct WelcomeSize {
    double width = 740;
    double height = 640;
    double unit = 1;

    /// The side margin of the screen's content.
    double margin() const;
    /// The width between the margins, at least 1.
    double span() const;
    /// The vertical spacing of the screen's parts.
    double gap() const;
    /// The title's font size.
    double title() const;
    /// The width of the introduction.
    double measure() const;
    /// The spacing between the three columns.
    double columnGap() const;
    /// The width of one of the three columns.
    double columnWidth() const;
    /// Whether the three columns stack vertically.
    bool stacked() const;

    /// The frame of the 3 : 1 panorama in a container of `size`: it covers the container, puts
    /// the sun (or at night the moon) where the picture allows, and rises by 28 % of its
    /// overflow. Depends only on the arguments.
    static QRectF panorama(QSizeF size, bool night);

    /// Where the sun (by day) or the moon (at night) stands in the picture, as fractions of
    /// its width and height.
    static QPointF lightPoint(bool night);

    bool operator==(const WelcomeSize&) const = default;
};
