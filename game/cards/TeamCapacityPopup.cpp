/*
 * Fills a popup with one team's figures at the moment Open is called. Open shows the object,
 * writes each total to its label and passes every element's card count through SetCharacterCnt,
 * which draws it as a number and as a row of blocks. The team is not kept, so a later change to it
 * appears only after another Open. While enabled, the popup is registered with the back button
 * manager, whose click ends in the same hiding as a tap on the background.
 */
#include "game/cards/TeamCapacityPopup.h"

#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/lobby/MenuFriendListItem.h"
#include "game/player/PlayerState.h"
#include "game/player/TeamFormation.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// Labels that are missing or destroyed are skipped, so Open can write all of them without checks
// of its own.
void Write(zunda::UILabel* label, const std::string& text)
{
    if (brask::IsAlive(label))
        label->set_text(brask::String::New(text));
}
} // namespace

// A null team leaves the popup as it was, neither shown nor rewritten.
void TeamCapacityPopup::Open(TeamFormation* team)
{
    if (team == nullptr)
        return;
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    Write(m_TeamCapacityValueLabel.Get(), std::to_string(team->CalcTeamCapacity()));
    // The colour tags cover the team's own cost and end before the slash: cost 35 with limit 40
    // gives "[ABE400]35[-]/40". The limit comes from the player's assets, not from the team.
    Write(m_CostValueLabel.Get(), FormatValues("[ABE400]{0}[-]/{1}", team->CalcCurCost(),
                                               static_cast<int32_t>(PlayerState::Instance().assets.AssetInfo().Cost)));
    Write(m_AttackValueLabel.Get(), std::to_string(team->CalcTeamAttack()));
    Write(m_DefenceValueLabel.Get(), std::to_string(team->CalcTeamDefence()));
    Write(m_HitPointValueLabel.Get(), std::to_string(team->CalcTeamHitPoint()));
    SetCharacterCnt(team->GetCardCntWithElement(eChElement::fire), m_FireCntLabel.Get(), m_FireCntBlockList.Get());
    SetCharacterCnt(team->GetCardCntWithElement(eChElement::electric), m_ElectricCntLabel.Get(),
                    m_ElectricCntBlockList.Get());
    SetCharacterCnt(team->GetCardCntWithElement(eChElement::wind), m_WindCntLabel.Get(), m_WindCntBlockList.Get());
    SetCharacterCnt(team->GetCardCntWithElement(eChElement::light), m_LightCntLabel.Get(), m_LightCntBlockList.Get());
    SetCharacterCnt(team->GetCardCntWithElement(eChElement::darkness), m_DarknessCntLabel.Get(),
                    m_DarknessCntBlockList.Get());
    if (brask::IsAlive(m_AceCardInfoItem.Get()))
        m_AceCardInfoItem->InitDummyCardInfo(RawOf(team->get_Ace()));
}

void TeamCapacityPopup::SetCharacterCnt(int32_t cnt, zunda::UILabel* cntLabel, BlockList* cntBlockList)
{
    Write(cntLabel, std::to_string(cnt));
    if (cntBlockList == nullptr)
        return;
    // With cnt 2 and five blocks, blocks 0 and 1 show and 2 to 4 are hidden. Blocks are switched
    // off as well as on, since the popup may still show an earlier team. A count above the number
    // of blocks lights them all, and the label still gives the full number.
    for (int32_t i = 0; i < cntBlockList->get_Count(); ++i)
        if (KestoEngine::GameObject* block = cntBlockList->get_Item(i).Get(); brask::IsAlive(block))
            block->SetActive(i < cnt);
}

void TeamCapacityPopup::OnClickBg()
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

// Paired with OnDisable, so the popup is in the back button manager's list just while it is
// enabled.
void TeamCapacityPopup::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void TeamCapacityPopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

void TeamCapacityPopup::Register(brask::ClassBuilder<TeamCapacityPopup>& c)
{
    using Self = TeamCapacityPopup;
    c.Name("", "TeamCapacityPopup")
        .Field("m_TeamCapacityValueLabel", &Self::m_TeamCapacityValueLabel)
        .Field("m_CostValueLabel", &Self::m_CostValueLabel)
        .Field("m_AttackValueLabel", &Self::m_AttackValueLabel)
        .Field("m_DefenceValueLabel", &Self::m_DefenceValueLabel)
        .Field("m_HitPointValueLabel", &Self::m_HitPointValueLabel)
        .Field("m_FireCntLabel", &Self::m_FireCntLabel)
        .Field("m_FireCntBlockList", &Self::m_FireCntBlockList)
        .Field("m_ElectricCntLabel", &Self::m_ElectricCntLabel)
        .Field("m_ElectricCntBlockList", &Self::m_ElectricCntBlockList)
        .Field("m_WindCntLabel", &Self::m_WindCntLabel)
        .Field("m_WindCntBlockList", &Self::m_WindCntBlockList)
        .Field("m_LightCntLabel", &Self::m_LightCntLabel)
        .Field("m_LightCntBlockList", &Self::m_LightCntBlockList)
        .Field("m_DarknessCntLabel", &Self::m_DarknessCntLabel)
        .Field("m_DarknessCntBlockList", &Self::m_DarknessCntBlockList)
        .Field("m_AceCardInfoItem", &Self::m_AceCardInfoItem)
        .Method("OnClickBg", &Self::OnClickBg)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterTeamCapacityPopupClasses()
{
    brask::ClassOf<TeamCapacityPopup>();
}
} // namespace game
