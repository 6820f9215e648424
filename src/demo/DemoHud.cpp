/*
 * Builds a canvas of nested boxes once in Awake and refreshes the few changing parts in Update.
 * Awake keeps pointers to two score slots and to the gauge's fill, and Update relies on them. The
 * slots mirror the scores that BagThrows writes, polled each frame, while the gauge follows the
 * clock and not a throw. The other panels and labels stay as they were built.
 */
#include "demo/DemoHud.h"

#include <string>

#include "demo/BagThrows.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace demo {

namespace {

constexpr Color kUnscored{1, 1, 1, 0.35f}, kScored{1.0f, 0.85f, 0.2f, 1.0f};

// A rectangle under parent, anchored and pivoted at `anchor`, in canvas units.
RectTransform& Box(Transform& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    // CreateWith gives the new object a RectTransform as its transform, which is what makes this
    // downcast valid.
    auto& r = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent)->transform());
    // With both anchors on one point the size delta is the size itself, and with the pivot there
    // too the position is the gap from that point of the parent: anchor {1, 0.5} with x = -50
    // leaves 50 units between the box and the parent's right edge.
    r.setAnchors(anchor, anchor);
    r.setPivot(anchor);
    r.setAnchoredPosition(position);
    r.setSizeDelta(size);
    return r;
}

Image& Panel(RectTransform& r, Color color, int radius) {
    auto* image = r.gameObject().AddComponent<Image>();
    image->sprite = Sprite::RoundedRect(radius);
    // Slicing keeps the corners at their radius while the middle stretches to the size of the box.
    image->type = Image::Type::Sliced;
    image->setColor(color);
    return *image;
}

Text& Label(RectTransform& r, const char* text, int size) {
    auto* label = r.gameObject().AddComponent<Text>();
    label->font = Font::Default();
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->effect = Text::Effect::Shadow;
    label->effectDistance = {3, -4};
    label->setText(text);
    return *label;
}

}  // namespace

void DemoHud::Awake() {
    GameObject* root = GameObject::CreateWith<RectTransform>("HUD", &transform());
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();  // laid out for the 1242 x 2688 reference portrait screen
    Transform& canvas = root->transform();

    RectTransform& bar = Box(canvas, "Score Bar", {0.5f, 1}, {0, -40}, {1190, 270});
    Panel(bar, Color(0.07f, 0.09f, 0.2f, 0.5f), 70);
    const Color sides[2] = {{0.25f, 0.55f, 1.0f, 0.95f}, {1.0f, 0.35f, 0.35f, 0.95f}};
    const char* names[2] = {"YOU", "RIVAL"};
    for (int side = 0; side < 2; ++side) {
        // Side 0 hangs on the bar's left edge and side 1 on its right, each moved 30 inwards. Two
        // cards of 550 and two margins of 30 leave a gap of 30 in the bar's 1190.
        Vector2 anchor{static_cast<float>(side), 0.5f};
        RectTransform& card = Box(bar, "Card", anchor, {side == 0 ? 30.0f : -30.0f, 0}, {550, 210});
        Panel(card, sides[side], 50);
        Label(Box(card, "Name", {0.5f, 1}, {0, -10}, {500, 70}), names[side], 46);
        for (int slot = 0; slot < 4; ++slot) {
            // A step of 122 leaves 22 between slots: the left edges are at 40, 162, 284 and 406,
            // and the last slot ends at 506 of the card's 550.
            RectTransform& r = Box(card, "Slot", {0, 0}, {40 + static_cast<float>(slot) * 122, 22}, {100, 100});
            Image& disc = Panel(r, kUnscored, 50);  // square and sliced at twice the radius: a disc
            Text& digit = Label(Box(r, "Score", {0.5f, 0.5f}, {0, 0}, {100, 100}), "-", 52);
            // Only the first two slots on the left have a score behind them; the other six keep
            // their dash.
            if (side == 0 && slot < 2) {
                m_slots[static_cast<size_t>(slot)] = &disc;
                m_slotTexts[static_cast<size_t>(slot)] = &digit;
            }
        }
    }

    // The lip first, so the face draws over it.
    Panel(Box(canvas, "Throw Button Lip", {0.5f, 0}, {0, 138}, {780, 250}), Color(0.75f, 0.35f, 0.05f, 1.0f), 90);
    RectTransform& button = Box(canvas, "Throw Button", {0.5f, 0}, {0, 160}, {780, 250});
    Panel(button, Color(1.0f, 0.58f, 0.15f, 1.0f), 90);
    Label(Box(button, "Label", {0.5f, 0.5f}, {0, 0}, {760, 230}), "THROW", 96);

    RectTransform& gauge = Box(canvas, "Power", {1, 0.5f}, {-50, -150}, {80, 700});
    Panel(gauge, Color(0.07f, 0.09f, 0.2f, 0.5f), 40);
    RectTransform& fill = Box(gauge, "Fill", {0.5f, 0.5f}, {0, 0}, {44, 660});
    m_gauge = fill.gameObject().AddComponent<Image>();
    m_gauge->type = Image::Type::Filled;
    m_gauge->fillMethod = Image::FillMethod::Vertical;
    m_gauge->fillOrigin = Image::FillOrigin::Bottom;
}

void DemoHud::Update() {
    if (Input::GetKeyDown(Key::Escape)) Engine::Current().RequestQuit();
    for (size_t i = 0; i < m_slots.size(); ++i) {
        // Without a BagThrows to read, the slots show as unscored. Its scores array must have an
        // entry for every slot kept here.
        int score = throws ? throws->scores[i] : 0;
        m_slots[i]->setColor(score > 0 ? kScored : kUnscored);
        m_slotTexts[i]->setText(score > 0 ? std::to_string(score) : "-");
    }
    // Swings like the power of a throw being aimed.
    float power = 0.5f + 0.5f * std::sin(Time::time() * 2.5f);
    // The sine gives 0 to 1 about every 2.5 seconds. The lower limit keeps a sliver of the bar in
    // view at the bottom of the swing, while the colour below uses the unlimited value.
    m_gauge->fillAmount = std::max(power, 0.08f);
    m_gauge->setColor(Color::Lerp(Color(0.3f, 0.9f, 0.4f), Color(1.0f, 0.3f, 0.2f), power));
}

}  // namespace demo
