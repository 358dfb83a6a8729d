/*
 * Draws the chain missions of a character as clickable items and drives the popup that shows,
 * starts and celebrates one of them. ChainItem::OnClickItem hands its state to
 * CharChainPopupBehaviour, which draws at once for a completed or running mission and otherwise
 * asks the server and draws from the reply. Each way of opening sets up the partner slots and
 * IsCompletedCollection first, then calls RenderOthers, which reads them. Starting a mission while
 * another runs goes through CharChainConfirmPopup, which holds the request until the player
 * chooses. The completion sequence is a row of tween callbacks begun by StartTopEffectIconPerform.
 */
#include "game/cards/CharChainPopupBehaviour.h"

#include <string>

#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardScreenServices.h"
#include "game/cards/ChainViews.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/ScreenBasics.h"
#include "game/core/TutorialService.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CharChainManager.h"
#include "game/player/InvenCard.h"
#include "game/player/ServerLink.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/UIGridExt.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/ParticleSystem.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using namespace chainviews;
using KestoEngine::GameObject;
using KestoEngine::Transform;

// Upper limit for the partner count on a ChainItem; the popup itself draws as many slots as
// m_FriendsObj holds.
constexpr int32_t kPartnerSlots = 5;
constexpr int32_t kItemOpenedTutorialStep = 10;
constexpr int32_t kPopupClosedTutorialStep = 14;
constexpr float kItemDimmedAlpha = 0.4f;
constexpr float kSlotDimmedAlpha = 0.3f;
constexpr float kStartBtnDimmedAlpha = 0.3f;
// Scale of the main character's slot until its mission is completed; OnCoverFaded brings it back
// to 1.
constexpr float kMainSlotIdleScale = 0.8f;
constexpr float kCompletionShake = 32.0f;

// Gives null for a dead parent as well as for a missing child, so optional children such as
// "NotGetLabel" need no check of their own before SetActive.
GameObject* ChainChild(GameObject* parent, const char* name)
{
    if (!brask::IsAlive(parent))
        return nullptr;
    Transform* t = static_cast<Transform*>(parent->get_transform())->Find(S(name));
    return t != nullptr ? static_cast<GameObject*>(t->get_gameObject()) : nullptr;
}

template <class C> C* ChainChildComponent(GameObject* parent, const char* name)
{
    GameObject* child = ChainChild(parent, name);
    return child != nullptr ? child->GetComponent<C>() : nullptr;
}

void SetScale(GameObject* obj, float x, float y)
{
    if (brask::IsAlive(obj))
        static_cast<Transform*>(obj->get_transform())->set_localScale(KestoEngine::Vector3(x, y, 1.0f));
}

// The alpha is set even when there is no row or no thumbnail hook; the sprite then keeps the
// picture it had.
void Thumbnail(zunda::UISprite* sprite, Character* row, float alpha)
{
    if (!brask::IsAlive(sprite))
        return;
    if (row != nullptr && CardScreens().charThumbnail != nullptr)
        CardScreens().charThumbnail(sprite, row);
    sprite->set_alpha(alpha);
}

// The mission of chain position `position` (1-4) of the character's chain row; null when missing.
CnMissionInfo* MissionOf(Character* row, int32_t position)
{
    CharacterCh* chain = row != nullptr ? TableHolders::GetCharacterCh(row->get_Ch_Chain_Id()) : nullptr;
    // Positions count from 1 and the chain row's missions from 0, so position 1 reads index 0 and
    // position 4 reads index 3.
    return chain != nullptr ? chain->GetMissionInfo(position - 1) : nullptr;
}

// Folds a missing mission, a missing array and an index past the end into 0, which callers read as
// "no partner". With two partners, i = 2 gives 0 and the third slot is hidden. The index must not
// be negative.
int32_t PartnerAt(CnMissionInfo* mission, int32_t i)
{
    brask::Array<int32_t>* partners = mission != nullptr ? mission->get_Characters() : nullptr;
    return partners != nullptr && i < static_cast<int32_t>(partners->Length()) ? (*partners)[static_cast<uintptr_t>(i)]
                                                                               : 0;
}

// A mission the screens show: an effect and at least one partner.
bool IsShown(CnMissionInfo* mission)
{
    // Only index 0 is looked at, so partners have to be filled from the front; a list that starts
    // with 0 counts as having none.
    return mission != nullptr && mission->get_Effect() != eCnEffect::NONE && PartnerAt(mission, 0) != 0;
}

// Needs the manager instance to exist, since the pointer is dereferenced at once.
CharChainManager& Chains()
{
    return *CharChainManager::get_Instance();
}
} // namespace

// ---- ChainItem

void ChainItem::SetData(Character* charInfo, uint8_t position, bool bCompleted, bool isOwned)
{
    // The state is stored before the visibility check, because the popup later reads it straight
    // from the item.
    CharInfo = charInfo;
    Position = position;
    IsCompleted = bCompleted;
    IsOwned = isOwned;
    EffectInfo = MissionOf(charInfo, position);
    if (!IsShown(EffectInfo.Get()))
    {
        get_gameObject()->SetActive(false);
        return;
    }
    get_gameObject()->SetActive(true);
    Thumbnail(m_CharImg.Get(), TableHolders::GetCharacter(PartnerAt(EffectInfo.Get(), 0)),
              bCompleted ? 1.0f : kItemDimmedAlpha);
    EffectIcon(m_EffectIcon.Get(), EffectInfo->get_Effect(), bCompleted, true);
    int32_t count = 0;
    // Stops at the first 0 or at five. Partners 12, 7, 0, 9 give a count of 2, because the entry
    // after the gap is not reached.
    while (count < kPartnerSlots && PartnerAt(EffectInfo.Get(), count) != 0)
        ++count;
    // A single partner is already shown by the thumbnail, so the number appears from two upwards.
    SetActive(m_NumObj.Get(), count > 1);
    SetText(m_NumLabel.Get(), std::to_string(count));
}

void ChainItem::OnClickItem()
{
    if (!IsOwned)
        return;
    if (brask::IsAlive(m_CharChainPopup.Get()))
        m_CharChainPopup->Open(this);
    // The tutorial moves on only when it is waiting at this very step; other clicks leave it
    // alone.
    if (TutorialService::Current().IsTriggerState(kItemOpenedTutorialStep))
        TutorialService::Current().SetNextStep();
}

void ChainItem::Register(brask::ClassBuilder<ChainItem>& c)
{
    using Self = ChainItem;
    c.Name("", "ChainItem")
        .Field("m_CharChainPopup", &Self::m_CharChainPopup)
        .Field("m_CharImg", &Self::m_CharImg)
        .Field("m_EffectIcon", &Self::m_EffectIcon)
        .Field("m_NumObj", &Self::m_NumObj)
        .Field("m_NumLabel", &Self::m_NumLabel)
        .Field("CharInfo", &Self::CharInfo)
        .Field("EffectInfo", &Self::EffectInfo)
        .Field("Position", &Self::Position)
        .Field("IsCompleted", &Self::IsCompleted)
        .Field("IsOwned", &Self::IsOwned)
        .Method("OnClickItem", &Self::OnClickItem);
}

// ---- CharChainConfirmPopup

void CharChainConfirmPopup::Open(Character* newChar, CS_CharacterChain* msg)
{
    get_gameObject()->SetActive(true);
    // The request is only kept here. It goes out in OnClickNewBtn; closing the box or choosing the
    // running chain sends nothing.
    Msg = msg;
    Thumbnail(m_DoingCharImg.Get(), TableHolders::GetCharacter(Chains().CurChainCharBaseID), 1.0f);
    // The row is looked up again by its number, so both pictures come from the character table.
    Thumbnail(m_NewCharImg.Get(), newChar != nullptr ? TableHolders::GetCharacter(newChar->get_Ch_Number()) : nullptr,
              1.0f);
}

void CharChainConfirmPopup::Close()
{
    get_gameObject()->SetActive(false);
}

void CharChainConfirmPopup::OnClickNewBtn()
{
    Close();
    if (Msg != nullptr)
        ServerLink::ReqSendMsg(Msg.Get(), false);
}

// Leads to the running chain in two stages: first the card detail is switched to the running
// character if needed, then the item at the running position opens its popup.
void CharChainConfirmPopup::OnClickDoingBtn()
{
    Close();
    // The detail popup is reached through a hook that may be unset; without a live popup the click
    // does no more than close the box.
    CardInfoPopup* detail = CardScreens().heldCardInfoPopup != nullptr ? CardScreens().heldCardInfoPopup() : nullptr;
    if (!brask::IsAlive(detail))
        return;
    const int32_t running = Chains().CurChainCharBaseID;
    InvenCard* shown = detail->get_CardInfo();
    Character* shownRow = shown != nullptr ? shown->get_CharInfo() : nullptr;
    // A detail that already shows the running character is left as it is, so the player's own card
    // is not replaced by the made-up one.
    if (shownRow == nullptr || shownRow->get_Ch_Number() != running)
        detail->Open(InvenCard::New(0, running, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false), false, false,
                     nullptr, false, false, true, true, true);
    // Read after the detail may have changed character. Position 2 becomes index 1; position 0
    // becomes -1 and ends here, as does an index past the last item.
    const int32_t index = Chains().CurChainPosition - 1;
    if (detail->m_ChainItems == nullptr || index < 0 || index >= detail->m_ChainItems->get_Count())
        return;
    auto* item = brask::Cast<ChainItem>(detail->m_ChainItems->get_Item(index).Get());
    CharChainPopupBehaviour* popup = brask::IsAlive(item) ? item->m_CharChainPopup.Get() : nullptr;
    // For an item of the running chain, Open finds IsRunning true and draws without asking the
    // server.
    if (brask::IsAlive(popup))
        popup->Open(item);
}

void CharChainConfirmPopup::Register(brask::ClassBuilder<CharChainConfirmPopup>& c)
{
    using Self = CharChainConfirmPopup;
    c.Name("", "CharChainConfirmPopup")
        .Field("m_DoingCharImg", &Self::m_DoingCharImg)
        .Field("m_NewCharImg", &Self::m_NewCharImg)
        .Field("Msg", &Self::Msg)
        .Method("Close", &Self::Close)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OnClickNewBtn", &Self::OnClickNewBtn)
        .Method("OnClickDoingBtn", &Self::OnClickDoingBtn);
}

// ---- CharChainPopupBehaviour

void CharChainPopupBehaviour::Ctor()
{
    // Starts with an empty list, so the slot loops have something to walk before the real slots
    // are assigned.
    m_FriendsObj = ObjectList::New();
}

// Caches the tweens found on the label and the icon. The blink and the completion sequence use
// these cached references and do nothing while they are null, so Awake has to run before either
// can play.
void CharChainPopupBehaviour::Awake()
{
    m_TwTopLabel =
        brask::IsAlive(m_TopLabel.Get()) ? ObjectOf(m_TopLabel.Get())->GetComponent<zunda::TweenAlpha>() : nullptr;
    if (m_TwTopLabel != nullptr)
        m_TwTopLabel->onPingPonged = zunda::UITweener::OnFinished::Create(this, "OnTwTopLabelPingPonged");
    m_TwScalesTopEffectIcon = nullptr;
    // The sequence uses the first two scale tweens in the order returned here: index 0 for the
    // outer grow and shrink, index 1 for the pop in between. Swapping the components on the object
    // changes the effect.
    if (brask::IsAlive(m_TopEffectIcon.Get()))
        m_TwScalesTopEffectIcon = ObjectOf(m_TopEffectIcon.Get())->GetComponents<zunda::TweenScale>();
}

// Swaps the label between two texts each time the tween turns round. It keeps no flag: if the text
// shown equals the one saved by StartLabelBlink it switches to "ui_chain_effect1", otherwise it
// goes back to the saved one.
void CharChainPopupBehaviour::OnTwTopLabelPingPonged(zunda::UITweener* tween)
{
    if (!brask::IsAlive(m_TopLabel.Get()))
        return;
    brask::String* shown = m_TopLabel->get_text();
    const std::string origin = m_OriginTopLabelText != nullptr ? m_OriginTopLabelText->ToUTF8() : "";
    const bool showsOrigin = shown != nullptr && shown->ToUTF8() == origin;
    SetText(m_TopLabel.Get(), showsOrigin ? KeyText("ui_chain_effect1") : origin);
}

// Both the character and the position must match, since one character has several chain positions
// and only one of them is running.
bool CharChainPopupBehaviour::IsRunning()
{
    return MainCharacter != nullptr && Chains().CurChainCharBaseID == MainCharacter->get_Ch_Number() &&
           Chains().CurChainPosition == Position;
}

// Draws the partner slots and, on the way, works out IsCompletedCollection as "every partner shown
// is owned". A non-null history must have an entry for each slot that has a partner. With three
// partners and a history of 1, 0, 1 the second is drawn dimmed and the result is false; empty
// slots do not count.
void CharChainPopupBehaviour::ShowPartners(CnMissionInfo* mission, const uint8_t* history, bool bOnEff)
{
    IsCompletedCollection = true;
    for (int32_t i = 0; m_FriendsObj != nullptr && i < m_FriendsObj->get_Count(); ++i)
    {
        GameObject* slot = m_FriendsObj->get_Item(i).Get();
        const int32_t partner = PartnerAt(mission, i);
        SetActive(slot, partner != 0);
        if (partner == 0)
            continue;
        // Without a history (an opened item or the achievement) the caller says how slots draw.
        const bool owned = history == nullptr || history[i] == 1;
        IsCompletedCollection = IsCompletedCollection && owned;
        RenderChar(slot, partner, owned, bOnEff);
    }
}

// Takes over the item's state, then either draws the popup or sends a request and leaves it as it
// is. The state taken over here also serves the later reply, which does not carry whether the
// mission is completed or running.
void CharChainPopupBehaviour::Open(ChainItem* chainItem)
{
    if (chainItem == nullptr)
        return;
    MainCharacter = chainItem->CharInfo;
    IsCompletedMission = chainItem->IsCompleted;
    EffectInfo = chainItem->EffectInfo;
    Position = chainItem->Position;
    // IsRunning compares MainCharacter and Position, so both must be set before this call.
    IsDoingMission = IsRunning();
    // A running mission was started with every partner owned.
    IsCompletedCollection = IsCompletedMission || IsDoingMission;
    // Here the mission is neither completed nor running, so both flags are false, and the overload
    // that handles the reply relies on that.
    if (!IsCompletedCollection)
    {
        // The server keeps which partners are owned; its answer opens the popup.
        CS_MiniCollection* ask = CS_MiniCollection::New();
        ask->card_base_id = MainCharacter != nullptr ? MainCharacter->get_Ch_Number() : 0;
        ask->chain_position = Position;
        ServerLink::ReqSendMsg(ask, false);
        return;
    }
    get_gameObject()->SetActive(true);
    // Puts the popup on the back button's list; OnClickCloseBtn takes it off again, so hiding the
    // popup by another way would leave it registered.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->AddObject(this);
    ShowPartners(EffectInfo.Get(), nullptr, IsCompletedMission);
    IsCompletedCollection = true;
    RenderOthers(false);
}

void CharChainPopupBehaviour::Open(const SC_MiniCollection* msg)
{
    if (msg == nullptr)
        return;
    // The row kept from the click is reused when it fits; a reply for another character replaces
    // it.
    if (MainCharacter == nullptr || MainCharacter->get_Ch_Number() != msg->card_base_id)
        MainCharacter = TableHolders::GetCharacter(msg->card_base_id);
    Position = msg->chain_position;
    EffectInfo = MissionOf(MainCharacter.Get(), Position);
    // A reply naming a position without a usable mission opens nothing.
    if (!IsShown(EffectInfo.Get()))
        return;
    get_gameObject()->SetActive(true);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->AddObject(this);
    // Has to come before RenderOthers, because it sets IsCompletedCollection from the history, and
    // that decides the mission text and whether the start button can be pressed.
    ShowPartners(EffectInfo.Get(), msg->collection_history, false);
    RenderOthers(false);
}

void CharChainPopupBehaviour::OpenByAchievement(int32_t mainCharBaseID, CnMissionInfo* missionInfo)
{
    MainCharacter = TableHolders::GetCharacter(mainCharBaseID);
    // Although the mission is completed, it is drawn as not completed: icon off, no spinning
    // effect, small main slot. That is the starting picture from which the completion sequence
    // switches each part on.
    IsCompletedMission = false;
    IsDoingMission = false;
    EffectInfo = missionInfo;
    // ShowPartners is not used, because without a history it would draw the partners as owned and
    // at full brightness, leaving nothing for the covers to reveal.
    for (int32_t i = 0; m_FriendsObj != nullptr && i < m_FriendsObj->get_Count(); ++i)
    {
        GameObject* slot = m_FriendsObj->get_Item(i).Get();
        const int32_t partner = PartnerAt(missionInfo, i);
        SetActive(slot, partner != 0);
        if (partner != 0)
            RenderChar(slot, partner, false, false);
    }
    // Makes RenderOthers write the mission text instead of the hint to collect the partners first.
    IsCompletedCollection = true;
    RenderOthers(true);
}

// Draws everything except the partner slots, from the state the caller has set. Position is not
// read here when called for an achievement, as the start button is then skipped.
void CharChainPopupBehaviour::RenderOthers(bool isByAchievement)
{
    // The grid is centred after the callers have switched slots on and off, so that it can go by
    // the slots in use.
    if (brask::IsAlive(m_FriendsGrid.Get()))
        UIGridExt::SetPosCenter(m_FriendsGrid.Get());
    if (!isByAchievement)
        RefreshStartBtn(false);
    const eCnEffect effect = EffectInfo != nullptr ? EffectInfo->get_Effect() : eCnEffect::NONE;
    EffectIcon(m_TopEffectIcon.Get(), effect, IsCompletedMission, false);
    SetActive(m_TopSpinEffObj.Get(), IsCompletedMission);
    SetText(m_TopLabel.Get(), EffectText("Effect_{0}_Na", effect));
    ColourByEffect(m_TopLabel.Get(), effect);
    // StartLabelBlink saves the label's current text, so the effect name must already be set at
    // this point.
    if (IsCompletedMission)
        StartLabelBlink();
    else if (m_TwTopLabel != nullptr)
        m_TwTopLabel->set_enabled(false);
    RenderChar(m_MainCharObj.Get(), MainCharacter != nullptr ? MainCharacter->get_Ch_Number() : 0, !isByAchievement,
               IsCompletedMission);
    const float scale = IsCompletedMission ? 1.0f : kMainSlotIdleScale;
    SetScale(m_MainCharObj.Get(), scale, scale);
    SetText(m_MainEffectLabel.Get(), EffectText("Effect_{0}_De", effect));
    // While a partner is missing, the hint to get the characters stands in place of the mission
    // text and its progress.
    if (!IsCompletedCollection)
    {
        SetText(m_MissionDescLabel.Get(), Fill(GreenColorTag, KeyText("ui_chain_condition_getch")));
        return;
    }
    const int32_t target = EffectInfo != nullptr ? EffectInfo->get_MissionTarget() : 0;
    std::string prefix;
    // The counter is left out for a completed mission and for the achievement. For a target of 10,
    // a running mission at 3 shows "[3/10]" in green, and one not yet started shows "[0/10]".
    if (!isByAchievement && !IsCompletedMission)
    {
        const int32_t progress = IsDoingMission ? Chains().CurChainValue : 0;
        prefix = Fill(GreenColorTag, "[" + std::to_string(progress) + "/" + std::to_string(target) + "]");
    }
    SetText(m_MissionDescLabel.Get(), prefix + Fill(EffectText("mi_chain_sc_{0}", effect), std::to_string(target)));
}

// Turns the three flags into one button state. Missing partners are tested first, then a completed
// mission, then a running one, so that exactly one of the three labels ends up active. Pass true
// when the running chain may have changed since the popup was opened; false keeps the stored flag.
void CharChainPopupBehaviour::RefreshStartBtn(bool bUpdateDoing)
{
    if (bUpdateDoing)
        IsDoingMission = IsRunning();
    if (brask::IsAlive(m_StartBtnDoing.Get()))
    {
        // The completed state hides this sprite, so it has to be switched on again when the popup
        // is reused for another mission.
        ObjectOf(m_StartBtnDoing.Get())->SetActive(true);
        m_StartBtnDoing->set_spriteName(S(IsDoingMission ? "limitBreak_point_sel" : "limitBreak_point_dis"));
    }
    SetActive(m_StartBtnOkLabelObj.Get(), false);
    SetActive(m_StartBtnStartLabelObj.Get(), false);
    SetActive(m_StartBtnDoingLabelObj.Get(), false);
    KestoEngine::Collider* collider = brask::IsAlive(m_StartBtnPanel.Get())
                                          ? ObjectOf(m_StartBtnPanel.Get())->GetComponent<KestoEngine::Collider>()
                                          : nullptr;
    if (brask::IsAlive(m_StartBtnPanel.Get()))
        m_StartBtnPanel->set_alpha(IsCompletedCollection ? 1.0f : kStartBtnDimmedAlpha);
    // The dimmed alpha is only the look; switching off the collider is what stops the button from
    // taking clicks.
    if (brask::IsAlive(collider))
        collider->set_enabled(IsCompletedCollection);
    if (!IsCompletedCollection)
    {
        SetActive(m_StartBtnStartLabelObj.Get(), true);
        return;
    }
    if (IsCompletedMission)
    {
        SetActive(ObjectOf(m_StartBtnDoing.Get()), false);
        SetActive(m_StartBtnOkLabelObj.Get(), true);
        return;
    }
    SetActive(IsDoingMission ? m_StartBtnDoingLabelObj.Get() : m_StartBtnStartLabelObj.Get(), true);
}

// One button, two uses: for a completed or running mission it just closes the popup, otherwise it
// asks to start the mission.
void CharChainPopupBehaviour::OnClickStartBtn()
{
    if (IsCompletedMission || IsDoingMission)
    {
        OnClickCloseBtn();
        return;
    }
    CS_CharacterChain* msg =
        BuildCharacterChain(kChainStart, Position, MainCharacter != nullptr ? MainCharacter->get_Ch_Number() : 0);
    // With a chain already running, the request waits in the confirm box. With none running, or no
    // live box, it is sent at once.
    if (Chains().get_CurChainMissionInfo() != nullptr && brask::IsAlive(m_CharChainConfirmPopup.Get()))
        m_CharChainConfirmPopup->Open(MainCharacter.Get(), msg);
    else
        ServerLink::ReqSendMsg(msg, false);
}

void CharChainPopupBehaviour::OnClickCloseBtn()
{
    get_gameObject()->SetActive(false);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
    if (TutorialService::Current().IsTriggerState(kPopupClosedTutorialStep))
        TutorialService::Current().SetNextStep();
}

// One press closes one layer: the confirm box if it is open, and the chain popup only on the next
// press.
void CharChainPopupBehaviour::OnAppBackButtonClick()
{
    CharChainConfirmPopup* confirm = m_CharChainConfirmPopup.Get();
    if (brask::IsAlive(confirm) && confirm->get_gameObject()->get_activeSelf())
        confirm->Close();
    else
        OnClickCloseBtn();
}

// Draws one slot, for the main character or a partner, by its child names. bGet decides the
// brightness and the "NotGetLabel", bOnEff the effect, and the two are independent.
void CharChainPopupBehaviour::RenderChar(GameObject* obj, int32_t charID, bool bGet, bool bOnEff)
{
    if (!brask::IsAlive(obj))
        return;
    SetActive(ChainChild(obj, "Eff"), bOnEff);
    Thumbnail(ChainChildComponent<zunda::UISprite>(obj, "CharImg"), TableHolders::GetCharacter(charID),
              bGet ? 1.0f : kSlotDimmedAlpha);
    SetActive(ChainChild(obj, "NotGetLabel"), !bGet);
}

// Must be called while the label shows the effect name. Called in the middle of a blink it could
// save the alternate text as the original, and the name would no longer come back.
void CharChainPopupBehaviour::StartLabelBlink()
{
    if (brask::IsAlive(m_TopLabel.Get()))
        m_OriginTopLabelText = m_TopLabel->get_text();
    if (m_TwTopLabel != nullptr)
    {
        // RenderOthers switches the tween off for a mission not completed, so it is enabled again
        // before it plays.
        m_TwTopLabel->set_enabled(true);
        PlayFromStart(m_TwTopLabel.Get(), true, nullptr);
    }
}

// ---- The completion sequence

void CharChainPopupBehaviour::StartTopEffectIconPerform()
{
    // This check covers the whole sequence: the later callbacks use both tweens and m_StarSpread
    // without testing them again. If it fails, nothing plays and the icon keeps its off picture.
    if (m_TwScalesTopEffectIcon == nullptr || m_TwScalesTopEffectIcon->Length() < 2 || m_StarSpread == nullptr)
        return;
    PlayFromStart((*m_TwScalesTopEffectIcon)[0].Get(), true,
                  zunda::UITweener::OnFinished::Create(this, "OnTopIconScaledUp"));
}

// Second step: the icon's pop starts, and at the same moment the covers of the main slot and of
// each active partner slot begin to fade. The covers run beside the icon steps, which do not wait
// for them.
void CharChainPopupBehaviour::OnTopIconScaledUp(zunda::UITweener* tween)
{
    PlayFromStart((*m_TwScalesTopEffectIcon)[1].Get(), true,
                  zunda::UITweener::OnFinished::Create(this, "OnTopIconPopped"));
    if (m_MainCharObj != nullptr && m_MainCharObj->get_activeSelf())
        StartCover(m_MainCharObj.Get());
    for (int32_t i = 0; m_FriendsObj != nullptr && i < m_FriendsObj->get_Count(); ++i)
        if (GameObject* slot = m_FriendsObj->get_Item(i).Get(); brask::IsAlive(slot) && slot->get_activeSelf())
            StartCover(slot);
}

void CharChainPopupBehaviour::StartCover(GameObject* slot)
{
    GameObject* cover = ChainChild(slot, "Cover");
    // A slot without a "Cover" is passed over and stays dimmed, since OnCoverFaded is what
    // brightens it.
    if (!brask::IsAlive(cover))
        return;
    cover->SetActive(true);
    PlayFromStart(cover->GetComponent<zunda::TweenAlpha>(), true,
                  zunda::UITweener::OnFinished::Create(this, "OnCoverFaded"));
}

// One handler serves all slots. It finds its own slot by going from the tween's object, the cover,
// up to the parent, so covers may finish in any order.
void CharChainPopupBehaviour::OnCoverFaded(zunda::UITweener* tween)
{
    GameObject* cover = ObjectOf(tween);
    if (!brask::IsAlive(cover))
        return;
    cover->SetActive(false);
    Transform* parent = static_cast<Transform*>(cover->get_transform())->get_parent();
    GameObject* slot = parent != nullptr ? static_cast<GameObject*>(parent->get_gameObject()) : nullptr;
    SetActive(ChainChild(slot, "Eff"), true);
    if (zunda::UISprite* img = ChainChildComponent<zunda::UISprite>(slot, "CharImg"))
        img->set_alpha(1.0f);
    // Undoes the 0.8 scale of the main slot; a partner slot gets the same scale of 1.
    SetScale(slot, 1.0f, 1.0f);
}

// At the peak of the pop the icon changes from its off to its on picture, then the same tween runs
// back.
void CharChainPopupBehaviour::OnTopIconPopped(zunda::UITweener* tween)
{
    if (brask::IsAlive(m_TopEffectIcon.Get()) && m_TopEffectIcon->get_spriteName() != nullptr)
    {
        std::string name = m_TopEffectIcon->get_spriteName()->ToUTF8();
        // Only the first "Off" is replaced: a name like "Chain_Off_1" would become "Chain_On_1". A
        // name without it is set again unchanged.
        if (const size_t off = name.find("Off"); off != std::string::npos)
            name.replace(off, 3, "On");
        m_TopEffectIcon->set_spriteName(S(name));
    }
    PlayFromStart((*m_TwScalesTopEffectIcon)[1].Get(), false,
                  zunda::UITweener::OnFinished::Create(this, "OnTopIconPoppedBack"));
}

// The tweens unwind in reverse order: index 1 has just run back, and now index 0 does the same.
void CharChainPopupBehaviour::OnTopIconPoppedBack(zunda::UITweener* tween)
{
    PlayFromStart((*m_TwScalesTopEffectIcon)[0].Get(), false,
                  zunda::UITweener::OnFinished::Create(this, "OnTopIconScaledDown"));
}

void CharChainPopupBehaviour::OnTopIconScaledDown(zunda::UITweener* tween)
{
    // Both handlers are cleared, so a later play of these tweens does not set off the sequence
    // again.
    for (int i = 0; i < 2; ++i)
        (*m_TwScalesTopEffectIcon)[static_cast<uintptr_t>(i)]->onFinished = nullptr;
    m_StarSpread->SetActive(true);
    if (auto* particles = m_StarSpread->GetComponent<KestoEngine::ParticleSystem>(); brask::IsAlive(particles))
        particles->Play();
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->PlaySound(S("snd_show_effect_normal_starfall"), true);
    // The shake is optional: it needs both the assigned object and the screen service's hook.
    if (m_CameraShake != nullptr && CardScreens().startCameraShake != nullptr)
        CardScreens().startCameraShake(m_CameraShake.Get(), kCompletionShake);
    // Together with the icon changed earlier, this gives the look RenderOthers draws for a
    // completed mission. The label still shows the effect name, because its blink was off until
    // now.
    SetActive(m_TopSpinEffObj.Get(), true);
    StartLabelBlink();
}

void CharChainPopupBehaviour::Register(brask::ClassBuilder<CharChainPopupBehaviour>& c)
{
    using Self = CharChainPopupBehaviour;
    // Tween handlers are created by these names, so the strings must stay in step with the Create
    // calls. The back button handler is registered as "AppBackButtonClick", without the "On" of
    // its C++ name.
    c.Name("", "CharChainPopupBehaviour")
        .Field("m_CharChainConfirmPopup", &Self::m_CharChainConfirmPopup)
        .Field("m_TopEffectIcon", &Self::m_TopEffectIcon)
        .Field("m_TopLabel", &Self::m_TopLabel)
        .Field("m_TopSpinEffObj", &Self::m_TopSpinEffObj)
        .Field("m_MissionDescLabel", &Self::m_MissionDescLabel)
        .Field("m_FriendsGrid", &Self::m_FriendsGrid)
        .Field("m_FriendsObj", &Self::m_FriendsObj)
        .Field("m_MainCharObj", &Self::m_MainCharObj)
        .Field("m_MainEffectLabel", &Self::m_MainEffectLabel)
        .Field("m_StartBtnPanel", &Self::m_StartBtnPanel)
        .Field("m_StartBtnDoing", &Self::m_StartBtnDoing)
        .Field("m_StartBtnOkLabelObj", &Self::m_StartBtnOkLabelObj)
        .Field("m_StartBtnStartLabelObj", &Self::m_StartBtnStartLabelObj)
        .Field("m_StartBtnDoingLabelObj", &Self::m_StartBtnDoingLabelObj)
        .Field("m_StarSpread", &Self::m_StarSpread)
        .Field("m_CameraShake", &Self::m_CameraShake)
        .Field("m_TwTopLabel", &Self::m_TwTopLabel, BRASK_FIELD_PRIVATE)
        .Field("m_OriginTopLabelText", &Self::m_OriginTopLabelText, BRASK_FIELD_PRIVATE)
        .Field("m_TwScalesTopEffectIcon", &Self::m_TwScalesTopEffectIcon, BRASK_FIELD_PRIVATE)
        .Field("MainCharacter", &Self::MainCharacter)
        .Field("EffectInfo", &Self::EffectInfo)
        .Field("Position", &Self::Position)
        .Field("IsCompletedCollection", &Self::IsCompletedCollection)
        .Field("IsCompletedMission", &Self::IsCompletedMission)
        .Field("IsDoingMission", &Self::IsDoingMission)
        .Method("Awake", &Self::Awake)
        .Method("OnClickStartBtn", &Self::OnClickStartBtn)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("AppBackButtonClick", &Self::OnAppBackButtonClick)
        .Method("StartTopEffectIconPerform", &Self::StartTopEffectIconPerform)
        .Method("OnTwTopLabelPingPonged", &Self::OnTwTopLabelPingPonged)
        .Method("OnTopIconScaledUp", &Self::OnTopIconScaledUp)
        .Method("OnTopIconPopped", &Self::OnTopIconPopped)
        .Method("OnTopIconPoppedBack", &Self::OnTopIconPoppedBack)
        .Method("OnTopIconScaledDown", &Self::OnTopIconScaledDown)
        .Method("OnCoverFaded", &Self::OnCoverFaded);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCharChainPopupBehaviourClasses()
{
    brask::ClassOf<ChainItem>();
    brask::ClassOf<CharChainConfirmPopup>();
    brask::ClassOf<CharChainPopupBehaviour>();
}
} // namespace game
