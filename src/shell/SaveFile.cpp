#include "shell/SaveFile.h"

#include "platform/log/Log.h"
#include "shell/RecordFile.h"
#include "shell/SaveCodec.h"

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
        result.outcome = Outcome::NoFile;
        return result;
    }
    std::string problem = std::move(read.problem);
    if (problem.empty()) {
        SaveDecodeResult decoded = SaveCodec::Decode(read.bytes);
        if (decoded.record) {
            for (const std::string& w : decoded.warnings)
                LogWarning("SA: save file {}: {}", Path().string(), w);
            result.record = *decoded.record;
            result.outcome = Outcome::Loaded;
            file_->MarkOwned();
            result.warnings = std::move(decoded.warnings);
            return result;
        }
        problem = std::move(decoded.error);
    }

    result.outcome = Outcome::Corrupt;
    result.problem = problem;
    std::string renameError;
    result.keptAs = file_->KeepAside(renameError);
    if (!result.keptAs.empty()) {
        LogError("SA: save file {} is unreadable ({}); kept as {}; starting from a new record",
                 Path().string(), problem, result.keptAs.filename().string());
    } else {
        LogError(
            "SA: save file {} is unreadable ({}) and could not be kept aside ({}); starting from "
            "a new record that will not be saved over it",
            Path().string(), problem, renameError);
    }
    return result;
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
