#pragma once
// Small steps the presentation sequences share: delegates by method name, switching a component's
// object on and off, playing a tween from its start, and which side a user or a card view is on.
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Component;
class GameObject;
class Transform;
} // namespace KestoEngine

namespace game
{
class BattleCard;
class User;

namespace steps
{
// A delegate calling the named method of `target` without arguments.
System::Action* ActionOf(brask::Object* target, const char* method);
// A tween end callback calling the named one-argument method of `target`.
zunda::UITweener::OnFinished* FinishedOf(brask::Object* target, const char* method);
// Switches the component's object on or off (raises the null-reference error for a missing one).
void SetActive(KestoEngine::Component* component, bool active);
void SetActive(KestoEngine::GameObject* object, bool active);
// Plays forward, then resets to the start (the tween runs again from its beginning).
void PlayFromStart(zunda::UITweener* tween);
// The named child of `parent` (null when there is none; the parent must exist).
KestoEngine::Transform* Child(KestoEngine::Transform* parent, const char* name);
// The named child, raising the null-reference error when it is missing (a scene fault).
KestoEngine::Transform* RequiredChild(KestoEngine::Transform* parent, const char* name);
// The player's own side (BattleInfo's UserPlayer).
bool IsUserSide(User* side);
// The card view belongs to the player's side.
bool IsUserCard(BattleCard* card);
// Calls an end action once when it is set.
void Invoke(System::Action* action);
// The card view recorded a critical in this action or its card was hit critically.
bool WasCritical(BattleCard* card);
// The critical entries of a clash: with A the card panel's acting card and W its owner, one
// LOG_Critical for the enemy of W when A was critical (`withActing`), then one for W when any card
// view of the target list was, however many.
void LogClashCriticals(bool withActing);
} // namespace steps
} // namespace game
