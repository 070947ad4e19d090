#pragma once
// AssetLibrary: the designer data under assets/. Assets are addressed by resource name
// ("SettingsData", "Levels/Level 3"), which maps to <root>/<name>.json and never leaves the root.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/assets/JsonFields.h"
#include "platform/log/Log.h"

namespace zr {

class AssetLibrary {
  public:
    explicit AssetLibrary(std::filesystem::path root = DefaultRoot());
    // ZEDRALLY_ASSETS if set, else the assets folder of the source tree this was built from.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return root_; }
    // The file for a resource name; empty for names that would leave the root.
    std::filesystem::path PathOf(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // The parsed file, or nothing (with an error line when it exists but does not parse).
    std::optional<Json> ReadJson(const std::string& name) const;

    // A settings struct from the named asset: nothing when the asset is missing or declares
    // another "$type" than T::kAssetType; otherwise the defaults overridden by the file, with
    // problems logged (errors for wrong types, warnings for unknown fields).
    template <Reflectable T>
    std::optional<T> Load(const std::string& name) const {
        std::optional<Json> json = ReadJson(name);
        if (!json) return std::nullopt;
        if constexpr (requires { T::kAssetType; }) {
            const auto type = json->find("$type");
            if (type != json->end() && (!type->is_string() || *type != T::kAssetType)) {
                LogWarning("asset {} is not a {}", PathOf(name).string(), T::kAssetType);
                return std::nullopt;
            }
        }
        T value{};
        if (!json->is_object()) {
            LogError("{}: should hold an object, found {}", PathOf(name).string(),
                     json->type_name());
            return value;
        }
        JsonReport report{PathOf(name).string(), {}, {}};
        ReadJsonValue(*json, value, "", report);
        for (const auto& e : report.errors)
            LogError("{}", e);
        for (const auto& w : report.warnings)
            LogWarning("{}", w);
        return value;
    }

  private:
    std::filesystem::path root_;
};

}  // namespace zr
