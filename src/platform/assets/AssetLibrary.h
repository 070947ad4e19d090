#pragma once
// AssetLibrary: the designer data under assets/. Assets are addressed by resource name
// ("SettingsData", "Levels/Level 3"), which maps to <root>/<name>.json and never leaves the root.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/assets/JsonFields.h"
#include "platform/assets/JsonText.h"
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
    // The parsed file, or nothing (with an error line, counted, when it exists but cannot be
    // read or parsed).
    std::optional<Json> ReadJson(const std::string& name) const;

    // A settings struct from the named asset: nothing when the asset is missing, unreadable or
    // declares another "$type" than T::kAssetType; otherwise the defaults overridden by the
    // file, with problems logged (errors for wrong types and numbers out of range, warnings for
    // unknown fields).
    template <Reflectable T>
    std::optional<T> Load(const std::string& name) const {
        std::optional<Json> json = ReadJson(name);
        if (!json) return std::nullopt;
        return FromJson<T>(*json, PathOf(name).string(), &errors_);
    }

    // The same from parsed JSON; `source` names it in messages. Adds its errors to `errors`.
    template <Reflectable T>
    static std::optional<T> FromJson(const Json& json, const std::string& source,
                                     int* errors = nullptr) {
        if constexpr (requires { T::kAssetType; }) {
            const auto type = json.find("$type");
            if (json.is_object() && type != json.end() &&
                (!type->is_string() || *type != T::kAssetType)) {
                LogWarning("asset {} is not a {}", source, T::kAssetType);
                return std::nullopt;
            }
        }
        T value{};
        if (!json.is_object()) {
            LogError("{}: should hold an object, found {}", source, json.type_name());
            if (errors) ++*errors;
            return value;
        }
        JsonReport report{source, {}, {}};
        ReadJsonValue(json, value, "", report);
        for (const auto& e : report.errors)
            LogError("{}", e);
        for (const auto& w : report.warnings)
            LogWarning("{}", w);
        if (errors) *errors += static_cast<int>(report.errors.size());
        return value;
    }

    // Error lines logged for assets read through this library so far.
    int ErrorCount() const { return errors_; }
    // Counts an error found by a caller's own validation of an asset.
    void CountError() const { ++errors_; }

  private:
    std::filesystem::path root_;
    mutable int errors_ = 0;
};

}  // namespace zr
