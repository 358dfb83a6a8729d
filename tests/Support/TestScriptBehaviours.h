#pragma once
// Script behaviours for tests and benchmarks: the script manager over the engine's and the game's
// assemblies (StartEngineScriptManager, MonoManager_Brask.h), and a script behaviour of a given
// class added to a game object.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/MonoManager_Brask.h"

// A script behaviour of `klass`, enabled as asked before it joins `go`, bound to its class and
// awoken with `mode`.
inline ZedaDurerurod* AddScriptBehaviour(GameObject* go, ScriptingClass* klass, bool enabled, AwakeFromLoadMode mode)
{
    ZedaDurerurod* behaviour = static_cast<ZedaDurerurod*>(Object::Produce(ClassID(ZedaDurerurod)));
    behaviour->Reset();
    behaviour->SetEnabled(enabled);
    GameObject::AddComponentInternal(*go, *behaviour);
    behaviour->SetClass(klass, nullptr);
    behaviour->AwakeFromLoad(mode);
    return behaviour;
}
