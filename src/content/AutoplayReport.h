#pragma once
// AutoplayReport: one JSON line per attempt of a level, for bots and the grind report
// (--report FILE with --autoplay). It watches the game from its own object, which survives
// scene loads, and knows nothing of who plays. Each line:
//
//   {"level": 14, "template": 14, "environment": 2, "environmentName": "Frozen night",
//    "attempt": 1, "result": "won", "cause": "finished", "time": 52.3, "distance": 931.8,
//    "length": 998.9, "kills": 131, "moneyEarned": 655, "balance": 1210,
//    "upgrades": {"Boost": 5, "Power": 7, "Income": 4}, "purchases": ["Power", "Income"],
//    "nitroUses": 3, "car": 0}
//
// "cause" is finished, wrecked (an obstacle) or stuck (too slow); "purchases" are the upgrades
// bought in the menu before this attempt, and the garage car by its name when one was bought;
// "upgrades" the levels the attempt was driven with.

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "tools/CarDeadTypes.h"

namespace zr {

class AutoplayReport : public Component {
  public:
    explicit AutoplayReport(std::string path);

    bool IsOpen() const { return out_.is_open() && out_.good(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void CarDead(CarDeadTypes type);
    void BoughtBoost() { purchases_.emplace_back("Boost"); }
    void BoughtPower() { purchases_.emplace_back("Power"); }
    void BoughtIncome() { purchases_.emplace_back("Income"); }

  private:
    void BeginAttempt();
    void Track();
    void EndAttempt();

    std::string path_;
    std::ofstream out_;
    bool playing_ = false;
    int level_ = 0;  // saved counter when the attempt started
    int lastLevel_ = -1;
    int attempt_ = 0;
    int templateNumber_ = 0;
    int environment_ = 0;
    std::string environmentName_;
    double start_ = 0.0;
    int balanceAtStart_ = 0;
    int killsAtStart_ = 0;
    int upgrades_[3] = {1, 1, 1};
    int car_ = -1;  // the car driven on the last attempt (-1 before the first)
    std::vector<std::string> purchases_;  // since the last attempt began
    std::vector<std::string> bought_;     // before this attempt
    float distance_ = 0.0f;
    float length_ = 0.0f;
    int nitroUses_ = 0;
    bool nitroOn_ = false;
    std::string cause_;
};

// Puts a report writing to `path` (truncated) into `world`; false, with an error line, when the
// file cannot be written.
bool InstallAutoplayReport(World& world, const std::string& path);

}  // namespace zr
