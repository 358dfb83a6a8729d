#pragma once
// InvGameItem: an item a player holds: which designed item it is (a 32-bit id, the database id in
// the upper 16 bits and the item's id16 in the lower), its quality and its level, from which its
// name, colour and stats follow.
#include <cstdint>

#include "scripting-api/math/Shapes.h"
#include "zunda/examples/InvBaseItem.h"

namespace zunda
{
class InvGameItem : public brask::Object
{
    BRASK_CLASS(InvGameItem, brask::Object)
public:
    using StatList = InvBaseItem::StatList;

    enum class Quality : int32_t
    {
        Broken = 0,
        Cursed = 1,
        Damaged = 2,
        Worn = 3,
        Sturdy = 4,
        Polished = 5,
        Improved = 6,
        Crafted = 7,
        Superior = 8,
        Enchanted = 9,
        Epic = 10,
        Legendary = 11,
        _LastDoNotUse = 12,
    };

    int32_t mBaseItemID;
    Quality quality;
    int32_t itemLevel;
    brask::Ref<InvBaseItem> mBaseItem;

    void Ctor();
    static InvGameItem* New(int32_t id);
    static InvGameItem* New(int32_t id, InvBaseItem* baseItem);

    int32_t get_baseItemID() { return mBaseItemID; }
    // The designed item, looked up by id the first time and kept.
    InvBaseItem* get_baseItem();
    // The quality's name, a space and the designed item's name; none without a designed item.
    brask::String* get_name();
    // How far the designed stats count: the quality's factor times Lerp(L, L², 0.5), L = level / 50.
    float get_statMultiplier();
    KestoEngine::Color get_color();
    // The designed stats scaled by the multiplier (halves rounded away from zero), zeros left out,
    // equal id and modifier merged, in armour order.
    StatList* CalculateStats();

    static brask::String* QualityName(Quality q);
};
} // namespace zunda
BRASK_ENUM(zunda::InvGameItem::Quality)
