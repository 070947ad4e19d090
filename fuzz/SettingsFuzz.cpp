// libFuzzer entry for the shell's settings asset: any bytes give the settings or nothing, with
// messages, never a crash; every number that loads is finite and within the settings limit
// and every enumeration one of its values.
#include <cmath>

#include "FuzzAssets.h"
#include "shell/SettingsData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zr::fuzz::AssetFolder folder;
    folder.Write("SettingsData", data, size);
    const zr::AssetLibrary assets = folder.Library();
    const auto settings = assets.Load<zr::SettingsData>("SettingsData");
    if (!settings) return 0;
    using zr::fuzz::Require;
    const auto& other = settings->otherSettings;
    for (float value : {other.fadeTime, other.timeDistance, other.imageFadeInTime})
        Require(zr::IsSaneNumber(value));
    const zr::Color& colour = settings->loadSettings.loadingColor;
    for (float value : {colour.r, colour.g, colour.b, colour.a})
        Require(zr::IsSaneNumber(value));
    const auto in = [](auto value) {
        using E = decltype(value);
        const auto number = static_cast<long long>(value);
        return number >= 0 && number < static_cast<long long>(zr::EnumInfo<E>::names.size());
    };
    Require(in(settings->releaseSettings.buildType));
    Require(in(settings->loadSettings.loadingType));
    Require(in(settings->loadSettings.loadingStyle));
    return 0;
}
