#include "game/player/LobbyBadges.h"

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
void CUpdateGlobe::UpdateEnableGlobe(int32_t nGlobe)
{
    if (Globe == nullptr)
        return;
    for (int32_t i = 0; i < Globe->get_Count(); ++i)
        if (KestoEngine::GameObject* icon = Globe->get_Item(i).Get())
            icon->SetActive(i <= nGlobe);
}

void CUpdateGlobe::Register(brask::ClassBuilder<CUpdateGlobe>& c)
{
    c.Name("", "CUpdateGlobe")
        .Field("Globe", &CUpdateGlobe::Globe)
        .Method("UpdateEnableGlobe", &CUpdateGlobe::UpdateEnableGlobe);
}
BRASK_REGISTER_AT_STARTUP(CUpdateGlobe)

void CMainBuffItemList::Register(brask::ClassBuilder<CMainBuffItemList>& c)
{
    c.Name("", "CMainBuffItemList")
        .Method("UpdateBuffItemRemainTime", &CMainBuffItemList::UpdateBuffItemRemainTime)
        .Method("UpdateMainBuffItemList", &CMainBuffItemList::UpdateMainBuffItemList);
}
BRASK_REGISTER_AT_STARTUP(CMainBuffItemList)
} // namespace game
