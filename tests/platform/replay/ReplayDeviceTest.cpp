/*
 * Records a device's answers through one replay session, then plays the snapshot through a second
 * one and checks that the same answers and callbacks come back. Both halves use the same rig: a
 * world holding a session and a device tied to each other, a log of the callbacks that ran, and a
 * list of dialogs handed to the game's own prompt. Only the recording half is given a real device.
 */
#include <gtest/gtest.h>

#include "platform/device/HeadlessDevice.h"
#include "platform/replay/ReplayDevice.h"
#include "platform/replay/ReplaySession.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

struct DeviceRun {
    test::TestWorld t;
    // Members initialise in the order they are declared, so the world must stay above the session
    // and the session above the device that is built on it.
    ReplaySession& session = t.world.AddSystem<ReplaySession>(t.world, std::filesystem::path{});
    ReplayDevice& device = t.world.AddSystem<ReplayDevice>(session);
    std::vector<std::string> heard;  // what the game's handlers saw
    std::vector<AlertDialog> prompted;

    DeviceRun() {
        session.SetDevice(&device);
        // Keeps the dialog instead of showing it, so the test decides when the player's tap comes
        // by closing it later.
        device.alertFallback = [this](AlertDialog d) { prompted.push_back(std::move(d)); };
    }
    void Frame() {
        float dt = 1.0f / 60.0f;
        InputFrame input;
        ASSERT_TRUE(session.Frame(dt, input, false));
    }
    AlertDialog Dialog(const std::string& name) {
        AlertDialog d;
        d.title = name;
        d.positive = {"OK", [this, name] { heard.push_back(name + " ok"); }};
        d.neutral = {"More", [this, name] { heard.push_back(name + " more"); }};
        d.onDismiss = [this, name] { heard.push_back(name + " gone"); };
        return d;
    }
};

// What the device answered while recording (network, whether anyone can answer, a dialog
// closed natively, a dialog the game's own prompt showed) comes back at the same frames
// when playing, whatever the playing device would say.
TEST(ReplayDeviceTest, RecordedAnswersComeBackAtTheirFrames) {
    DeviceRun rec;
    HeadlessDevice real;
    real.playerPresent = true;
    rec.device.SetReal(&real);
    rec.Frame();
    EXPECT_FALSE(rec.device.IsInternetReachable());
    EXPECT_TRUE(rec.device.CanAskPlayer());
    rec.Frame();
    // Changed after the second Frame call, so the new answer belongs to the second frame and must
    // not show up in the first when playing.
    real.internetReachable = true;
    EXPECT_TRUE(rec.device.IsInternetReachable());
    rec.device.ShowAlert(rec.Dialog("a"));
    ASSERT_TRUE(real.Answer(AlertChoice::Positive));
    rec.Frame();
    // With native alerts off, the next dialog goes to alertFallback and waits in prompted.
    real.nativeAlerts = false;
    rec.device.ShowAlert(rec.Dialog("b"));
    ASSERT_EQ(rec.prompted.size(), 1u);
    CloseAlert(rec.prompted[0], AlertChoice::Neutral);  // the player taps the prompt
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"a ok", "a gone", "b more", "b gone"}));

    DeviceRun play;
    play.session.Play(rec.session.Snapshot());
    play.Frame();
    EXPECT_FALSE(play.device.IsInternetReachable());
    EXPECT_TRUE(play.device.CanAskPlayer());
    play.session.AfterStep();
    play.Frame();
    EXPECT_TRUE(play.device.IsInternetReachable());
    play.device.ShowAlert(play.Dialog("a"));
    EXPECT_TRUE(play.heard.empty()) << "answered after the frame's step, as the window does";
    play.session.AfterStep();
    EXPECT_EQ(play.heard, (std::vector<std::string>{"a ok", "a gone"}));
    play.Frame();
    play.device.ShowAlert(play.Dialog("b"));
    // Dialog "b" has no native answer to replay, so this step puts it in prompted and the
    // callbacks wait for CloseAlert.
    play.session.AfterStep();
    ASSERT_EQ(play.prompted.size(), 1u) << "the game's prompt shows it again, for the taps";
    CloseAlert(play.prompted[0], AlertChoice::Neutral);
    EXPECT_EQ(play.heard, rec.heard);
}

}  // namespace
}  // namespace zr
