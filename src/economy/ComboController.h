#pragma once
// ComboController: counts kills that follow each other within comboLeftTime seconds and shows
// the count ("3X COMBO"). Each combo kill raises the saved nitro factor zombieCombo by
// effectNitroIncreaseAmount; when the window runs out the count and the factor go back to 0.
// Every change of the factor is saved at once. The one counter grows with the combo (growPerKill
// of its size per kill, up to maxGrowth) and pulses on every kill.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace zr {

class ComboController : public Component {
  public:
    // Designer-set.
    Ref<Text> comboText;                     // the counter; its object is hidden while idle
    float comboLeftTime = 0.0f;              // the combo window, seconds
    float effectNitroIncreaseAmount = 0.0f;  // added to zombieCombo per combo kill
    float growPerKill = 0.03f;               // counter size added per kill of the combo
    float maxGrowth = 0.45f;                 // the most it grows beyond its own size
    float pulse = 0.25f;                     // extra size at the peak of a kill's pulse
    float pulseSeconds = 0.22f;              // back from the peak to the combo's size

    // Run-time state.
    float passedComboTime = 0.0f;   // seconds left in the window
    bool canPassComboTime = false;  // the window is running
    int currentComboAmount = 0;     // kills in the current combo

    // OnGetCombo (a kill): shows the counter, restarts the full window, counts the kill, raises
    // zombieCombo and saves.
    void GetCombo();
    // The counter reads currentComboAmount followed by "X COMBO" ("12X COMBO").
    void SetComboText();
    // The counter's size for the current combo, pulse left out.
    float ComboScale() const;

    void OnEnable() override;   // subscribes GetCombo
    void OnDisable() override;  // removes it
    void Start() override;      // zombieCombo = 0 and saved, counter hidden
    void Update() override;     // runs the window down on scaled time; at 0 the combo ends

  private:
    void ShowCounter(bool shown);
    void Pulse();

    Tween pulseTween_;
};

}  // namespace zr
