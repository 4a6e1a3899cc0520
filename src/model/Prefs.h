#pragma once
// The process-wide settings file now lives with the typed settings store.

#include "model/Defaults.h"
