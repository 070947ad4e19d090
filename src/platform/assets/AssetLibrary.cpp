/*
 * Turns a resource name into a file path and then into parsed JSON. ReadJson asks Exists, which
 * asks PathOf, so a refused name ends like a missing file: nothing returned and nothing logged.
 * Once the file is known to exist, each failure is logged and counted in errors_, which is mutable
 * so that these const methods can raise it.
 */
#include "platform/assets/AssetLibrary.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zr {

namespace {
// Far above any designer file; keeps a stray huge file from eating the memory.
constexpr std::uintmax_t kMaxAssetBytes = 16u << 20;
}  // namespace

AssetLibrary::AssetLibrary(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path AssetLibrary::DefaultRoot() {
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("ZEDRALLY_ASSETS"); env && *env) return env;
    return ZR_DEFAULT_ASSETS_DIR;
}

std::filesystem::path AssetLibrary::PathOf(const std::string& name) const {
    const std::filesystem::path relative(name + ".json");
    if (name.empty() || relative.is_absolute()) return {};
    // Compares whole path components: "Levels/../x" is refused, while "a..b" passes.
    for (const auto& part : relative) {
        if (part == "..") return {};
    }
    return root_ / relative;
}

bool AssetLibrary::Exists(const std::string& name) const {
    const auto path = PathOf(name);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::optional<Json> AssetLibrary::ReadJson(const std::string& name) const {
    if (!Exists(name)) return std::nullopt;
    const auto path = PathOf(name);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // If the size query fails, the read below still runs and reports a file it cannot open.
    if (!ec && size > kMaxAssetBytes) {
        LogError("{}: is {} bytes, more than the {} an asset may have", path.string(), size,
                 kMaxAssetBytes);
        ++errors_;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file sets failbit on text, not on in, so it gets past this check and reaches the
    // parser as empty text.
    if (!in || in.bad()) {
        LogError("{}: cannot be read", path.string());
        ++errors_;
        return std::nullopt;
    }
    JsonParseResult parsed = ParseJsonText(text.str(), path.string());
    if (!parsed.json) {
        LogError("{}", parsed.error);
        ++errors_;
    }
    return std::move(parsed.json);
}

}  // namespace zr
