#pragma once
// The model opened as the application opens it, for the benchmarks of a start and of rescans.

#include "model/Model.h"

#include <QString>

#include <memory>

namespace bench {

/// The application object the model's hand-over to the main thread needs, with its settings
/// kept in a scratch folder instead of the user's. Made once.
void application();

/// Opens the vault in a new model and returns it once the day page could be shown.
std::unique_ptr<Model> openToDayPage(const QString& root);

/// Waits until the model has no work in the background.
void settle(Model& model);

/// Closes the model and waits for the storage queue to finish what it was doing.
void close(std::unique_ptr<Model>& model);

/// The resident size of this process, in bytes.
double residentBytes();

} // namespace bench
