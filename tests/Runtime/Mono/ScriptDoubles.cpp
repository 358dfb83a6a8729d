#include "tests/Runtime/Mono/ScriptDoubles.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/ManagerContextLoading.h"
#include "Runtime/Mono/PlaceholderClasses.h"
#include "tests/Support/TestScriptBehaviours.h"

namespace KestoEngine
{
#define KESTO_TEST_SCRIPT_REGISTER(Type, NameSpace) \
    void Type::Register(brask::ClassBuilder<Type>& c) \
    { \
        c.Name(NameSpace, #Type, brask::kEngineImage); \
    }
KESTO_TEST_SCRIPT_REGISTER(Component, "KestoEngine")
KESTO_TEST_SCRIPT_REGISTER(Behaviour, "KestoEngine")
KESTO_TEST_SCRIPT_REGISTER(ZedaDurerurod, "KestoEngine")
KESTO_TEST_SCRIPT_REGISTER(ScriptableObject, "KestoEngine")
KESTO_TEST_SCRIPT_REGISTER(Texture, "KestoEngine")
KESTO_TEST_SCRIPT_REGISTER(RenderTexture, "KestoEngine")
KESTO_TEST_SCRIPT_REGISTER(TextAsset, "KestoEngine")
KESTO_TEST_SCRIPT_REGISTER(Collision, "KestoEngine")
KESTO_TEST_SCRIPT_REGISTER(NamedObject, "KestoEngine")
namespace Audio
{
KESTO_TEST_SCRIPT_REGISTER(MonoScript, "KestoEngine.Audio")
}
} // namespace KestoEngine

void SetUpScriptTests()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    brask_init("BRASK Root Domain");
    RegisterClass_MonoManager();
    RegisterClass_MonoScript();
    RegisterClass_ZedaDurerurod();
    Object::InitializeAllClasses();
    ManagerContextInitializeClasses();
    GameObject::InitializeMessageIdentifiers();
    KestoEngine::Object::StaticClass();
    KestoEngine::ZedaDurerurod::StaticClass();
    KestoEngine::ScriptableObject::StaticClass();
    KestoEngine::RenderTexture::StaticClass();
    KestoEngine::Collision::StaticClass();
    KestoEngine::NamedObject::StaticClass();
    KestoEngine::Audio::MonoScript::StaticClass();
}

MonoManager* MakeScriptManager()
{
    SetUpScriptTests();
    return StartEngineScriptManager();
}

void DestroyScriptManager(MonoManager* manager)
{
    DestroySingleObject(manager);
}
