// Device services: which addresses may be opened, and how dialogs close.

#include <gtest/gtest.h>

#include "platform/device/HeadlessDevice.h"
#include "support/TestWorld.h"

namespace zr::test {
namespace {

TEST(DeviceServices, OpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme matches in either case and a host must follow it; a space or line break, even a
    // leading space, gets the address refused.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"http://example.com/a?b=c&d=%20", true},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {" https://example.com", false},
        {"example.com", false},
        {"", false},
    };
    TestWorld t;
    DeviceServices& device = DeviceServices::Of(t.world);
    // A cast to a reference throws when the type doesn't match, so the test fails here if the
    // world was given some other device.
    auto& headless = dynamic_cast<HeadlessDevice&>(device);
    EXPECT_EQ(&DeviceServices::Of(t.world), &device);  // installed once
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Address list and log are emptied for each case, so the counts below belong to this
        // address alone.
        headless.openedAddresses.clear();
        t.log.Clear();
        EXPECT_EQ(device.OpenURL(c.url), c.opened);
        EXPECT_EQ(headless.openedAddresses.size(), c.opened ? 1u : 0u);
        // A refusal leaves exactly one warning, and an opened address leaves none.
        EXPECT_EQ(t.log.Count(LogLevel::Warning), c.opened ? 0 : 1);
        for (const LogLine& line : t.log.Lines())
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << "the address split a log line";
    }
}

TEST(HeadlessDevice, AnswerRunsTheButtonThenTheDismissal) {
    HeadlessDevice device;
    std::vector<std::string> calls;
    // Called before each answer because answering closes the alert.
    auto show = [&] {
        device.ShowAlert({.title = "T",
                          .message = "M",
                          .positive = {"OK", [&] { calls.push_back("ok"); }},
                          .neutral = {"More", nullptr},
                          .onDismiss = [&] { calls.push_back("dismiss"); }});
    };
    EXPECT_FALSE(device.Answer(AlertChoice::Positive));  // nothing shown
    show();
    EXPECT_TRUE(device.Answer(AlertChoice::Positive));
    show();
    EXPECT_TRUE(device.Answer(AlertChoice::Neutral));  // no action: dismissal only
    show();
    EXPECT_TRUE(device.Answer(AlertChoice::Dismissed));
    // The positive button gives "ok" and then "dismiss"; the neutral answer and the plain
    // dismissal add one "dismiss" each.
    EXPECT_EQ(calls, (std::vector<std::string>{"ok", "dismiss", "dismiss", "dismiss"}));
    EXPECT_EQ(device.OpenAlert(), nullptr);
    // Counts the calls to show; the early answer with nothing open adds nothing.
    EXPECT_EQ(device.alertsShown, 3);
}

}  // namespace
}  // namespace zr::test
