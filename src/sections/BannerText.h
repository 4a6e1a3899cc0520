#pragma once
// Puts a page banner's title and subtitle into another language after a switch.

class Landscape;
class QString;

/// Replaces the texts of a banner made by `Sections::banner`; a banner made without a subtitle
/// keeps showing the title alone.
void retitleBanner(Landscape* banner, const QString& title, const QString& subtitle);
