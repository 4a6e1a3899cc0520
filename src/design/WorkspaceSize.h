#pragma once
// The layout metrics every page reads: made from a width, a height and the text-size step.

#include <QFont>

/// Lengths for laying out a page at a window size and text-size step. A plain value: every
/// member is a pure function of the three fields, nothing is cached.
struct WorkspaceSize {
    double width = 740;
    double height = 640;
    /// The text-size step as stored ("zoom"); any integer, clamped by `points`.
    int zoom = 0;

    /// The allowed text-size steps.
    struct Steps {
        int lower;
        int upper;
        constexpr bool contains(int step) const { return step >= lower && step <= upper; }
    };
    static constexpr Steps steps{-2, 5};

    /// The text size in points of a step: the step clamped to `steps`, plus 14 (12 to 19).
    static int points(int step);

    /// The scale of a step: points(zoom) / 14.
    double unit() const;
    /// The spacing between the sections of a page.
    double sectionGap() const;
    /// The usable width: the window's, up to 1880.
    double canvas() const;
    /// The side margins.
    double gutter() const;
    /// The width of the side column.
    double side() const;
    /// Whether there is room for the side column beside the main one.
    bool wide() const;
    /// The width of the main column.
    double primary() const;
    /// The height of an illustrated header.
    double hero() const;
    /// The width of a line of running text.
    double textMeasure() const;
    /// The height of a task row.
    double rowHeight() const;
    /// Whether pages use their narrow arrangement.
    bool compact() const;
    /// The scaled text size: max(unit × size, 11).
    double fontSize(double size) const;
    /// The system font at `fontSize(size)` points with the given weight.
    QFont font(double size, QFont::Weight weight = QFont::Normal) const;

    bool operator==(const WorkspaceSize&) const = default;
};
