/*
 * Runs each skill presentation as a chain of start, timed wait and finishing step. StartCut fills
 * a bar and leaves its length in CardMoveTime, which the caller hands straight to a coroutine;
 * after the wait the coroutine calls the parameterless step of the same name, which passes control
 * on. The full presentation halts between its halves until StartSkillEffect is called, while the
 * effect bar may run on into a second cut for the keeper. The chains share one set of fields, so a
 * callback must stay in place until its chain has used it.
 */
#include "game/battle-ui/SkillPanelManager.h"

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/CBattleSkill.h"
#include "game/core/CSoundManager.h"
#include "game/core/GameActions.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/skills/BattleSkillManager.h"
#include "game/tables/SkillTables.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
brask::Ref<SkillPanelManager> SkillPanelManager::s_Instance;

namespace
{
// The voice indices a skill cut picks from.
constexpr int32_t kFirstSkillVoice = 1;
constexpr int32_t kLastSkillVoice = 2;

CBattleSkill* CutUnder(KestoEngine::Transform* holder, const char* name)
{
    // A missing holder, child or component gives null, and callers treat that as having no bar to
    // play.
    if (holder == nullptr)
        return nullptr;
    KestoEngine::Transform* child = holder->Find(brask::String::New(name));
    return child != nullptr ? child->GetComponent<CBattleSkill>() : nullptr;
}

// The card's main skill row (the keeper's active skill).
Skill* ActiveSkillOf(BattleCard* view)
{
    // Null at any link, from the view to the character row, ends in a null skill, which StartCut
    // accepts.
    Card* card = view != nullptr ? view->get_m_CardInfo() : nullptr;
    Character* row = card != nullptr ? CharInfoOf(card->data) : nullptr;
    return row != nullptr ? TableHolders::GetSkill(row->get_Skill_Main_ID()) : nullptr;
}
} // namespace

void SkillPanelManager::Awake()
{
    s_Instance = this;
    m_transform = get_transform();
    // The parent is looked up while it is still active and then hidden, so nothing shows until the
    // first left cut switches it on.
    ParentSkillCards = m_transform->Find(brask::String::New("BattleSkillCards"));
    if (ParentSkillCards.Get() != nullptr)
        ParentSkillCards->get_gameObject()->SetActive(false);
}

void SkillPanelManager::OnDestroy()
{
    // Clears the instance only if it is still this panel; one that has registered itself since
    // then stays reachable.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

CBattleSkill* SkillPanelManager::LeftCut()
{
    return CutUnder(ParentLeftBattleSkillCard.Get(), "BattleSkill");
}

CBattleSkill* SkillPanelManager::RightCut()
{
    return CutUnder(ParentRightBattleSkillCard.Get(), "BattleSkillReverse");
}

// Prepares one bar, starts its voice and leaves the time to wait in CardMoveTime. Callers must
// read that field after this call, because before it the field still holds the previous cut's
// time.
void SkillPanelManager::StartCut(bool left, BattleCard* card, Skill* skill)
{
    KestoEngine::Transform* holder = left ? ParentLeftBattleSkillCard.Get() : ParentRightBattleSkillCard.Get();
    // 1. The keeper's bar follows an acting card's bar while the parent is still shown.
    if (left && ParentSkillCards.Get() != nullptr)
        ParentSkillCards->get_gameObject()->SetActive(true);
    if (holder != nullptr)
        holder->get_gameObject()->SetActive(true);
    CBattleSkill* cut = left ? LeftCut() : RightCut();
    if (cut == nullptr)
    {
        // Without a bar the wait becomes zero, so the caller's coroutine still runs and its
        // callback is not lost.
        CardMoveTime = 0.0f;
        return;
    }
    // 2.
    Card* info = card != nullptr ? card->get_m_CardInfo() : nullptr;
    // The index is also read back by EndShowEffectBar to find out which skill was shown; 0 marks a
    // cut without a skill. Both fields are set before the effect is started on them.
    cut->SkillIndex = skill != nullptr ? skill->get_Sk_ID() : 0;
    cut->SkillCard = info;
    cut->SetBattleSkillEffect();
    // 3.
    if (CSoundManager* sounds = CSoundManager::get_Instance(); sounds != nullptr && info != nullptr)
        sounds->PlayBattleSkill(RawOf(info->data)->get_SoundID(), kFirstSkillVoice, kLastSkillVoice,
                                StringAction::Create(this, left ? "SkillSpeechBubbleLeft" : "SkillSpeechBubbleRight"),
                                true);
    // 4.
    CardMoveTime = cut->CardMoveTotalTime;
}

void SkillPanelManager::SkillSpeechBubbleLeft(brask::String* SoundName)
{
    // Called back by the voice playback with the sound's name. The bar is looked up afresh, and
    // without a scene or a bar no bubble is made.
    BattleSceneManager* scene = BattleSceneManager::get_Instance();
    CBattleSkill* cut = LeftCut();
    if (scene != nullptr && cut != nullptr)
        scene->CreateSpeechBubble2(cut->m_BubbleParent.Get(), 0.0f, 0.0f, true, SoundName);
}

void SkillPanelManager::SkillSpeechBubbleRight(brask::String* SoundName)
{
    BattleSceneManager* scene = BattleSceneManager::get_Instance();
    CBattleSkill* cut = RightCut();
    if (scene != nullptr && cut != nullptr)
        scene->CreateSpeechBubble2(cut->m_BubbleParent.Get(), 0.0f, 0.0f, true, SoundName);
}

void SkillPanelManager::SetShowSkillEffect(BattleCard* SkillActionCard, Skill* SkillInfo, OnFinished* EndZoomOut,
                                           System::Action* EndSkill)
{
    StartCut(true, SkillActionCard, SkillInfo);
    m_SkillData = SkillInfo;
    EndZoomOutAction = EndZoomOut;
    EndSkillDirectionAction = EndSkill;
    // The time is passed by value, so a later cut that changes CardMoveTime does not alter a wait
    // already under way.
    StartCoroutine(ShowDirection(CardMoveTime));
}

brask::Enumerator SkillPanelManager::ShowDirection(float fDelay)
{
    co_yield KestoEngine::WaitForSeconds::New(fDelay);
    ShowDirection();
}

void SkillPanelManager::ShowDirection()
{
    // The local reference keeps the callback alive during the call even if a new presentation
    // replaces the field. Without a scene manager there is no zoom, so the callback is run
    // directly with a null tween and the sequence still moves on.
    brask::Ref<OnFinished> end = EndZoomOutAction;
    if (BattleSceneManager* scene = BattleSceneManager::get_Instance())
        scene->NormalZoomOut(end.Get());
    else if (end.Get() != nullptr)
        end->Invoke(nullptr);
}

void SkillPanelManager::StartSkillEffect()
{
    // Two separate coroutines: the icon refresh has no wait ahead of it, while the end step counts
    // its own pause.
    StartCoroutine(ShowSkillEffect());
    StartCoroutine(EndDirection());
}

brask::Enumerator SkillPanelManager::ShowSkillEffect()
{
    if (CardPanelManager* cards = CardPanelManager::get_Instance())
        if (BattleInfo* info = BattleInfo::get_Instance())
        {
            brask::Ref<CardPanelManager> keep = cards;
            keep->ShowSkillEffect(info->get_UserPlayer());
            keep->ShowSkillEffect(info->get_RivalPlayer());
        }
    co_yield nullptr;
}

float SkillPanelManager::EffectPause()
{
    Skill* skill = m_SkillData.Get();
    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    // A missing skill or manager falls back to the short pause, so the end callback is still
    // reached.
    if (skill == nullptr || skills == nullptr || !skills->IsActiveEffectSkill(skill))
        return c_fOneSkillEffectTime;
    return BattleSkillManager::IsTargetActiveSkill(skill) ? c_fOneSkillEffectTime : c_fOneSkillEffectDelayTime;
}

brask::Enumerator SkillPanelManager::EndDirection()
{
    co_yield KestoEngine::WaitForSeconds::New(EffectPause());
    if (brask::Ref<System::Action> end = EndSkillDirectionAction; end.Get() != nullptr)
        end->Invoke();
    InitSkillCards();
}

void SkillPanelManager::InitSkillCards()
{
    if (ParentSkillCards.Get() == nullptr)
        return;
    // Switches off the children one by one but not the parent itself; StartCut turns its holder on
    // again for the next cut.
    for (int32_t i = 0; i < ParentSkillCards->get_childCount(); ++i)
        ParentSkillCards->GetChild(i)->get_gameObject()->SetActive(false);
}

void SkillPanelManager::SetShowSkillEffectBar(BattleCard* SkillActionCard, Skill* SkillInfo,
                                              System::Action* _EndShowEffectBar)
{
    StartCut(true, SkillActionCard, SkillInfo);
    // Stored before the coroutine starts, since the finishing step takes the callback from this
    // field. m_SkillData is not written on this path.
    EndShowEffectBarAction = _EndShowEffectBar;
    StartCoroutine(EndShowEffectBar(CardMoveTime));
}

brask::Enumerator SkillPanelManager::EndShowEffectBar(float fDelay)
{
    co_yield KestoEngine::WaitForSeconds::New(fDelay);
    EndShowEffectBar();
}

// Decides whether the keeper answers the shot before the caller gets control back. If so, the
// callback waits for the second bar: with a cut of 2.0 s and a keeper's bar of 1.5 s it runs after
// about 3.5 s.
void SkillPanelManager::EndShowEffectBar()
{
    // a.
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    CardPanelManager* cards = CardPanelManager::get_Instance();
    brask::Ref<BattleCard> keeper;
    // The defending side is the enemy of the ball owner's side. If any link is missing, keeper
    // stays null and the callback runs without a second bar.
    if (engine != nullptr && cards != nullptr)
        if (BattleCard* owner = engine->get_BallOwnCard())
            if (User* defending = engine->GetEnemyUser(brask::Ref<BattleCard>(owner)->m_Owner.Get()))
                keeper = cards->GetGKBattleCard(defending);
    // b.
    CBattleSkill* cut = LeftCut();
    // The skill is taken from the bar because m_SkillData belongs to the full presentation and may
    // hold another skill.
    brask::Ref<Skill> shown = cut != nullptr ? TableHolders::GetSkill(cut->SkillIndex) : nullptr;
    // c.
    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    if (shown.Get() != nullptr && skills != nullptr && keeper.Get() != nullptr &&
        skills->IsHaveConditionSkill(shown.Get(), eSKCONDITION::SK_Con_ActiveShoot) && keeper->get_GoalKeeperGuard())
    {
        // Returns without running the callback, which stays stored for
        // EndShowGoalKeeperGuardEffectBar; running it here too would call it twice.
        SetShowGoalKeeperGuardSkillEffectBar(keeper.Get(), ActiveSkillOf(keeper.Get()));
        return;
    }
    // d.
    if (brask::Ref<System::Action> end = EndShowEffectBarAction; end.Get() != nullptr)
        end->Invoke();
    // The guard is reset after the callback, so the callback still sees it as it was.
    if (keeper.Get() != nullptr)
        keeper->InitGoalKeeperGuard();
}

void SkillPanelManager::SetShowGoalKeeperGuardSkillEffectBar(BattleCard* GoalKeeperGuardActionCard, Skill* SkillData)
{
    // Overwrites CardMoveTime with the right bar's time but leaves EndShowEffectBarAction alone,
    // as the pending callback is still needed.
    StartCut(false, GoalKeeperGuardActionCard, SkillData);
    StartCoroutine(EndShowGoalKeeperGuardEffectBar(CardMoveTime));
}

brask::Enumerator SkillPanelManager::EndShowGoalKeeperGuardEffectBar(float fDelay)
{
    co_yield KestoEngine::WaitForSeconds::New(fDelay);
    EndShowGoalKeeperGuardEffectBar();
}

void SkillPanelManager::EndShowGoalKeeperGuardEffectBar()
{
    if (brask::Ref<System::Action> end = EndShowEffectBarAction; end.Get() != nullptr)
        end->Invoke();
}

void SkillPanelManager::Register(brask::ClassBuilder<SkillPanelManager>& c)
{
    using Self = SkillPanelManager;
    // Methods used as callbacks by name, such as the speech bubble pair, must keep the same
    // spelling here. Overload<void()> picks the finishing step, since the coroutine that waits for
    // it has the same name.
    c.Name("", "SkillPanelManager")
        .Field("m_transform", &Self::m_transform)
        .Field("ParentSkillCards", &Self::ParentSkillCards)
        .Field("ParentLeftBattleSkillCard", &Self::ParentLeftBattleSkillCard)
        .Field("ParentRightBattleSkillCard", &Self::ParentRightBattleSkillCard)
        .Field("CardMoveTime", &Self::CardMoveTime)
        .Field("m_SkillData", &Self::m_SkillData)
        .Field("EndZoomOutAction", &Self::EndZoomOutAction)
        .Field("EndSkillDirectionAction", &Self::EndSkillDirectionAction)
        .Field("EndShowEffectBarAction", &Self::EndShowEffectBarAction)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("SetShowSkillEffect", &Self::SetShowSkillEffect)
        .Method("StartSkillEffect", &Self::StartSkillEffect)
        .Method("SetShowSkillEffectBar", &Self::SetShowSkillEffectBar)
        .Method("SetShowGoalKeeperGuardSkillEffectBar", &Self::SetShowGoalKeeperGuardSkillEffectBar)
        .Method("InitSkillCards", &Self::InitSkillCards)
        .Method("SkillSpeechBubbleLeft", &Self::SkillSpeechBubbleLeft)
        .Method("SkillSpeechBubbleRight", &Self::SkillSpeechBubbleRight)
        .Method("ShowDirection", brask::Overload<void()>(&Self::ShowDirection))
        .Method("EndShowEffectBar", brask::Overload<void()>(&Self::EndShowEffectBar))
        .Method("EndShowGoalKeeperGuardEffectBar", brask::Overload<void()>(&Self::EndShowGoalKeeperGuardEffectBar));
}
} // namespace game
