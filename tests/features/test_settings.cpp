// The settings through the menu: the name typed in capitals and kept when left empty, the flag, and
// the switches that a player feels and hears.
#include <gtest/gtest.h>

#include <functional>

#include "FeaturesTestSupport.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "features/TerritorySelector.h"
#include "features/SelectFlagPopup.h"
#include "features/SettingsPopup.h"
#include "hud/PlayerSumupDisplay.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

// Drives the real settings popup from the main menu with injected presses, text and keys, then
// compares three places: what the popup shows, what the menu shows and what the saved data holds.
// Each test starts from a save built by Named and opened by OpenSettings, so the name and
// federation are known before the first press. Type and Enter run frames themselves, because a
// field handles its input only while the engine runs.
class SettingsTest : public Test::FeaturesTest {
protected:
    GameDatas& Datas() const { return ApplicationManager::datas(); }
    // Checks with EXPECT because gtest's ASSERT macros return without a value and so cannot be
    // used in a function that returns one.
    SettingsPopup* OpenSettings(const SavedDatas& save) {
        Open(&save);
        Press(*main()->m_settingsBtn);
        auto* settings = popup<SettingsPopup>();
        EXPECT_NE(settings, nullptr);
        RunSeconds(0.5f);
        return settings;
    }
    void Type(const char* text) {
        eng::Input::InjectText(text);
        engine.RunFrame();
    }
    void Enter() {
        eng::Input::InjectKeyDown(eng::Key::Return);
        engine.RunFrame();
        eng::Input::InjectKeyUp(eng::Key::Return);
        engine.RunFrame();
    }
    std::string MenuName() const { return main()->m_playerInfoDisplay->m_playerNameTxt->text(); }
    // Reads the level from the mixer itself, so a switch that only changed its label would not
    // pass.
    static float Decibels(const char* group) {
        float db = 1;
        EXPECT_TRUE(eng::AudioMixer::Instance().GetFloat(group, db));
        return db;
    }
    // Both gift dates are set because a save without them brings the gift popup up over the menu,
    // as the keyboard test's opening shows.
    static SavedDatas Named(const char* name, int32_t federation) {
        SavedDatas save;
        save.playerName = name;
        save.selectedFederation = federation;
        save.lastDailyVIPGiftDate = save.lastWeeklyVIPGiftDate = 1710072000;  // the gifts are taken
        return save;
    }
};

TEST_F(SettingsTest, TheNameIsTypedInCapitalsSavedAtTheEndAndAnEmptyOneKeepsTheOld) {
    SettingsPopup* settings = OpenSettings(Named("ACE", 2));
    eng::InputField& field = *settings->m_inputNameField;
    EXPECT_EQ(field.text(), "ACE");
    EXPECT_EQ(MenuName(), "ACE");

    Press(*settings->m_inputNameBtn);
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(field.textComponent->color(), settings->m_nameColorOnEdit);
    Type("jo");
    EXPECT_EQ(field.text(), "JO") << "capitals while typing";
    Type("e");
    EXPECT_EQ(field.text(), "JOE");
    EXPECT_EQ(Datas().playerName(), "ACE") << "saved only at the end of the edit";
    Enter();
    EXPECT_EQ(Datas().playerName(), "JOE");
    EXPECT_EQ(MenuName(), "JOE");
    EXPECT_EQ(field.textComponent->color(), eng::Color::white());

    // The press empties the field again, so Return right after it submits an empty text while the
    // saved name is JOE.
    Press(*settings->m_inputNameBtn);
    Enter();
    EXPECT_EQ(Datas().playerName(), "JOE") << "an empty entry keeps the name";
    EXPECT_EQ(field.text(), "JOE");
    EXPECT_EQ(MenuName(), "JOE");
}

TEST_F(SettingsTest, TheMiniFlagShowsTheChosenFederationAndTheFlagButtonOpensTheChoice) {
    SettingsPopup* settings = OpenSettings(Named("ACE", -1));
    EXPECT_FLOAT_EQ(settings->m_miniFlagImg->color().a, 0) << "no federation: a transparent flag";
    Press(*settings->m_flagChoiceBtn);
    auto* flags = popup<SelectFlagPopup>();
    ASSERT_NE(flags, nullptr);
    // The index must match the one read from federationInfos below: button 3 is expected to choose
    // federation 3.
    Press(*flags->m_btns[3]->m_pushButton);
    Press(*flags->m_confirmBtn);
    // The choice has to be gone before the settings are looked up, since it opened on top of them.
    ASSERT_TRUE(RunUntil([flags] { return !flags->gameObject().activeSelf(); }, 3));
    ASSERT_EQ(popup<SettingsPopup>(), settings) << "the choice was made over the settings";
    // White carries full alpha, so this also proves that the flag is no longer the transparent one
    // seen with federation -1.
    EXPECT_EQ(settings->m_miniFlagImg->color(), eng::Color::white());
    EXPECT_EQ(settings->m_miniFlagImg->sprite->texture, ApplicationManager::assets().federationInfos[3].miniFlagSprite);
}

// Each switch reads its state, and a press changes what the player feels or hears and what is kept.
TEST_F(SettingsTest, EachSwitchShowsItsStateAndDrivesTheDevice) {
    SettingsPopup* settings = OpenSettings(Named("ACE", 0));
    struct Case {
        const char* name;
        Zolvar::UI::PushButton* button;
        std::function<std::string()> label;
        std::function<bool()> on;  // what the device does
        const char* onText;
        const char* offText;
    };
    // The label of vibration is a text of its own, while the other two are the text of their
    // button. A group counts as on above -1 dB: full volume is 0 dB, and muting has to bring it to
    // -1 or lower.
    const Case cases[] = {
        {"vibration", settings->m_vibrationBtn, [&] { return settings->m_vibrationText->text(); },
         [] { return eng::Haptics::enabled(); }, "VIBRATION : ON", "VIBRATION : OFF"},
        {"sound", settings->m_soundBtn, [&] { return settings->m_soundBtn->text(); },
         [] { return Decibels("Master") > -1; }, "SOUND : ON", "SOUND : OFF"},
        {"music", settings->m_musicBtn, [&] { return settings->m_musicBtn->text(); },
         [] { return Decibels("Music") > -1; }, "MUSIC : ON", "MUSIC : OFF"},
    };
    // Leaves all three switches off, which the check of the stored settings below relies on. Music
    // is still expected on after sound went off, so the Music level must not follow Master.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.label(), c.onText);
        EXPECT_TRUE(c.on());
        Press(*c.button);
        EXPECT_EQ(c.label(), c.offText);
        EXPECT_FALSE(c.on());
    }
    // Off survives a restart: the preference store keeps the settings.
    ApplicationManager::singleton()->SaveGameDatasAtOnce();
    // Loaded afresh from the store instead of taken from memory, so it sees only what the save
    // just above wrote.
    const PlayerPrefDatas kept = PlayerPrefDatas::LoadDatas();
    EXPECT_FALSE(kept.vibrationActive);
    EXPECT_FALSE(kept.soundActive);
    EXPECT_FLOAT_EQ(kept.musicVolume, 0);
    // The second press starts from off, so each switch is proved in both directions.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(*c.button);
        EXPECT_EQ(c.label(), c.onText);
        EXPECT_TRUE(c.on());
    }
}

TEST_F(SettingsTest, ThePrivacyButtonSaysWhatIsKeptAndThatNothingIsSent) {
    SettingsPopup* settings = OpenSettings(Named("ACE", 0));
    EXPECT_FALSE(settings->m_privacyNoticeGO->activeSelf());
    Press(*settings->m_editGDPR);
    ASSERT_TRUE(settings->m_privacyNoticeGO->activeSelf());
    const std::string notice = settings->m_privacyNoticeGO->transform().Find("Body")->GetComponent<eng::Text>()->text();
    // Only these two phrases are fixed; the rest of the notice can be reworded freely.
    EXPECT_NE(notice.find("on this device"), std::string::npos);
    EXPECT_NE(notice.find("sends nothing"), std::string::npos);
    Press(*settings->m_privacyOkBtn);
    EXPECT_FALSE(settings->m_privacyNoticeGO->activeSelf());
    EXPECT_EQ(popup<SettingsPopup>(), settings) << "the settings stay open";
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
