#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <random>

#include "shell/SaveCodec.h"
#include "shell/SaveFile.h"
#include "support/TestWorld.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;

// Every field follows one counter, so a record mixed from two writes would show.
SaveData RecordFor(std::int32_t n) {
    SaveData d;
    auto set = [n](const char*, auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, bool>)
            value = n % 2 == 1;
        else
            value = static_cast<T>(n);
    };
    d.Reflect(set);
    return d;
}

[[noreturn]] void SaveForever(const fs::path& path) {
    SaveFile file(path);
    std::int32_t n = file.Load().record.moneys;
    for (;;)
        file.Write(RecordFor(++n));
}

TEST(SaveCrash, KillNineAtAnyMomentLeavesACompleteRecord) {
    TempFolder folder;
    const fs::path path = folder.Path() / "save.data";
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> delayMicros(0, 2000);
    std::int32_t last = 0;
    int kills = 0;
    for (; kills < 300; ++kills) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(path);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";

        if (!fs::exists(path)) {
            ASSERT_EQ(last, 0) << "the save file vanished after kill " << kills;
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const SaveDecodeResult r = SaveCodec::Decode(bytes);
        ASSERT_TRUE(r.record) << "after kill " << kills << ": " << r.error;
        EXPECT_TRUE(r.warnings.empty());
        ASSERT_EQ(*r.record, RecordFor(r.record->moneys)) << "mixed record after kill " << kills;
        ASSERT_GE(r.record->moneys, last) << "an older record came back after kill " << kills;
        last = r.record->moneys;
    }
    EXPECT_GT(last, 0) << "no save completed in " << kills << " runs";
    for (const auto& e : fs::directory_iterator(folder.Path())) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "save.data" || name == "save.data.tmp") << name;
    }
}

}  // namespace
}  // namespace zr::test
