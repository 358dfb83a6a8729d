#pragma once
// FormationTap: the formation tab of the card-management screen. It shows the player's five team
// formations side by side in a paged grid (objects "1" to "5", each holding its places "FW0" ...
// "GK0" and, on team 5, the support place "PVP0"), takes cards from the screen's card list, and
// lets the player put cards into places under the cost limit and the one-card-per-character rule,
// take them out (never the ace), choose the ace, fill a team automatically and choose the main
// team. Changed teams are sent to the game server when the shown team changes and when the tab
// closes (TeamFormationManager.Save). While it lives the team replies reach it through the
// FormationScreen seam (game/player/ScreenServices.h).
//
// Sections: layout references; state; lifecycle; shown team; places and rules; input.
#include <cstdint>

#include "game/player/CardListUIContentData.h" // eSortCategory
#include "game/tables/PositionsRows.gen.h"     // eChPosition
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIGrid;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class CardListUI;
class CardListUIContent;
class CardManagePopupUI;
class FormationUIContent;
class InvenCard;
class MainArrowIcon;
class MsgBoxSelectMainTeam;
class TeamCapacityPopup;
class TeamFormation;

class FormationTap : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(FormationTap, KestoEngine::ZedaDurerurod)
public:
    using SpriteList = System::Collections::Generic::List<brask::Ref<zunda::UISprite>>;
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using IndexList = System::Collections::Generic::List<int32_t>;

    // A page move counts once the grid lies this far from the shown team.
    static constexpr float kBaseDistForMove = 45.0f;

    // ---- Layout references
    brask::Ref<zunda::UIGrid> m_Grid;
    brask::Ref<SpriteList> m_TeamIdxSpots;
    brask::Ref<ObjectList> m_TeamObjList;
    brask::Ref<MainArrowIcon> m_LeftArrow;
    brask::Ref<MainArrowIcon> m_RightArrow;
    brask::Ref<CardListUI> m_CardListUI;
    brask::Ref<CardManagePopupUI> m_CardManagePopupUI;
    brask::Ref<zunda::UILabel> m_CurCostLabel;
    brask::Ref<zunda::UILabel> m_MaxCostLabel;
    brask::Ref<KestoEngine::GameObject> m_MainTeamOnObj;
    brask::Ref<zunda::UISprite> m_SprTeamCapacity;
    brask::Ref<zunda::UILabel> m_TeamCapacityLabel;
    brask::Ref<KestoEngine::GameObject> m_TeamCapacityQuestionObj;
    brask::Ref<TeamCapacityPopup> m_TeamCapacityPopup;
    brask::Ref<MsgBoxSelectMainTeam> m_SelectMainTeamPopup;

    // The live tab, from its Start until it is destroyed.
    static FormationTap* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests();

    // ---- Lifecycle
    void Ctor();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnApplicationQuit() { m_IsShuttingDown = true; }

    // ---- Shown team
    int8_t get_TeamIdx() const { return m_TeamIdx; }
    void set_TeamIdx(int8_t value);
    int32_t get_CurCost() const { return m_CurCost; }
    void set_CurCost(int32_t value);
    // The formation object of a team, the grid's child named by its number; null when missing.
    KestoEngine::GameObject* GetFormationObj(int32_t teamIdx);
    KestoEngine::GameObject* get_CurFormationObj() { return m_CurFormationObj.Get(); }
    CardListUIContent* get_CurSelCardListContent() { return m_CurSelCardListContent.Get(); }
    bool get_IsChoosingAce() const { return m_IsChoosingAce; }
    void OnAfterTeamChanged();
    void OnListUISorted(eSortCategory category);
    void SaveTeam();
    void SetModified(int32_t idx);
    void RefreshCost();
    void RefreshTeamCapacity();
    // Shows team n at once without saving (the player-versus-player menu opens team 5).
    void SetShowTeamformation(int32_t nIndex);
    // Called by the main-team reply: the mark follows the manager's main team.
    void OnRecvSelectMainTeam();

    // ---- Rendering of the formations
    void Load();
    void LoadTeam(TeamFormation* formInfo);
    void LoadPos(TeamFormation* formInfo, eChPosition pos);

    // ---- Places and rules
    void SetCardInFormation(InvenCard* card, eChPosition pos, int32_t idx, bool isByPlayer,
                            KestoEngine::GameObject* formationObj, bool bAutoResetAce);
    void SetAce(eChPosition pos, int32_t idx, bool isByPlayer, KestoEngine::GameObject* formationObj);
    void UpdateChainEffIcon(KestoEngine::GameObject* formationObj);
    // False (with the same-character notice) when the shown team already holds the character.
    bool CheckSameNumCard(InvenCard* card);
    void UnselectCard(CardListUIContent* listContent);
    void UnselectCard(FormationUIContent* formContent, bool bAutoResetAce);
    void AutoDeployCard(CardListUIContent* listContent);
    void FormationFocusOff();
    void FormationFocusOn(InvenCard* selectedCard);
    void FormationFocusOnAtOccupy(bool bExcludeGK);

    // ---- Input
    void OnDragFinished();
    void OnLeftArrowClick();
    void OnRightArrowClick();
    void OnClickListContent(CardListUIContent* listContent);
    void OnClickContent(KestoEngine::GameObject* formContentObj);
    void OnClickAutoDeployBtn();
    void ConfirmAutoDeploy();
    void OnClickChooseAceBtn();
    void OnClickTeamCapacity();
    void OnClickMainTeamBtn();
    void ConfirmSelectMainTeam();

private:
    // The place of a formation object named by position and index; null when the object lacks it.
    static FormationUIContent* PlaceOf(KestoEngine::GameObject* formationObj, eChPosition pos, int32_t idx);
    static TeamFormation* TeamOf(KestoEngine::GameObject* formationObj);
    TeamFormation* ShownTeam();
    void ClosePopup(bool bCallOnCloseFunc, bool bImmediately);
    void PutGridOn(int32_t entry, bool bSpring);

    static inline brask::StaticRef<FormationTap> s_Instance;

    int8_t m_TeamIdx;
    brask::Ref<KestoEngine::GameObject> m_CurFormationObj;
    brask::Ref<IndexList> m_ModifiedTeamIdxs;
    bool m_IsShuttingDown;
    int32_t m_CurCost;
    brask::Ref<CardListUIContent> m_CurSelCardListContent;
    bool m_IsChoosingAce;
};
} // namespace game
