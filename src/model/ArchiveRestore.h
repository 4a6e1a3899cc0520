#pragma once
// Brings an archived record back: the record's limits first, then one write with undo.

#include "storage/Entry.h"

class Model;

/// Restores `record` unless that would break a limit, which is then told in a toast and
/// nothing is written: a sixth active project, or a fourth active goal of one season. The
/// restored record loses its archive mark and, being back in the day, any main mark.
void restoreArchived(Model& model, const Entry& record);
