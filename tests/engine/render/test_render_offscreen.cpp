// Real OpenGL pixels without a display: SDL's offscreen driver over EGL (Mesa). Each test runs on
// desktop GL and on GLES, and skips where no context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgramCache.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlScene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>
#pragma GCC diagnostic pop

using namespace eng;

namespace {

// kSky is mostly blue and kBoard mostly red, 0.8 apart by Diff's measure, so a tolerance of a few
// hundredths can't take one for the other.
constexpr Color kSky{0.2f, 0.5f, 0.9f};
constexpr Color kBoard{0.85f, 0.25f, 0.1f};

// Takes the largest gap in red, green or blue and ignores alpha. The usual limit of 0.02 is about
// five steps of an 8-bit channel (0.02 * 255 = 5.1), which leaves room for rounding on the way
// through the GPU.
float Diff(Color a, Color b) { return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}); }
// A plain mean of the channels, not weighted for the eye. It serves to compare shades of the same
// grey and to tell a drawn pixel from a black one.
float Brightness(Color c) { return (c.r + c.g + c.b) / 3.0f; }

// GoogleTest builds a new fixture for each test, so every test starts with its own engine, window
// and empty scene. The bool parameter picks GLES when true and desktop GL when false.
class Offscreen : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        WindowOptions o;
        o.width = 90;
        o.height = 160;
        o.offscreen = true;
        o.gles = GetParam();
        o.screenshotPath = screenshot;
        // Only a test that runs at least two frames can count on finding the screenshot.
        o.screenshotFrame = 2;
        renderer = InstallWindowAndRenderer(engine, o);
        // A skip in SetUp keeps the test body from running, so the bodies use renderer without a
        // null check. TearDown still runs after a skip.
        if (!renderer) GTEST_SKIP() << "no OpenGL context offscreen";
    }
    void TearDown() override {
        // remove returns false for a file that isn't there instead of throwing, so tests that end
        // before a screenshot is written pass through here too.
        std::filesystem::remove(screenshot);
        // The screen size and the log's echo are static and outlive the fixture, so they are set
        // again here for whatever test runs next in the same process.
        Screen::SetSize(540, 1170);
        Log::SetEcho(true);
    }
    // Takes fractions of the frame, with (0, 0) the bottom-left pixel and (1, 1) the top-right
    // one. Scaling by size minus one keeps 1.0 inside the picture: at a width of 90, 1.0 gives
    // column 89 and 0.5 gives 44.5, cut to 44.
    Color Pixel(const Texture& frame, float fx, float fy) const {
        return frame.GetPixel(static_cast<int>(fx * static_cast<float>(frame.width() - 1)),
                              static_cast<int>(fy * static_cast<float>(frame.height() - 1)));
    }
    Camera* MainCamera(Vector3 pos, Vector3 lookAt) {
        GameObject* go = GameObject::Create("Main Camera");
        go->setTag("MainCamera");
        go->transform().setPosition(pos);
        // LookAt works out the rotation from where the transform stands, so the position has to be
        // set first.
        go->transform().LookAt(lookAt);
        return go->AddComponent<Camera>();
    }
    // Gives each model a material of its own, so a test can change one without touching the
    // others. The mesh's name is read before the pointer is moved into the filter; after the move,
    // mesh is null.
    MeshRenderer* Model(MeshPtr mesh, Color color, Vector3 pos) {
        GameObject* go = GameObject::Create(mesh->name);
        go->transform().setPosition(pos);
        go->AddComponent<MeshFilter>(std::move(mesh));
        return go->AddComponent<MeshRenderer>(std::make_shared<Material>(color));
    }
    // Angles are in degrees, and a positive x tilts the light downwards: {55, 0, 0} shines 55
    // degrees below the horizon towards +z.
    void Sun(Vector3 euler) {
        GameObject* go = GameObject::Create("Sun");
        go->transform().setEulerAngles(euler);
        go->AddComponent<Light>();
    }

    // The process id keeps test programs running side by side from overwriting each other's
    // picture. Tests within one process share the name, which works because they run in turn and
    // TearDown removes the file.
    const std::string screenshot = (std::filesystem::temp_directory_path() /
                                    ("render_test_" + std::to_string(::getpid()) + ".png")).string();
    Engine engine;
    Renderer* renderer = nullptr;
};

TEST_P(Offscreen, BoardSceneShowsSkyAtTheTopAndTheBoardAtTheCentre) {
    auto* settings = GameObject::Create("Level")->AddComponent<RenderSettings>();
    // With the same colour at the top and the horizon the sky has no gradient between them, so the
    // expected pixel doesn't depend on the exact height sampled.
    settings->skyTopColor = settings->skyHorizonColor = kSky;
    settings->fog = true;
    settings->fogColor = Color(0.9f, 0.9f, 0.9f);
    settings->fogStartDistance = 3;
    settings->fogEndDistance = 12;
    Sun({50, -30, 0});
    // A board's top: a plate with a hole, its back raised.
    HoledPlateShape plate{.width = 0.61f, .length = 1.22f, .thickness = 0.02f, .holeRadius = 0.076f, .holeCenter = {0, 0.38f}};
    MeshRenderer* board = Model(Meshes::HoledPlate(plate), Color(0.5f, 0.35f, 0.2f), {0, 0.2f, 0.6f});
    board->transform().setLocalRotation(Quaternion::Euler(-9.4f, 0, 0));
    board->materials = {std::make_shared<Material>(kBoard), std::make_shared<Material>(Color(0.5f, 0.35f, 0.2f))};
    // The hole's centre is given in the plate's own plane, so its second coordinate becomes local
    // z. The point is taken after the tilt is set and follows it: about (0, 0.26, 0.97) in the
    // world, a little above the plate's own height of 0.2.
    const Vector3 hole = board->transform().TransformPoint({0, 0, 0.38f});
    Model(Meshes::RoundedBox({0.15f, 0.04f, 0.15f}, 0.02f), Color(0.1f, 0.3f, 0.9f), hole + Vector3{0.15f, 0.05f, -0.3f});
    // A far ground plane sinks into the fog.
    MeshRenderer* ground = Model(Meshes::Plane(400, 400), Color(0.2f, 0.6f, 0.2f), {0, 0, 0});
    ground->castShadows = false;
    // Halfway between the world origin and a point just above the hole, about (0, 0.18, 0.49),
    // which lies on the board's surface. The camera stands about 2.26 units from it, nearer than
    // the fog's start at 3, so the centre pixel is free of fog.
    Vector3 middle = (hole + Vector3{0, 0.1f, 0}) * 0.5f;
    MainCamera(middle + Vector3{0, 0.5f, -2.2f}, middle);

    engine.RunFrames(2);
    Texture frame = renderer->ReadPixels();
    ASSERT_EQ(frame.width(), 90);
    ASSERT_EQ(frame.height(), 160);
    EXPECT_LT(Diff(Pixel(frame, 0.5f, 1.0f), kSky), 0.02f) << "sky at the top";
    Color centre = Pixel(frame, 0.5f, 0.5f);
    // Light changes the board's shade, so the test asks for a clear lead of red instead of an
    // exact colour. The material's red is 3.4 times its green (0.85 to 0.25), well over the 1.8
    // required.
    EXPECT_GT(centre.r, 0.35f) << "the board's red at the centre";
    EXPECT_GT(centre.r, centre.g * 1.8f);
    EXPECT_GT(centre.r, centre.b * 1.8f);
    // Far ground just below the horizon is lost in the fog.
    EXPECT_LT(Diff(Pixel(frame, 0.02f, 0.66f), Color(0.9f, 0.9f, 0.9f)), 0.05f);

    // The screenshot of frame 2 is the same picture with the top row first.
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes each pixel four bytes whatever the file holds, so the first
    // three bytes are the red, green and blue of the top-left pixel. In GetPixel, by contrast, row
    // 0 is the bottom.
    unsigned char* png = stbi_load(screenshot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 90);
    Color top = Color::FromBytes(png[0], png[1], png[2]);
    stbi_image_free(png);
    EXPECT_LT(Diff(top, kSky), 0.02f);
}

TEST_P(Offscreen, ObjectsCastShadowsOnTheGround) {
    GameObject::Create("Level")->AddComponent<RenderSettings>();
    Sun({55, 0, 0});  // from the front, down and away along +z
    Model(Meshes::Plane(20, 20), Color(0.8f, 0.8f, 0.8f), {0, 0, 0})->castShadows = false;
    Model(Meshes::Box({0.5f, 0.5f, 0.5f}), Color(0.8f, 0.8f, 0.8f), {0, 1, 0});
    Camera* cam = MainCamera({0, 8, 0}, {0, 0, 0});
    // Looking straight down is parallel to the usual up direction, which leaves LookAt without a
    // definite roll. The explicit rotation replaces its result.
    cam->transform().setRotation(Quaternion::Euler(90, 0, 0));
    engine.RunFrames(1);
    Texture frame = renderer->ReadPixels();
    // Where the light through the box's centre meets the ground.
    float along = 1.0f / std::tan(55.0f * Mathf::Deg2Rad);
    // The box's centre is 1 above the ground and 1 / tan(55°) is about 0.70, so the sample sits at
    // z = 0.70. The shadow runs from about 0.28 to 1.13 there, and the box, only 0.25 deep to
    // either side, doesn't hide the spot from above.
    Vector3 shadow = cam->WorldToScreenPoint({0, 0, along});
    Vector3 lit = cam->WorldToScreenPoint({2, 0, -2});
    Color inShadow = frame.GetPixel(static_cast<int>(shadow.x), static_cast<int>(shadow.y));
    Color inLight = frame.GetPixel(static_cast<int>(lit.x), static_cast<int>(lit.y));
    // Both samples lie on the same grey plane, so only the shadow sets them apart. The limit is
    // relative because a shadowed spot need not be black.
    EXPECT_LT(Brightness(inShadow), Brightness(inLight) * 0.75f);
}

// A yard of small parts that share a material: drawn one by one, drawn together by the renderer, and
// merged once as still scenery, the picture stays the same while the draw calls drop.
TEST_P(Offscreen, SmallPartsOfOneMaterialDrawTogetherAndLookTheSame) {
    GameObject::Create("Level")->AddComponent<RenderSettings>();
    Sun({55, 20, 0});
    Model(Meshes::Plane(20, 20), Color(0.8f, 0.8f, 0.8f), {0, 0, 0})->castShadows = false;
    GameObject* yard = GameObject::Create("Yard");
    const MaterialPtr shared = std::make_shared<Material>(Color(0.9f, 0.4f, 0.1f));
    std::vector<MeshRenderer*> parts;
    // Lays out a grid of four columns and three rows, with heights and turns that vary so that a
    // transform lost in merging would show. Part 7, for example, stands at x = 1.5, z = 0, is 0.45
    // high and is turned by 105 degrees.
    for (int i = 0; i < 12; ++i) {
        MeshRenderer* r = Model(Meshes::Box({0.4f, 0.3f + 0.05f * static_cast<float>(i % 4), 0.4f}), Color::white(),
                                {-1.5f + static_cast<float>(i % 4), 0.3f, -1 + static_cast<float>(i / 4)});
        r->transform().SetParent(&yard->transform());
        r->transform().setLocalRotation(Quaternion::Euler(0, 15.0f * static_cast<float>(i), 0));
        parts.push_back(r);
    }
    MainCamera({0, 5, -4}, {0, 0, 0});
    auto draw = [&] {
        engine.RunFrame();
        return std::make_pair(renderer->ReadPixels(), renderer->stats().drawCalls);
    };
    // Copies look the same but are separate material objects, so the renderer has no shared
    // material to join the parts by. This round must come before Combine, which merges the parts.
    for (MeshRenderer* r : parts) r->materials = {std::make_shared<Material>(*shared)};
    const auto [alone, aloneCalls] = draw();
    for (MeshRenderer* r : parts) r->materials = {shared};
    const auto [together, togetherCalls] = draw();
    EXPECT_EQ(StaticBatching::Combine(*yard), 12);
    const auto [merged, mergedCalls] = draw();
    // Twelve calls becoming one is a drop of 11; whatever else the frame draws counts the same on
    // both sides.
    EXPECT_EQ(togetherCalls, aloneCalls - 11) << "the twelve parts in one call";
    EXPECT_EQ(mergedCalls, togetherCalls);
    int differing = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x) {
            const Color a = alone.GetPixel(x, y);
            if (Diff(a, together.GetPixel(x, y)) > 0.04f || Diff(a, merged.GetPixel(x, y)) > 0.04f) ++differing;
        }
    // At 90 by 160 this allows 72 of 14400 pixels to differ, since edges may fall slightly
    // differently when vertices reach the screen by another route.
    EXPECT_LE(differing, alone.width() * alone.height() / 200) << "pixels that differ";
    // Three empty pictures would also match each other, so this makes sure there was something to
    // compare.
    EXPECT_GT(Brightness(Pixel(alone, 0.5f, 0.45f)), 0) << "the yard is in view";
}

// Draws a solid quad over the given pixels (origin bottom-left).
void Quad(DrawList2D& list, Rect r, Color c, const Texture* tex = nullptr, Rect clip = {}) {
    // Indices count from the start of the shared vertex list, so the offset must be read before
    // the new corners are added. A second quad gets base 4 and the indices 4, 5, 6, 4, 6, 7.
    auto base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.push_back({{r.xMin(), r.yMin()}, {0, 0}, c});
    list.vertices.push_back({{r.xMax(), r.yMin()}, {1, 0}, c});
    list.vertices.push_back({{r.xMax(), r.yMax()}, {1, 1}, c});
    list.vertices.push_back({{r.xMin(), r.yMax()}, {0, 1}, c});
    auto first = static_cast<uint32_t>(list.indices.size());
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // The command holds a bare texture pointer, so the caller keeps the texture alive until the
    // frame is drawn. The default, empty clip leaves the quad whole.
    list.commands.push_back({tex, first, 6, clip, false});
}

TEST_P(Offscreen, OverlayPanelsLandWhereTheirPixelsSayAtTwoWindowSizes) {
    auto checks = Textures::Checks(2, 2, Color::green(), Color::blue(), 2);  // green at the bottom-left
    // Nearest filtering keeps the texels from blending, so the samples below read pure green and
    // pure blue.
    checks->filter = Texture::Filter::Nearest;
    Subscription panel = renderer->AddOverlaySource([&](DrawList2D& list, Vector2 size) {
        // At 90 by 160 this panel covers x from 22.5 to 67.5 and y from 80 to 120. The samples
        // below hit it at (44, 98) and miss it at (44, 71) and (71, 98).
        Quad(list, {size.x * 0.25f, size.y * 0.5f, size.x * 0.5f, size.y * 0.25f}, Color::red());
        Quad(list, {0, 0, size.x * 0.5f, size.y * 0.25f}, Color::white(), checks.get());
        // Clipped to its left half.
        Quad(list, {size.x * 0.5f, size.y * 0.8f, size.x * 0.5f, size.y * 0.2f}, Color::yellow(), nullptr,
             {size.x * 0.5f, 0, size.x * 0.25f, size.y});
    });
    for (Vector2 size : {Vector2{90, 160}, Vector2{200, 120}}) {
        renderer->window().SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        engine.RunFrame();
        Texture frame = renderer->ReadPixels();
        ASSERT_EQ(frame.width(), static_cast<int>(size.x));
        EXPECT_LT(Diff(Pixel(frame, 0.5f, 0.62f), Color::red()), 0.02f);
        EXPECT_LT(Diff(Pixel(frame, 0.5f, 0.45f), Color::black()), 0.02f) << "below the panel";
        EXPECT_LT(Diff(Pixel(frame, 0.8f, 0.62f), Color::black()), 0.02f) << "right of the panel";
        EXPECT_LT(Diff(Pixel(frame, 0.1f, 0.05f), Color::green()), 0.02f) << "texture row 0 at the bottom";
        EXPECT_LT(Diff(Pixel(frame, 0.4f, 0.05f), Color::blue()), 0.02f);
        EXPECT_LT(Diff(Pixel(frame, 0.6f, 0.9f), Color::yellow()), 0.02f);
        EXPECT_LT(Diff(Pixel(frame, 0.9f, 0.9f), Color::black()), 0.02f) << "clipped away";
    }
    // One call for each of the three quads: the figure is for the last frame alone, not the sum
    // over both window sizes.
    EXPECT_EQ(renderer->stats().overlayDrawCalls, 3);
    panel.Reset();
    engine.RunFrame();
    EXPECT_EQ(renderer->stats().overlayDrawCalls, 0);
}

TEST_P(Offscreen, ItemIconDrawnOnceIntoARenderTextureOutlivesItsModel) {
    auto icon = std::make_shared<RenderTexture>(32, 32);
    Camera* cam = MainCamera({0, 0, -3}, {0, 0, 0});
    // The helper tags its camera as the main one, a role that the icon's camera must not take.
    cam->gameObject().setTag("Untagged");
    cam->targetTexture = icon;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::clear();
    cam->setEnabled(false);  // draws only when asked
    MeshRenderer* box = Model(Meshes::Box({1, 1, 1}), Color(0.9f, 0.6f, 0.1f), {0, 0, 0});
    // Unlit, the box shows its material's colour as it is, so the icon can be checked closely
    // without a light in the scene.
    box->materials[0]->lit = false;
    cam->Render();
    // The picture is drawn by now, so whatever later frames show of the box can only come from the
    // render texture.
    Destroy(&box->gameObject());
    Subscription show = renderer->AddOverlaySource([&](DrawList2D& list, Vector2 size) {
        Quad(list, {0, 0, size.x, size.y}, Color::white(), icon->texture().get());
    });
    engine.RunFrames(2);
    Texture frame = renderer->ReadPixels();
    EXPECT_LT(Diff(Pixel(frame, 0.5f, 0.5f), Color(0.9f, 0.6f, 0.1f)), 0.02f);
    EXPECT_LT(Diff(Pixel(frame, 0.02f, 0.02f), Color::black()), 0.02f) << "transparent around the model";
}

// A picture painted on first use: not painted until drawn, shown as painted, its CPU copy freed once
// uploaded and painted anew, the same, when read again.
TEST_P(Offscreen, APaintedPictureIsPaintedWhenFirstDrawnAndKeptOnTheGpuOnly) {
    int paints = 0;
    auto picture = std::make_shared<Texture>(4, 4, [&](Texture& t) {
        ++paints;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t.SetPixel(x, y, Color::green());
    });
    const uint64_t version = picture->version();
    Subscription show = renderer->AddOverlaySource([&](DrawList2D& list, Vector2 size) {
        Quad(list, {0, 0, size.x, size.y}, Color::white(), picture.get());
    });
    EXPECT_EQ(paints, 0);
    engine.RunFrames(2);
    EXPECT_EQ(paints, 1) << "painted once, for its upload";
    EXPECT_LT(Diff(Pixel(renderer->ReadPixels(), 0.5f, 0.5f), Color::green()), 0.02f);
    EXPECT_EQ(picture->version(), version) << "painting is no edit: no second upload";
    // This read is what paints the picture again, so it has to come before the count of two is
    // checked.
    EXPECT_EQ(picture->GetPixel(1, 1), Color::green());
    EXPECT_EQ(paints, 2) << "the CPU copy was dropped after the upload";
    engine.RunFrame();
    EXPECT_EQ(paints, 2) << "the GPU copy is still current";
}

TEST_P(Offscreen, AnImageLetGoByTheGpuReadsClearedWithLaterWritesOnTop) {
    auto atlas = std::make_shared<Texture>(4, 4, Color::red());
    atlas->leavesPixelsOnGpu = true;
    Subscription show = renderer->AddOverlaySource([&](DrawList2D& list, Vector2 size) {
        Quad(list, {0, 0, size.x, size.y}, Color::white(), atlas.get());
    });
    engine.RunFrames(2);
    ASSERT_NE(atlas->keeper(), nullptr) << "once shown, the GPU holds the only copy";

    renderer->LetKeptPixelsGo();  // as at the end of a run: nothing is read back
    EXPECT_EQ(atlas->keeper(), nullptr);
    const uint8_t blue[4] = {0, 0, 255, 255};
    // Writes the single pixel at column 1, row 2. With no pixels left on the CPU or the GPU, the
    // texture must first make a whole cleared buffer of 4 * 4 * 4 = 64 bytes to put it in.
    atlas->WriteRegion(1, 2, 1, 1, blue);
    ASSERT_EQ(atlas->pixels().size(), 4u * 4 * 4);
    EXPECT_EQ(atlas->GetPixel(0, 0), Color::clear()) << "what only the GPU held is gone, not garbage";
    EXPECT_EQ(atlas->GetPixel(1, 2), Color::FromBytes(0, 0, 255, 255));
    engine.RunFrame();  // drawn again, it is uploaded afresh
    EXPECT_NE(atlas->keeper(), nullptr);
    EXPECT_EQ(atlas->GetPixel(1, 2), Color::FromBytes(0, 0, 255, 255)) << "and read back from the new upload";
}

// The screen's target: multisampled ones go without a resolved texture (copied straight to the
// window, or into a copy made for a read), plain ones are their own picture; none is made anew for
// a frame of the same size.
TEST_P(Offscreen, TargetsWithoutAResolvedTextureReadBackWhatWasDrawnAndLastFromFrameToFrame) {
    // Zero samples gives the plain target and the renderer's own count the multisampled one. The
    // calls need the GL context that SetUp made.
    for (int samples : {0, renderer->msaaSamples()}) {
        GlTarget target;
        target.Ensure(24, 16, samples, false);
        EXPECT_EQ(target.resolved(), samples == 0) << samples << " samples";
        const GLuint texture = target.colorTexture();
        target.Ensure(24, 16, samples, false);
        EXPECT_EQ(target.colorTexture(), texture) << samples << " samples: kept for a frame of the same size";
        target.BindForDrawing();
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        std::vector<uint8_t> rows;
        target.ReadPixels(rows);
        ASSERT_EQ(rows.size(), 24u * 16 * 4);
        // Byte 1 is the green of the first pixel, and the byte four from the end is the red of the
        // last, so both ends of the 1536 bytes are checked against the clear colour.
        EXPECT_EQ(rows[1], 255) << samples << " samples";
        EXPECT_EQ(rows[rows.size() - 4], 0) << samples << " samples";
    }
}

// A frame with nothing in it reads back black at the window's size (the screen's target is made only
// once something is drawn into it), and the first frame that draws shows what it drew.
TEST_P(Offscreen, AFrameWithNothingDrawnIsBlackAndTheNextDrawnOneShows) {
    engine.RunFrames(1);
    Texture blank = renderer->ReadPixels();
    ASSERT_EQ(blank.width(), 90);
    ASSERT_EQ(blank.height(), 160);
    for (float f : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(Pixel(blank, f, f), Color(0, 0, 0, 1)) << f;
    auto* settings = GameObject::Create("Level")->AddComponent<RenderSettings>();
    // The camera looks level, so the horizon crosses the middle of the picture and the sampled row
    // 79 of 160 lies just below it. That is why the ground colour is set as well.
    settings->skyTopColor = settings->skyHorizonColor = settings->skyGroundColor = kSky;
    MainCamera({0, 1, -3}, {0, 1, 0});
    engine.RunFrames(1);
    EXPECT_LT(Diff(Pixel(renderer->ReadPixels(), 0.5f, 0.5f), kSky), 0.02f);
}

// The programs a start links are kept as the driver's binaries and linked from them at the next start;
// a blob that is damaged, cut short or from another driver, or a binary the driver refuses, is
// ignored and written anew, and the programs still build.
TEST_P(Offscreen, ShaderProgramsAreKeptAndABadKeptFileIsIgnoredAndWrittenAnew) {
    // Plays the part of the kept file: empty means there is none yet, and the store's two
    // functions read and replace it while counting the writes.
    std::optional<std::string> blob;
    int writes = 0;
    const ProgramStore store{[&] { return blob; }, [&](const std::string& bytes) {
                                 blob = bytes;
                                 ++writes;
                             }};
    GlResources resources;
    // Each call acts as one start, with a new scene and a new cache that find earlier programs
    // through blob. It uses EXPECT because ASSERT can't return from a lambda that gives back a
    // value.
    auto build = [&] {
        GlScene scene(resources);
        GlProgramCache cache(store);
        std::string error;
        EXPECT_TRUE(scene.Build(GetParam(), cache, error)) << error;
        return cache.enabled();
    };
    if (!build()) GTEST_SKIP() << "the driver hands out no program binaries";
    ASSERT_EQ(writes, 1);
    // A copy, because later builds overwrite blob while the damaged versions are still made from
    // the good one.
    const std::string good = *blob;
    const auto kept = GlProgramCache::Parse(good, GlProgramCache::DriverKey());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), 4u);
    build();
    EXPECT_EQ(writes, 1) << "a start with every program kept writes nothing";

    auto refused = *kept;
    // XOR with a non-zero value is sure to change the byte. Serialising the result again keeps the
    // file itself well formed, so the damage sits in the binaries and not in the layout around
    // them.
    for (auto& [hash, binary] : refused) binary.bytes[binary.bytes.size() / 2] ^= 0x5a;
    auto oneLess = *kept;
    oneLess.erase(oneLess.begin());
    // The first four cases spoil the file as a whole; the last three are properly serialised, but
    // with the wrong driver key, altered binaries or only three of the four programs.
    const struct {
        const char* what;
        std::string blob;
    } kBad[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 9)},
        {"a byte too many", good + "x"},
        {"not a kept file", std::string(good.size(), 'R')},
        {"another driver's", GlProgramCache::Serialise(*kept, "Other vendor\nOther GPU\n1.0")},
        {"binaries the driver refuses", GlProgramCache::Serialise(refused, GlProgramCache::DriverKey())},
        {"a program missing", GlProgramCache::Serialise(oneLess, GlProgramCache::DriverKey())},
    };
    for (const auto& bad : kBad) {
        blob = bad.blob;
        writes = 0;
        build();
        // One write however many programs had to be built again, since all of them go into a
        // single blob.
        EXPECT_EQ(writes, 1) << bad.what;
        const auto again = GlProgramCache::Parse(blob.value_or(""), GlProgramCache::DriverKey());
        EXPECT_TRUE(again && again->size() == 4u) << bad.what;
    }
}

// The names become part of each test's full name, so a filter such as *GLES3 picks one API.
// GoogleTest accepts only letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(Gl, Offscreen, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GLES3" : "GL33"; });

}  // namespace
