/*
 * Runs the result popup as a chain of callbacks and coroutines. SetData lays out the cards, Open
 * starts their move tweens, and the end of the last card's tween starts CardFaceUpRoutine, which
 * turns a card and then waits on IsCardFaceUpFinished. For a new card that flag is held back
 * through the effect and the detail popup, whose close callback sets it. m_Turning and m_Presented
 * carry the current card across callbacks that take no argument. SetData must come before Open,
 * because Open reads m_IsSingle and which places are shown.
 */
#include "game/shop/GachaFinishPopupBehaviour.h"

#include "game/cards/CardInfoPopup.h"
#include "game/cards/SealedCardBehaviour.h"
#include "game/cards/ShowEffect.h"
#include "game/core/CSoundManager.h"
#include "game/core/GameActions.h"
#include "game/player/InvenCard.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/ScreenServices.h"
#include "game/shop/GachaViews.h"
#include "game/shop/GachaScenePanel.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenTransform.h"

namespace game
{
namespace
{
using gachaview::Restart;
using gachaview::Show;

constexpr int32_t kRevealTutorialStep = 100;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// Reads the object's own active flag. SetData switches that flag per place, so it tells which
// places hold a card of the current draw.
bool Shown(KestoEngine::Component* c)
{
    return brask::IsAlive(c) && brask::Ref<KestoEngine::GameObject>(c->get_gameObject())->get_activeSelf();
}

zunda::TweenTransform* MoveOf(SealedCardBehaviour* place)
{
    if (!brask::IsAlive(place))
        return nullptr;
    return brask::Ref<KestoEngine::GameObject>(place->get_gameObject())->GetComponent<zunda::TweenTransform>();
}

} // namespace

void GachaFinishPopupBehaviour::Ctor()
{
    m_CardList = PlaceList::New();
}

void GachaFinishPopupBehaviour::Awake()
{
    // The single card's callback is set once and stays; the places of the list get theirs anew in
    // SetData, since the last used place changes with the number of cards.
    if (zunda::TweenTransform* move = MoveOf(m_SingleCard.Get()))
        move->onFinished = zunda::UITweener::OnFinished::Create(this, "OnMoveFinished");
}

void GachaFinishPopupBehaviour::SetData(CardList* cards, NewList* isNews)
{
    Show(m_SingleCard.Get(), false);
    // Drops the callbacks of the previous draw. If ten cards were followed by five, the tenth
    // place would otherwise keep its old callback beside the new one on the fifth.
    for (int32_t i = 0; i < m_CardList->get_Count(); ++i)
    {
        brask::Ref<SealedCardBehaviour> place = m_CardList->get_Item(i);
        Show(place.Get(), false);
        if (zunda::TweenTransform* move = MoveOf(place.Get()))
            move->onFinished = nullptr;
    }
    if (cards == nullptr || isNews == nullptr)
        return;
    // The shorter list decides: five cards with three flags show three cards. A count of 1
    // switches to the separate single-card place.
    const int32_t count = cards->get_Count() < isNews->get_Count() ? cards->get_Count() : isNews->get_Count();
    m_IsSingle = count == 1;
    if (m_IsSingle)
    {
        if (m_SingleCard == nullptr)
            return;
        Show(m_SingleCard.Get(), true);
        m_SingleCard->SetData(cards->get_Item(0).Get(), isNews->get_Item(0));
        // Puts the tween back to its start without playing it; Open sets it going later.
        if (zunda::TweenTransform* move = MoveOf(m_SingleCard.Get()))
            move->Reset();
        return;
    }
    brask::Ref<SealedCardBehaviour> last;
    for (int32_t i = 0; i < count && i < m_CardList->get_Count(); ++i)
    {
        brask::Ref<SealedCardBehaviour> place = m_CardList->get_Item(i);
        if (place == nullptr)
            continue;
        Show(place.Get(), true);
        place->SetData(cards->get_Item(i).Get(), isNews->get_Item(i));
        if (zunda::TweenTransform* move = MoveOf(place.Get()))
            move->Reset();
        // Follows the last place really filled, since null places are skipped. Hooking a skipped
        // or unused place would mean the turning never starts.
        last = place;
    }
    if (zunda::TweenTransform* move = MoveOf(last.Get()))
        move->onFinished = zunda::UITweener::OnFinished::Create(this, "OnMoveFinished");
}

void GachaFinishPopupBehaviour::Open(KestoEngine::GameObject* parentObj)
{
    ParentObj = parentObj;
    // Makes OnClick ignore taps until CardFaceUpRoutine has run to its end.
    IsOpenFinished = false;
    get_gameObject()->SetActive(true);
    Restart(m_BgTw.Get());
    if (m_IsSingle)
    {
        // Both branches play forward from the start position that SetData prepared.
        if (zunda::TweenTransform* move = MoveOf(m_SingleCard.Get()))
            move->Play(true);
    }
    else
        for (int32_t i = 0; i < m_CardList->get_Count(); ++i)
            if (brask::Ref<SealedCardBehaviour> place = m_CardList->get_Item(i); Shown(place.Get()))
                if (zunda::TweenTransform* move = MoveOf(place.Get()))
                    move->Play(true);
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->PlaySound(Str("snd_card_acquire_part1"), true);
}

void GachaFinishPopupBehaviour::OnMoveFinished(zunda::UITweener*)
{
    StartCoroutine(CardFaceUpRoutine());
}

// Turns the cards strictly one at a time by waiting on the nested routine after each. The finish
// delay at the end keeps a tap meant for the last card from closing the popup at once.
brask::Enumerator GachaFinishPopupBehaviour::CardFaceUpRoutine()
{
    co_yield KestoEngine::WaitForSeconds::New(c_FaceUpDelay);
    if (m_IsSingle)
    {
        // The flag is cleared before StartFaceUp, so a callback that arrives straight away is not
        // wiped out and then waited for in vain.
        IsCardFaceUpFinished = false;
        m_Turning = m_SingleCard;
        if (m_SingleCard != nullptr)
            m_SingleCard->StartFaceUp(false, boxes::ActionOf(this, StaticClass(), "OnPlaceTurned"));
        co_yield StartCoroutine(CheckCardFaceUpFinishedRoutine());
    }
    else
    {
        for (int32_t i = 0; i < m_CardList->get_Count(); ++i)
        {
            brask::Ref<SealedCardBehaviour> place = m_CardList->get_Item(i);
            if (!Shown(place.Get()))
                continue;
            IsCardFaceUpFinished = false;
            // The turn callback has no argument, so the place is noted here for OnPlaceTurned to
            // pick up.
            m_Turning = place;
            place->StartFaceUp(true, boxes::ActionOf(this, StaticClass(), "OnPlaceTurned"));
            co_yield StartCoroutine(CheckCardFaceUpFinishedRoutine());
        }
        // The new marks play in a second pass, once all cards are face up; the single card does
        // not get this call.
        for (int32_t i = 0; i < m_CardList->get_Count(); ++i)
            if (brask::Ref<SealedCardBehaviour> place = m_CardList->get_Item(i); Shown(place.Get()))
                place->PlayNew();
    }
    co_yield KestoEngine::WaitForSeconds::New(c_FinishDelay);
    IsOpenFinished = true;
}

// Polls the flag that OnCardFaceUpFinished sets, then adds a short pause before the next card.
brask::Enumerator GachaFinishPopupBehaviour::CheckCardFaceUpFinishedRoutine()
{
    while (!IsCardFaceUpFinished)
        co_yield nullptr;
    co_yield KestoEngine::WaitForSeconds::New(c_AfterCardDelay);
}

void GachaFinishPopupBehaviour::OnPlaceTurned()
{
    // Copied to a local before the field is cleared, so the field is free before the next step of
    // the chain runs.
    brask::Ref<SealedCardBehaviour> turned = m_Turning;
    m_Turning = nullptr;
    OnCardFaceUpFinished(turned.Get());
}

void GachaFinishPopupBehaviour::OnCardFaceUpFinished(SealedCardBehaviour* sealedCard)
{
    // This is the one place that releases the waiting routine. A null card counts as done, and the
    // later steps of the chain use that to report that a new card has been presented.
    if (!brask::IsAlive(sealedCard) || !sealedCard->get_IsNew())
    {
        IsCardFaceUpFinished = true;
        return;
    }
    // Without an effect object the detail popup opens directly, so a new card is still presented.
    if (m_ShowEffect == nullptr)
    {
        OpenCardInfoPopup(sealedCard);
        return;
    }
    // Kept from here until the effect ends, as OnShowEffectEnded is not told which card it was
    // for.
    m_Presented = sealedCard;
    m_ShowEffect->StartCardAni(sealedCard->get_CardInfo(), boxes::ActionOf(this, StaticClass(), "OnShowEffectEnded"),
                               nullptr, std::nullopt);
}

void GachaFinishPopupBehaviour::OnShowEffectEnded()
{
    // The local copy is needed because OpenCardInfoPopup clears m_Presented as its first act.
    brask::Ref<SealedCardBehaviour> presented = m_Presented;
    OpenCardInfoPopup(presented.Get());
}

void GachaFinishPopupBehaviour::OpenCardInfoPopup(SealedCardBehaviour* sealedCard)
{
    m_Presented = nullptr;
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    brask::Ref<CardInfoPopup> popup =
        brask::IsAlive(boxes) ? brask::Cast<CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
    if (popup == nullptr || !brask::IsAlive(sealedCard))
    {
        // Nothing to present the card with: it counts as presented.
        OnCardFaceUpFinished(nullptr);
        return;
    }
    // Set before Open so that a close during opening is still reported.
    popup->set_OnCloseFunc(boxes::ActionOf(this, StaticClass(), "OnCardInfoClosed"));
    InvenCard* card = sealedCard->get_CardInfo();
    popup->Open(card, true, true, nullptr, false, false, true, false, true);
    if (!popup->get_gameObject()->get_activeSelf())
    {
        // The popup refused the card: nothing waits for a close that never comes.
        popup->set_OnCloseFunc(nullptr);
        OnCardFaceUpFinished(nullptr);
        return;
    }
    if (CSoundManager* sound = CSoundManager::get_Instance(); sound != nullptr && card != nullptr)
        sound->PlayAppearSound(card->get_ID(), true, StringAction::Create(popup.Get(), "CreateCardInfoSpeechBubble"));
}

void GachaFinishPopupBehaviour::OnCardInfoClosed()
{
    OnCardFaceUpFinished(nullptr);
}

void GachaFinishPopupBehaviour::OnClick()
{
    // Taps before the sequence has finished are dropped, not stored for later.
    if (!get_gameObject()->get_activeSelf() || !IsOpenFinished)
        return;
    // A pending OnComplete means the popup is already closing; a second tap in that half second
    // must not schedule another one.
    if (IsInvoking(Str("OnComplete")) || ParentObj == nullptr)
        return;
    Invoke(Str("OnComplete"), c_CloseDelay);
}

void GachaFinishPopupBehaviour::OnComplete()
{
    get_gameObject()->SetActive(false);
    // The parent is the performance page, whose OnDisable stops the music, so it is hidden before
    // the gacha screen comes back.
    if (ParentObj != nullptr)
        ParentObj->SetActive(false);
    GachaScenePanel* screen = GachaScenePanel::get_Instance();
    // A draw started by a skill goes back to the previous scene and skips both the gacha screen
    // and the tutorial step below.
    if (screen != nullptr && screen->IsBySkill)
    {
        screen->OnClickPrevSceneBtn();
        return;
    }
    if (screen != nullptr)
        screen->get_gameObject()->SetActive(true);
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsNormalState(kRevealTutorialStep))
        tutorial.SetNextStep();
}

void GachaFinishPopupBehaviour::Register(brask::ClassBuilder<GachaFinishPopupBehaviour>& c)
{
    using Self = GachaFinishPopupBehaviour;
    // Methods started by name, such as "OnComplete" and "OnMoveFinished", must keep the same
    // spelling here and where they are started.
    c.Name("", "GachaFinishPopupBehaviour")
        .Constructor(&Self::Ctor)
        .Field("m_BgTw", &Self::m_BgTw)
        .Field("m_CardList", &Self::m_CardList)
        .Field("m_SingleCard", &Self::m_SingleCard)
        .Field("m_ShowEffect", &Self::m_ShowEffect)
        .Field("m_IsSingle", &Self::m_IsSingle)
        .Field("IsOpenFinished", &Self::IsOpenFinished)
        .Field("IsCardFaceUpFinished", &Self::IsCardFaceUpFinished)
        .Field("ParentObj", &Self::ParentObj)
        .Field("m_Presented", &Self::m_Presented)
        .Field("m_Turning", &Self::m_Turning)
        .Method("Awake", &Self::Awake)
        .Method("SetData", &Self::SetData)
        .Method("Open", &Self::Open)
        .Method("OnClick", &Self::OnClick)
        .Method("OnComplete", &Self::OnComplete)
        .Method("OnMoveFinished", &Self::OnMoveFinished)
        .Method("CardFaceUpRoutine", &Self::CardFaceUpRoutine)
        .Method("CheckCardFaceUpFinishedRoutine", &Self::CheckCardFaceUpFinishedRoutine)
        .Method("OnCardFaceUpFinished", &Self::OnCardFaceUpFinished)
        .Method("OpenCardInfoPopup", &Self::OpenCardInfoPopup)
        .Method("OnPlaceTurned", &Self::OnPlaceTurned)
        .Method("OnShowEffectEnded", &Self::OnShowEffectEnded)
        .Method("OnCardInfoClosed", &Self::OnCardInfoClosed);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGachaFinishPopupBehaviourClasses()
{
    brask::ClassOf<GachaFinishPopupBehaviour>();
}
} // namespace game
