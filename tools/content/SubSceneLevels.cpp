#include "tools/content/SubSceneLevels.h"

#include "game/lobby/FriendListPanel.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "tools/content/SceneObjects.h"

namespace content
{
namespace
{
using game::eSUBSCENE;
using ScreenField = brask::Ref<game::SubSceneScreen>;

game::SubSceneScreen* Screen(SceneObjects& scene, GameObject* root, const char* name)
{
    return scene.Behaviour<game::SubSceneScreen>(scene.Object(name, true, root));
}

// The card of type Card on the root, its screen (and second screen) on objects under it.
template <class Card, ScreenField Card::*First, ScreenField Card::*Second = nullptr>
void BuildCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<Card>(root);
    card->*First = Screen(scene, root, "Screen");
    if constexpr (Second != nullptr)
        card->*Second = Screen(scene, root, "SecondScreen");
}

// The friend level's screen is the friend panel, its rows made under "Grid".
void BuildFriendCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_Friend>(root);
    GameObject* screen = scene.Object("Screen", true, root);
    auto* panel = scene.Behaviour<game::FriendListPanel>(screen);
    panel->Grid = SceneObjects::Handle<KestoEngine::GameObject>(scene.Object("Grid", true, screen));
    card->m_FriendListPanel = panel;
}

struct LevelRow
{
    eSUBSCENE kind;
    void (*build)(SceneObjects&, GameObject*);
};
using namespace game;
constexpr LevelRow kLevels[] = {
    {eSUBSCENE::MAIL, &BuildCard<SubScene_Mail, &SubScene_Mail::m_MailPanel>},
    {eSUBSCENE::COLLECTION, &BuildCard<SubScene_Collection, &SubScene_Collection::m_CollectionPanel>},
    {eSUBSCENE::TRANSFER_MARKET, &BuildCard<SubScene_TransferMarket, &SubScene_TransferMarket::m_TransferMarketPanel>},
    {eSUBSCENE::FRIEND, &BuildFriendCard},
    {eSUBSCENE::PROFILE, &BuildCard<SubScene_Profile, &SubScene_Profile::m_ProfileInfoPopup>},
    {eSUBSCENE::SPONSOR, &BuildCard<SubScene_Sponsor, &SubScene_Sponsor::m_SponsorMissionUI>},
    {eSUBSCENE::MANAGEMENT, &BuildCard<SubScene_Management, &SubScene_Management::m_ManagementMain,
                                       &SubScene_Management::m_ManagerUseSkillPopup>},
    {eSUBSCENE::MANAGEMENT_SELECTION,
     &BuildCard<SubScene_ManagementSelection, &SubScene_ManagementSelection::m_ManagementSelection>},
    {eSUBSCENE::ALLSTAR, &BuildCard<SubScene_AllStar, &SubScene_AllStar::m_AllStarRoomPanel>},
    {eSUBSCENE::CARDMANAGE, &BuildCard<SubScene_CardManage, &SubScene_CardManage::m_CardManageMain>},
    {eSUBSCENE::GACHA, &BuildCard<SubScene_Gacha, &SubScene_Gacha::m_GachaScenePanel>},
    {eSUBSCENE::TEAM_PREVIEW,
     &BuildCard<SubScene_TeamPreview, &SubScene_TeamPreview::m_TeamFormationView, &SubScene_TeamPreview::m_BlackPanel>},
    {eSUBSCENE::PACKAGE_BONUS, &BuildCard<SubScene_BonusPackage, &SubScene_BonusPackage::m_MsgBoxBonusPackage>},
    {eSUBSCENE::PACKAGE_MONTHLY, &BuildCard<SubScene_MonthlyPackage, &SubScene_MonthlyPackage::m_MsgBoxMonthlyPackage>},
    {eSUBSCENE::PACKAGE_DAILY, &BuildCard<SubScene_DailyPackage, &SubScene_DailyPackage::m_MsgBoxDailyPackage>},
    {eSUBSCENE::PVP, &BuildCard<SubScene_PVP, &SubScene_PVP::ParentTitleBar, &SubScene_PVP::PVPLeagueInfo>},
    {eSUBSCENE::SPECIAL_SCHEDULE, &BuildCard<SubScene_SpecialSchedule, &SubScene_SpecialSchedule::m_Unused>},
    {eSUBSCENE::MATCHINFO, &BuildCard<SubScene_MatchInfo, &SubScene_MatchInfo::m_MainMatchInfo>},
    {eSUBSCENE::VIP_STORE, &BuildCard<SubScene_VipStore, &SubScene_VipStore::m_MsgBoxVipStore>},
    {eSUBSCENE::PACKAGE_1YEAR, &BuildCard<SubScene_1YearPackage, &SubScene_1YearPackage::m_MsgBox1YearPackage>},
    {eSUBSCENE::PACKAGE_30DAYS, &BuildCard<SubScene_30DaysPackage, &SubScene_30DaysPackage::m_MsgBox30DaysPackage>},
    {eSUBSCENE::SKIN_STORE, &BuildCard<SubScene_SkinStore, &SubScene_SkinStore::m_SkinStore>},
    {eSUBSCENE::CLUB, &BuildCard<SubScene_Club, &SubScene_Club::m_ClubMainPanel>},
    {eSUBSCENE::RECALL, &BuildCard<SubScene_Recall, &SubScene_Recall::m_MsgBoxRecall>},
};
} // namespace

const std::vector<eSUBSCENE>& SubSceneLevelKinds()
{
    static const std::vector<eSUBSCENE> kKinds = [] {
        std::vector<eSUBSCENE> kinds;
        for (const LevelRow& row : kLevels)
            kinds.push_back(row.kind);
        return kinds;
    }();
    return kKinds;
}

std::string SubSceneLevelPath(eSUBSCENE kind)
{
    return std::string("Assets/Scenes/SubScenes/") + game::SubSceneLevelName(kind) + ".kesto";
}

void BuildSubSceneLevel(builders::FileBuild& build, eSUBSCENE kind)
{
    for (const LevelRow& row : kLevels)
    {
        if (row.kind != kind)
            continue;
        SceneObjects scene(build);
        row.build(scene, scene.Object(game::SubSceneLevelName(kind)));
        return;
    }
}
} // namespace content
