// The collection row's slot queries. Only the normal-step id of a slot is compared: the evolved
// step is matched by the collection manager, which reads both.
#include "game/tables/CollectionsRows.gen.h"

namespace game
{
bool Collection::HasPlayer(int32_t charNum)
{
    for (const brask::Ref<ColPlayerInfo>& slot : *m_ColPlayerInfoList)
        if (slot->get_Col_Player_N() == charNum)
            return true;
    return false;
}

int32_t Collection::GetPlayerCnt()
{
    // The number of the last filled slot: empty slots before it count.
    for (int32_t n = static_cast<int32_t>(m_ColPlayerInfoList->Length()); n > 0; --n)
        if ((*m_ColPlayerInfoList)[static_cast<uintptr_t>(n - 1)]->get_Col_Player_N() != 0)
            return n;
    return 0;
}
} // namespace game
