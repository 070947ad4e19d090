// How a run ends when its data is broken: a clear message and an exit code, never an abort.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/App.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

struct Sample {
    float Speed = 1.0f;
    template <class V>
    void Reflect(V& v) {
        v("Speed", Speed);
    }
};

// Runs two headless frames whose setup reads the asset "Sample"; the process's logger stays.
int RunWith(const std::string& assetsDir, const std::string& sample) {
    const auto logger = spdlog::default_logger();
    test::TempFolder data;
    if (!sample.empty()) std::ofstream(std::filesystem::path(assetsDir) / "Sample.json") << sample;
    AppOptions options;
    options.headless = true;
    options.frames = 2;
    options.quiet = true;
    options.dataDir = data.Path().string();
    options.assetsDir = assetsDir;
    App app(options);
    const int code =
        app.Run([](World& world, const AppOptions&) { (void)world.assets.Load<Sample>("Sample"); });
    spdlog::set_default_logger(logger);
    return code;
}

TEST(AppExit, BrokenAssetsPlayOnAndEndWithTheirExitCode) {
    struct Case {
        const char* sample;
        int code;
    };
    const Case cases[] = {
        {R"({"Speed": 2})", 0},
        {R"({"Speed": 1e400})", App::kAssetErrorExit},
        {R"({"Speed": 1e30})", App::kAssetErrorExit},
        {R"({"Speed": )", App::kAssetErrorExit},
    };
    for (const Case& c : cases) {
        test::TempFolder assets;
        EXPECT_EQ(RunWith(assets.Path().string(), c.sample), c.code) << c.sample;
    }
    EXPECT_EQ(RunWith("/no/such/assets/folder", ""), 1);
}

}  // namespace
}  // namespace zr
