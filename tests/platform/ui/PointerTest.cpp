/*
 * Feeds simulated taps, presses and drags into a headless UI and checks which object receives the
 * down, up and click. Input is queued in window pixels, and a world step turns it into handler
 * calls that Recorder components write, in order, to a log owned by the fixture. Some checks skip
 * the input and ask the UI system for the topmost hit directly; where no frame has run, a layout
 * pass has to come first. Coordinates assume a 720 x 1280 screen, so an element at position zero
 * is centred on (360, 640).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

namespace zr::test {
namespace {

// Records every pointer event it receives, tagged with its object's name.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
  public:
    // Keeps the vector's address, so the recorders of one test append to the same list and the
    // order between objects shows. The vector must stay alive while events can arrive.
    explicit Recorder(std::vector<std::string>& log) : log_(&log) {}
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }

  private:
    void Note(const char* what) { log_->push_back(GetGameObject().GetName() + " " + what); }
    std::vector<std::string>* log_;
};

class PointerTest : public UiTest {
  protected:
    // Elements are 200 x 200, so one at position {50, 0} covers x 310 to 510 and y 540 to 740 on
    // the screen.
    Image& Target(GameObject& parent, const char* name, glm::vec2 position = {}) {
        Image& image = MakeImage(parent, {200.0f, 200.0f}, position, name);
        image.GetGameObject().AddComponent<Recorder>(log);
        return image;
    }
    // One step is enough for the down, the up and the click, since a tap puts press and release
    // into the same frame.
    void Tap(glm::vec2 screen) {
        world.input.Tap(Window(screen));
        world.Step();
    }
    std::vector<std::string> log;
};

using Events = std::vector<std::string>;

TEST_F(PointerTest, TopmostBlockingElementGetsTheEvents) {
    GameObject& canvas = MakeCanvas();
    Target(canvas, "under");
    Image& over = Target(canvas, "over", {50.0f, 0.0f});  // later sibling: drawn on top
    // x = 400 lies in both elements: "under" covers 260 to 460 and "over" 310 to 510.
    Tap({400.0f, 640.0f});
    Tap({300.0f, 640.0f});  // only "under" is there
    EXPECT_EQ(log, (Events{"over down", "over up", "over click", "under down", "under up",
                           "under click"}));

    log.clear();
    over.SetRaycastTarget(false);  // no longer blocks: the pointer reaches what is below
    Tap({400.0f, 640.0f});
    EXPECT_EQ(log, (Events{"under down", "under up", "under click"}));

    log.clear();
    // Deactivated before it becomes a raycast target again, so only its inactive state can keep
    // the tap away from it.
    over.GetGameObject().SetActive(false);
    over.SetRaycastTarget(true);
    Tap({400.0f, 640.0f});
    EXPECT_EQ(log, (Events{"under down", "under up", "under click"}));
}

// The pointer search keeps each canvas's graphics between frames: every way a graphic comes,
// goes or moves in the draw order must reach it at once, with no frame in between.
TEST_F(PointerTest, RaycastFollowsEveryShowHideMoveAndNewGraphicAtOnce) {
    GameObject& canvas = MakeCanvas();
    Image& under = Target(canvas, "under");
    Image& over = Target(canvas, "over");
    // The raycasts below run without a world step, so the rectangles have to be laid out by hand.
    ui.UpdateLayout();
    const auto hit = [&] {
        const GameObject* object = ui.Raycast({360.0f, 640.0f});
        return object ? object->GetName() : std::string("none");
    };
    struct Step {
        std::function<void()> change;
        const char* expected;
    };
    // Each step builds on the state left by those before it, so their order matters. Index 0 puts
    // "over" behind "under", where it stays until step 8 makes "under" ignore the pointer. At the
    // end nothing is hit: "over" is gone, "under" is still no target and "new" has lost its image.
    const Step steps[] = {
        {[] {}, "over"},
        {[&] { over.GetGameObject().SetActive(false); }, "under"},
        {[&] { over.GetGameObject().SetActive(true); }, "over"},
        {[&] { over.SetEnabled(false); }, "under"},
        {[&] { over.SetEnabled(true); }, "over"},
        {[&] { over.GetGameObject().SetSiblingIndex(0); }, "under"},
        {[&] {
             // Appended as the last child, it is drawn above the other two; the layout pass gives
             // it its rectangle.
             Target(canvas, "new");
             ui.UpdateLayout();
         },
         "new"},
        {[&] {
             // Destroys the Image component alone. Its object stays the last child, but has no
             // graphic left to hit.
             world.world.DestroyImmediate(
                 *canvas.GetTransform().Children().back()->GetGameObject().GetComponent<Image>());
         },
         "under"},
        {[&] { under.SetRaycastTarget(false); }, "over"},
        {[&] { world.world.DestroyImmediate(over.GetGameObject()); }, "none"},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].change();
        EXPECT_EQ(hit(), steps[i].expected) << "step " << i;
    }
}

TEST_F(PointerTest, HigherSortingOrderCanvasIsOnTopWhateverTheCreationOrder) {
    GameObject& front = MakeCanvas(5);
    // Created last, so it would win if creation order decided between the canvases.
    GameObject& back = MakeCanvas(0);
    Target(front, "front");
    Target(back, "back");
    Tap({360.0f, 640.0f});
    EXPECT_EQ(log, (Events{"front down", "front up", "front click"}));
}

TEST_F(PointerTest, ClickThatEndsOnAnotherElementIsNoClick) {
    GameObject& canvas = MakeCanvas();
    Target(canvas, "a", {-200.0f, 0.0f});
    Target(canvas, "b", {200.0f, 0.0f});
    // "a" covers x 60 to 260 and "b" 460 to 660, so this goes from the centre of one to the centre
    // of the other, with a frame for each stage.
    world.Press(Window({160.0f, 640.0f}));
    world.Step();
    world.Drag(Window({560.0f, 640.0f}));
    world.Step();
    world.Release();
    world.Step();
    // Up goes to the pressed element; nobody gets a click.
    EXPECT_EQ(log, (Events{"a down", "a up"}));

    log.clear();
    world.Press(Window({160.0f, 640.0f}));
    world.Step();
    world.Drag(Window({170.0f, 600.0f}));  // moved, but released on the same element
    world.Release();
    world.Step();
    EXPECT_EQ(log, (Events{"a down", "a up", "a click"}));
}

TEST_F(PointerTest, EventsGoToTheNearestParentWithAHandler) {
    GameObject& canvas = MakeCanvas();
    // The button's object has no graphic of its own. The child image of the same size takes the
    // hit, and the event climbs from there to the Button.
    RectTransform& buttonRect = MakeElement(canvas, {300.0f, 100.0f});
    int clicks = 0;
    auto& button = buttonRect.GetGameObject().AddComponent<Button>();
    button.onClick.AddListener([&] { ++clicks; });
    MakeImage(buttonRect.GetGameObject(), {300.0f, 100.0f}, {}, "label background");

    Tap({360.0f, 640.0f});
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    Tap({360.0f, 640.0f});
    // Switched back before the button is disabled, so that each refused tap has a single cause.
    button.interactable = true;
    button.SetEnabled(false);  // a disabled button gets no events at all
    Tap({360.0f, 640.0f});
    EXPECT_EQ(clicks, 1);
    button.SetEnabled(true);
    Tap({10.0f, 10.0f});  // outside
    EXPECT_EQ(clicks, 1);
    // The last tap left the pointer at (10, 10), outside the button's 210 to 510 by 590 to 690.
    EXPECT_FALSE(ui.IsPointerOverUI());
}

TEST_F(PointerTest, WorldSpaceCanvasIsHitThroughItsCamera) {
    GameObject& cameraObject = world.world.CreateGameObject("camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    GameObject& canvas = MakeCanvas();
    canvas.GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    canvas.GetComponent<Canvas>()->worldCamera = &camera;
    RectTransform::Of(canvas).SetSizeDelta({400.0f, 300.0f});
    canvas.GetTransform().SetPosition({1.0f, 0.0f, 10.0f});  // ahead, a little to the right
    canvas.GetTransform().SetLocalScale(glm::vec3(0.01f));
    Target(canvas, "sign", {0.0f, 0.0f});  // 2 x 2 world units around the canvas centre
    ui.UpdateLayout();
    const glm::vec2 centre = glm::vec2(camera.WorldToScreenPoint({1.0f, 0.0f, 10.0f}));
    // The mirrored tap proves a miss only if the sign is off the middle of the screen: a centre at
    // x = 400 would be mirrored to 320. In the world the sign covers x 0 to 2, and the mirrored
    // point lies at -1.
    ASSERT_GT(centre.x, 360.0f);
    const Rect onScreen = canvas.GetComponentInChildren<Image>()->GetRectTransform()->ScreenRect();
    EXPECT_NEAR(onScreen.Center().x, centre.x, 0.5f);
    EXPECT_NEAR(onScreen.Center().y, centre.y, 0.5f);
    Tap(centre);
    Tap({360.0f - (centre.x - 360.0f), centre.y});  // mirrored to the left: misses
    EXPECT_EQ(log, (Events{"sign down", "sign up", "sign click"}));
}

// A handler that destroys its own object on pointer down: the up and the click must not
// reach freed memory.
class SelfDestroyer : public Component, public IPointerDownHandler, public IPointerClickHandler {
  public:
    // The component dies inside its own handler, so nothing may touch it after this call, neither
    // here nor in the code that sent the event.
    void OnPointerDown(const PointerEventData&) override {
        GetWorld().DestroyImmediate(GetGameObject());
    }
    void OnPointerClick(const PointerEventData&) override { ADD_FAILURE() << "clicked"; }
};

TEST_F(PointerTest, ElementDestroyedDuringThePressGetsNothingMore) {
    GameObject& canvas = MakeCanvas();
    Image& image = MakeImage(canvas, {200.0f, 200.0f});
    image.GetGameObject().AddComponent<SelfDestroyer>();
    Tap({360.0f, 640.0f});
    // The search must have dropped the image as well, or it would return a destroyed object.
    EXPECT_EQ(ui.Raycast({360.0f, 640.0f}), nullptr);
}

}  // namespace
}  // namespace zr::test
