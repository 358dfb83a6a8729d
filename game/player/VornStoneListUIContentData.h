#pragma once
// VornStoneListUIContentData: one stone's marks in the stone list (its place number in the using
// tab's selection, whether a card wears it, whether it is dimmed and not to be chosen) and the list
// entry that shows the stone now. The tabs change these marks, never the entry's widgets; while
// immediate apply is on each change is pushed to the bound entry at once.
//
// VornStoneListEntryView: what the marks see of a list entry (the stone screens'
// VornStoneListUIContent derives from it), so the player state need not know the stone screens.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class VornStoneListEntryView : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VornStoneListEntryView, KestoEngine::ZedaDurerurod)
public:
    virtual void set_SelectNum(int32_t) {}
    virtual void set_IsUsed(bool) {}
    virtual void set_IsDeployed(bool) {}
    // Redraws the entry's favourite mark from its stone.
    virtual void RefreshFavoriteIcon() {}
};

class VornStoneListUIContentData : public brask::Object
{
    BRASK_CLASS(VornStoneListUIContentData, brask::Object)
public:
    // Marks with that place number, equipped and dimmed state (the category is not kept); no
    // entry. Stones make theirs with (0, false, false).
    static VornStoneListUIContentData* New(int32_t selectNum = 0, bool isDeployed = false, int32_t printCategory = 0,
                                           bool isUsed = false);

    // One switch for every stone: while it is off, changes wait for the list's next redraw.
    static bool get_IsImmediatelyApply() { return m_IsImmediatelyApply; }
    static void set_IsImmediatelyApply(bool value) { m_IsImmediatelyApply = value; }

    int32_t get_SelectNum() const { return m_SelectNum; }
    // Pushed; the stone is then dimmed exactly when the number is not 0.
    void set_SelectNum(int32_t value);
    bool get_IsDeployed() const { return m_IsDeployed; }
    void set_IsDeployed(bool value);
    bool get_IsUsed() const { return m_IsUsed; }
    // A stone that is no longer dimmed loses its place number.
    void set_IsUsed(bool value);
    VornStoneListEntryView* get_TargetContent() { return TargetContent.Get(); }
    void set_TargetContent(VornStoneListEntryView* value) { TargetContent = value; }

    static inline bool m_IsImmediatelyApply = true;
    int32_t m_SelectNum;
    bool m_IsDeployed;
    bool m_IsUsed;
    brask::Ref<VornStoneListEntryView> TargetContent;

private:
    // The bound entry while changes are pushed at once, else null.
    VornStoneListEntryView* PushTarget();
};
} // namespace game
