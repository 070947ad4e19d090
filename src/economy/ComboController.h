#pragma once
// ComboController: counts kills that follow each other within comboLeftTime seconds and shows
// the count ("3X COMBO"). Each combo kill raises the saved nitro factor zombieCombo by
// effectNitroIncreaseAmount; when the window runs out the count and the factor go back to 0.
// Every change of the factor is saved at once.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace zr {

class ComboController : public Component {
  public:
    // Designer-set.
    Ref<Text> comboText;                     // the counter; its object is hidden while idle
    float comboLeftTime = 0.0f;              // the combo window, seconds
    float effectNitroIncreaseAmount = 0.0f;  // added to zombieCombo per combo kill

    // Run-time state.
    float passedComboTime = 0.0f;   // seconds left in the window
    bool canPassComboTime = false;  // the window is running
    int currentComboAmount = 0;     // kills in the current combo

    // OnGetCombo (a kill): shows the counter, restarts the full window, counts the kill, raises
    // zombieCombo and saves.
    void GetCombo();
    // The counter reads currentComboAmount followed by "X COMBO" ("12X COMBO").
    void SetComboText();

    void OnEnable() override;   // subscribes GetCombo
    void OnDisable() override;  // removes it
    void Start() override;      // zombieCombo = 0 and saved, counter hidden
    void Update() override;     // runs the window down on scaled time; at 0 the combo ends

  private:
    void ShowCounter(bool shown);
};

}  // namespace zr
