#include "shell/SaveFile.h"

#include "platform/log/Log.h"
#include "shell/RecordFile.h"
#include "shell/SaveCodec.h"
#include "shell/SaveLimits.h"

namespace zr {

SaveFile::SaveFile(std::filesystem::path path, bool enabled)
    : file_(std::make_unique<RecordFile>(std::move(path))), enabled_(enabled) {}

SaveFile::~SaveFile() = default;
SaveFile::SaveFile(SaveFile&&) noexcept = default;
SaveFile& SaveFile::operator=(SaveFile&&) noexcept = default;

const std::filesystem::path& SaveFile::Path() const {
    return file_->Path();
}

SaveFile::LoadResult SaveFile::Load() {
    LoadResult result;
    if (!enabled_) {
        result.outcome = Outcome::Disabled;
        return result;
    }
    RecordFile::ReadResult read = file_->Read();
    if (read.missing) {
        if (RecoverPrevious(result)) {
            LogWarning("SA: save file {} is missing; recovered the previous record from {}.tmp",
                       Path().string(), Path().filename().string());
            return result;
        }
        result.outcome = Outcome::NoFile;
        return result;
    }
    std::string problem = std::move(read.problem);
    if (problem.empty()) {
        SaveDecodeResult decoded = SaveCodec::Decode(read.bytes);
        if (decoded.record) {
            Accept(decoded, Path(), result);
            result.outcome = Outcome::Loaded;
            file_->MarkOwned();
            return result;
        }
        problem = std::move(decoded.error);
    }

    result.outcome = Outcome::Corrupt;
    result.problem = problem;
    std::string renameError;
    result.keptAs = file_->KeepAside(renameError);
    const std::string kept = result.keptAs.empty() ? "could not be kept aside (" + renameError + ")"
                                                   : "kept as " + result.keptAs.filename().string();
    if (RecoverPrevious(result)) {
        LogError(
            "SA: save file {} is unreadable ({}); {}; recovered the previous record from {}.tmp",
            Path().string(), problem, kept, Path().filename().string());
    } else if (!result.keptAs.empty()) {
        LogError("SA: save file {} is unreadable ({}); {}; starting from a new record",
                 Path().string(), problem, kept);
    } else {
        LogError(
            "SA: save file {} is unreadable ({}) and {}; starting from a new record that will "
            "not be saved over it",
            Path().string(), problem, kept);
    }
    return result;
}

void SaveFile::Accept(SaveDecodeResult& decoded, const std::filesystem::path& from,
                      LoadResult& result) {
    result.record = *decoded.record;
    result.warnings = std::move(decoded.warnings);
    // Values no build writes (an edited file): the game would count past what it can show.
    for (const std::string& change : SaveLimits::Clamp(result.record))
        result.warnings.push_back("out of range: " + change);
    for (const std::string& w : result.warnings)
        LogWarning("SA: save file {}: {}", from.string(), w);
}

bool SaveFile::RecoverPrevious(LoadResult& result) {
    // The swap leaves the record before the last one under the temporary name; a cut-off
    // write there fails its checksum and is not taken.
    RecordFile::ReadResult previous = file_->ReadPrevious();
    if (previous.missing || !previous.problem.empty()) return false;
    SaveDecodeResult decoded = SaveCodec::Decode(previous.bytes);
    if (!decoded.record) return false;
    Accept(decoded, Path().string() + ".tmp", result);
    result.outcome = Outcome::Recovered;
    // Back in the file's place at once: the next write would otherwise reuse the temporary
    // file, the only readable record, for its own bytes. With the unreadable file still in the
    // way it stays where it is, and writes stay refused.
    const std::string failure = file_->RestorePrevious();
    if (!failure.empty())
        LogError("SA: the previous record stays as {}.tmp ({}); progress is not saved over it",
                 Path().filename().string(), failure);
    return true;
}

bool SaveFile::Write(const SaveData& record) {
    if (!enabled_) return true;
    SaveCodec::Encode(record, buffer_);
    const std::string failure = file_->Write(buffer_);
    if (!failure.empty()) {
        if (failure != lastFailure_) {
            LogError("SA: could not save {}: {}; the progress stays in memory", Path().string(),
                     failure);
            lastFailure_ = failure;
        }
        return false;
    }
    if (!lastFailure_.empty()) {
        LogInfo("SA: save file {} written again", Path().string());
        lastFailure_.clear();
    }
    return true;
}

void SaveFile::Drain() {
    if (file_) file_->Drain();
}

}  // namespace zr
