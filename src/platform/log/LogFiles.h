#pragma once
// Size bounds for the files that grow with every run (the log, analytics): once a file reaches
// its bound it becomes "<name>.1" (replacing the older one) and a fresh file starts, so at most
// two bounds' worth stay on disk, holding the last runs.

#include <cstdint>
#include <filesystem>

namespace zr {

// Renames `file` to "<file>.1" when it holds `maxBytes` or more; true when it did.
bool RotateWhenLarger(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace zr
