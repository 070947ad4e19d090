#include "shell/SaveCodec.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/save/SaveRecordBuilder.h"

namespace zr::test {
namespace {

bool AnyContains(const std::vector<std::string>& lines, const std::string& fragment) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

TEST(SaveCodec, EncodesTheDocumentedLayout) {
    const SaveData record = DistinctRecord();
    const auto bytes = SaveCodec::Encode(record);
    // Files written by earlier builds must stay readable: the layout is pinned here.
    EXPECT_EQ(bytes, BuildRecord("SaveData", FieldsOf(record)));
    ASSERT_EQ(FieldsOf(record).size(), static_cast<std::size_t>(SaveData::kFieldCount));

    const SaveDecodeResult decoded = SaveCodec::Decode(bytes);
    ASSERT_TRUE(decoded.record) << decoded.error;
    EXPECT_EQ(*decoded.record, record);
    EXPECT_TRUE(decoded.warnings.empty());
}

TEST(SaveCodec, RejectsEveryTruncationAndEveryFlippedByte) {
    const auto bytes = SaveCodec::Encode(DistinctRecord());
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + n);
        const SaveDecodeResult r = SaveCodec::Decode(cut);
        EXPECT_FALSE(r.record) << "truncated at " << n;
        EXPECT_FALSE(r.error.empty());
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        for (std::uint8_t mask : {0x01, 0x80, 0xff}) {
            auto flipped = bytes;
            flipped[i] ^= mask;
            EXPECT_FALSE(SaveCodec::Decode(flipped).record) << "byte " << i << " mask " << +mask;
        }
    }
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(SaveCodec::Decode(longer).record);
}

TEST(SaveCodec, MatchesFieldsByNameAndType) {
    const SaveData original = DistinctRecord();
    const SaveData fresh;

    // Reordered, with a field this build does not know: the same record.
    auto fields = FieldsOf(original);
    std::reverse(fields.begin(), fields.end());
    fields.insert(fields.begin() + 5, StoredField{"trailerIndex", 2, Int32Bytes(7)});
    SaveDecodeResult r = SaveCodec::Decode(BuildRecord("SaveData", fields));
    ASSERT_TRUE(r.record) << r.error;
    EXPECT_EQ(*r.record, original);
    EXPECT_TRUE(AnyContains(r.warnings, "'trailerIndex' (int32) is unknown"));

    // Missing fields and a field stored with another type take their new values.
    fields = FieldsOf(original);
    std::erase_if(fields, [](const StoredField& f) {
        return f.name == "incomeAmount" || f.name == "showedBoostTutorial";
    });
    for (auto& f : fields)
        if (f.name == "nitroDuration") f.type = 2;
    r = SaveCodec::Decode(BuildRecord("SaveData", fields));
    ASSERT_TRUE(r.record) << r.error;
    SaveData expected = original;
    expected.incomeAmount = fresh.incomeAmount;
    expected.showedBoostTutorial = fresh.showedBoostTutorial;
    expected.nitroDuration = fresh.nitroDuration;
    EXPECT_EQ(*r.record, expected);
    EXPECT_EQ(r.warnings.size(), 3u);
    EXPECT_TRUE(
        AnyContains(r.warnings, "'incomeAmount' (int32) is missing; using its new value 2"));
    EXPECT_TRUE(AnyContains(r.warnings, "'showedBoostTutorial' (bool) is missing"));
    EXPECT_TRUE(AnyContains(r.warnings, "'nitroDuration' is stored as int32, expected float32"));
}

}  // namespace
}  // namespace zr::test
