#pragma once
// CardListUIContentData: one held card's state in any card list (its selection number, whether it
// is deployed, the remaining team cost it is compared with, the value the list prints under it,
// whether it is used) and the list entry that shows the card now. Screens change this state, never
// the entry's widgets; each change is pushed to the bound entry while immediate apply is on, so a
// marking pass over every held card touches at most the one page of entries that is bound.
//
// CardListEntryView: what the data sees of a list entry (the card screens' CardListUIContent
// derives from it), so the player state need not know the card screens.
#include <cstdint>
#include <optional>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
// The card list's sort categories; there is no value 0.
enum class eSortCategory : int32_t
{
    FAVORITE = 1,
    GET = 2,
    ELEMENT = 3,
    LV = 4,
    POW = 5,
    TEC = 6,
    PHY = 7,
    SPD = 8,
    COST = 9,
    RARITY = 10,
    CLOVER = 11,
    WEATHER = 12,
};

class CardListEntryView : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardListEntryView, KestoEngine::ZedaDurerurod)
public:
    virtual bool get_IsUsed() { return false; }
    virtual void set_IsUsed(bool) {}
    virtual int32_t get_SelectNum() { return 0; }
    virtual void set_SelectNum(int32_t) {}
    virtual void UncheckCost() {}
    virtual void SetDeployed(bool) {}
    virtual void CalcCost(int32_t) {}
    virtual void PrintCategory(eSortCategory) {}
};

class CardListUIContentData : public brask::Object
{
    BRASK_CLASS(CardListUIContentData, brask::Object)
public:
    // A card starts with (0, false, none, LV, false).
    static CardListUIContentData* New(int32_t selectNum, bool isDeployed, std::optional<int32_t> remainCost,
                                      eSortCategory printCategory, bool isUsed);

    // One flag for every card: while it is off, changes wait for the list's next redraw.
    static bool get_IsImmediatelyApply();
    static void set_IsImmediatelyApply(bool value);

    int32_t get_SelectNum() const { return m_SelectNum; }
    // Pushed; the card is then used exactly when the number is not 0.
    void set_SelectNum(int32_t value);
    bool get_IsDeployed() const { return m_IsDeployed; }
    void set_IsDeployed(bool value);
    std::optional<int32_t> get_RemainCost() const
    {
        return m_HasRemainCost ? std::optional<int32_t>(m_RemainCost) : std::nullopt;
    }
    void set_RemainCost(std::optional<int32_t> value);
    eSortCategory get_PrintCategory() const { return m_PrintCategory; }
    void set_PrintCategory(eSortCategory value);
    bool get_IsUsed() const { return m_IsUsed; }
    // A card that is no longer used loses its selection number first.
    void set_IsUsed(bool value);
    CardListEntryView* get_TargetContent() { return TargetContent.Get(); }
    void set_TargetContent(CardListEntryView* value) { TargetContent = value; }

    int32_t m_SelectNum;
    bool m_IsDeployed;
    int32_t m_RemainCost;
    bool m_HasRemainCost;
    eSortCategory m_PrintCategory;
    bool m_IsUsed;
    brask::Ref<CardListEntryView> TargetContent;

private:
    // The bound entry while changes are pushed at once, else null.
    CardListEntryView* PushTarget();
};
} // namespace game

BRASK_ENUM(game::eSortCategory)
