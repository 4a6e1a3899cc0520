#pragma once
// Tooltips that show a record's text as written, even when it looks like markup.

#include <QString>

/// The tooltip for `text`: unchanged when Qt would show it as plain text, otherwise escaped
/// and wrapped so that tags in a title or a name are shown, not interpreted.
QString plainToolTip(const QString& text);
