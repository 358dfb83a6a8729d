#include "game/modes/PVPRankingPopup.h"

#include <string>

#include "game/messages/LeagueMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/modes/PVPViews.h"
#include "game/modes/ScreenChildren.h"
#include "game/player/ServerLink.h"
#include "game/player/ClubManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PVPManager.h"
#include "game/player/PvpModeReplies.h" // BuildGalaxyRank, ApplyGalaxyRank
#include "game/player/PlayerState.h"
#include "game/resources/ResourceManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::Transform;
using screens::Child;
using screens::S;
using screens::SetActive;
using screens::SetLabelAt;
namespace pv = pvpviews;

using pvpviews::SetShown;

template <class T> T* RowAt(Transform* parent, const std::string& path)
{
    return screens::On<T>(Child(parent, path));
}
} // namespace

// ---- CPVPRankItem

void CPVPRankItem::SetRank(int32_t rank)
{
    SetActive(ParentHigh.Get(), false);
    SetActive(ParentNormal.Get(), false);
    if (PVPLeagueManager::IsHighRank(rank))
    {
        SetActive(ParentHigh.Get(), true);
        const std::string shown = "Rank" + std::to_string(rank - 1);
        for (int32_t i = 0; brask::IsAlive(ParentHigh.Get()) && i < ParentHigh->get_childCount(); ++i)
        {
            brask::Ref<Transform> child = ParentHigh->GetChild(i);
            const bool mine =
                brask::Ref<KestoEngine::GameObject>(child->get_gameObject())->get_name()->ToUTF8() == shown;
            SetActive(child.Get(), mine);
            if (mine)
                SetLabelAt(child.Get(), "LabelRank", S(std::to_string(rank)));
        }
        return;
    }
    SetActive(ParentNormal.Get(), true);
    SetLabelAt(ParentNormal.Get(), "LabelRank", boxes::TextWith("ui_arena_ranking", rank));
}

void CPVPRankItem::SetTexts(int64_t score, brask::String* nickname, brask::String* clubName, brask::String* country)
{
    Transform* self = m_transform.Get();
    if (zunda::UISprite* league = pv::SpriteAt(self, "SprLeague"))
        league->set_spriteName(pv::LeagueBadge(score));
    SetLabelAt(self, "LabelLeague", pv::LeagueName(score));
    pv::CountryIcon(CountryIcon.Get(), country);
    SetLabelAt(self, "LabelName", nickname);
    SetLabelAt(self, "ClubName", clubName != nullptr ? clubName : S(""));
    SetLabelAt(self, "LabelPoint", boxes::TextWith("ui_arena_ranking_score", score));
}

void CPVPRankItem::SetRankItem(const GalaxyRank& RankInfo)
{
    m_transform = get_transform();
    if (RankInfo.rank == 0)
    {
        get_gameObject()->SetActive(false);
        return;
    }
    get_gameObject()->SetActive(true);
    SetRank(RankInfo.rank);
    pv::Thumbnail(SprCard.Get(), RankInfo.ace_card, 0, true, RankInfo.basic_skin_equip, RankInfo.special_skin_equip);
    SetTexts(RankInfo.score, RankInfo.nickname.Get(), RankInfo.club_name.Get(), RankInfo.country.Get());
}

void CPVPRankItem::SetRankItemMe()
{
    m_transform = get_transform();
    get_gameObject()->SetActive(true);
    SetRank(PVPLeagueManager::Instance().UserRank);
    PVPManager& pvp = PVPManager::Instance();
    ResourceManager* resources = ResourceManager::get_Instance();
    zunda::UISprite* card = pv::SpriteAt(m_transform.Get(), "SprCard");
    if (InvenCard* ace = pvp.get_PVPAceCard(); ace != nullptr && card != nullptr && brask::IsAlive(resources))
        resources->SetCharThumbnailImgSpr(card, ace, true, nullptr);
    ClubManager* club = ClubManager::get_Instance();
    SetTexts(pvp.get_PVPScore(), S(PlayerState::Instance().assets.get_NickName()),
             S(club != nullptr ? club->GetClubName() : ""), ServerLink::Country());
}

// ---- CPVPRankingPopup

void CPVPRankingPopup::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void CPVPRankingPopup::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void CPVPRankingPopup::SetPVPRank(int32_t CurPage, int32_t MaxPage, uint8_t TabType)
{
    nCurrentPage = CurPage;
    nTotalPage = MaxPage;
    nTabType = TabType;
    const bool global = pv::GlobalServer();
    SetShown(GlobalTabBtns.Get(), global);
    if (global && TabType == c_nTabGlobal)
    {
        SetShown(BtnHighRankBackground.Get(), false);
        SetShown(BtnGlobalRankBackground.Get(), true);
    }
    else if (global && TabType == c_nTabHigh)
    {
        SetShown(BtnHighRankBackground.Get(), true);
        SetShown(BtnGlobalRankBackground.Get(), false);
    }
    const auto& rankers = PVPLeagueManager::Instance().PageRanker;
    for (int32_t i = 0; brask::IsAlive(ParentRankItems.Get()) && i < ParentRankItems->get_childCount(); ++i)
    {
        // The page holds five rankers: rows past them are left as they are.
        if (i >= c_nRowsPerPage)
            break;
        if (CPVPRankItem* row = RowAt<CPVPRankItem>(ParentRankItems.Get(), "Item" + std::to_string(i) + "/PVPRankItem"))
            row->SetRankItem(rankers[static_cast<size_t>(i)]);
    }
    if (CPVPRankItem* me = RowAt<CPVPRankItem>(ParentUserRankItem.Get(), "PVPRankItem"))
        me->SetRankItemMe();
    boxes::SetLabel(LabelPage.Get(), S(std::to_string(nCurrentPage) + " / " + std::to_string(nTotalPage)));
}

void CPVPRankingPopup::SendRank(int32_t page, uint8_t type)
{
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_GALAXY_RANK), this);
    ServerLink::ReqSendMsg(BuildGalaxyRank(page, type), false);
}

void CPVPRankingPopup::LeftPageBtnClick()
{
    --nCurrentPage;
    if (nCurrentPage <= 0)
    {
        nCurrentPage = 1;
        return;
    }
    SendRank(nCurrentPage, nTabType);
}

void CPVPRankingPopup::RightPageBtnClick()
{
    if (nCurrentPage >= nTotalPage)
    {
        nCurrentPage = nTotalPage;
        return;
    }
    ++nCurrentPage;
    SendRank(nCurrentPage, nTabType);
}

void CPVPRankingPopup::OnRankBtnClick(uint8_t TabType)
{
    if (TabType == nTabType)
        return;
    SendRank(1, TabType);
}

void CPVPRankingPopup::OnRecv_SC_GalaxyRank(SC_GalaxyRank* msg, int32_t)
{
    ServerLink::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_GALAXY_RANK), this);
    if (msg == nullptr)
        return;
    ApplyGalaxyRank(*msg, PVPLeagueManager::Instance());
    SetPVPRank(msg->current_page, msg->max_page, msg->type);
}

void CPVPRankingPopup::Close()
{
    get_gameObject()->SetActive(false);
    KestoEngine::Object::Destroy(get_gameObject());
}

void CPVPRankItem::Register(brask::ClassBuilder<CPVPRankItem>& c)
{
    using Self = CPVPRankItem;
    c.Name("", "CPVPRankItem")
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("ParentHigh", &Self::ParentHigh)
        .Field("ParentNormal", &Self::ParentNormal)
        .Field("LabelLeague", &Self::LabelLeague)
        .Field("CountryIcon", &Self::CountryIcon)
        .Field("LabelName", &Self::LabelName)
        .Field("LabelPoint", &Self::LabelPoint)
        .Field("SprCard", &Self::SprCard)
        .Field("SprLeague", &Self::SprLeague)
        .Method("SetRankItemMe", &Self::SetRankItemMe);
}

void CPVPRankingPopup::Register(brask::ClassBuilder<CPVPRankingPopup>& c)
{
    using Self = CPVPRankingPopup;
    c.Name("", "CPVPRankingPopup")
        .Field("ParentUserRankItem", &Self::ParentUserRankItem)
        .Field("ParentRankItems", &Self::ParentRankItems)
        .Field("LabelPage", &Self::LabelPage)
        .Field("GlobalTabBtns", &Self::GlobalTabBtns)
        .Field("BtnHighRankBackground", &Self::BtnHighRankBackground)
        .Field("BtnGlobalRankBackground", &Self::BtnGlobalRankBackground)
        .Field("nCurrentPage", &Self::nCurrentPage, BRASK_FIELD_PRIVATE)
        .Field("nTotalPage", &Self::nTotalPage, BRASK_FIELD_PRIVATE)
        .Field("nTabType", &Self::nTabType, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("SetPVPRank", &Self::SetPVPRank)
        .Method("LeftPageBtnClick", &Self::LeftPageBtnClick)
        .Method("RightPageBtnClick", &Self::RightPageBtnClick)
        .Method("HighRankBtnClick", &Self::HighRankBtnClick)
        .Method("GlobalRankBtnClick", &Self::GlobalRankBtnClick)
        .Method("OnRankBtnClick", &Self::OnRankBtnClick)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnRecv_SC_GalaxyRank", &Self::OnRecv_SC_GalaxyRank);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPVPRankingPopupClasses()
{
    brask::ClassOf<CPVPRankItem>();
    brask::ClassOf<CPVPRankingPopup>();
}
} // namespace game
