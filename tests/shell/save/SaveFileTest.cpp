#include "shell/SaveFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <limits>
#include <random>

#include "shell/SaveCodec.h"
#include "shell/save/SaveRecordBuilder.h"
#include "support/TestWorld.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Everything in the folder but the save file and its reused temporary file.
std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name != "save.data" && name != "save.data.tmp") names.push_back(name);
    }
    return names;
}

class SaveFileTest : public ::testing::Test {
  protected:
    TempFolder folder;
    LogCapture log;
    fs::path path = folder.Path() / "save.data";
};

TEST_F(SaveFileTest, FirstLaunchGivesANewRecordAndNoFileUntilTheFirstWrite) {
    SaveFile file(path);
    const SaveFile::LoadResult r = file.Load();
    EXPECT_EQ(r.outcome, SaveFile::Outcome::NoFile);
    const SaveData& d = r.record;
    EXPECT_FALSE(d.privacyPolicyAccepted);
    EXPECT_EQ(d.levelStarts, 0);
    EXPECT_EQ(d.level, 0);
    EXPECT_EQ(d.moneys, 0);
    EXPECT_EQ(d.environmentIndex, 0);
    EXPECT_FALSE(d.showedSwerveTutorial);
    EXPECT_FALSE(d.showedBoostTutorial);
    EXPECT_EQ(d.carIndex, 0);
    EXPECT_EQ(d.boostUpgradeIndex, 1);
    EXPECT_EQ(d.powerUpgradeIndex, 1);
    EXPECT_EQ(d.incomeUpgradeIndex, 1);
    EXPECT_FLOAT_EQ(d.nitroDuration, 2.0f);
    EXPECT_FLOAT_EQ(d.hitBrakeDuration, 0.35f);
    EXPECT_EQ(d.incomeAmount, 2);
    EXPECT_EQ(d.carBoostIndex, -1);
    EXPECT_EQ(d.carBumperIndex, -1);
    EXPECT_EQ(d.carArmorIndex, -1);
    EXPECT_EQ(d.carWeaponIndex, -1);
    EXPECT_EQ(d.carWheelIndex, 0);
    EXPECT_EQ(d.deathZombie, 0);
    EXPECT_FLOAT_EQ(d.zombieCombo, 0.0f);
    EXPECT_EQ(d.upgradeTutorialIndex, 0);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);

    ASSERT_TRUE(file.Write(d));
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(SaveFileTest, RoundTripsEveryFieldAcrossRuns) {
    {
        SaveFile file(path);
        ASSERT_TRUE(file.Write(DistinctRecord(1)));
        ASSERT_TRUE(file.Write(DistinctRecord(2)));
    }  // the destructor drains the background flush
    const SaveFile::LoadResult r = SaveFile(path).Load();
    EXPECT_EQ(r.outcome, SaveFile::Outcome::Loaded);
    EXPECT_EQ(r.record, DistinctRecord(2));
    EXPECT_TRUE(Leftovers(folder.Path()).empty());
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(SaveFileTest, ReusedTemporaryFileNeverLeaksIntoOtherFiles) {
    const fs::path temp = path.string() + ".tmp";
    const fs::path other = folder.Path() / "other";
    const std::vector<std::uint8_t> otherBytes(2000, 0xab);
    const struct {
        const char* name;
        void (*make)(const fs::path& temp, const fs::path& other);
    } cases[] = {
        {"longer stale file",
         [](const fs::path& t, const fs::path&) { fs::copy_file("/proc/self/exe", t); }},
        {"hard link to another file",
         [](const fs::path& t, const fs::path& o) { fs::create_hard_link(o, t); }},
        {"symbolic link to another file",
         [](const fs::path& t, const fs::path& o) { fs::create_symlink(o, t); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(other, otherBytes);
        {
            SaveFile file(path);
            ASSERT_TRUE(file.Write(DistinctRecord(1)));
            fs::remove(temp);
            c.make(temp, other);
            for (int i = 2; i <= 3; ++i) {
                ASSERT_TRUE(file.Write(DistinctRecord(i)));
                EXPECT_EQ(SaveFile(path).Load().record, DistinctRecord(i));
            }
        }
        EXPECT_EQ(ReadBytes(other), otherBytes);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        fs::remove_all(path);
        fs::remove_all(temp);
    }
}

TEST_F(SaveFileTest, DisabledNeitherReadsNorWrites) {
    const auto junk = std::vector<std::uint8_t>{1, 2, 3};
    WriteBytes(path, junk);
    SaveFile file(path, false);
    const SaveFile::LoadResult r = file.Load();
    EXPECT_EQ(r.outcome, SaveFile::Outcome::Disabled);
    EXPECT_EQ(r.record, SaveData{});
    EXPECT_TRUE(file.Write(DistinctRecord()));
    file.Drain();
    EXPECT_EQ(ReadBytes(path), junk);
    EXPECT_TRUE(Leftovers(folder.Path()).empty());
}

TEST_F(SaveFileTest, MissingFieldTakesItsNewValueWithAWarning) {
    SaveData original = DistinctRecord();
    auto fields = FieldsOf(original);
    std::erase_if(fields, [](const StoredField& f) { return f.name == "carWheelIndex"; });
    WriteBytes(path, BuildRecord("SaveData", fields));

    const SaveFile::LoadResult r = SaveFile(path).Load();
    EXPECT_EQ(r.outcome, SaveFile::Outcome::Loaded);
    original.carWheelIndex = 0;
    EXPECT_EQ(r.record, original);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'carWheelIndex' (int32) is missing"));
    EXPECT_TRUE(Leftovers(folder.Path()).empty());
}

// Each unreadable file is kept aside byte for byte, the run starts from a new record, an error
// names the problem, and the next write creates a good file beside the kept one.
void ExpectKeptAside(const fs::path& path, const std::vector<std::uint8_t>& content,
                     const std::string& problem, LogCapture& log) {
    SaveFile file(path);
    const SaveFile::LoadResult r = file.Load();
    ASSERT_EQ(r.outcome, SaveFile::Outcome::Corrupt);
    EXPECT_EQ(r.record, SaveData{});
    EXPECT_NE(r.problem.find(problem), std::string::npos) << r.problem;
    ASSERT_FALSE(r.keptAs.empty());
    EXPECT_EQ(r.keptAs.parent_path(), path.parent_path());
    EXPECT_EQ(r.keptAs.filename().string().rfind("save.data.corrupt-", 0), 0u);
    EXPECT_EQ(ReadBytes(r.keptAs), content);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(log.Contains(LogLevel::Error, r.keptAs.filename().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, problem));

    ASSERT_TRUE(file.Write(DistinctRecord()));
    EXPECT_EQ(SaveFile(path).Load().record, DistinctRecord());
    EXPECT_EQ(ReadBytes(r.keptAs), content);
    fs::remove(r.keptAs);
    fs::remove(path);
}

TEST_F(SaveFileTest, UnreadableFilesAreKeptAsideAndTheGameStartsFresh) {
    const auto good = SaveCodec::Encode(DistinctRecord());
    auto flipped = good;
    flipped[good.size() - 3] ^= 0x10;
    std::mt19937 random(7);
    std::vector<std::uint8_t> noise(300);
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(random());
    auto badBool = FieldsOf(DistinctRecord());
    badBool[0].value = {2};
    auto twice = FieldsOf(DistinctRecord());
    twice.push_back(twice[3]);

    const struct {
        const char* name;
        std::vector<std::uint8_t> content;
        const char* problem;
    } cases[] = {
        {"empty", {}, "empty"},
        {"flipped byte", flipped, "checksum"},
        {"random bytes", noise, "not a save file"},
        {"other record type", BuildRecord("SettingsData", FieldsOf(DistinctRecord())),
         "'SettingsData' record"},
        {"newer format", BuildRecord("SaveData", FieldsOf(DistinctRecord()), 2), "version 2"},
        {"bool out of range", BuildRecord("SaveData", badBool), "not a bool"},
        {"duplicate field", BuildRecord("SaveData", twice), "appears twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.content);
        ExpectKeptAside(path, c.content, c.problem, log);
    }
    for (std::size_t n = 1; n < good.size(); ++n) {
        SCOPED_TRACE("truncated at " + std::to_string(n));
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + n);
        WriteBytes(path, cut);
        ExpectKeptAside(path, cut, "truncated", log);
        if (HasFatalFailure()) return;
    }
}

// Two writes leave the last record in the file and the one before it under the temporary name.
TEST_F(SaveFileTest, UnreadableOrMissingFileRecoversThePreviousRecordBesideIt) {
    const fs::path temp = path.string() + ".tmp";
    const auto previous = SaveCodec::Encode(DistinctRecord(1));
    const struct {
        const char* name;
        bool removeFile;                   // else the file is damaged
        std::vector<std::uint8_t> beside;  // the temporary file's bytes
        SaveFile::Outcome outcome;
    } cases[] = {
        {"unreadable, previous readable", false, previous, SaveFile::Outcome::Recovered},
        {"missing, previous readable", true, previous, SaveFile::Outcome::Recovered},
        {"unreadable, previous cut off", false,
         std::vector<std::uint8_t>(previous.begin(), previous.end() - 5),
         SaveFile::Outcome::Corrupt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SaveFile file(path);
            ASSERT_TRUE(file.Write(DistinctRecord(1)));
            ASSERT_TRUE(file.Write(DistinctRecord(2)));
        }
        ASSERT_EQ(ReadBytes(temp), previous);
        WriteBytes(temp, c.beside);
        if (c.removeFile) {
            fs::remove(path);
        } else {
            auto damaged = ReadBytes(path);
            damaged[damaged.size() - 2] ^= 0x40;
            WriteBytes(path, damaged);
        }
        SaveFile file(path);
        const SaveFile::LoadResult r = file.Load();
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.keptAs.empty(), c.removeFile);
        const bool recovered = c.outcome == SaveFile::Outcome::Recovered;
        EXPECT_EQ(r.record, recovered ? DistinctRecord(1) : SaveData{});
        if (recovered) {
            // Back in the file's place before anything is written, then saved over as usual.
            EXPECT_TRUE(log.Contains(c.removeFile ? LogLevel::Warning : LogLevel::Error,
                                     "recovered the previous record"));
            EXPECT_EQ(ReadBytes(path), previous);
            ASSERT_TRUE(file.Write(DistinctRecord(3)));
            EXPECT_EQ(SaveFile(path).Load().record, DistinctRecord(3));
        }
        for (const std::string& name : Leftovers(folder.Path()))
            fs::remove(folder.Path() / name);
        fs::remove(path);
        fs::remove(temp);
        log.Clear();
    }
}

// An edited file: each value out of range is held at the nearest end of its range (or takes
// its new value when it is not a number), and each change is named in a warning.
TEST_F(SaveFileTest, OutOfRangeValuesAreClampedOnLoadAndNamed) {
    SaveData edited = DistinctRecord();
    edited.level = INT32_MAX;
    edited.levelStarts = -5;
    edited.moneys = INT32_MIN;  // a debt the developer panel can make: kept
    edited.boostUpgradeIndex = 0;
    edited.incomeAmount = -7;
    edited.carBoostIndex = INT32_MAX;
    edited.carArmorIndex = -9;
    edited.upgradeTutorialIndex = INT32_MIN;
    edited.nitroDuration = std::numeric_limits<float>::quiet_NaN();
    edited.hitBrakeDuration = -0.5f;
    edited.zombieCombo = std::numeric_limits<float>::infinity();
    WriteBytes(path, SaveCodec::Encode(edited));

    SaveData expected = edited;
    expected.level = INT32_MAX - 1;
    expected.levelStarts = 0;
    expected.boostUpgradeIndex = 1;
    expected.incomeAmount = 0;
    expected.carBoostIndex = INT32_MAX - 1;
    expected.carArmorIndex = -1;
    expected.upgradeTutorialIndex = 0;
    expected.nitroDuration = 2.0f;
    expected.hitBrakeDuration = 0.0f;
    expected.zombieCombo = 1000000.0f;
    const SaveFile::LoadResult r = SaveFile(path).Load();
    EXPECT_EQ(r.outcome, SaveFile::Outcome::Loaded);
    EXPECT_EQ(r.record, expected);
    EXPECT_EQ(r.warnings.size(), 10u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "level 2147483647 -> 2147483646"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nitroDuration nan -> 2"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "moneys"));
}

TEST_F(SaveFileTest, SecondUnreadableFileInTheSameSecondGetsItsOwnName) {
    WriteBytes(path, {1});
    const fs::path first = SaveFile(path).Load().keptAs;
    WriteBytes(path, {2});
    const fs::path second = SaveFile(path).Load().keptAs;
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadBytes(first), std::vector<std::uint8_t>{1});
    EXPECT_EQ(ReadBytes(second), std::vector<std::uint8_t>{2});
}

TEST_F(SaveFileTest, UnreadableFileThatCannotBeMovedIsNeverOverwritten) {
    // A name so long that no longer name can sit beside it: the rename aside must fail.
    const fs::path longPath = folder.Path() / std::string(250, 's');
    WriteBytes(longPath, {9, 9});
    SaveFile file(longPath);
    const SaveFile::LoadResult r = file.Load();
    EXPECT_EQ(r.outcome, SaveFile::Outcome::Corrupt);
    EXPECT_TRUE(r.keptAs.empty());
    EXPECT_EQ(r.record, SaveData{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be kept aside"));
    EXPECT_FALSE(file.Write(DistinctRecord()));
    EXPECT_EQ(ReadBytes(longPath), (std::vector<std::uint8_t>{9, 9}));
}

TEST_F(SaveFileTest, FailedWriteKeepsTheOldFileLogsOnceAndRecovers) {
    const struct {
        const char* name;
        fs::path blocker;  // a directory that stands in the way
        const char* message;
    } cases[] = {
        {"directory in place of the temporary file", path.string() + ".tmp", "cannot create"},
        {"directory in place of the save file", path, "cannot replace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path);
        log.Clear();
        SaveFile file(path);
        if (c.blocker != path) {
            ASSERT_TRUE(file.Write(DistinctRecord(1)));
        }
        const auto before = ReadBytes(path);
        fs::create_directories(c.blocker / "inside");

        EXPECT_FALSE(file.Write(DistinctRecord(2)));
        EXPECT_FALSE(file.Write(DistinctRecord(3)));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
        if (c.blocker != path) {
            EXPECT_EQ(ReadBytes(path), before);
        }
        EXPECT_TRUE(fs::exists(c.blocker / "inside"));

        fs::remove_all(c.blocker);
        ASSERT_TRUE(file.Write(DistinctRecord(4)));
        EXPECT_EQ(SaveFile(path).Load().record, DistinctRecord(4));
        EXPECT_TRUE(Leftovers(folder.Path()).empty());
    }
}

TEST_F(SaveFileTest, ReadOnlyFolderFailsTheWriteAndKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    SaveFile file(path);
    ASSERT_TRUE(file.Write(DistinctRecord(1)));
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(file.Write(DistinctRecord(2)));
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Permission denied"));
    EXPECT_EQ(SaveFile(path).Load().record, DistinctRecord(1));
}

TEST_F(SaveFileTest, FullDiskFailsTheWriteAndKeepsTheOldFile) {
    {
        SaveFile file(path);
        ASSERT_TRUE(file.Write(DistinctRecord(1)));
    }
    // A file-size limit makes write() stop part way, as a full disk does.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{40, 40};
        setrlimit(RLIMIT_FSIZE, &limit);
        SaveFile file(path);
        const bool wrote = file.Write(DistinctRecord(2));
        _exit(wrote ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "Write reported success on a full disk";
    EXPECT_EQ(SaveFile(path).Load().record, DistinctRecord(1));
    EXPECT_TRUE(Leftovers(folder.Path()).empty());
}

}  // namespace
}  // namespace zr::test
