/*
 * Turns the player's settings into JSON text and back, with RecordFile doing the disk work. Load
 * parses the bytes, reads the fields, clamps them and gathers what went wrong into one problem
 * text; when that text stays empty the file is marked as owned, otherwise it goes to KeepAside.
 * Write encodes the settings and passes the bytes to the same RecordFile.
 */
#include "shell/SettingsFile.h"

#include "platform/log/Log.h"
#include "shell/RecordFile.h"

namespace zr {
namespace {

// Writes each field as its JSON value.
struct JsonFieldWriter {
    // A reference, so the Json must outlive the writer.
    Json& out;
    void operator()(const char* name, const bool& v) { out[name] = v; }
    void operator()(const char* name, const float& v) { out[name] = v; }
    void operator()(const char* name, const SteeringMode& v) { out[name] = SteeringModeName(v); }
};

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path)
    : file_(std::make_unique<RecordFile>(std::move(path))) {}

// Defined here because the header only forward-declares RecordFile, and unique_ptr needs the
// complete type to delete it.
SettingsFile::~SettingsFile() = default;

const std::filesystem::path& SettingsFile::Path() const {
    return file_->Path();
}

std::string SettingsFile::Encode(const PlayerSettings& settings) {
    Json json = Json::object();
    JsonFieldWriter writer{json};
    // Reflect gets a mutable copy, so the caller's settings stay untouched.
    PlayerSettings copy = settings;
    copy.Reflect(writer);
    return json.dump(2) + "\n";
}

SettingsFile::LoadResult SettingsFile::Load() {
    LoadResult result;
    RecordFile::ReadResult read = file_->Read();
    // A missing file is no problem: the defaults go back with found still false and nothing
    // logged.
    if (read.missing) return result;
    result.found = true;
    const std::string name = Path().string();

    std::string problem = read.problem;
    if (problem.empty()) {
        // The last argument turns exceptions off, so bad syntax comes back as a discarded value,
        // tested next.
        const Json json = Json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
        if (json.is_discarded()) {
            problem = "not valid JSON";
        } else if (!json.is_object()) {
            problem = std::string("should hold an object, found ") + json.type_name();
        } else {
            JsonReport report{name, {}, {}};
            ReadJsonValue(json, result.settings, "", report);
            for (std::string& w : report.warnings)
                result.warnings.push_back(std::move(w));
            // Clamping runs even when some fields had errors, since these settings are returned
            // for a broken file too.
            for (std::string& note : result.settings.Clamp())
                result.warnings.push_back(name + ": " + note);
            if (!report.errors.empty()) {
                // All errors share one log line: "a" and "b" become "a; b".
                problem = report.errors.front();
                for (std::size_t i = 1; i < report.errors.size(); ++i)
                    problem += "; " + report.errors[i];
            } else {
                file_->MarkOwned();
            }
        }
    }
    // Logged before the early return, so a file that reads well still shows its warnings.
    for (const std::string& w : result.warnings)
        LogWarning("{}", w);
    if (problem.empty()) return result;

    result.broken = true;
    std::string renameError;
    // An empty path means the move failed, with the reason in renameError.
    result.keptAs = file_->KeepAside(renameError);
    if (!result.keptAs.empty()) {
        LogWarning(
            "settings file {} is broken ({}); kept as {}; using the defaults for what "
            "could not be read",
            name, problem, result.keptAs.filename().string());
    } else {
        LogWarning(
            "settings file {} is broken ({}) and could not be kept aside ({}); using the "
            "defaults and leaving it in place",
            name, problem, renameError);
    }
    return result;
}

bool SettingsFile::Write(const PlayerSettings& settings) {
    const std::string text = Encode(settings);
    const std::string failure = file_->Write(std::vector<std::uint8_t>(text.begin(), text.end()));
    if (failure.empty()) {
        // Forgetting the failure after a good save lets the same one be logged again later.
        lastFailure_.clear();
        return true;
    }
    if (failure != lastFailure_) {
        LogWarning("could not save the settings to {}: {}; they apply until the game closes",
                   Path().string(), failure);
        lastFailure_ = failure;
    }
    return false;
}

void SettingsFile::Drain() {
    file_->Drain();
}

}  // namespace zr
