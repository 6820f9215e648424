#pragma once
// The item types: what each is called in the saved data, the asset tables, the content and the shops.
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace Zolvar {

// Every item type, a line each: its enumerator; its name in the saved fields (selectedBag,
// unlockedBags), the asset table (unlockableBagScriptableArray), the shop's objects (Shop_BagSkin)
// and the content limits (bags); its table in content/; its shop tab; the title of the popup that
// gives one. A new type is a line here, its model, icon and recipe in gameplay/ItemModels.cpp, its
// preview in features/ShopStage.cpp and its table in content/items/: the saved fields, the asset
// table, the loading, the shop's tab and the counts follow from this line.
#define ZOLVAR_ITEM_TYPES(X)                                                                          \
    X(BAG, Bag, Bags, bags, "items/bags.json", "BAGS", "NEW BAG")                                       \
    X(BOARD, Board, Boards, boards, "items/boards.json", "BOARDS", "NEW BOARD")                         \
    X(CHARACTER, Character, Characters, characters, "items/characters.json", "PLAYERS", "NEW CHARACTER") \
    X(FX, Fx, Fxs, fxs, "items/effects.json", "EFFECTS", "NEW EFFECT")

#define ZOLVAR_ITEM_ENUMERATOR(type, ...) type,
enum class UnlockableContentType : int32_t { ZOLVAR_ITEM_TYPES(ZOLVAR_ITEM_ENUMERATOR) };
#undef ZOLVAR_ITEM_ENUMERATOR

struct ItemTypeInfo {
    UnlockableContentType type;
    const char* name;          // "BAG": the name the tables and logs use
    const char* selectedKey;   // "selectedBag": the saved equipped item
    const char* unlockedKey;   // "unlockedBags": the saved owned items
    const char* shopName;      // "Bag": Shop_BagSkin, Shop_BagTabBtn
    const char* contentFile;   // the type's table, under content/
    const char* shopTab;       // the label of the shop's tab
    const char* newItemTitle;  // the title of the popup that gives an item of the type
};

#define ZOLVAR_ITEM_INFO(type, Name, Names, names, file, tab, title) \
    ItemTypeInfo{UnlockableContentType::type, #type, "selected" #Name, "unlocked" #Names, #Name, file, tab, title},
inline constexpr ItemTypeInfo kItemTypes[] = {ZOLVAR_ITEM_TYPES(ZOLVAR_ITEM_INFO)};
#undef ZOLVAR_ITEM_INFO
inline constexpr size_t kItemTypeCount = std::size(kItemTypes);

#define ZOLVAR_ITEM_VALUE(type, ...) UnlockableContentType::type,
inline constexpr UnlockableContentType kAllContentTypes[] = {ZOLVAR_ITEM_TYPES(ZOLVAR_ITEM_VALUE)};
#undef ZOLVAR_ITEM_VALUE

// The line of a type; BAG's for a value outside the types.
constexpr const ItemTypeInfo& ItemType(UnlockableContentType type) {
    const auto i = static_cast<size_t>(type);
    return kItemTypes[i < kItemTypeCount ? i : 0];
}

}  // namespace Zolvar
