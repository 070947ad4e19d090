#pragma once
// What a level gives back to the player on screen: a bar in the playing screen that fills as
// the car nears the finish line, and on the win screen a count-up of what the level earned
// (kills x money per kill, and the first-win top-up or anything else on top).

#include "platform/core/Component.h"

namespace zr {

class GameObject;
class Image;
class Text;

// Fills `fill` with the car's distance along the path over the finish line's.
class LevelProgressBar : public Component {
  public:
    Ref<Image> fill;

    void Update() override;

  private:
    float finish_ = -1.0f;  // along the path; found once the level stands
};

// Records the balance, kills and money per kill when a session starts; once `panel` (the win
// screen) shows, counts up from 0 to what the level earned, in real time.
class LevelEarnings : public Component {
  public:
    Ref<GameObject> panel;
    Ref<Text> total;   // "+148 $", counting up
    Ref<Text> detail;  // "37 KILLS x 4 $" and "FIRST WIN BONUS +21 $"
    float countSeconds = 1.2f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void SessionStarted();
    // Writes the texts for what the level earned and starts the count.
    void Show();

  private:
    int startMoney_ = 0;
    int startKills_ = 0;
    int income_ = 0;
    int earned_ = 0;
    bool started_ = false;
    float shown_ = -1.0f;  // seconds of the count so far; < 0 before the win screen
};

// The bar under the level caption in `gamePanel` and the count in `winPanel`; the recorder on
// its own object, awake from the first frame. Returns the recorder.
LevelEarnings& BuildLevelProgressUi(GameObject& gamePanel, GameObject& winPanel);

}  // namespace zr
