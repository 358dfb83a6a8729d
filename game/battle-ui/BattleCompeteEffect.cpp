/*
 * Plays the clash of two cards as a chain of tween callbacks and short coroutines. PlayStart
 * resets the scene, places the user's card on the left and sends in the ball; hooks on the tween
 * lists then start the impact, the flashes and the voices. The end of the second hit sprite's list
 * triggers the bounce, the loser's fade and the HP countdown, after which the winner's card and
 * the ball leave on the winner's side. When that card is out, the caller's action is invoked and
 * the scene is reset. The attacking card is taken as the winner throughout, and the HP and damage
 * read at the start are those counted down later.
 */
#include "game/player/HeldCards.h"
#include "game/battle-ui/BattleCompeteEffect.h"

#include <cmath>
#include <string>

#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BackGroundPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/SequenceSteps.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/GameActions.h"
#include "game/core/KeptDelegates.h" // KeptWait
#include "game/core/UIValues.h"      // KeptName
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "game/ui-widgets/effects/NumberCounters.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
using KestoEngine::Vector3;
using steps::SetActive;

namespace
{
// The HP labels sit just in front of their card groups, the right one a little nearer.
constexpr float kLeftLabelZ = -1.6f;
constexpr float kRightLabelZ = -1.5f;
// The win voice is drawn from these clip numbers.
constexpr int32_t kWinVoiceFirst = 1;
constexpr int32_t kWinVoiceLast = 3;

// Finds a sibling component on the same game object. The callers use the result directly, so the
// object they pass must carry a T.
template <class T> T* On(KestoEngine::Component* component)
{
    return brask::Ref<KestoEngine::Component>(component)->get_gameObject()->GetComponent<T>();
}

// The picture's tweens, gathered into `found`, a list the effect keeps (emptied after), so that a
// clash makes no array of them.
void GatherTweens(zunda::UITexture* picture, System::Collections::Generic::List<brask::Ref<zunda::UITweener>>* found)
{
    // Only fills the list; both callers empty it after their loop, so the next picture starts from
    // an empty one.
    brask::Ref<KestoEngine::GameObject> go = brask::Ref<zunda::UITexture>(picture)->get_gameObject();
    System::Type* type = KestoEngine::TypeOf<zunda::UITweener>();
    go->GetComponentsForListInternal(type, type, false, true, false, found);
}

// The picture's tweens stop and wait to be begun again as new ones (a duel's start, which may
// follow one cut short).
void StopTweens(zunda::UITexture* picture, System::Collections::Generic::List<brask::Ref<zunda::UITweener>>* found)
{
    GatherTweens(picture, found);
    for (int32_t i = 0; i < found->get_Count(); ++i)
        brask::Ref<zunda::UITweener>(found->get_Item(i).Get())->KeepForNextBegin();
    // The list outlives the call, so leftover entries would be handled again for the next picture.
    found->Clear();
}

// The picture's tweens destroyed (a duel's end): none stays behind on the picture between duels.
void DestroyTweens(zunda::UITexture* picture, System::Collections::Generic::List<brask::Ref<zunda::UITweener>>* found)
{
    GatherTweens(picture, found);
    for (int32_t i = 0; i < found->get_Count(); ++i)
        KestoEngine::Object::Destroy(found->get_Item(i).Get());
    found->Clear();
}

// Only disables the tweens; a label that lacks one of the three yields null and is skipped. A
// position tween left running would compete with FixedUpdate, which places the label on every
// fixed step.
void SwitchLabelTweens(zunda::UILabel* label)
{
    KestoEngine::GameObject* go = brask::Ref<zunda::UILabel>(label)->get_gameObject();
    for (zunda::UITweener* tween : {static_cast<zunda::UITweener*>(go->GetComponent<zunda::TweenScale>()),
                                    static_cast<zunda::UITweener*>(go->GetComponent<zunda::TweenPosition>()),
                                    static_cast<zunda::UITweener*>(go->GetComponent<zunda::TweenAlpha>())})
        if (tween != nullptr)
            tween->set_enabled(false);
}

// The sprite and its blinker sit on one object and are switched together, so switching off hides
// the flash whatever state the blinking had reached.
void SetBlinker(CSwitchOnOff2* blinker, bool enabled)
{
    brask::Ref<CSwitchOnOff2> b = blinker;
    brask::Ref<zunda::UISprite>(On<zunda::UISprite>(b.Get()))->set_enabled(enabled);
    b->set_enabled(enabled);
}

// Can be null, so every caller tests the result before playing; the visual steps do not depend on
// it.
CSoundManager* Sounds()
{
    return brask::Ref<CSoundManager>(CSoundManager::get_Instance()).Get();
}

// The id comes from the card's data record, not from the card in play. It selects the attacker's
// win voice and the target's lose voice.
int32_t SoundIdOf(BattleCard* card)
{
    return RawOf(brask::Ref<Card>(brask::Ref<BattleCard>(card)->m_CardInfo)->data)->get_SoundID();
}
} // namespace

// Created on first use and then shared by both pictures, which are handled one after the other, so
// one list is enough.
BattleCompeteEffect::Tweens* BattleCompeteEffect::FoundTweens()
{
    if (m_FoundTweens == nullptr)
        m_FoundTweens = Tweens::New();
    return m_FoundTweens.Get();
}

// Runs at both ends of a duel: first in PlayStart, to undo one that was cut short, and last in
// EndBattleCompeteEffect. It leaves the stored cards, HP and damage alone.
void BattleCompeteEffect::Initialize()
{
    SetActive(ParentLeft.Get(), false);
    SetActive(ParentRight.Get(), false);
    SetActive(ParentBattleBall.Get(), false);
    // FadeBall enables this tween again when the impact needs it.
    brask::Ref<zunda::TweenAlpha>(On<zunda::TweenAlpha>(BattleBall.Get()))->set_enabled(false);
    // Both lists lose their end handler and their actions here because PlayStart attaches them
    // anew for each duel; old ones would otherwise still be there beside the new.
    brask::Ref<CListTween>(On<CListTween>(ParentLeft.Get()))->EndListTween = nullptr;
    brask::Ref<CListTween>(On<CListTween>(ParentLeft.Get()))->ClearTweenAction();
    brask::Ref<CListTween>(On<CListTween>(BattleBall.Get()))->EndListTween = nullptr;
    brask::Ref<CListTween>(On<CListTween>(BattleBall.Get()))->ClearTweenAction();
    SetActive(SprBattleBallHit1.Get(), false);
    SetActive(SprBattleBallHit2.Get(), false);
    // BattleBallAlpha activates this sprite without setting its alpha, so it has to begin
    // transparent.
    SprBattleBallHit2->set_alpha(0.0f);
    SetActive(ParentBackEffect.Get(), false);
    SetBlinker(FlashSwitchOnOff2.Get(), false);
    SetActive(TexLeftCardFlash.Get(), false);
    SetActive(TexRightCardFlash.Get(), false);
    for (zunda::UITexture* picture : {TexLeftCard.Get(), TexRightCard.Get()})
    {
        // The tweens stop before position and alpha are written, since a running one would
        // overwrite both values.
        StopTweens(picture, FoundTweens());
        // Brings back the winner's picture, which OutFrameCoroutine slid out by c_fOutPosX.
        picture->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
        // Undoes the loser's fade to c_fLoserAlpha.
        picture->set_alpha(1.0f);
    }
}

// The order matters: Initialize clears the hooks and hides the groups, so it comes before both are
// set up, and the cards are stored before SetAllBattleCard reads them.
void BattleCompeteEffect::PlayStart(BattleCard* AttackBattleCard, BattleCard* TargetBattleCard, bool Counter,
                                    System::Action* EndBattleCompeteEffect, eATTACKSTATUS eAttackStatus)
{
    Initialize();
    SetActive(ParentLeft.Get(), true);
    SetActive(ParentRight.Get(), true);
    SetActive(ParentBattleBall.Get(), true);
    brask::Ref<CListTween> entrance = On<CListTween>(ParentLeft.Get());
    // Two hooks on the left group's list drive the duel: the action at index 0 starts the impact,
    // and the list's end starts the win voice and the attack status.
    entrance->AddAction(0, m_KeptDelegates.Of<System::Action>(this, "BattleBallAlpha"));
    entrance->EndListTween = m_KeptDelegates.Of<CListTween::OnFinished>(this, "EndMoveCardListTween");
    brask::Ref<CListTween>(On<CListTween>(BattleBall.Get()))
        ->AddAction(0, m_KeptDelegates.Of<System::Action>(this, "StartBattleBallMove"));
    m_AttackBattleCard = AttackBattleCard;
    m_TargetBattleCard = TargetBattleCard;
    m_bCounterAttack = Counter;
    m_eAttackStatus = eAttackStatus;
    // Held until EndBattleCompeteEffect, which invokes it once the winner's card has left.
    m_ActionEndBattleCompeteEffect = EndBattleCompeteEffect;
    // Also sets m_StartBallOwnUser, which the direction below depends on, so it cannot move
    // further down.
    SetAllBattleCard();
    // The ball comes from the side that held it before the action.
    const float direction = steps::IsUserSide(m_StartBallOwnUser.Get()) ? -1.0f : 1.0f;
    const float start = c_fBallStartPosX + c_fBallEntryLead;
    // The first leg brings the ball from further out to its start position. If the user's side
    // held it, direction is -1 and x runs from -(c_fBallStartPosX + c_fBallEntryLead) to
    // -c_fBallStartPosX.
    SetBallEntry(0, Vector3(direction * start, 0, 0), Vector3(direction * c_fBallStartPosX, 0, 0), 0.0f,
                 c_fBallEntryTime, zunda::UITweener::Method::EaseInOut);
    // The second leg's delay equals the first leg's duration, so it takes over where the first one
    // stops and carries the ball to the centre. Changing one time means changing the other.
    SetBallEntry(1, Vector3(direction * c_fBallStartPosX, 0, 0), Vector3(0, 0, 0), c_fBallEntryTime,
                 c_fBallToCentreTime, zunda::UITweener::Method::EaseIn);
    if (CSoundManager* sounds = Sounds())
        sounds->PlayMatchBattle(0);
}

// The user's card goes on the left whoever attacks: if the rival attacks, the target becomes left
// and the attacker right. HP and damage are stored by side, not by role.
void BattleCompeteEffect::SetAllBattleCard()
{
    BattleCard* attack = m_AttackBattleCard.Get();
    BattleCard* target = m_TargetBattleCard.Get();
    const bool attackerLeft = steps::IsUserCard(attack);
    BattleCard* left = attackerLeft ? attack : target;
    BattleCard* right = attackerLeft ? target : attack;
    SetBattleCard(left, TexLeftCard.Get(), TexLeftCardFlash.Get(), LabelLeftHP.Get(), m_LeftHP, m_LeftDamage);
    SetBattleCard(right, TexRightCard.Get(), TexRightCardFlash.Get(), LabelRightHP.Get(), m_RightHP, m_RightDamage);
    // The previous owner is used because the ball has to enter from where it was before this
    // action.
    m_StartBallOwnUser = brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->PrevBallOwnUser;
    // Makes the attacker the winner for WinnerIsUser, and through it for the bounce, the fade and
    // the exit.
    m_EndBallOwnCard = attack;
}

// Writes the HP and damage of one side through the references; EndBattleBallHit2 later counts down
// from these values instead of reading the card again.
void BattleCompeteEffect::SetBattleCard(BattleCard* card, zunda::UITexture* picture, zunda::UITexture* flash,
                                        zunda::UILabel* label, int32_t& shownHP, int32_t& damage)
{
    brask::Ref<BattleCard> view = card;
    brask::Ref<Card> info = view->m_CardInfo;
    // A card that has any HP left shows at least 1.
    shownHP = static_cast<int32_t>(std::ceil(info->get_HP()));
    // Stored as it is, even when larger than the HP; the countdown does the clamping.
    damage = view->m_Damage;
    brask::Ref<zunda::UILabel>(label)->set_text(uivalues::KeptName(std::to_string(shownHP)));
    brask::String* name = ResourceManager::get_Instance()->GetCardImageCOName(RawOf(info->data));
    brask::Ref<AssetBundleManager> bundles = AssetBundleManager::get_Instance();
    const auto type = KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>());
    // The same image is loaded twice, plain for the picture and with the white shader for the
    // flash, so the flash has the card's own outline.
    bundles->ExecutePlayTextureAssetLoad(brask::Ref<zunda::UITexture>(picture)->get_gameObject(), name, type,
                                         eASSETSHADER::NONE);
    bundles->ExecutePlayTextureAssetLoad(brask::Ref<zunda::UITexture>(flash)->get_gameObject(), name, type,
                                         eASSETSHADER::WHITE);
    SwitchLabelTweens(label);
    // The previous duel's exit hid the label.
    SetActive(label, true);
}

// Rewrites one entry of the ball's tween list in place and restarts it. Entries 0 and 1 must be
// TweenPosition, as the cast is unchecked. The entry's onFinished is left as it was, so a caller
// reusing an entry has to deal with an old handler; the entry is returned for attaching a new one.
zunda::UITweener* BattleCompeteEffect::SetBallEntry(int32_t i, Vector3 from, Vector3 to, float delay, float duration,
                                                    zunda::UITweener::Method method)
{
    brask::Ref<CListTween> list = On<CListTween>(BattleBall.Get());
    brask::Ref<zunda::TweenPosition> entry = static_cast<zunda::TweenPosition*>(list->TweenList->get_Item(i).Get());
    entry->from = from;
    entry->to = to;
    entry->delay = delay;
    entry->duration = duration;
    entry->method = method;
    // Reset follows the new values, so the restarted leg begins from them.
    entry->Reset();
    entry->set_enabled(true);
    return entry.Get();
}

// The fade-out at the impact and the later fade-in share the ball's single alpha tween, so a
// second call replaces a fade still in progress.
void BattleCompeteEffect::FadeBall(float from, float to, float delay, float duration)
{
    brask::Ref<zunda::TweenAlpha> fade = On<zunda::TweenAlpha>(BattleBall.Get());
    fade->from = from;
    fade->to = to;
    fade->delay = delay;
    fade->duration = duration;
    fade->Reset();
    fade->set_enabled(true);
}

// The offset is added to local positions, so each label and its group need the same parent space.
// A missing group or label skips that side only.
void BattleCompeteEffect::FixedUpdate()
{
    // The HP numbers follow their card groups.
    if (ParentLeft != nullptr && LabelLeftHP != nullptr)
        LabelLeftHP->get_transform()->set_localPosition(ParentLeft->get_localPosition() +
                                                        Vector3(0.0f, c_fHPPosY, kLeftLabelZ));
    if (ParentRight != nullptr && LabelRightHP != nullptr)
        LabelRightHP->get_transform()->set_localPosition(ParentRight->get_localPosition() +
                                                         Vector3(0.0f, c_fHPPosY, kRightLabelZ));
}

// Called by the action at index 0 of the ball's list. It then removes that action, because entry 0
// is used again for the bounce and the exit.
void BattleCompeteEffect::StartBattleBallMove()
{
    SetActive(ParentBackEffect.Get(), true);
    brask::Ref<CListTween>(On<CListTween>(BattleBall.Get()))->ClearTweenAction();
}

// The impact: the ball fades out while the two hit sprites take its place. The end of the second
// sprite's list leads on to EndBattleBallHit2, so the rest of the duel hangs on that list
// finishing.
void BattleCompeteEffect::BattleBallAlpha()
{
    FadeBall(1.0f, 0.0f, c_fBallFadeDelay, c_fBallFadeTime);
    SetActive(SprBattleBallHit1.Get(), true);
    SetActive(SprBattleBallHit2.Get(), true);
    brask::Ref<CListTween>(On<CListTween>(SprBattleBallHit2.Get()))->EndListTween =
        m_KeptDelegates.Of<CListTween::OnFinished>(this, "EndBattleBallHit2");
    // Played forward here and backward in EndBattleBallHit2, so the same tween brings the back
    // effect in and takes it out.
    brask::Ref<zunda::TweenAlpha> burst = On<zunda::TweenAlpha>(ParentBackEffect.Get());
    burst->Reset();
    burst->Play(true);
    StartCoroutine(FlashEffectCoroutine());
    if (CSoundManager* sounds = Sounds())
        sounds->PlayMatchBattle(1);
}

brask::Enumerator BattleCompeteEffect::FlashEffectCoroutine()
{
    co_yield KeptWait(c_fFlashDelay);
    SetBlinker(FlashSwitchOnOff2.Get(), true);
    for (zunda::UITexture* flash : {TexLeftCardFlash.Get(), TexRightCardFlash.Get()})
    {
        SetActive(flash, true);
        brask::Ref<CFadeInOut> fade = On<CFadeInOut>(flash);
        fade->PlayFadeIn();
        // Attached to the fade-in tween alone, so the fade-out it leads to does not call the
        // handler again.
        brask::Ref<zunda::TweenAlpha>(fade->FadeIn)->onFinished =
            m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndFadeIn");
    }
    if (CSoundManager* sounds = Sounds())
        sounds->PlayMatchBattle(2);
}

// Serves both flashes: the finished tween's own object leads to the matching CFadeInOut, which
// therefore has to sit beside its fade-in tween.
void BattleCompeteEffect::EndFadeIn(zunda::UITweener* tween)
{
    brask::Ref<CFadeInOut>(On<CFadeInOut>(tween))->PlayFadeOut();
}

void BattleCompeteEffect::EndMoveCardListTween(CListTween* /*listTween*/)
{
    // The voices need the sound manager's voice source; without a sound manager the duel goes on
    // silent.
    if (CSoundManager* sounds = Sounds())
    {
        sounds->PlayMatchBattle(4);
        // The attacker speaks as the winner. The callback receives the sound's name, which the
        // speech bubble needs.
        sounds->PlayBattleWin(SoundIdOf(m_AttackBattleCard.Get()), kWinVoiceFirst, kWinVoiceLast,
                              m_KeptDelegates.Of<StringAction>(this, "WinnerSpeechBubble"), true);
    }
    brask::Ref<SWFPanelManager> cutIns = SWFPanelManager::get_Instance();
    if (cutIns->m_bGreat)
        cutIns->PlayBattleCompeteGreat();
    // Stands outside the sound check, so the attack status appears without sound too.
    StartCoroutine(OPFrameCoroutine());
}

brask::Enumerator BattleCompeteEffect::OPFrameCoroutine()
{
    co_yield KeptWait(c_fStatusDelay);
    brask::Ref<SWFPanelManager> cutIns = SWFPanelManager::get_Instance();
    cutIns->ShowAttackStatus();
    cutIns->ShowAttackStatusEffect();
}

// Meaningful only after SetAllBattleCard has stored the winning card for this duel.
bool BattleCompeteEffect::WinnerIsUser()
{
    return steps::IsUserCard(m_EndBallOwnCard.Get());
}

void BattleCompeteEffect::EndBattleBallHit2(CListTween* /*listTween*/)
{
    // The ball bounces toward the loser's side and fades back in.
    const float bounce = WinnerIsUser() ? 1.0f : -1.0f;
    // If the user won, bounce is 1 and the ball flies right, where the rival's card is. The
    // handler on this entry starts the exit.
    SetBallEntry(0, Vector3(0, 0, 0), Vector3(bounce * c_fBallEndPosX, 0, 0), 0.0f, c_fBounceTime,
                 zunda::UITweener::Method::EaseOut)
        ->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndMoveBattleBall1");
    brask::Ref<CListTween> ball = On<CListTween>(BattleBall.Get());
    // Entry 1 carried the ball to the centre; left enabled, it could pull against the bounce on
    // the same transform.
    brask::Ref<zunda::UITweener>(ball->TweenList->get_Item(1))->set_enabled(false);
    // Passing false picks the loser's picture.
    zunda::TweenAlpha::Begin(GetBattleResultCardTransform(false)->get_gameObject(), c_fLoserFadeTime, c_fLoserAlpha);
    FadeBall(0.0f, 1.0f, c_fBallBackDelay, c_fBallBackTime);
    brask::Ref<zunda::TweenAlpha> burst = On<zunda::TweenAlpha>(ParentBackEffect.Get());
    burst->Reset();
    burst->Play(false);
    SetBlinker(FlashSwitchOnOff2.Get(), false);
    brask::Ref<BackBarPanelManager>(BackBarPanelManager::get_Instance())->SetCameraShake();
    brask::Ref<BackGroundPanelManager>(BackGroundPanelManager::get_Instance())->EnableCameraShake();
    brask::Ref<SWFPanelManager>(SWFPanelManager::get_Instance())->EnableCameraShake();
    // The HP numbers count down; a damage above the shown HP stops at 0.
    const auto countDown = [](zunda::UILabel* label, int32_t hp, int32_t damage) {
        // With HP 12 and damage 5 the number runs from 12 to 7; with HP 5 and damage 8 the
        // difference is -3, so it runs to 0.
        auto* counter = CGraduallyDecreaseNum::KeptOn(brask::Ref<zunda::UILabel>(label)->get_gameObject());
        brask::Ref<CGraduallyDecreaseNum>(counter)->SetDecreaseNumber(hp, std::max(hp - damage, 0), c_fHPCountTime,
                                                                      0.0f, nullptr);
    };
    countDown(LabelLeftHP.Get(), m_LeftHP, m_LeftDamage);
    countDown(LabelRightHP.Get(), m_RightHP, m_RightDamage);
    brask::Ref<CardPanelManager> cards = CardPanelManager::get_Instance();
    BattleInfo* info = BattleInfo::get_Instance();
    // Both players' lists are updated, as either side's card may have taken damage.
    cards->UpdateTargetListByDamage(info->get_UserPlayer());
    cards->UpdateTargetListByDamage(info->get_RivalPlayer());
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    // Asks the engine for the present ball holder, unlike the entry, which used the owner before
    // the action.
    brask::Ref<BattleCard>(engine->get_BallOwnCard())->EnableBallOwnAnim(true);
    // A counter is logged under the attacking card's owner, both read from the engine and not from
    // the values given to PlayStart.
    if (engine->get_CounterAttack())
        brask::Ref<BattleLogManager>(BattleLogManager::get_Instance())
            ->CreateLog(nullptr, brask::Ref<BattleCard>(engine->get_AttackCard())->m_Owner.Get(),
                        eBATTLELOG::LOG_Counter, 0, 0, 0);
    steps::LogClashCriticals(true);
    StartCoroutine(PlayHitSound());
}

// Delays the hit sound and the loser's voice a little after the bounce begins. The target is the
// loser because the attacker is taken as the winner.
brask::Enumerator BattleCompeteEffect::PlayHitSound()
{
    co_yield KeptWait(c_fHitSoundDelay);
    if (CSoundManager* sounds = Sounds())
    {
        sounds->PlayMatchBattle(3);
        sounds->PlayBattleLose(SoundIdOf(m_TargetBattleCard.Get()),
                               m_KeptDelegates.Of<StringAction>(this, "LoserSpeechBubble"));
    }
    co_yield KeptWait(c_fHitSoundDelay);
}

void BattleCompeteEffect::EndMoveBattleBall1(zunda::UITweener* tween)
{
    // OutFrameCoroutine reuses this same entry and SetBallEntry keeps its handler. Without this
    // line the end of the exit would call this method again and start another exit.
    brask::Ref<zunda::UITweener>(tween)->onFinished = nullptr;
    StartCoroutine(OutFrameCoroutine());
}

// The winner leaves toward its own side: a user win gives direction -1, so card and ball go left.
brask::Enumerator BattleCompeteEffect::OutFrameCoroutine()
{
    co_yield KeptWait(c_fOutDelay);
    const float direction = WinnerIsUser() ? -1.0f : 1.0f;
    zunda::TweenPosition* exit = zunda::TweenPosition::Begin(GetBattleResultCardTransform(true)->get_gameObject(),
                                                             c_fOutTime, Vector3(direction * c_fOutPosX, 0, 0));
    exit->method = zunda::UITweener::Method::EaseInOut;
    // The card's tween ends the duel, not the ball's, so c_fOutTime decides when the caller is
    // told.
    exit->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndBattleCompeteEffect");
    // The exit starts from wherever the bounce left the ball, so there is no jump. After a user
    // win at x = c_fBallEndPosX it ends at c_fBallEndPosX - c_fOutPosX.
    const Vector3 at = BattleBall->get_localPosition();
    SetBallEntry(0, at, at + Vector3(direction * c_fOutPosX, 0, 0), 0.0f, c_fBallOutTime,
                 zunda::UITweener::Method::EaseInOut);
    // The labels follow the card groups, but the exit moves only the picture inside, so they would
    // stay behind on screen.
    SetActive(LabelLeftHP.Get(), false);
    SetActive(LabelRightHP.Get(), false);
    brask::Ref<SWFPanelManager>(SWFPanelManager::get_Instance())->StopBattleCompeteGreat();
}

// Last link of the chain, reached from the winner's exit tween, which is destroyed here with the
// others on both pictures.
void BattleCompeteEffect::EndBattleCompeteEffect(zunda::UITweener* /*tween*/)
{
    DestroyTweens(TexLeftCard.Get(), FoundTweens());
    DestroyTweens(TexRightCard.Get(), FoundTweens());
    brask::Ref<System::Action> end = m_ActionEndBattleCompeteEffect;
    // Cleared before the call, with the local reference keeping the action alive, so it is invoked
    // once for each PlayStart.
    m_ActionEndBattleCompeteEffect = nullptr;
    steps::Invoke(end.Get());
    // The reset comes after the callback, so the groups are still active while it runs.
    Initialize();
}

// The user's picture is on the left, so equal flags mean left. User won and loser wanted: true and
// false differ, giving right. User lost and loser wanted: false equals false, giving left.
KestoEngine::Transform* BattleCompeteEffect::GetBattleResultCardTransform(bool bWin)
{
    const bool userWon = WinnerIsUser();
    zunda::UITexture* picture = userWon == bWin ? TexLeftCard.Get() : TexRightCard.Get();
    return brask::Ref<zunda::UITexture>(picture)->get_transform();
}

// Called back by the win voice. The attacker's owner decides both the bubble's parent and which
// side it is drawn for.
void BattleCompeteEffect::WinnerSpeechBubble(brask::String* soundName)
{
    User* side = brask::Ref<BattleCard>(m_AttackBattleCard)->m_Owner.Get();
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())
        ->CreateSpeechBubble(brask::Ref<SWFPanelManager>(SWFPanelManager::get_Instance())->GetBubbleParent(side), 0.0f,
                             0.0f, steps::IsUserSide(side), soundName, -1.0f);
}

// The counterpart for the lose voice, placed by the target's owner.
void BattleCompeteEffect::LoserSpeechBubble(brask::String* soundName)
{
    User* side = brask::Ref<BattleCard>(m_TargetBattleCard)->m_Owner.Get();
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())
        ->CreateSpeechBubble(brask::Ref<SWFPanelManager>(SWFPanelManager::get_Instance())->GetBubbleParent(side), 0.0f,
                             0.0f, steps::IsUserSide(side), soundName, -1.0f);
}

void BattleCompeteEffect::Register(brask::ClassBuilder<BattleCompeteEffect>& c)
{
    using Self = BattleCompeteEffect;
    // The tween and voice handlers above are looked up by name, so each must be listed here under
    // exactly the string used there; rename both together. The coroutines are started by direct
    // calls and need no entry.
    c.Name("", "BattleCompeteEffect")
        .Field("ParentLeft", &Self::ParentLeft)
        .Field("TexLeftCard", &Self::TexLeftCard)
        .Field("TexLeftCardFlash", &Self::TexLeftCardFlash)
        .Field("ParentRight", &Self::ParentRight)
        .Field("TexRightCard", &Self::TexRightCard)
        .Field("TexRightCardFlash", &Self::TexRightCardFlash)
        .Field("TexGrayCard", &Self::TexGrayCard)
        .Field("LabelLeftHP", &Self::LabelLeftHP)
        .Field("LabelRightHP", &Self::LabelRightHP)
        .Field("FlashEffectObject", &Self::FlashEffectObject)
        .Field("FlashSwitchOnOff2", &Self::FlashSwitchOnOff2)
        .Field("ParentBattleBall", &Self::ParentBattleBall)
        .Field("BattleBall", &Self::BattleBall)
        .Field("SprBattleBall", &Self::SprBattleBall)
        .Field("SprBattleBallHit1", &Self::SprBattleBallHit1)
        .Field("SprBattleBallHit2", &Self::SprBattleBallHit2)
        .Field("ParentBackEffect", &Self::ParentBackEffect)
        .Field("m_AttackBattleCard", &Self::m_AttackBattleCard, BRASK_FIELD_PRIVATE)
        .Field("m_TargetBattleCard", &Self::m_TargetBattleCard, BRASK_FIELD_PRIVATE)
        .Field("m_StartBallOwnUser", &Self::m_StartBallOwnUser, BRASK_FIELD_PRIVATE)
        .Field("m_EndBallOwnCard", &Self::m_EndBallOwnCard, BRASK_FIELD_PRIVATE)
        .Field("m_eAttackStatus", &Self::m_eAttackStatus, BRASK_FIELD_PRIVATE)
        .Field("m_bCounterAttack", &Self::m_bCounterAttack, BRASK_FIELD_PRIVATE)
        .Field("m_LeftHP", &Self::m_LeftHP, BRASK_FIELD_PRIVATE)
        .Field("m_RightHP", &Self::m_RightHP, BRASK_FIELD_PRIVATE)
        .Field("m_LeftDamage", &Self::m_LeftDamage, BRASK_FIELD_PRIVATE)
        .Field("m_RightDamage", &Self::m_RightDamage, BRASK_FIELD_PRIVATE)
        .Field("m_ActionEndBattleCompeteEffect", &Self::m_ActionEndBattleCompeteEffect, BRASK_FIELD_PRIVATE)
        .Method("PlayStart", &Self::PlayStart)
        .Method("Initialize", &Self::Initialize)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("BattleBallAlpha", &Self::BattleBallAlpha)
        .Method("StartBattleBallMove", &Self::StartBattleBallMove)
        .Method("EndMoveCardListTween", &Self::EndMoveCardListTween)
        .Method("EndBattleBallHit2", &Self::EndBattleBallHit2)
        .Method("EndFadeIn", &Self::EndFadeIn)
        .Method("EndMoveBattleBall1", &Self::EndMoveBattleBall1)
        .Method("EndBattleCompeteEffect", &Self::EndBattleCompeteEffect)
        .Method("WinnerSpeechBubble", &Self::WinnerSpeechBubble)
        .Method("LoserSpeechBubble", &Self::LoserSpeechBubble);
}
} // namespace game
