/*
 * Runs the screen on which the player picks one of two starting characters. STEP_CHARACTER_SEL
 * loads the prefab, and TP_CharacterSelect fills in its texts and then works as a small state
 * machine. m_nCurIndex holds the open side (0 none, 1 left, 2 right), while m_nEnableSelect blocks
 * the main and back buttons from the start of a slide until a tween's finished callback allows
 * them again. Callbacks and button targets are given as method names, so those strings must match
 * the names in Register. The choice goes out once, to the stored asset, the manager and the
 * server.
 */
#include "game/tutorial/TP_CharacterSelect.h"

#include <string>

#include "game/core/CSoundManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/CardsMessages.gen.h" // CS_DefaultCard
#include "game/player/ServerLink.h"
#include "game/player/PlayerState.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/SkillTables.h"
#include "game/tutorial/TutorialLoad.h"
#include "game/tutorial/TutorialManager.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::Transform;
using KestoEngine::Vector3;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

DBManager* Tables()
{
    return DBManager::get_Instance();
}

brask::String* TextOf(const char* key)
{
    return Tables()->GetText(Str(key));
}

// Passes null through, as Get and SetLabel do, so a part missing from the prefab costs only its
// own label or picture and not the rest of the screen.
Transform* Find(Transform* parent, const char* path)
{
    return parent != nullptr ? parent->Find(Str(path)) : nullptr;
}

template <class C> C* Get(Transform* t)
{
    return t != nullptr ? t->get_gameObject()->GetComponent<C>() : nullptr;
}

void SetLabel(Transform* parent, const char* path, brask::String* text)
{
    if (zunda::UILabel* label = Get<zunda::UILabel>(Find(parent, path)))
        label->set_text(text);
}

// The tween a panel carries, moved from its current local position to `to` and played forward
// from its start; its finished callback is replaced when one is given.
zunda::TweenPosition* Slide(Transform* panel, Vector3 to, brask::Object* receiver, const char* finished)
{
    // Returns null, with nothing moved and no callback set, when the panel has no live tween.
    zunda::TweenPosition* tween = Get<zunda::TweenPosition>(panel);
    if (!brask::IsAlive(tween))
        return nullptr;
    // Starting from where the panel stands now avoids a jump, whatever end point the tween had
    // before.
    tween->from = panel->get_localPosition();
    tween->to = to;
    tween->set_tweenFactor(0.0f);
    // Null does not clear the callback: the one from an earlier slide stays and fires again. The
    // right card therefore keeps EndRightMove once the left side has been opened, and EndRightMove
    // has to allow for that.
    if (finished != nullptr)
        tween->onFinished = zunda::UITweener::OnFinished::Create(receiver, finished);
    tween->Play(true);
    tween->Reset();
    return tween;
}

// Relative to the present position, with y and z kept: a panel at (100, 5, 0) shifted by -300 goes
// to (-200, 5, 0). Repeated shifts would add up, so the opening handlers call this only while
// m_nEnableSelect is set.
Vector3 ShiftedX(Transform* panel, float dx)
{
    Vector3 p = panel->get_localPosition();
    p.x += dx;
    return p;
}

constexpr const char* c_strOpenSprite = "global_listBtn_con_down_white";
constexpr const char* c_strCheckSprite = "global_listBtn_con_check_white";
// The open arrow points down the list when turned this far.
constexpr float c_fOpenSpriteRotZ = 270.0f;
} // namespace

// ---- STEP_CHARACTER_SEL

void STEP_CHARACTER_SEL::Awake()
{
    TutorialManager* m = TutorialManager::Existing();
    // Without a manager or its current object there is no parent to load under, so nothing is
    // loaded.
    if (m == nullptr || m->get_CurObjects() == nullptr)
        return;
    LoadTutorialPrefab(c_strPrefab, m->get_CurObjects()->get_transform(), Vector3(0.0f, 0.0f, -10.0f),
                       Vector3(1.0f, 1.0f, 1.0f));
}

void STEP_CHARACTER_SEL::Register(brask::ClassBuilder<STEP_CHARACTER_SEL>& c)
{
    c.Name("", "STEP_CHARACTER_SEL").Method("Awake", &STEP_CHARACTER_SEL::Awake);
}

// ---- TP_CharacterSelect

void TP_CharacterSelect::Ctor()
{
    m_nEnableSelect = true;
    m_bSendDefaultCardMsg = false;
}

void TP_CharacterSelect::Awake()
{
    m_transform = get_transform();
    // The groups are switched on before they are filled, so the screen does not depend on how the
    // prefab left them. A group that is not assigned is skipped.
    for (Transform* parent : {m_ParentLeft.Get(), m_ParentLeftInfo.Get(), m_ParentRight.Get(), m_ParentRightInfo.Get()})
        if (parent != nullptr)
            parent->get_gameObject()->SetActive(true);
    SetLabel(m_transform.Get(), "LabelName", TextOf("ui_tutorial_select_title"));
    SetLabel(m_ParentLeftInfo.Get(), "LabelInfo", TextOf("ui_tutorial_starting_member"));
    SetLabel(m_ParentRightInfo.Get(), "LabelInfo", TextOf("ui_tutorial_starting_member"));
    SetStaticChildText();
    // The last argument picks the family of position texts: 2 for the left side's "mc2_" keys and
    // 3 for the right side's "mc3_" keys.
    SetStaticSubCharacterText(m_ParentLeftInfo.Get(), c_nLeftSub0Id, c_nLeftSub1Id, c_nLeftSub2Id, 2);
    SetStaticSubCharacterText(m_ParentRightInfo.Get(), c_nRightSub0Id, c_nRightSub1Id, c_nRightSub2Id, 3);
}

void TP_CharacterSelect::SetStaticChildText()
{
    // One row for each side, so the loop below treats both alike and the sides differ only in this
    // data.
    struct Side
    {
        Transform* main;
        Transform* info;
        int32_t charId;
        const char* button;
        const char* select;
        const char* position;
    };
    const Side sides[] = {{m_ParentLeft.Get(), m_ParentLeftInfo.Get(), c_nLeftCharId, "BtnMainLeft", "BtnLeftSelect",
                           "mc2_position_main"},
                          {m_ParentRight.Get(), m_ParentRightInfo.Get(), c_nRightCharId, "BtnMainRight",
                           "BtnRightSelect", "mc3_position_main"}};
    for (const Side& s : sides)
    {
        Character* row = Tables()->GetCharacter(s.charId);
        Transform* button = Find(s.main, s.button);
        // A missing character row leaves just the name unset; the position and start labels do not
        // depend on it.
        if (row != nullptr)
            SetLabel(button, "LabelName", Tables()->GetText(row->get_Ch_Name_ID_Symbol()));
        SetLabel(button, "LabelPosition", TextOf(s.position));
        // The start button sits under the info group, not under the card as the main button does.
        SetLabel(Find(s.info, s.select), "LabelStart", TextOf("ui_tutorial_start"));
    }
}

void TP_CharacterSelect::SetStaticSubCharacterText(Transform* Parent, int32_t Sub0Id, int32_t Sub1Id, int32_t Sub2Id,
                                                   int32_t TextIdx)
{
    const int32_t ids[] = {Sub0Id, Sub1Id, Sub2Id};
    for (int32_t slot = 0; slot < 3; ++slot)
    {
        Transform* sub = Find(Parent, ("Sub" + std::to_string(slot)).c_str());
        Character* row = Tables()->GetCharacter(ids[slot]);
        // Skips only this slot; the other supporting characters are still filled in.
        if (sub == nullptr || row == nullptr)
            continue;
        SetLabel(sub, "LabelName", Tables()->GetText(row->get_Ch_Name_ID_Symbol()));
        // Slots count from 0 but the text keys from 1: TextIdx 2 with slot 0 gives
        // "mc2_position_support1", and TextIdx 3 with slot 2 gives "mc3_position_support3".
        const std::string key = "mc" + std::to_string(TextIdx) + "_position_support" + std::to_string(slot + 1);
        SetLabel(sub, "LabelPos", TextOf(key.c_str()));
        if (zunda::UISprite* thumb = Get<zunda::UISprite>(Find(sub, "Texture")))
            ResourceManager::get_Instance()->SetCharThumbnailImgSpr(thumb, row, 0, true, nullptr, 0, 0);
        // Only the third supporting character has its main skill's name and description filled in.
        if (slot != 2)
            continue;
        if (Skill* skill = Tables()->GetSkill(row->get_Skill_Main_ID()))
        {
            SetLabel(sub, "LabelInfo", Tables()->GetText(skill->get_Sk_na_id_Symbol()));
            SetLabel(sub, "LabelEff", skill->GetDescStr(1, 1));
        }
    }
}

// Makes one button serve both ways. While its side is open it calls BackBtnClick and shows the
// arrow; while closed it calls the side's own opening handler and shows the check mark.
void TP_CharacterSelect::SetMainButton(Transform* parent, const char* button, const char* function, bool open)
{
    Transform* btn = Find(parent, button);
    if (zunda::UIButtonMessage* message = Get<zunda::UIButtonMessage>(btn))
        message->functionName = Str(function);
    if (Transform* check = Find(btn, "SprCheck"))
    {
        if (zunda::UISprite* sprite = Get<zunda::UISprite>(check))
            sprite->set_spriteName(Str(open ? c_strOpenSprite : c_strCheckSprite));
        // Set in both cases, because the check mark uses the same sprite object and would
        // otherwise keep the arrow's 270 degree turn.
        check->set_localRotation(KestoEngine::Quaternion::Euler(0.0f, 0.0f, open ? c_fOpenSpriteRotZ : 0.0f));
    }
}

// Opening the left side takes two moves in turn: the right card slides away first, and its
// callback EndRightMove then brings in the left info. The right side opens in one go instead.
void TP_CharacterSelect::MainLeftBtnClick()
{
    if (!m_nEnableSelect || m_ParentRight == nullptr)
        return;
    // Set before the slide starts, because EndRightMove reads it to tell an opening from a return.
    m_nCurIndex = 1;
    Slide(m_ParentRight.Get(), ShiftedX(m_ParentRight.Get(), c_fMoveCharPosX), this, "EndRightMove");
    m_nEnableSelect = false;
}

void TP_CharacterSelect::EndRightMove(zunda::UITweener* tween)
{
    // Below 1 the tween has not reached the end of its forward run, so the buttons stay blocked.
    if (!brask::IsAlive(tween) || tween->get_tweenFactor() < 1.0f)
        return;
    m_nEnableSelect = true;
    // Index 1 means the card has just made room for the left info. With 0 the card has come back
    // after closing, and with 2 this is the callback left over from an earlier opening of the left
    // side; neither needs more than the buttons.
    if (m_nCurIndex != 1)
        return;
    MoveLeftInfo(true);
    SetMainButton(m_ParentLeft.Get(), "BtnMainLeft", "BackBtnClick", true);
}

void TP_CharacterSelect::MainRightBtnClick()
{
    if (!m_nEnableSelect || m_ParentLeft == nullptr || m_ParentRight == nullptr || m_ParentRightInfo == nullptr)
        return;
    m_nCurIndex = 2;
    // The three panels move together towards negative x. Only the info's slide is given a
    // callback, so EndMoveRightInfo stands for the end of the whole move.
    Slide(m_ParentLeft.Get(), ShiftedX(m_ParentLeft.Get(), -c_fMoveCharPosX), this, nullptr);
    Slide(m_ParentRight.Get(), ShiftedX(m_ParentRight.Get(), -c_fMoveCharPosX), this, nullptr);
    Slide(m_ParentRightInfo.Get(), ShiftedX(m_ParentRightInfo.Get(), -c_fMoveCharInfoPosX), this, "EndMoveRightInfo");
    m_nEnableSelect = false;
}

void TP_CharacterSelect::EndMoveRightInfo(zunda::UITweener* tween)
{
    if (!brask::IsAlive(tween) || tween->get_tweenFactor() < 1.0f)
        return;
    m_nEnableSelect = true;
    // The same callback ends both directions. The index is 2 after opening, but BackBtnClick has
    // already set it to 0 when closing, and that decides what the button does next.
    if (m_nCurIndex != 0)
        SetMainButton(m_ParentRight.Get(), "BtnMainRight", "BackBtnClick", true);
    else
        SetMainButton(m_ParentRight.Get(), "BtnMainRight", "MainRightBtnClick", false);
}

void TP_CharacterSelect::BackBtnClick()
{
    if (!m_nEnableSelect)
        return;
    if (m_nCurIndex == 2 && m_ParentLeft != nullptr && m_ParentRight != nullptr && m_ParentRightInfo != nullptr)
    {
        // Closing goes to fixed rest positions instead of shifting back by the same distance, so
        // repeated opening and closing cannot drift.
        Slide(m_ParentLeft.Get(), Vector3(c_fLeftPosX, 0.0f, 0.0f), this, nullptr);
        Slide(m_ParentRight.Get(), Vector3(c_fRightPosX, 0.0f, 0.0f), this, nullptr);
        Slide(m_ParentRightInfo.Get(), Vector3(c_fRightInfoPosX, 0.0f, 0.0f), this, "EndMoveRightInfo");
    }
    else if (m_nCurIndex == 1)
        MoveLeftInfo(false);
    // Reset only after the branches above have read it, yet before the slides end, since
    // EndMoveRightInfo and EndRightMove take 0 to mean closing.
    m_nCurIndex = 0;
    m_nEnableSelect = false;
}

// Uses the end points already in the tween and changes only the direction, so closing ends at
// factor 0 and not at 1. The callback is set on each call because EndMoveLeftInfo removes it.
void TP_CharacterSelect::MoveLeftInfo(bool forward)
{
    zunda::TweenPosition* tween = Get<zunda::TweenPosition>(m_ParentLeftInfo.Get());
    if (!brask::IsAlive(tween))
        return;
    tween->onFinished = zunda::UITweener::OnFinished::Create(this, "EndMoveLeftInfo");
    tween->Play(forward);
}

void TP_CharacterSelect::EndMoveLeftInfo(zunda::UITweener* tween)
{
    // Opening ends at factor 1 and stops here, as EndRightMove has already set up the button. Only
    // the run back, which ends at 0, goes on to return the right card.
    if (!brask::IsAlive(tween) || tween->get_tweenFactor() > 0.0f)
        return;
    tween->onFinished = nullptr;
    SetMainButton(m_ParentLeft.Get(), "BtnMainLeft", "MainLeftBtnClick", false);
    // The right card comes back; its tween's callback (EndRightMove) allows the buttons again.
    if (zunda::TweenPosition* right = Get<zunda::TweenPosition>(m_ParentRight.Get()))
    {
        right->from = m_ParentRight->get_localPosition();
        // Back to the fixed rest x, while y and z stay as they are. The callback is the one
        // MainLeftBtnClick set; with the index now 0 it only allows the buttons again.
        right->to = Vector3(c_fRightPosX, right->from.y, right->from.z);
        right->set_tweenFactor(0.0f);
        right->Play(true);
        right->Reset();
        right->set_enabled(true);
    }
}

void TP_CharacterSelect::SendChoice()
{
    // The flag is set after sending and is not cleared in these methods, so a second press on
    // either select button is dropped.
    if (m_bSendDefaultCardMsg)
        return;
    KestoEngine::Debug::Log(Str(("TP_CharacterSelect: the starting card " + std::to_string(m_nCurIndex)).c_str()));
    CS_DefaultCard* msg = CS_DefaultCard::New();
    msg->index = m_nCurIndex;
    PlayerAsset& asset = PlayerState::Instance().assets.AssetInfo();
    const uint8_t chosen = static_cast<uint8_t>(m_nCurIndex & 0xFF);
    // Must be compared before the next line overwrites the stored value, or every choice would
    // look unchanged.
    const bool unchanged = asset.get_DefaultCard() == chosen;
    asset.set_DefaultCard(chosen);
    TutorialManager* m = TutorialManager::Existing();
    // The asset is written first: SetDefaultCard() gets no argument, so the choice has to be
    // stored before the call.
    if (m != nullptr)
        m->SetDefaultCard();
    ServerLink::ReqSendMsg(msg, false);
    m_bSendDefaultCardMsg = true;
    // A stored card that does not change reloads no scenario list, which would move the tutorial
    // on; the step moves on here as that reload does.
    if (unchanged && m != nullptr && m->IsProgressTutorial())
    {
        // The current object goes before the step advances, so the next step's objects are not the
        // ones cleared.
        m->ClearCurrentObject();
        m->SetNextStep();
    }
}

// Both select buttons do the same thing, because the choice comes from m_nCurIndex, the side that
// is open, and not from the button pressed.
void TP_CharacterSelect::LeftSelectBtnClick()
{
    SendChoice();
}

void TP_CharacterSelect::RightSelectBtnClick()
{
    SendChoice();
}

// Plays sound number index + 1, then hands that number to set_CurSoundIndex: at index 0 it plays
// sound 1 and passes on 1. The index is shared by all the characters, so pressing another one's
// button continues the count. It advances even when there is no sound manager.
void TP_CharacterSelect::PlayBattleVoice(int32_t charId)
{
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->PlayCharBattleSound(charId, m_nCurSoundIndex + 1, false, nullptr, false);
    set_CurSoundIndex(m_nCurSoundIndex + 1);
}

// Works like PlayBattleVoice and uses the same index, but plays from the character's ready sounds.
void TP_CharacterSelect::PlayReadyVoice(int32_t charId)
{
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->PlayCharReadySound(charId, m_nCurSoundIndex + 1, false, nullptr, false);
    set_CurSoundIndex(m_nCurSoundIndex + 1);
}

void TP_CharacterSelect::LeftSndBtnClick()
{
    PlayBattleVoice(c_nLeftCharId);
}
void TP_CharacterSelect::LeftSound0BtnClick()
{
    PlayBattleVoice(c_nLeftSub0Id);
}
void TP_CharacterSelect::LeftSound1BtnClick()
{
    PlayBattleVoice(c_nLeftSub1Id);
}
void TP_CharacterSelect::LeftSound2BtnClick()
{
    // The third supporting character on either side plays a ready voice, where the others play a
    // battle voice.
    PlayReadyVoice(c_nLeftSub2Id);
}
void TP_CharacterSelect::RightSndBtnClick()
{
    PlayBattleVoice(c_nRightCharId);
}
void TP_CharacterSelect::RightSound0BtnClick()
{
    PlayBattleVoice(c_nRightSub0Id);
}
void TP_CharacterSelect::RightSound1BtnClick()
{
    PlayBattleVoice(c_nRightSub1Id);
}
void TP_CharacterSelect::RightSound2BtnClick()
{
    PlayReadyVoice(c_nRightSub2Id);
}

// The strings given to SetMainButton, Slide and OnFinished::Create name methods listed here, so
// renaming a handler means changing its string in both places.
void TP_CharacterSelect::Register(brask::ClassBuilder<TP_CharacterSelect>& c)
{
    using Self = TP_CharacterSelect;
    c.Name("", "TP_CharacterSelect")
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("m_ParentLeft", &Self::m_ParentLeft)
        .Field("m_ParentLeftInfo", &Self::m_ParentLeftInfo)
        .Field("m_ParentRight", &Self::m_ParentRight)
        .Field("m_ParentRightInfo", &Self::m_ParentRightInfo)
        .Field("m_nCurIndex", &Self::m_nCurIndex, BRASK_FIELD_PRIVATE)
        .Field("m_nEnableSelect", &Self::m_nEnableSelect, BRASK_FIELD_PRIVATE)
        .Field("m_bSendDefaultCardMsg", &Self::m_bSendDefaultCardMsg, BRASK_FIELD_PRIVATE)
        .Field("m_nCurSoundIndex", &Self::m_nCurSoundIndex, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("MainLeftBtnClick", &Self::MainLeftBtnClick)
        .Method("MainRightBtnClick", &Self::MainRightBtnClick)
        .Method("BackBtnClick", &Self::BackBtnClick)
        .Method("LeftSelectBtnClick", &Self::LeftSelectBtnClick)
        .Method("RightSelectBtnClick", &Self::RightSelectBtnClick)
        .Method("LeftSndBtnClick", &Self::LeftSndBtnClick)
        .Method("RightSndBtnClick", &Self::RightSndBtnClick)
        .Method("LeftSound0BtnClick", &Self::LeftSound0BtnClick)
        .Method("LeftSound1BtnClick", &Self::LeftSound1BtnClick)
        .Method("LeftSound2BtnClick", &Self::LeftSound2BtnClick)
        .Method("RightSound0BtnClick", &Self::RightSound0BtnClick)
        .Method("RightSound1BtnClick", &Self::RightSound1BtnClick)
        .Method("RightSound2BtnClick", &Self::RightSound2BtnClick)
        .Method("EndRightMove", &Self::EndRightMove)
        .Method("EndMoveRightInfo", &Self::EndMoveRightInfo)
        .Method("EndMoveLeftInfo", &Self::EndMoveLeftInfo)
        .Method("MoveLeftInfo", &Self::MoveLeftInfo);
}

void RegisterCharacterSelect()
{
    STEP_CHARACTER_SEL::StaticClass();
    TP_CharacterSelect::StaticClass();
}
} // namespace game
