// The privacy-policy dialog holds the loading scene until the player accepts.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/LoadScript.h"
#include "shell/SA.h"
#include "shell/SAHide.h"
#include "shell/SaveFile.h"
#include "shell/session/ShellFixture.h"

namespace zr::test {
namespace {

// Runs the loading scene with a policy configured and answers the prompt through the recording
// device or, where that has no native alerts, by tapping the game's own buttons. While the prompt
// is open the load is held and scene 0 stays active; accepting sets the flag in the saved record
// and lets scene 1 load, while any other answer brings the prompt back. A run without a player
// skips the question and leaves the flag unset. Device switches and the data folder have to be set
// before Boot, because the loading scene starts there.
const char* kPrivacySettings = R"({"$type": "SettingsData", "releaseSettings": {
    "privacyPolicyTitle": "Privacy", "privacyPolicyDescription": "We keep your progress.",
    "privacyPolicyURL": "https://example.com/privacy"}})";

TEST(PrivacyPolicy, HoldsLoadingUntilAcceptedAndShowsAgainOnEveryOtherAnswer) {
    ShellWorld shell(kPrivacySettings);
    shell.Boot();
    SA::Hide::CheckPrivacyPolicy();
    SA::Hide::CheckPrivacyPolicy();  // one dialog, one operation
    const AlertDialog* dialog = shell.device->OpenAlert();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Privacy");
    EXPECT_EQ(dialog->message, "We keep your progress.");
    EXPECT_EQ(dialog->positive.label, "OK");
    EXPECT_EQ(dialog->neutral.label, "Privacy Policy");

    // Long enough for an unheld load to have moved on, so scene 0 here shows that the dialog holds
    // it.
    shell.t.StepSeconds(2.0f);
    EXPECT_EQ(shell.Scene(), 0);

    ASSERT_TRUE(shell.device->Answer(AlertChoice::Neutral));
    EXPECT_EQ(shell.device->openedAddresses,
              (std::vector<std::string>{"https://example.com/privacy"}));
    ASSERT_TRUE(shell.device->Answer(AlertChoice::Dismissed));
    // Three showings: the first one, one after the neutral answer and one after the dismissal. The
    // repeated check at the start added none.
    EXPECT_EQ(shell.device->alertsShown, 3);
    EXPECT_FALSE(SA::SaveData->privacyPolicyAccepted);

    ASSERT_TRUE(shell.device->Answer(AlertChoice::Positive));
    EXPECT_EQ(shell.device->OpenAlert(), nullptr);
    // Reads the file again instead of looking at the record in memory, so acceptance must have
    // reached the disk as part of the answer.
    EXPECT_TRUE(SaveFile(SA::Hide::savePath).Load().record.privacyPolicyAccepted);
    // Zero straight after the answer also shows that the repeated check and the two repeated
    // showings did not each open an operation; a single close would not have cleared them.
    EXPECT_EQ(LoadScript::_loadOperation, 0);
    EXPECT_TRUE(shell.StepUntilScene(1));

    SA::Hide::CheckPrivacyPolicy();  // accepted: nothing more
    EXPECT_EQ(shell.device->alertsShown, 3);
}

// Analytics are written from the first level on: the first launch asks before the game scene.
TEST(PrivacyPolicy, FirstLaunchAsksBeforeTheGameAndTheNextLaunchDoesNot) {
    // Declared outside the loop so that the save written by the first launch is still there for
    // the second, which gets a new world and a new device.
    TempFolder data;
    for (const bool firstLaunch : {true, false}) {
        SCOPED_TRACE(firstLaunch ? "first launch" : "second launch");
        ShellWorld shell(kPrivacySettings);
        shell.t.world.dataFolder = data.Path();
        shell.device->playerPresent = true;
        shell.Boot();
        shell.t.StepSeconds(2.0f);
        if (firstLaunch) {
            ASSERT_NE(shell.device->OpenAlert(), nullptr);
            EXPECT_EQ(shell.Scene(), 0);  // held until accepted
            ASSERT_TRUE(shell.device->Answer(AlertChoice::Positive));
        }
        EXPECT_TRUE(shell.StepUntilScene(1));
        // The counter belongs to this launch's device, so the second launch expects 0, not a
        // running total of 1.
        EXPECT_EQ(shell.device->alertsShown, firstLaunch ? 1 : 0);
    }
}

TEST(PrivacyPolicy, ARunNobodyCanAnswerIsNotHeldAndAcceptsNothing) {
    ShellWorld shell(kPrivacySettings);
    shell.device->playerPresent = false;  // a screenshot or headless tool run
    shell.Boot();
    EXPECT_TRUE(shell.StepUntilScene(1));
    EXPECT_EQ(shell.device->alertsShown, 0);
    // Skipping the question must not count as consent: the flag stays false, so a later run with a
    // player still has to ask.
    EXPECT_FALSE(SA::SaveData->privacyPolicyAccepted);
    EXPECT_TRUE(shell.t.log.Contains(LogLevel::Info, "privacy policy not asked"));
}

// Without native message boxes (some desktops) the game draws the prompt itself; the
// loading scene must not wait for a dialog nobody can see.
TEST(PrivacyPolicy, WithoutNativeDialogsTheGameShowsThePromptItself) {
    ShellWorld shell(kPrivacySettings);
    shell.device->playerPresent = true;
    shell.device->nativeAlerts = false;
    shell.Boot();
    shell.t.StepSeconds(1.0f);  // past the fade-in, which holds the pointer
    EXPECT_EQ(shell.device->OpenAlert(), nullptr);
    GameObject* prompt = shell.t.world.Find("Alert");
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(prompt->ActiveInHierarchy());
    EXPECT_EQ(shell.t.world.Find("AlertTitle")->GetComponent<Text>()->GetText(), "Privacy");
    EXPECT_EQ(shell.t.world.Find("AlertMessage")->GetComponent<Text>()->GetText(),
              "We keep your progress.");

    // Taps the middle of a named element. The pointer's vertical axis runs opposite to that of the
    // screen rectangle, so a centre at y 300 is pressed at 980. Press and release each get a frame
    // of their own, letting the UI see the button go down and then up.
    const auto tap = [&](const char* name) {
        const glm::vec2 centre = RectTransform::Of(*shell.t.world.Find(name)).ScreenRect().Center();
        shell.t.Press({centre.x, 1280.0f - centre.y});
        shell.t.Step();
        shell.t.Release();
        shell.t.Step();
    };
    tap("NeutralButton");
    EXPECT_EQ(shell.device->openedAddresses,
              (std::vector<std::string>{"https://example.com/privacy"}));
    EXPECT_TRUE(prompt->ActiveInHierarchy());  // asked again: not accepted yet
    // Opening the policy page must not release the load, so another second passes in the loading
    // scene.
    shell.t.StepSeconds(1.0f);
    EXPECT_EQ(shell.Scene(), 0);

    tap("OkButton");
    EXPECT_TRUE(SA::SaveData->privacyPolicyAccepted);
    EXPECT_TRUE(shell.StepUntilScene(1));
}

TEST(PrivacyPolicy, OnlyWebAddressesAreOpened) {
    // The address has a file scheme instead of a web one. It comes from the settings asset, so the
    // check has to happen when the address is opened.
    ShellWorld shell(R"({"$type": "SettingsData",
        "releaseSettings": {"privacyPolicyURL": "file:///etc/passwd"}})");
    shell.Boot();
    // Shows the dialog directly, without first checking whether it is needed.
    SA::Hide::ShowPrivacyPolicy();
    shell.device->Answer(AlertChoice::Neutral);
    EXPECT_TRUE(shell.device->openedAddresses.empty());
    EXPECT_TRUE(shell.t.log.Contains(LogLevel::Warning, "refused to open \"file:///etc/passwd\""));
    EXPECT_NE(shell.device->OpenAlert(), nullptr);  // still not accepted
}

}  // namespace
}  // namespace zr::test
