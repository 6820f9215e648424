#include "app/GameConfig.h"

#include "app/ContentFile.h"
#include "app/SavedDatas.h"
#include "engine/core/Log.h"
#include "services/PublisherServices.h"

namespace Zolvar {

namespace {
void ReadWeights(const ContentNode& node, DifficultyDatas& out) {
    ContentObject fields(node);
    if (fields.Has("throwChance")) {
        ContentNode weights = fields.Field("throwChance");
        weights.GetExactly(out.throwChance, 4, "4 integers");
        // Weights are drawn from their sum, which must stay an int32.
        for (size_t i = 0; i < out.throwChance.size(); ++i)
            if (out.throwChance[i] < 0 || out.throwChance[i] > 1'000'000)
                weights.Element(i).Fail("an integer from 0 to 1000000");
    }
    fields.Finish();
}

// Gains and prices: whole numbers that cannot be negative, since the coins and the rank they change
// are counted from 0 up.
void ReadAtLeastZero(ContentObject& o, const char* key, int32_t& out) {
    // The test looks at out after the read, so it judges the value the configuration will really
    // hold. Zero passes.
    o.Read(key, out);
    if (out < 0) o.Field(key).Fail("an integer of at least 0");
}

// A ladder: entries of at least floor, each above the one before it (compared, never stepped, so that
// the type's largest value cannot overflow into a pass). kind and entry name them in errors: "an
// integer", "goal".
template <class T>
void ReadAscending(const ContentNode& node, std::vector<T>& out, int floor, const std::string& kind,
                   const std::string& entry) {
    node.Get(out);
    for (size_t i = 0; i < out.size(); ++i) {
        if (i == 0 && !(out[0] >= static_cast<T>(floor))) node.Element(0).Fail(kind + " of at least " + std::to_string(floor));
        if (i > 0 && !(out[i] > out[i - 1]))
            node.Element(i).Fail(kind + " above the " + entry + " before it (" + node.Element(i - 1).json().dump() + ")");
    }
}

// A mission ladder: at least one goal, each a count above the one before it, so that the missions of
// a statistic come one after another and none is met before it is started.
void ReadGoals(ContentObject& o, const char* key, std::vector<int32_t>& out) {
    if (!o.Has(key)) return;
    const ContentNode node = o.Field(key);
    ReadAscending(node, out, 1, "an integer", "goal");
    if (out.empty()) node.Fail("an array of at least 1 goal");
}

// Every entry of a list within [min, max].
template <class T>
void ReadEachInRange(ContentObject& o, const char* key, std::vector<T>& out, T min, T max, const std::string& expected) {
    if (!o.Has(key)) return;
    const ContentNode node = o.Field(key);
    node.Get(out);
    for (size_t i = 0; i < out.size(); ++i)
        if (!(out[i] >= min && out[i] <= max)) node.Element(i).Fail(expected);
}

// A value the game waits on or steps by: outside its range the game would stall or never get there.
template <class T>
void ReadRange(ContentObject& o, const char* key, T& out, T min, T max, const std::string& expected) {
    // Both bounds are allowed values. T is deduced from out and from the two bounds, so the
    // literals at the call must have the field's own type: 0.0f for a float, 15 for an int32_t.
    // Mixing them does not compile.
    o.Read(key, out);
    if (out < min || out > max) o.Field(key).Fail(expected);
}
// An address handed to the desktop's browser: https only, a host, and nothing but the characters an
// address may hold, so that no space, double quote or control character reaches the opener.
void ReadWebAddress(ContentObject& o, const char* key, std::string& out) {
    // Leaving the key out is the way to have no link. A key that is present must hold a full
    // address, so an empty text is refused.
    if (!o.Has(key)) return;
    o.Read(key, out);
    static constexpr std::string_view kScheme = "https://";
    static constexpr std::string_view kAllowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=%";
    // The search starts behind the scheme, since its own two slashes would otherwise be taken for
    // the end of the host.
    const size_t hostEnd = out.find_first_of("/?#", kScheme.size());
    const bool valid = out.size() <= 2048 && out.starts_with(kScheme) &&
                       out.find_first_not_of(kAllowed) == std::string::npos &&
                       (hostEnd == std::string::npos ? out.size() : hostEnd) > kScheme.size();
    if (!valid) o.Field(key).Fail("an https:// address with a host, of at most 2048 characters, all of them allowed in an address");
}
}  // namespace

GameConfig GameConfig::FromContent(const ContentFile& file) {
    GameConfig config;
    ContentObject root(file.root());

    ApplicationConfig& a = config.application;
    if (root.Has("application")) {
        ContentObject o(root.Field("application"));
        o.Read("version", a.version);
        ReadRange(o, "targetFrameRate", a.targetFrameRate, 15, 240, "frames per second from 15 to 240");
        o.Read("enableRemoteSettings", a.enableRemoteSettings);
        o.Read("enableAds", a.enableAds);
        o.Read("dailyReward", a.dailyReward);
        o.Finish();
    }
    if (root.Has("ads")) {
        ContentObject o(root.Field("ads"));
        o.Read("audioAds", config.ads.audioAds);
        o.Read("audioAdLaunchRules", config.ads.audioAdLaunchRules);
        o.Finish();
    }
    GameSettings& g = config.game;
    if (root.Has("game")) {
        ContentObject o(root.Field("game"));
        o.Read("searchDelayRnd", g.searchDelayRnd);
        if (g.searchDelayRnd.x < 0 || g.searchDelayRnd.x > g.searchDelayRnd.y || g.searchDelayRnd.y > 60)
            o.Field("searchDelayRnd").Fail("[min, max] in seconds with 0 <= min <= max <= 60");
        ReadRange(o, "fadeTransitionDuration", g.fadeTransitionDuration, 0.0f, 10.0f, "seconds from 0 to 10");
        ReadRange(o, "timeToTutorial", g.timeToTutorial, 0.0f, 600.0f, "seconds from 0 to 600");
        ReadRange(o, "loseItBtnDelay", g.loseItBtnDelay, 0.0f, 60.0f, "seconds from 0 to 60");
        ReadEachInRange(o, "nationsZoomLvls", g.nationsZoomLvls, 0.01f, 100.0f, "a zoom from 0.01 to 100");
        o.Read("nationsZoomOffsets", g.nationsZoomOffsets);
        if (o.Has("DifficultyDatasArray")) {
            ContentNode levels = o.Field("DifficultyDatasArray");
            if (!levels.json().is_array() || levels.json().size() != 8) levels.Fail("an array of 8 difficulties");
            g.DifficultyDatasArray.resize(8);
            for (size_t i = 0; i < 8; ++i) ReadWeights(levels.Element(i), g.DifficultyDatasArray[i]);
        }
        ReadAtLeastZero(o, "letWinCount", g.letWinCount);
        ReadAtLeastZero(o, "softCurrencyGain", g.softCurrencyGain);
        ReadAtLeastZero(o, "softCurrencyGainOnTournament", g.softCurrencyGainOnTournament);
        ReadAtLeastZero(o, "softCurrencyGainOnLose", g.softCurrencyGainOnLose);
        ReadAtLeastZero(o, "classicRankGain", g.classicRankGain);
        ReadAtLeastZero(o, "tournamentRankGain", g.tournamentRankGain);
        o.Read("baseWorldRankIncrementValue", g.baseWorldRankIncrementValue);
        ReadGoals(o, "gameWonMissionGoalArray", g.gameWonMissionGoalArray);
        ReadGoals(o, "throwCountMissionGoalArray", g.throwCountMissionGoalArray);
        ReadGoals(o, "cornholeCountMissionGoalArray", g.cornholeCountMissionGoalArray);
        ReadGoals(o, "totalScoreMissionGoalArray", g.totalScoreMissionGoalArray);
        ReadGoals(o, "tournamentDoneCountMissionGoalArray", g.tournamentDoneCountMissionGoalArray);
        ReadGoals(o, "contentUnlockedCountMissionGoalArray", g.contentUnlockedCountMissionGoalArray);
        // A rank the player can reach: ranks stop at the saved rank's largest value.
        const std::string rank = "a rank from 1 to " + std::to_string(SavedDatas::kMaxPlayRank);
        ReadRange(o, "rankToUnlockTournament", g.rankToUnlockTournament, 1, static_cast<int32_t>(SavedDatas::kMaxPlayRank), rank);
        ReadRange(o, "rankToUnlockInternationalTournament", g.rankToUnlockInternationalTournament, 1,
                  static_cast<int32_t>(SavedDatas::kMaxPlayRank), rank);
        o.Read("tournamentCoolDown", g.tournamentCoolDown);
        ReadAtLeastZero(o, "firstBuyPrice", g.firstBuyPrice);
        ReadAtLeastZero(o, "classicBuyPrice", g.classicBuyPrice);
        // A bag scores the entry of the first distance it is within, so a distance not above the one
        // before it could never be scored.
        if (o.Has("scoreDistanceArray"))
            ReadAscending(o.Field("scoreDistanceArray"), g.scoreDistanceArray, 0, "a distance in metres", "distance");
        // A match adds its bags' scores in an int.
        ReadEachInRange(o, "scoreArray", g.scoreArray, 0, 1000, "a score from 0 to 1000");
        o.Read("vipDailyMoneyBonus", g.vipDailyMoneyBonus);
        o.Read("cohortGameplayType", g.cohortGameplayType);
        o.Read("cohortThreeBags", g.cohortThreeBags);
        o.Read("cohortControlType", g.cohortControlType);
        o.Read("cohortBoardSize", g.cohortBoardSize);
        o.Read("cohortOpponentSpeed", g.cohortOpponentSpeed);
        o.Read("cohortHighestDifficulty", g.cohortHighestDifficulty);
        o.Read("cohortSocialButtons", g.cohortSocialButtons);
        o.Read("useAPS", g.useAPS);
        o.Read("showCrossPromo", g.showCrossPromo);
        o.Read("CrossPromo", g.CrossPromo);
        o.Read("christmasEvent", g.christmasEvent);
        o.Read("lowerRankTournament", g.lowerRankTournament);
        o.Read("appReview", g.appReview);
        o.Finish();
        if (g.nationsZoomOffsets.size() != g.nationsZoomLvls.size())
            o.Field("nationsZoomOffsets").Fail("an array as long as nationsZoomLvls (" +
                                               std::to_string(g.nationsZoomLvls.size()) + " entries)");
        if (g.scoreArray.size() != g.scoreDistanceArray.size())
            o.Field("scoreArray").Fail("an array as long as scoreDistanceArray (" +
                                       std::to_string(g.scoreDistanceArray.size()) + " entries)");
    }
    if (root.Has("socialLinks")) {
        ContentObject o(root.Field("socialLinks"));
        ReadWebAddress(o, "instagram", config.socialLinks.instagram);
        ReadWebAddress(o, "twitter", config.socialLinks.twitter);
        o.Finish();
    }
    root.Finish();
    return config;
}

// Both listeners capture this, so the object must stay at its address while they are connected.
// Calling this again clears the flag and lets one more update through.
void GameConfig::Inititialize() {
    // Cleared before the listeners are registered; cleared afterwards, it would wipe out the mark
    // of an update delivered during registration.
    m_isInitialized = false;
    PublisherServices& services = PublisherServices::Get();
    // The bool handed over by the service is ignored: the settings are applied whichever value it
    // has.
    m_listeners.initialized = services.OnRemoteConfigInitialized([this](bool) { OnRemoteSettingsUpdate(); });
    // With remote settings enabled there are two triggers for the same update. Whichever comes
    // first applies the values, and the other returns at the flag.
    if (application.enableRemoteSettings)
        m_listeners.settingsUpdated = services.onRemoteSettingsUpdated.Add([this] { OnRemoteSettingsUpdate(); });
}

int32_t GameConfig::ParseRemoteValueToInt(const std::string& remoteKey, int32_t defaultValue) const {
    return PublisherServices::Get().RemoteInt(remoteKey, defaultValue);
}

void GameConfig::OnRemoteSettingsUpdate() {
    if (m_isInitialized) return;
    // Set before the callbacks run, so that they see isInitialized() as true and an update
    // triggered from inside one returns at once.
    m_isInitialized = true;
    // The field's present value is passed as the default, so an authored value survives when the
    // service has no usable one.
    auto remote = [this](const char* key, int32_t& field) { field = ParseRemoteValueToInt(key, field); };
    remote("GameplayType", game.cohortGameplayType);
    remote("ThreeBags", game.cohortThreeBags);
    // The keys are the service's spelling and need not match the field names, so renaming a field
    // must leave its key alone.
    remote("ControlType2", game.cohortControlType);
    remote("BoardSize", game.cohortBoardSize);
    remote("OpponentSpeed", game.cohortOpponentSpeed);
    remote("HighestDifficulty", game.cohortHighestDifficulty);
    remote("SocialButtons", game.cohortSocialButtons);
    // The field is text but the remote value is a number, so the authored text is parsed for the
    // fallback, counting as 0 when it does not parse, and the result is written back as decimal
    // text. A remote 1 gives "1" and switches showCrossPromo on; a 2 gives "2" and leaves it off.
    // The authored showCrossPromo is replaced in either case.
    game.CrossPromo = std::to_string(ParseRemoteValueToInt("CrossPromo", ParseDecimalInt32(game.CrossPromo).value_or(0)));
    game.showCrossPromo = game.CrossPromo == "1";
    // The bool travels as 1 or 0, and exactly 1 means on: a remote 2 switches it off.
    game.useAPS = std::to_string(ParseRemoteValueToInt("APSActivated", game.useAPS ? 1 : 0)) == "1";
    remote("AudioAds", ads.audioAds);
    remote("AudioAdLaunchRule", ads.audioAdLaunchRules);
    remote("ChristmasEvent", game.christmasEvent);
    remote("lowerRankTournament", game.lowerRankTournament);
    remote("AppReview", game.appReview);
    remote("DailyReward", application.dailyReward);
    eng::Log::Info("GameConfig - OnRemoteSettingsUpdate()");

    // The list is moved out before the loop because a callback may add to onInitialized, which
    // could reallocate the vector being walked. The clear gives the moved-from vector a known
    // empty state. A callback added during the loop is not run by it.
    auto callbacks = std::move(onInitialized);
    onInitialized.clear();
    for (auto& callback : callbacks) callback();
}

}  // namespace Zolvar
