/*
 * Runs the view of one card on the match field: it draws the HP, gauge, status and skill marks of
 * the Card it holds and carries out the turn commands for it. Initialize looks up the child
 * widgets, and SetCardInfo then binds a card and its owner; the refresh methods need both. A turn
 * opens in SetActionOrder, runs through a command handler such as attack, pass, shoot or block,
 * and closes with the cards sent home. Handlers find targets and shared match state through
 * singletons such as CardPanelManager and BattlePlayManager. Tweens, sliders and the gauge driver
 * come back into the view through delegates made from method names.
 */
#include "game/match/BattleCard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/CActiveGoalKeeperGuard.h"
#include "game/battle-ui/CEffectByBlock.h"
#include "game/battle-ui/CEffectByPass.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "game/battle-ui/CardSkillEffectActive.h"
#include "game/battle-ui/CardSkillEffectHP.h"
#include "game/battle-ui/CardSkillEffectNotHP.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/cards/SkillInfoPopupBehaviour.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/GameActions.h"
#include "game/core/KeptDelegates.h" // KeptWait
#include "game/core/UIValues.h"      // KeptName
#include "game/match/BattleAI.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattleCardPlaySteps.h" // Targets
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CardViewList.h" // InlineList
#include "game/match/CommandPanelManager.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "game/resources/ResourceManager.h"
#include "game/skills/BattleSkillManager.h"
#include "game/tables/TableHolders.h"
#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/ProgressBars.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UIPauseSpriteAnimation.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
// The child at a path of names under a transform, or none.
KestoEngine::Transform* Child(KestoEngine::Transform* root, std::initializer_list<const char*> path)
{
    // An empty path gives the root itself, and a name missing at any depth gives null, so optional
    // children can be asked for without checking each step.
    KestoEngine::Transform* at = root;
    for (const char* name : path)
    {
        if (at == nullptr)
            return nullptr;
        at = at->Find(uivalues::KeptName(name));
    }
    return at;
}

template <typename T> T* ComponentAt(KestoEngine::Transform* root, std::initializer_list<const char*> path)
{
    // Null means either that the path does not exist or that the child lacks the component; the
    // caller cannot tell which.
    KestoEngine::Transform* at = Child(root, path);
    return at != nullptr ? at->GetComponent<T>() : nullptr;
}

KestoEngine::GameObject* ObjectAt(KestoEngine::Transform* root, std::initializer_list<const char*> path)
{
    KestoEngine::Transform* at = Child(root, path);
    return at != nullptr ? at->get_gameObject() : nullptr;
}

// Shows the whole HP on the label; a new text is made only when the number shown changes (the HP
// is shown again on every tick of every card).
void ShowWholeHP(zunda::UILabel* label, float hp)
{
    // Rounding up keeps a living card from showing 0: HP 0.2 reads as 1 and HP 36.5 as 37, so a
    // card with any HP left shows at least 1.
    const std::string whole = std::to_string(static_cast<int32_t>(std::ceil(hp)));
    if (brask::String* shown = label->get_text(); shown != nullptr && shown->ToUTF8() == whole)
        return;
    label->set_text(uivalues::KeptName(whole));
}

// The texts the view shows turn after turn (sprite names, amounts) are kept once made.
brask::String* Str(const std::string& text)
{
    return uivalues::KeptName(text);
}
// A fixed name (a method, a child, a sprite, a text key) the view asks for every turn: made once.
brask::String* Str(const char* name)
{
    return uivalues::KeptName(name);
}

// A delegate calling the named method of the view without arguments, kept by the view.
System::Action* ActionOf(BattleCard* view, const char* method)
{
    return view->KeptDelegate(method);
}

void SetActiveOf(KestoEngine::Component* component, bool active)
{
    if (component != nullptr)
        component->get_gameObject()->SetActive(active);
}

// The character's first element, the one every sprite of the view is chosen by.
eChElement FirstElement(Card* card)
{
    // A card without a character row, without an element list or with an empty one gives
    // eChElement::nothing, so the sprite lookups are still asked with a defined value.
    Character* row = CharInfoOf(card->data);
    if (row == nullptr || row->get_Ch_Elements() == nullptr || row->get_Ch_Elements()->get_Count() == 0)
        return eChElement::nothing;
    return static_cast<eChElement>(row->get_Ch_Elements()->get_Item(0));
}

// The skill hooks of one firing: the timing passive, when asked the count-executed active, and
// always the trigger action.
void FireTiming(Card* card, eSKCONDITION condition, bool withCountActive)
{
    // The passive comes first, the count-executed active second and the trigger action last.
    // Callers that pass false for withCountActive either have no such step or fire it themselves
    // through FireCountActive, as the attack passives do.
    brask::Ref<BattleSkillManager> skills = BattleSkillManager::get_Instance();
    if (skills->IsHavePassiveSkill(card, condition))
        skills->CreateTimingPassiveSkill(card, condition);
    if (withCountActive && skills->IsHaveActiveEffectCountSkill(card, condition))
        skills->ProcActiveSkillEffectCount(card, condition);
    skills->CreateTriggerActionSkill(card, condition);
}

// The count-executed step of FireTiming alone, for conditions whose passives are created by the
// caller with its own list of cards or its own checks.
void FireCountActive(Card* card, eSKCONDITION condition)
{
    brask::Ref<BattleSkillManager> skills = BattleSkillManager::get_Instance();
    if (skills->IsHaveActiveEffectCountSkill(card, condition))
        skills->ProcActiveSkillEffectCount(card, condition);
}

// A tween component of the object that shows the widget (or of the object itself).
template <typename T> T* TweenOn(KestoEngine::GameObject* go)
{
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

// A bar slide kept for its next run is the only one of its kind on its object (the red bar's: see
// BattleCard::UpdateHP), so a stopped one ends the search.
bool IsKeptAlone(CSmoothDecreaseUISlider* bar)
{
    // The overload is picked by the bar's type. A decrease slide that was told KeepWhenDone
    // answers true, which tells RunningBar to look no further and StopBar not to destroy it.
    return bar->IsKeptWhenDone();
}
// Increase slides are added anew for each gain (see UpdateIncHP) and are not kept, so a stopped
// one may stand in front of a running one and the whole list has to be searched.
bool IsKeptAlone(CSmoothIncreaseUISlider*)
{
    return false;
}

// The bar animation of that kind still running on the object (one stopped waits for its
// destruction at the end of the frame, or rests there when kept), or none.
template <typename T> T* RunningBar(KestoEngine::GameObject* go)
{
    // Asked on every tick: the usual answers (no bar animation, or the first one running) need no
    // list of them.
    T* first = go->GetComponent<T>();
    if (first == nullptr || first->get_enabled())
        return first;
    if (IsKeptAlone(first))
        return nullptr;
    // Destroy takes effect at the end of the frame, so several components of one kind can sit on
    // the object at once. With a stopped slide first and a running one second, GetComponent alone
    // would report the stopped one.
    brask::Array<brask::Ref<T>>* all = go->GetComponents<T>();
    for (uintptr_t i = 0; all != nullptr && i < all->Length(); ++i)
        if (T* bar = (*all)[i].Get(); bar != nullptr && bar->get_enabled())
            return bar;
    return nullptr;
}

// Stops every bar animation of that kind on the object: it runs no more and calls nothing, and
// goes at the end of the frame (a kept one stays for its next run).
template <typename T> void StopBar(KestoEngine::GameObject* go)
{
    // The loop ends because each pass disables the bar it found and RunningBar passes over
    // disabled ones. Without set_enabled(false) the same bar would be found again and again, since
    // destruction waits for the end of the frame.
    while (T* bar = RunningBar<T>(go))
    {
        // The end action is taken away before the bar is stopped, so whoever waited for this slide
        // is not called.
        bar->SetEndAction(nullptr, nullptr);
        bar->set_enabled(false);
        if (!IsKeptAlone(bar))
            KestoEngine::Object::Destroy(bar);
    }
}

// Plays a pop-up's tween from its start.
void PlayFromStart(zunda::UITweener* tween)
{
    // Null is accepted, so callers can hand over the result of a component lookup directly; a
    // pop-up without that tween simply shows unmoved.
    if (tween == nullptr)
        return;
    tween->set_enabled(true);
    tween->Play(true);
    tween->Reset();
}
} // namespace

void BattleCard::Ctor()
{
    ar_fShootPos[0] = -40.0f;
    ar_fShootPos[1] = 20.0f;
    ar_LongPassScale[0] = 1.4f;
    ar_LongPassScale[1] = 0.6f;
    ar_LongPassRot[0] = 15.0f;
    ar_LongPassRot[1] = -10.0f;
    ar_LongPassPos[0][0] = -40.0f;
    ar_LongPassPos[0][1] = 20.0f;
    ar_LongPassPos[1][0] = 20.0f;
    ar_LongPassPos[1][1] = 10.0f;
    // Read by side in SetBounce: entry 0 is the bounce height of the user's cards, entry 1 that of
    // the other side.
    ar_fBouncePosY[0] = -3.0f;
    ar_fBouncePosY[1] = -2.0f;
    // These lists have to exist before the first SetCardInfo, which clears them without a null
    // check.
    m_ElementList = ElementIconList::New();
    CardSkillEffectHPList = SkillEffectHPList::New();
    CardSkillEffectNotHPList = SkillEffectNotHPList::New();
    MakeKeptDelegates();
}

// The card's own methods the match hands out as delegates (a tween's end, a finished step, the
// speech bubble's text): all made with the card and kept, so that a card's first play of a kind
// in the match makes none.
void BattleCard::MakeKeptDelegates()
{
    // Each name here has to be registered in Register under the same spelling, because the
    // delegate is made from the name. Methods handed out as a plain System::Action stand in this
    // list; those that take the finished tween stand in the next.
    static constexpr const char* kActions[] = {"ActionEndShowEffectBar",
                                               "ActiveSkillOkBtnClick",
                                               "EndActionDecrease",
                                               "EndBallPass",
                                               "EndBallPassByLinePush",
                                               "EndCollabo",
                                               "EndFightBrokenFlash",
                                               "EndInvalidDEF",
                                               "EndShowAutoPlaySkillEffect",
                                               "EndShowSkillEffect",
                                               "InitUpdateStatus",
                                               "SetStatusGK",
                                               "TargetEffect",
                                               "UpdateATB",
                                               "UpdateHPByTick"};
    static constexpr const char* kTweenEnds[] = {"EndActionOrderAlpha",
                                                 "EndBallMoveCardToCardByLinePushCard",
                                                 "EndBallMoveCardToCardByPass",
                                                 "EndDamage",
                                                 "EndDamageCritical",
                                                 "EndFightFlash",
                                                 "EndKickOff",
                                                 "EndKickOffZoomOut",
                                                 "EndReceiveCardBounce",
                                                 "EndScaleShowSkillEffect",
                                                 "NonTargetSkillEndZoomOutAction",
                                                 "TargetSkillEndZoomOutAction"};
    for (const char* method : kActions)
        KeptDelegate(method);
    for (const char* method : kTweenEnds)
        KeptDelegate<zunda::UITweener::OnFinished>(method);
    // Kept apart from the two lists because the speech bubble's callback takes a text and so needs
    // a third delegate type.
    KeptDelegate<StringAction>("CardUpSpeechBubble");
}

// Keeps references to the widgets found by child name and has to run before SetCardInfo. A child
// that the prefab lacks leaves null, which SetActiveOf and the null tests in the display code
// accept. Renaming a child in the prefab can therefore switch off its part of the display without
// an error.
void BattleCard::Initialize()
{
    KestoEngine::Transform* self = get_transform();
    m_transform = self;
    m_ParentBattleCard = Child(self, {"BattleCard"});
    m_Elements = Child(self, {"Elements"});
    m_SprFrame = ComponentAt<zunda::UISprite>(self, {"Frame"});
    m_SprBack = ComponentAt<zunda::UISprite>(self, {"ImgBack"});
    m_EnableEffect = ComponentAt<zunda::UISpriteAnimation>(self, {"ImgEnableSkill"});
    m_SprGray = ComponentAt<zunda::UISprite>(self, {"SprGray"});
    m_EnableSelect = ComponentAt<zunda::UISprite>(self, {"EnableSelect"});
    m_FightFlash = ComponentAt<zunda::UISprite>(self, {"FightFlash"});
    m_BrokenFlash = ObjectAt(self, {"BrokenFlash"});
    m_TexCard = ComponentAt<zunda::UITexture>(self, {"ImgTexture"});
    m_BtnMsg = GetComponent<zunda::UIButtonMessage>();
    m_BtnMsgCollider = GetComponent<KestoEngine::BoxCollider>();
    m_SliderHP = ComponentAt<zunda::UISlider>(self, {"ProgressHP"});
    m_SliderHPSprite = ComponentAt<zunda::UISprite>(self, {"ProgressHP", "Foreground"});
    m_SliderHPRed = ComponentAt<zunda::UISlider>(self, {"ProgressHPRed"});
    m_SliderHPRedSprite = ComponentAt<zunda::UISprite>(self, {"ProgressHPRed", "Foreground"});
    m_SliderATB = ComponentAt<zunda::UISlider>(self, {"ProgressATB"});
    m_LabelHP = ComponentAt<zunda::UILabel>(self, {"LabelHP"});
    m_SprAnimMaxATB = ComponentAt<zunda::UISpriteAnimation>(self, {"ProgressATB", "SprAnimMaxATB"});
    m_ParentSkillEffectHP = ObjectAt(self, {"SkillEffect", "EffectHP"});
    m_ParentSkillEffectNotHP = ObjectAt(self, {"SkillEffect", "EffectNotHP"});
    m_ParentSkillEffectActive = ObjectAt(self, {"SkillEffect", "EffectActive"});
    m_GroupGK = Child(self, {"GK"});
    m_SprAnimInstant = ComponentAt<CSprAnimInstantEffect>(self, {"EnableTarget"});
    m_EffectByPass = ComponentAt<CEffectByPass>(self, {"EffectByPass"});
    m_EffectByBlock = ComponentAt<CEffectByBlock>(self, {"EffectByBlock"});
    m_ParentFrame60 = Child(self, {"FrameLv60"});
    m_ParentDamage = Child(self, {"Damage"});
    m_LabelDamage = ComponentAt<zunda::UILabel>(self, {"Damage", "LabelDamage"});
    m_SprDamage = ComponentAt<zunda::UISprite>(self, {"Damage", "SprDamage"});
    m_SprAnimDamage = ComponentAt<zunda::UISpriteAnimation>(self, {"Damage", "ScaleSprAnim", "SprAnim"});
    m_ParentDamageCritical = Child(self, {"DamageCritical"});
    m_LabelDamageCritical = ComponentAt<zunda::UILabel>(self, {"DamageCritical", "LabelDamage"});
    m_SprAnimCriticalTxt = ComponentAt<zunda::UISpriteAnimation>(self, {"DamageCritical", "SprAnimCriticalTxt"});
    m_SprAnimDamageCritical =
        ComponentAt<zunda::UISpriteAnimation>(self, {"DamageCritical", "ScaleSprAnim", "SprAnim"});
    m_ParentBallOwn = Child(self, {"BallOwn"});
    m_ParentCollabo = Child(self, {"Collabo"});
    m_ParentInvalidDEF = Child(self, {"InvalidDEF"});
    m_ParentSkillEffectIcon = Child(self, {"SkillEffectIcon"});
    m_ParentStatusGK = Child(self, {"StatusGK"});
    m_ActiveGoalKeeperGuard = ComponentAt<CActiveGoalKeeperGuard>(self, {"ActiveGoalKeeperGuard"});
    m_BattleAI = GetComponent<BattleAI>();
    // The width of the red bar's foreground at this moment is taken as the full gauge size, and
    // the HP and ATB bars are both computed from it. It is read before the sliders are set further
    // down.
    if (m_SliderHPRedSprite.Get() != nullptr)
        m_fFullGageSize = m_SliderHPRedSprite->get_transform()->get_localScale().x;

    if (m_ParentBattleCard.Get() != nullptr)
    {
        // The idle bounce starts at a random phase of its tween.
        TwPosBounce = m_ParentBattleCard->GetComponent<zunda::TweenPosition>();
        // Random::get_value lies between 0 and 1, so cards created together do not bob in unison.
        if (TwPosBounce.Get() != nullptr)
            TwPosBounce->set_tweenFactor(KestoEngine::Random::get_value());
        // The button sits on the BattleCard child while its handlers belong to this view, so its
        // messages are redirected to the view's own object.
        if (zunda::UIButtonMessage* button = m_ParentBattleCard->GetComponent<zunda::UIButtonMessage>())
            button->target = get_gameObject();
    }
    // Both bars start full; InitUpdateHP puts in the real value once a card is bound.
    if (m_SliderHP.Get() != nullptr)
        m_SliderHP->set_sliderValue(1.0f);
    if (m_SliderHPRed.Get() != nullptr)
        m_SliderHPRed->set_sliderValue(1.0f);
}

// The position is kept in the view and mirrored into the card, so rules that read only the Card
// see the same value. Writing m_eDetailPos directly would let the two drift apart. Without a card
// only the view's copy changes, and SetCardInfo does not carry it over to a card bound later.
void BattleCard::set_m_DetailPos(eDETAILPOS value)
{
    m_eDetailPos = value;
    if (m_CardInfo.Get() != nullptr)
        m_CardInfo->DetailPos = value;
}

void BattleCard::set_LinePush(bool value)
{
    m_LinePush = value;
    if (m_CardInfo.Get() != nullptr)
        m_CardInfo->LinePush = value;
}

// The damage this card is going to take. It is stored before the HP changes, so IsWillDie and
// ExecuteAttack can work out who falls ahead of the animation; like the position, it is mirrored
// into the card.
void BattleCard::set_Damage(int32_t value)
{
    m_Damage = value;
    if (m_CardInfo.Get() != nullptr)
        m_CardInfo->Damage = value;
}

void BattleCard::SetDetailPos(int32_t nIndex, int32_t nCount)
{
    set_m_DetailPos(CardPanelManager::GetDetailPos(nIndex, nCount));
}

void BattleCard::SetDetailPos(eDETAILPOS DetailPos)
{
    set_m_DetailPos(DetailPos);
}

// Not a plain assignment: setting true creates the guard skill, takes its vorns from the owner and
// resets the card's skill gauge. Each further assignment of true pays again, while false merely
// clears the flag.
void BattleCard::set_GoalKeeperGuard(bool value)
{
    m_GoalKeeperGuard = value;
    if (value)
        CreateBattleActiveSkillGoalKeeperGuard();
}

// ---- Showing a card

CElementIcon* BattleCard::KeptElementIcon(int32_t index, eChElement element)
{
    if (m_ElementIcons == nullptr)
        m_ElementIcons = ElementIconList::New();
    // The pool grows up to the index asked for and is not shrunk here. A card with three elements
    // makes entries 0 to 2, and a card with two shown after it uses 0 and 1 again.
    while (m_ElementIcons->get_Count() <= index)
        m_ElementIcons->Add(CElementIcon::New());
    CElementIcon* icon = m_ElementIcons->get_Item(index).Get();
    // An icon may still hold the values of the card shown before, so both fields are written on
    // each request.
    icon->element = element;
    icon->bEnable = false;
    return icon;
}

// Binds a card and its owner to the view and redraws everything from it. With a null card the old
// effect entries still go and the object is hidden, but m_CardInfo and m_Owner keep their former
// values. The numbered order counts: the old card is released before the new one is taken, and the
// status is cleared before the HP is shown.
void BattleCard::SetCardInfo(Card* CardInfo, User* UserInfo, bool /*IsGK*/)
{
    // 1. Every element and effect entry of the card shown before goes.
    m_ElementList->Clear();
    CardSkillEffectHPList->Clear();
    CardSkillEffectNotHPList->Clear();
    for (KestoEngine::GameObject* parent : {m_ParentSkillEffectHP.Get(), m_ParentSkillEffectNotHP.Get()})
    {
        if (parent == nullptr)
            continue;
        KestoEngine::Transform* at = parent->get_transform();
        // Walked from the last child to the first, so the indexes still to come stay valid even if
        // a child were to leave its parent at once.
        for (int32_t i = at->get_childCount() - 1; i >= 0; --i)
            KestoEngine::Object::Destroy(at->GetChild(i)->get_gameObject());
    }
    DestroyActiveSkillEffect();

    // 2.
    if (CardInfo == nullptr)
    {
        get_gameObject()->SetActive(false);
        return;
    }
    get_gameObject()->SetActive(true);

    // 3, 4. Marks and overlays off.
    SetActiveOf(m_EnableEffect.Get(), false);
    SetActiveOf(m_SprAnimInstant.Get(), false);
    SetActiveOf(m_EnableSelect.Get(), false);
    SetActiveOf(m_FightFlash.Get(), false);
    if (m_BrokenFlash.Get() != nullptr)
        m_BrokenFlash->SetActive(false);
    SetActiveOf(m_SprGray.Get(), false);
    // The marker's animation gets TargetEffect as its action, which forms one half of the blink
    // cycle that RewindEnableTargetEffect completes.
    if (m_SprAnimInstant.Get() != nullptr)
        m_SprAnimInstant->SetAction(ActionOf(this, "TargetEffect"));
    SetActiveOf(m_EffectByPass.Get(), false);
    SetActiveOf(m_EffectByBlock.Get(), false);
    SetActiveOf(m_ParentDamage.Get(), false);
    SetActiveOf(m_ParentDamageCritical.Get(), false);
    SetActiveOf(m_ParentCollabo.Get(), false);
    SetActiveOf(m_ParentInvalidDEF.Get(), false);
    // The one overlay switched on here: its slots are turned on and off singly in
    // UpdateSkillEffectIcon, and under an inactive parent none of them would be visible.
    SetActiveOf(m_ParentSkillEffectIcon.Get(), true);
    SetActiveOf(m_ParentStatusGK.Get(), false);
    SetActiveOf(m_ActiveGoalKeeperGuard.Get(), false);
    // Besides hiding the marker this cancels a pending RewindEnableTargetEffect, so a rewind
    // booked for the previous card does not reach the new one.
    SetDisableTargetEffect();

    // 5.
    if (m_CardInfo.Get() != nullptr)
    {
        // Works on the card shown so far and therefore has to come before m_CardInfo is replaced.
        // If the same card is bound again, it is that card which is reset here.
        m_CardInfo->ClearStatus(CARDSTATUS::VALIDTARGET);
        m_CardInfo->InitCardInfo();
    }

    // 6, 7.
    m_CardInfo = CardInfo;
    m_Owner = UserInfo;
    // A freshly bound card takes no clicks until SetEnableTargetEffect makes it a target.
    SetDisableBattleCardBtnMsg();
    // The keeper flag comes from the card itself; the method's own IsGK argument is not read.
    m_bIsGK = CardInfo->IsGK;
    Character* row = CharInfoOf(CardInfo->data);
    if (row != nullptr && row->get_Ch_Elements() != nullptr)
    {
        auto* elements = row->get_Ch_Elements();
        for (int32_t i = 0; i < elements->get_Count(); ++i)
        {
            m_ElementList->Add(KeptElementIcon(i, static_cast<eChElement>(elements->get_Item(i))));
        }
    }

    // 8.
    SetActiveOf(m_GroupGK.Get(), m_bIsGK);
    if (m_bIsGK)
        SetGKElement();

    // 9, 10. Frame, level-60 frame and back by the first element.
    const eChElement element = FirstElement(CardInfo);
    if (m_SprFrame.Get() != nullptr)
        m_SprFrame->set_spriteName(CardPanelManager::GetCardFrameSprName(element));
    if (m_ParentFrame60.Get() != nullptr)
    {
        const bool frame60 =
            brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->IsMaxLevelFrame60(CardInfo);
        m_ParentFrame60->get_gameObject()->SetActive(frame60);
        if (frame60)
        {
            brask::String* name = CardPanelManager::GetCardFrameLevel60SprName(element);
            if (zunda::UISprite* left = ComponentAt<zunda::UISprite>(m_ParentFrame60.Get(), {"FrameL"}))
                left->set_spriteName(name);
            if (zunda::UISprite* right = ComponentAt<zunda::UISprite>(m_ParentFrame60.Get(), {"ReverseR", "FrameR"}))
                right->set_spriteName(name);
        }
    }
    if (m_SprBack.Get() != nullptr)
    {
        const std::string back = brask::Ref<brask::String>(CardPanelManager::GetCardBackSprName(element))->ToUTF8();
        // A character value of 5 or more takes the back whose name ends in 2, a value of 4 or less
        // the one ending in 1. A missing character row counts as low.
        const bool high = row != nullptr && row->get_Ch_Value() > 4;
        m_SprBack->set_spriteName(Str(back + (high ? "2" : "1")));
    }

    // The card's name over its picture, where the view has a place for it.
    if (zunda::UILabel* name = ComponentAt<zunda::UILabel>(get_transform(), {"LabelName"}))
        name->set_text(row != nullptr ? TableHolders::GetText(row->get_Ch_Name_ID_Symbol()) : Str(""));

    // 11. The illustration arrives later.
    if (m_TexCard.Get() != nullptr)
        AssetBundleManager::get_Instance()->ExecutePlayTextureAssetLoad(
            m_TexCard->get_gameObject(), ResourceManager::get_Instance()->GetCardImageCSName(RawOf(CardInfo->data)),
            KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), eASSETSHADER::NONE);

    // 12.
    CardInfo->m_Status = static_cast<int32_t>(CARDSTATUS::NONE);
    // Has to follow the clearing of m_Status above: for a card without HP this call sets the DIE
    // mark through UpdateStatus, and clearing afterwards would lose it.
    InitUpdateHP();
    UpdateATB();
    if (zunda::UISprite* icon = ComponentAt<zunda::UISprite>(m_Elements.Get(), {"Element0", "Icon"}))
        icon->set_spriteName(CardPanelManager::GetBattleElementIcon(element));
    UpdateStatus();

    // 13. The gauge driver refreshes this view per tick.
    if (CIncATBCompo* gauge = GetComponent<CIncATBCompo>())
        gauge->SetATB(CardInfo, ActionOf(this, "UpdateATB"), ActionOf(this, "UpdateHPByTick"));

    // 14.
    UpdateSkillEffectIcon();
    CardInfo->ClearEffectShow();
}

void BattleCard::SetGKElement()
{
    if (zunda::UISprite* sprite = ComponentAt<zunda::UISprite>(m_GroupGK.Get(), {"SprElement"}))
        sprite->set_spriteName(ResourceManager::get_Instance()->GetGKElementIconName(FirstElement(m_CardInfo.Get())));
}

// ---- HP, gauge and status

void BattleCard::InitUpdateHP()
{
    // Puts both bars on the card's present HP at once, without a slide, as is wanted when a card
    // has just been bound. UpdateHP is the animated way for a loss and UpdateIncHP for a gain.
    Card* card = m_CardInfo.Get();
    if (m_SliderHP.Get() != nullptr)
    {
        KestoEngine::GameObject* bar = m_SliderHP->get_gameObject();
        // A slide still running on this bar would overwrite the value set below at its next step,
        // so both kinds are stopped first.
        StopBar<CSmoothDecreaseUISlider>(bar);
        StopBar<CSmoothIncreaseUISlider>(bar);
        // The low-HP flash of a keeper may have hidden the foreground. It is shown again here, and
        // SetHPRedFlash at the end hides it once more if the new card needs the flash.
        SetActiveOf(m_SliderHPSprite.Get(), true);
        float value = UIUtil::GetSlicedProgressBarValue(m_SliderHP->get_transform(), m_fFullGageSize, card->get_HP(),
                                                        static_cast<float>(card->get_MaxHP()));
        // At zero HP the bar is forced empty whatever the helper returns, so a fallen card shows
        // no remaining sliver.
        if (card->get_HP() <= 0.0f)
            value = 0.0f;
        m_SliderHP->set_sliderValue(value);
        if (m_SliderHPRed.Get() != nullptr)
            m_SliderHPRed->set_sliderValue(value);
    }
    if (card->get_HP() <= 0.0f)
    {
        // The card receives two callbacks into this view; when it calls them, the bars, the bounce
        // and the keeper markers are redrawn from its state at that time.
        card->SetDead(ActionOf(this, "InitUpdateStatus"), ActionOf(this, "SetStatusGK"));
        card->set_InflictDamage(0);
        SetBounce(false);
    }
    else
    {
        // The counterpart for a card that has HP: its dead tick is put back to the start and it
        // may bounce again.
        card->InitDeadTick();
        SetBounce(true);
    }
    if (m_LabelHP.Get() != nullptr)
        ShowWholeHP(m_LabelHP.Get(), card->get_HP());
    UpdateStatus();
    // Comes after UpdateStatus, which has just set or cleared the DIE mark from the HP, so the
    // keeper markers are chosen from the present state.
    SetStatusGK();
    if (m_bIsGK)
        SetHPRedFlash();
}

// Redraws the gauge without changing the card, so callers alter the ATB first (InitATB, AddATB,
// RevisionATB) and call this afterwards. It takes no arguments because the gauge driver also calls
// it as a delegate.
void BattleCard::UpdateATB()
{
    Card* card = m_CardInfo.Get();
    if (m_SliderATB.Get() != nullptr)
    {
        float value =
            UIUtil::GetSlicedProgressBarValue(m_SliderATB->get_transform(), m_fFullGageSize,
                                              static_cast<float>(card->get_ATB()), static_cast<float>(Card::c_nMaxATB));
        // The same rule as for the HP bar: a gauge at zero or below is drawn empty whatever the
        // helper returns.
        if (card->get_ATB() <= 0)
            value = 0.0f;
        m_SliderATB->set_sliderValue(value);
    }
    SetActiveOf(m_SprAnimMaxATB.Get(), card->IsMaxATB());
}

// DIE follows from the HP on each call: 0 or less sets it, anything above clears it, so a card
// that regains HP loses the mark without a separate step. The blackout is only displayed here and
// decided elsewhere.
void BattleCard::UpdateStatus()
{
    Card* card = m_CardInfo.Get();
    if (card->get_HP() <= 0.0f)
        card->SetStatus(CARDSTATUS::DIE);
    else
        card->ClearStatus(CARDSTATUS::DIE);
    if (KestoEngine::GameObject* die = ObjectAt(get_transform(), {"BattleCard", "StatusDie"}))
        die->SetActive(card->IsDie());
    if (KestoEngine::GameObject* blackOut = ObjectAt(get_transform(), {"BattleCard", "StatusBlackOut"}))
        blackOut->SetActive(card->IsBlackOut());
}

// Shows a loss that the caller has already taken from the card's HP. nDecHP is not subtracted
// here; it decides whether a death is announced and which number pops up. The HP bar jumps to the
// new value while the red bar slides down after it.
void BattleCard::UpdateHP(int32_t nDecHP, bool bShowLabel, System::Action* EndActionDecrease)
{
    Card* card = m_CardInfo.Get();
    brask::Ref<System::Action> endAction = EndActionDecrease;
    // 1, 2.
    const float old = m_SliderHP.Get() != nullptr ? m_SliderHP->get_sliderValue() : 0.0f;
    // The old bar value had to be read before this block overwrites it, because it is where the
    // red bar starts. If the bar stood at 0.8 and now goes to 0.5, the red bar slides from 0.8 to
    // 0.5.
    if (m_SliderHP.Get() != nullptr)
    {
        float value = UIUtil::GetSlicedProgressBarValue(m_SliderHP->get_transform(), m_fFullGageSize, card->get_HP(),
                                                        static_cast<float>(card->get_MaxHP()));
        if (card->get_HP() <= 0.0f)
            value = 0.0f;
        m_SliderHP->set_sliderValue(value);
    }
    const float now = m_SliderHP.Get() != nullptr ? m_SliderHP->get_sliderValue() : 0.0f;
    // 3. A card that dies now keeps no end-of-decrease action.
    if (card->get_HP() <= 0.0f && nDecHP != 0)
    {
        // Reached only when a loss is reported: a call with nDecHP 0 on a card without HP goes to
        // the other branch, so a mere redraw does not declare the death once more.
        card->SetDead(ActionOf(this, "InitUpdateStatus"), ActionOf(this, "SetStatusGK"));
        if (m_SliderHPRed.Get() != nullptr)
            m_SliderHPRed->set_sliderValue(now);
        SetStatusGK();
        card->set_InflictDamage(0);
        SetBounce(false);
    }
    else if (m_SliderHPRed.Get() != nullptr)
    {
        KestoEngine::GameObject* red = m_SliderHPRed->get_gameObject();
        // A slide still running from an earlier loss ends here together with its end action. After
        // two quick hits, therefore, only the action given with the second one can be called.
        StopBar<CSmoothDecreaseUISlider>(red);
        // One slide serves every loss of the card: the first is kept and run again, as a new one
        // would run, so that a loss adds no component.
        CSmoothDecreaseUISlider* smooth = m_RedBarSlide.Get();
        // The kept slide is reused only while it is alive and still sits on this red bar;
        // otherwise a new one is added, marked to be kept and remembered.
        if (brask::IsAlive(smooth) && brask::Ref<KestoEngine::GameObject>(smooth->get_gameObject()) == red)
            smooth->Rewind();
        else
        {
            smooth = red->AddComponent<CSmoothDecreaseUISlider>();
            smooth->KeepWhenDone();
            m_RedBarSlide = smooth;
        }
        // The slide starts where the HP bar stood before the loss, even if an earlier slide had
        // left the red bar at some other value.
        smooth->SetParam(old, now, c_fSliderDecTime, 0.0f);
        smooth->SetEndAction(nullptr, endAction.Get());
    }
    // 4.
    if (m_LabelHP.Get() != nullptr)
        ShowWholeHP(m_LabelHP.Get(), card->get_HP());
    // 5. The pop-up of the loss.
    if (bShowLabel && nDecHP != 0)
    {
        // A critical comes from any true entry in AttackedCriticalList or from the card's own
        // flag. It uses its own pop-up, and a view without that pop-up shows none instead of
        // falling back to the plain one.
        const bool critical = IsHaveCriticaled() || card->AttackedCritical;
        brask::String* amount = Str(std::to_string(nDecHP));
        if (critical && m_ParentDamageCritical.Get() != nullptr)
        {
            m_ParentDamageCritical->get_gameObject()->SetActive(true);
            if (m_LabelDamageCritical.Get() != nullptr)
            {
                m_LabelDamageCritical->set_text(amount);
                KestoEngine::GameObject* label = m_LabelDamageCritical->get_gameObject();
                PlayFromStart(TweenOn<zunda::TweenPosition>(label));
                if (zunda::TweenAlpha* fade = TweenOn<zunda::TweenAlpha>(label))
                {
                    // The label's fade closes the pop-up: its end calls EndDamageCritical, which
                    // hides the whole group. The handler is set before the tween restarts.
                    fade->onFinished = KeptDelegate<zunda::UITweener::OnFinished>("EndDamageCritical");
                    PlayFromStart(fade);
                }
            }
            if (m_SprAnimCriticalTxt.Get() != nullptr)
            {
                KestoEngine::GameObject* text = m_SprAnimCriticalTxt->get_gameObject();
                PlayFromStart(TweenOn<zunda::TweenPosition>(text));
                PlayFromStart(TweenOn<zunda::TweenScale>(text));
                PlayFromStart(TweenOn<zunda::TweenAlpha>(text));
                m_SprAnimCriticalTxt->Reset();
            }
            if (m_SprAnimDamageCritical.Get() != nullptr)
                m_SprAnimDamageCritical->Reset();
        }
        else if (!critical && m_ParentDamage.Get() != nullptr)
        {
            m_ParentDamage->get_gameObject()->SetActive(true);
            if (m_LabelDamage.Get() != nullptr)
            {
                m_LabelDamage->set_text(amount);
                KestoEngine::GameObject* label = m_LabelDamage->get_gameObject();
                PlayFromStart(TweenOn<zunda::TweenPosition>(label));
                if (zunda::TweenAlpha* fade = TweenOn<zunda::TweenAlpha>(label))
                {
                    fade->onFinished = KeptDelegate<zunda::UITweener::OnFinished>("EndDamage");
                    PlayFromStart(fade);
                }
            }
            if (m_SprDamage.Get() != nullptr)
            {
                KestoEngine::GameObject* sprite = m_SprDamage->get_gameObject();
                PlayFromStart(TweenOn<zunda::TweenPosition>(sprite));
                PlayFromStart(TweenOn<zunda::TweenAlpha>(sprite));
            }
            if (m_SprAnimDamage.Get() != nullptr)
                m_SprAnimDamage->Reset();
        }
    }
    // 6.
    UpdateStatus();
}

// Slides the HP bar and the red bar up together after a gain, from the value now shown to the one
// that fits the card's HP. As in UpdateHP, the caller has raised the HP beforehand; the label is
// not touched here.
void BattleCard::UpdateIncHP()
{
    Card* card = m_CardInfo.Get();
    if (m_SliderHP.Get() == nullptr)
        return;
    const float old = m_SliderHP->get_sliderValue();
    // Limited to 1, so a result above a full bar does not stretch the gauge.
    const float now =
        std::min(1.0f, UIUtil::GetSlicedProgressBarValue(m_SliderHP->get_transform(), m_fFullGageSize, card->get_HP(),
                                                         static_cast<float>(card->get_MaxHP())));
    for (zunda::UISlider* bar : {m_SliderHP.Get(), m_SliderHPRed.Get()})
    {
        // A component on an inactive object gets no updates, so a hidden bar would never finish
        // its slide and is passed over.
        if (bar == nullptr || !bar->get_gameObject()->get_activeSelf())
            continue;
        // Added anew for each gain, unlike the kept slide of the red bar, which is why RunningBar
        // must be ready to find several on one object.
        CSmoothIncreaseUISlider* smooth = bar->get_gameObject()->AddComponent<CSmoothIncreaseUISlider>();
        smooth->SetParam(old, now, c_fSliderIncTime, 0.0f);
    }
}

// The refresh the gauge driver calls on each tick. It writes the values directly, without slides,
// and does not announce a death: that belongs to InitUpdateHP and UpdateHP.
void BattleCard::UpdateHPByTick()
{
    Card* card = m_CardInfo.Get();
    if (m_LabelHP.Get() != nullptr)
        ShowWholeHP(m_LabelHP.Get(), card->get_HP());
    if (card->get_HP() <= 0.0f)
    {
        // At zero HP the tick empties the HP bar and stops; the red bar, the keeper flash and the
        // effect icons are left as they are.
        if (m_SliderHP.Get() != nullptr)
            m_SliderHP->set_sliderValue(0.0f);
        return;
    }
    if (m_bIsGK)
        SetHPRedFlash();
    if (m_SliderHP.Get() != nullptr)
    {
        const float value = UIUtil::GetSlicedProgressBarValue(m_SliderHP->get_transform(), m_fFullGageSize,
                                                              card->get_HP(), static_cast<float>(card->get_MaxHP()));
        m_SliderHP->set_sliderValue(value);
        // A red bar that is running down keeps running.
        if (m_SliderHPRed.Get() != nullptr &&
            RunningBar<CSmoothDecreaseUISlider>(m_SliderHPRed->get_gameObject()) == nullptr)
            m_SliderHPRed->set_sliderValue(value);
    }
    // The icons have to be checked per tick, because an effect drops out of the row once its
    // LivedATB has run down to 0.
    UpdateSkillEffectIcon();
}

// One of the two callbacks handed to Card::SetDead. It redraws the label, the bars, the keeper
// flash and the bounce from the card but does not call SetDead itself, so the callback cannot
// start the same round again.
void BattleCard::InitUpdateStatus()
{
    Card* card = m_CardInfo.Get();
    UpdateStatus();
    if (m_LabelHP.Get() != nullptr)
        ShowWholeHP(m_LabelHP.Get(), card->get_HP());
    if (m_SliderHP.Get() != nullptr)
    {
        const float value = UIUtil::GetSlicedProgressBarValue(m_SliderHP->get_transform(), m_fFullGageSize,
                                                              card->get_HP(), static_cast<float>(card->get_MaxHP()));
        m_SliderHP->set_sliderValue(value);
        if (m_SliderHPRed.Get() != nullptr)
            m_SliderHPRed->set_sliderValue(value);
    }
    if (m_bIsGK)
        SetHPRedFlash();
    // The bounce follows the card's state, so a card that is back on its feet starts to move again
    // and a fallen one rests.
    SetBounce(!card->IsDie());
}

// Shows or removes the markers for a keeper that is down or blacked out and does nothing for other
// cards. While the keeper is down each call also writes a LOG_GKDown entry, so it belongs at a
// change of state and not in a per-tick refresh.
void BattleCard::SetStatusGK()
{
    if (!m_bIsGK)
        return;
    Card* card = m_CardInfo.Get();
    brask::Ref<BackBarPanelManager> bar = BackBarPanelManager::get_Instance();
    if (card->IsDie() || card->IsBlackOut())
    {
        SetActiveOf(m_ParentStatusGK.Get(), true);
        // The user's own keeper being down is a warning, the rival's a chance; exactly one of the
        // two markers is switched on.
        const bool own = m_Owner.Get() == BattleInfo::get_Instance()->get_UserPlayer();
        KestoEngine::GameObject* warning = ObjectAt(m_ParentStatusGK.Get(), {"warning"});
        KestoEngine::GameObject* chance = ObjectAt(m_ParentStatusGK.Get(), {"chance"});
        if (warning != nullptr)
            warning->SetActive(own);
        if (chance != nullptr)
            chance->SetActive(!own);
        // Every keeper-down marker of the match blinks in step with the panel's messenger.
        if (zunda::TweenAlpha* blink = TweenOn<zunda::TweenAlpha>(own ? warning : chance))
        {
            // The tween is restarted first and the messenger's factor copied last, so the copied
            // phase is the one that remains and the markers stay in step.
            blink->Reset();
            blink->set_enabled(true);
            blink->Play(true);
            CardPanelManager* panel = CardPanelManager::get_Instance();
            if (panel != nullptr && panel->m_MessengerAlpha.Get() != nullptr)
                blink->set_tweenFactor(panel->m_MessengerAlpha->get_tweenFactor());
        }
        bar->SetEnableStatusGK(true, m_Owner.Get());
        brask::Ref<BattleLogManager>(BattleLogManager::get_Instance())
            ->CreateLog(nullptr, m_Owner.Get(), eBATTLELOG::LOG_GKDown, 0, 0, 0);
    }
    else
    {
        SetActiveOf(m_ParentStatusGK.Get(), false);
        bar->SetEnableStatusGK(false, m_Owner.Get());
    }
}

// Starts the flash while the HP is above 0 and not above GKRedFlashHP, and stops it above that
// limit. With a limit of 30, HP 30 starts it and HP 31 stops it; HP 0 does neither and leaves the
// flash as it is.
void BattleCard::SetHPRedFlash()
{
    Card* card = m_CardInfo.Get();
    const float hp = card->get_HP();
    const float limit = card->GKRedFlashHP;
    if (hp > 0.0f && hp <= limit && !IsEnableHPRedFlash())
        SetEnableHPRedFlash(true);
    else if (hp > limit && IsEnableHPRedFlash())
        SetEnableHPRedFlash(false);
    // Repeated on each call while the flash runs, because other code such as InitUpdateHP shows
    // the foreground again.
    if (IsEnableHPRedFlash())
        SetActiveOf(m_SliderHPSprite.Get(), false);
}

// The flash is the alpha tween on the red bar's foreground. It can be seen only while the HP bar's
// foreground is hidden, so the two are switched in opposite directions.
void BattleCard::SetEnableHPRedFlash(bool bEnable)
{
    zunda::TweenAlpha* flash = m_SliderHPRedSprite.Get() != nullptr
                                   ? TweenOn<zunda::TweenAlpha>(m_SliderHPRedSprite->get_gameObject())
                                   : nullptr;
    if (bEnable)
    {
        SetActiveOf(m_SliderHPSprite.Get(), false);
        PlayFromStart(flash);
        return;
    }
    SetActiveOf(m_SliderHPSprite.Get(), true);
    if (flash != nullptr)
        flash->set_enabled(false);
    // The tween may stop at any transparency, so the red bar is set back to fully opaque;
    // otherwise it could stay faint for the next loss.
    if (m_SliderHPRedSprite.Get() != nullptr)
        m_SliderHPRedSprite->set_alpha(1.0f);
}

// The enabled state of the tween is itself the flag and no second one is kept, so anything that
// disables the tween also ends the flash for this test.
bool BattleCard::IsEnableHPRedFlash()
{
    zunda::TweenAlpha* flash = m_SliderHPRedSprite.Get() != nullptr
                                   ? TweenOn<zunda::TweenAlpha>(m_SliderHPRedSprite->get_gameObject())
                                   : nullptr;
    return flash != nullptr && flash->get_enabled();
}

bool BattleCard::IsWillDie()
{
    // A forecast, valid while m_Damage has been set but not yet taken from the HP: with HP 50, a
    // damage of 50 fells the card and 49 does not. Asked after the HP was lowered, it would count
    // the damage twice.
    return m_CardInfo->get_HP() - static_cast<float>(m_Damage) <= 0.0f;
}

// Hides the parent of the tween's object, so the label has to stay a direct child of the pop-up
// group. EndDamageCritical relies on the same layout.
void BattleCard::EndDamage(zunda::UITweener* tween)
{
    brask::Ref<zunda::UITweener>(tween)->get_transform()->get_parent()->get_gameObject()->SetActive(false);
}

void BattleCard::EndDamageCritical(zunda::UITweener* tween)
{
    brask::Ref<zunda::UITweener>(tween)->get_transform()->get_parent()->get_gameObject()->SetActive(false);
}

// One true entry is enough; a missing or empty list means that no critical was received.
bool BattleCard::IsHaveCriticaled()
{
    Card::BoolList* list = m_CardInfo->AttackedCriticalList.Get();
    if (list == nullptr)
        return false;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        if (list->get_Item(i))
            return true;
    return false;
}

// ---- Skill-effect icons

namespace
{
// The name of icon slot n (below c_MaxEnableSkillEffIcon), made once: the icons are brought up to
// date on every tick of every card.
brask::String* SkillEffectIconSlot(size_t n)
{
    // The function-local static is built at the first call and shared by all card views, so a
    // refresh on each tick builds no names.
    static const std::array<brask::Ref<brask::String>, BattleCard::c_MaxEnableSkillEffIcon> names = [] {
        std::array<brask::Ref<brask::String>, BattleCard::c_MaxEnableSkillEffIcon> made;
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = Str("SprIcon" + std::to_string(i));
        return made;
    }();
    return names[n].Get();
}
} // namespace

// Fills the icon slots from 0 without gaps, in the order of ListSKEffect and with one icon per
// skill ID, then hides the rest. Entries of skills 7, 7 and 9 give slot 0 to skill 7 and slot 1 to
// skill 9. An entry is passed over when its conditions fail, its row is unknown or its LivedATB is
// used up.
void BattleCard::UpdateSkillEffectIcon()
{
    Card* card = m_CardInfo.Get();
    // At most c_MaxEnableSkillEffIcon skills show an icon.
    std::array<int32_t, c_MaxEnableSkillEffIcon> shownIds{};
    // shown() marks the end of the filled part, so the search for duplicates does not look at the
    // zeros in the unused rest of the array.
    size_t shownCount = 0;
    const auto shown = [&] { return shownIds.begin() + shownCount; };
    KestoEngine::Transform* slots = m_ParentSkillEffectIcon.Get();
    Card::EffectList* effects = card->ListSKEffect.Get();
    for (int32_t i = 0; effects != nullptr && i < effects->get_Count(); ++i)
    {
        SKCardEffect* entry = effects->get_Item(i);
        if (!entry->IsValidConditionList())
            continue;
        Skill* row = TableHolders::GetSkill(entry->SkillId);
        if (row == nullptr)
            continue;
        // A skill that is not active gets an icon only if its row names a buff effect; an active
        // one gets it regardless.
        if (entry->SkillType != eSkType::active && row->get_Sk_skill_buffeffect() == 0)
            continue;
        if (shownCount >= shownIds.size() || entry->LivedATB <= 0)
            continue;
        if (std::find(shownIds.begin(), shown(), row->get_Sk_ID()) != shown())
            continue;
        if (KestoEngine::Transform* at = slots != nullptr ? slots->Find(SkillEffectIconSlot(shownCount)) : nullptr)
        {
            at->get_gameObject()->SetActive(true);
            if (zunda::UISprite* sprite = at->GetComponent<zunda::UISprite>())
                sprite->set_spriteName(ResourceManager::get_Instance()->GetBuffIconName(entry->eSkillEffect));
            // All blinking icons of the match blink in step with the panel's messenger.
            if (zunda::TweenAlpha* blink = at->GetComponent<zunda::TweenAlpha>())
            {
                blink->set_enabled(true);
                blink->Play(true);
                CardPanelManager* panel = CardPanelManager::get_Instance();
                if (panel != nullptr && panel->m_MessengerAlpha.Get() != nullptr)
                    blink->set_tweenFactor(panel->m_MessengerAlpha->get_tweenFactor());
            }
        }
        // The slot counts as taken even where its child object is missing, so the numbering of the
        // later icons does not depend on the prefab.
        shownIds[shownCount++] = row->get_Sk_ID();
    }
    for (size_t n = shownCount; n < shownIds.size(); ++n)
        if (KestoEngine::Transform* at = slots != nullptr ? slots->Find(SkillEffectIconSlot(n)) : nullptr)
            at->get_gameObject()->SetActive(false);
}

// Creates the on-card entries for effects newly received and then pulses the card once, however
// many entries were added.
void BattleCard::ShowReceiveSkillEffectAtCreate()
{
    Card* card = m_CardInfo.Get();
    // The count is taken beforehand to see whether anything was added. The active-skill entry is
    // not part of it, because CreateSkillEffectActiveSkill starts the pulse itself.
    const int32_t before = CardSkillEffectHPList->get_Count() + CardSkillEffectNotHPList->get_Count();
    Card::EffectList* effects = card->ListSKEffect.Get();
    for (int32_t i = 0; effects != nullptr && i < effects->get_Count(); ++i)
    {
        SKCardEffect* entry = effects->get_Item(i);
        if (!entry->IsEffectShow)
            continue;
        // IsEffectShow is a one-time request, cleared before the entry is made, so a second call
        // does not show the same effect again.
        entry->IsEffectShow = false;
        Skill* skill = TableHolders::GetSkill(entry->SkillId);
        // The kinds are tried in this order: HP effects, then skills with an active effect, then
        // the rest, which need an effect text other than "0". An HP effect thus gets its amount
        // shown even when its skill also counts as active, and it needs no skill row.
        if (IsEffectHP(entry->eSkillEffect))
            CreateSkillEffectHP(entry, m_ParentSkillEffectHP.Get());
        else if (skill != nullptr &&
                 brask::Ref<BattleSkillManager>(BattleSkillManager::get_Instance())->IsActiveEffectSkill(skill))
            CreateSkillEffectActiveSkill(entry, m_ParentSkillEffectActive.Get());
        else if (skill != nullptr && brask::Ref<brask::String>(skill->get_Sk_effect_text())->ToUTF8() != "0")
            CreateSkillEffectNotHP(entry, m_ParentSkillEffectNotHP.Get());
    }
    if (CardSkillEffectHPList->get_Count() + CardSkillEffectNotHPList->get_Count() != before)
        SetShowReceiveSkillEffect();
}

namespace
{
// A copy of the prefab as a child of the parent, at the local position given.
KestoEngine::GameObject* NewEntry(KestoEngine::GameObject* prefab, KestoEngine::GameObject* parent,
                                  KestoEngine::Vector3 position)
{
    KestoEngine::GameObject* entry = static_cast<KestoEngine::GameObject*>(KestoEngine::Object::Instantiate(
        reinterpret_cast<KestoEngine::Object*>(brask::Ref<KestoEngine::GameObject>(prefab).Get())));
    KestoEngine::Transform* at = entry->get_transform();
    // The local position and scale are set after the parent, because changing the parent keeps the
    // world placement and rewrites the local values.
    at->set_parent(brask::Ref<KestoEngine::GameObject>(parent)->get_transform());
    at->set_localPosition(position);
    at->set_localScale(KestoEngine::Vector3::one());
    return entry;
}
} // namespace

void BattleCard::CreateSkillEffectHP(SKCardEffect* CardEffect, KestoEngine::GameObject* ParentObject)
{
    CreateSkillEffectHP(CardEffect->eSkillEffect, CardEffect->EffectValue, ParentObject);
}

void BattleCard::CreateSkillEffectHP(eSKEFFECT type, float fValue, KestoEngine::GameObject* ParentObject)
{
    // The number of entries already shown sets the depth: Vector3::back points along -z, so the
    // first entry lies at z -3 and the second at z -4.
    const int32_t n = CardSkillEffectHPList->get_Count();
    // Each further entry lies nearer the viewer.
    KestoEngine::GameObject* entry = NewEntry(BattleSkillManager::get_Instance()->SkillEffectHPPrefab.Get(),
                                              ParentObject, KestoEngine::Vector3::back() * static_cast<float>(n + 3));
    CardSkillEffectHP* icon = brask::Ref<CardSkillEffectHP>(entry->GetComponent<CardSkillEffectHP>()).Get();
    icon->SetEffect(this, n, type, fValue);
    CardSkillEffectHPList->Add(icon);
}

void BattleCard::CreateSkillEffectNotHP(SKCardEffect* CardEffect, KestoEngine::GameObject* ParentObject)
{
    // One entry per skill: a skill that brings several effects is shown once, by whichever comes
    // first. HP entries are not filtered this way, since each carries its own amount.
    for (int32_t i = 0; i < CardSkillEffectNotHPList->get_Count(); ++i)
        if (CardSkillEffectNotHPList->get_Item(i)->get_m_SkillId() == CardEffect->SkillId)
            return;
    const int32_t n = CardSkillEffectNotHPList->get_Count();
    KestoEngine::GameObject* entry = NewEntry(BattleSkillManager::get_Instance()->SkillEffectNotHPPrefab.Get(),
                                              ParentObject, KestoEngine::Vector3::back() * static_cast<float>(n));
    CardSkillEffectNotHP* icon = brask::Ref<CardSkillEffectNotHP>(entry->GetComponent<CardSkillEffectNotHP>()).Get();
    icon->SetEffect(this, n, CardEffect->eSkillEffect, CardEffect->SkillId);
    CardSkillEffectNotHPList->Add(icon);
}

void BattleCard::CreateSkillEffectActiveSkill(SKCardEffect* CardEffect, KestoEngine::GameObject* ParentObject)
{
    // One active-skill entry at a time: the first stays until DestroyActiveSkillEffect clears the
    // reference, and later ones are ignored until then.
    if (m_CardSkillEffectActive.Get() != nullptr)
        return;
    KestoEngine::GameObject* entry = NewEntry(BattleSkillManager::get_Instance()->SkillEffectActivePrefab.Get(),
                                              ParentObject, KestoEngine::Vector3::back());
    CardSkillEffectActive* icon = brask::Ref<CardSkillEffectActive>(entry->GetComponent<CardSkillEffectActive>()).Get();
    icon->SetEffect(CardEffect);
    m_CardSkillEffectActive = icon;
    SetShowActiveSkillEffect();
}

// Shows an HP entry straight away, without an SKCardEffect in the card's list, and starts the
// pulse itself.
void BattleCard::ShowRecoverHPSkillEffect(eSKEFFECT type, float fIncRateHP)
{
    CreateSkillEffectHP(type, fIncRateHP, m_ParentSkillEffectHP.Get());
    SetShowReceiveSkillEffect();
}

// The gain is passed on as a plain number of HP. SK_Eff_RecoveryHPByDamage is not listed in
// IsEffectHP, so the HP entry for it comes from this direct call.
void BattleCard::ShowRecoverHPSkillEffectAtCreate(int32_t nIncHP)
{
    ShowRecoverHPSkillEffect(eSKEFFECT::SK_Eff_RecoveryHPByDamage, static_cast<float>(nIncHP));
}

void BattleCard::SetShowReceiveSkillEffect()
{
    zunda::TweenScale* pulse = zunda::TweenScale::Begin(get_gameObject(), 0.2f, KestoEngine::Vector3(1.2f, 1.2f, 1.2f));
    // The start is fixed at normal size, so a pulse begun in the middle of another does not take
    // the enlarged card as its starting point.
    pulse->from = KestoEngine::Vector3::one();
    pulse->style = zunda::UITweener::Style::PingPongLimitedCount;
    pulse->pingPongCount = 1;
    pulse->onFinished = KeptDelegate<zunda::UITweener::OnFinished>("EndScaleShowSkillEffect");
    if (m_EnableSelect.Get() == nullptr)
        return;
    m_EnableSelect->get_gameObject()->SetActive(true);
    // SetActionOrder uses the same highlight with a shorter duration, so each user of the tween
    // sets the duration and end handler it needs. EndActionOrderAlpha hides the highlight in both
    // cases.
    if (zunda::TweenAlpha* flash = TweenOn<zunda::TweenAlpha>(m_EnableSelect->get_gameObject()))
    {
        PlayFromStart(flash);
        flash->duration = 0.4f;
        flash->onFinished = KeptDelegate<zunda::UITweener::OnFinished>("EndActionOrderAlpha");
    }
}

void BattleCard::SetShowActiveSkillEffect()
{
    SetShowReceiveSkillEffect();
}

void BattleCard::EndScaleShowSkillEffect(zunda::UITweener* tween)
{
    // Kept for the card's next scale tween rather than destroyed and added again.
    if (tween != nullptr)
        tween->KeepForNextBegin();
}

void BattleCard::DestroyActiveSkillEffect()
{
    if (m_CardSkillEffectActive.Get() == nullptr)
        return;
    KestoEngine::Object::Destroy(m_CardSkillEffectActive->get_gameObject());
    // Clearing the reference is what allows the next active skill to create its entry, because
    // CreateSkillEffectActiveSkill returns early while one is set.
    m_CardSkillEffectActive = nullptr;
}

bool BattleCard::IsEffectHP(eSKEFFECT eEffect)
{
    // The effects listed here are drawn with their value as HP entries; others go by their skill
    // instead. A new effect on HP has to be added here to show its amount.
    switch (eEffect)
    {
        case eSKEFFECT::SK_Eff_IncHP:
        case eSKEFFECT::SK_Eff_IncRateHP:
        case eSKEFFECT::SK_Eff_IncRateMaxHP:
        case eSKEFFECT::SK_Eff_DecRateMaxHP:
        case eSKEFFECT::SK_Eff_DecHP:
        case eSKEFFECT::SK_Eff_DecRateHP:
        case eSKEFFECT::SK_Eff_AbsorbHP:
        case eSKEFFECT::SK_Eff_AbsorbRateHP: return true;
        default: return false;
    }
}

// ---- The turn

namespace
{
// A null side counts as not the user's, so a view without an owner is treated like a rival's card.
bool IsUserSide(User* side)
{
    return side != nullptr && side == BattleInfo::get_Instance()->get_UserPlayer();
}

// The side's keeper card (formation line POS_GK, first card), or none.
Card* KeeperOf(User* side)
{
    return side != nullptr ? side->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0) : nullptr;
}

bool IsDownOrBlackedOut(Card* card)
{
    // Without a keeper card the answer is false, so a missing keeper does not count as a shot
    // chance.
    return card != nullptr && (card->IsDie() || card->IsBlackOut());
}
} // namespace

// Opens this card's turn: status, highlight, voice, skills, hints and information panels. No
// command is carried out here; that is left to the click handlers, whether the user or the AI
// calls them. The owner has to be set, since its position is read without a check.
void BattleCard::SetActionOrder()
{
    // 1.
    Card* card = m_CardInfo.Get();
    if (card == nullptr)
        return;
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    engine->set_UseSkill(false);
    // 2.
    card->SetStatus(CARDSTATUS::ACTIONORDER);
    card->BlockedCount = 0;
    const bool own = IsUserSide(m_Owner.Get());
    // 3. A line-push card rises towards the middle of the field once per turn.
    if (m_LinePush && !m_bCardUp)
    {
        // The rise is added to the present position, so running it twice would lift the card
        // further. m_bCardUp, set in step 6, prevents that. The user's cards move up and the
        // rival's down by the same distance.
        const KestoEngine::Vector3 at = get_transform()->get_localPosition();
        const float rise = own ? c_fSelectCardMoveY : -c_fSelectCardMoveY;
        zunda::TweenPosition* up =
            zunda::TweenPosition::Begin(get_gameObject(), c_fMoveTime, at + KestoEngine::Vector3::up() * rise);
        up->delay = 0.0f;
    }
    // 4. The highlight.
    if (m_EnableSelect.Get() != nullptr)
    {
        m_EnableSelect->get_gameObject()->SetActive(true);
        if (zunda::TweenAlpha* flash = TweenOn<zunda::TweenAlpha>(m_EnableSelect->get_gameObject()))
        {
            PlayFromStart(flash);
            flash->duration = 0.2f;
            flash->onFinished = KeptDelegate<zunda::UITweener::OnFinished>("EndActionOrderAlpha");
        }
    }
    // 5. The card-up voice of the user's card in play.
    BattleCard* ballOwner = engine->get_BallOwnCard();
    // This asks about the side and not the card: it is true when any card of the same owner has
    // the ball. The voice is heard only for the user's card, and only if it has a target or its
    // side holds the ball.
    const bool ownBall = ballOwner != nullptr && brask::Ref<BattleCard>(ballOwner)->m_Owner.Get() == m_Owner.Get();
    if (own && (panel->m_TargetObjectList->get_Count() > 0 || ownBall))
        if (CSoundManager* sound = CSoundManager::get_Instance())
            sound->PlayBattleCardUp(RawOf(card->data)->get_SoundID(), 1, 3,
                                    KeptDelegate<StringAction>("CardUpSpeechBubble"), true);
    // 6.
    m_bCardUp = true;
    // 7. A usable active skill glows and fires its condition-28 skills.
    if (IsValidSkillVorns() && card->IsValidSkillATB())
    {
        // The test above covers cost and skill gauge but not the skill's own condition, so the
        // skills fired here can run even when the skill itself is not usable. SetEnableSkillEffect
        // makes the full check before it shows the glow.
        SetEnableSkillEffect();
        brask::Ref<BattleSkillManager> skills = BattleSkillManager::get_Instance();
        if (skills->IsHavePassiveSkill(card, eSKCONDITION::SK_Con_EnableActiveSkill))
            skills->CreateTimingPassiveSkill(card, eSKCONDITION::SK_Con_EnableActiveSkill);
        FireCountActive(card, eSKCONDITION::SK_Con_EnableActiveSkill);
    }
    // 8. The shot chance: the forwards face a keeper who is down.
    User* enemy = engine->GetEnemyUser(m_Owner.Get());
    Card* enemyKeeper = KeeperOf(enemy);
    brask::Ref<User> side = m_Owner.Get();
    if (side->m_CurrentPosition == eBATTLEPLAY_POSITION::POS_FW && IsDownOrBlackedOut(enemyKeeper))
        brask::Ref<BattleLogManager>(BattleLogManager::get_Instance())
            ->CreateLog(nullptr, m_Owner.Get(), eBATTLELOG::LOG_ShootChance, 0, 0, 0);
    // 9. Tutorial hints; each check on its own.
    if (own)
    {
        TutorialService& tutorial = TutorialService::Current();
        auto showHint = [&tutorial]() {
            if (TutorialService::CurrentState* state = tutorial.GetCurState())
                state->ShowState(true);
        };
        if (tutorial.IsNormalState(10))
            showHint();
        if (tutorial.IsNormalState(13) && side->m_CurrentPosition == eBATTLEPLAY_POSITION::POS_FW)
            showHint();
        if (tutorial.IsNormalState(24) || tutorial.IsNormalState(55) || tutorial.IsNormalState(65) ||
            tutorial.IsNormalState(69))
            showHint();
    }
    // 10. Automatic play asked for takes effect from this turn.
    if (BattleAutoAIManager* autoPlay = BattleAutoAIManager::get_Instance())
    {
        // The copy is made at the start of a card's turn on either side, so a rival's turn also
        // puts a click on the auto button into force. The takeover flag is dropped because it
        // concerned the turn now past.
        autoPlay->m_EnableAuto = autoPlay->m_ReserveAuto;
        autoPlay->AutoAIPlaying = false;
    }
    // 11, 12. The keeper status and the middle-shot preview.
    brask::Ref<BackBarPanelManager> bar = BackBarPanelManager::get_Instance();
    brask::Ref<BattleSkillManager> skills = BattleSkillManager::get_Instance();
    Skill* active = RawOf(card->data)->get_ActiveSkill();
    const bool middleShot =
        active != nullptr && skills->IsHaveConditionSkill(active, eSKCONDITION::SK_Con_ActiveMiddleShoot);
    // The keeper-down marker goes when the acting card has an active skill that is no middle shot.
    // A card without an active skill leaves the marker alone, as does a keeper who is only blacked
    // out.
    if (enemyKeeper != nullptr && enemyKeeper->IsDie() && bar->IsEnableStatusGK(enemy) && active != nullptr &&
        !middleShot)
        bar->SetEnableStatusGK(false, enemy);
    // Asked once and used for both steps below, so the keeper preview and the skill information
    // rest on the same answer.
    const bool validActive = IsValidActiveSkill();
    if (validActive && own && middleShot)
    {
        Card* rivalKeeper = KeeperOf(BattleInfo::get_Instance()->get_RivalPlayer());
        brask::Ref<BattlePanelManager> battlePanel = BattlePanelManager::get_Instance();
        battlePanel->ShowGKInfo();
        battlePanel->SetGKInfo(rivalKeeper);
        if (IsDownOrBlackedOut(rivalKeeper))
        {
            bar->SetEnableStatusGK(true, enemy);
            brask::Ref<BattleLogManager>(BattleLogManager::get_Instance())
                ->CreateLog(nullptr, m_Owner.Get(), eBATTLELOG::LOG_ShootChance, 0, 0, 0);
        }
    }
    // 13. The active-skill information, unless the card is idle (no target, the ball elsewhere).
    const bool otherBall = ballOwner != nullptr && !ownBall;
    // An idle card with a usable skill gets neither of the calls below, so the information panel
    // stays as it was. An unusable skill always leads to the call with false.
    const bool idle = panel->m_TargetObjectList->get_Count() == 0 && otherBall;
    if (validActive && active != nullptr && !idle)
    {
        brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance())->ShowActiveSkillInfo(true, card);
        return;
    }
    if (!validActive)
        brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance())->ShowActiveSkillInfo(false, card);
}

void BattleCard::EndActionOrderAlpha(zunda::UITweener* tween)
{
    brask::Ref<zunda::UITweener> flash = tween;
    // The handler is removed before the tween is turned back and reset, so this method is not
    // called a second time. Whoever shows the highlight next sets it again.
    flash->onFinished = nullptr;
    flash->Play(false);
    flash->Reset();
    flash->get_gameObject()->SetActive(false);
}

// Called with the name of the voice that is played, so the bubble can show the matching text above
// this card.
void BattleCard::CardUpSpeechBubble(brask::String* SoundName)
{
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())
        ->CreateSpeechBubble(m_transform.Get(), 0.0f, 130.0f, IsUserSide(m_Owner.Get()), SoundName, -1.0f);
}

// Only the user's cards show that a skill is ready, and only after the full check with cost, gauge
// and condition; the rival's readiness is not revealed.
void BattleCard::SetEnableSkillEffect()
{
    if (!IsUserSide(m_Owner.Get()))
        return;
    if (IsValidActiveSkill())
        SetActiveOf(m_EnableEffect.Get(), true);
}

// Works out the damage both ways, decides who falls and picks the cut-in, then closes the action.
// The outcome is left in m_Damage, InflictDamage and the flags on BattlePlayManager and
// SWFPanelManager. There must be at least one target, which AttackOrLinePush makes sure of; step 8
// picks a card from the list without an empty case.
void BattleCard::ExecuteAttack()
{
    Card* attacker = m_CardInfo.Get();
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    // The targets, in list order.
    cardplay::TargetViews targets;
    // The views are collected once at the start, and the later steps walk this collection in the
    // same order.
    cardplay::Targets(targets);
    const int32_t n = static_cast<int32_t>(targets.size());

    // 1 to 3.
    FireTiming(attacker, eSKCONDITION::SK_Con_Attack, true);
    CreateAboutAttackPassiveSkill();
    FireTiming(attacker, eSKCONDITION::SK_Con_AtAction, false);
    // 4.
    BattleCard* leader = panel->GetTargetListLeaderCard();
    // Decides whether this attack meets a counter and has to run before get_CounterAttack is read.
    // The last argument is false for an attack, while ShootBtnClick passes true.
    engine->SetCounter(this, leader, false);
    bool special = false;
    if (engine->get_CounterAttack())
    {
        // 5. The counter cut-in plays and applies the counter.
        brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance())->ShowSpecialCounterAttack(true);
    }
    else
    {
        // 6. Damage both ways, target by target.
        attacker->set_InflictDamage(0);
        SetCreateCritical(true);
        int32_t total = 0;
        // The element bonus is logged at most once per side and attack: three targets weak against
        // the attacker still give one line.
        bool attackerLogged = false;
        bool targetLogged = false;
        const eChElement mine = FirstElement(attacker);
        for (int32_t j = 0; j < n; ++j)
        {
            BattleCard* target = targets[static_cast<size_t>(j)].Get();
            Card* targetCard = target->m_CardInfo.Get();
            FireTiming(targetCard, eSKCONDITION::SK_Con_AttackedByAttack, false);
            target->SetAttackDamage(this, target, n);
            const eChElement theirs = FirstElement(targetCard);
            if (!attackerLogged && engine->GetResultElement(mine, theirs) == eRESULT_ELEMENT::WIN)
            {
                brask::Ref<BattleLogManager>(BattleLogManager::get_Instance())
                    ->CreateLog(nullptr, m_Owner.Get(), eBATTLELOG::LOG_ElementBonus, 0, 0, 0);
                attackerLogged = true;
            }
            if (!targetLogged && engine->GetResultElement(theirs, mine) == eRESULT_ELEMENT::WIN)
            {
                brask::Ref<BattleLogManager>(BattleLogManager::get_Instance())
                    ->CreateLog(nullptr, target->m_Owner.Get(), eBATTLELOG::LOG_ElementBonus, 0, 0, 0);
                targetLogged = true;
            }
            SetDamageBySteal(this, target, 1, j);
            // InflictDamage is what a card has dealt. For a target that is the damage this
            // attacker has taken so far; for the attacker it is the sum over the targets. With
            // targets taking 20 and 15 the attacker ends at 35, the same as total.
            targetCard->set_InflictDamage(m_Damage);
            attacker->set_InflictDamage(attacker->get_InflictDamage() + target->m_Damage);
            total += target->m_Damage;
        }
        // 7.
        attacker->AddATB(static_cast<int32_t>(static_cast<float>(n) * attacker->get_Over2IncRateATB()));

        // 8. Who falls: E what the attacker takes, S what the targets take.
        const float E = static_cast<float>(m_Damage);
        // S is summed over all targets even if only one of them falls, because a double fall is
        // settled by the whole exchange.
        float S = 0.0f;
        for (const brask::Ref<BattleCard>& t : targets)
            S += static_cast<float>(t->m_Damage);
        BattleCard* keeper = nullptr;
        BattleCard* lastDying = nullptr;
        for (const brask::Ref<BattleCard>& t : targets)
        {
            // Here keeper means the target that dealt the most damage, not a goalkeeper. The
            // strict comparison lets the earliest target win a tie, while lastDying ends up as the
            // last falling target in the list.
            if (keeper == nullptr || t->m_CardInfo->get_InflictDamage() > keeper->m_CardInfo->get_InflictDamage())
                keeper = t.Get();
            if (t->IsWillDie())
                lastDying = t.Get();
        }
        // Fixed before the loop, because SetMinimumHPFromGreat may let the attacker survive and a
        // later question would then get another answer.
        const bool attackerDies = IsWillDie();
        bool decided = false;
        BattleCard* shown = nullptr;
        for (const brask::Ref<BattleCard>& t : targets)
        {
            if (attackerDies && t->IsWillDie())
            {
                if (decided)
                    continue;
                // The first target that would fall together with the attacker settles the matter.
                // If the attacker takes 40 and the targets take 45 in all, the attacker survives
                // and the attack succeeds; if they take 35, the attacker falls and the counter
                // succeeds. An equal sum favours the attacker.
                if (S >= E)
                {
                    // Both would fall and the attacker dealt at least what it took: it survives.
                    engine->CounterByAttackSteal = false;
                    SetMinimumHPFromGreat();
                    shown = t.Get();
                    special = true;
                }
                else
                {
                    engine->CounterByAttackSteal = true;
                    // The card kept alive is the target that dealt the most, which need not be the
                    // one the loop has reached.
                    brask::Ref<BattleCard>(keeper)->SetMinimumHPFromGreat();
                    special = false;
                }
                decided = true;
            }
            else if (!decided)
            {
                // No double fall here. A falling target makes the attack a success and the last
                // one is shown; if no target falls but the attacker does, the counter succeeds. If
                // nobody falls, both flags stay as they were and the normal attack is played.
                if (t.Get() == lastDying)
                {
                    shown = t.Get();
                    special = true;
                }
                else if (lastDying == nullptr && attackerDies)
                    engine->CounterByAttackSteal = true;
            }
        }
        // 9.
        brask::Ref<SWFPanelManager>(SWFPanelManager::get_Instance())->m_bGreat = decided;
        // 10. The cut-in.
        brask::Ref<BattlePanelManager> battlePanel = BattlePanelManager::get_Instance();
        // The counter has priority over a success, and a success over the normal attack, so
        // exactly one cut-in starts.
        if (engine->CounterByAttackSteal)
            battlePanel->ShowSpeicalCounterByAttackSteal();
        else if (special)
        {
            // The leader is preferred for the cut-in when it falls as well; otherwise the target
            // found in the loop is shown.
            if (leader != nullptr && leader->IsWillDie())
                shown = leader;
            engine->AttackSuccess = true;
            battlePanel->ShowSpecialAttackDefense(shown);
            brask::Ref<BattleSkillManager>(BattleSkillManager::get_Instance())
                ->CreateTimingPassiveSkill(attacker, eSKCONDITION::SK_Con_SuccessAttack);
        }
        else
        {
            battlePanel->ShowNormalAttack(nullptr);
            brask::Ref<BackBarPanelManager>(BackBarPanelManager::get_Instance())->DisableAllCommandBG();
        }
        // 11.
        attacker->set_Point(BattlePlayManager::GetAttackPoint(total));
    }
    // 12. The end of the action.
    attacker->MustInitIncATKByPass = true;
    // The flag set just above does not clear the pass bonus yet. EndBackToOrigin does that when
    // the card is home, so the bonus is still present during the attack's display.
    attacker->IncATKBySkillPass = false;
    panel->InitAttackCardCriticalATK();
    InitLinePushCard(special, brask::Ref<User>(m_Owner.Get())->m_CurrentPosition, false);
    attacker->ActionStatus = ACTIONSTATUS::NONE;
    // The gauge is revised before it is drawn; the other way round the view would show the old
    // value until the next tick.
    attacker->RevisionATB();
    UpdateATB();
    BaseCommandClickEnd();
}

// Fires the attack-time skills of the attacker and of each target. ExecuteAttack calls it before
// SetAttackDamage, so what these skills change is in place when the damage is worked out.
void BattleCard::CreateAboutAttackPassiveSkill()
{
    Card* attacker = m_CardInfo.Get();
    brask::Ref<BattleSkillManager> skills = BattleSkillManager::get_Instance();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    InlineList<Card*, CardViewList::kInline> targets;
    for (int32_t i = 0; i < panel->m_TargetObjectList->get_Count(); ++i)
        targets.push_back(
            brask::Ref<BattleCard>(
                brask::Ref<KestoEngine::GameObject>(panel->m_TargetObjectList->get_Item(i))->GetComponent<BattleCard>())
                ->m_CardInfo.Get());
    // 1. The attacker's passives on itself (30) and on its targets (31).
    if (skills->IsValidAtAttackPassiveSkill(attacker))
    {
        if (skills->IsHavePassiveSkill(attacker, eSKCONDITION::SK_Con_AtAttackToMe))
        {
            // The list names the cards the effect lands on, so each case builds its own: the
            // attacker alone here, all targets for the next condition.
            BattleSkillManager::CardList* list = BattleSkillManager::CardList::New();
            list->Add(attacker);
            skills->CreateTimingPassiveSkill(attacker, list, eSKCONDITION::SK_Con_AtAttackToMe, true);
        }
        if (skills->IsHavePassiveSkill(attacker, eSKCONDITION::SK_Con_AtAttackToYou))
        {
            BattleSkillManager::CardList* list = BattleSkillManager::CardList::New();
            for (Card* t : targets)
                list->Add(t);
            skills->CreateTimingPassiveSkill(attacker, list, eSKCONDITION::SK_Con_AtAttackToYou, true);
        }
    }
    // 2.
    FireTiming(attacker, eSKCONDITION::SK_Con_AtAttack, false);
    // These two stand outside the IsValidAtAttackPassiveSkill test, so count-executed actives fire
    // even when the attacker's passives are held back. The targets are handled the same way below.
    FireCountActive(attacker, eSKCONDITION::SK_Con_AtAttackToMe);
    FireCountActive(attacker, eSKCONDITION::SK_Con_AtAttackToYou);
    // 3. Each target's passives on itself (32) and on the attacker (33).
    for (Card* g : targets)
    {
        if (skills->IsValidAtAttackedPassiveSkill(g))
        {
            if (skills->IsHavePassiveSkill(g, eSKCONDITION::SK_Con_AtAttackedToMe))
            {
                BattleSkillManager::CardList* list = BattleSkillManager::CardList::New();
                list->Add(g);
                skills->CreateTimingPassiveSkill(g, list, eSKCONDITION::SK_Con_AtAttackedToMe, false);
            }
            if (skills->IsHavePassiveSkill(g, eSKCONDITION::SK_Con_AtAttackedToYou))
            {
                BattleSkillManager::CardList* list = BattleSkillManager::CardList::New();
                list->Add(attacker);
                skills->CreateTimingPassiveSkill(g, list, eSKCONDITION::SK_Con_AtAttackedToYou, false);
            }
        }
        FireTiming(g, eSKCONDITION::SK_Con_AtAttacked, false);
        FireCountActive(g, eSKCONDITION::SK_Con_AtAttackedToMe);
        FireCountActive(g, eSKCONDITION::SK_Con_AtAttackedToYou);
    }
}

// Carries out the guard when set_GoalKeeperGuard is given true. The skill is created first, then
// paid for and its gauge reset. Whether the side can afford it is not asked here, so that has to
// be settled beforehand with IsValidSkillVorns.
void BattleCard::CreateBattleActiveSkillGoalKeeperGuard()
{
    Card* card = m_CardInfo.Get();
    Skill* active = RawOf(card->data)->get_ActiveSkill();
    brask::Ref<BattleSkillManager>(BattleSkillManager::get_Instance())
        ->CreateBattleActiveSkill(this, active, m_Owner.Get());
    ConsumeSkillVorns(card, active);
    card->InitSkillATB();
}

// Subtracts without looking at the balance. The price comes from GetNeedSkillVorns for the card,
// the same source IsValidSkillVorns compares with, so test and payment agree; the skill argument
// is not read.
void BattleCard::ConsumeSkillVorns(Card* SkillCard, Skill* /*SkillData*/)
{
    brask::Ref<User> side = m_Owner.Get();
    side->set_BattleVorns(
        side->get_BattleVorns() -
        brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->GetNeedSkillVorns(SkillCard));
}

// An exact balance is enough: with 3 vorns and a price of 3 the skill may be used. A card without
// an active skill fails before the owner is read; with one, the owner has to be set.
bool BattleCard::IsValidSkillVorns()
{
    Card* card = m_CardInfo.Get();
    if (card == nullptr || RawOf(card->data)->get_ActiveSkill() == nullptr)
        return false;
    return m_Owner->get_BattleVorns() >=
           brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->GetNeedSkillVorns(card);
}

brask::Enumerator BattleCard::StartBattlePlay()
{
    co_yield KeptWait(0.2f);
    brask::Ref<CardPanelManager>(CardPanelManager::get_Instance())->SetStartAllCardATB();
    BattlePlayManager* engine = brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance()).Get();
    // Ticking is enabled after the gauges have received their start values, and the tick time is
    // zeroed so that no time left over from before counts towards the first tick.
    engine->m_bEnableRoundTick = true;
    engine->m_fATBTickTime = 0.0f;
}

// ---- Targets and selection

void BattleCard::SetActionOrderEnd()
{
    m_CardInfo->SetStatus(CARDSTATUS::ACTIONEND);
    SetDisableBattleCardBtnMsg();
}

// The collider goes off together with the message component; left on, the card would still catch
// touches while sending nothing.
void BattleCard::SetDisableBattleCardBtnMsg()
{
    if (m_BtnMsg.Get() != nullptr)
        m_BtnMsg->set_enabled(false);
    if (m_BtnMsgCollider.Get() != nullptr)
        m_BtnMsgCollider->set_enabled(false);
}

// Makes the card selectable: the button comes alive, its click is sent to TargetCardClick and the
// blinking marker starts.
void BattleCard::SetEnableTargetEffect()
{
    if (m_BtnMsg.Get() != nullptr)
    {
        m_BtnMsg->set_enabled(true);
        m_BtnMsg->functionName = Str("TargetCardClick");
    }
    if (m_BtnMsgCollider.Get() != nullptr)
        m_BtnMsgCollider->set_enabled(true);
    // A rewind still booked from an earlier cycle is dropped before the marker is shown, so two
    // blink cycles do not run over each other.
    CancelInvoke(Str("RewindEnableTargetEffect"));
    if (m_SprAnimInstant.Get() != nullptr)
    {
        m_SprAnimInstant->get_gameObject()->SetActive(true);
        m_SprAnimInstant->Show();
    }
}

// Undoes SetEnableTargetEffect. The pending rewind is cancelled too, and since the button is off,
// a rewind that ran anyway would hide the marker instead of showing it.
void BattleCard::SetDisableTargetEffect()
{
    SetDisableBattleCardBtnMsg();
    if (m_BtnMsg.Get() != nullptr)
        m_BtnMsg->functionName = Str("");
    SetActiveOf(m_SprAnimInstant.Get(), false);
    CancelInvoke(Str("RewindEnableTargetEffect"));
}

// One beat of the target marker: it plays the pulse and books RewindEnableTargetEffect after
// c_fTargetEffectDelay. That shows the marker again, whose animation has this method as its
// action, so the blinking goes on until the button is disabled.
void BattleCard::TargetEffect()
{
    KestoEngine::Transform* effect =
        Child(brask::Ref<CSprAnimInstantEffect>(m_SprAnimInstant.Get())->get_transform(), {"Effect"});
    if (effect != nullptr)
    {
        if (zunda::UISprite* sprite = effect->GetComponent<zunda::UISprite>())
            sprite->set_enabled(true);
        PlayFromStart(effect->GetComponent<zunda::TweenScale>());
        PlayFromStart(effect->GetComponent<zunda::TweenAlpha>());
    }
    Invoke(Str("RewindEnableTargetEffect"), c_fTargetEffectDelay);
}

void BattleCard::RewindEnableTargetEffect()
{
    if (m_SprAnimInstant.Get() == nullptr)
        return;
    // The button's enabled state is the stop sign of the cycle: while the card can be chosen the
    // marker starts over, otherwise it is hidden.
    if (m_BtnMsg.Get() != nullptr && m_BtnMsg->get_enabled())
        m_SprAnimInstant->Show();
    else
        m_SprAnimInstant->get_gameObject()->SetActive(false);
}

void BattleCard::SetShowGray(bool bShow)
{
    if (m_SprGray.Get() != nullptr)
        m_SprGray->get_gameObject()->SetActive(bShow);
}

// Closes the card information when the touch is released; pressing down does nothing here.
// BattleCardInfoClick is the one that opens it.
void BattleCard::OnPress(bool isPressed)
{
    if (isPressed)
        return;
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    if (popups->get_IsShowBattleCardInfo())
        popups->ShowBattleCardInfoPopup(false);
}

void BattleCard::BattleCardInfoClick()
{
    // During a tutorial the popup stays closed, so it cannot cover the step in progress.
    if (TutorialService::Current().IsProgressTutorial())
        return;
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    popups->ShowBattleCardInfoPopup(true);
    popups->SetBattleCardInfoPopup(m_CardInfo.Get());
}

// Uses up a pending one-more-action. Both flags fall together, and without NeedInitOneMoreAction
// the card keeps HaveOneMoreAction beyond the end of this command.
void BattleCard::BaseCommandClickEnd()
{
    Card* card = m_CardInfo.Get();
    if (!card->NeedInitOneMoreAction)
        return;
    card->NeedInitOneMoreAction = false;
    card->HaveOneMoreAction = false;
}

// A target may stand at the same position or one step away: position 2 reaches 1, 2 and 3 but not
// 4. This needs the values of eDETAILPOS to follow the order on the field. The probability
// argument is not read.
bool BattleCard::IsValidTarget(BattleCard* ActionCard, int32_t nProbability)
{
    const int32_t mine = static_cast<int32_t>(m_eDetailPos);
    const int32_t theirs = static_cast<int32_t>(brask::Ref<BattleCard>(ActionCard)->m_eDetailPos);
    return std::abs(mine - theirs) < 2;
}

bool BattleCard::IsFindSamePosTarget(BattleCard* ActionCard)
{
    return m_eDetailPos == brask::Ref<BattleCard>(ActionCard)->m_eDetailPos;
}

// ---- Movement and overlays

namespace
{
// An ease-in-out move of the view's object to a local position.
zunda::TweenPosition* MoveTo(KestoEngine::GameObject* go, float duration, KestoEngine::Vector3 to,
                             zunda::UITweener::Method method = zunda::UITweener::Method::EaseInOut)
{
    zunda::TweenPosition* move = zunda::TweenPosition::Begin(go, duration, to);
    move->method = method;
    return move;
}
} // namespace

// A line-push card moves away by a fixed distance and gets no finish callback here. The others
// return to the place and size stored by SetOriginPos, which therefore has to be called before.
void BattleCard::BackToOrigin()
{
    if (m_LinePush)
        BackToOriginLinePush();
    else
    {
        zunda::TweenPosition* home = MoveTo(get_gameObject(), c_fAttackMoveTime, m_OriginPos);
        home->eventReceiver = get_gameObject();
        // The callback goes by name to EndBackToOrigin, which clears leftover skill effects and a
        // spent pass bonus once the card is home.
        home->callWhenFinished = Str("EndBackToOrigin");
        zunda::TweenScale* scale = zunda::TweenScale::Begin(get_gameObject(), c_fAttackMoveTime, m_OriginScale);
        scale->method = zunda::UITweener::Method::EaseInOut;
    }
    SetActiveOf(m_EnableEffect.Get(), false);
}

void BattleCard::EndBackToOrigin()
{
    Card* card = m_CardInfo.Get();
    if (card == nullptr)
        return;
    card->AllClearRemainSkillEffect();
    card->AllClearActiveSkillEffectCount();
    // The flag is set when the card itself attacks or passes. A bonus received from a pass thus
    // stays with the receiver until its own action is over and it has returned.
    if (card->MustInitIncATKByPass)
    {
        card->MustInitIncATKByPass = false;
        card->IncATKByPass = 0;
    }
}

// Moves against the rise made in SetActionOrder: the user's cards go down and the rival's up. The
// distance is added to the present position, so a second call would move the card again.
void BattleCard::BackToOriginLinePush()
{
    const float out = IsUserSide(m_Owner.Get()) ? -c_fLinePushOutDistance : c_fLinePushOutDistance;
    MoveTo(get_gameObject(), c_fMoveTime, get_transform()->get_localPosition() + KestoEngine::Vector3::up() * out);
}

void BattleCard::MoveOutTarget()
{
    KestoEngine::Vector3 to = get_transform()->get_localPosition();
    // Only y changes, and to a fixed value mirrored for the two sides, so calling this twice ends
    // at the same place.
    to.y = IsUserSide(m_Owner.Get()) ? c_fMoveOutPosY : -c_fMoveOutPosY;
    MoveTo(get_gameObject(), c_fMoveOutTime, to, zunda::UITweener::Method::Linear);
}

void BattleCard::SetOriginPos(KestoEngine::Vector3 OriginPos, KestoEngine::Vector3 OriginScale)
{
    m_OriginPos = OriginPos;
    m_OriginScale = OriginScale;
}

void BattleCard::BackToOriginActionDepthZ()
{
    // The home x and y with a z of -20, which brings the card nearer to the viewer than the cards
    // left at their normal depth.
    MoveTo(get_gameObject(), c_fAttackMoveTime, KestoEngine::Vector3(m_OriginPos.x, m_OriginPos.y, -20.0f));
}

void BattleCard::SetBounce(bool bEnable)
{
    zunda::TweenPosition* bounce = TwPosBounce.Get();
    if (bounce == nullptr)
        return;
    if (bEnable)
    {
        // A fallen card refuses to start bouncing, so callers may ask for the bounce without
        // checking; stopping it always works.
        if (m_CardInfo.Get() != nullptr && m_CardInfo->IsDie())
            return;
        bounce->from = KestoEngine::Vector3::zero();
        // The height is chosen by side: the user's cards swing between 0 and -3, the rival's
        // between 0 and -2.
        bounce->to = KestoEngine::Vector3::up() * ar_fBouncePosY[IsUserSide(m_Owner.Get()) ? 0 : 1];
        bounce->set_enabled(true);
        return;
    }
    bounce->Reset();
    bounce->set_enabled(false);
    // The tween can stop anywhere along its path, so the moved child is put back to the middle;
    // otherwise the card would rest slightly off its place.
    if (m_ParentBattleCard.Get() != nullptr)
        m_ParentBattleCard->set_localPosition(KestoEngine::Vector3::zero());
}

bool BattleCard::IsBounce()
{
    return TwPosBounce.Get() != nullptr && TwPosBounce->get_enabled();
}

// Shows or hides the ball marker, which has to exist in the prefab. When shown, its animation
// starts from the beginning instead of where it last stopped.
void BattleCard::EnableBallOwnAnim(bool bEnable)
{
    brask::Ref<KestoEngine::Transform> marker = m_ParentBallOwn.Get();
    marker->get_gameObject()->SetActive(bEnable);
    if (!bEnable)
        return;
    if (zunda::UISpriteAnimation* anim = marker->GetComponentInChildren<zunda::UISpriteAnimation>())
        anim->Reset();
}

// The flash switches itself off: the end of the fade calls EndFightFlash, so callers only start
// it. The widget is used without a null check and must be present.
void BattleCard::SetFightWhiteFlash()
{
    brask::Ref<zunda::UISprite> flash = m_FightFlash.Get();
    flash->get_gameObject()->SetActive(true);
    if (zunda::TweenAlpha* fade = TweenOn<zunda::TweenAlpha>(flash->get_gameObject()))
    {
        fade->Reset();
        fade->set_enabled(true);
        fade->Play(true);
        fade->onFinished = KeptDelegate<zunda::UITweener::OnFinished>("EndFightFlash");
    }
}

void BattleCard::EndFightFlash(zunda::UITweener* /*tween*/)
{
    SetActiveOf(m_FightFlash.Get(), false);
}

// Works like the white flash, but a sprite animation ends it through EndFightBrokenFlash. If the
// SprAnimEffect child is missing, nothing calls that method and the object stays visible.
void BattleCard::SetFightBrokenFlash()
{
    brask::Ref<KestoEngine::GameObject> flash = m_BrokenFlash.Get();
    flash->SetActive(true);
    if (UISpriteAnimationInstant* anim =
            ComponentAt<UISpriteAnimationInstant>(flash->get_transform(), {"SprAnimEffect"}))
    {
        anim->set_OnFinished(ActionOf(this, "EndFightBrokenFlash"));
        anim->Reset();
    }
}

void BattleCard::EndFightBrokenFlash()
{
    if (m_BrokenFlash.Get() != nullptr)
        m_BrokenFlash->SetActive(false);
}

// The animation's end hides the overlay through EndCollabo, so switching it on is enough. The flag
// picks one of two support texts, and the overlay itself has to exist.
void BattleCard::SetCollabo(bool bEnable, bool bIsSamePosInTargetList)
{
    brask::Ref<KestoEngine::Transform> overlay = m_ParentCollabo.Get();
    overlay->get_gameObject()->SetActive(bEnable);
    if (UISpriteAnimationInstant* anim = ComponentAt<UISpriteAnimationInstant>(overlay.Get(), {"SprCollabo"}))
    {
        anim->set_OnFinished(ActionOf(this, "EndCollabo"));
        anim->Reset();
    }
    if (zunda::UILabel* label = ComponentAt<zunda::UILabel>(overlay.Get(), {"LabelCollabo"}))
        label->set_text(
            services::GetText(Str(bIsSamePosInTargetList ? "ui_battle_supporteffect1" : "ui_battle_supporteffect2")));
}

void BattleCard::EndCollabo()
{
    SetActiveOf(m_ParentCollabo.Get(), false);
}

void BattleCard::EndInvalidDEF()
{
    SetActiveOf(m_ParentInvalidDEF.Get(), false);
}

// The object is activated before its values are set, since a component on an object that was never
// active has not had its Awake yet. ShowBlockEffect keeps the same order.
void BattleCard::ShowPassEffect(int32_t nIncATB, int32_t nIncATK)
{
    brask::Ref<CEffectByPass> effect = m_EffectByPass.Get();
    effect->get_gameObject()->SetActive(true);
    effect->SetEffect(nIncATB, nIncATK);
}

void BattleCard::ShowBlockEffect(int32_t nDecATB)
{
    brask::Ref<CEffectByBlock> effect = m_EffectByBlock.Get();
    effect->get_gameObject()->SetActive(true);
    effect->SetEffect(nDecATB);
}

// ---- Commands

namespace
{
// The handlers' fixed log lines, each made once.
void Log(const char* line)
{
    KestoEngine::Debug::Log(uivalues::KeptName(line));
}

// The active skill row of the card's character (its main skill), or none.
Skill* MainSkillOf(Card* card)
{
    // Goes through the character's row and accepts a null card, while other methods read
    // get_ActiveSkill from the inventory card, which needs one.
    Character* row = card != nullptr ? CharInfoOf(card->data) : nullptr;
    return row != nullptr ? TableHolders::GetSkill(row->get_Skill_Main_ID()) : nullptr;
}

zunda::UITweener::OnFinished* RestartGauges()
{
    // Handed to NormalZoomOut, so the gauges run again only when the camera is back. Passing null
    // instead leaves the restart to another step, as a pass with a receiver does.
    return brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())->KeptEnd("ReStartATB");
}

// The start every handler with the preamble shares: its name in the debug log, the preamble, the
// action status and the one-more-action removed; the gauge restarted when asked.
Card* BeginCommand(BattleCard* view, const char* name, ACTIONSTATUS status, bool restartGauge)
{
    Log(name);
    view->BaseCommandClick();
    Card* card = view->m_CardInfo.Get();
    card->ActionStatus = status;
    card->RemoveOneMoreAction();
    // Attack, pass, shoot and steal reset the gauge right away. Block and wait ask for false,
    // because a block first lowers the ball owner's gauge and a wait sets a reduced gauge instead
    // of a reset one.
    if (restartGauge)
    {
        card->InitATB();
        view->UpdateATB();
    }
    return card;
}

// A block's and a wait's way back: the turn ended, the card and the targets home, the command
// backdrop dimmed and the camera out (restarting the gauges) when asked.
void BackInPlace(BattleCard* view, bool bZoom, bool bDisableBG)
{
    // Status and movement come before the zoom, so the gauges restart only after the turn has been
    // marked as ended.
    view->SetActionOrderEnd();
    view->BackToOrigin();
    if (bDisableBG)
        BackBarPanelManager::get_Instance()->DisableAllCommandBG();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    panel->TargetListBackToOrigin();
    panel->MoveOutCardsBackToOrigin();
    // Without the zoom nothing here restarts the gauges; a caller that passes false has to see to
    // that itself.
    if (bZoom)
        brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())->NormalZoomOut(RestartGauges());
    view->InitLinePushCard(false, brask::Ref<User>(view->m_Owner.Get())->m_CurrentPosition, false);
}

// The closing of a pass, a block and a wait: no action, the gauge revised and redrawn, a pending
// one-more-action consumed.
void CloseCommand(BattleCard* view)
{
    // The closing half of BeginCommand. The gauge is revised before it is redrawn, and the
    // one-more-action is used up last.
    Card* card = view->m_CardInfo.Get();
    card->ActionStatus = ACTIONSTATUS::NONE;
    card->RevisionATB();
    view->UpdateATB();
    view->BaseCommandClickEnd();
}
} // namespace

void BattleCard::BaseCommandClick()
{
    Card* card = m_CardInfo.Get();
    // The priority is renewed before SetActionOrderList, so the action order is set up with the
    // new value of this card.
    card->InitPriority();
    brask::Ref<CardPanelManager>(CardPanelManager::get_Instance())->SetActionOrderList();
    brask::Ref<BattlePanelManager> battlePanel = BattlePanelManager::get_Instance();
    battlePanel->CloseGKInfo();
    battlePanel->ShowActiveSkillInfo(false, card);
    // The log entries of the next action start a new group.
    if (BattleLogManager* log = BattleLogManager::get_Instance())
        ++log->m_nLogIndex;
}

void BattleCard::AttackBtnClick()
{
    BeginCommand(this, "AttackBtnClick", ACTIONSTATUS::ATTACK, true);
    // A result left from an earlier fight is cleared first, as the line-push path does not reach
    // the place in ExecuteAttack that writes it.
    SWFPanelManager::get_Instance()->m_bGreat = false;
    AttackOrLinePush();
}

// The same attack without BeginCommand: the action order, the one-more-action and the gauge are
// not touched at the start. In exchange it hides the command panel and records the attacker and
// the leading target for the battle panel.
void BattleCard::AutoPlayAttackBtnClick()
{
    Log("AutoPlayAttackBtnClick");
    SWFPanelManager::get_Instance()->m_bGreat = false;
    m_CardInfo->ActionStatus = ACTIONSTATUS::ATTACK;
    if (CommandPanelManager* commands = CommandPanelManager::get_Instance())
        commands->HideCommand();
    brask::Ref<BattlePanelManager> battlePanel = BattlePanelManager::get_Instance();
    battlePanel->m_AttackCard = this;
    battlePanel->m_TargetCard =
        brask::Ref<CardPanelManager>(CardPanelManager::get_Instance())->GetTargetListLeaderCard();
    AttackOrLinePush();
}

void BattleCard::AttackOrLinePush()
{
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    if (panel->m_TargetObjectList->get_Count() > 0)
    {
        ExecuteAttack();
        return;
    }
    // No one to attack: the side pushes the line forward.
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    // Winner, loser and the pushing card are stored before the scene changes to STATE_LINEMOVE, so
    // that state finds them when it begins.
    engine->set_LineWinner(m_Owner.Get());
    engine->set_LineLoser(engine->GetEnemyUser(m_Owner.Get()));
    panel->SetLinePushCard(this);
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())
        ->ChangeBattleState(eSTATE_BATTLESCENE::STATE_LINEMOVE);
}

void BattleCard::PassBtnClick()
{
    Card* card = BeginCommand(this, "PassBtnClick", ACTIONSTATUS::PASS, true);
    brask::Ref<User> side = m_Owner.Get();
    // Credited before the skills fire, so a skill that looks at the side's vorns already meets the
    // new balance.
    side->set_BattleVorns(side->get_BattleVorns() + c_nPassVorns);
    FireTiming(card, eSKCONDITION::SK_Con_Pass, true);
    FireTiming(card, eSKCONDITION::SK_Con_AtAction, false);
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    BattleCard* receiver = panel->GetHighestATBCard(side.Get(), this);
    // With nobody to receive the ball the pass still counts: vorns, skills and points are given,
    // but no ball moves and no bonus is granted.
    if (receiver != nullptr)
    {
        BattlePlayManager::get_Instance()->set_PassReceiveCard(receiver);
        panel->SetBallMove(this, receiver, KeptDelegate<zunda::UITweener::OnFinished>("EndBallMoveCardToCardByPass"),
                           ActionOf(this, "EndBallPass"));
        // The bonus is assigned and not added, so a second pass to the same card before it acts
        // replaces the first bonus.
        receiver->m_CardInfo->IncATKByPass = PassBonusOf(card, receiver->m_CardInfo.Get());
    }
    SetActionOrderEnd();
    SetActiveOf(m_EnableEffect.Get(), false);
    InitLinePushCard(false, side->m_CurrentPosition, true);
    BackBarPanelManager::get_Instance()->DisableAllCommandBG();
    panel->TargetListBackToOrigin();
    panel->MoveOutCardsBackToOrigin();
    // The points are a share of the PASS value with the fraction cut off.
    card->set_Point(static_cast<int32_t>(static_cast<float>(card->get_PASS()) * c_fPassPointRate));
    // With a receiver the ball's flight carries the turn on; without one the gauges start again.
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())
        ->NormalZoomOut(receiver != nullptr ? nullptr : RestartGauges());
    // The passer has used its own bonus with this action; EndBackToOrigin clears it when the card
    // is home.
    card->MustInitIncATKByPass = true;
    card->IncATKBySkillPass = false;
    CloseCommand(this);
}

// The passer gives the PASS and TEC values, the receiver the rates. Each part is cut to a whole
// number before adding: PASS 50 and TEC 40 with rates 0.11, 0.26 and 0.05 give 50 + 5 + 10 + 2 =
// 67, where rounding the sum down once would give 68.
int32_t BattleCard::PassBonusOf(Card* Passer, Card* Receiver)
{
    const int32_t pass = Passer->get_PASS();
    const int32_t tec = Passer->get_TEC();
    const float p = static_cast<float>(pass);
    return pass + static_cast<int32_t>(p * Receiver->get_IncATKByRateATKByPass()) +
           static_cast<int32_t>(static_cast<float>(tec) * Receiver->get_IncATKByRateTECByPass()) +
           static_cast<int32_t>(p * Receiver->get_RateByPassEffect());
}

void BattleCard::ShootBtnClick()
{
    Card* card = BeginCommand(this, "ShootBtnClick", ACTIONSTATUS::SHOOT, true);
    FireTiming(card, eSKCONDITION::SK_Con_Shoot, true);
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    BattleCard* ballOwner = engine->get_BallOwnCard();
    // The side to shoot at is the opponent of whoever has the ball; without a ball owner this
    // card's own side is taken as the shooting one.
    User* enemy = engine->GetEnemyUser(ballOwner != nullptr ? ballOwner->m_Owner.Get() : m_Owner.Get());
    BattleCard* target = panel->GetTargetListLeaderCard();
    engine->SetCounter(this, target, true);
    // Without a defender in the way the shot goes at the keeper.
    if (target == nullptr)
        target = panel->GetGKBattleCard(enemy);
    ExecuteShootSuccess(target);
    // The rest of the turn is left to the shot: unlike pass, block and wait, this handler neither
    // revises the gauge nor uses up a one-more-action here.
    card->ActionStatus = ACTIONSTATUS::NONE;
}

void BattleCard::StealBtnClick()
{
    BeginCommand(this, "StealBtnClick", ACTIONSTATUS::STEAL, true);
    SWFPanelManager::get_Instance()->m_bGreat = false;
    // The attacker and the leading target are recorded before ExecuteSteal runs, so the battle
    // panel already knows both cards when the steal is carried out.
    brask::Ref<BattlePanelManager> battlePanel = BattlePanelManager::get_Instance();
    battlePanel->m_AttackCard = this;
    battlePanel->m_TargetCard =
        brask::Ref<CardPanelManager>(CardPanelManager::get_Instance())->GetTargetListLeaderCard();
    ExecuteSteal();
}

void BattleCard::BlockBtnClick()
{
    Card* card = BeginCommand(this, "BlockBtnClick", ACTIONSTATUS::BLOCK, false);
    // Runs while the blocker's gauge is still untouched, which is why BeginCommand was told not to
    // reset it; InitATB follows straight after.
    CardPanelManager::get_Instance()->SetDecBallOwnCardATBByBlock(this);
    card->InitATB();
    UpdateATB();
    FireTiming(card, eSKCONDITION::SK_Con_AtBlock, false);
    FireTiming(card, eSKCONDITION::SK_Con_AtAction, false);
    BackInPlace(this, true, true);
    // Wipes the whole status word, including the ACTIONEND that BackInPlace has just set, so it
    // has to come after that call. A waiting card keeps its ACTIONEND.
    card->m_Status = static_cast<int32_t>(CARDSTATUS::NONE);
    CloseCommand(this);
}

void BattleCard::SkillBtnClick()
{
    Card* card = m_CardInfo.Get();
    Skill* skill = MainSkillOf(card);
    BattleAutoAIManager* autoPlay = BattleAutoAIManager::get_Instance();
    // A missing manager counts as automatic play being off, so the user still gets the popup.
    const bool autoOn = autoPlay != nullptr && autoPlay->m_EnableAuto;
    // The rival's cards and automatic play use the skill at once, because nobody would be there to
    // confirm a popup.
    if (!IsUserSide(m_Owner.Get()) || autoOn)
    {
        ActiveSkillOkBtnClick();
        return;
    }
    // The user confirms in the skill popup; closing it leaves the turn open.
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    popups->ShowSkillInfoUsePopup();
    InvenCard* held = RawOf(card->data);
    // The popup receives ActiveSkillOkBtnClick as its action, so a confirmed skill continues on
    // the same path as the automatic one.
    brask::Ref<SkillInfoPopupBehaviour>(popups->get_TransformSkillInfoUse()->GetComponent<SkillInfoPopupBehaviour>())
        ->Open(skill, static_cast<uint8_t>(held->get_MainSkLv()), held->get_Lv(), std::nullopt,
               ActionOf(this, "ActiveSkillOkBtnClick"), true, false, std::nullopt, nullptr, card);
}

void BattleCard::WaitBtnClick(bool bZoom, bool bDisableBG)
{
    BeginCommand(this, "WaitBtnClick", ACTIONSTATUS::WAIT, false);
    // The gauge is set before BackInPlace, which may start the gauges again; CloseCommand then
    // revises and redraws it.
    CardPanelManager::get_Instance()->SetHalfATBByWait(this);
    BackInPlace(this, bZoom, bDisableBG);
    CloseCommand(this);
}

// A view without this overlay ignores the call. The mark's last frame calls EndInvalidDEF, which
// hides the overlay, so switching it on is enough.
void BattleCard::SetInvalidDEF(bool bEnable)
{
    if (m_ParentInvalidDEF == nullptr)
        return;
    m_ParentInvalidDEF->get_gameObject()->SetActive(bEnable);
    if (zunda::UILabel* label = ComponentAt<zunda::UILabel>(m_ParentInvalidDEF.Get(), {"Label"}))
        label->set_text(services::GetText(Str("ui_ch_match_defense_impossible")));
    if (auto* mark = ComponentAt<zunda::UIPauseSpriteAnimation>(m_ParentInvalidDEF.Get(), {"SprInvalidDef"}))
    {
        mark->Reset();
        mark->ActionLastIndex = ActionOf(this, "EndInvalidDEF");
    }
}

bool BattleCard::IsValidActiveSkill()
{
    Skill* skill = MainSkillOf(m_CardInfo.Get());
    // The order also guards the null cases: without a card MainSkillOf gives null and the test
    // ends before m_CardInfo is used. The skill's own condition is asked last, once cost and gauge
    // are known to suffice.
    if (skill == nullptr || !IsValidSkillVorns() || !m_CardInfo->IsValidSkillATB())
        return false;
    return brask::Ref<BattleSkillManager>(BattleSkillManager::get_Instance())->IsValidActiveCondition(skill, this);
}

// The general check comes first, so a true answer means that the skill can be used now and is a
// middle shot, not merely that the card has one.
bool BattleCard::IsValidMiddleShootSkill()
{
    if (!IsValidActiveSkill())
        return false;
    Skill* active = RawOf(m_CardInfo->data)->get_ActiveSkill();
    return active != nullptr && brask::Ref<BattleSkillManager>(BattleSkillManager::get_Instance())
                                    ->IsHaveConditionSkill(active, eSKCONDITION::SK_Con_ActiveMiddleShoot);
}

// A view without a BattleAI component does nothing, and the AI then chooses no command for this
// card.
void BattleCard::StartBattleAI()
{
    if (m_BattleAI != nullptr)
        m_BattleAI->StartBattleAI(this);
}

// Makes the methods reachable by name. KeptDelegate, Invoke, callWhenFinished and functionName
// pass method names as text, so renaming a method means changing the string here and at each of
// those places together.
void BattleCard::Register(brask::ClassBuilder<BattleCard>& c)
{
    using Self = BattleCard;
    c.Name("", "BattleCard")
        .Constructor(&Self::Ctor)
        .Field("m_ParentBallOwn", &Self::m_ParentBallOwn)
        .Field("m_GoalKeeperGuard", &Self::m_GoalKeeperGuard)
        .Field("m_eDetailPos", &Self::m_eDetailPos)
        .Field("m_Owner", &Self::m_Owner)
        .Field("m_LinePush", &Self::m_LinePush)
        .Field("PassAfterLineAction", &Self::PassAfterLineAction)
        .Field("m_bCardUp", &Self::m_bCardUp)
        .Field("m_Damage", &Self::m_Damage)
        .Field("m_fFullGageSize", &Self::m_fFullGageSize)
        .Field("m_bIsGK", &Self::m_bIsGK)
        .Field("m_CardInfo", &Self::m_CardInfo)
        .Method("Awake", &Self::Awake)
        .Method("Initialize", &Self::Initialize)
        .Method("SetCardInfo", &Self::SetCardInfo)
        .Method("SetGKElement", &Self::SetGKElement)
        .Method("InitUpdateHP", &Self::InitUpdateHP)
        .Method("UpdateATB", &Self::UpdateATB)
        .Method("UpdateStatus", &Self::UpdateStatus)
        .Method("UpdateHP", &Self::UpdateHP)
        .Method("UpdateIncHP", &Self::UpdateIncHP)
        .Method("UpdateHPByTick", &Self::UpdateHPByTick)
        .Method("InitUpdateStatus", &Self::InitUpdateStatus)
        .Method("SetStatusGK", &Self::SetStatusGK)
        .Method("SetHPRedFlash", &Self::SetHPRedFlash)
        .Method("SetEnableHPRedFlash", &Self::SetEnableHPRedFlash)
        .Method("IsEnableHPRedFlash", &Self::IsEnableHPRedFlash)
        .Method("IsWillDie", &Self::IsWillDie)
        .Method("EndDamage", &Self::EndDamage)
        .Method("EndDamageCritical", &Self::EndDamageCritical)
        .Method("IsHaveCriticaled", &Self::IsHaveCriticaled)
        .Method("UpdateSkillEffectIcon", &Self::UpdateSkillEffectIcon)
        .Method("ShowReceiveSkillEffectAtCreate", &Self::ShowReceiveSkillEffectAtCreate)
        .Method("ShowRecoverHPSkillEffect", &Self::ShowRecoverHPSkillEffect)
        .Method("ShowRecoverHPSkillEffectAtCreate", &Self::ShowRecoverHPSkillEffectAtCreate)
        .Method("SetShowReceiveSkillEffect", &Self::SetShowReceiveSkillEffect)
        .Method("SetShowActiveSkillEffect", &Self::SetShowActiveSkillEffect)
        .Method("EndScaleShowSkillEffect", &Self::EndScaleShowSkillEffect)
        .Method("DestroyActiveSkillEffect", &Self::DestroyActiveSkillEffect)
        .Method("SetActionOrder", &Self::SetActionOrder)
        .Method("EndActionOrderAlpha", &Self::EndActionOrderAlpha)
        .Method("CardUpSpeechBubble", &Self::CardUpSpeechBubble)
        .Method("SetEnableSkillEffect", &Self::SetEnableSkillEffect)
        .Method("ExecuteAttack", &Self::ExecuteAttack)
        .Method("CreateAboutAttackPassiveSkill", &Self::CreateAboutAttackPassiveSkill)
        .Method("CreateBattleActiveSkillGoalKeeperGuard", &Self::CreateBattleActiveSkillGoalKeeperGuard)
        .Method("ConsumeSkillVorns", &Self::ConsumeSkillVorns)
        .Method("StartBattlePlay", &Self::StartBattlePlay)
        .Method("IsGK", &Self::IsGK)
        .Method("SetEnableTarget", &Self::SetEnableTarget)
        .Method("SetDisableTarget", &Self::SetDisableTarget)
        .Method("IsEnableTarget", &Self::IsEnableTarget)
        .Method("SetTargetEnd", &Self::SetTargetEnd)
        .Method("SetActionOrderEnd", &Self::SetActionOrderEnd)
        .Method("SetDisableBattleCardBtnMsg", &Self::SetDisableBattleCardBtnMsg)
        .Method("SetEnableTargetEffect", &Self::SetEnableTargetEffect)
        .Method("SetDisableTargetEffect", &Self::SetDisableTargetEffect)
        .Method("TargetEffect", &Self::TargetEffect)
        .Method("RewindEnableTargetEffect", &Self::RewindEnableTargetEffect)
        .Method("TargetCardClick", &Self::TargetCardClick)
        .Method("SetShowGray", &Self::SetShowGray)
        .Method("OnPress", &Self::OnPress)
        .Method("BattleCardInfoClick", &Self::BattleCardInfoClick)
        .Method("BaseCommandClickEnd", &Self::BaseCommandClickEnd)
        .Method("BackToOrigin", &Self::BackToOrigin)
        .Method("EndBackToOrigin", &Self::EndBackToOrigin)
        .Method("BackToOriginLinePush", &Self::BackToOriginLinePush)
        .Method("MoveOutTarget", &Self::MoveOutTarget)
        .Method("SetOriginPos", &Self::SetOriginPos)
        .Method("GetOriginPos", &Self::GetOriginPos)
        .Method("BackToOriginActionDepthZ", &Self::BackToOriginActionDepthZ)
        .Method("SetBounce", &Self::SetBounce)
        .Method("IsBounce", &Self::IsBounce)
        .Method("EnableBallOwnAnim", &Self::EnableBallOwnAnim)
        .Method("SetFightWhiteFlash", &Self::SetFightWhiteFlash)
        .Method("EndFightFlash", &Self::EndFightFlash)
        .Method("SetFightBrokenFlash", &Self::SetFightBrokenFlash)
        .Method("EndFightBrokenFlash", &Self::EndFightBrokenFlash)
        .Method("SetCollabo", &Self::SetCollabo)
        .Method("EndCollabo", &Self::EndCollabo)
        .Method("EndInvalidDEF", &Self::EndInvalidDEF)
        .Method("ShowPassEffect", &Self::ShowPassEffect)
        .Method("ShowBlockEffect", &Self::ShowBlockEffect)
        .Method("BaseCommandClick", &Self::BaseCommandClick)
        .Method("AttackBtnClick", &Self::AttackBtnClick)
        .Method("AutoPlayAttackBtnClick", &Self::AutoPlayAttackBtnClick)
        .Method("PassBtnClick", &Self::PassBtnClick)
        .Method("ShootBtnClick", &Self::ShootBtnClick)
        .Method("StealBtnClick", &Self::StealBtnClick)
        .Method("BlockBtnClick", &Self::BlockBtnClick)
        .Method("SkillBtnClick", &Self::SkillBtnClick)
        .Method("WaitBtnClick", &Self::WaitBtnClick)
        .Method("SetInvalidDEF", &Self::SetInvalidDEF)
        .Method("IsValidSkillVorns", &Self::IsValidSkillVorns)
        .Method("IsValidActiveSkill", &Self::IsValidActiveSkill)
        .Method("IsValidMiddleShootSkill", &Self::IsValidMiddleShootSkill)
        .Method("StartBattleAI", &Self::StartBattleAI)
        .Method("SetCritical", &Self::SetCritical)
        .Method("SetCreateCritical", &Self::SetCreateCritical)
        .Method("IsCriticaled", &Self::IsCriticaled)
        .Method("SetAttackDamage", &Self::SetAttackDamage)
        .Method("SetStealDamage", &Self::SetStealDamage)
        .Method("SetShootDamage", &Self::SetShootDamage)
        .Method("SetMiddleShootDamage", &Self::SetMiddleShootDamage)
        .Method("SetDamageByAttack", &Self::SetDamageByAttack)
        .Method("SetDamageBySteal", &Self::SetDamageBySteal)
        .Method("ExecuteSteal", &Self::ExecuteSteal)
        .Method("AutoPlayStealBtnClick", &Self::AutoPlayStealBtnClick)
        .Method("SetMinimumHPFromGreat", &Self::SetMinimumHPFromGreat)
        .Method("DecreaseHPByDamage", &Self::DecreaseHPByDamage)
        .Method("EndActionDecrease", &Self::EndActionDecrease)
        .Method("InitLinePushCard", &Self::InitLinePushCard)
        .Method("AutoPlayPassBtnClick", &Self::AutoPlayPassBtnClick)
        .Method("BallPassMove", &Self::BallPassMove)
        .Method("SetReceiveBall", &Self::SetReceiveBall)
        .Method("EndBallMoveCardToCardByPass", &Self::EndBallMoveCardToCardByPass)
        .Method("EndReceiveCardBounce", &Self::EndReceiveCardBounce)
        .Method("EndBallPass", &Self::EndBallPass)
        .Method("KickOffPassBtnClick", &Self::KickOffPassBtnClick)
        .Method("EndKickOff", &Self::EndKickOff)
        .Method("EndKickOffZoomOut", &Self::EndKickOffZoomOut)
        .Method("VaildLongPass", &Self::VaildLongPass)
        .Method("AutoPlayLongPassBtnClick", &Self::AutoPlayLongPassBtnClick)
        .Method("SetBackBeforeLongPass", &Self::SetBackBeforeLongPass)
        .Method("SetLongPassMove", &Self::SetLongPassMove)
        .Method("SetLongPassReceiveBall", &Self::SetLongPassReceiveBall)
        .Method("PlayShootBtnClickBySkill", &Self::PlayShootBtnClickBySkill)
        .Method("ExecuteShootSuccess", &Self::ExecuteShootSuccess)
        .Method("MiddleShootBtnClick", &Self::MiddleShootBtnClick)
        .Method("AutoPlayMiddleShootBtnClick", &Self::AutoPlayMiddleShootBtnClick)
        .Method("ExecuteMiddleShootSuccess", &Self::ExecuteMiddleShootSuccess)
        .Method("AddTempGKBattleCard", &Self::AddTempGKBattleCard)
        .Method("SetBackBeforeShoot", &Self::SetBackBeforeShoot)
        .Method("SetShootMove", &Self::SetShootMove)
        .Method("IsValidActiveGoalKeeperGuard", &Self::IsValidActiveGoalKeeperGuard)
        .Method("GetActiveGoalKeeperGuard", &Self::GetActiveGoalKeeperGuard)
        .Method("SetEnableActiveGoalKeeperGuard", &Self::SetEnableActiveGoalKeeperGuard)
        .Method("GoalKeeperGuardClick", &Self::GoalKeeperGuardClick)
        .Method("InitGoalKeeperGuard", &Self::InitGoalKeeperGuard)
        .Method("SetEnemyGKActiveGuard", &Self::SetEnemyGKActiveGuard)
        .Method("ActiveSkillOkBtnClick", &Self::ActiveSkillOkBtnClick)
        .Method("TargetSkillEndZoomOutAction", &Self::TargetSkillEndZoomOutAction)
        .Method("NonTargetSkillEndZoomOutAction", &Self::NonTargetSkillEndZoomOutAction)
        .Method("SkillTargetSelectClick", &Self::SkillTargetSelectClick)
        .Method("EndShowSkillEffect", &Self::EndShowSkillEffect)
        .Method("EndShowAutoPlaySkillEffect", &Self::EndShowAutoPlaySkillEffect)
        .Method("ActionEndShowEffectBar", &Self::ActionEndShowEffectBar)
        .Method("EndBallMoveCardToCardByLinePushCard", &Self::EndBallMoveCardToCardByLinePushCard)
        .Method("EndBallPassByLinePush", &Self::EndBallPassByLinePush);
}
} // namespace game
