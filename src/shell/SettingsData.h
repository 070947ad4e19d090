#pragma once
// SettingsData: the shell's settings asset "SettingsData" (release, loading, timing and UI
// texts). The defaults here are what a fresh asset holds; the JSON file overrides them field by
// field. Enumerations are stored as their numbers.

#include <string>

#include "platform/math/Color.h"
#include "shell/BuildType.h"
#include "shell/LoadingStyle.h"
#include "shell/LoadingType.h"

namespace zr {

struct SettingsData {
    static constexpr const char* kAssetType = "SettingsData";

    struct ReleaseSettings {
        BuildType buildType = BuildType::development;
        std::string privacyPolicyTitle;
        std::string privacyPolicyURL;
        std::string privacyPolicyDescription;
        template <class V>
        void Reflect(V& v) {
            v("buildType", buildType);
            v("privacyPolicyTitle", privacyPolicyTitle);
            v("privacyPolicyURL", privacyPolicyURL);
            v("privacyPolicyDescription", privacyPolicyDescription);
        }
    };
    struct LoadSettings {
        bool loadSaveData = true;  // false: the save file is neither read nor written
        LoadingType loadingType = LoadingType::directly;
        LoadingStyle loadingStyle = LoadingStyle::black;
        Color loadingColor = Color::Black();  // the plain loading screen
        template <class V>
        void Reflect(V& v) {
            v("loadSaveData", loadSaveData);
            v("loadingType", loadingType);
            v("loadingStyle", loadingStyle);
            v("loadingColor", loadingColor);
        }
    };
    struct OtherSettings {
        bool haptics = true;
        float fadeTime = 0.375f;  // seconds of the scene fade
        float timeDistance = 0.5f;
        float imageFadeInTime = 0.25f;  // seconds
        template <class V>
        void Reflect(V& v) {
            v("haptics", haptics);
            v("fadeTime", fadeTime);
            v("timeDistance", timeDistance);
            v("imageFadeInTime", imageFadeInTime);
        }
    };
    struct UISettings {
        std::string textStyles;  // resource name of the shared text-style asset; empty: none
        std::string levelText = "LEVEL";
        bool includeCurrentLevel = false;
        std::string levelCompletedText = "COMPLETED!";
        std::string levelFailedText = "FAILED!";
        template <class V>
        void Reflect(V& v) {
            v("textStyles", textStyles);
            v("levelText", levelText);
            v("includeCurrentLevel", includeCurrentLevel);
            v("levelCompletedText", levelCompletedText);
            v("levelFailedText", levelFailedText);
        }
    };

    ReleaseSettings releaseSettings;
    LoadSettings loadSettings;
    OtherSettings otherSettings;
    UISettings uiSettings;

    template <class V>
    void Reflect(V& v) {
        v("releaseSettings", releaseSettings);
        v("loadSettings", loadSettings);
        v("otherSettings", otherSettings);
        v("uiSettings", uiSettings);
    }
};

}  // namespace zr
