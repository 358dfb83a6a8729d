// The card detail's enlarged illustration: a tap on the card enlarges it over a dark backdrop (or
// shrinks it back) and, while enlarged, switches between the character's base and evolved form
// when the evolved form is collected; the collection state of the two forms it needs.
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardScreenServices.h"
#include "game/core/AppBackButtonManager.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CollectionManager.h"
#include "game/player/InvenCard.h"
#include "game/player/ServerLink.h"
#include "game/tables/CollectionsRows.gen.h" // ColPlayerInfo
#include "game/tables/CharacterTables.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenTransform.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;

// The rarity from which the illustration carries its rare effect layer.
constexpr int32_t kRareEffectValue = 5;

// A row is the base form when its own id equals its Ch_Number: a row with id 200 and Ch_Number 200
// is base, one with id 205 and Ch_Number 200 is not. A null row counts as not base, so callers
// that test a missing card take the evolved branch.
bool IsBaseForm(Character* row)
{
    return row != nullptr && row->get_Ch_ID() == row->get_Ch_Number();
}

// Turns a null or destroyed behaviour into a null object, so callers need to test only the result.
GameObject* ObjectOfBehaviour(KestoEngine::ZedaDurerurod* behaviour)
{
    return brask::IsAlive(behaviour) ? static_cast<GameObject*>(behaviour->get_gameObject()) : nullptr;
}

// A switch button: its collider, its button and the colour of its child "Label".
void SetEnableSwitch(zunda::UICheckbox* box, bool isEnable)
{
    // Without a live object nothing changes. Past this point each part is optional by itself: a
    // switch without a collider still has its button and label updated.
    GameObject* obj = ObjectOfBehaviour(box);
    if (obj == nullptr)
        return;
    if (KestoEngine::Collider* collider = obj->GetComponent<KestoEngine::Collider>())
        collider->set_enabled(isEnable);
    if (zunda::UIButton* button = obj->GetComponent<zunda::UIButton>())
        button->set_enabled(isEnable);
    if (Transform* label = static_cast<Transform*>(obj->get_transform())->Find(brask::String::New("Label")))
        if (zunda::UILabel* text = brask::Ref<GameObject>(static_cast<GameObject*>(label->get_gameObject()))
                                       ->GetComponent<zunda::UILabel>())
            text->set_color(isEnable ? KestoEngine::Color::white() : KestoEngine::Color::grey());
}
} // namespace

GameObject* CardInfoPopup::FullSizeCardObject()
{
    return ObjectOfBehaviour(m_FullSizeCard.Get());
}

// Callbacks are bound by method name given as text, so renaming a handler means changing the
// string here too. Each scene part is tested first, and a popup without one of them simply leaves
// that callback unset.
void CardInfoPopup::Start()
{
    BindSpecializeSlots();
    BindCurSkDrag();
    if (GameObject* card = FullSizeCardObject())
    {
        // Recorded before a tap has run the grow tween, because OnFullSizeCardTweenFinished puts
        // this depth back after the card has shrunk.
        m_OriginFullSizeCardPosZ = brask::Ref<Transform>(card->get_transform())->get_localPosition().z;
        if (zunda::TweenTransform* grow = card->GetComponent<zunda::TweenTransform>())
            grow->onFinished = zunda::UITweener::OnFinished::Create(this, "OnFullSizeCardTweenFinished");
    }
    if (brask::IsAlive(m_FullScreenCardBackTw.Get()))
        m_FullScreenCardBackTw->onFinished =
            zunda::UITweener::OnFinished::Create(this, "OnFullScreenCardBackTweenFinished");
    if (brask::IsAlive(m_FullScreenCardBackNormalRadioBtn.Get()))
        m_FullScreenCardBackNormalRadioBtn->onStateChange =
            zunda::UICheckbox::OnStateChange::Create(this, "OnActivateNormalMode");
    if (brask::IsAlive(m_FullScreenCardBackEvolutionRadioBtn.Get()))
        m_FullScreenCardBackEvolutionRadioBtn->onStateChange =
            zunda::UICheckbox::OnStateChange::Create(this, "OnActivateEvolutionMode");
}

// Ends the animation that OnClickFullSizeCard began, in either direction.
void CardInfoPopup::OnFullSizeCardTweenFinished(zunda::UITweener* tween)
{
    GameObject* card = FullSizeCardObject();
    if (card == nullptr)
        return;
    if (tween != nullptr && tween->get_direction() == AnimationOrTween::Direction::Reverse)
    {
        // Only the depth is restored after shrinking; x and y stay where the tween left them.
        brask::Ref<Transform> t = card->get_transform();
        KestoEngine::Vector3 pos = t->get_localPosition();
        pos.z = m_OriginFullSizeCardPosZ;
        t->set_localPosition(pos);
    }
    // The tap switched the rare layer off for the length of the animation. It comes back here only
    // from value 5 up: a card of value 4 keeps it off, a card of value 5 gets it again.
    Character* row = m_Card != nullptr ? m_Card->get_CharInfo() : nullptr;
    if (row != nullptr && row->get_Ch_Value() >= kRareEffectValue && CardScreens().fullSizeCardRareLayer != nullptr)
        CardScreens().fullSizeCardRareLayer(m_FullSizeCard.Get(), true);
}

// Acts only when the backdrop has faded out. A forward finish, or a call without a tween, must
// leave the backdrop active behind the enlarged card.
void CardInfoPopup::OnFullScreenCardBackTweenFinished(zunda::UITweener* tween)
{
    if (tween == nullptr || tween->get_direction() != AnimationOrTween::Direction::Reverse)
        return;
    if (GameObject* back = ObjectOfBehaviour(m_FullScreenCardBackTw.Get()))
        back->SetActive(false);
    if (AppBackButtonManager* backKey = AppBackButtonManager::get_Instance(); brask::IsAlive(backKey))
        backKey->set_Waiting(false);
}

// Returns true when the tap started an enlargement or a shrink, and false when it was ignored
// because there is no card, a picture is still downloading or the card is still sliding.
bool CardInfoPopup::OnClickFullSizeCard()
{
    GameObject* card = FullSizeCardObject();
    if (card == nullptr || m_Card == nullptr)
        return false;
    // 1.
    if (CardScreens().fullSizeCardDownloading != nullptr && CardScreens().fullSizeCardDownloading(m_FullSizeCard.Get()))
        return false;
    if (zunda::TweenPosition* slide = card->GetComponent<zunda::TweenPosition>();
        slide != nullptr && slide->get_enabled())
        return false;
    // 2.
    if (CardScreens().fullSizeCardRareLayer != nullptr)
        CardScreens().fullSizeCardRareLayer(m_FullSizeCard.Get(), false);
    if (zunda::TweenTransform* grow = card->GetComponent<zunda::TweenTransform>())
        grow->Toggle();
    // Read before Toggle, so it tells what was on screen when the tap came. It decides between the
    // shrink and enlarge branches below.
    const bool wasShown =
        brask::IsAlive(m_FullScreenCardBackTw.Get()) && m_FullScreenCardBackTw->get_tweenFactor() > 0.0f;
    if (brask::IsAlive(m_FullScreenCardBackTw.Get()))
    {
        // The object has to be active before its tween is toggled, since the end of the previous
        // fade-out deactivated it.
        ObjectOfBehaviour(m_FullScreenCardBackTw.Get())->SetActive(true);
        m_FullScreenCardBackTw->Toggle();
    }
    // 3. The card shrinks back.
    if (wasShown)
    {
        RefreshNormalEvolutionMode();
        return true;
    }
    // 4. The card enlarges.
    if (m_CollectionCardInfo == nullptr)
        MakeCollectionCardInfo();
    // RefreshNormalEvolutionMode sets the enabled state of the evolution switch only, so the
    // normal switch is enabled here.
    SetEnableNormalRadioBtn(true);
    const bool base = IsBaseForm(m_Card->get_CharInfo());
    // The button handed over belongs to the form that is not on screen: for a base card that is
    // the evolution button, for an evolved card the normal one.
    Download(base ? m_FullScreenCardBackEvolutionRadioBtn.Get() : m_FullScreenCardBackNormalRadioBtn.Get(), false);
    RefreshNormalEvolutionMode();
    return true;
}

// Fills the record by one of two routes. A base card has to ask the server, so
// m_CollectionCardInfo is still null on return and the evolution switch stays disabled until
// OnRecvCollectionInfo. An evolved card gets its record at once.
void CardInfoPopup::MakeCollectionCardInfo()
{
    Character* row = m_Card != nullptr ? m_Card->get_CharInfo() : nullptr;
    if (row == nullptr)
        return;
    if (IsBaseForm(row))
    {
        // The answer comes through OnRecvCollectionInfo.
        ServerLink::ReqSendMsg(BuildCollectionList(), false);
        return;
    }
    m_CollectionCardInfo = brask::NewObject<CollectionCardInfo>();
    // State 2 is the value the evolution switch requires. An evolved card is given it directly,
    // without a request.
    m_CollectionCardInfo->state = 2;
    m_CollectionCardInfo->info = ColPlayerInfo::New();
    // The pair comes from the row alone: id 205 with Ch_Number 200 gives 200 as the normal form
    // and 205 as the evolved one.
    m_CollectionCardInfo->info->set_Col_Player_N(row->get_Ch_Number());
    m_CollectionCardInfo->info->set_Col_Player_E(row->get_Ch_ID());
}

// Rebuilds the record only if one exists. With none, the next enlarging tap builds it. The old
// record is dropped first, so a base card does not keep the previous pair while its request is
// under way.
void CardInfoPopup::InitCollectionCardInfo()
{
    if (m_CollectionCardInfo != nullptr)
    {
        m_CollectionCardInfo = nullptr;
        MakeCollectionCardInfo();
    }
}

// Uses the card held when the reply is handled, not the one held when the request was sent.
// Without a card or its row the reply is dropped and the record stays as it was.
void CardInfoPopup::OnRecvCollectionInfo()
{
    Character* row = m_Card != nullptr ? m_Card->get_CharInfo() : nullptr;
    if (row == nullptr)
        return;
    m_CollectionCardInfo = brask::NewObject<CollectionCardInfo>();
    brask::Ref<ColPlayerInfo> info;
    m_CollectionCardInfo->state = CollectionManager::get_Instance()->GetCollectionState(row, info);
    // Stored after GetCollectionState has had the chance to fill it. It can still be null, which
    // is why the switch handlers and RefreshNormalEvolutionMode test it.
    m_CollectionCardInfo->info = info;
    SetEnableEvolutionRadioBtn(m_CollectionCardInfo->state == 2);
}

// Brings both switches in line with the record and checks the one for the card's own form. Without
// a record the normal switch is checked even for an evolved card, and the switch handlers do
// nothing, as the form ids are unknown.
void CardInfoPopup::RefreshNormalEvolutionMode()
{
    if (m_CollectionCardInfo == nullptr)
    {
        SetEnableEvolutionRadioBtn(false);
        if (brask::IsAlive(m_FullScreenCardBackNormalRadioBtn.Get()))
            m_FullScreenCardBackNormalRadioBtn->set_isChecked(true);
        return;
    }
    SetEnableEvolutionRadioBtn(m_CollectionCardInfo->state == 2);
    // With an evolved id of 205, a card of id 205 checks the evolution switch and a card of id 200
    // the normal one. A record without info counts as normal.
    const bool evolved = m_Card != nullptr && m_CollectionCardInfo->info != nullptr &&
                         m_Card->get_ID() == m_CollectionCardInfo->info->get_Col_Player_E();
    zunda::UICheckbox* own =
        evolved ? m_FullScreenCardBackEvolutionRadioBtn.Get() : m_FullScreenCardBackNormalRadioBtn.Get();
    if (brask::IsAlive(own))
        own->set_isChecked(true);
}

void CardInfoPopup::SetEnableNormalRadioBtn(bool isEnable)
{
    SetEnableSwitch(m_FullScreenCardBackNormalRadioBtn.Get(), isEnable);
}

void CardInfoPopup::SetEnableEvolutionRadioBtn(bool isEnable)
{
    SetEnableSwitch(m_FullScreenCardBackEvolutionRadioBtn.Get(), isEnable);
}

// Calls with false are ignored, so the switch being turned off does not load a picture as well.
void CardInfoPopup::OnActivateNormalMode(bool isActive)
{
    if (isActive && m_CollectionCardInfo != nullptr && m_CollectionCardInfo->info != nullptr)
        ShowForm(m_CollectionCardInfo->info->get_Col_Player_N());
}

void CardInfoPopup::OnActivateEvolutionMode(bool isActive)
{
    // The end of a picture download makes the switch usable again whatever the collection says:
    // an evolved form not collected is never shown.
    if (isActive && m_CollectionCardInfo != nullptr && m_CollectionCardInfo->state == 2 &&
        m_CollectionCardInfo->info != nullptr)
        ShowForm(m_CollectionCardInfo->info->get_Col_Player_E());
}

// The caller must have checked that the record and its info exist, as both switch handlers do; the
// comparison with the evolved id below reads them untested.
void CardInfoPopup::ShowForm(int32_t cardId)
{
    if (m_Card == nullptr)
        return;
    // A display-only copy of the shown card in the chosen form: no experience, limit breaks,
    // lock, specialize levels or stones, and no skin.
    m_DummyCard =
        InvenCard::New(0, cardId, m_Card->get_Lv(), 0, 0, m_Card->get_POWPlusCnt(), m_Card->get_TECPlusCnt(),
                       m_Card->get_PHYPlusCnt(), m_Card->get_SPDPlusCnt(), 0, nullptr, nullptr,
                       m_Card->get_UpgradedValueCnt(), m_Card->get_LvBreakCnt(), m_Card->get_CloverCnt(), true);
    m_DummyCard->set_CardOwner(m_Card->get_CardOwner());
    m_DummyCard->set_EquipBasicSkinIdx(0);
    m_DummyCard->set_EquipSpecialSkinIdx(0);
    if (m_FullSizeCard != nullptr && CardScreens().showFullSizeCard != nullptr)
        CardScreens().showFullSizeCard(m_FullSizeCard.Get(), m_DummyCard.Get(), false);
    // With an evolved id of 205, showing 200 makes this true and passes the evolution button;
    // showing 205 passes the normal one.
    const bool base = cardId != m_CollectionCardInfo->info->get_Col_Player_E();
    Download(base ? m_FullScreenCardBackEvolutionRadioBtn.Get() : m_FullScreenCardBackNormalRadioBtn.Get(), true);
}

// Hands the work to the screen service and does nothing when that is not set. A destroyed switch
// is passed on as a null object. ShowForm asks with fresh true, the enlarging tap with false.
void CardInfoPopup::Download(zunda::UICheckbox* otherForm, bool fresh)
{
    if (CardScreens().fullSizeCardDownload != nullptr)
        CardScreens().fullSizeCardDownload(m_FullSizeCard.Get(), ObjectOfBehaviour(otherForm), fresh);
}
} // namespace game
