/*
 * Stores a stone's list marks and passes each change on to the bound list entry while immediate
 * apply is on and that entry is alive. The place number and the used flag are tied together:
 * setting the number rewrites the flag, and clearing the flag resets the number to 0.
 */
#include "game/player/VornStoneListUIContentData.h"

namespace game
{
VornStoneListUIContentData* VornStoneListUIContentData::New(int32_t selectNum, bool isDeployed,
                                                            int32_t /*printCategory*/, bool isUsed)
{
    auto* data = brask::NewObject<VornStoneListUIContentData>();
    data->m_SelectNum = selectNum;
    data->m_IsDeployed = isDeployed;
    data->m_IsUsed = isUsed;
    return data;
}

VornStoneListEntryView* VornStoneListUIContentData::PushTarget()
{
    // The reference can outlive the entry it names, so whether the entry is alive is checked at
    // each push rather than once when it is bound.
    return m_IsImmediatelyApply && brask::IsAlive(TargetContent.Get()) ? TargetContent.Get() : nullptr;
}

void VornStoneListUIContentData::set_SelectNum(int32_t value)
{
    m_SelectNum = value;
    if (VornStoneListEntryView* entry = PushTarget())
        entry->set_SelectNum(value);
    // The flag is written directly because set_IsUsed(false) calls back into this method, and
    // going through it with 0 would recurse without end.
    m_IsUsed = value != 0;
}

void VornStoneListUIContentData::set_IsUsed(bool value)
{
    m_IsUsed = value;
    // Only clearing touches the number; setting the flag to true keeps it, so a stone can be used
    // with number 0.
    if (!value)
        set_SelectNum(0);
    if (VornStoneListEntryView* entry = PushTarget())
        entry->set_IsUsed(value);
}

void VornStoneListUIContentData::set_IsDeployed(bool value)
{
    m_IsDeployed = value;
    if (VornStoneListEntryView* entry = PushTarget())
        entry->set_IsDeployed(value);
}

void VornStoneListUIContentData::Register(brask::ClassBuilder<VornStoneListUIContentData>& c)
{
    using Self = VornStoneListUIContentData;
    c.Name("", "VornStoneListUIContentData")
        .Field("m_SelectNum", &Self::m_SelectNum, BRASK_FIELD_PRIVATE)
        .Field("m_IsDeployed", &Self::m_IsDeployed, BRASK_FIELD_PRIVATE)
        .Field("m_IsUsed", &Self::m_IsUsed, BRASK_FIELD_PRIVATE)
        .Field("TargetContent", &Self::TargetContent)
        .Method("get_IsImmediatelyApply", &Self::get_IsImmediatelyApply)
        .Method("set_IsImmediatelyApply", &Self::set_IsImmediatelyApply)
        .Method("set_SelectNum", &Self::set_SelectNum)
        .Method("set_IsUsed", &Self::set_IsUsed)
        .Method("set_IsDeployed", &Self::set_IsDeployed);
}

void VornStoneListEntryView::Register(brask::ClassBuilder<VornStoneListEntryView>& c)
{
    c.Name("", "VornStoneListEntryView");
}
} // namespace game
