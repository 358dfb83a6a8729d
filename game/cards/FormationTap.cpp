/*
 * Runs the formation tab, where the player fills numbered teams from the shared card list, picks
 * an ace for each and chooses the main team. Load paints the scene's places from the teams in
 * PlayerState. Player actions go through SetCardInFormation and SetAce, which change the place and
 * the team together and note the team in m_ModifiedTeamIdxs until SaveTeam stores it. Putting in a
 * card takes two clicks: one on the list stores m_CurSelCardListContent and focuses the places
 * that can take it, the next on a focused place puts it in. Team numbers start at 1, grid entries
 * and place indexes at 0.
 */
#include "game/cards/FormationTap.h"

#include <set>
#include <string>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/cards/FormationUIContent.h"
#include "game/cards/TeamCapacityPopup.h"
#include "game/core/CSoundManager.h"
#include "game/core/ScreenBasics.h"
#include "game/core/TutorialService.h"
#include "game/lobby/MainArrowIcon.h"
#include "game/messages/CardsMessages.gen.h" // CS_MainTeam
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h" // FormationScreen
#include "game/player/ServerLink.h"
#include "game/player/TeamFormation.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxSelectMainTeam.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/UIGridExt.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// Tutorial steps the tab advances.
constexpr int32_t kStepFormation8 = 35;
constexpr int32_t kStepFormation14 = 41;

brask::String* FormationKeyText(const char* key)
{
    return TableHolders::GetText(S(key));
}

// A missing card or missing character data costs 0, so callers need no null check of their own.
int32_t CostOf(InvenCard* card)
{
    return card != nullptr && card->get_CharInfo() != nullptr ? card->get_CharInfo()->get_Ch_Cost() : 0;
}

// Read afresh from the player's assets at each call, so a raised limit shows at the next refresh.
int32_t CostLimit()
{
    return static_cast<int32_t>(PlayerState::Instance().assets.AssetInfo().Cost);
}

// The tab keeps no team data itself; shown team, main team, cards and aces are all read from this
// manager.
TeamFormationManager& Teams()
{
    return PlayerState::Instance().teams;
}

// Places per position: three on each line, one goalkeeper, one support place.
int32_t PlaceCount(eChPosition pos)
{
    return pos == eChPosition::GK || pos == eChPosition::PVP ? 1 : 3;
}

// Runs f on every place a formation object holds.
template <class F> void ForEachPlace(KestoEngine::GameObject* formationObj, F&& f)
{
    if (!brask::IsAlive(formationObj))
        return;
    brask::Ref<KestoEngine::Transform> t = formationObj->get_transform();
    for (int32_t i = 0; i < t->get_childCount(); ++i)
    {
        brask::Ref<KestoEngine::GameObject> child =
            brask::Ref<KestoEngine::Transform>(t->GetChild(i))->get_gameObject();
        if (FormationUIContent* place = child->GetComponent<FormationUIContent>())
            f(place);
    }
}

// Without a live message box manager or notice box the notice is dropped silently; the callers
// refuse the action either way.
void OpenNotice(const char* title, const char* text)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()))
        boxes->MsgBoxNotice->Open(nullptr, S(title), S(text));
}

// The list render data follow a card put in (used, deployed) or taken out.
void MarkDeployed(InvenCard* card, bool deployed)
{
    // Cards without list render data have nothing to mark, so they are skipped.
    if (card == nullptr || card->get_CardListRenderData() == nullptr)
        return;
    card->get_CardListRenderData()->set_IsUsed(deployed);
    card->get_CardListRenderData()->set_IsDeployed(deployed);
}

// The shown tab as the team replies see it.
class LiveFormation : public FormationScreen
{
public:
    // Forwards to the tab that is current at the time of the reply and does nothing when there is
    // none, so this object can outlive any single tab.
    void Load() override
    {
        if (FormationTap* tab = FormationTap::get_Instance())
            tab->Load();
    }
    void OnRecvSelectMainTeam() override
    {
        if (FormationTap* tab = FormationTap::get_Instance())
            tab->OnRecvSelectMainTeam();
    }
};
// One static adapter serves whichever tab is current; ResetForTests recognises it by address.
LiveFormation s_LiveFormation;
} // namespace

void FormationTap::ResetForTests()
{
    s_Instance = nullptr;
    // Unregisters the screen only if it is still this file's adapter, so a FormationScreen set by
    // someone else stays in place.
    if (FormationScreen::get_Instance() == &s_LiveFormation)
        FormationScreen::set_Instance(nullptr);
}

// The list has to exist before the first OnEnable, which clears it without a null check.
void FormationTap::Ctor()
{
    m_ModifiedTeamIdxs = IndexList::New();
}

// ---- Lifecycle

void FormationTap::Start()
{
    s_Instance = this;
    FormationScreen::set_Instance(&s_LiveFormation);
    // The panel calls OnDragFinished by its registered name, so the string must match the entry in
    // Register.
    if (zunda::UIDraggablePanel* panel =
            brask::Ref<KestoEngine::GameObject>(get_gameObject())->GetComponentInChildren<zunda::UIDraggablePanel>())
        panel->onDragFinished = zunda::UIDraggablePanel::OnDragFinished::Create(this, "OnDragFinished");
    // The team is set first because the grid position is derived from m_TeamIdx: team 3 is grid
    // entry 2. The grid jumps there without a spring.
    set_TeamIdx(Teams().CurTeamIdx());
    PutGridOn(m_TeamIdx - 1, false);
}

void FormationTap::OnEnable()
{
    if (brask::IsAlive(m_CardListUI.Get()))
    {
        // A list that has not started yet is started by hand, since OnAfterTeamChanged below
        // refreshes the used-card marks only on a started list.
        if (!m_CardListUI->get_IsStarted())
            m_CardListUI->Start();
        m_CardListUI->ServeLineUp([this](CardListUIContent* item) { OnClickListContent(item); },
                                  [this](eSortCategory category) { OnListUISorted(category); });
    }
    // Entries left from an earlier showing are dropped before the places are repainted from the
    // teams.
    m_ModifiedTeamIdxs->Clear();
    Load();
    OnAfterTeamChanged();
    m_CurSelCardListContent = nullptr;
    for (MainArrowIcon* arrow : {m_LeftArrow.Get(), m_RightArrow.Get()})
        if (brask::IsAlive(arrow))
            arrow->play();
}

void FormationTap::OnDisable()
{
    // During shutdown the whole clean-up is skipped, including both saves.
    if (m_IsShuttingDown)
        return;
    // Focus and the pending card selection are cleared here directly, which is why the popup below
    // is closed without its close function.
    FormationFocusOff();
    if (brask::IsAlive(m_CardManagePopupUI.Get()))
    {
        m_CardManagePopupUI->ResetPos(false);
        if (m_CardManagePopupUI->get_IsOpened())
            m_CardManagePopupUI->Close(false, true);
    }
    SaveTeam();
    PlayerState::Instance().inventory.Save();
    if (brask::IsAlive(m_CardListUI.Get()))
    {
        m_CardListUI->UncheckAll();
        // The sort callback captures this tab, so it is taken off the shared list before another
        // user of the list sorts it.
        m_CardListUI->OnSortFunc() = nullptr;
        m_CardListUI->set_IsExcludeManager(false);
        m_CardListUI->SetAllEnableFilterBtn(true);
    }
    for (MainArrowIcon* arrow : {m_LeftArrow.Get(), m_RightArrow.Get()})
        if (brask::IsAlive(arrow))
            arrow->stop();
}

void FormationTap::OnDestroy()
{
    // A tab that has already been replaced as the instance must not unregister its successor.
    if (s_Instance.Get() == this)
        ResetForTests();
}

// ---- Shown team

void FormationTap::set_TeamIdx(int8_t value)
{
    // Choosing the team already shown changes nothing: no refresh, and no popup is closed.
    if (value == m_TeamIdx)
        return;
    // Must run before m_CurFormationObj changes, because it clears the focus on the places of the
    // team being left.
    FormationFocusOff();
    // The dots are stored from 0 and teams count from 1, so for team 3 item 2 is lit and the
    // others go dark.
    if (m_TeamIdxSpots != nullptr)
        for (int32_t i = 1; i <= m_TeamIdxSpots->get_Count(); ++i)
            if (zunda::UISprite* dot = m_TeamIdxSpots->get_Item(i - 1).Get(); brask::IsAlive(dot))
                brask::Ref<KestoEngine::GameObject>(dot->get_gameObject())->SetActive(i == value);
    m_TeamIdx = value;
    Teams().set_CurTeamIdx(value);
    // Looked up before OnAfterTeamChanged so that later clicks and focus changes work on the new
    // team's places.
    m_CurFormationObj = GetFormationObj(value);
    OnAfterTeamChanged();
}

void FormationTap::set_CurCost(int32_t value)
{
    m_CurCost = value;
    RefreshCost();
}

// Formation objects are found as grid children named after their team number, so team 3 needs a
// child called "3". Gives null without a live grid or a matching child.
KestoEngine::GameObject* FormationTap::GetFormationObj(int32_t teamIdx)
{
    if (!brask::IsAlive(m_Grid.Get()))
        return nullptr;
    brask::Ref<KestoEngine::Transform> t =
        brask::Ref<KestoEngine::Transform>(m_Grid->get_transform())->Find(S(std::to_string(teamIdx)));
    return t != nullptr ? brask::Ref<KestoEngine::GameObject>(t->get_gameObject()).Get() : nullptr;
}

// The reverse of GetFormationObj: the object's name is parsed back into the team number. A name
// that does not start with a number, or one too large for int, makes std::stoi throw and gives
// null.
TeamFormation* FormationTap::TeamOf(KestoEngine::GameObject* formationObj)
{
    if (!brask::IsAlive(formationObj))
        return nullptr;
    const std::string name = brask::Ref<brask::String>(formationObj->get_name())->ToUTF8();
    try
    {
        return Teams().GetFormation(std::stoi(name));
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

TeamFormation* FormationTap::ShownTeam()
{
    return Teams().GetFormation(m_TeamIdx);
}

// Places are children named by the position's enum name followed by the index from 0, for instance
// "FW2" for name FW and index 2. Renaming such a child in the scene detaches the place from the
// team data. An unnamed position gives null.
FormationUIContent* FormationTap::PlaceOf(KestoEngine::GameObject* formationObj, eChPosition pos, int32_t idx)
{
    if (!brask::IsAlive(formationObj) || EnumName(pos) == nullptr)
        return nullptr;
    brask::Ref<KestoEngine::Transform> t = brask::Ref<KestoEngine::Transform>(formationObj->get_transform())
                                               ->Find(S(std::string(EnumName(pos)) + std::to_string(idx)));
    return t != nullptr ? brask::Ref<KestoEngine::GameObject>(t->get_gameObject())->GetComponent<FormationUIContent>()
                        : nullptr;
}

// Takes a grid entry counted from 0, not a team number; an entry outside the list is ignored. It
// moves the view alone and leaves m_TeamIdx as it is, so callers pair it with set_TeamIdx.
void FormationTap::PutGridOn(int32_t entry, bool bSpring)
{
    if (m_TeamObjList == nullptr || entry < 0 || entry >= m_TeamObjList->get_Count() || !brask::IsAlive(m_Grid.Get()))
        return;
    UIGridExt::SetFocus(m_Grid.Get(), m_TeamObjList->get_Item(entry).Get(), bSpring, nullptr);
}

// bCallOnCloseFunc decides whether the popup's close function runs. For a popup opened on a free
// list card that function is FormationFocusOff, which also drops the selected card and ends ace
// choosing.
void FormationTap::ClosePopup(bool bCallOnCloseFunc, bool bImmediately)
{
    if (brask::IsAlive(m_CardManagePopupUI.Get()) && m_CardManagePopupUI->get_IsOpened())
        m_CardManagePopupUI->Close(bCallOnCloseFunc, bImmediately);
}

// Brings everything that depends on the shown team in line after a switch or an automatic
// deployment: the list's used marks, cost, capacity and the main-team mark. The places themselves
// are painted by LoadTeam.
void FormationTap::OnAfterTeamChanged()
{
    ClosePopup(true, false);
    if (brask::IsAlive(m_CardListUI.Get()) && m_CardListUI->get_IsStarted())
        m_CardListUI->CheckUsingAtFormation(true, true, m_TeamIdx);
    TeamFormation* team = ShownTeam();
    // Written straight to the field, with RefreshCost called after it; a missing team counts as
    // cost 0.
    m_CurCost = team != nullptr ? team->CalcCurCost() : 0;
    RefreshCost();
    RefreshTeamCapacity();
    if (brask::IsAlive(m_MainTeamOnObj.Get()))
        m_MainTeamOnObj->SetActive(Teams().MainTeamIdx() == m_TeamIdx);
}

void FormationTap::RefreshCost()
{
    if (brask::IsAlive(m_CurCostLabel.Get()))
        m_CurCostLabel->set_text(S(std::to_string(m_CurCost)));
    if (brask::IsAlive(m_MaxCostLabel.Get()))
        m_MaxCostLabel->set_text(S(std::to_string(CostLimit())));
}

// Sprite and number are updated independently, so a missing resource manager still leaves the
// number right. A missing team shows 0.
void FormationTap::RefreshTeamCapacity()
{
    TeamFormation* team = ShownTeam();
    const int32_t capacity = team != nullptr ? team->CalcTeamCapacity() : 0;
    if (ResourceManager* resources = ResourceManager::get_Instance();
        resources != nullptr && brask::IsAlive(m_SprTeamCapacity.Get()))
        resources->SetSprTeamCapacity(m_SprTeamCapacity.Get(), capacity);
    if (brask::IsAlive(m_TeamCapacityLabel.Get()))
        m_TeamCapacityLabel->set_text(S(std::to_string(capacity)));
}

// Hands the changed teams to the manager in one call and then empties the list, so a second call
// without new changes does nothing.
void FormationTap::SaveTeam()
{
    if (m_ModifiedTeamIdxs->get_Count() == 0)
        return;
    std::set<int8_t> changed;
    for (int32_t idx : *m_ModifiedTeamIdxs)
        changed.insert(static_cast<int8_t>(idx));
    // Sent only while the game server client is active; the device keeps the changes either way.
    Teams().Save(changed);
    m_ModifiedTeamIdxs->Clear();
}

// Several changes to one team leave a single entry: three cards moved in team 2 save team 2 once.
void FormationTap::SetModified(int32_t idx)
{
    if (!m_ModifiedTeamIdxs->Contains(idx))
        m_ModifiedTeamIdxs->Add(idx);
}

void FormationTap::OnListUISorted(eSortCategory /*category*/)
{
    if (!brask::IsAlive(m_CardListUI.Get()))
        return;
    // The list's own category is read instead of the argument, and the places of all teams are
    // relabelled, so a team paged to later already shows the right value.
    const eSortCategory shown = m_CardListUI->get_SortCategory();
    for (int32_t team = 1; team <= TeamFormation::kTeamCount; ++team)
        ForEachPlace(GetFormationObj(team), [&](FormationUIContent* place) {
            if (place->get_CardInfo() != nullptr)
                place->PrintCategory(shown);
        });
}

// nIndex is a team number from 1. Changes made to the previous team stay listed as modified until
// a later SaveTeam.
void FormationTap::SetShowTeamformation(int32_t nIndex)
{
    PutGridOn(nIndex - 1, false);
    set_TeamIdx(static_cast<int8_t>(nIndex));
}

// Sets the mark from the manager's main team, not from the request, so the reply must have updated
// the manager before this runs.
void FormationTap::OnRecvSelectMainTeam()
{
    if (brask::IsAlive(m_MainTeamOnObj.Get()))
        m_MainTeamOnObj->SetActive(Teams().MainTeamIdx() == m_TeamIdx);
}

// ---- Rendering

void FormationTap::Load()
{
    for (int32_t team = 1; team <= TeamFormation::kTeamCount; ++team)
        LoadTeam(Teams().GetFormation(team));
}

// Repaints one team without touching its data, as isByPlayer is false throughout. The ace mark
// follows once the four lines hold their cards, and the chain icons come last because they are
// worked out over the filled team.
void FormationTap::LoadTeam(TeamFormation* formInfo)
{
    if (formInfo == nullptr)
        return;
    KestoEngine::GameObject* obj = GetFormationObj(formInfo->get_TeamIdx());
    for (eChPosition pos : {eChPosition::FW, eChPosition::MF, eChPosition::DF, eChPosition::GK})
        LoadPos(formInfo, pos);
    SetAce(formInfo->get_AcePosition(), formInfo->get_AceFormationIdx(), false, obj);
    LoadPos(formInfo, eChPosition::PVP);
    UpdateChainEffIcon(obj);
}

void FormationTap::LoadPos(TeamFormation* formInfo, eChPosition pos)
{
    KestoEngine::GameObject* obj = GetFormationObj(formInfo->get_TeamIdx());
    if (obj == nullptr)
        return;
    // Empty places are passed on as null too, which clears cards left from an earlier painting.
    for (int32_t idx = 0; idx < PlaceCount(pos); ++idx)
        SetCardInFormation(RawOf(formInfo->GetCard(pos, idx)), pos, idx, false, obj, true);
}

// ---- Places and rules

void FormationTap::SetCardInFormation(InvenCard* card, eChPosition pos, int32_t idx, bool isByPlayer,
                                      KestoEngine::GameObject* formationObj, bool bAutoResetAce)
{
    // A null object means the shown team.
    if (formationObj == nullptr)
        formationObj = m_CurFormationObj.Get();
    FormationUIContent* place = PlaceOf(formationObj, pos, idx);
    if (place == nullptr)
        return;
    // An ace cannot be taken out by the player this way. A swap passes bAutoResetAce as false for
    // its clearing half and so gets past this check.
    if (card == nullptr && bAutoResetAce && isByPlayer && place->get_IsAce())
        return;
    place->set_CardInfo(card);
    if (brask::IsAlive(m_CardListUI.Get()))
        place->PrintCategory(m_CardListUI->get_SortCategory());
    // Painting from stored data ends here; what follows changes the team and is meant for player
    // actions.
    if (!isByPlayer)
        return;
    TeamFormation* team = TeamOf(formationObj);
    if (team == nullptr)
        return;
    team->SetCard(card, pos, idx);
    SetModified(team->get_TeamIdx());
    // After the change a team may have no ace. A card just put in takes the role; after a removal
    // the first card found does. NONE or -1 means no card is left, and the team stays without an
    // ace.
    if (team->get_Ace() == nullptr && bAutoResetAce)
    {
        eChPosition acePos = pos;
        int acePlace = idx;
        if (card == nullptr)
            team->GetFirstExistedCardPosIdx(acePos, acePlace);
        if (acePos != eChPosition::NONE && acePlace != -1)
            SetAce(acePos, acePlace, true, formationObj);
    }
    if (card != nullptr)
        if (CSoundManager* sound = CSoundManager::get_Instance())
            sound->PlayCharBattleSound(card->get_SoundID(), true, nullptr, false);
    m_CurCost = team->CalcCurCost();
    RefreshCost();
    // Skipped in the clearing half of a swap, so capacity is worked out once, with the new card in
    // place.
    if (bAutoResetAce)
        RefreshTeamCapacity();
    UpdateChainEffIcon(formationObj);
}

// With isByPlayer false it just marks the place, as LoadTeam needs for an ace the team already
// has. With true it also moves the role in the team data and lists the team as modified.
void FormationTap::SetAce(eChPosition pos, int32_t idx, bool isByPlayer, KestoEngine::GameObject* formationObj)
{
    if (formationObj == nullptr)
        formationObj = m_CurFormationObj.Get();
    if (formationObj == nullptr || pos == eChPosition::NONE || idx == -1)
        return;
    FormationUIContent* place = PlaceOf(formationObj, pos, idx);
    if (place == nullptr)
        return;
    if (isByPlayer)
    {
        TeamFormation* team = TeamOf(formationObj);
        if (team == nullptr)
            return;
        // Choosing the current ace again must not list the team as changed.
        if (team->get_Ace() != nullptr && RawOf(team->get_Ace()) == place->get_CardInfo())
            return;
        // The old place is found through the team's ace position, so its mark has to be cleared
        // before set_Ace replaces that ace.
        if (team->get_Ace() != nullptr)
            if (FormationUIContent* old = PlaceOf(formationObj, team->get_AcePosition(), team->get_AceFormationIdx()))
                old->set_IsAce(false);
        team->set_Ace(place->get_CardInfo());
        SetModified(team->get_TeamIdx());
    }
    place->set_IsAce(true);
}

void FormationTap::UpdateChainEffIcon(KestoEngine::GameObject* formationObj)
{
    TeamFormation* team = TeamOf(formationObj);
    if (team == nullptr)
        return;
    ForEachPlace(formationObj, [&](FormationUIContent* place) { place->UpdateChainEff(team); });
}

// True when the card may join the shown team. A card without data is refused silently, while a
// character number already in the team is refused with a notice.
bool FormationTap::CheckSameNumCard(InvenCard* card)
{
    if (card == nullptr || card->get_CharInfo() == nullptr)
        return false;
    TeamFormation* team = ShownTeam();
    if (team != nullptr && team->HasSameNumCard(card->get_CharInfo()->get_Ch_Number()))
    {
        OpenNotice("ui_n_error_samechara_title", "ui_n_error_samechara");
        return false;
    }
    return true;
}

// Empties a place of the shown team. With bAutoResetAce true an ace is refused with a notice; the
// swap in OnClickContent passes false, so an ace can be replaced by the incoming card.
void FormationTap::UnselectCard(FormationUIContent* formContent, bool bAutoResetAce)
{
    if (!brask::IsAlive(formContent) || formContent->get_CardInfo() == nullptr)
        return;
    // Checked before MarkDeployed: SetCardInFormation would refuse the ace as well, but by then
    // the list would already show the card as free.
    if (bAutoResetAce && formContent->get_IsAce())
    {
        OpenNotice("ui_info_acewarning_title", "ui_info_acewarning");
        return;
    }
    MarkDeployed(formContent->get_CardInfo(), false);
    SetCardInFormation(nullptr, formContent->m_Position, formContent->m_Index, true, m_CurFormationObj.Get(),
                       bAutoResetAce);
}

// The list entry does not know its place, so the shown team's places are searched for the same
// card object. Nothing happens if the card is not in that team.
void FormationTap::UnselectCard(CardListUIContent* listContent)
{
    if (m_CurFormationObj == nullptr || !brask::IsAlive(listContent) || listContent->get_CardInfo() == nullptr)
        return;
    FormationUIContent* holder = nullptr;
    ForEachPlace(m_CurFormationObj.Get(), [&](FormationUIContent* place) {
        if (holder == nullptr && place->get_CardInfo() == listContent->get_CardInfo())
            holder = place;
    });
    if (holder == nullptr)
        return;
    if (holder->get_IsAce())
    {
        OpenNotice("ui_info_acewarning_title", "ui_info_acewarning");
        return;
    }
    MarkDeployed(listContent->get_CardInfo(), false);
    SetCardInFormation(nullptr, holder->m_Position, holder->m_Index, true, m_CurFormationObj.Get(), true);
}

// Finds the first place open to the card and then acts as if the player had clicked it, so the
// same rules apply. It relies on OnClickListContent having selected the card and focused the
// places; an empty place left unfocused ignores the click.
void FormationTap::AutoDeployCard(CardListUIContent* listContent)
{
    TeamFormation* team = ShownTeam();
    if (team == nullptr || !brask::IsAlive(listContent) || listContent->get_CardInfo() == nullptr)
        return;
    eChPosition pos = eChPosition::NONE;
    int idx = -1;
    team->GetFirstAvailablePosIdx(listContent->get_CardInfo()->get_CharInfo(), pos, idx, false);
    if (pos == eChPosition::NONE || idx == -1)
        return;
    FormationUIContent* place = PlaceOf(m_CurFormationObj.Get(), pos, idx);
    if (place == nullptr)
        return;
    OnClickContent(place->get_gameObject());
}

// Ends both selection modes at once: the pending list card and ace choosing.
void FormationTap::FormationFocusOff()
{
    m_CurSelCardListContent = nullptr;
    m_IsChoosingAce = false;
    ForEachPlace(m_CurFormationObj.Get(), [](FormationUIContent* place) { place->set_IsFocused(false); });
}

void FormationTap::FormationFocusOn(InvenCard* selectedCard)
{
    m_IsChoosingAce = false;
    if (m_CurFormationObj == nullptr || selectedCard == nullptr)
        return;
    // A limit of 60 with a team cost of 52 leaves 8, and each place outside support is tested with
    // that 8 and the card's cost.
    const int32_t remaining = CostLimit() - m_CurCost;
    const int32_t cost = CostOf(selectedCard);
    ForEachPlace(m_CurFormationObj.Get(), [&](FormationUIContent* place) {
        // The support place is exempt from the cost rule; a place the card overflows keeps its
        // cost-over mark and stays unfocused.
        if (place->m_Position != eChPosition::PVP && !place->CalcCost(remaining, cost))
            return;
        place->set_IsFocused(true);
        place->CheckPositionBonus(selectedCard->get_CharInfo());
    });
}

// Focuses the occupied places for ace choosing. The support place is left out, and the goalkeeper
// too when bExcludeGK is true. Dropping the selected list card keeps the next click from being
// taken as a placement.
void FormationTap::FormationFocusOnAtOccupy(bool bExcludeGK)
{
    m_CurSelCardListContent = nullptr;
    ForEachPlace(m_CurFormationObj.Get(), [&](FormationUIContent* place) {
        place->set_IsFocused(place->get_CardInfo() != nullptr && place->m_Position != eChPosition::PVP &&
                             !(bExcludeGK && place->m_Position == eChPosition::GK));
        place->CheckPositionBonus(nullptr);
    });
}

// ---- Input

void FormationTap::OnDragFinished()
{
    if (!brask::IsAlive(m_Grid.Get()))
        return;
    // The last two arguments are separate comparisons, not a template list: whether the shown team
    // is below 2, and whether it is above 4, the two ends of the row.
    KestoEngine::GameObject* settled = UIGridExt::Adjust(
        m_Grid.Get(), false,
        AdjustCriterionInfo::New(m_CurFormationObj.Get(), kBaseDistForMove, m_TeamIdx<2, m_TeamIdx> 4), nullptr);
    if (!brask::IsAlive(settled))
        return;
    int8_t team = 0;
    try
    {
        team = static_cast<int8_t>(std::stoi(brask::Ref<brask::String>(settled->get_name())->ToUTF8()));
    }
    catch (const std::exception&)
    {
        return;
    }
    // A drag that settles back on the same team neither refreshes nor saves.
    if (team != m_TeamIdx)
    {
        set_TeamIdx(team);
        SaveTeam();
    }
}

void FormationTap::OnLeftArrowClick()
{
    if (m_TeamIdx <= 1)
        return;
    // Entry m_TeamIdx - 2 is the previous team: from team 3 it is entry 1, which holds team 2. It
    // must be worked out before set_TeamIdx changes the number.
    PutGridOn(m_TeamIdx - 2, true);
    set_TeamIdx(static_cast<int8_t>(m_TeamIdx - 1));
    SaveTeam();
}

void FormationTap::OnRightArrowClick()
{
    if (m_TeamIdx > 4)
        return;
    // As entries count from 0, m_TeamIdx itself is the next team's entry: from team 3, entry 3
    // holds team 4.
    PutGridOn(m_TeamIdx, true);
    set_TeamIdx(static_cast<int8_t>(m_TeamIdx + 1));
    SaveTeam();
}

void FormationTap::OnClickListContent(CardListUIContent* listContent)
{
    if (!brask::IsAlive(listContent) || listContent->get_CardInfo() == nullptr)
        return;
    InvenCard* card = listContent->get_CardInfo();
    CardManagePopupUI* popup = m_CardManagePopupUI.Get();
    // A deployed card offers removal and returns before m_CurSelCardListContent is set, so it
    // cannot be placed a second time.
    if (listContent->get_IsDeployed())
    {
        if (brask::IsAlive(popup))
        {
            popup->ResetPos(false);
            popup->Open(
                card, FormationKeyText("ui_ch_button_unselect"), [this, listContent] { UnselectCard(listContent); },
                true, nullptr);
        }
        return;
    }
    m_CurSelCardListContent = listContent;
    const bool free = !listContent->get_IsUsed();
    // A card marked used but not deployed still opens the popup, with no place focused for it and
    // with free passed as false.
    if (free)
        FormationFocusOn(card);
    if (brask::IsAlive(popup))
    {
        popup->ResetPos(true);
        popup->Open(
            card, FormationKeyText("ui_ch_button_auto_deploy"), [this, listContent] { AutoDeployCard(listContent); },
            free, [this] { FormationFocusOff(); });
    }
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsNormalState(kStepFormation8))
        tutorial.SetNextStep();
}

// One click handler for three cases: an unfocused place offers to remove its card, a focused one
// during ace choosing becomes the ace, and otherwise a focused one receives the selected list
// card.
void FormationTap::OnClickContent(KestoEngine::GameObject* formContentObj)
{
    FormationUIContent* place =
        brask::IsAlive(formContentObj) ? formContentObj->GetComponent<FormationUIContent>() : nullptr;
    if (place == nullptr)
        return;
    if (!place->get_IsFocused())
    {
        if (place->get_IsCostOver() || place->get_CardInfo() == nullptr)
            return;
        if (CardManagePopupUI* popup = m_CardManagePopupUI.Get(); brask::IsAlive(popup))
        {
            popup->ResetPos(false);
            popup->Open(
                place->get_CardInfo(), FormationKeyText("ui_ch_button_unselect"),
                [this, place] { UnselectCard(place, true); }, true, nullptr);
        }
        return;
    }
    // Tested before the selected card, because ace choosing focuses places too but has no list
    // card.
    if (m_IsChoosingAce)
    {
        SetAce(place->m_Position, place->m_Index, true, m_CurFormationObj.Get());
        if (CSoundManager* sound = CSoundManager::get_Instance())
            sound->PlaySound(S("snd_info_ace"), true);
        FormationFocusOff();
        return;
    }
    if (m_CurSelCardListContent == nullptr)
        return;
    InvenCard* card = m_CurSelCardListContent->get_CardInfo();
    if (CheckSameNumCard(card))
    {
        // The swap: the old card goes out without an ace check or a new ace, then the new card
        // goes in and takes the ace role if the team was left without one. An empty place makes
        // the first call return at once.
        UnselectCard(place, false);
        MarkDeployed(card, true);
        SetCardInFormation(card, place->m_Position, place->m_Index, true, m_CurFormationObj.Get(), true);
    }
    // The close function is skipped here because FormationFocusOff runs at the end of this method.
    ClosePopup(false, false);
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsNormalState(kStepFormation14))
        tutorial.SetNextStep();
    FormationFocusOff();
}

void FormationTap::OnClickAutoDeployBtn()
{
    // Ace choosing is ended or the card popup closed first, so no selection is pending behind the
    // confirmation box.
    if (m_IsChoosingAce)
        FormationFocusOff();
    else
        ClosePopup(true, false);
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // The box calls ConfirmAutoDeploy by its registered name.
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxYN.Get()))
        boxes->MsgBoxYN->Open(boxes::ActionOf(this, StaticClass(), "ConfirmAutoDeploy"),
                              S("ui_ch_button_auto_warning_title"), S("ui_ch_button_auto_warning"));
}

void FormationTap::ConfirmAutoDeploy()
{
    TeamFormation* team = ShownTeam();
    if (team == nullptr)
        return;
    // AutoDeploy changes the team data alone, so the places are repainted next and then cost,
    // capacity and list marks follow.
    team->AutoDeploy();
    SetModified(m_TeamIdx);
    LoadTeam(team);
    OnAfterTeamChanged();
}

void FormationTap::OnClickChooseAceBtn()
{
    if (m_IsChoosingAce)
    {
        FormationFocusOff();
        return;
    }
    // Closing comes before the flag is set: the popup's close function may be FormationFocusOff,
    // which would reset m_IsChoosingAce.
    ClosePopup(true, false);
    m_IsChoosingAce = true;
    FormationFocusOnAtOccupy(false);
}

void FormationTap::OnClickTeamCapacity()
{
    if (brask::IsAlive(m_TeamCapacityPopup.Get()))
        m_TeamCapacityPopup->Open(ShownTeam());
}

void FormationTap::OnClickMainTeamBtn()
{
    // The visible mark decides: if the shown team already carries it, no request is sent.
    if (brask::IsAlive(m_MainTeamOnObj.Get()) && m_MainTeamOnObj->get_activeSelf())
        return;
    // A stored 1 means the player chose to skip the popup; with no stored value the default 0
    // shows it.
    if (::PlayerPrefs::GetInt(MsgBoxSelectMainTeam::c_strDontShowSelectMainTeamPopup, 0) == 1)
    {
        ConfirmSelectMainTeam();
        return;
    }
    if (brask::IsAlive(m_SelectMainTeamPopup.Get()))
        m_SelectMainTeamPopup->Open(boxes::ActionOf(this, StaticClass(), "ConfirmSelectMainTeam"));
}

void FormationTap::ConfirmSelectMainTeam()
{
    CS_MainTeam* msg = CS_MainTeam::New();
    // The message counts teams from 0, so shown team 3 is sent as 2. The main-team mark is not
    // touched here; it follows in OnRecvSelectMainTeam.
    msg->team_id = static_cast<uint8_t>(m_TeamIdx - 1);
    ServerLink::ReqSendMsg(msg, false);
}

// Names here are looked up as text by the drag callback and the confirmation boxes, so renaming
// OnDragFinished, ConfirmAutoDeploy or ConfirmSelectMainTeam means changing those strings too.
void FormationTap::Register(brask::ClassBuilder<FormationTap>& c)
{
    using Self = FormationTap;
    c.Name("", "FormationTap")
        .Field("m_Grid", &Self::m_Grid)
        .Field("m_TeamIdxSpots", &Self::m_TeamIdxSpots)
        .Field("m_TeamObjList", &Self::m_TeamObjList)
        .Field("m_LeftArrow", &Self::m_LeftArrow)
        .Field("m_RightArrow", &Self::m_RightArrow)
        .Field("m_CardListUI", &Self::m_CardListUI)
        .Field("m_CardManagePopupUI", &Self::m_CardManagePopupUI)
        .Field("m_CurCostLabel", &Self::m_CurCostLabel)
        .Field("m_MaxCostLabel", &Self::m_MaxCostLabel)
        .Field("m_MainTeamOnObj", &Self::m_MainTeamOnObj)
        .Field("m_SprTeamCapacity", &Self::m_SprTeamCapacity)
        .Field("m_TeamCapacityLabel", &Self::m_TeamCapacityLabel)
        .Field("m_TeamCapacityQuestionObj", &Self::m_TeamCapacityQuestionObj)
        .Field("m_TeamCapacityPopup", &Self::m_TeamCapacityPopup)
        .Field("m_SelectMainTeamPopup", &Self::m_SelectMainTeamPopup)
        .Field("m_TeamIdx", &Self::m_TeamIdx, BRASK_FIELD_PRIVATE)
        .Field("m_CurFormationObj", &Self::m_CurFormationObj, BRASK_FIELD_PRIVATE)
        .Field("m_ModifiedTeamIdxs", &Self::m_ModifiedTeamIdxs, BRASK_FIELD_PRIVATE)
        .Field("m_IsShuttingDown", &Self::m_IsShuttingDown, BRASK_FIELD_PRIVATE)
        .Field("m_CurCost", &Self::m_CurCost, BRASK_FIELD_PRIVATE)
        .Field("m_CurSelCardListContent", &Self::m_CurSelCardListContent, BRASK_FIELD_PRIVATE)
        .Field("m_IsChoosingAce", &Self::m_IsChoosingAce, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnApplicationQuit", &Self::OnApplicationQuit)
        .Method("Load", &Self::Load)
        .Method("OnDragFinished", &Self::OnDragFinished)
        .Method("OnLeftArrowClick", &Self::OnLeftArrowClick)
        .Method("OnRightArrowClick", &Self::OnRightArrowClick)
        .Method("OnClickContent", &Self::OnClickContent)
        .Method("OnClickAutoDeployBtn", &Self::OnClickAutoDeployBtn)
        .Method("ConfirmAutoDeploy", &Self::ConfirmAutoDeploy)
        .Method("OnClickChooseAceBtn", &Self::OnClickChooseAceBtn)
        .Method("OnClickTeamCapacity", &Self::OnClickTeamCapacity)
        .Method("OnClickMainTeamBtn", &Self::OnClickMainTeamBtn)
        .Method("ConfirmSelectMainTeam", &Self::ConfirmSelectMainTeam)
        .Method("OnRecvSelectMainTeam", &Self::OnRecvSelectMainTeam)
        .Method("SetShowTeamformation", &Self::SetShowTeamformation);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterFormationTapClasses()
{
    brask::ClassOf<FormationTap>();
}
} // namespace game
