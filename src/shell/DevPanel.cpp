/*
 * Lets a developer change the level counter and the balance from text fields. Both fields go
 * through ReadField, which turns a missing field or unreadable text into an empty result, so the
 * callers only act on a real number. The level is written straight into the shared save record,
 * while money requests go out over the bus.
 */
#include "shell/DevPanel.h"

#include <charconv>
#include <string>

#include "platform/log/Log.h"
#include "platform/ui/InputField.h"
#include "shell/SA.h"
#include "shell/SaveLimits.h"
#include "tools/BusSystem.h"

namespace zr {

std::optional<int> DevPanel::ParseInteger(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    // from_chars takes '-' but not '+'; a lone sign is still refused below.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A partial parse is refused: "12a" yields 12 but stops at the 'a', before the end. A number
    // too big for int, such as 3000000000, comes back as an error instead.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<int> DevPanel::ReadField(const Ref<InputField>& field, const char* what) {
    if (!field) {
        LogWarning("DevPanel: no {} field", what);
        return std::nullopt;
    }
    const std::string& text = field->GetText();
    std::optional<int> value = ParseInteger(text);
    if (!value)
        LogWarning("DevPanel: {} \"{}\" is not a whole number; nothing changed", what, text);
    return value;
}

void DevPanel::Call() {
    ChangeLevel();
}

void DevPanel::ChangeLevel() {
    const std::optional<int> level = ReadField(ipf, "level");
    if (!level) return;
    // The counter is levels won; below zero the level to play would be before the first.
    if (*level < 0) {
        LogWarning("DevPanel: level {} is below 0; nothing changed", *level);
        return;
    }
    // The level to play is one more, and that number must still fit.
    if (*level > SaveLimits::kMaxLevel) {
        LogWarning(
            "DevPanel: level {} is beyond the last level the game can count to ({}); "
            "nothing changed",
            *level, SaveLimits::kMaxLevel);
        return;
    }
    // There may be no save record yet, and the level needs one to be written into.
    if (!SA::SaveData) SA::SaveData.emplace();
    SA::SaveData->level = *level;
    LogInfo("DevPanel: level counter set to {}", *level);
}

void DevPanel::CallAddMoney() {
    AddMoney();
}

void DevPanel::AddMoney() {
    const std::optional<int> amount = ReadField(money, "money");
    // Zero and negative amounts are passed on; only an unreadable field stops here.
    if (amount) BusSystem::CallAddMoneys(*amount);
}

void DevPanel::CallResetMoney() {
    BusSystem::CallResetMoneys();
}

void DevPanel::ResetData() {
    // The whole record is replaced, so a level set through this panel is lost with it.
    SA::SaveData = zr::SaveData{};
}

}  // namespace zr
