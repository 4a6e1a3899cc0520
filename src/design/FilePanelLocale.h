#pragma once
// A file panel's sizes, dates and folder type in the interface language: Qt writes them in the
// system's locale, which may be another language than the program's.

class QFileDialog;

/// Shows the columns of `panel` (a non-native Qt file panel) in QLocale's default and a
/// folder's type in the interface language.
void followInterfaceLocale(QFileDialog* panel);
