/*
 * Shows the main skill of the manager in a chosen slot and asks whether to use it. Open accepts
 * only manager positions and remembers the position and type; Render uses them to find the slot's
 * card, and from it the character and the skill.
 */
#include "game/ui-widgets/boxes/MsgBoxYN_UseManagerSkillBehaviour.h"

#include "game/cards/SkillInfoBehaviour.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/CharacterTables.h" // eChPositionExt
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/BoxConventions.h"

namespace game
{
using brask::String;

void MsgBoxYN_UseManagerSkillBehaviour::Open(System::Action* onClickYesBtnFunc, eChPosition pos, eManagerType type)
{
    if (!eChPositionExt::IsManager(pos))
    {
        boxes::SetShown(this, false);
        return;
    }
    // Stored before the base Open, because Render needs both to find the slot.
    m_Position = pos;
    m_Type = type;
    m_TopIconSprName = ResourceManager::get_Instance()->GetManagerBigIconSprName(pos);
    MsgBoxYNBehaviour::Open(onClickYesBtnFunc, String::New("ui_n_sc_use_skill"), nullptr,
                            String::New("ui_n_button_use"));
}

void MsgBoxYN_UseManagerSkillBehaviour::Render()
{
    MsgBoxYN_ChangeManagerBehaviour::Render();
    // The slot is looked up at each render instead of being kept, so a card removed in the
    // meantime hides the box.
    ManagerSlotInfo* slot = PlayerState::Instance().managers.GetSlot(m_Position, m_Type);
    if (slot == nullptr || slot->SlotCard == nullptr)
    {
        boxes::SetShown(this, false);
        return;
    }
    InvenCard* card = slot->SlotCard.Get();
    Character* character = card->get_CharInfo();
    // A card without character data gives a null skill, which is still passed on together with the
    // card's level and main skill level.
    Skill* skill = character != nullptr ? TableHolders::GetSkill(character->get_Skill_Main_ID()) : nullptr;
    if (m_SkillInfo != nullptr)
        m_SkillInfo->SetSkill(skill, card->get_Lv(), card->get_MainSkLv());
}

void MsgBoxYN_UseManagerSkillBehaviour::Register(brask::ClassBuilder<MsgBoxYN_UseManagerSkillBehaviour>& c)
{
    using Self = MsgBoxYN_UseManagerSkillBehaviour;
    c.Name("", "MsgBoxYN_UseManagerSkillBehaviour").Field("m_SkillInfo", &Self::m_SkillInfo);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxYNUseManagerSkillBehaviourClasses()
{
    brask::ClassOf<MsgBoxYN_UseManagerSkillBehaviour>();
}
} // namespace game
