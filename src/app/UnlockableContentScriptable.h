#pragma once
// One cosmetic item of the item tables (bags, boards, characters, effects: app/ItemTypes.h): how it
// is obtained and what is shown for it. Models and icons are generated from the item's recipe, so
// the tables carry no art.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ItemTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Zolvar {

enum class ClaimType : int32_t { Shop = 0, RV = 1, Tournament = 2, Mission = 3, VIP = 4 };

// "BAG", "Shop"...: the names the tables and logs use.
const char* ToString(UnlockableContentType type);
const char* ToString(ClaimType type);
// Every type's or claim type's name, in the order of the values.
const std::vector<std::string>& UnlockableContentTypeNames();
const std::vector<std::string>& ClaimTypeNames();

// How an item looks; ItemModels knows the shapes and patterns of each type.
struct ModelRecipe {
    std::string shape;               // bag: pillow, flat, round; board: classic, rounded, slim...
    std::string pattern = "plain";   // painted on the main surface (stripes, checks, flag layouts...)
    std::vector<eng::Color> colors;  // the pattern's colours, main colour first
    eng::Color frame, ring;          // boards: frame and legs, the rim of the hole
    eng::Color pants, skin, hair;    // characters
    std::string hat = "none";        // characters: none, cap, beanie, cowboy, headband, helmet, crown
    eng::Color hatColor;
    int count = 24;                  // effects: particles in the burst
};

class UnlockableContentScriptable {
public:
    std::string name;
    UnlockableContentType contentType = UnlockableContentType::BAG;
    ClaimType claimType = ClaimType::Shop;
    // Builds the item's model (bag, board, character or effect) under the given parent.
    eng::Prefab contentToLoad;
    ModelRecipe recipe;

    // The item's icon, made the first time it is asked for and painted the first time its pixels are
    // read: most items are not shown in a session, and a headless run draws none.
    const eng::TexturePtr& icon() const {
        if (!m_icon && m_paintIcon) m_icon = m_paintIcon();
        return m_icon;
    }
    void setIconPainter(std::function<eng::TexturePtr()> paint) {
        m_paintIcon = std::move(paint);
        m_icon = nullptr;
    }

private:
    std::function<eng::TexturePtr()> m_paintIcon;
    mutable eng::TexturePtr m_icon;
};

// A table or list of items, by pointer into the asset tables.
using UnlockableContentArray = std::vector<const UnlockableContentScriptable*>;

}  // namespace Zolvar
