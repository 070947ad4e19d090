#include "platform/device/DeviceServices.h"

#include <algorithm>
#include <cctype>

#include "platform/core/World.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/log/Log.h"

namespace zr {

DeviceServices& DeviceServices::Of(World& world) {
    if (auto* installed = world.FindSystem<DeviceServices>()) return *installed;
    return world.AddSystem<HeadlessDevice>();
}

bool DeviceServices::ToFallback(AlertDialog& dialog) {
    if (!alertFallback) return false;
    // A copy: the prompt may replace alertFallback while it shows the dialog.
    const auto show = alertFallback;
    show(std::move(dialog));
    return true;
}

bool DeviceServices::IsWebAddress(const std::string& url) {
    std::string lower(url.size(), '\0');
    std::transform(url.begin(), url.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t hostStart = 0;
    if (lower.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    // No spaces or control characters: the address goes to the browser as one argument.
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

bool DeviceServices::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        // Control characters shown as '?': the address must not forge lines in the log.
        std::string shown = url;
        for (char& c : shown) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
        }
        LogWarning("Device: refused to open \"{}\": only http and https addresses are opened",
                   shown);
        return false;
    }
    return OpenWebAddress(url);
}

}  // namespace zr
