#include "game/ui-widgets/boxes/NeighbourScreens.h"

namespace game
{
namespace
{
CardManageMain* s_CardManage = nullptr;
ManagementScreen* s_Management = nullptr;
GachaScenePanel* s_Gacha = nullptr;
VornStoneManageMain* s_VornStone = nullptr;
} // namespace

void SkinStoreMain::Register(brask::ClassBuilder<SkinStoreMain>& c)
{
    c.Name("", "SkinStoreMain");
}
BRASK_REGISTER_AT_STARTUP(SkinStoreMain)

void MainBattleTeamFormationView::Register(brask::ClassBuilder<MainBattleTeamFormationView>& c)
{
    c.Name("", "MainBattleTeamFormationView");
}
BRASK_REGISTER_AT_STARTUP(MainBattleTeamFormationView)

void SkinStoreMainExt::CloseSafe(SkinStoreMain* skinStore)
{
    if (brask::IsAlive(skinStore) && skinStore->IsOpen)
        skinStore->setClose();
}

void MainBattleTeamFormationViewExt::setCloseSafe(MainBattleTeamFormationView* view)
{
    if (brask::IsAlive(view) && view->IsOpen)
        view->setClose();
}

void MainBattleTeamFormationViewExt::SetViewSafe(MainBattleTeamFormationView* view, eCONTENT content,
                                                 eCHAPTER chapterType, Chapter* chapter, Match* match,
                                                 FriendInfo* friendInfo, brask::Object* team, bool isAllStarRoom,
                                                 brask::String* background)
{
    (void)team;
    SetViewCalls().push_back(SetViewCall{content, chapterType,
                                         brask::GCHandle(reinterpret_cast<brask::Object*>(chapter)),
                                         brask::GCHandle(reinterpret_cast<brask::Object*>(match)),
                                         brask::GCHandle(reinterpret_cast<brask::Object*>(friendInfo)), isAllStarRoom,
                                         background != nullptr ? background->ToUTF8() : std::string()});
    if (brask::IsAlive(view) && !view->IsOpen)
        view->setOpen();
}

std::vector<MainBattleTeamFormationViewExt::SetViewCall>& MainBattleTeamFormationViewExt::SetViewCalls()
{
    static std::vector<SetViewCall> calls;
    return calls;
}

CardManageMain* CardManageMain::get_Instance()
{
    return s_CardManage;
}
void CardManageMain::set_Instance(CardManageMain* screen)
{
    s_CardManage = screen;
}
ManagementScreen* ManagementScreen::get_Instance()
{
    return s_Management;
}
void ManagementScreen::set_Instance(ManagementScreen* screen)
{
    s_Management = screen;
}
GachaScenePanel* GachaScenePanel::get_Instance()
{
    return s_Gacha;
}
void GachaScenePanel::ResetStateForTests()
{
    GachaEventIndex = FeaturedManager = PatPatCount = VornStoneProduceID = 0;
    EventEnd = NextFreeGacha = NextFreeFriendGacha = 0;
    Level5Rate = Level4Rate = 0;
    Percent5Star = Percent4Star = Percent3Star = 0;
}

void GachaScenePanel::set_Instance(GachaScenePanel* screen)
{
    s_Gacha = screen;
}
VornStoneManageMain* VornStoneManageMain::get_Instance()
{
    return s_VornStone;
}
void VornStoneManageMain::set_Instance(VornStoneManageMain* screen)
{
    s_VornStone = screen;
}

void ResetNeighbourScreensForTests()
{
    s_CardManage = nullptr;
    s_Management = nullptr;
    s_Gacha = nullptr;
    s_VornStone = nullptr;
    MainBattleTeamFormationViewExt::SetViewCalls().clear();
}
} // namespace game
