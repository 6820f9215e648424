/*
 * Turns the content files into the GameAssets that a session draws on, checking them as it reads.
 * Item tables come first, because gifts and territory prizes name items and are resolved to
 * pointers into those tables; federations and levels follow. Models, flags and maps are set up
 * last, from recipes stored while reading. A bad value ends in Fail on the node that holds it, and
 * the code after such a check relies on Fail not returning.
 */
#include "gameplay/GameAssetsLoader.h"

#include <algorithm>

#include "app/ContentFile.h"
#include "app/GameConfig.h"
#include "engine/audio/AudioMixer.h"
#include "gameplay/ItemModels.h"
#include "gameplay/LevelBuilder.h"
#include "gameplay/LevelData.h"
#include "gameplay/Patterns.h"
#include "gameplay/TerritoryMaps.h"
#include "ui_framework/CanvasFit.h"

namespace Zolvar {

namespace {

// Fewest entries accepted in an item table; a shorter one fails the load, and so does a level list
// with fewer than the count below.
constexpr size_t kMinItemsPerTable = 8;
constexpr size_t kMinLevelsPerList = 20;


// The position of the name in the list becomes the enum value, so names must be in the enum's
// order and start at its value 0: the third name gives value 2. It relies on ReadName letting
// through only names from the list, since an unknown one would yield names.size(), which is no
// enumerator.
template <class E>
E ReadEnum(const ContentNode& node, const std::vector<std::string>& names) {
    const std::string name = ReadName(node, names);
    return static_cast<E>(std::find(names.begin(), names.end(), name) - names.begin());
}

// {"items": [{"name", "claimType", "model"}, ...]} and, for bags, the opponent's "opponentBag" model.
// The items read go to made as well, for their models to be built once every table is read.
void ReadTable(GameAssets& assets, UnlockableContentType type, std::vector<UnlockableContentScriptable*>& made,
               ModelRecipe* opponentBag) {
    UnlockableContentArray& table = assets.Table(type);
    const ContentFile file = ContentFile::Open(ItemType(type).contentFile);
    ContentObject root(file.root());
    ContentNode items = Required(root, file.root(), "items");
    if (!items.json().is_array() || items.json().size() < kMinItemsPerTable)
        items.Fail("an array of at least " + std::to_string(kMinItemsPerTable) + " items");
    for (size_t i = 0; i < items.json().size(); ++i) {
        const ContentNode node = items.Element(i);
        ContentObject o(node);
        UnlockableContentScriptable item;
        item.contentType = type;
        Required(o, node, "name").Get(item.name);
        auto same = [&](const UnlockableContentScriptable* other) { return other->name == item.name; };
        // Names are the keys by which ReadItemRef finds items, and it takes the first match, so a
        // second item of the same name could never be referred to. The same name in two different
        // tables is fine, as references carry the table too.
        if (std::any_of(table.begin(), table.end(), same)) o.Field("name").Fail("a name no other item of the table has");
        item.claimType = ReadEnum<ClaimType>(Required(o, node, "claimType"), ClaimTypeNames());
        item.recipe = ItemModels::Recipe(type, Required(o, node, "model"));
        o.Finish();
        // The assets own the item; made and the table both keep the address that AddItem returns,
        // and gifts and prizes copy it later. Stored items must therefore not move when more are
        // added.
        made.push_back(assets.AddItem(std::move(item)));
        table.push_back(made.back());
    }
    // Only the bag table's file has this entry; for other types opponentBag is left untouched. It
    // is read before Finish closes the root object.
    if (type == UnlockableContentType::BAG) *opponentBag = ItemModels::Recipe(type, Required(root, file.root(), "opponentBag"));
    root.Finish();
}

// An item named by its table and name: ["BAG", "Classic Red"]; of the given claim type unless none.
const UnlockableContentScriptable* ReadItemRef(const GameAssets& assets, const ContentNode& node,
                                               const ClaimType* claim) {
    if (!node.json().is_array() || node.json().size() != 2)
        node.Fail("a pair [type, name] such as [\"BAG\", \"Classic Red\"]");
    const auto type = ReadEnum<UnlockableContentType>(node.Element(0), UnlockableContentTypeNames());
    std::string name;
    node.Element(1).Get(name);
    const UnlockableContentArray& table = assets.Table(type);
    auto it = std::find_if(table.begin(), table.end(), [&](const UnlockableContentScriptable* i) { return i->name == name; });
    // Without a match the iterator is the table's end, which the lines below dereference, so this
    // check has to come before the claim type is compared.
    if (it == table.end()) node.Element(1).Fail("the name of an item of the " + std::string(ToString(type)) + " table");
    if (claim && (*it)->claimType != *claim)
        node.Fail("an item of claim type " + std::string(ToString(*claim)) + " (\"" + name + "\" is " +
                  ToString((*it)->claimType) + ")");
    return *it;
}

// An exactCount of SIZE_MAX means any length, an empty list included; why is then unused, as it
// only completes the message for a fixed count. The result keeps the order of the file, which
// RequireOnce needs to point at the right element.
UnlockableContentArray ReadItemList(const GameAssets& assets, const ContentNode& node, const ClaimType* claim,
                                    size_t exactCount, const std::string& why) {
    if (!node.json().is_array() || (exactCount != SIZE_MAX && node.json().size() != exactCount))
        node.Fail(exactCount == SIZE_MAX ? "an array of [type, name] pairs"
                                         : "an array of " + std::to_string(exactCount) + " [type, name] pairs, " + why);
    UnlockableContentArray out;
    for (size_t i = 0; i < node.json().size(); ++i) out.push_back(ReadItemRef(assets, node.Element(i), claim));
    return out;
}

// Every gift is given once: an item named by two lists (or twice by one) would be offered when it is
// already owned, and a weekly gift owned from the start would leave its week empty.
void RequireOnce(const ContentNode& list, const UnlockableContentArray& items,
                 std::vector<const UnlockableContentScriptable*>& named) {
    // Items and list run in parallel, so index i names the faulty entry. Each item joins named as
    // soon as it has passed, which lets the same loop catch a repeat within one list as well as
    // one from an earlier list.
    for (size_t i = 0; i < items.size(); ++i) {
        if (std::find(named.begin(), named.end(), items[i]) != named.end())
            list.Element(i).Fail("an item no other gift names (\"" + items[i]->name + "\" is given already)");
        named.push_back(items[i]);
    }
}

void ReadGifts(GameAssets& assets, const GameSettings& goals) {
    const ContentFile file = ContentFile::Open("items/gifts.json");
    ContentObject root(file.root());
    // Shared by all the reads below, the VIP, weekly and mission lists alike; a separate vector
    // for each list would miss an item given by two of them.
    std::vector<const UnlockableContentScriptable*> named;
    auto read = [&](ContentObject& parent, const ContentNode& parentNode, const char* key, ClaimType claim,
                    size_t exactCount, const std::string& why) {
        const ContentNode node = Required(parent, parentNode, key);
        UnlockableContentArray items = ReadItemList(assets, node, &claim, exactCount, why);
        RequireOnce(node, items, named);
        return items;
    };
    assets.vipUnlockableContentScriptableArray = read(root, file.root(), "vip", ClaimType::VIP, SIZE_MAX, "");
    assets.onWeeklyVIPUnlockableContentScriptableArray = read(root, file.root(), "weeklyVip", ClaimType::VIP, SIZE_MAX, "");
    const ContentNode missionsNode = Required(root, file.root(), "missions");
    ContentObject missions(missionsNode);
    // Ties each mission's key to the goals that fix its length and to the array that receives its
    // rewards. Both are references, so assigning to rewards in the loop fills the assets directly.
    // A mission with 5 goals in the settings accepts exactly 5 pairs; adding a goal there without
    // a reward here stops the load.
    const struct {
        const char* key;
        const std::vector<int32_t>& goals;
        UnlockableContentArray& rewards;
    } lists[] = {
        {"gameWon", goals.gameWonMissionGoalArray, assets.gameWonMissionUnlockableContentArray},
        {"throwCount", goals.throwCountMissionGoalArray, assets.throwCountMissionUnlockableContentArray},
        {"cornholeCount", goals.cornholeCountMissionGoalArray, assets.cornholeCountMissionUnlockableContentArray},
        {"totalScore", goals.totalScoreMissionGoalArray, assets.totalScoreMissionUnlockableContentArray},
        {"tournamentDoneCount", goals.tournamentDoneCountMissionGoalArray,
         assets.tournamentDoneCountMissionUnlockableContentArray},
        {"contentUnlockedCount", goals.contentUnlockedCountMissionGoalArray,
         assets.contentUnlockedCountMissionUnlockableContentArray},
    };
    for (const auto& list : lists)
        list.rewards = read(missions, missionsNode, list.key, ClaimType::Mission, list.goals.size(),
                            "one per goal of the mission in content/game_config.json");
    missions.Finish();
    root.Finish();
}

// Where a map's points are authored (longitude and latitude) and how they become map units.
struct MapFrame {
    eng::Vector2 center, scale{1, 1};
    // Shifts first and scales second: with center (10, 50) and scale (2, 3), the point (12, 51)
    // becomes (4, 3), and the center itself lands on (0, 0).
    eng::Vector2 Place(eng::Vector2 p) const { return {(p.x - center.x) * scale.x, (p.y - center.y) * scale.y}; }
};

std::vector<eng::Vector2> ReadOutline(const ContentNode& node, const MapFrame& frame) {
    // Three points are the fewest that can enclose an area.
    if (!node.json().is_array() || node.json().size() < 3) node.Fail("an array of at least 3 [x, y] points");
    std::vector<eng::Vector2> out;
    for (size_t i = 0; i < node.json().size(); ++i) {
        eng::Vector2 p;
        node.Element(i).Get(p);
        out.push_back(frame.Place(p));
    }
    return out;
}

// {"center": [x, y], "scale": [x, y], "land": [outline, ...]}.
MapFrame ReadMap(const ContentNode& node, TerritoryMap& map) {
    ContentObject o(node);
    MapFrame frame;
    Required(o, node, "center").Get(frame.center);
    Required(o, node, "scale").Get(frame.scale);
    // A scale of 0 would flatten the map to a line, and a negative one would mirror it.
    if (frame.scale.x <= 0 || frame.scale.y <= 0) o.Field("scale").Fail("two scales above 0");
    const ContentNode land = Required(o, node, "land");
    if (!land.json().is_array() || land.json().empty()) land.Fail("an array of outlines");
    // The outlines are stored in map units, so center and scale have to be read before this loop.
    // The frame is returned so that territories on this map are placed in the same units.
    for (size_t i = 0; i < land.json().size(); ++i) map.land.push_back(ReadOutline(land.Element(i), frame));
    o.Finish();
    return frame;
}

// A territory is drawn from its own "outline", or is the part of the land nearest to its "site".
std::vector<FederationInfo> ReadTerritories(const GameAssets& assets, ContentObject& root, const ContentNode& rootNode,
                                            const char* key, const TerritoryMap& map, const MapFrame& frame) {
    const ContentNode list = Required(root, rootNode, key);
    // Every draw of an opponent looks for one other than the last.
    if (!list.json().is_array() || list.json().size() < 2) list.Fail("an array of at least 2 territories");
    std::vector<FederationInfo> out;
    // Site territories cannot be outlined while the list is being read, since each region depends
    // on all the other sites. Sites are collected here, with bySite giving the index in out of
    // each: a list of outline, site, site leaves bySite as 1, 2.
    std::vector<eng::Vector2> sites;
    std::vector<size_t> bySite;
    // Prizes must be items of this claim type; a variable is needed because ReadItemRef takes a
    // pointer.
    const ClaimType prize = ClaimType::Tournament;
    for (size_t i = 0; i < list.json().size(); ++i) {
        const ContentNode node = list.Element(i);
        ContentObject o(node);
        FederationInfo f;
        Required(o, node, "name").Get(f.name);
        Required(o, node, "shortName").Get(f.shortName);
        f.color = ReadColor(Required(o, node, "color"));
        const ContentNode flagNode = Required(o, node, "flag");
        ContentObject flag(flagNode);
        f.flag.pattern = ReadName(Required(flag, flagNode, "pattern"), Patterns::Names());
        f.flag.colors = ReadColors(Required(flag, flagNode, "colors"));
        flag.Finish();
        f.unlockableContent = ReadItemRef(assets, Required(o, node, "prize"), &prize);
        // Equal answers mean that both are present or neither is, and each case is an error.
        if (o.Has("outline") == o.Has("site")) node.Fail("an \"outline\" or a \"site\" on the map, one of the two");
        if (o.Has("outline")) {
            f.shape.outline = ReadOutline(o.Field("outline"), frame);
            f.shape.center = TerritoryMaps::Centroid(f.shape.outline);
        } else {
            eng::Vector2 site;
            o.Field("site").Get(site);
            // The land is already in map units, so the site must be converted before it is tested
            // against it.
            site = frame.Place(site);
            const auto& land = map.land;
            // Ensures that the loop after the list finds an outline around every site; otherwise a
            // territory would be left with an empty shape.
            if (std::none_of(land.begin(), land.end(), [&](const auto& poly) { return TerritoryMaps::Contains(poly, site); }))
                o.Field("site").Fail("a point on the land of the map");
            f.shape.center = site;
            sites.push_back(site);
            bySite.push_back(i);
        }
        o.Finish();
        out.push_back(std::move(f));
    }
    // Each site gets its share of the land outline that contains it, measured against all sites of
    // the map. Should outlines overlap around a site, the last one in the file decides.
    // Territories with their own outline are not in sites, so they take no land from their
    // neighbours here.
    for (size_t s = 0; s < sites.size(); ++s)
        for (const auto& poly : map.land)
            if (TerritoryMaps::Contains(poly, sites[s])) out[bySite[s]].shape.outline = TerritoryMaps::NearestRegion(poly, sites, s);
    return out;
}

void ReadFederations(GameAssets& assets, const GameSettings& game) {
    const ContentFile file = ContentFile::Open("federations.json");
    ContentObject root(file.root());
    const ContentNode mapsNode = Required(root, file.root(), "maps");
    ContentObject maps(mapsNode);
    // Both maps are read before any territory, because sites are checked against their land. Each
    // frame must go with its own map below: federations with national, nations with world.
    const MapFrame national = ReadMap(Required(maps, mapsNode, "national"), assets.nationalMap);
    const MapFrame world = ReadMap(Required(maps, mapsNode, "world"), assets.worldMap);
    maps.Finish();
    assets.federationInfos = ReadTerritories(assets, root, file.root(), "federations", assets.nationalMap, national);
    assets.nationInfos = ReadTerritories(assets, root, file.root(), "nations", assets.worldMap, world);
    root.Finish();
    // The world map zooms on the drawn nation by these.
    const std::pair<const char*, size_t> zooms[] = {{"nationsZoomLvls", game.nationsZoomLvls.size()},
                                                    {"nationsZoomOffsets", game.nationsZoomOffsets.size()}};
    // The settings were parsed earlier and hold only values, so the file is opened again, on a
    // mismatch alone, to let the error point at the field. With 12 nations, both arrays need 12
    // entries.
    for (const auto& [field, count] : zooms)
        if (count != assets.nationInfos.size())
            ContentFile::Open("game_config.json").root().Child("game").Child(field)
                .Fail("one entry per nation of content/federations.json (" + std::to_string(assets.nationInfos.size()) + ")");
}

// Flags and maps are painted the first time they are drawn: most are never shown in a session.
void PaintFlags(GameAssets& assets) {
    // Territories as fine as their maps are shown on this screen: the world map zooms in on a nation
    // to about twice what the national map is shown at.
    const float shown = CanvasFit::PaintDensity();
    // Pointers to the vectors, so that the loop fills the territories in assets and not copies of
    // them. Nations get twice the density of federations, matching the world map's own painting
    // below.
    const std::pair<std::vector<FederationInfo>*, float> tables[] = {{&assets.federationInfos, shown},
                                                                      {&assets.nationInfos, 2.0f * shown}};
    for (auto [territories, density] : tables)
        for (FederationInfo& f : *territories) {
            // One recipe serves four sizes in pixels, from the 128 by 64 texture down to the 48 by
            // 32 mini flag.
            auto flag = [&recipe = f.flag](int width, int height) {
                return Patterns::PaintWhenRead(recipe.pattern, recipe.colors, width, height);
            };
            f.sprite = flag(96, 64);
            f.texture = flag(128, 64);
            f.miniFlagSprite = flag(48, 32);
            f.boardSprite = flag(64, 64);
            TerritoryMaps::Paint(f.shape, density);
        }
    TerritoryMaps::Paint(assets.nationalMap, shown);
    TerritoryMaps::Paint(assets.worldMap, 2.0f * shown);
    assets.nationalMap.territoriesInAtlas = true;
}

void ReadLevels(GameAssets& assets) {
    // Levels refer to these two tables, so they are read first. The classic and alternative lists
    // use both, the tournament level only the environments.
    const EnvironmentTable environments = ReadEnvironments(ContentFile::Open("levels/environments.json"));
    const BonusLayoutTable bonusLayouts = ReadBonusLayouts(ContentFile::Open("levels/bonus.json"));
    // Reads one list, which needs at least kMinLevelsPerList levels, and turns each level into a
    // template in file order.
    auto templates = [&](const char* fileName) {
        std::vector<eng::Prefab> out;
        for (const LevelData& level :
             ReadLevelList(ContentFile::Open(fileName), environments, bonusLayouts, kMinLevelsPerList))
            out.push_back(LevelBuilder::Template(level));
        return out;
    };
    assets.classicLevels = templates("levels/classic.json");
    assets.alternativeLevels = templates("levels/alternative.json");
    const ContentFile file = ContentFile::Open("levels/tournament.json");
    ContentObject root(file.root());
    assets.tournamentLevel = LevelBuilder::Template(ReadLevel(Required(root, file.root(), "level"), environments));
    root.Finish();
    // Every environment in the table gets a named template of its own, whether or not a level uses
    // it.
    for (const auto& [name, environment] : environments)
        assets.environments.push_back({name, LevelBuilder::EnvironmentTemplate(environment, 1)});
}

}  // namespace

GameAssets LoadGameAssets(const GameConfig& config) {
    GameAssets assets;
    assets.audioMixer = &eng::AudioMixer::Instance();
    ModelRecipe opponentBag;
    std::vector<UnlockableContentScriptable*> items;
    // Every table has to be filled before ReadGifts and ReadFederations run, as a reference to an
    // item not yet read would fail as unknown. The loop also gathers all items for the model step
    // and fills opponentBag when it reaches the bags.
    for (const ItemTypeInfo& info : kItemTypes) ReadTable(assets, info.type, items, &opponentBag);
    ReadGifts(assets, config.game);
    ReadFederations(assets, config.game);
    ReadLevels(assets);
    // Models, icons and flags are made once every table has been read, so that a faulty file stops
    // the start before anything is made; icons, flags and maps are painted when first shown.
    for (UnlockableContentScriptable* item : items) {
        item->contentToLoad = ItemModels::Model(item->contentType, item->recipe);
        // The painter runs later, so it captures copies of the type and recipe and does not depend
        // on the item's address.
        item->setIconPainter([type = item->contentType, recipe = item->recipe] { return ItemModels::Icon(type, recipe); });
    }
    assets.enemyCornBagMesh = ItemModels::Model(UnlockableContentType::BAG, opponentBag);
    PaintFlags(assets);
    return assets;
}

}  // namespace Zolvar
