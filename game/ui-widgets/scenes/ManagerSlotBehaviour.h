#pragma once
// ManagerSlotBehaviour: the view of one manager slot of the management screen (a main or sub slot of
// the sponsor, trainer or scouter position): its titles, the lock of a sub slot below its unlock
// rank, the slotted card's picture and main skill, the remaining cool-down, and the use and slot
// buttons, whose clicks go by method name to the screen that owns the slot.
// ManagerStatCtrls: the small panel printing a manager card's level, position icon and name.
#include "game/player/ManagementManager.h" // eManagerType, eChPosition
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIButton;
class UIDragPanelContents;
class UILabel;
class UISprite;
class UITexture;
} // namespace zunda

namespace game
{
class InvenCard;
class InstantSpriteAnimationHelper;

class ManagerSlotBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ManagerSlotBehaviour, KestoEngine::ZedaDurerurod)
public:
    eChPosition m_Position = eChPosition::NONE;
    eManagerType m_Type = eManagerType::MAIN;
    // Receives OnClickSlot and OnClickUseBtn, each taking (eChPosition, eManagerType).
    brask::Ref<KestoEngine::ZedaDurerurod> m_ParentBehaviour;
    brask::Ref<KestoEngine::GameObject> m_CardObj;
    brask::Ref<zunda::UITexture> m_CardImgTexture;
    brask::Ref<zunda::UISprite> m_SprCardBg;
    brask::Ref<KestoEngine::GameObject> m_AddObj;
    brask::Ref<KestoEngine::GameObject> m_LockObj;
    brask::Ref<zunda::UILabel> m_LockRankValLabel;
    brask::Ref<zunda::UISprite> m_RightTopIcon;
    brask::Ref<KestoEngine::GameObject> m_TimeInfoObj;
    brask::Ref<zunda::UILabel> m_TimeLabel;
    brask::Ref<zunda::UILabel> m_TypeLabel;
    brask::Ref<zunda::UILabel> m_SkillLabel;
    brask::Ref<KestoEngine::GameObject> m_ActiveCtrls;
    brask::Ref<zunda::UIButton> m_UseBtn;
    brask::Ref<InstantSpriteAnimationHelper> m_UseEff;
    brask::Ref<zunda::UIDragPanelContents> m_SlotBtn;
    brask::Ref<zunda::UILabel> m_TitleLabel; // optional

    // The skill name's colour while cooling (72ADFE) and when ready (A7FE00).
    static KestoEngine::Color SkillFontColor_CoolTime();
    static KestoEngine::Color SkillFontColor_Active();

    // Once: the texts, the position's icon and the unlock rank (0 for a main slot).
    void Init();
    // Init, then the lock (a sub slot below its rank) and the card of the player's slot.
    void Refresh();
    // Shows the card (picture, back, skill name, cool-down); none empties the slot.
    void SetCard(InvenCard* card);
    void Clear();
    // The remaining time; with bInit the look follows without effects, otherwise a change of state
    // plays its effect (PlaySlotPosTween). A slot without data or card keeps its look.
    void UpdateCoolTime(bool bInit = false);
    bool get_IsUp() const { return m_IsUp; }
    void set_IsUp(bool value);
    void SetSlotPos(bool bUp) { set_IsUp(bUp); }
    // Cooling starts: the use effect and the manager skill popup; cooling ends: the ready voice.
    void PlaySlotPosTween(bool bUp);
    void Close();
    void OnClickSlot();
    void OnClickUseBtn();
    void SendClickMsgToParent(const char* funcName);

    int32_t get_UnlockRank() const { return m_UnlockRank; }

private:
    ManagerSlotInfo* SlotData();
    int32_t m_UnlockRank = 0;
    bool m_IsInit = false;
    bool m_IsUp = false;
};

class ManagerStatCtrls : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ManagerStatCtrls, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> m_LvLabel;
    brask::Ref<zunda::UISprite> m_PosIcon;
    brask::Ref<zunda::UILabel> m_PosLabel;

    // Needs a card: a null card changes nothing.
    void Print(InvenCard* cardInfo);
};
} // namespace game
