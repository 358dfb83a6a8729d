#pragma once
// The script world of the UI benchmarks, started once as the player starts the script runtime,
// and the rect-transform objects they build their canvases from.
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/FrameManagers.h"

inline void StartScriptWorldOnce()
{
    static const bool started = [] {
        StartEngineClassesWithMessagesOnce();
        InitializeScriptingBackend();
        StartEngineScriptManager();
        Scripting::InstallScriptMessagesIntoBindings();
        InstallFrameManagers();
        return true;
    }();
    (void)started;
}

// A new 200 x 100 rect-transform object under `parent` (none: a root).
inline KestoEngine::RectTransform* NewUIElement(const char* name, KestoEngine::GameObject* parent)
{
    KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New(name));
    auto* rect =
        static_cast<KestoEngine::RectTransform*>(go->AddComponent(KestoEngine::TypeOf<KestoEngine::RectTransform>()));
    if (parent != nullptr)
        rect->SetParent(parent->get_transform(), false);
    rect->set_sizeDelta(KestoEngine::Vector2(200, 100));
    return rect;
}
