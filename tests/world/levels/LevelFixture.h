#pragma once
// A headless world with its own assets folder for level templates and settings, and the
// session's static state (save record, session lists, bus) reset around each test.

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/SA.h"
#include "shell/SAHide.h"
#include "support/SessionStatics.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"

namespace zr::test {

struct LevelWorld {
    LevelWorld() {
        ResetStatics();
        t.world.assets = AssetLibrary(assets.Path());
    }
    ~LevelWorld() { ResetStatics(); }

    static void ResetStatics() { ResetSessionStatics(); }
    void WriteAsset(const std::string& name, const std::string& text) {
        const auto file = assets.Path() / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void WriteLevel(int number, const std::string& text) {
        WriteAsset("Levels/Level " + std::to_string(number), text);
    }
    // Templates 1..count, each a straight path `length` long.
    void WriteLevels(int count, float length = 100.0f) {
        for (int n = 1; n <= count; ++n)
            WriteLevel(n, StraightLevel(length));
    }
    static std::string StraightLevel(float length = 100.0f) {
        return R"({"$type": "LevelTemplate", "Paths": [[[0, 0, 0], [0, 0, )" +
               std::to_string(length) + "]]]}";
    }
    static void SetSavedLevel(int level) {
        if (!SA::SaveData) SA::SaveData.emplace();
        SA::SaveData->level = level;
    }
    // How often SA::Save ran without a save file (the tests have none).
    int Saves() const {
        int count = 0;
        for (const auto& line : t.log.Lines())
            count += line.text.find("Save before the save record was loaded") != std::string::npos;
        return count;
    }

    TempFolder assets;
    TestWorld t;
};

}  // namespace zr::test
