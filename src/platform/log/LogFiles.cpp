/*
 * Moves an outgrown file aside with a single rename; a missing file or a failed rename gives
 * false, not an exception.
 */
#include "platform/log/LogFiles.h"

namespace zr {

bool RotateWhenLarger(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size < maxBytes) return false;
    std::filesystem::path older = file;
    older += ".1";
    std::filesystem::rename(file, older, ec);
    return !ec;
}

}  // namespace zr
