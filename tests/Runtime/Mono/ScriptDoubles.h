#pragma once
// Script classes of the engine library that the script components name, as test doubles in the
// engine image, and the script manager set up over them.
#include "scripting-api/core/Object.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
#define KESTO_TEST_SCRIPT_CLASS(Type, Parent) \
    class Type : public Parent \
    { \
        BRASK_CLASS(Type, Parent) \
    };
KESTO_TEST_SCRIPT_CLASS(Component, Object)
KESTO_TEST_SCRIPT_CLASS(Behaviour, Component)
KESTO_TEST_SCRIPT_CLASS(ZedaDurerurod, Behaviour)
KESTO_TEST_SCRIPT_CLASS(ScriptableObject, Object)
KESTO_TEST_SCRIPT_CLASS(Texture, Object)
KESTO_TEST_SCRIPT_CLASS(RenderTexture, Texture)
KESTO_TEST_SCRIPT_CLASS(TextAsset, Object)
KESTO_TEST_SCRIPT_CLASS(Collision, brask::Object)
// Same name as an engine class, but not a script Object: it does not stand for the engine class.
KESTO_TEST_SCRIPT_CLASS(NamedObject, brask::Object)
} // namespace KestoEngine

namespace KestoEngine::Audio
{
// Found only in the audio namespace.
KESTO_TEST_SCRIPT_CLASS(MonoScript, KestoEngine::TextAsset)
} // namespace KestoEngine::Audio

class MonoManager;
// Produces the script manager over the engine and game images, fills it and puts it in slot 5.
MonoManager* MakeScriptManager();
void DestroyScriptManager(MonoManager* manager);
// Registers the engine classes and the script doubles once.
void SetUpScriptTests();
