/*
 * Checks the 2D draw list that the UI builds from its objects: where vertices land, which colour,
 * uv and texture they carry, how they batch into commands and what is left out. A test puts
 * rectangles, images or texts on a canvas, changes them, calls Draw() for a fresh list and
 * compares it with numbers worked out by hand. The canvas centre falls at pixel (310.5, 672) with
 * y growing upwards, so a position in canvas units is halved and added to that point. Sprite and
 * glyph atlases outlive a single Draw(), which is why the atlas tests compare pixels before and
 * after growth.
 */
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace eng;
using test::Rt;

namespace {

// The bounds of what a draw list's commands draw.
Rect Bounds(const DrawList2D& list) {
    // Starting from inverted infinities lets the first vertex set all four sides. A list with no
    // commands gives an infinite rectangle, which fails ExpectRect instead of passing as an empty
    // one.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const DrawCommand2D& cmd : list.commands) {
        // Going through the commands' index ranges counts what would be drawn; a vertex that no
        // command refers to does not widen the bounds.
        for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i) {
            Vector2 p = list.vertices[list.indices[i]].position;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The four sides are checked separately, so a failure tells a wrong position from a wrong size;
// `what` names the case when one test calls this several times.
void ExpectRect(const Rect& r, Rect want, float tolerance, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, tolerance) << what;
    EXPECT_NEAR(r.y, want.y, tolerance) << what;
    EXPECT_NEAR(r.width, want.width, tolerance) << what;
    EXPECT_NEAR(r.height, want.height, tolerance) << what;
}

class Drawing : public test::UiScene {
protected:
    // Half the reference screen: one canvas unit is half a pixel.
    Drawing() : UiScene(621, 1344) {}
    // Builds the list directly, with no frame run first. Tests change a size or a field and call
    // this at once, so they also rely on the build picking up such changes.
    DrawList2D Draw() {
        DrawList2D list;
        ui().BuildDrawList(list);
        return list;
    }
    // Screen width over reference width: 621 / 1242 = 0.5. The height gives the same ratio, 1344 /
    // 2688, so the scaler's match setting makes no difference here.
    static constexpr float kScale = 0.5f;
    // Initialised after the UiScene base, so the screen size and the engine are in place when the
    // canvas is laid out.
    GameObject* canvas = MakeCanvas("Canvas");
};

TEST_F(Drawing, ImagesCoverTheirRectanglesOnTheScreen) {
    Image* simple = MakeImage("Simple", canvas, {-200, 0}, {200, 100});
    simple->setColor({1, 0, 0, 1});
    DrawList2D list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    EXPECT_EQ(list.indices.size(), 6u);
    // The centre is 200 units left, which is 100 pixels, and half the 100 pixel width is 50 more:
    // the left edge is at 310.5 - 150 = 160.5.
    ExpectRect(Bounds(list), {310.5f - 150, 672 - 25, 100, 50}, 1e-3f, "simple");
    EXPECT_EQ(list.vertices[0].color, Color(1, 0, 0, 1));

    simple->type = Image::Type::Filled;
    simple->fillOrigin = Image::FillOrigin::Right;
    simple->fillAmount = 0.25f;
    // A quarter of 100 pixels is 25, kept at the right end, so the strip starts 75 pixels in from
    // the image's left edge.
    ExpectRect(Bounds(Draw()), {310.5f - 150 + 75, 672 - 25, 25, 50}, 1e-3f, "a quarter, filled from the right");

    simple->fillMethod = Image::FillMethod::Radial360;
    simple->fillOrigin = Image::FillOrigin::Top;
    simple->fillClockwise = true;
    // The first quarter turn clockwise from the top sweeps the upper right quadrant: from the
    // image's centre at (210.5, 672), 50 pixels right and 25 up.
    ExpectRect(Bounds(Draw()), {310.5f - 100, 672, 50, 25}, 1e-3f, "a quarter turn clockwise from the top");
    simple->fillAmount = 0;
    EXPECT_TRUE(Draw().commands.empty());
}

TEST_F(Drawing, SlicedPanelsKeepTheirCornersAtAnySize) {
    Image* panel = MakeImage("Panel", canvas, {0, 0}, {400, 100});
    panel->sprite = Sprite::RoundedRect(30);
    panel->type = Image::Type::Sliced;
    DrawList2D list = Draw();
    // Nine slices share a grid of 4 by 4 vertices. They are read row by row below: index 1 is the
    // second column of the first row and index 3 its last column.
    ASSERT_EQ(list.vertices.size(), 16u);
    EXPECT_EQ(list.commands[0].texture, panel->sprite->texture.get());
    // The second column of vertices is one border (31 units) in from the left edge.
    float left = list.vertices[0].position.x;
    EXPECT_NEAR(list.vertices[1].position.x - left, 31 * kScale, 1e-3f);
    EXPECT_NEAR(list.vertices[3].position.x - left, 400 * kScale, 1e-3f);

    Rt(&panel->gameObject()).setSizeDelta({40, 100});  // narrower than two borders: they shrink
    list = Draw();
    // Two borders of 31 units need 62, but the panel has 40, so each gets half of it: 20 units, or
    // 10 pixels. Unshrunk borders would cross over each other.
    EXPECT_NEAR(list.vertices[1].position.x - list.vertices[0].position.x, 20 * kScale, 1e-3f);

    // The sprite's corners are transparent, its middle solid.
    const Texture& t = *panel->sprite->texture;
    const Rect uv = panel->sprite->uv;
    // Maps a fraction of the sprite to a texel of the whole texture through the sprite's uv
    // rectangle. The cast truncates, so a fraction of 1 would land just past the sprite's region.
    auto at = [&](float u, float v) {
        return t.GetPixel(static_cast<int>((uv.x + u * uv.width) * static_cast<float>(t.width())),
                          static_cast<int>((uv.y + v * uv.height) * static_cast<float>(t.height())));
    };
    EXPECT_LT(at(0, 0).a, 0.05f);
    EXPECT_EQ(at(0.5f, 0.5f).a, 1.0f);
}

// Every rounded rectangle and its neighbours in the shared atlas: a big radius is painted smaller yet
// spans its corners, and the atlas growing keeps every sprite on its own pixels.
TEST_F(Drawing, RoundedRectanglesShareOneTextureAndKeepTheirPixels) {
    SpritePtr small = Sprite::RoundedRect(7);
    const Texture& atlas = *small->texture;
    // Reads the uv and the atlas size at the moment of the call. After the atlas has grown, this
    // finds the right texel only if the uvs of earlier sprites were rescaled to the new size.
    auto centre = [&](const Sprite& s) {
        return atlas.GetPixel(static_cast<int>((s.uv.x + s.uv.width * 0.5f) * static_cast<float>(atlas.width())),
                              static_cast<int>((s.uv.y + s.uv.height * 0.5f) * static_cast<float>(atlas.height())));
    };
    std::vector<SpritePtr> all{small};
    // The step of 19 runs from 20 to exactly 400, so the last sprite is the 400 radius checked
    // below.
    for (int radius = 20; radius <= 400; radius += 19) all.push_back(Sprite::RoundedRect(radius));
    for (const SpritePtr& s : all) {
        EXPECT_EQ(s->texture.get(), &atlas);
        EXPECT_EQ(centre(*s).a, 1.0f);
        // The border is in texels; dividing by pixelsPerUnit gives canvas units. No corner may
        // come out smaller than 7, the smallest radius in the list.
        EXPECT_GE(s->border.x / s->pixelsPerUnit, 7.0f);
    }
    const SpritePtr& big = all.back();
    EXPECT_NEAR(big->border.x / big->pixelsPerUnit, 400, 400 * 0.02f) << "a big corner still spans its radius";
    // Painted at full size, a radius of 400 would take a square of 2 * 400 + 2 = 802 texels.
    EXPECT_LE(big->uv.width * static_cast<float>(atlas.width()), 200.0f) << "painted at a capped size";
}

// Painted as fine as the screen shows them: half the density paints about a quarter of the texels,
// yet each corner still spans the radius asked, and radii painted alike are one region.
TEST_F(Drawing, RoundedRectanglesArePaintedAtTheDensityAskedAndDrawnAtTheirRadius) {
    for (float density : {1.0f, 0.5f})
        for (int radius : {6, 39, 40, 90}) {
            SpritePtr s = Sprite::RoundedRect(radius, density);
            const float painted = s->uv.width * static_cast<float>(s->texture->width());
            const float texels = (painted - 2) / 2;  // a square of 2 r + 2
            const std::string what = "radius " + std::to_string(radius) + " at " + std::to_string(density);
            EXPECT_GE(texels, std::min(64.0f, radius * density)) << what << ": never coarser than asked";
            // The radius may be rounded up by about an eighth plus one texel, up to the cap of 64.
            // Radius 39 at density 0.5 needs 19.5 texels and may get up to 22.9; radius 90 at
            // density 1 must get 64.
            EXPECT_LE(texels, std::min(64.0f, radius * density * 1.125f + 1)) << what;
            // The slack is one canvas unit plus the size of one texel in units: for radius 90
            // painted with 64 texels, 1 + 1.4.
            EXPECT_NEAR(s->border.x / s->pixelsPerUnit, radius, 1 + radius / texels) << what << ": spans its radius";
        }
    SpritePtr a = Sprite::RoundedRect(39, 0.5f), b = Sprite::RoundedRect(40, 0.5f);
    // Radii 39 and 40 at half density need 19.5 and 20 texels, near enough to share one painting.
    // Just the scale differs, so each corner is still drawn at its own radius.
    EXPECT_EQ(a->uv.x, b->uv.x);
    EXPECT_EQ(a->uv.y, b->uv.y);
    EXPECT_NE(a->pixelsPerUnit, b->pixelsPerUnit) << "one picture, drawn at two radii";
}

// Pictures of many sizes packed into the shared atlas by their first draw: each lands on pixels of
// its own, keeps them while later ones make the atlas taller, and is left alone until drawn.
TEST_F(Drawing, PicturesGoIntoTheAtlasWhenFirstDrawnAndKeepTheirOwnPixels) {
    struct Shown {
        SpritePtr sprite;
        Color color;
        Image* image;
    };
    std::vector<Shown> shown;
    for (int i = 0; i < 24; ++i) {
        // Widths run within 10 to 299 and heights within 8 to 197, the two changing out of step,
        // so that the packer meets wide, tall and tiny pictures in mixed order.
        const int w = 10 + (i * 37) % 290, h = 8 + (i * 53) % 190;
        // Blue rises by 1/23, about 0.043, from one picture to the next. That is more than the
        // 0.02 allowed below, so a texel taken from any other picture is noticed.
        const Color color(static_cast<float>(i % 5) / 4.0f, static_cast<float>(i % 3) / 2.0f, static_cast<float>(i) / 23.0f, 1);
        auto picture = std::make_shared<Texture>(w, h, [color](Texture& t) {
            for (int y = 0; y < t.height(); ++y)
                for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, color);
        });
        Image* image = MakeImage("Picture" + std::to_string(i), canvas, {0, 0}, {40, 40});
        image->sprite = SpriteAtlas::Shared().AddWhenDrawn(picture, 1);
        // Hidden until its turn, so that each Draw() in the later loop brings in one picture and
        // the atlas grows between additions.
        image->gameObject().SetActive(false);
        shown.push_back({image->sprite, color, image});
    }
    const int heightBefore = SpriteAtlas::Shared().texture()->height();
    ASSERT_TRUE(shown[0].sprite->awaitsAtlas);
    EXPECT_NE(shown[0].sprite->texture, SpriteAtlas::Shared().texture()) << "drawn from its own picture until then";
    for (Shown& s : shown) {
        s.image->gameObject().SetActive(true);
        Draw();
        s.image->gameObject().SetActive(false);
    }
    const Texture& atlas = *SpriteAtlas::Shared().texture();
    EXPECT_GT(atlas.height(), heightBefore) << "the atlas grew on the way";
    // Checked after all the pictures are in, since the aim is that early ones survive the growth
    // caused by later ones.
    for (size_t i = 0; i < shown.size(); ++i) {
        const Sprite& s = *shown[i].sprite;
        ASSERT_FALSE(s.awaitsAtlas);
        ASSERT_EQ(s.texture.get(), &atlas) << "picture " << i;
        // Samples close to the edges would show a neighbour that overlaps the region; 0.99 stays
        // inside, as even for 10 texels it truncates to the last one.
        for (float u : {0.01f, 0.5f, 0.99f})
            for (float v : {0.01f, 0.5f, 0.99f}) {
                const Color c = atlas.GetPixel(static_cast<int>((s.uv.x + u * s.uv.width) * static_cast<float>(atlas.width())),
                                               static_cast<int>((s.uv.y + v * s.uv.height) * static_cast<float>(atlas.height())));
                EXPECT_LT(std::fabs(c.b - shown[i].color.b) + std::fabs(c.r - shown[i].color.r), 0.02f)
                    << "picture " << i << " at " << u << ", " << v;
            }
    }
}

TEST_F(Drawing, GroupsTintsAndActivityDecideWhatIsDrawn) {
    GameObject* popup = MakeRect("Popup", canvas, {0, 0}, {600, 600});
    popup->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* image = MakeImage("Image", popup, {0, 0}, {100, 100});
    image->setColor({1, 1, 1, 0.8f});
    image->setStateTint({0.5f, 0.5f, 0.5f, 1});
    DrawList2D list = Draw();
    ASSERT_EQ(list.vertices.size(), 4u);
    // The colour is multiplied by the state tint, and the alpha also by the group's: 0.8 * 1 * 0.5
    // = 0.4.
    EXPECT_EQ(list.vertices[0].color, Color(0.5f, 0.5f, 0.5f, 0.4f));

    popup->GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(Draw().commands.empty()) << "nothing invisible is sent";
    // Alpha goes back to 1 first, so that the empty list that follows is down to the inactive
    // object alone.
    popup->GetComponent<CanvasGroup>()->alpha = 1;
    image->gameObject().SetActive(false);
    EXPECT_TRUE(Draw().commands.empty());
}

TEST_F(Drawing, CanvasesDrawInSortingOrder) {
    GameObject* top = MakeCanvas("Top", 10);
    MakeImage("High", top, {0, 0}, {100, 100})->setColor(Color::blue());
    MakeImage("Low", canvas, {0, 0}, {100, 100})->setColor(Color::red());
    // A nested canvas that overrides the sorting leaves its root's layer for its own.
    GameObject* nested = MakeRect("Nested", canvas, {0, 0}, {100, 100});
    nested->AddComponent<Canvas>()->overrideSorting = true;
    nested->GetComponent<Canvas>()->sortingOrder = 20;
    MakeImage("Highest", nested, {0, 0}, {100, 100})->setColor(Color::green());
    DrawList2D list = Draw();
    // Three plain images of four vertices each, so vertices 0, 4 and 8 open the first, second and
    // third image drawn. The blue one was created before the red, so creation order would give
    // another result.
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_EQ(list.vertices[0].color, Color::red());
    EXPECT_EQ(list.vertices[4].color, Color::blue());
    EXPECT_EQ(list.vertices[8].color, Color::green());
    EXPECT_EQ(ui().Raycast({310.5f, 672}), &nested->transform().GetChild(0)->gameObject()) << "and is on top for touches";
}

// A popup's canvas over the menu's: what the two draw with one texture is one call, yet a panel of
// the popup that covers a menu button of another texture still comes after it.
TEST_F(Drawing, CanvasesShareDrawCallsButKeepWhatCoversWhat) {
    SpritePtr rounded = Sprite::RoundedRect(20);
    GameObject* popup = MakeCanvas("Popup", 10);
    auto panel = [&](const char* name, GameObject* on, Vector2 at, const SpritePtr& sprite) {
        Image* i = MakeImage(name, on, at, {200, 200});
        i->sprite = sprite;
        return i;
    };
    panel("MenuLeft", canvas, {-400, 0}, rounded);
    panel("MenuPlain", canvas, {0, 800}, nullptr);
    panel("PopupRight", popup, {400, 0}, rounded);
    DrawList2D list = Draw();
    // In drawing order the textures go rounded, none, rounded. PopupRight overlaps nothing drawn
    // in between, so it can join the first call without changing the picture.
    ASSERT_EQ(list.commands.size(), 2u) << "apart: one call per texture";
    EXPECT_EQ(list.commands[0].indexCount, 2u * 6u) << "both rounded panels";

    panel("PopupCover", popup, {0, 800}, rounded)->setColor(Color::blue());
    list = Draw();
    // PopupCover lies exactly over MenuPlain. Joining the first rounded call would put it beneath
    // that panel, so it needs a third call.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].texture, rounded->texture.get());
    EXPECT_EQ(list.commands[1].texture, nullptr) << "the menu's plain panel";
    EXPECT_EQ(list.commands[2].texture, rounded->texture.get()) << "the popup's panel over it";
    EXPECT_EQ(list.vertices[list.indices[list.commands[2].firstIndex]].color, Color::blue());
}

TEST_F(Drawing, RawImagesShowTheirUvRectangle) {
    auto* raw = MakeRect("Pattern", canvas, {0, 0}, {100, 100})->AddComponent<RawImage>();
    raw->texture = std::make_shared<Texture>(4, 4);
    raw->uvRect = {0.25f, 0.5f, 2, 1};  // scrolled and tiled twice across
    DrawList2D list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, raw->texture.get());
    EXPECT_EQ(list.vertices[0].uv, Vector2(0.25f, 0.5f));
    // Vertices 0 and 2 are opposite corners: 0.25 + 2 and 0.5 + 1. The uv goes past 1 unclamped,
    // which is what lets the pattern repeat.
    EXPECT_EQ(list.vertices[2].uv, Vector2(2.25f, 1.5f));
}

TEST_F(Drawing, MasksClipAndDropWhatIsWhollyOutside) {
    GameObject* view = MakeRect("View", canvas, {0, 0}, {400, 400});
    view->AddComponent<RectMask>();
    MakeImage("Half in", view, {200, 0}, {200, 200});
    MakeImage("Out", view, {0, 600}, {200, 200});
    DrawList2D list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].clip.width, 0) << "cut on the geometry, so that it batches";
    // The mask spans x from 210.5 to 410.5 and the image from 360.5 to 460.5, which leaves 50
    // pixels of width and the full height of 100.
    ExpectRect(Bounds(list), {310.5f + 50, 672 - 50, 50, 100}, 1e-3f, "the half inside");
    // The cut keeps the texture where it was: the uv halfway across the image is at the cut.
    float cutU = 0;
    for (const Vertex2D& v : list.vertices)
        if (std::fabs(v.position.x - 410.5f) < 1e-3f) cutU = v.uv.x;
    // If no vertex lies on the cut, cutU stays 0 and this fails too.
    EXPECT_NEAR(cutU, 0.5f, 1e-4f);
}

class TextDrawing : public Drawing {
protected:
    // The fixture's canvas already exists here, but no text does, so a machine without a font
    // skips these tests before any glyph is needed.
    void SetUp() override {
        if (!Font::Default()) GTEST_SKIP() << "no font installed";
    }
    Text* MakeText(const std::string& s, Vector2 size, TextAnchor a = TextAnchor::MiddleCenter) {
        Text* t = MakeRect("Text", canvas, {0, 0}, size)->AddComponent<Text>();
        t->setText(s);
        t->alignment = a;
        // In canvas units: 60 comes to 30 pixels on this screen.
        t->fontSize = 60;
        return t;
    }
};

TEST_F(TextDrawing, GlyphsSitInsideTheirRectangleAsAligned) {
    Text* t = MakeText("Ringer", {800, 200});
    DrawList2D list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, t->font->atlas().get());
    // Six letters, each a quad of six indices.
    EXPECT_EQ(list.indices.size(), 6u * 6u);
    Rect b = Bounds(list);
    // The bounds are those of the glyph quads and not of the text's line box, so centring is
    // checked with a few pixels of slack, more of it vertically.
    EXPECT_NEAR(b.center().x, 310.5f, 3.0f);
    EXPECT_NEAR(b.center().y, 672.0f, 8.0f);
    EXPECT_GT(b.height, 60 * kScale * 0.5f);
    EXPECT_NEAR(t->preferredWidth(), b.width / kScale, 6.0f);

    t->alignment = TextAnchor::UpperLeft;
    b = Bounds(Draw());
    EXPECT_NEAR(b.xMin(), 310.5f - 200, 3.0f);
    EXPECT_LE(b.yMax(), 672.0f + 50);
    // The rectangle's top is at 672 + 50 = 722. The glyphs must stay below it, yet start within
    // one font size, 30 pixels, of it.
    EXPECT_GT(b.yMax(), 672.0f + 50 - 60 * kScale);
    t->alignment = TextAnchor::LowerRight;
    b = Bounds(Draw());
    EXPECT_NEAR(b.xMax(), 310.5f + 200, 3.0f);
    EXPECT_GE(b.yMin(), 672.0f - 50);
}

TEST_F(TextDrawing, LongTextWrapsOrShrinksToFit) {
    Text* t = MakeText("a long line of words that cannot fit", {400, 600}, TextAnchor::UpperLeft);
    EXPECT_GT(t->lineCount(), 2);
    Rect b = Bounds(Draw());
    EXPECT_LE(b.width, 400 * kScale + 1);

    t->wrap = false;
    EXPECT_EQ(t->lineCount(), 1);
    t->bestFit = true;
    t->bestFitMinSize = 10;
    t->bestFitMaxSize = 60;
    Draw();
    // Read after a draw, once the text has been laid out. On a single line, 60 is too wide for the
    // 400 units, so the fit must settle lower without passing the minimum of 10.
    EXPECT_LT(t->resolvedFontSize(), 60);
    EXPECT_GE(t->resolvedFontSize(), 10);
    EXPECT_LE(Bounds(Draw()).width, 400 * kScale + 1);

    t->setText("line one\nline two");
    t->bestFit = false;
    // Wrapping is still off, so the second line comes from the newline character alone.
    EXPECT_EQ(t->lineCount(), 2);
}

TEST_F(TextDrawing, OutlinesAndAccentsAreDrawn) {
    Text* t = MakeText("Zoé", {600, 200});
    // Three glyphs, although the accented letter takes two bytes in UTF-8; a glyph per byte would
    // give four.
    EXPECT_EQ(Draw().indices.size(), 3u * 6u);
    t->effect = Text::Effect::Outline;
    t->effectColor = Color::black();
    DrawList2D list = Draw();
    // Four outline copies and the letters themselves make five layers of three glyphs: 90 indices.
    ASSERT_EQ(list.indices.size(), 5u * 3u * 6u);
    EXPECT_EQ(list.vertices.front().color, Color::black()) << "the outline goes under the letters";
    EXPECT_EQ(list.vertices.back().color, Color::white());
}

// A shop-like screen: a background, and 50 buttons of a rounded panel with a label each.
TEST_F(TextDrawing, AScreenOfWidgetsBatchesIntoAHandfulOfDrawCalls) {
    MakeImage("Background", canvas, {0, 0}, {1242, 2688})->setColor({0.2f, 0.3f, 0.5f, 1});
    SpritePtr rounded = Sprite::RoundedRect(24);
    for (int i = 0; i < 50; ++i) {
        // Five columns 225 apart and rows 220 apart; item 7 is in column 2 of row 1, at (0, 880).
        // Buttons of 200 by 180 leave gaps, so no panel covers another's label and like textures
        // can be gathered.
        Vector2 at{-450.0f + static_cast<float>(i % 5) * 225, 1100.0f - static_cast<float>(i / 5) * 220};
        Button* b = MakeButton("Item" + std::to_string(i), canvas, at, {200, 180});
        b->GetComponent<Image>()->sprite = rounded;
        b->GetComponent<Image>()->type = Image::Type::Sliced;
        // As a child of its button, each label follows its panel in the hierarchy. The natural
        // order thus alternates between two textures, and a call for each change would come to
        // about a hundred.
        Text* label = MakeRect("Label", &b->gameObject(), {0, 0}, {200, 180})->AddComponent<Text>();
        label->setText(std::to_string(i * 25));
        label->alignment = TextAnchor::MiddleCenter;
        label->setColor(Color::black());
    }
    engine.RunFrame();
    DrawList2D list = Draw();
    std::cout << "[ draw calls ] 1 background + 50 buttons with labels: " << list.commands.size() << "\n";
    EXPECT_LE(list.commands.size(), 4u);
    // Every label still lands over its own panel: texts come after the panels they cover.
    ASSERT_GE(list.commands.size(), 3u);
    EXPECT_EQ(list.commands.back().texture, Font::Default()->atlas().get());
}

// A text drawn before another that makes the atlas grow still samples its own glyphs: every text of
// a frame is laid out before any takes its uvs.
TEST_F(TextDrawing, TextsKeepTheirGlyphsWhenALaterTextGrowsTheAtlas) {
    Text* first = MakeText("Ringer", {800, 200});
    Text* later = MakeRect("Later", canvas, {0, -400}, {1200, 400})->AddComponent<Text>();
    later->setText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    later->wrap = true;
    const Texture& atlas = *first->font->atlas();
    // Atlas pixels of the first text's glyph corners, as drawn.
    auto corners = [&](const DrawList2D& list) {
        std::vector<Vector2> out;
        for (size_t v = 0; v < 6u * 4u && v < list.vertices.size(); ++v)
            out.push_back({list.vertices[v].uv.x * static_cast<float>(atlas.width()),
                           list.vertices[v].uv.y * static_cast<float>(atlas.height())});
        return out;
    };
    // Each new size needs new glyphs, which fill the atlas until one pass makes it taller.
    for (int size = 200; size < 400; size += 7) {
        later->gameObject().SetActive(false);
        const std::vector<Vector2> before = corners(Draw());
        const int height = atlas.height();
        later->gameObject().SetActive(true);
        later->fontSize = size;
        const std::vector<Vector2> after = corners(Draw());
        // Without growth during this draw, the pass proves nothing, so a larger size is tried.
        if (atlas.height() == height) continue;
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(after[i].x, before[i].x, 1e-2f) << "corner " << i;
            EXPECT_NEAR(after[i].y, before[i].y, 1e-2f) << "corner " << i;
        }
        return;
    }
    // Reached when no size made the atlas grow; passing here would hide that the comparison never
    // ran.
    FAIL() << "the atlas never grew";
}

TEST_F(TextDrawing, OverlapsKeepTheirOrderAcrossTextures) {
    Text* under = MakeText("under", {600, 200});
    Image* cover = MakeImage("Cover", canvas, {0, 0}, {600, 200});
    cover->sprite = Sprite::RoundedRect(10);
    DrawList2D list = Draw();
    // The panel comes later in the hierarchy and covers the text, so the text must go first: the
    // reverse of the screen of buttons, where labels end up last. A fixed order by texture would
    // break one of the two.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, under->font->atlas().get());
    EXPECT_EQ(list.commands[1].texture, cover->sprite->texture.get());
}

}  // namespace
