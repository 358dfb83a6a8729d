/*
 * Works out an item's name, colour and stats from its quality, its level and the designed item
 * behind its id. get_baseItem finds the designed item through InvDatabase and keeps it; the name
 * and the stats start from there. Only that reference is kept: the derived values are computed
 * again on each call, so a change of quality or level shows the next time they are asked for.
 */
#include "zunda/examples/InvGameItem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "zunda/ZundaMath.h"
#include "zunda/examples/InvDatabase.h"

BRASK_ENUM_REGISTER(zunda::InvGameItem::Quality)
{
    c.Name("", "InvGameItem+Quality").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Color;

void InvGameItem::Ctor()
{
    quality = Quality::Sturdy;
    itemLevel = 1;
}

// The id isn't checked or looked up here; that waits for the first get_baseItem. Quality and level
// start as Ctor sets them.
InvGameItem* InvGameItem::New(int32_t id)
{
    InvGameItem* item = brask::NewObject<InvGameItem>();
    item->Ctor();
    item->mBaseItemID = id;
    return item;
}

// Fills in the reference get_baseItem would otherwise look up, so the database isn't asked.
// Nothing compares the id with the designed item given.
InvGameItem* InvGameItem::New(int32_t id, InvBaseItem* baseItem)
{
    InvGameItem* item = New(id);
    item->mBaseItem = baseItem;
    return item;
}

brask::String* InvGameItem::QualityName(Quality q)
{
    // The quality's value is the index, so the names must stay in the order of the enumerators,
    // end marker included.
    static const char* const kNames[] = {"Broken",   "Cursed",    "Damaged",      "Worn",     "Sturdy",
                                         "Polished", "Improved",  "Crafted",      "Superior", "Enchanted",
                                         "Epic",     "Legendary", "_LastDoNotUse"};
    const int32_t v = static_cast<int32_t>(q);
    // A value outside the table becomes its number, so 20 gives "20". The temporary string lives
    // until the end of this full expression, long enough for New to read it.
    return brask::String::New(v >= 0 && v <= 12 ? kNames[v] : std::to_string(v).c_str());
}

// A failed lookup leaves the reference empty, so the next call tries again and can succeed once
// the database is there.
InvBaseItem* InvGameItem::get_baseItem()
{
    if (mBaseItem == nullptr)
        mBaseItem = InvDatabase::FindByID(mBaseItemID);
    return mBaseItem.Get();
}

brask::String* InvGameItem::get_name()
{
    InvBaseItem* base = get_baseItem();
    if (base == nullptr)
        return nullptr;
    const std::string name = base->name != nullptr ? base->name->ToUTF8() : std::string();
    return brask::String::New((QualityName(quality)->ToUTF8() + " " + name).c_str());
}

// Cursed turns bonuses into penalties and the reverse, and Broken brings every stat to zero.
float InvGameItem::get_statMultiplier()
{
    float q = 0.0f;
    switch (quality)
    {
        case Quality::Cursed: q = -1.0f; break;
        case Quality::Broken: q = 0.0f; break;
        case Quality::Damaged: q = 0.25f; break;
        case Quality::Worn: q = 0.9f; break;
        case Quality::Sturdy: q = 1.0f; break;
        case Quality::Polished: q = 1.1f; break;
        case Quality::Improved: q = 1.25f; break;
        case Quality::Crafted: q = 1.5f; break;
        case Quality::Superior: q = 1.75f; break;
        case Quality::Enchanted: q = 2.0f; break;
        case Quality::Epic: q = 2.5f; break;
        case Quality::Legendary: q = 3.0f; break;
        default: q = 0.0f; break;
    }
    const float level = static_cast<float>(itemLevel) / 50.0f;
    // The factor is the mean of L and L². At level 25, L is 0.5 and L² is 0.25, which gives 0.375,
    // and Epic makes that 0.9375. At level 50 the quality's factor counts in full.
    return q * ZundaMath::Lerp(level, level * level, 0.5f);
}

// Values without a case are white, the same as Sturdy.
Color InvGameItem::get_color()
{
    switch (quality)
    {
        case Quality::Broken: return Color(0.4f, 0.2f, 0.2f, 1);
        case Quality::Cursed: return Color(1, 0, 0, 1);
        case Quality::Damaged: return Color(0.4f, 0.4f, 0.4f, 1);
        case Quality::Worn: return Color(0.7f, 0.7f, 0.7f, 1);
        case Quality::Sturdy: return Color(1, 1, 1, 1);
        case Quality::Polished: return ZundaMath::HexToColor(0xE0FFBEFFu);
        case Quality::Improved: return ZundaMath::HexToColor(0x93D749FFu);
        case Quality::Crafted: return ZundaMath::HexToColor(0x4EFF00FFu);
        case Quality::Superior: return ZundaMath::HexToColor(0x00BAFFFFu);
        case Quality::Enchanted: return ZundaMath::HexToColor(0x7376FDFFu);
        case Quality::Epic: return ZundaMath::HexToColor(0x9600FFFFu);
        case Quality::Legendary: return ZundaMath::HexToColor(0xFF9000FFu);
        default: return Color(1, 1, 1, 1);
    }
}

// Returns a list in every case, empty when there is no designed item or it has no stats, so
// callers can loop over it unchecked. The work is done in a vector and copied to the list at the
// end.
InvGameItem::StatList* InvGameItem::CalculateStats()
{
    StatList* result = StatList::New();
    InvBaseItem* base = get_baseItem();
    if (base == nullptr || base->stats == nullptr)
        return result;
    const float multiplier = get_statMultiplier();
    std::vector<brask::Ref<InvStat>> stats;
    for (int32_t i = 0; i < base->stats->get_Count(); ++i)
    {
        InvStat* designed = base->stats->get_Item(i).Get();
        if (designed == nullptr)
            continue;
        // Each stat is rounded before equal ones are merged. With a multiplier of 0.375, two stats
        // of 4 become 1.5 and round to 2 each, 4 in all, while a single stat of 8 becomes 3.
        const int32_t amount = static_cast<int32_t>(std::lround(multiplier * static_cast<float>(designed->amount)));
        // Drops only single amounts that round to zero. Merging 8 and -8 below can still leave an
        // entry of 0 in the result.
        if (amount == 0)
            continue;
        const auto same = std::find_if(stats.begin(), stats.end(), [designed](const brask::Ref<InvStat>& s) {
            return s->id == designed->id && s->modifier == designed->modifier;
        });
        // The amount is added to the copy made by InvStat::New, so the designed item's own stats
        // keep their values.
        if (same != stats.end())
            (*same)->amount += amount;
        else
            stats.push_back(InvStat::New(designed->id, amount, designed->modifier));
    }
    // Sorting waits for the merging because the sign of the final amount is part of the sort key.
    // Stats with equal keys stay in the designed order.
    std::stable_sort(stats.begin(), stats.end(), [](const brask::Ref<InvStat>& a, const brask::Ref<InvStat>& b) {
        return InvStat::CompareArmor(a.Get(), b.Get()) < 0;
    });
    for (const brask::Ref<InvStat>& s : stats)
        result->Add(s);
    return result;
}

void InvGameItem::Register(brask::ClassBuilder<InvGameItem>& c)
{
    c.Name("", "InvGameItem")
        .Field("mBaseItemID", &InvGameItem::mBaseItemID, BRASK_FIELD_PRIVATE)
        .Field("quality", &InvGameItem::quality)
        .Field("itemLevel", &InvGameItem::itemLevel)
        .Field("mBaseItem", &InvGameItem::mBaseItem, BRASK_FIELD_PRIVATE)
        .Constructor(&InvGameItem::Ctor)
        .Method("get_baseItemID", &InvGameItem::get_baseItemID)
        .Method("get_baseItem", &InvGameItem::get_baseItem)
        .Method("get_name", &InvGameItem::get_name)
        .Method("get_statMultiplier", &InvGameItem::get_statMultiplier)
        .Method("get_color", &InvGameItem::get_color)
        .Method("CalculateStats", &InvGameItem::CalculateStats);
}
} // namespace zunda
