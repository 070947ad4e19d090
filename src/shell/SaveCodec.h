#pragma once
// SaveCodec: SaveData to bytes and back, self-describing so that fields are found by name and
// type, not by position. Pure functions: no files, no logging (callers report the messages).
//
// Byte layout of "save.data" (integers little-endian):
//
//   header, 16 bytes
//     offset 0   4 bytes  magic "ZRSV"
//     offset 4   u32      format version, currently 1
//     offset 8   u32      body length in bytes; the file is exactly header + body
//     offset 12  u32      CRC-32 (zlib) of the body
//   body
//     u8 n, n bytes       record type name, "SaveData"
//     u16 count           number of fields
//     count times         u8 n, n bytes field name; u8 type: 1 bool, 2 int32, 3 float32
//     count values        in the order of the list above: bool 1 byte (0 or 1),
//                         int32 4 bytes, float32 4 bytes (IEEE-754 bits)

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/SaveData.h"

namespace zr {

struct SaveDecodeResult {
    std::optional<SaveData> record;     // none when the bytes hold no readable SaveData
    std::string error;                  // why not, when record is none
    std::vector<std::string> warnings;  // missing, retyped or unknown fields of a read record
};

class SaveCodec {
  public:
    static constexpr std::uint32_t kFormatVersion = 1;
    static constexpr std::size_t kHeaderSize = 16;
    static constexpr char kMagic[4] = {'Z', 'R', 'S', 'V'};
    enum class FieldType : std::uint8_t { Bool = 1, Int32 = 2, Float32 = 3 };

    // Replaces `out` with the encoded record; reuses its capacity, so a warm buffer allocates
    // nothing.
    static void Encode(const SaveData& record, std::vector<std::uint8_t>& out);
    static std::vector<std::uint8_t> Encode(const SaveData& record);
    // Never throws and never reads outside `bytes`. Fields the bytes lack keep their new
    // values (with a warning); fields this build does not know are skipped (with a warning).
    static SaveDecodeResult Decode(std::span<const std::uint8_t> bytes);
    // CRC-32 as stored in the header.
    static std::uint32_t Checksum(std::span<const std::uint8_t> bytes);
    static const char* TypeName(FieldType type);
};

}  // namespace zr
