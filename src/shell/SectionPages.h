#pragma once
// Hands the section host the pages of folders above it: the inbox page.

/// Gives the section host the inbox page's maker; the window and the view tests call it once.
void installSectionPages();
