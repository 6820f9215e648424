/*
 * Builds a row of two link buttons and pays a one-time coin reward for each when the row is a
 * rewarded one. Create fills m_links, Awake connects the clicks, and OnEnable shows either the
 * reward badge or the tick. A click opens the address, logs the outcome and, if the reward is
 * still due, sets the claimed flag, adds the coins and saves. The flags live in the game data, not
 * in the row, so rows built separately agree on what has been claimed.
 */
#include "screens/SocialButtons.h"

#include "app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/WebBrowser.h"
#include "hud/UIParticles.h"
#include "screens/Payout.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;

namespace {
constexpr eng::Vector2 kButtonSize{380, 130};
constexpr float kGap = 50;

// A camera's outline: a rounded square with a lens and a flash.
void InstagramGlyph(eng::Transform& at) {
    Outline(at, "Frame", Palette::kWhite, {}, {84, 84}, 26, 9);
    Outline(at, "Lens", Palette::kWhite, {}, {40, 40}, 20, 8);
    Box(at, "Flash", Palette::kWhite, {22, 22}, {12, 12}, 6);
}

// A speech bubble with three dots: a message to the world.
void TwitterGlyph(eng::Transform& at) {
    // A square turned by 45 degrees, low enough for one corner to stick out under the bubble.
    Box(at, "Tail", Palette::kWhite, {-18, -24}, {24, 24}, 4).rectTransform().setLocalEulerAngles({0, 0, 45});
    eng::Image& bubble = Box(at, "Bubble", Palette::kWhite, {0, 4}, {84, 62}, 28);
    // The dots take the button's own colour, so they look like holes in the bubble.
    for (float x : {-20.0f, 0.0f, 20.0f}) Box(bubble.transform(), "Dot", Palette::kSky, {x, 0}, {13, 13}, 6);
}

struct LinkLook {
    const char* label;
    ButtonStyle style;
    void (*glyph)(eng::Transform&);
};

// Anything that is not Instagram is treated as Twitter, here and in AddressOf, SetClaimed and
// Claimed; a third network would need its own case in all four.
LinkLook LookOf(SocialButtons::Network network) {
    if (network == SocialButtons::Instagram)
        return {"Instagram", {Palette::kPink, eng::Color(0.7f, 0.15f, 0.35f, 1), eng::Color::white(), 56, 70},
                InstagramGlyph};
    return {"Twitter", {Palette::kSky, Palette::kSkyDeep, eng::Color::white(), 56, 70}, TwitterGlyph};
}

const std::string& AddressOf(SocialButtons::Network network) {
    const SocialLinks& links = ApplicationManager::config().socialLinks;
    return network == SocialButtons::Instagram ? links.instagram : links.twitter;
}

// Changes the data in memory only; OnClickLink saves it afterwards.
void SetClaimed(SocialButtons::Network network) {
    GameDatas& datas = ApplicationManager::datas();
    if (network == SocialButtons::Instagram)
        datas.setGotInstagramReward(true);
    else
        datas.setGotTwitterReward(true);
}
}  // namespace

// Awake uses the buttons stored in m_links, so it must not run before the loop here has filled
// them.
SocialButtons& SocialButtons::Create(eng::Transform& parent, const std::string& name, bool rewarded, float top) {
    eng::RectTransform& row = Node(parent, name, {0, top}, {2 * kButtonSize.x + kGap, kButtonSize.y}, kTop);
    auto* group = row.gameObject().AddComponent<SocialButtons>();
    group->m_rewarded = rewarded;
    for (Network network : {Instagram, Twitter}) {
        const LinkLook look = LookOf(network);
        // The centres lie at -215 and 215, half of 380 + 50, which leaves the gap of 50 between
        // the buttons.
        const float x = (network == Instagram ? -1 : 1) * (kButtonSize.x + kGap) / 2;
        PushButton& button = AddPushButton(row, std::string(look.label) + "Btn", look.label, kCenter, {x, 0}, kButtonSize,
                                           look.style);
        eng::Transform& face = *button.transform().Find("Body/Face");
        eng::RectTransform& label = *eng::AsRect(*face.Find("Label"));
        // The glyph is centred at 78 and 90 wide, so it reaches to 123; the label starts just
        // after it.
        label.setOffsetMin({126, 0});
        look.glyph(Node(face, "Glyph", {78, 0}, {90, 90}, {0, 0.5f}, kCenter));
        Link& link = group->m_links[network];
        link.button = &button;
        // A row without rewards has no badge, tick or burst, so code that touches them must check
        // m_rewarded first, as ShowRewards and OnClickLink do.
        if (!rewarded) continue;
        // The reward over the button's corner, then a tick once it is paid.
        eng::Image& badge = Box(button.transform(), "Reward", Palette::kGold, {30, 44}, {190, 76}, 38, {1, 1});
        Outline(badge.transform(), "Rim", Palette::kOrangeLip, {}, {190, 76}, 38, 6);
        eng::Image& coin = Box(badge.transform(), "Coin", Palette::kYellow, {14, 0}, {50, 50}, 25, {0, 0.5f});
        Outline(coin.transform(), "Rim", Palette::kOrangeLip, {}, {50, 50}, 25, 6);
        std::string amount = "+";  // appended: g++ 12 warns falsely on "+" + to_string
        amount += std::to_string(kFollowReward);
        Label(badge.transform(), "Amount", amount, 50, Palette::kInk, {30, 1}, {116, 66});
        link.rewardGO = &badge.gameObject();
        eng::Image& tick = Box(button.transform(), "Claimed", Palette::kGreen, {20, 34}, {80, 80}, 40, {1, 1});
        Outline(tick.transform(), "Rim", Palette::kWhite, {}, {80, 80}, 40, 6);
        Label(tick.transform(), "Tick", "\u2713", 56, Palette::kWhite, {0, 2}, {72, 72});
        link.claimedGO = &tick.gameObject();
        link.burst = &Burst(button.transform(), "CoinBurst", 24, {Palette::kGold, Palette::kYellow});
    }
    return *group;
}

// The look is a temporary, but its label points to a string literal, so the returned pointer stays
// valid.
const char* SocialButtons::NameOf(Network network) { return LookOf(network).label; }

bool SocialButtons::Claimed(Network network) {
    const GameDatas& datas = ApplicationManager::datas();
    return network == Instagram ? datas.gotInstagramReward() : datas.gotTwitterReward();
}

void SocialButtons::Awake() {
    // network is captured by value, so each handler keeps its own link after the loop has moved
    // on.
    for (Network network : {Instagram, Twitter})
        m_subscriptions.push_back(m_links[network].button->onClick.Add([this, network] { OnClickLink(network); }));
}

// The flags are read again on each showing, since another row may have claimed a reward in the
// meantime.
void SocialButtons::OnEnable() { ShowRewards(); }

void SocialButtons::ShowRewards() {
    if (!m_rewarded) return;
    for (Network network : {Instagram, Twitter}) {
        // Badge and tick get opposite states, so exactly one of them is visible.
        m_links[network].rewardGO->SetActive(!Claimed(network));
        m_links[network].claimedGO->SetActive(Claimed(network));
    }
}

void SocialButtons::OnClickLink(Network network) {
    const std::string& address = AddressOf(network);
    std::string line = "SocialButtons - ";
    line.append(NameOf(network)).append(" ");
    if (address.empty()) {
        line.append("has no address to open");
    } else {
        const eng::BrowserAnswer answer = eng::WebBrowser::Open(address);
        line.append(address).append(answer.opened ? " opened: " : " not opened: ").append(answer.detail);
    }
    eng::Log::Info(line);
    // A link that has been paid still opens on later clicks; only the reward is skipped.
    if (!m_rewarded || Claimed(network)) return;
    // The flag first, so that nothing pays this link twice; it reaches the disk with the coins at once.
    SetClaimed(network);
    ApplicationManager* app = ApplicationManager::singleton();
    app->AddSoftCurrency(kFollowReward);
    app->SaveGameDatasAtOnce();
    // Reads the flag just set, so the badge gives way to the tick as the coins burst out.
    ShowRewards();
    m_links[network].burst->Play();
}

}  // namespace Zolvar::Scene::MainScene::UI
