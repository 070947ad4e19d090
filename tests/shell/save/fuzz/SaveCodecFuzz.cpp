// libFuzzer entry for the save decoder: any bytes decode without crashing, and whatever decodes
// encodes back to bytes that decode to the same record.
#include <cstdlib>
#include <cstring>

#include "shell/SaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zr::SaveDecodeResult first = zr::SaveCodec::Decode({data, size});
    if (!first.record) {
        if (first.error.empty()) std::abort();
        return 0;
    }
    const std::vector<std::uint8_t> bytes = zr::SaveCodec::Encode(*first.record);
    const zr::SaveDecodeResult second = zr::SaveCodec::Decode(bytes);
    if (!second.record || !second.warnings.empty()) std::abort();
    if (zr::SaveCodec::Encode(*second.record) != bytes) std::abort();
    return 0;
}
