#pragma once
// Readying the look's fonts before the first page that shows text needs them.

/// Opens the faces of the look's fonts (each weight of the system font, the serif) and shapes and
/// draws a line of Russian and English text in each, so that the first page to show text finds
/// them ready. For a moment the main thread would otherwise spend waiting: while a vault opens
/// in the background.
void warmFonts();
