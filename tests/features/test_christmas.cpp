// The Christmas event: the greeting's 120 clock hours, the date it keeps, and the snow a shake brings.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "FeaturesTestSupport.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "features/ChristmasManager.h"
#include "hud/UIParticles.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

// In seconds, the unit of both `utcSeconds` and the fixture's `now`, so multiples of it can be
// subtracted from a clock reading directly.
constexpr int64_t kHour = 3600;

// A text that does not parse fails the test but does not stop it: the caller carries on with a
// default date. EXPECT is needed here because ASSERT cannot be used in a function that returns a
// value.
LocalDateTime At(const char* text) {
    const std::optional<LocalDateTime> t = ParseRoundTrip(text);
    EXPECT_TRUE(t) << text;
    return t.value_or(LocalDateTime{});
}

TEST(ChristmasDates, HoursAreCountedAsClockHoursBegun) {
    struct Case {
        const char* from;
        const char* to;
        int hours;
    };
    // What counts is how often the clock strikes the hour, not the time elapsed. Two minutes
    // across 11:00 make 1, while 58 minutes inside one hour make 0. The Monday to Saturday pair
    // lies 119.5 hours apart, yet reaches 120 because the strike at 09:00:00 itself is included.
    const Case cases[] = {
        {"2024-12-18T10:59:00.0000000+01:00", "2024-12-18T11:01:00.0000000+01:00", 1},
        {"2024-12-18T10:01:00.0000000+01:00", "2024-12-18T10:59:00.0000000+01:00", 0},
        {"2024-12-16T09:30:00.0000000+01:00", "2024-12-21T08:59:59.9999999+01:00", 119},  // Monday to Saturday
        {"2024-12-16T09:30:00.0000000+01:00", "2024-12-21T09:00:00.0000000+01:00", 120},
        {"2024-12-31T23:30:00.0000000-05:00", "2025-01-01T00:10:00.0000000-05:00", 1},  // over the year's end
        {"2024-12-18T10:30:00.0000000+00:00", "2024-12-18T11:45:00.0000000+01:00", 0},  // the same clock hour, written in two zones
    };
    for (const Case& c : cases) EXPECT_EQ(HourStrikesBetween(At(c.from), At(c.to)), c.hours) << c.from << " -> " << c.to;
    // Reversed dates give no value rather than 0 or a negative count, so a caller can tell a date
    // ahead of the clock from one in the current hour.
    EXPECT_EQ(HourStrikesBetween(At(cases[0].to), At(cases[0].from)), std::nullopt) << "from after to";
}

TEST(ChristmasDates, TheRoundTripTextIsWrittenAndReadExactly) {
    for (const char* text : {"2024-12-18T09:30:00.0000000+01:00", "2024-02-29T23:59:59.1234567-09:30",
                             "1999-01-01T00:00:00.0000000+00:00"})
        EXPECT_EQ(FormatRoundTrip(At(text)), text);
    LocalDateTime t;
    t.utcSeconds = 1734510600;  // 2024-12-18 08:30 UTC
    t.offsetSeconds = 3600;
    EXPECT_EQ(FormatRoundTrip(t), "2024-12-18T09:30:00.0000000+01:00");
    // Nearly every text breaks a single rule: the seven-digit fraction left out, a space for the
    // T, month 13, 29 February outside a leap year, hour 24, an offset of 15 hours, a letter among
    // the digits, Z instead of a numeric offset.
    for (const char* bad : {"", "2024-12-18T09:30:00+01:00", "2024-12-18 09:30:00.0000000+01:00",
                            "2024-13-18T09:30:00.0000000+01:00", "2023-02-29T09:30:00.0000000+01:00",
                            "2024-12-18T24:00:00.0000000+01:00", "2024-12-18T09:30:00.0000000+15:00",
                            "2024-12-18T09:3a:00.0000000+01:00", "2024-12-18T09:30:00.0000000Z", "garbage"})
        EXPECT_EQ(ParseRoundTrip(bad), std::nullopt) << bad;
}

class ChristmasTest : public Test::FeaturesTest {
protected:
    // The remote value has to be set before Open, which hands it to Launch. Both VIP gift dates
    // are set to `now`, so those gifts are not due and the greeting has the menu to itself.
    void OpenWithEvent(const char* event) {
        remoteValues = {{"ChristmasEvent", event}};
        SavedDatas save;
        save.playerName = "ACE";
        save.selectedFederation = 1;
        save.lastDailyVIPGiftDate = save.lastWeeklyVIPGiftDate = now;
        Open(&save);
    }
    // Call it only after OpenWithEvent: the object is looked up by name in the running scene and
    // used at once.
    ChristmasManager* manager() const {
        return eng::GameObject::Find("ChristmasManager")->GetComponent<ChristmasManager>();
    }
    std::string Stored() const { return eng::PlayerPrefs::GetString(ChristmasManager::kLastDateKey); }
    // The jolt has a length of about 2.24 (the root of 2.2² + 0.4²) against 1 at rest. Going back
    // to rest for a frame lets a later call begin as a new shake.
    void Shake() {
        eng::Input::InjectAcceleration({0, -2.2f, 0.4f});
        engine.RunFrames(2);
        eng::Input::InjectAcceleration({0, -1, 0});
        engine.RunFrame();
    }
};

TEST_F(ChristmasTest, TheFirstStartGreetsAndKeepsTheDateAndAShakeLetsItSnowOnce) {
    OpenWithEvent("1");
    auto* greeting = popup<ChristmasPopup>();
    ASSERT_NE(greeting, nullptr) << "the first start greets at once";
    EXPECT_NE(greeting->m_wishText->text().find("Shake your phone"), std::string::npos) << "a shake brings snow";
    const std::optional<LocalDateTime> kept = ParseRoundTrip(Stored());
    ASSERT_TRUE(kept) << Stored();
    // Instants are compared, not texts, so the zone the date was written in does not matter.
    EXPECT_EQ(kept->utcSeconds, now);

    Shake();
    ASSERT_TRUE(manager()->snowing());
    EXPECT_TRUE(manager()->snowParticle->isPlaying());
    EXPECT_TRUE(RunUntil([this] { return ui()->activePopup() == nullptr; }, 2)) << "the snow puts the greeting away";
    // The second shake comes 6 to about 8 s into the snow, depending on how long the greeting took
    // to close. After 4.2 s more the first 10 s are over, whereas a restarted count would still
    // have almost 6 s to run.
    RunSeconds(6);
    Shake();  // while it snows: the 10 s are not started again
    RunSeconds(4.2f);
    EXPECT_FALSE(manager()->snowing());
    EXPECT_FALSE(manager()->snowParticle->isPlaying());
    Shake();
    EXPECT_TRUE(manager()->snowing()) << "the next shake after the snow works again";
}

TEST_F(ChristmasTest, EventTwoGreetsButAShakeBringsNoSnowWhileTheAKeyDoes) {
    OpenWithEvent("2");
    ASSERT_NE(popup<ChristmasPopup>(), nullptr);
    EXPECT_EQ(popup<ChristmasPopup>()->m_wishText->text(), "Warm wishes from the Ringer team.") << "no shake to invite";
    Shake();
    EXPECT_FALSE(manager()->snowing());
    // The key is held for one frame and then released, so that the press is seen and does not stay
    // down.
    eng::Input::InjectKeyDown(eng::Key::A);
    engine.RunFrame();
    eng::Input::InjectKeyUp(eng::Key::A);
    engine.RunFrame();
    EXPECT_TRUE(manager()->snowing());
}

// The greeting is due again 120 clock hours after the last one; a date that cannot be read or lies
// ahead of the clock counts as none.
TEST_F(ChristmasTest, TheGreetingWaitsItsHoursAndABadDateCountsAsNone) {
    struct Case {
        const char* what;
        std::function<std::string(uint32_t)> stored;
        bool shown;
    };
    // Takes seconds, and a negative number gives a date ahead of the clock. The subtraction is
    // done in 64 bits, so -5 * kHour adds five hours instead of wrapping round.
    auto hoursBack = [](int64_t seconds) {
        return [seconds](uint32_t at) { return FormatRoundTrip(LocalDateTime::AtUtc(at - seconds)); };
    };
    const Case cases[] = {
        {"an hour ago", hoursBack(kHour), false},
        {"119 clock hours ago", hoursBack(119 * kHour), false},
        {"120 clock hours ago", hoursBack(120 * kHour), true},
        {"in the future", hoursBack(-5 * kHour), true},
        {"unreadable", [](uint32_t) { return std::string("18/12/2024 09:30"); }, true},
    };
    // Opening the game already shows a greeting. It must be closed and gone before the loop, or
    // the first case would find this one instead of its own.
    OpenWithEvent("1");
    ASSERT_NE(popup<ChristmasPopup>(), nullptr);
    popup<ChristmasPopup>()->Close();
    ASSERT_TRUE(RunUntil([this] { return ui()->activePopup() == nullptr; }, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::PlayerPrefs::SetString(ChristmasManager::kLastDateKey, c.stored(now));
        manager()->CheckingPopup();
        // No frame is run in between, so the greeting has to open within CheckingPopup itself.
        EXPECT_EQ(popup<ChristmasPopup>() != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(ParseRoundTrip(Stored())->utcSeconds, now) << "the showing is remembered";
            // Leaves no popup behind, so the next case again starts from an empty menu.
            popup<ChristmasPopup>()->Close();
            ASSERT_TRUE(RunUntil([this] { return ui()->activePopup() == nullptr; }, 2));
        }
    }
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
