/*
 * Shows a Christmas greeting when enough clock hours have passed since the last one, and lets snow
 * fall for a while when the phone is shaken. The builder makes the popup and the manager and hands
 * the menu a callback; through it the manager reads the stored time of the last showing, counts
 * the hours since and decides whether to open. Opening stores the new time in the same text form
 * that the parser reads. Snow takes its own path, from Update to a timed coroutine, with m_snowing
 * keeping a second run from starting.
 */
#include "features/ChristmasManager.h"

#include <cstdio>
#include <ctime>

#include "app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "hud/UIParticles.h"
#include "screens/AutoPlayer.h"
#include "screens/MainPanel.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
constexpr int64_t kHour = 3600, kDay = 24 * kHour;

// Days since 1970-01-01 of a civil date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the year's end. For 2024-12-25: era 5, yoe 24, doy 299, doe 9065, so 730485 + 9065 -
    // 719468 = 20082.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. The term with 153 gives the days before the month, 275 for December.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    // The same steps backwards: 20082 becomes 739550, then era 5, doe 9065, yoe 24, doy 299 and mp
    // 9, which is 25 December 2024.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February get back the year that the March-based count took from them.
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}
// Rounds down where plain division rounds towards zero: -1 by 24 gives -1, not 0. Times before
// 1970 need this to fall in the right day and hour.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The digits at text[at..at+count), or -1.
int Digits(std::string_view text, size_t at, size_t count) {
    // Nothing here checks the length, so the caller must make sure that the whole range lies
    // inside the text. A sign or a space gives -1 like any other non-digit.
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
unsigned DaysIn(int64_t y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

LocalDateTime Now() { return LocalDateTime::AtUtc(ApplicationManager::utcTime()); }
}  // namespace

// Takes the offset in force at that moment, so summer time is counted in. If localtime_r fails,
// the offset keeps its default; ticks are left at theirs either way.
LocalDateTime LocalDateTime::AtUtc(int64_t utcSeconds) {
    const auto t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    LocalDateTime result;
    result.utcSeconds = utcSeconds;
    if (localtime_r(&t, &local)) result.offsetSeconds = static_cast<int32_t>(local.tm_gmtoff);
    return result;
}

// Four-digit years give exactly 33 characters, the length ParseRoundTrip demands. The sign is
// printed apart from the absolute offset, so -19800 seconds reads -05:30.
std::string FormatRoundTrip(const LocalDateTime& time) {
    const int64_t local = time.localSeconds();
    int64_t y;
    unsigned m, d;
    CivilFromDays(FloorDiv(local, kDay), y, m, d);
    // Floor division keeps this within 0..86399 even before 1970.
    const int64_t second = local - FloorDiv(local, kDay) * kDay;
    const int32_t offset = time.offsetSeconds < 0 ? -time.offsetSeconds : time.offsetSeconds;
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02d:%02d:%02d.%07d%c%02d:%02d", static_cast<long long>(y), m, d,
                  static_cast<int>(second / kHour), static_cast<int>(second / 60 % 60), static_cast<int>(second % 60),
                  time.ticks, time.offsetSeconds < 0 ? '-' : '+', offset / 3600, offset / 60 % 60);
    return text;
}

std::optional<LocalDateTime> ParseRoundTrip(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm
    if (text.size() != 33) return std::nullopt;
    // The size check above is what makes these fixed positions, and those passed to Digits, valid.
    for (auto [at, c] : {std::pair{4, '-'}, {7, '-'}, {10, 'T'}, {13, ':'}, {16, ':'}, {19, '.'}, {30, ':'}})
        if (text[static_cast<size_t>(at)] != c) return std::nullopt;
    if (text[27] != '+' && text[27] != '-') return std::nullopt;
    const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2), h = Digits(text, 11, 2),
              mi = Digits(text, 14, 2), s = Digits(text, 17, 2), ticks = Digits(text, 20, 7), oh = Digits(text, 28, 2),
              om = Digits(text, 31, 2);
    // Digits returns -1 for unreadable text, so the lower bounds catch that along with values out
    // of range. Year 0000 is refused too.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ticks < 0 ||
        oh < 0 || oh > 14 || om < 0 || om > 59)
        return std::nullopt;
    // Has to follow the month check because DaysIn indexes by month. 2023-02-29 fails here,
    // 2024-02-29 passes.
    if (static_cast<unsigned>(d) > DaysIn(y, static_cast<unsigned>(mo))) return std::nullopt;
    LocalDateTime result;
    // The sign covers hours and minutes together: -05:30 is -(18000 + 1800) = -19800.
    result.offsetSeconds = (text[27] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
    const int64_t local = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * kDay + h * kHour + mi * 60 + s;
    result.utcSeconds = local - result.offsetSeconds;
    result.ticks = ticks;
    return result;
}

// Counts the hours struck on the clock, not full hours elapsed: 10:59 to 11:01 gives 1, 10:01 to
// 10:59 gives 0. Empty when from is later than to, with ticks deciding inside the same second.
std::optional<int> HourStrikesBetween(const LocalDateTime& from, const LocalDateTime& to) {
    if (from.utcSeconds > to.utcSeconds || (from.utcSeconds == to.utcSeconds && from.ticks > to.ticks)) return std::nullopt;
    // Both on the device's present clock, each cut down to its hour.
    const int64_t hours = FloorDiv(to.localSeconds(), kHour) -
                          FloorDiv(from.utcSeconds + to.offsetSeconds, kHour);
    eng::Log::Info("!!! from : " + FormatRoundTrip(from));
    eng::Log::Info("!!! to : " + FormatRoundTrip(to));
    eng::Log::Info("!!! hours since last open date : " + std::to_string(hours));
    // The order check above rules out a negative count, so only the upper end needs a clamp.
    return hours > INT32_MAX ? INT32_MAX : static_cast<int>(hours);
}

// ---------------------------------------------------------------- the popup

ChristmasPopup* ChristmasPopup::Create(eng::Transform& canvas) {
    PopupBuilder<ChristmasPopup> build(canvas, "ChristmasPopup",
                                       {{1080, 1500}, "MERRY CHRISTMAS!", {Palette::kRed, {900, 180}, 84}});
    eng::RectTransform& card = build.card;

    // A fir tree with its star and baubles, presents at its foot.
    eng::RectTransform& tree = Node(card, "Tree", {0, 80}, {700, 760});
    const eng::Color fir = eng::Color::FromBytes(0x1E, 0x8A, 0x45);
    Box(tree, "Trunk", eng::Color::FromBytes(0x7A, 0x4A, 0x24), {0, -330}, {110, 140}, 16);
    // Each tier is 130 narrower and 150 higher than the one below: widths 600, 470, 340, 210.
    // Being 170 tall, neighbours overlap by 20 and leave no gap in the tree.
    for (int tier = 0; tier < 4; ++tier) {
        const float width = 600 - 130.0f * static_cast<float>(tier);
        Box(tree, "Tier" + std::to_string(tier), fir, {0, -220 + 150.0f * static_cast<float>(tier)}, {width, 170}, 85);
    }
    Label(tree, "Star", "\u2605", 200, Palette::kGold, {0, 320}, {220, 220});
    const eng::Vector2 baubles[] = {{-200, -200}, {150, -170}, {-90, -60}, {160, 0}, {-40, 110}, {60, 220}};
    const eng::Color colours[] = {Palette::kRed, Palette::kGold, Palette::kSky};
    for (size_t i = 0; i < std::size(baubles); ++i)
        Box(tree, "Bauble", colours[i % std::size(colours)], baubles[i], {60, 60}, 30);
    for (auto [x, colour] : {std::pair{-300.0f, Palette::kPink}, {300.0f, Palette::kSky}}) {
        eng::Image& gift = Box(tree, "Present", colour, {x, -330}, {170, 150}, 16);
        Box(gift.transform(), "Ribbon", Palette::kGold, {}, {30, 150});
    }
    // Left empty here, since OnEnable sets the words at each showing from the config.
    build.popup.m_wishText = &Label(card, "Wish", "", 60, Palette::kInk, {0, 270}, {960, 200}, eng::TextAnchor::MiddleCenter, kBottom);
    build.popup.m_wishText->effect = eng::Text::Effect::None;

    build.popup.m_closeButton = &W::AddPushButton(card, "ChristmasPopup_CloseBtn", "THANKS!", kBottom, {0, 130}, {560, 190});
    return build.Hidden();
}

void ChristmasPopup::OnEnable() {
    AClosablePopup::OnEnable();
    // The same condition as in Update, so the text invites a shake only when shaking has an
    // effect.
    const bool shakeSnows = ApplicationManager::config().game.christmasEvent == 1;
    m_wishText->setText(shakeSnows ? "Warm wishes from the Ringer team.\nShake your phone to let it snow!"
                                   : "Warm wishes from the Ringer team.");
}

// ---------------------------------------------------------------- the manager

void ChristmasManager::Update() {
    const bool shaken = eng::Input::acceleration().magnitude() > kShakeGravities &&
                        ApplicationManager::config().game.christmasEvent == 1;
    // Shaking on does not prolong the snow, and no second StopSnowCR is started while one is
    // waiting.
    if (m_snowing) return;
    if (shaken) return LetItSnow();
    // Unlike a shake, the key works whatever christmasEvent says.
    if (eng::Input::GetKey(eng::Key::A)) {
        eng::Log::Info("A pressed !!!!");
        LetItSnow();
    }
}

void ChristmasManager::OnDisable() {
    // This cancels the coroutine that would have ended the snow, so the snow is ended here.
    // Otherwise m_snowing would stay set and Update would ignore later shakes.
    StopAllCoroutines();
    SetSnow(false);
}

void ChristmasManager::LetItSnow() {
    SetSnow(true);
    if (christmasPopup && christmasPopup->gameObject().activeSelf()) christmasPopup->Close();
    StartCoroutine(StopSnowCR());
}

eng::Routine ChristmasManager::StopSnowCR() {
    co_await eng::WaitForSeconds(kSnowSeconds);
    SetSnow(false);
}

void ChristmasManager::SetSnow(bool on) {
    // Set before the test for particles, so the run is timed the same without them.
    m_snowing = on;
    if (!snowParticle) return;
    // snowParticle is one emitter among siblings; going through its parent reaches the others. It
    // must therefore have a parent.
    for (UIParticles* flakes : snowParticle->transform().parent()->gameObject().GetComponentsInChildren<UIParticles>()) {
        if (on)
            flakes->Play();
        else
            flakes->Stop();
    }
}

// Leaving early for another popup stores no date, so the greeting is still due at the next call.
void ChristmasManager::CheckingPopup() {
    // A gift on screen comes first; the greeting waits for the next return to the menu.
    if (christmasPopup && christmasPopup->UIManager && christmasPopup->UIManager->activePopup()) return;
    const std::string stored = eng::PlayerPrefs::GetString(kLastDateKey);
    if (stored.empty()) {
        eng::Log::Info("!!!! first time Open");
        return OpenPopup();
    }
    // A date that cannot be read, or one in the future (a clock moved back), counts as none.
    const std::optional<LocalDateTime> last = ParseRoundTrip(stored);
    const std::optional<int> hours = last ? HourStrikesBetween(*last, Now()) : std::nullopt;
    if (!hours) eng::Log::Warning("ChristmasManager - the last showing \"" + stored + "\" is unreadable or ahead; shown again");
    // The test for a missing count comes first, as *hours may be read only when there is one.
    if (!hours || *hours >= kHoursBetweenPopups) OpenPopup();
}

void ChristmasManager::OpenPopup() {
    if (christmasPopup && christmasPopup->UIManager) christmasPopup->UIManager->OpenPopup(*christmasPopup);
    // The wait runs from the opening, not the closing. Writing the present time also replaces an
    // unreadable or future date, which would otherwise bring the greeting back at each check.
    const std::string now = FormatRoundTrip(Now());
    eng::PlayerPrefs::SetString(kLastDateKey, now);
    eng::PlayerPrefs::Save();
    eng::Log::Info("!!!! christmas popup open date save to : " + now);
}

void BuildChristmasScreens(MainSceneManager& scene, MainSceneUIManager& ui, eng::Transform& canvas) {
    // The callback and the place in the drawing order both depend on the menu, so without a
    // MainPanel nothing is built.
    auto* main = dynamic_cast<MainPanel*>(scene.m_mainPanel.get());
    if (!main) return;
    ChristmasPopup* popup = ChristmasPopup::Create(canvas);
    ui.m_popups.push_back(popup);

    // Over the menu, under the popups: flakes drift down from along the top of the screen.
    eng::RectTransform& root = Fill(canvas, "ChristmasManager");
    root.SetSiblingIndex(main->transform().GetSiblingIndex() + 1);
    auto* manager = root.gameObject().AddComponent<ChristmasManager>();
    manager->christmasPopup = popup;
    eng::RectTransform& snow = Node(root, "Snow", {0, 40}, {1242, 10}, kTop);
    // Seven emitters 180 apart, from x = -540 to 540, with the fourth in the middle.
    for (int i = 0; i < 7; ++i) {
        auto* flakes = Node(snow, "Flakes", {-540 + 180.0f * static_cast<float>(i), 0}).gameObject().AddComponent<UIParticles>();
        flakes->burstCount = 3;
        flakes->emissionRate = 3;
        flakes->lifetime = 7;
        flakes->speedRange = {40, 160};
        flakes->sizeRange = {14, 34};
        flakes->gravity = -160;
        flakes->spinDegrees = 90;
        // Keeps the first emitter only; SetSnow finds the rest as its siblings.
        if (!manager->snowParticle) manager->snowParticle = flakes;
    }
    main->christmasManager = &root.gameObject();
    main->snowParticle = manager->snowParticle;
    // Captures a plain pointer, so the manager has to live for as long as the menu may call this.
    main->checkChristmasPopup = [manager] { manager->CheckingPopup(); };
    // The static_cast relies on this being registered for ChristmasPopup alone.
    AutoPlayer::SetPopupPlay(typeid(ChristmasPopup), [](Zolvar::UI::AUIPopup& shown) {
        return static_cast<ChristmasPopup&>(shown).m_closeButton.get();
    });
    root.gameObject().SetActive(false);  // the menu keeps it active while it shows
}

}  // namespace Zolvar::Scene::MainScene::UI
