#pragma once
// DevPanel: the developer panel's operations, bound to its buttons. The level field sets the
// saved level counter (it takes effect at the next game-scene load and reaches the file with
// the next save); the money field adds to (or, negative, takes from) the balance over the bus.
// A field whose text is not a whole decimal number in range is refused with a warning and
// changes nothing; so is a level counter below 0 or past the last one the game can count to.

#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class InputField;

class DevPanel : public Component {
  public:
    Ref<InputField> ipf;    // the level counter (levels won) to set
    Ref<InputField> money;  // the money amount to add

    void Call();            // ChangeLevel
    void ChangeLevel();     // saved level = the number in ipf; nothing is saved here
    void CallAddMoney();    // AddMoney
    void AddMoney();        // BusSystem::CallAddMoneys(the number in money)
    void CallResetMoney();  // BusSystem::CallResetMoneys()
    void ResetData();       // SA::SaveData = a new record; nothing is saved here

    // The 32-bit integer spelt by `text` (optional sign, decimal digits, surrounding spaces
    // allowed), or none.
    static std::optional<int> ParseInteger(std::string_view text);

  private:
    // The number in `field`, or none with a warning naming `what`.
    static std::optional<int> ReadField(const Ref<InputField>& field, const char* what);
};

}  // namespace zr
