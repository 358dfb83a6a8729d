#pragma once
// The PvP league's ranking popup: a page of five ranked players under tabs (global and high
// ranking, the tabs shown only on the global server) and the player's own row, paged through
// CS_GalaxyRank; CPVPRankItem is one row.
#include <cstdint>

#include "game/messages/Records.gen.h" // GalaxyRank
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class SC_GalaxyRank;

class CPVPRankItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPVPRankItem, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Transform> m_transform;
    // Children "Rank0".."Rank2", each with "LabelRank", for the top three.
    brask::Ref<KestoEngine::Transform> ParentHigh;
    // "LabelRank" for every other rank.
    brask::Ref<KestoEngine::Transform> ParentNormal;
    brask::Ref<zunda::UILabel> LabelLeague;
    brask::Ref<zunda::UISprite> CountryIcon;
    brask::Ref<zunda::UILabel> LabelName;
    brask::Ref<zunda::UILabel> LabelPoint;
    brask::Ref<zunda::UISprite> SprCard;
    brask::Ref<zunda::UISprite> SprLeague;

    // A row of rank 0 is hidden.
    void SetRankItem(const GalaxyRank& RankInfo);
    // The player's own row, never hidden.
    void SetRankItemMe();

private:
    void SetRank(int32_t rank);
    void SetTexts(int64_t score, brask::String* nickname, brask::String* clubName, brask::String* country);
};

class CPVPRankingPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPVPRankingPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr uint8_t c_nTabGlobal = 0;
    static constexpr uint8_t c_nTabHigh = 2;
    // At most five rows a page (the league manager's page of rankers).
    static constexpr int32_t c_nRowsPerPage = 5;

    brask::Ref<KestoEngine::Transform> ParentUserRankItem;
    brask::Ref<KestoEngine::Transform> ParentRankItems;
    brask::Ref<zunda::UILabel> LabelPage;
    brask::Ref<KestoEngine::GameObject> GlobalTabBtns;
    brask::Ref<KestoEngine::GameObject> BtnHighRankBackground;
    brask::Ref<KestoEngine::GameObject> BtnGlobalRankBackground;
    int32_t nCurrentPage; // 1 when made
    int32_t nTotalPage;
    uint8_t nTabType; // 0 the global ranking, 2 the high ranking

    void Ctor() { nCurrentPage = 1; }
    void OnEnable();
    void OnDisable();
    void SetPVPRank(int32_t CurPage, int32_t MaxPage, uint8_t TabType);
    void LeftPageBtnClick();
    void RightPageBtnClick();
    void HighRankBtnClick() { OnRankBtnClick(c_nTabHigh); }
    void GlobalRankBtnClick() { OnRankBtnClick(c_nTabGlobal); }
    void OnRankBtnClick(uint8_t TabType);
    void CloseBtnClick() { Close(); }
    void AppBackButtonClick() { Close(); }
    void OnRecv_SC_GalaxyRank(SC_GalaxyRank* msg, int32_t attachedInfoStartOffset);

private:
    void SendRank(int32_t page, uint8_t type);
    void Close();
};
} // namespace game
