#pragma once
// The line drawings that mark the pages of the sidebar, on a 20 × 20 grid.

#include "model/Page.h"

#include <QPainterPath>
#include <QRectF>

#include <optional>

/// The shape of a page's mark; no page gives three dots (the "more" row).
struct NavigationMark {
    std::optional<Page> page;

    /// The mark in grid units (x right, y down) scaled by (rect width / 20, rect height / 20).
    /// The rectangle's origin is the grid's origin: the path is scaled, never moved.
    QPainterPath path(const QRectF& rect) const;
};
