#pragma once
// The program's own state folder, outside every vault: $XDG_STATE_HOME/Ombrina, or
// ~/.local/state/Ombrina when that is not set.

#include <QString>

/// The folder's absolute path; it need not exist yet.
QString stateFolder();
