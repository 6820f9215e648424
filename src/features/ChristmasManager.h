#pragma once
// The Christmas decoration of the menu, switched on remotely: a greeting popup at most once every
// 120 clock hours, and snow over the menu for 10 s when the phone is shaken.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "ui_framework/AClosablePopup.h"

namespace eng {
class Text;
class Transform;
}

namespace Zolvar {
class UIParticles;
}

namespace Zolvar::Scene {
class MainSceneManager;
class MainSceneUIManager;
}  // namespace Zolvar::Scene

namespace Zolvar::Scene::MainScene::UI {

// A moment as the device's clock shows it: a UTC instant and the local offset at that instant.
struct LocalDateTime {
    int64_t utcSeconds = 0;
    int32_t offsetSeconds = 0;  // local minus UTC
    int32_t ticks = 0;          // 100 ns parts of the second, 0..9999999

    int64_t localSeconds() const { return utcSeconds + offsetSeconds; }
    // The time zone's offset for this instant on this device.
    static LocalDateTime AtUtc(int64_t utcSeconds);
};

// Round-trip text with seven fractional digits and the offset: 2024-12-18T09:30:00.0000000+01:00.
std::string FormatRoundTrip(const LocalDateTime& time);
// Exactly that shape with valid fields, or nothing.
std::optional<LocalDateTime> ParseRoundTrip(std::string_view text);
// Clock hours begun between the two local times (10:59 -> 11:01 is 1, 10:01 -> 10:59 is 0); nothing
// when from lies after to.
std::optional<int> HourStrikesBetween(const LocalDateTime& from, const LocalDateTime& to);

// The greeting itself: a closable popup with the season's picture.
class ChristmasPopup : public Zolvar::UI::AClosablePopup {
public:
    ENG_COMPONENT(ChristmasPopup)
    static ChristmasPopup* Create(eng::Transform& canvas);

    eng::Text* m_wishText = nullptr;

protected:
    // The shake's invitation only where a shake brings snow.
    void OnEnable() override;
};

class ChristmasManager : public eng::Component {
public:
    ENG_COMPONENT(ChristmasManager)

    static constexpr const char* kLastDateKey = "ChristmasPopup-Open_LastDate";
    static constexpr int kHoursBetweenPopups = 120;
    static constexpr float kShakeGravities = 1.5f;
    static constexpr float kSnowSeconds = 10;

    // Scene values.
    ChristmasPopup* christmasPopup = nullptr;
    UIParticles* snowParticle = nullptr;  // the first of the flakes' emitters; the others follow it

    // Shows the popup when it is due.
    void CheckingPopup();
    void OpenPopup();
    bool snowing() const { return m_snowing; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void LetItSnow();
    eng::Routine StopSnowCR();
    void SetSnow(bool on);

    bool m_snowing = false;
};

// The popup, the snow over the menu and the manager the menu keeps active.
void BuildChristmasScreens(MainSceneManager& scene, MainSceneUIManager& ui, eng::Transform& canvas);

}  // namespace Zolvar::Scene::MainScene::UI
