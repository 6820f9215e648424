/*
 * Reads content files into environment, bonus layout and level records, checking names, counts and
 * ranges so that mistakes surface at load with the field named. The two tables are read first,
 * because ReadLevel looks up a level's environment and bonus layout by name and copies them into
 * the record, which then no longer needs the tables. Each object is read through a ContentObject
 * whose Finish follows its last read. The code relies on Fail not returning: after a failed
 * lookup, for one, the next statement uses the iterator.
 */
#include "gameplay/LevelData.h"

#include <algorithm>
#include <sstream>

#include "app/ContentFile.h"
#include "gameplay/LevelBuilder.h"
#include "gameplay/Patterns.h"

namespace Zolvar {

namespace {

const std::vector<std::string> kTimesOfDay = {"morning", "noon", "afternoon", "sunset", "dusk", "night"};
const std::vector<std::string> kLayouts = {"scatter", "row", "sides"};
// The kinds of level a level record may name.
const std::vector<std::string> kLevelTypes = {"BaseLevel", "ClassicLevel", "TournamentLevel", "MoneyBonusLevel",
                                              "DistanceScoreLevel"};
// Matched to kLevelTypes by position, so a new type must go into both lists at the same place.
const Level::LevelType kLevelTypeValues[] = {Level::LevelType::BaseLevel, Level::LevelType::ClassicLevel,
                                             Level::LevelType::TournamentLevel, Level::LevelType::MoneyBonusLevel,
                                             Level::LevelType::DistanceScoreLevel};
// ReadEnvironment maps the first to Gradient and whatever else passes to Procedural; a third mode
// needs its own case there.
const std::vector<std::string> kSkyModes = {"gradient", "procedural"};

// Builds the end of an error message: for the sky modes, one of "gradient", "procedural".
std::string OneOf(const std::vector<std::string>& names) {
    std::string out = "one of ";
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", \"" : "\"") + names[i] + "\"";
    return out;
}

// Numbers go through a stream rather than std::to_string to stay short: 0.05 and 20 read as "a
// number from 0.05 to 20", without trailing zeros.
std::string Bounds(float lo, float hi) {
    auto text = [](float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    };
    return "a number from " + text(lo) + " to " + text(hi);
}

// A number within [lo, hi], or the field named with its bounds.
float ReadBounded(ContentObject& o, const ContentNode& node, const std::string& key, float lo, float hi, bool required,
                  float fallback) {
    // Required throws for a missing field, so the fallback is returned just for optional ones. It
    // is not checked against the bounds.
    if (!o.Has(key)) {
        if (required) Required(o, node, key);
        return fallback;
    }
    const ContentNode field = o.Field(key);
    float v = 0;
    field.Get(v);
    // Written as a negation so that NaN, for which both comparisons are false, is refused too.
    if (!(v >= lo && v <= hi)) field.Fail(Bounds(lo, hi));
    return v;
}

// [a, b] or [a, b, c], each within [lo, hi] of its axis.
std::vector<float> ReadPoint(const ContentNode& node, size_t count, const float (*bounds)[2], const std::string& what) {
    // The bounds table needs one row per value, in the same order. A value out of range is
    // reported on its own element, not on the whole array.
    std::vector<float> v;
    node.GetExactly(v, count, what);
    for (size_t i = 0; i < count; ++i)
        if (!(v[i] >= bounds[i][0] && v[i] <= bounds[i][1]))
            node.Element(i).Fail(Bounds(bounds[i][0], bounds[i][1]));
    return v;
}

// Reads one set of props. The values become loop counts, distances and sizes in LevelBuilder's
// PlaceProps, which doesn't check them again.
PropSet ReadProp(const ContentNode& node) {
    PropSet p;
    ContentObject o(node);
    p.kind = ReadName(Required(o, node, "kind"), LevelBuilder::PropKinds());
    o.Read("count", p.count);
    // Every prop is built, with its collider, when the level is.
    if (p.count < 1 || p.count > 200) o.Field("count").Fail("a number of props from 1 to 200");
    if (o.Has("colors")) p.colors = ReadColors(o.Field("colors"));
    // Read before the range, whose near-to-far check applies to a scatter alone: [60, 40] is a
    // valid row, 60 away and 40 to each side, but fails as a scatter.
    if (o.Has("layout")) p.layout = ReadName(o.Field("layout"), kLayouts);
    // Props stand within the field the camera sees, at sizes a level holds; a scattered set from a near
    // distance out to a far one.
    if (o.Has("range")) {
        static constexpr float kRange[2][2] = {{0, 500}, {0, 500}};
        const std::vector<float> r = ReadPoint(o.Field("range"), 2, kRange, "2 distances in metres");
        p.range = eng::Vector2(r[0], r[1]);
        if (p.layout == "scatter" && p.range.x > p.range.y) o.Field("range").Fail("[near, far] with near <= far");
    }
    p.scale = ReadBounded(o, node, "scale", 0.05f, 20, false, p.scale);
    o.Finish();
    return p;
}

EnvironmentData ReadEnvironment(const std::string& name, const ContentNode& node) {
    EnvironmentData e;
    e.name = name;
    ContentObject o(node);
    if (o.Has("timeOfDay")) e.timeOfDay = ReadName(o.Field("timeOfDay"), kTimesOfDay);
    {
        // The node is kept beside its ContentObject because Required needs it to name the file and
        // path of a missing field.
        ContentNode skyNode = Required(o, node, "sky");
        ContentObject sky(skyNode);
        if (sky.Has("mode"))
            e.sky.sky = ReadName(sky.Field("mode"), kSkyModes) == "gradient" ? eng::SkyMode::Gradient
                                                                             : eng::SkyMode::Procedural;
        e.sky.top = ReadColor(Required(sky, skyNode, "top"));
        e.sky.horizon = ReadColor(Required(sky, skyNode, "horizon"));
        e.sky.ground = ReadColor(Required(sky, skyNode, "ground"));
        sky.Read("horizonSharpness", e.sky.horizonSharpness);
        sky.Read("sunSize", e.sky.sunSize);
        sky.Finish();
    }
    e.fogColor = ReadColor(Required(o, node, "fogColor"));
    e.ambient = ReadColor(Required(o, node, "ambient"));
    {
        ContentNode groundNode = Required(o, node, "ground");
        ContentObject ground(groundNode);
        e.groundPattern = ReadName(Required(ground, groundNode, "pattern"), Patterns::Names());
        e.groundColors = ReadColors(Required(ground, groundNode, "colors"));
        ground.Finish();
    }
    {
        ContentNode lightNode = Required(o, node, "light");
        ContentObject light(lightNode);
        e.lightColor = ReadColor(Required(light, lightNode, "color"));
        light.Read("intensity", e.lightIntensity);
        light.Read("angles", e.lightAngles);
        light.Finish();
    }
    if (o.Has("props")) {
        ContentNode props = o.Field("props");
        if (!props.json().is_array()) props.Fail("an array of props");
        // The order of the array is kept, and it matters: the builder draws for one set after
        // another from a single generator.
        for (size_t i = 0; i < props.json().size(); ++i) e.props.push_back(ReadProp(props.Element(i)));
    }
    o.Finish();
    return e;
}

// Where a bag can fly and land: across the lane, above the ground, from the thrower past the board.
constexpr float kFieldX[2] = {-8, 8}, kFieldY[2] = {0.3f, 8}, kFieldZ[2] = {4, 36};
constexpr float kCoinValue[2] = {1, 100}, kHoleValue[2] = {1, 500};
// Upper limits on what one layout may hold; both appear in the error messages, so changing them
// here is enough.
constexpr size_t kMostHoles = 12, kMostPickups = 120;

// A hole in the board takes its place from the board, so at, radius and stand are read just for
// holes standing in the field. The value is required for both sorts.
MoneyHoleData ReadHole(const ContentNode& node, bool hasBoard) {
    MoneyHoleData h;
    ContentObject o(node);
    o.Read("inBoard", h.inBoard);
    if (h.inBoard && !hasBoard) o.Field("inBoard").Fail("false: the layout has no board");
    if (!h.inBoard) {
        // The second number is z, not y: [0, 30] is accepted, while [0, 40] fails on its second
        // element with "a number from 4 to 36".
        const float bounds[2][2] = {{kFieldX[0], kFieldX[1]}, {kFieldZ[0], kFieldZ[1]}};
        const std::vector<float> at = ReadPoint(Required(o, node, "at"), 2, bounds, "[x, z]");
        h.at = {at[0], at[1]};
        h.radius = ReadBounded(o, node, "radius", 0.4f, 2, false, h.radius);
        h.stand = ReadBounded(o, node, "stand", 0, 3, false, h.stand);
    }
    h.value = ReadBounded(o, node, "value", kHoleValue[0], kHoleValue[1], true, h.value);
    o.Finish();
    return h;
}

// Here the middle number is the height: [0, 0.2, 20] fails on its second element, since pickups
// hang no lower than 0.3.
PickupData ReadPickup(const ContentNode& node) {
    PickupData p;
    ContentObject o(node);
    const float bounds[3][2] = {{kFieldX[0], kFieldX[1]}, {kFieldY[0], kFieldY[1]}, {kFieldZ[0], kFieldZ[1]}};
    const std::vector<float> at = ReadPoint(Required(o, node, "at"), 3, bounds, "[x, y, z]");
    p.at = {at[0], at[1], at[2]};
    p.value = ReadBounded(o, node, "value", kCoinValue[0], kCoinValue[1], true, p.value);
    o.Read("big", p.big);
    o.Finish();
    return p;
}

BonusLayoutData ReadBonusLayout(const std::string& name, const ContentNode& node) {
    BonusLayoutData b;
    b.name = name;
    ContentObject o(node);
    // Must be read before the holes, as ReadHole refuses an inBoard hole in a layout without a
    // board.
    o.Read("board", b.board);
    const ContentNode holes = Required(o, node, "holes");
    // At least one hole is demanded, whereas the pickups below may be left out or empty.
    if (!holes.json().is_array() || holes.json().empty() || holes.json().size() > kMostHoles)
        holes.Fail("an array of 1 to " + std::to_string(kMostHoles) + " money holes");
    for (size_t i = 0; i < holes.json().size(); ++i) b.holes.push_back(ReadHole(holes.Element(i), b.board));
    if (o.Has("pickups")) {
        const ContentNode pickups = o.Field("pickups");
        if (!pickups.json().is_array() || pickups.json().size() > kMostPickups)
            pickups.Fail("an array of at most " + std::to_string(kMostPickups) + " pickups");
        for (size_t i = 0; i < pickups.json().size(); ++i) b.pickups.push_back(ReadPickup(pickups.Element(i)));
    }
    o.Finish();
    return b;
}

}  // namespace

// Fetches a field that has to be there, or throws with its path: key "color" in a node at "light"
// is reported as "light.color", and at the top of the file as just the key.
ContentNode Required(ContentObject& fields, const ContentNode& node, const std::string& key) {
    if (!fields.Has(key)) {
        const std::string path = node.field().empty() ? key : node.field() + "." + key;
        throw ContentError(node.file() + ": field \"" + path + "\" is missing");
    }
    return fields.Field(key);
}

eng::Color ReadColor(const ContentNode& node) {
    std::string text;
    node.Get(text);
    eng::Color c;
    if (!eng::Color::TryParseHtml(text, c)) node.Fail("a colour written \"#RRGGBB\" or \"#RRGGBBAA\"");
    return c;
}

// An empty array is refused, so a list that was read has at least one colour. A prop set may omit
// its colours altogether, in which case this isn't called.
std::vector<eng::Color> ReadColors(const ContentNode& node) {
    if (!node.json().is_array() || node.json().empty()) node.Fail("an array of colours written \"#RRGGBB\"");
    std::vector<eng::Color> out;
    for (size_t i = 0; i < node.json().size(); ++i) out.push_back(ReadColor(node.Element(i)));
    return out;
}

// The match is exact, including upper and lower case. The text returned is therefore one of the
// allowed names, which ReadLevel depends on when it turns the name into an index.
std::string ReadName(const ContentNode& node, const std::vector<std::string>& allowed) {
    std::string text;
    node.Get(text);
    if (std::find(allowed.begin(), allowed.end(), text) == allowed.end()) node.Fail(OneOf(allowed));
    return text;
}

// Must run before ReadLevelList, which takes the finished table. Each record also carries its own
// key as its name.
EnvironmentTable ReadEnvironments(const ContentFile& file) {
    EnvironmentTable table;
    ContentObject root(file.root());
    ContentNode envs = Required(root, file.root(), "environments");
    if (!envs.json().is_object() || envs.json().empty()) envs.Fail("an object of named environments");
    for (const auto& [name, value] : envs.json().items()) table.emplace(name, ReadEnvironment(name, envs.Child(name)));
    root.Finish();
    return table;
}

// The counterpart for bonus layouts, likewise needed before the levels are read.
BonusLayoutTable ReadBonusLayouts(const ContentFile& file) {
    BonusLayoutTable table;
    ContentObject root(file.root());
    ContentNode layouts = Required(root, file.root(), "layouts");
    if (!layouts.json().is_object() || layouts.json().empty()) layouts.Fail("an object of named bonus layouts");
    for (const auto& [name, value] : layouts.json().items())
        table.emplace(name, ReadBonusLayout(name, layouts.Child(name)));
    root.Finish();
    return table;
}

// Looks names up in tables already read and copies what it finds, so levels sharing an environment
// each hold their own copy.
LevelData ReadLevel(const ContentNode& node, const EnvironmentTable& environments, const BonusLayoutTable& bonusLayouts) {
    LevelData level;
    ContentObject o(node);
    Required(o, node, "name").Get(level.name);
    ContentNode env = Required(o, node, "environment");
    std::string envName;
    env.Get(envName);
    auto it = environments.find(envName);
    if (it == environments.end()) env.Fail("the name of an environment of content/levels/environments.json");
    level.environment = it->second;
    if (o.Has("levelType")) {
        const std::string type = ReadName(o.Field("levelType"), kLevelTypes);
        // ReadName has accepted the name, so the search finds it and the index is in range:
        // "TournamentLevel" is at 2 and takes the value at 2.
        level.levelType = kLevelTypeValues[std::find(kLevelTypes.begin(), kLevelTypes.end(), type) - kLevelTypes.begin()];
    }
    o.Read("fogRange", level.fogRange);
    // Start and end may not be equal: [20, 20] fails, [0, 20] passes.
    if (level.fogRange.x < 0 || level.fogRange.y <= level.fogRange.x)
        o.Field("fogRange").Fail("[start, end] with 0 <= start < end");
    o.Read("seed", level.seed);
    o.Read("stadium", level.stadium);
    // Decided after the level type is known. A money bonus level must name a layout, and any other
    // type that names one is refused instead of having it ignored.
    if (level.levelType == Level::LevelType::MoneyBonusLevel) {
        ContentNode bonus = Required(o, node, "bonus");
        std::string layout;
        bonus.Get(layout);
        auto found = bonusLayouts.find(layout);
        if (found == bonusLayouts.end()) bonus.Fail("the name of a layout of content/levels/bonus.json");
        level.bonus = found->second;
    } else if (o.Has("bonus")) {
        o.Field("bonus").Fail("no layout: only a MoneyBonusLevel has one");
    }
    o.Finish();
    return level;
}

// Levels keep the order of the file. The caller sets the smallest acceptable count; with 0 an
// empty array passes, but the "levels" field itself must still be there.
std::vector<LevelData> ReadLevelList(const ContentFile& file, const EnvironmentTable& environments,
                                     const BonusLayoutTable& bonusLayouts, size_t minCount) {
    ContentObject root(file.root());
    ContentNode list = Required(root, file.root(), "levels");
    if (!list.json().is_array() || list.json().size() < minCount)
        list.Fail("an array of at least " + std::to_string(minCount) + " levels");
    std::vector<LevelData> levels;
    for (size_t i = 0; i < list.json().size(); ++i) levels.push_back(ReadLevel(list.Element(i), environments, bonusLayouts));
    root.Finish();
    return levels;
}

}  // namespace Zolvar
