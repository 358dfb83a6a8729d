/*
 * Gives the battle's presentation code a set of one-step helpers: callbacks made from method
 * names, object switching, tween restarts, child lookup, side tests and the logging of critical
 * hits. The helpers keep no state of their own and fetch the battle singletons on each call, so
 * those must exist by the time a side is tested or a clash is logged. The side tests build on each
 * other, from card to owner to player, and the clash log relies on the critical test.
 */
#include "game/battle-ui/SequenceSteps.h"

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/core/UIValues.h" // KeptName
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/BattleCard.h"
#include "game/match/User.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game::steps
{
System::Action* ActionOf(brask::Object* target, const char* method)
{
    // The method is looked up by name with zero parameters, so the compiler does not notice when a
    // method is renamed at only one end.
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), target, brask_class_get_method_from_name(target->GetClass(), method, 0)));
}

zunda::UITweener::OnFinished* FinishedOf(brask::Object* target, const char* method)
{
    return zunda::UITweener::OnFinished::Create(target, method);
}

void SetActive(KestoEngine::Component* component, bool active)
{
    brask::Ref<KestoEngine::GameObject>(brask::Ref<KestoEngine::Component>(component)->get_gameObject())
        ->SetActive(active);
}

void SetActive(KestoEngine::GameObject* object, bool active)
{
    brask::Ref<KestoEngine::GameObject>(object)->SetActive(active);
}

void PlayFromStart(zunda::UITweener* tween)
{
    brask::Ref<zunda::UITweener> t = tween;
    t->Play(true);
    t->Reset();
}

KestoEngine::Transform* Child(KestoEngine::Transform* parent, const char* name)
{
    return brask::Ref<KestoEngine::Transform>(parent)->Find(uivalues::KeptName(name));
}

KestoEngine::Transform* RequiredChild(KestoEngine::Transform* parent, const char* name)
{
    KestoEngine::Transform* child = Child(parent, name);
    // Touching the missing child raises the runtime's null-reference error.
    return brask::Ref<KestoEngine::Transform>(child)->get_transform();
}

bool IsUserSide(User* side)
{
    // A null side answers false before BattleInfo is touched; otherwise identity decides, so both
    // must be the same User object.
    return side != nullptr && side == static_cast<User*>(BattleInfo::get_Instance()->get_UserPlayer());
}

bool IsUserCard(BattleCard* card)
{
    return IsUserSide(brask::Ref<BattleCard>(card)->m_Owner.Get());
}

void Invoke(System::Action* action)
{
    if (action != nullptr)
        action->Invoke();
}
bool WasCritical(BattleCard* card)
{
    brask::Ref<BattleCard> view = card;
    // The view's own record is asked first; the card's data is touched only when that says no.
    return view->IsHaveCriticaled() || brask::Ref<Card>(view->m_CardInfo)->AttackedCritical;
}

void LogClashCriticals(bool withActing)
{
    brask::Ref<CardPanelManager> cards = CardPanelManager::get_Instance();
    brask::Ref<BattleLogManager> log = BattleLogManager::get_Instance();
    brask::Ref<BattleCard> acting = cards->m_BattleActionCard;
    User* side = acting->m_Owner.Get();
    if (withActing && WasCritical(acting.Get()))
        log->CreateLog(nullptr, brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->GetEnemyUser(side),
                       eBATTLELOG::LOG_Critical, 0, 0, 0);
    CardPanelManager::GameObjectList* targets = cards->m_TargetObjectList.Get();
    for (int32_t i = 0; i < targets->get_Count(); ++i)
    {
        BattleCard* view = brask::Ref<KestoEngine::GameObject>(targets->get_Item(i))->GetComponent<BattleCard>();
        if (view != nullptr && WasCritical(view))
        {
            log->CreateLog(nullptr, side, eBATTLELOG::LOG_Critical, 0, 0, 0);
            // With three targets of which the second and third were critical, the loop returns at
            // i = 1 and writes one entry.
            return;
        }
    }
}
} // namespace game::steps
