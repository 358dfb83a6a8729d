#pragma once
// CMainBuffItemList: the lobby's row of four buff icons (MainBuffItem), showing the first four of
// the player's buffs in their order. The player-asset manager rebuilds it after dropping expired
// buffs; the top bar's asset updater refreshes its times every fixed step, by name.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h" // ZedaDurerurod
#include "stand-ins/brask/ClassLibrary.h"        // Array

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class CMainBuffItemList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CMainBuffItemList, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t c_nMaxBuffCount = 4;
    using ItemArray = brask::Array<brask::Ref<KestoEngine::GameObject>>;

    // The icon objects, each carrying a MainBuffItem.
    brask::Ref<ItemArray> arBuffItem;

    void Ctor();
    void UpdateMainBuffItemList();
    void UpdateBuffItemRemainTime();
};
} // namespace game
