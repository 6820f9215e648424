#include "gameplay/LevelData.h"

#include <algorithm>

#include "app/ContentFile.h"
#include "gameplay/LevelBuilder.h"
#include "gameplay/Patterns.h"

namespace Zolvar {

namespace {

const std::vector<std::string> kTimesOfDay = {"morning", "noon", "afternoon", "sunset", "dusk", "night"};
const std::vector<std::string> kLayouts = {"scatter", "row", "sides"};
// The kinds of level a level record may name (the money bonus levels have files of their own).
const std::vector<std::string> kLevelTypes = {"BaseLevel", "ClassicLevel", "TournamentLevel", "DistanceScoreLevel"};
const Level::LevelType kLevelTypeValues[] = {Level::LevelType::BaseLevel, Level::LevelType::ClassicLevel,
                                             Level::LevelType::TournamentLevel, Level::LevelType::DistanceScoreLevel};
const std::vector<std::string> kSkyModes = {"gradient", "procedural"};

std::string OneOf(const std::vector<std::string>& names) {
    std::string out = "one of ";
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", \"" : "\"") + names[i] + "\"";
    return out;
}

PropSet ReadProp(const ContentNode& node) {
    PropSet p;
    ContentObject o(node);
    p.kind = ReadName(Required(o, node, "kind"), LevelBuilder::PropKinds());
    o.Read("count", p.count);
    // Every prop is built, with its collider, when the level is.
    if (p.count < 1 || p.count > 200) o.Field("count").Fail("a number of props from 1 to 200");
    if (o.Has("colors")) p.colors = ReadColors(o.Field("colors"));
    if (o.Has("layout")) p.layout = ReadName(o.Field("layout"), kLayouts);
    o.Read("range", p.range);
    o.Read("scale", p.scale);
    o.Finish();
    return p;
}

EnvironmentData ReadEnvironment(const std::string& name, const ContentNode& node) {
    EnvironmentData e;
    e.name = name;
    ContentObject o(node);
    if (o.Has("timeOfDay")) e.timeOfDay = ReadName(o.Field("timeOfDay"), kTimesOfDay);
    {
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
        for (size_t i = 0; i < props.json().size(); ++i) e.props.push_back(ReadProp(props.Element(i)));
    }
    o.Finish();
    return e;
}

}  // namespace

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

std::vector<eng::Color> ReadColors(const ContentNode& node) {
    if (!node.json().is_array() || node.json().empty()) node.Fail("an array of colours written \"#RRGGBB\"");
    std::vector<eng::Color> out;
    for (size_t i = 0; i < node.json().size(); ++i) out.push_back(ReadColor(node.Element(i)));
    return out;
}

std::string ReadName(const ContentNode& node, const std::vector<std::string>& allowed) {
    std::string text;
    node.Get(text);
    if (std::find(allowed.begin(), allowed.end(), text) == allowed.end()) node.Fail(OneOf(allowed));
    return text;
}

EnvironmentTable ReadEnvironments(const ContentFile& file) {
    EnvironmentTable table;
    ContentObject root(file.root());
    ContentNode envs = Required(root, file.root(), "environments");
    if (!envs.json().is_object() || envs.json().empty()) envs.Fail("an object of named environments");
    for (const auto& [name, value] : envs.json().items()) table.emplace(name, ReadEnvironment(name, envs.Child(name)));
    root.Finish();
    return table;
}

LevelData ReadLevel(const ContentNode& node, const EnvironmentTable& environments) {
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
        level.levelType = kLevelTypeValues[std::find(kLevelTypes.begin(), kLevelTypes.end(), type) - kLevelTypes.begin()];
    }
    o.Read("fogRange", level.fogRange);
    if (level.fogRange.x < 0 || level.fogRange.y <= level.fogRange.x)
        o.Field("fogRange").Fail("[start, end] with 0 <= start < end");
    o.Read("seed", level.seed);
    o.Read("stadium", level.stadium);
    o.Finish();
    return level;
}

std::vector<LevelData> ReadLevelList(const ContentFile& file, const EnvironmentTable& environments, size_t minCount) {
    ContentObject root(file.root());
    ContentNode list = Required(root, file.root(), "levels");
    if (!list.json().is_array() || list.json().size() < minCount)
        list.Fail("an array of at least " + std::to_string(minCount) + " levels");
    std::vector<LevelData> levels;
    for (size_t i = 0; i < list.json().size(); ++i) levels.push_back(ReadLevel(list.Element(i), environments));
    root.Finish();
    return levels;
}

}  // namespace Zolvar
