/*
 * Turns a save record into a checksummed block of bytes and reads it back. Both directions visit
 * the fields through SaveData::Reflect: encoding runs one visitor for names and types and a second
 * for values, so the two sections share one order. Decoding checks the header and checksum, works
 * out where each value lies from the field list, then lets a visitor fetch the values by name.
 * Structural damage ends in an error without a record, while a missing, retyped or unknown field
 * costs only a warning.
 */
#include "shell/SaveCodec.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace zr {
namespace {

// Resolved at compile time from the field's C++ type, so adding a field of an unsupported type to
// the record stops the build at the static_assert.
template <class T>
constexpr SaveCodec::FieldType TypeOf() {
    if constexpr (std::is_same_v<T, bool>)
        return SaveCodec::FieldType::Bool;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return SaveCodec::FieldType::Int32;
    else {
        static_assert(std::is_same_v<T, float>, "save fields are bool, int32 or float32");
        return SaveCodec::FieldType::Float32;
    }
}

// Anything but Bool counts as 4 bytes, so Decode has to reject unknown tags before it calls this.
std::size_t SizeOf(SaveCodec::FieldType type) {
    return type == SaveCodec::FieldType::Bool ? 1 : 4;
}

// Shifting fixes the byte order whatever the host uses: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Overwrites bytes that already exist; `at + 4` must not pass the end, because indexing neither
// grows nor checks the vector.
void PutU32At(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The caller must have made sure that four bytes are there. Each byte is widened before its shift,
// so a top byte of 0x80 or more does not land in the sign bit of an int.
std::uint32_t GetU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// The length takes one byte, so a name may have at most 255 characters; a longer one would store a
// wrapped length and the reader would lose its place.
void PutName(std::vector<std::uint8_t>& out, const char* name) {
    const std::size_t n = std::strlen(name);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), name, name + n);
}

// The value argument serves only to deduce T, from which the type tag follows.
struct FieldListWriter {
    std::vector<std::uint8_t>& out;
    template <class T>
    void operator()(const char* name, const T&) {
        PutName(out, name);
        out.push_back(static_cast<std::uint8_t>(TypeOf<T>()));
    }
};

struct ValueWriter {
    std::vector<std::uint8_t>& out;
    template <class T>
    void operator()(const char*, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out.push_back(value ? 1 : 0);
        } else {
            std::uint32_t bits;
            // Copies the bit pattern instead of converting, so floats come back exactly: 2.0f is
            // 0x40000000 and is written as 00 00 00 40.
            std::memcpy(&bits, &value, 4);
            PutU32(out, bits);
        }
    }
};

// Names read from a file go into log lines; keep them to printable ASCII.
std::string Printable(std::string_view s) {
    std::string out(s.substr(0, 64));
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned, the second one catches them.
    for (char& c : out)
        if (c < 0x20 || c > 0x7e) c = '?';
    return out;
}

template <class T>
std::string ValueText(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        return v ? "true" : "false";
    else
        return std::to_string(v);
}

// A bounds-checked cursor over the body. `pos_` moves only after a check against Left(), so it
// cannot pass the end and the subtraction in Left() cannot wrap. Name() may fail with its length
// byte already consumed, so parsing has to stop at the first false.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool U8(std::uint8_t& v) {
        if (Left() < 1) return false;
        v = bytes_[pos_++];
        return true;
    }
    bool U16(std::uint16_t& v) {
        if (Left() < 2) return false;
        v = static_cast<std::uint16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
        pos_ += 2;
        return true;
    }
    bool Name(std::string_view& v) {
        std::uint8_t n;
        if (!U8(n) || Left() < n) return false;
        // A view into the input, not a copy: it has no terminator and is valid only as long as the
        // input bytes are.
        v = {reinterpret_cast<const char*>(bytes_.data() + pos_), n};
        pos_ += n;
        return true;
    }
    std::size_t Left() const { return bytes_.size() - pos_; }
    const std::uint8_t* Here() const { return bytes_.data() + pos_; }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

struct StoredField {
    SaveCodec::FieldType type;
    const std::uint8_t* value;
    bool used = false;
};

// Fills the record's fields from the stored ones, by name and type.
struct ValueReader {
    std::unordered_map<std::string_view, StoredField>& stored;
    SaveDecodeResult& result;
    std::string& error;
    template <class T>
    void operator()(const char* name, T& field) {
        const auto it = stored.find(name);
        const char* wanted = SaveCodec::TypeName(TypeOf<T>());
        if (it == stored.end()) {
            // The record being filled is newly constructed, so the untouched field still holds its
            // initial value; a missing boostUpgradeIndex stays 1.
            result.warnings.push_back(std::string("field '") + name + "' (" + wanted +
                                      ") is missing; using its new value " + ValueText(field));
            return;
        }
        StoredField& s = it->second;
        // Marked before the type check, so that a retyped field gets one warning and is not
        // reported again as unknown.
        s.used = true;
        if (s.type != TypeOf<T>()) {
            result.warnings.push_back(std::string("field '") + name + "' is stored as " +
                                      SaveCodec::TypeName(s.type) + ", expected " + wanted +
                                      "; using its new value " + ValueText(field));
            return;
        }
        if constexpr (std::is_same_v<T, bool>) {
            // Reflect cannot be stopped from here, so the remaining fields are still visited;
            // Decode looks at `error` afterwards and discards the whole record.
            if (*s.value > 1) {
                error = std::string("field '") + name + "' holds " + std::to_string(*s.value) +
                        ", not a bool";
                return;
            }
            field = *s.value == 1;
        } else {
            const std::uint32_t bits = GetU32(s.value);
            std::memcpy(&field, &bits, 4);
        }
    }
};

SaveDecodeResult Fail(std::string error) {
    SaveDecodeResult r;
    r.error = std::move(error);
    return r;
}

}  // namespace

const char* SaveCodec::TypeName(FieldType type) {
    switch (type) {
        case FieldType::Bool:
            return "bool";
        case FieldType::Int32:
            return "int32";
        case FieldType::Float32:
            return "float32";
    }
    return "unknown";
}

std::uint32_t SaveCodec::Checksum(std::span<const std::uint8_t> bytes) {
    // With a null buffer zlib returns the starting value, so the checksum of empty input is 0.
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes uInt lengths; feed large inputs in pieces.
    while (!bytes.empty()) {
        const std::size_t n = std::min<std::size_t>(bytes.size(), 1u << 30);
        // Each call continues from the previous result, so the pieces give the same value as a
        // single pass.
        crc = crc32(crc, bytes.data(), static_cast<uInt>(n));
        bytes = bytes.subspan(n);
    }
    return static_cast<std::uint32_t>(crc);
}

void SaveCodec::Encode(const SaveData& record, std::vector<std::uint8_t>& out) {
    // Header first; its length and checksum are filled in once the body is there.
    out.assign(kHeaderSize, 0);
    std::memcpy(out.data(), kMagic, 4);
    PutU32At(out, 4, kFormatVersion);
    PutName(out, SaveData::kRecordType);
    // Low byte first: 22 fields give 16 00 in hex. The count must equal the number of fields
    // Reflect visits, or Decode would split list and values at the wrong place.
    out.push_back(static_cast<std::uint8_t>(SaveData::kFieldCount & 0xff));
    out.push_back(static_cast<std::uint8_t>(SaveData::kFieldCount >> 8));
    FieldListWriter fields{out};
    record.Reflect(fields);
    ValueWriter values{out};
    record.Reflect(values);
    // Taken only after the last append, since growth can move the buffer; the two patches below
    // change no size, so the span stays valid.
    const std::span<const std::uint8_t> body(out.data() + kHeaderSize, out.size() - kHeaderSize);
    PutU32At(out, 8, static_cast<std::uint32_t>(body.size()));
    PutU32At(out, 12, Checksum(body));
}

std::vector<std::uint8_t> SaveCodec::Encode(const SaveData& record) {
    std::vector<std::uint8_t> out;
    Encode(record, out);
    return out;
}

SaveDecodeResult SaveCodec::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return Fail("the file is empty");
    // The fixed-offset reads of magic, version, length and checksum below rely on this check.
    if (bytes.size() < kHeaderSize)
        return Fail("truncated header (" + std::to_string(bytes.size()) + " of " +
                    std::to_string(kHeaderSize) + " bytes)");
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) return Fail("not a save file (wrong magic)");
    const std::uint32_t version = GetU32(bytes.data() + 4);
    if (version != kFormatVersion)
        return Fail("format version " + std::to_string(version) + " is not supported (this build " +
                    "reads version " + std::to_string(kFormatVersion) + ")");
    const std::uint64_t length = GetU32(bytes.data() + 8);
    const std::size_t have = bytes.size() - kHeaderSize;
    if (have < length)
        return Fail("truncated (" + std::to_string(have) + " of " + std::to_string(length) +
                    " body bytes)");
    // Together with the test above this leaves only an exact match, and neither subtraction can
    // wrap. A 100-byte file must state a body length of 84.
    if (have > length)
        return Fail(std::to_string(have - length) + " unexpected bytes after the record");
    const std::span<const std::uint8_t> body = bytes.subspan(kHeaderSize);
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Fuzzing builds skip this so that mutated inputs reach the field parser.
    if (Checksum(body) != GetU32(bytes.data() + 12)) return Fail("checksum mismatch");
#endif

    Reader in(body);
    std::string_view type;
    std::uint16_t count = 0;
    if (!in.Name(type) || !in.U16(count)) return Fail("malformed record header");
    if (type != SaveData::kRecordType)
        return Fail("holds a '" + Printable(type) + "' record, not a '" + SaveData::kRecordType +
                    "'");

    std::vector<std::pair<std::string_view, FieldType>> list;
    // The count is 16 bits wide, so a forged one reserves at most 65535 entries before the list
    // itself is checked.
    list.reserve(count);
    std::size_t valueBytes = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        std::string_view name;
        std::uint8_t tag = 0;
        if (!in.Name(name) || !in.U8(tag)) return Fail("malformed field list");
        if (tag < 1 || tag > 3)
            return Fail("field '" + Printable(name) + "' has unknown type " + std::to_string(tag));
        list.emplace_back(name, static_cast<FieldType>(tag));
        valueBytes += SizeOf(static_cast<FieldType>(tag));
    }
    // Exact equality lets the loop below advance its pointer without further bounds checks.
    if (in.Left() != valueBytes)
        return Fail("value section holds " + std::to_string(in.Left()) + " bytes, fields need " +
                    std::to_string(valueBytes));

    std::unordered_map<std::string_view, StoredField> stored;
    stored.reserve(list.size());
    const std::uint8_t* value = in.Here();
    // Sums the sizes in list order: for a bool, an int32 and a float32 the values start at offsets
    // 0, 1 and 5 of a 9-byte section.
    for (const auto& [name, fieldType] : list) {
        if (!stored.emplace(name, StoredField{fieldType, value}).second)
            return Fail("field '" + Printable(name) + "' appears twice");
        value += SizeOf(fieldType);
    }

    SaveDecodeResult result;
    SaveData record;
    std::string error;
    ValueReader reader{stored, result, error};
    record.Reflect(reader);
    if (!error.empty()) return Fail(std::move(error));
    // Walks the list and not the map, so the warnings follow the order of the file.
    for (const auto& [name, fieldType] : list)
        if (!stored.at(name).used)
            result.warnings.push_back("field '" + Printable(name) + "' (" + TypeName(fieldType) +
                                      ") is unknown to this build and is dropped at the next save");
    result.record = record;
    return result;
}

}  // namespace zr
