// What a player hears: the music from the menu on, each sound of a match in the frame of what makes it,
// through its group, and the settings' switches silencing what they name at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "FeaturesTestSupport.h"
#include "engine/core/Time.h"
#include "features/SettingsPopup.h"
#include "gameplay/CollectibleMoney.h"
#include "gameplay/Cornbag.h"
#include "gameplay/CornholeMoney.h"
#include "gameplay/MoneyBonusLevel.h"
#include "screens/WinPopup.h"
#include "ui_framework/AUIPopup.h"
#include "ui_framework/SoundPlayer.h"

namespace Zolvar::Test {
namespace {

using Scene::MainScene::UI::SettingsPopup;

// The frames on which each thrown bag first touched something, seen at the end of each frame.
class ContactWatch : public eng::Component {
public:
    ENG_COMPONENT(ContactWatch)
    std::vector<uint64_t> contacts;

protected:
    void LateUpdate() override {
        for (eng::GameObject* go : eng::GameObject::FindGameObjectsWithTag("Cornbag")) {
            const Cornbag* bag = go->GetComponent<Cornbag>();
            if (bag && bag->hasHitGround() && std::find(m_seen.begin(), m_seen.end(), bag) == m_seen.end()) {
                m_seen.push_back(bag);
                contacts.push_back(eng::Time::frameCount());
            }
        }
    }

private:
    std::vector<const Cornbag*> m_seen;
};

class GameAudioTest : public FeaturesTest {
protected:
    struct Heard {
        uint64_t frame;
        std::string name;
        eng::AudioGroup group;
    };
    void Listen() {
        m_heard = eng::AudioSystem::Current()->onPlay.Add([this](const eng::AudioClip& clip, eng::AudioGroup group) {
            heard.push_back({eng::Time::frameCount(), clip.name, group});
        });
    }
    // The frames on which a sound of one of these names started.
    std::vector<uint64_t> FramesOf(std::initializer_list<std::string_view> names) const {
        std::vector<uint64_t> frames;
        for (const Heard& h : heard)
            if (std::find(names.begin(), names.end(), h.name) != names.end()) frames.push_back(h.frame);
        return frames;
    }
    // The loudest sample of the next tenth of a second as the device would get it.
    static float Loudness() {
        std::vector<float> stereo(2 * 4410);
        eng::AudioSystem::Current()->Mix(stereo.data(), 4410);
        float peak = 0;
        for (float s : stereo) peak = std::max(peak, std::fabs(s));
        return peak;
    }
    static SavedDatas GiftsTaken() {
        SavedDatas save;
        save.lastDailyVIPGiftDate = save.lastWeeklyVIPGiftDate = 1710072000;
        return save;
    }

    std::vector<Heard> heard;

private:
    eng::Subscription m_heard;
};

// Each event and the frames of the sounds it makes, one for one.
void ExpectEachInItsFrame(const char* what, const std::vector<uint64_t>& events, const std::vector<uint64_t>& sounds) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(events.empty()) << "the match had none";
    ASSERT_EQ(sounds.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        const auto late = static_cast<int64_t>(sounds[i]) - static_cast<int64_t>(events[i]);
        EXPECT_TRUE(late >= -1 && late <= 1) << "event " << i << " at frame " << events[i] << ", its sound at " << sounds[i];
    }
}

TEST_F(GameAudioTest, EverySoundOfAMatchStartsInTheFrameOfItsEventThroughItsGroup) {
    Listen();
    const SavedDatas save = GiftsTaken();
    Open(&save);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().name, "music") << "the menu opens with the music";
    EXPECT_EQ(heard.front().group, eng::AudioGroup::Music);

    auto* watch = eng::GameObject::Create("ContactWatch")->AddComponent<ContactWatch>();
    std::vector<uint64_t> throws, ringers, results, coins;
    std::vector<eng::Subscription> subs;
    subs.push_back(Cornbag::OnCornbagThrowed.Add([&] { throws.push_back(eng::Time::frameCount()); }));
    subs.push_back(Cornbag::OnCornBagScoreAction.Add([&](int, int, int score, eng::Vector3) {
        if (score == 3) ringers.push_back(eng::Time::frameCount());
    }));
    subs.push_back(UI::AUIPopup::onPopupOpened.Add([&](UI::AUIPopup*) { results.push_back(eng::Time::frameCount()); }));
    subs.push_back(ApplicationManager::onCoinsChange.Add([&](uint64_t was, uint64_t now) {
        if (now > was) coins.push_back(eng::Time::frameCount());
    }));
    ASSERT_TRUE(RunUntil([this] { return main()->m_enemyFound; }, 6));
    Press(*main()->m_startBtn);
    PlayMatch(ThrowType::Perfect);
    auto* win = popup<Scene::MainScene::UI::WinPopup>();
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(results.size(), 1u);
    Press(*win->m_VIPCollectBtn);
    RunSeconds(2);  // the coins fly to the bar and count up

    ExpectEachInItsFrame("throws", throws, FramesOf({"swoosh"}));
    ExpectEachInItsFrame("first contacts", watch->contacts, FramesOf({"thud", "plop", "grass"}));
    ExpectEachInItsFrame("bags through the hole", ringers, FramesOf({"ringer"}));
    ExpectEachInItsFrame("the result", results, FramesOf({"win", "lose"}));
    EXPECT_EQ(FramesOf({"win"}).size(), 1u);
    ExpectEachInItsFrame("coins counted", coins, FramesOf({"coins"}));
    std::map<std::string, int> count;
    for (const Heard& h : heard) {
        ++count[h.name];
        EXPECT_EQ(h.group, h.name == "music" ? eng::AudioGroup::Music : eng::AudioGroup::Sfx) << h.name;
    }
    EXPECT_EQ(count["music"], 1) << "one loop from the menu through the match";
    EXPECT_GT(count["thud"], 0) << "perfect throws land on the board";
}

// On a bonus field each coin taken in flight chimes and each money hole rings, in the frame it pays.
TEST_F(GameAudioTest, ABonusFieldsCoinsAndHolesSoundAsTheyPay) {
    Listen();
    WriteSave(R"({"levelProgression":4,"totalLevelDoneCount":4,"playerRank":5,"haveCompleteTutorial":true,)"
              R"("selectedFederation":3,"lastDailyVIPGiftDate":1710072000,"lastWeeklyVIPGiftDate":1710072000})");
    Launch(11, screens);
    std::vector<uint64_t> coins, holes;
    bool finished = false;
    std::vector<eng::Subscription> subs;
    subs.push_back(CollectibleMoney::OnMoneyEarned.Add([&](float, eng::Vector3) { coins.push_back(eng::Time::frameCount()); }));
    subs.push_back(CornholeMoney::OnMoneyEarned.Add([&](float, eng::Vector3) { holes.push_back(eng::Time::frameCount()); }));
    subs.push_back(MoneyBonusLevel::OnBonusStageFinished.Add([&] { finished = true; }));
    for (int guard = 0; !finished && guard < 60 * 120; ++guard) {
        if (GameManager::Instance()->CurrentLevel() && GameManager::Instance()->canInput) {
            RunSeconds(0.3f);
            Swipe({0, 620});
        }
        engine.RunFrame();
    }
    ASSERT_TRUE(finished) << "the bonus stage was played";
    ExpectEachInItsFrame("coins taken", coins, FramesOf({"pickup"}));
    ExpectEachInItsFrame("money holes", holes, FramesOf({"ringer"}));
}

// The switches act on what is playing, at once: MUSIC on the loop alone, SOUND on everything.
TEST_F(GameAudioTest, TheSwitchesSilenceWhatTheyNameAtOnce) {
    const SavedDatas save = GiftsTaken();
    Open(&save);
    EXPECT_GT(Loudness(), 0.05f) << "the music plays under the menu";
    Press(*main()->m_settingsBtn);
    auto* settings = popup<SettingsPopup>();
    ASSERT_NE(settings, nullptr);
    RunSeconds(0.5f);  // past the click

    Press(*settings->m_musicBtn);
    RunSeconds(0.2f);
    EXPECT_EQ(Loudness(), 0.0f) << "MUSIC : OFF silences the loop";
    UI::SoundPlayer::Play("ringer");
    EXPECT_GT(Loudness(), 0.05f) << "and leaves the sounds";
    RunSeconds(2);
    Press(*settings->m_musicBtn);
    EXPECT_GT(Loudness(), 0.05f) << "MUSIC : ON brings the loop back where it is";

    Press(*settings->m_soundBtn);
    UI::SoundPlayer::Play("ringer");
    EXPECT_EQ(Loudness(), 0.0f) << "SOUND : OFF silences the music and the sounds";
    Press(*settings->m_soundBtn);
    EXPECT_GT(Loudness(), 0.05f);
}

}  // namespace
}  // namespace Zolvar::Test
