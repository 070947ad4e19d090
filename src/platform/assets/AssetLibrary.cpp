#include "platform/assets/AssetLibrary.h"

#include <cstdlib>
#include <fstream>

namespace zr {

AssetLibrary::AssetLibrary(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path AssetLibrary::DefaultRoot() {
    if (const char* env = std::getenv("ZEDRALLY_ASSETS"); env && *env) return env;
    return ZR_DEFAULT_ASSETS_DIR;
}

std::filesystem::path AssetLibrary::PathOf(const std::string& name) const {
    const std::filesystem::path relative(name + ".json");
    if (name.empty() || relative.is_absolute()) return {};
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogError("{}: cannot be read", path.string());
        return std::nullopt;
    }
    try {
        return Json::parse(in, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        LogError("{}: is not valid JSON ({})", path.string(), e.what());
        return std::nullopt;
    }
}

}  // namespace zr
