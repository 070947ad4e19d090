#pragma once
// The playing screen's kill and nitro feedback, built in code under the game scene's panels:
// the combo counter ("3X COMBO") at the top of the combo panel, and in the feedback panel the
// praise words for the nitro tiers (NICE!, GREAT!, AWESOME!, UNSTOPPABLE!) and the spawn point
// of the floating kill counters ("+ 37", template "FeedbackText"). White DejaVu Sans Bold with
// a dark outline, in canvas units of the 720 x 1280 reference.

#include <array>
#include <memory>

namespace zr {

class ComboController;
class FeedbackManager;
class KillCoins;
class NitroOverlay;
class FeedbackSettings;
class GameObject;
class RectTransform;
class Text;
class Transform;
class World;

// The registered name of the kill counter template.
inline constexpr const char* kFeedbackTextPrefab = "FeedbackText";

struct ComboUi {
    Text* comboText = nullptr;              // hidden by the controller while no combo runs
    ComboController* controller = nullptr;  // on its own scene root object, always active
};

struct FeedbackUi {
    std::array<GameObject*, 4> feedbacks = {};  // by FeedbackTypes value, hidden at first
    Transform* spawnPos = nullptr;              // kill counters appear here, as its children
    FeedbackManager* manager = nullptr;         // on its own scene root object, always active
    KillCoins* coins = nullptr;                 // on the panel: kill money flying to the counter
    NitroOverlay* nitroOverlay = nullptr;       // on the panel: tinted edges and speed lines
};

// The "FeedbackSettings" asset, or its defaults (with a warning) when it is missing.
std::shared_ptr<FeedbackSettings> LoadFeedbackSettings(World& world);

// Registers the kill counter template: a text with its FeedbackTextController.
void RegisterFeedbackTextPrefab(World& world);

// The combo counter near the top of `comboPanel` and its ComboController (root object
// "ComboController"; a 2 s window, +0.1 nitro factor per combo kill).
ComboUi BuildComboUi(RectTransform& comboPanel);

// The four praise words and the kill counters' spawn point in `feedbackPanel`, and the
// FeedbackManager (root object "FeedbackManager") using `settings`. Registers the template.
FeedbackUi BuildFeedbackUi(RectTransform& feedbackPanel,
                           std::shared_ptr<FeedbackSettings> settings);

}  // namespace zr
