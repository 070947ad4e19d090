#pragma once
// The garage: cars bought with money once the upgrades no longer need it all. Every car is
// its own procedural body (a shell under the car's Body) on the same mount points, so the
// bought parts fit each one; the save's car index selects the shell shown. Cars are sold in
// order: the next car in the list is the one on offer, and buying it drives it at once.
//
// Menu look: a card at the top left, "GARAGE" over the car on offer and its price, greyed
// while the balance is short, "ALL CARS" once every car is bought; the car name in use below.

#include <array>
#include <string>

#include "platform/core/Component.h"

namespace zr {

class GameObject;
class Text;

struct GarageCar {
    const char* name;
    int price;  // 0 for the first, which every player owns
};

// In the order they are sold.
inline constexpr std::array<GarageCar, 3> kGarageCars{
    {{"PICKUP", 0}, {"MUSCLE", 6000}, {"MONSTER VAN", 20000}}};

// Builds the shells of every car but the first under Body, moves the first car's own pieces
// into "Shell0", and makes the car's CarUpgradeController choose among them. False (with an
// error line) when the car lacks its Body or controller.
bool EquipGarageCars(GameObject& carRoot);

// The menu's garage card: offers the next car, sells it as one saved record.
class GarageManager : public Component {
  public:
    Ref<GameObject> activeLook;  // tappable
    Ref<GameObject> greyLook;    // short of money, or nothing left to buy
    Ref<Text> offer;             // "MUSCLE 6.0K $" / "ALL CARS"
    Ref<Text> current;           // "CAR: PICKUP"

    void OnEnable() override;
    void OnDisable() override;
    void Start() override { Refresh(); }

    // The index of the car on offer, or -1 when every car is owned.
    static int NextCar();
    // Buys the car on offer when the balance covers it; false (nothing changed) otherwise.
    bool Buy();
    void Refresh();
};

// The garage card at the top left of `menuPanel`.
GarageManager& BuildGarageCard(GameObject& menuPanel);

}  // namespace zr
