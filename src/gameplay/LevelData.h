#pragma once
// A level as authored in content/levels/: its kind, its environment (sky, fog, ground, light, time of
// day, props around the field) and the seed that places the props. LevelBuilder turns it into a level.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "gameplay/Level.h"

namespace Zolvar {

class ContentFile;
class ContentNode;
class ContentObject;

// Props of one kind around the field.
struct PropSet {
    std::string kind;                // tree, pine, palm, bush, rock, fence, bench, ... (LevelBuilder::PropKinds)
    int count = 1;
    std::vector<eng::Color> colors;  // each kind names what they paint, main colour first
    // scatter: anywhere between range.x and range.y from the middle of the field, off the throwing lane;
    // row: across the field at z = range.x, spread over x = -range.y..range.y;
    // sides: on both sides at x = +-range.x, spread over z = 0..range.y.
    std::string layout = "scatter";
    eng::Vector2 range{18, 45};
    float scale = 1;
};

struct EnvironmentData {
    std::string name;
    std::string timeOfDay = "noon";  // morning, noon, afternoon, sunset, dusk, night
    SkyBoxMaterial sky;
    eng::Color fogColor;
    eng::Color ambient;
    std::string groundPattern = "grass";
    std::vector<eng::Color> groundColors;
    eng::Color lightColor = eng::Color::white();
    float lightIntensity = 1;
    eng::Vector2 lightAngles{50, -30};  // pitch and yaw of the sun, degrees
    std::vector<PropSet> props;

    // Lamps glow and the sun's disc hides after sunset.
    bool dark() const { return timeOfDay == "dusk" || timeOfDay == "night"; }
};

// A money hole of a bonus field: the standard board's own hole, or a bucket standing on the ground (on
// a stand of the given height) at x, z.
struct MoneyHoleData {
    bool inBoard = false;
    eng::Vector2 at;       // x, z; a bucket's
    float radius = 0.7f;   // a bucket's inner radius
    float stand = 0;       // height of the stand under a bucket
    float value = 10;      // coins paid for a bag that drops in
};

// A coin pickup floating over the lane.
struct PickupData {
    eng::Vector3 at;
    float value = 1;
    bool big = false;  // a large shining coin
};

// The field of a money bonus level: the standard board or none, its money holes and pickups.
struct BonusLayoutData {
    std::string name;
    bool board = true;
    std::vector<MoneyHoleData> holes;
    std::vector<PickupData> pickups;
};

struct LevelData {
    std::string name;
    Level::LevelType levelType = Level::LevelType::ClassicLevel;
    EnvironmentData environment;
    eng::Vector2 fogRange{30, 120};
    uint32_t seed = 1;
    // The tournament stadium: banners, podium and the board decoration.
    bool stadium = false;
    // A money bonus level's field.
    BonusLayoutData bonus;
};

using EnvironmentTable = std::map<std::string, EnvironmentData>;
using BonusLayoutTable = std::map<std::string, BonusLayoutData>;

// content/levels/environments.json: {"environments": {"name": {...}, ...}}.
EnvironmentTable ReadEnvironments(const ContentFile& file);
// content/levels/bonus.json: {"layouts": {"name": {"board", "holes", "pickups"}, ...}}.
BonusLayoutTable ReadBonusLayouts(const ContentFile& file);
// A level list file: {"levels": [{...}, ...]}, at least minCount levels.
std::vector<LevelData> ReadLevelList(const ContentFile& file, const EnvironmentTable& environments,
                                     const BonusLayoutTable& bonusLayouts, size_t minCount);
// One level record: {"name", "environment", "levelType", "fogRange", "seed", "stadium", "bonus"}; a
// MoneyBonusLevel names its layout in "bonus".
LevelData ReadLevel(const ContentNode& node, const EnvironmentTable& environments,
                    const BonusLayoutTable& bonusLayouts = {});

// A field that must be there: ContentError naming it when it is not.
ContentNode Required(ContentObject& fields, const ContentNode& node, const std::string& key);
// "#RRGGBB" or "#RRGGBBAA".
eng::Color ReadColor(const ContentNode& node);
std::vector<eng::Color> ReadColors(const ContentNode& node);
// One of the given names.
std::string ReadName(const ContentNode& node, const std::vector<std::string>& allowed);

}  // namespace Zolvar
