#include "tests/zunda/ZundaWorld.h"

#include <gc.h>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/bindings/EngineServices.h"
#include "scripting-api/imgui/RegisterImgui.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/text/Font.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/RegisteredShaders.h"
#include "zunda/UIGeometry.h"
#include "zunda/ZundaClasses.h"

namespace zundatest
{
namespace
{
double g_RealTime = 100.0;
double RealTime()
{
    return g_RealTime;
}
int g_FrameCount = 0;
double GameTime(void*)
{
    return g_RealTime;
}
int FrameCount(void*)
{
    return g_FrameCount;
}
const DelayedCallTimeSource kGameClock = {&GameTime, &FrameCount, nullptr};
} // namespace

void ZundaWorld::SetUpTestSuite()
{
    ScriptApiTest::SetUpTestSuite();
    static bool registered = [] {
        LogCapture quiet;
        KestoEngine::RegisterApplicationScripting();
        // The GUI utility, whose copy buffer the toolkit reaches by name, and the GUI family's bodies.
        KestoEngine::RegisterImguiInternalCalls();
        KestoEngine::RegisterImguiScriptingClasses();
        KestoEngine::RegisterInputScripting();
        KestoEngine::RegisterGraphicsInternalCalls();
        KestoEngine::RegisterGraphicsScriptingClasses();
        KestoEngine::RegisterAssetInternalCalls(); // an atlas finds the fonts on it among all loaded objects
        KestoEngine::RegisterFontInternalCalls();
        KestoEngine::RegisterFontScriptingClasses();
        Scripting::InstallScriptMessagesIntoBindings();
        // The toolkit's classes, which widgets and scenes find by name, as the player's start-up
        // registers them.
        zunda::RegisterZundaClasses();
        QuadWidget::StaticClass();
        return true;
    }();
    (void)registered;
    // As the player installs it: destroying a game object takes its components and children along
    // (without it a script's DestroyImmediate frees the game object alone, and its parent keeps a
    // transform whose object is gone).
    ScriptingEngineServices services = GetScriptingEngineServices();
    services.destroyObjectHighLevel = &DestroyObjectHighLevel;
    SetScriptingEngineServices(&services);
    InstallFrameManagers();
}

void ZundaWorld::SetUp()
{
    ScriptApiTest::SetUp();
    log = std::make_unique<LogCapture>();
    InitScreenManager();
    ViewInfo_OnViewResized(1024, 768, 1);
    ViewInfo_OnBackbufferResized(1024, 768); // the window cameras take their pixel rectangles from
    g_RealTime = 100.0;
    SetTimeSinceStartupSource(&RealTime);
    g_FrameCount = 0;
    SetDelayedCallTimeSource(&kGameClock);
    SetDelayedDestroyFunction([](Object* object) { DestroyObjectHighLevel(object); });
}

void ZundaWorld::TearDown()
{
    SetTimeSinceStartupSource(nullptr);
    GetDelayedCallManager().ClearAll();
    SetDelayedDestroyFunction(nullptr);
    SetDelayedCallTimeSource(nullptr);
    ReleaseScreenManager();
    log.reset();
    ScriptApiTest::TearDown();
    // As the player loop does: the script handles of coroutines still waiting when the world went
    // let the engine free their records once they are finalized.
    GC_gcollect();
    brask::RunPendingFinalizers();
}

void ZundaWorld::AddShader(const char* name)
{
    FindOrMakeRegisteredShader(name);
}

KestoEngine::Material* ZundaWorld::NewMaterial(const char* name, const char* shaderName)
{
    AddShader(shaderName);
    KestoEngine::Material* m = KestoEngine::Material::New(KestoEngine::Shader::Find(Str(shaderName)));
    m->set_name(Str(name));
    return m;
}

KestoEngine::GameObject* ZundaWorld::NewObject(const char* name, KestoEngine::GameObject* parent)
{
    KestoEngine::GameObject* go = KestoEngine::GameObject::New(Str(name));
    if (parent != nullptr)
        go->get_transform()->set_parent(parent->get_transform());
    return go;
}

QuadWidget* ZundaWorld::NewWidget(KestoEngine::GameObject* parent, KestoEngine::Material* material, int32_t depth,
                                  const char* name)
{
    KestoEngine::GameObject* go = NewObject(name, parent);
    QuadWidget* w = go->AddComponent<QuadWidget>();
    w->set_depth(depth);
    w->set_material(material);
    return w;
}

void ZundaWorld::EndOfFrame()
{
    ++g_FrameCount;
    GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
}

void ZundaWorld::AdvanceRealTime(double seconds)
{
    g_RealTime += seconds;
}

std::vector<std::string> ZundaWorld::DrawCallObjectNames(bool parked)
{
    std::vector<std::string> names;
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(GameObject), &objects, true);
    for (Object* o : objects)
        if (std::string(o->GetName()).rfind("_UIDrawCall [", 0) == 0 &&
            (parked || static_cast<GameObject*>(o)->IsActive()))
            names.push_back(o->GetName());
    return names;
}

Mesh* ZundaWorld::ShownMesh(zunda::UIDrawCall* dc)
{
    return zundatest::ShownMesh(dc);
}

int ZundaWorld::IndexUploadsWhenDrawn(Mesh* mesh)
{
    // One device for the whole program: a mesh frees its buffer only through the device that
    // made it, and forgets it when another device (or none) is current.
    static RecordingGfxDevice device;
    GfxDevice* previous = IsGfxDevice() ? &GetGfxDevice() : nullptr;
    SetGfxDevice(&device);
    device.ClearRecording();
    mesh->GetSharedVBO(0);
    SetGfxDevice(previous);
    return device.CountCalls("UpdateIndexData");
}
} // namespace zundatest
