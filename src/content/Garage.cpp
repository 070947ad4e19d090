/*
 * Turns one car into three selectable bodies and runs the menu card that sells the two extra ones.
 * EquipGarageCars fills the controller's carModels and carParts in the order of kGarageCars, so
 * one car index means the same car in all three lists. GarageManager stores no ownership of its
 * own: NextCar derives the offer from the saved index, Buy raises that index, and Refresh redraws
 * the card from the index and the balance. The card's tappable look calls Buy, and Refresh also
 * runs on the upgrade refresh event while the component is enabled.
 */
#include "content/Garage.h"

#include <set>
#include <vector>

#include "car/CarUpgradeController.h"
#include "content/SceneNodes.h"
#include "content/UiNodes.h"
#include "economy/ButtonClick.h"
#include "economy/MoneyCalculator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/MeshBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/SA.h"
#include "tools/BusSystem.h"

namespace zr {

namespace {

// What stays on Body for every car: the mount points and the steering wheel.
const std::set<std::string> kShared{"FrontBumperMount", "ArmorSlot1",   "ArmorSlot2",
                                    "ArmorSlot3",       "ArmorSlot4",   "RoofWeaponMount",
                                    "RearBoostMount",   "SteeringWheel"};

// One cube mesh and four materials serve both new bodies; a piece gets its shape from the scale
// passed with it. Only the paint colours are made per car.
struct ShellKit {
    MeshPtr cube = std::make_shared<const Mesh>(MeshBuilder::Box());
    MaterialPtr glass = Material::Create(Color::Hex(0x27313F), "CarGlass");
    MaterialPtr trim = Material::Create(Color::Hex(0x3A3D44), "CarTrim");
    MaterialPtr headLamp = Material::Create(Color::Hex(0xFFF4C2), "CarHeadLamp");
    MaterialPtr tailLamp = Material::Create(Color::Hex(0xFF5A4A), "CarTailLamp");
};

void Lamps(GameObject& shell, const ShellKit& kit, float y, float front, float back) {
    for (const float x : {-0.7f, 0.7f}) {
        Piece(shell, "HeadLamp", kit.cube, kit.headLamp, {x, y, front}, {0.4f, 0.2f, 0.06f});
        Piece(shell, "TailLamp", kit.cube, kit.tailLamp, {x, y, back}, {0.35f, 0.2f, 0.06f});
    }
}

// Low and long: a deep blue coupe with twin white stripes and a rear wing.
void BuildMuscle(GameObject& shell, const ShellKit& kit) {
    const MaterialPtr paint = Material::Create(Color::Hex(0x2C5BD9), "MusclePaint");
    const MaterialPtr stripe = Material::Create(Color::White(), "MuscleStripe");
    Piece(shell, "Chassis", kit.cube, paint, {0, 0.7f, 0}, {2.15f, 0.6f, 4.3f});
    Piece(shell, "Skirt", kit.cube, kit.trim, {0, 0.36f, 0}, {2.05f, 0.12f, 4.1f});
    Piece(shell, "Hood", kit.cube, paint, {0, 1.08f, 1.1f}, {2.05f, 0.18f, 1.9f});
    Piece(shell, "Cabin", kit.cube, paint, {0, 1.36f, -0.55f}, {1.8f, 0.62f, 1.5f});
    // Wider than the cabin (1.85 against 1.8) but shorter, so it shows 0.025 on each side as side
    // windows and stays hidden at front and back.
    Piece(shell, "Glass", kit.cube, kit.glass, {0, 1.42f, -0.55f}, {1.85f, 0.4f, 1.3f});
    Piece(shell, "Windshield", kit.cube, kit.glass, {0, 1.4f, 0.2f}, {1.6f, 0.42f, 0.08f},
          {-30, 0, 0});
    Piece(shell, "Deck", kit.cube, paint, {0, 1.08f, -1.7f}, {2.05f, 0.18f, 1.0f});
    // Each stripe is one strip from z -1.45 to 2.05. It shows on the hood and the deck, whose tops
    // are at 1.17, and runs hidden through the cabin between them.
    for (const float x : {-0.3f, 0.3f})
        Piece(shell, "Stripe", kit.cube, stripe, {x, 1.18f, 0.3f}, {0.22f, 0.04f, 3.5f});
    for (const float x : {-0.8f, 0.8f})
        Piece(shell, "WingPost", kit.cube, kit.trim, {x, 1.3f, -2.0f}, {0.08f, 0.35f, 0.12f});
    Piece(shell, "Wing", kit.cube, paint, {0, 1.5f, -2.05f}, {2.0f, 0.07f, 0.42f});
    Lamps(shell, kit, 0.8f, 2.17f, -2.17f);
}

// Tall and boxy: a hazard-yellow van with a black band.
void BuildVan(GameObject& shell, const ShellKit& kit) {
    const MaterialPtr paint = Material::Create(Color::Hex(0xF2B632), "VanPaint");
    const MaterialPtr band = Material::Create(Color::Hex(0x1E1F24), "VanBand");
    Piece(shell, "Chassis", kit.cube, paint, {0, 0.8f, 0}, {2.1f, 0.8f, 4.2f});
    Piece(shell, "Skirt", kit.cube, kit.trim, {0, 0.42f, 0}, {2.0f, 0.12f, 4.0f});
    Piece(shell, "Hood", kit.cube, paint, {0, 1.3f, 1.6f}, {2.0f, 0.3f, 1.0f});
    Piece(shell, "Box", kit.cube, paint, {0, 1.85f, -0.5f}, {2.05f, 1.3f, 3.2f});
    Piece(shell, "Windshield", kit.cube, kit.glass, {0, 1.9f, 1.11f}, {1.8f, 0.6f, 0.08f});
    for (const float x : {-1.03f, 1.03f})
        Piece(shell, "SideWindow", kit.cube, kit.glass, {x, 2.0f, 0.5f}, {0.04f, 0.5f, 0.9f});
    // Larger than the box by 0.02 in width and length, so it stands 0.01 proud all round instead
    // of sharing the box's faces.
    Piece(shell, "Band", kit.cube, band, {0, 1.6f, -0.5f}, {2.07f, 0.22f, 3.22f});
    Piece(shell, "RoofRack", kit.cube, kit.trim, {0, 2.56f, -0.6f}, {1.7f, 0.08f, 2.4f});
    Lamps(shell, kit, 0.9f, 2.12f, -2.12f);
}

}  // namespace

bool EquipGarageCars(GameObject& carRoot) {
    Transform* body = carRoot.GetTransform().FindDescendant("Body");
    auto* controller = carRoot.GetComponent<CarUpgradeController>();
    // front() below needs at least one parts entry, so an empty list is refused here, before
    // anything is built or moved.
    if (!body || !controller || controller->carParts.empty()) {
        LogError("EquipGarageCars: {} has no Body or car parts; one car only", carRoot.GetName());
        return false;
    }
    World& world = carRoot.GetWorld();
    world.BeginBuild();
    GameObject& first = Node(body->GetGameObject(), "Shell0");
    // The pieces are gathered first and moved afterwards, because SetParent changes the child list
    // this loop walks. Shell0 is already a child of Body by now and must be skipped, or it would
    // become its own parent.
    std::vector<Transform*> own;
    for (Transform* child : body->Children()) {
        if (&child->GetGameObject() != &first && !kShared.count(child->GetGameObject().GetName()))
            own.push_back(child);
    }
    for (Transform* piece : own)
        piece->SetParent(&first.GetTransform(), true);
    const ShellKit kit;
    // Created after the move above, so the new shells are not swept into Shell0.
    GameObject& muscle = Node(body->GetGameObject(), "Shell1");
    BuildMuscle(muscle, kit);
    GameObject& van = Node(body->GetGameObject(), "Shell2");
    BuildVan(van, kit);
    muscle.SetActive(false);
    van.SetActive(false);
    // The cars use the same mount points, so the first car's parts entry is repeated to give each
    // model index one. The two lists must stay equally long and in kGarageCars order.
    const CarParts parts = controller->carParts.front();
    controller->carModels = {&first, &muscle, &van};
    controller->carParts = {parts, parts, parts};
    world.EndBuild();
    return true;
}

void GarageManager::OnEnable() {
    BusSystem::OnRefreshUpgradeValues.Subscribe(this, &GarageManager::Refresh);
}

void GarageManager::OnDisable() {
    BusSystem::OnRefreshUpgradeValues.Unsubscribe(this, &GarageManager::Refresh);
}

// A negative saved index counts as the first car. Index 0 offers 1 and index 1 offers 2; index 2
// gives 3, which is past the list, so the result is -1.
int GarageManager::NextCar() {
    const int next = std::max(SA::GetCarIndex(), 0) + 1;
    return next < static_cast<int>(kGarageCars.size()) ? next : -1;
}

bool GarageManager::Buy() {
    const int next = NextCar();
    if (next < 0) return false;
    const int price = kGarageCars[static_cast<std::size_t>(next)].price;
    if (SA::GetMoneys() < price) return false;
    {
        // Money and car reach the disk as one record.
        SA::SaveBatch batch;
        BusSystem::CallAddMoneys(-price);
        // The save record is optional and may not exist yet, so it is created before the index is
        // written.
        if (!SA::SaveData) SA::SaveData.emplace();
        SA::SaveData->carIndex = next;
        SA::Save();
    }
    // Sent only after the new index is stored, so listeners that read it find the bought car.
    BusSystem::CallSetCarType();
    BusSystem::CallControlCarParts();
    Refresh();
    return true;
}

// Safe to run at any moment of the card's life, since each reference is tested before use. With
// index 0 and a balance of 7000 the active look shows and the offer is MUSCLE; with 5000 the grey
// look replaces it.
void GarageManager::Refresh() {
    const int next = NextCar();
    const bool canBuy =
        next >= 0 && SA::GetMoneys() >= kGarageCars[static_cast<std::size_t>(next)].price;
    if (activeLook) activeLook->SetActive(canBuy);
    if (greyLook) greyLook->SetActive(!canBuy);
    std::string text = "ALL CARS";
    if (next >= 0) {
        const GarageCar& car = kGarageCars[static_cast<std::size_t>(next)];
        text = std::string(car.name) + " " +
               MoneyCalculator::NumberToStringFormatter(static_cast<float>(car.price)) + " $";
    }
    if (offer) offer->SetText(text);
    // Clamped at both ends because it indexes the table directly: a saved -1 shows the first car
    // and a saved 5 the last.
    const int index = std::clamp(SA::GetCarIndex(), 0, static_cast<int>(kGarageCars.size()) - 1);
    if (current)
        current->SetText(std::string("CAR: ") + kGarageCars[static_cast<std::size_t>(index)].name);
}

GarageManager& BuildGarageCard(GameObject& menuPanel) {
    RectTransform& card = Element(menuPanel, "Garage", {0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -190.0f},
                                  {230.0f, 118.0f});
    GameObject& object = card.GetGameObject();
    auto& garage = object.AddComponent<GarageManager>();
    // Builds one full-size face of the card. The two faces differ only in name and colour, and
    // Refresh shows one at a time.
    const auto look = [&](const char* name, const Color& face) -> GameObject& {
        RectTransform& rect = Stretched(object, name);
        Image& image = rect.GetGameObject().AddComponent<Image>();
        image.SetColor(face);
        image.cornerRadius = 22.0f;
        CentredLabel(rect.GetGameObject(), "Title", {0.0f, 26.0f}, {210.0f, 40.0f}, "GARAGE", 28,
                     TextType::t2, 2.0f, {.bestFit = true});
        return rect.GetGameObject();
    };
    GameObject& active = look("Active", Color::Hex(0x8A4FD9));
    GameObject& grey = look("DeActive", Color::Hex(0x8A8D96));
    // Only the active face gets a click handler, so the grey one cannot start a purchase.
    auto& click = active.AddComponent<ButtonClick>();
    // The listener holds a Ref and tests it at each click, rather than capturing the local
    // reference.
    Ref<GarageManager> self = garage;
    click.onClick.AddListener([self] {
        if (self) self->Buy();
    });
    garage.activeLook = active;
    garage.greyLook = grey;
    garage.offer = CentredLabel(object, "Offer", {0.0f, -22.0f}, {210.0f, 40.0f}, "", 24,
                                TextType::t3, 2.0f, {.bestFit = true});
    garage.current = CentredLabel(object, "Current", {0.0f, -86.0f}, {230.0f, 34.0f}, "", 22,
                                  TextType::t3, 2.0f, {.bestFit = true});
    grey.SetActive(false);
    return garage;
}

}  // namespace zr
