/*
 * Fills in four delegate classes that carry arguments, so native code can call a method of a
 * script object through a typed signature. Create looks the method up by name on the target's
 * runtime class and binds the two into a delegate; Invoke packs its arguments into a pointer array
 * for DynamicInvoke. Register describes each class to the object model, and the function at the
 * end requests each class once.
 */
#include "game/core/GameActions.h"

#include "scripting-api/audio/AudioSource.h" // AudioClip
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
void StringAction::Invoke(brask::String* value)
{
    // An object argument goes into its slot as the reference itself, not as the address of the
    // local variable.
    void* args[] = {value};
    DynamicInvoke(args);
}

StringAction* StringAction::Create(brask::Object* target, const char* methodName)
{
    // The target must not be null, since its class is read here. The 1 is the parameter count the
    // named method must have.
    BraskMethod* method = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<StringAction*>(System::MulticastDelegate::Create(StaticClass(), target, method));
}

void StringAction::Register(brask::ClassBuilder<StringAction>& c)
{
    c.Name("System", "Action`1")
        .GenericArgument(brask::ClassOf<brask::String>())
        .Method("Invoke", &StringAction::Invoke);
}

void StringAudioClipAction::Invoke(brask::String* name, KestoEngine::AudioClip* clip)
{
    void* args[] = {name, clip};
    DynamicInvoke(args);
}

StringAudioClipAction* StringAudioClipAction::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* method = brask_class_get_method_from_name(target->GetClass(), methodName, 2);
    return static_cast<StringAudioClipAction*>(System::MulticastDelegate::Create(StaticClass(), target, method));
}

void StringAudioClipAction::Register(brask::ClassBuilder<StringAudioClipAction>& c)
{
    // Generic arguments are added in the order of Invoke's parameters: string, then AudioClip.
    c.Name("System", "Action`2")
        .GenericArgument(brask::ClassOf<brask::String>())
        .GenericArgument(brask::ClassOf<KestoEngine::AudioClip>())
        .Method("Invoke", &StringAudioClipAction::Invoke);
}

void GameObjectAction::Invoke(KestoEngine::GameObject* go)
{
    void* args[] = {go};
    DynamicInvoke(args);
}

GameObjectAction* GameObjectAction::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* method = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<GameObjectAction*>(System::MulticastDelegate::Create(StaticClass(), target, method));
}

void GameObjectAction::Register(brask::ClassBuilder<GameObjectAction>& c)
{
    c.Name("System", "Action`1")
        .GenericArgument(brask::ClassOf<KestoEngine::GameObject>())
        .Method("Invoke", &GameObjectAction::Invoke);
}

void IntAction::Invoke(int32_t value)
{
    // An int is a value type, so the slot holds its address. The parameter outlives the call,
    // which keeps that address valid throughout DynamicInvoke.
    void* args[] = {&value};
    DynamicInvoke(args);
}

IntAction* IntAction::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* method = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<IntAction*>(System::MulticastDelegate::Create(StaticClass(), target, method));
}

void IntAction::Register(brask::ClassBuilder<IntAction>& c)
{
    c.Name("System", "Action`1").GenericArgument(brask::ClassOf<int32_t>()).Method("Invoke", &IntAction::Invoke);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGameActionsClasses()
{
    brask::ClassOf<StringAction>();
    brask::ClassOf<StringAudioClipAction>();
    brask::ClassOf<GameObjectAction>();
    brask::ClassOf<IntAction>();
}
} // namespace game
