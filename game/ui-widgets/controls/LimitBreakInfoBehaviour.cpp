/*
 * Shows a count by giving each sprite in the list the lit or the dark picture.
 */
#include "game/ui-widgets/controls/LimitBreakInfoBehaviour.h"

#include "zunda/UISprite.h"

namespace game
{
void LimitBreakInfoBehaviour::SetLimitBreakCnt(int32_t cnt)
{
    brask::Ref<brask::String> lit = brask::String::New("limitBreak_point_sel");
    brask::Ref<brask::String> dark = brask::String::New("limitBreak_point_dis");
    // With four points and a count of 2, indexes 0 and 1 are lit, 2 and 3 dark. A count of zero or
    // less darkens the whole row, one above the list's size lights it all. An empty slot is
    // skipped but still uses up its index.
    for (int32_t i = 0; m_LimitBreakPoints != nullptr && i < m_LimitBreakPoints->get_Count(); ++i)
        if (zunda::UISprite* point = m_LimitBreakPoints->get_Item(i).Get(); brask::IsAlive(point))
            point->set_spriteName((i < cnt ? lit : dark).Get());
}

void LimitBreakInfoBehaviour::Register(brask::ClassBuilder<LimitBreakInfoBehaviour>& c)
{
    using Self = LimitBreakInfoBehaviour;
    c.Name("", "LimitBreakInfoBehaviour")
        .Field("m_LimitBreakPoints", &Self::m_LimitBreakPoints)
        .Constructor(&Self::Ctor)
        .Method("SetLimitBreakCnt", &Self::SetLimitBreakCnt);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterLimitBreakInfoBehaviourClasses()
{
    brask::ClassOf<LimitBreakInfoBehaviour>();
}
} // namespace game
