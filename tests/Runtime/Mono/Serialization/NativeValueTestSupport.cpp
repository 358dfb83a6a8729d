/*
 * Builds the world that the script field tests run in: script classes to hold the fields, helpers
 * that describe, write and read them, and the start-up of engine and script runtime. The three
 * helpers hand the same object and class to TransferScriptingObject and differ in the transfer
 * they pass, so a tree, its bytes and the values read back come from one walk over the fields.
 * Start-up goes from native classes to the script runtime, its internal calls and classes, and
 * then the script manager. Curve and gradient doubles own their native value through m_Ptr and
 * free it in a finalizer, which is why each test ends by destroying its engine objects and then
 * collecting script garbage.
 */
#include "tests/Runtime/Mono/Serialization/NativeValueTestSupport.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/SerializationCaching.h"
#include "Runtime/Serialize/TransferFunctions/ProxyTransfer.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "stand-ins/brask/BraskApi.h"
#include "scripting-api/core/Object.h"
#include "tests/Runtime/Mono/Serialization/ScriptFieldStreams.h"
#include "tests/Support/LogCapture.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/ManagerContextLoading.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/bindings/DebugBindings.h"
#include "scripting-api/bindings/ObjectBindings.h"
#include "scripting-api/gameobjects/RegisterGameObjectScripting.h"
#include "scripting-api/imgui/RegisterImgui.h"

void RegisterAllClasses();

namespace KestoEngine
{
// Expands to the Register function of one double, which ties Ctor and Finalize to the runtime's
// own construction and collection of the object. Without the finalizer entry the value behind
// m_Ptr would outlive its script object.
#define KESTO_NATIVE_VALUE_DOUBLE_BODY(Type, Native) \
    void Type::Register(brask::ClassBuilder<Type>& c) \
    { \
        c.Name("KestoEngine", #Type, brask::kEngineImage).Constructor(&Type::Ctor).Finalizer(&Type::Finalize); \
    }
KESTO_NATIVE_VALUE_DOUBLE_BODY(AnimationCurve, ::AnimationCurveTpl<float>)
KESTO_NATIVE_VALUE_DOUBLE_BODY(Gradient, ::GradientNEW)
#undef KESTO_NATIVE_VALUE_DOUBLE_BODY

void AnimationCurve::Ctor()
{
    m_Ptr = new ::AnimationCurveTpl<float>();
}
void AnimationCurve::Finalize()
{
    // Deleting null does nothing, so with the pointer cleared a second call has no effect.
    delete m_Ptr;
    m_Ptr = nullptr;
}

// A new gradient is not the native default: three colour keys, the first one red.
void Gradient::Ctor()
{
    m_Ptr = new ::GradientNEW();
    // These marks (three colour keys, red at key 0, time 30000 at key 1) let a test tell that this
    // constructor ran and not just the one of GradientNEW.
    m_Ptr->SetNumColorKeys(3);
    m_Ptr->GetKey(0) = ColorRGBA32(255, 0, 0, 255);
    m_Ptr->GetColorTime(1) = 30000;
}
void Gradient::Finalize()
{
    delete m_Ptr;
    m_Ptr = nullptr;
}
} // namespace KestoEngine

namespace FieldProbes
{
// The two adjacent literals join into a single string, with nothing between the halves.
const char* const LongNamed::kName =
    "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL"
    "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL";
void LongNamed::Register(brask::ClassBuilder<LongNamed>& c)
{
    c.Name("", kName);
}

void Item::Register(brask::ClassBuilder<Item>& c)
{
    c.Name("", "Item")
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("m_Value", &Item::m_Value)
        .Field("m_Texture", &Item::m_Texture);
}
void Values::Register(brask::ClassBuilder<Values>& c)
{
    c.Name("", "Values").Flags(BRASK_CLASS_SERIALIZABLE).Field("m_A", &Values::m_A);
}
void KindsProbe::Register(brask::ClassBuilder<KindsProbe>& c)
{
    c.Name("", "KindsProbe")
        .Field("m_Flag", &KindsProbe::m_Flag)
        .Field("m_Count", &KindsProbe::m_Count)
        .Field("m_Position", &KindsProbe::m_Position)
        .Field("m_Title", &KindsProbe::m_Title)
        .Field("m_Bytes", &KindsProbe::m_Bytes)
        .Field("m_SBytes", &KindsProbe::m_SBytes)
        .Field("m_Flags", &KindsProbe::m_Flags)
        .Field("m_Names", &KindsProbe::m_Names)
        .Field("m_Items", &KindsProbe::m_Items)
        .Field("m_Texture", &KindsProbe::m_Texture);
}
void NativeProbe::Register(brask::ClassBuilder<NativeProbe>& c)
{
    // The string given to Field is the name that the type tree node carries, so Child(tree,
    // "m_Curve") in the tests depends on it. Renaming a member means changing both.
    c.Name("", "NativeProbe")
        .Field("m_Style", &NativeProbe::m_Style)
        .Field("m_Offset", &NativeProbe::m_Offset)
        .Field("m_Curve", &NativeProbe::m_Curve)
        .Field("m_Gradient", &NativeProbe::m_Gradient)
        .Field("m_Offsets", &NativeProbe::m_Offsets)
        .Field("m_Styles", &NativeProbe::m_Styles);
}
void RemapProbe::Register(brask::ClassBuilder<RemapProbe>& c)
{
    c.Name("", "RemapProbe")
        .Field("m_Number", &RemapProbe::m_Number)
        .Field("m_Text", &RemapProbe::m_Text)
        .Field("m_Texture", &RemapProbe::m_Texture)
        .Field("m_TextureArray", &RemapProbe::m_TextureArray)
        .Field("m_TextureList", &RemapProbe::m_TextureList)
        .Field("m_Values", &RemapProbe::m_Values)
        .Field("m_Item", &RemapProbe::m_Item)
        .Field("m_Style", &RemapProbe::m_Style);
}
void SceneProbe::Ctor()
{
    // None of the three values is zero or null, so a field left as constructed can be told from
    // one that was never set.
    m_Value = 42;
    m_Label = brask::String::New("constructed");
    m_Offset = KestoEngine::RectOffset::New(9, 9, 9, 9);
}
void SceneProbe::Register(brask::ClassBuilder<SceneProbe>& c)
{
    c.Name("", "SceneProbe")
        .Field("m_Value", &SceneProbe::m_Value)
        .Field("m_Label", &SceneProbe::m_Label)
        .Field("m_Offset", &SceneProbe::m_Offset)
        .Constructor(&SceneProbe::Ctor);
}
void LinkProbe::Register(brask::ClassBuilder<LinkProbe>& c)
{
    c.Name("", "LinkProbe").Field("m_Link", &LinkProbe::m_Link).Field("m_Links", &LinkProbe::m_Links);
}
} // namespace FieldProbes

TypeTree DescribeScriptObject(ScriptingObject* object, ScriptingClass* klass)
{
    TypeTree tree;
    ProxyTransfer proxy(tree, 0, nullptr, 0);
    // The root is opened by hand because TransferScriptingObject adds only the fields. Between
    // this call and EndTransfer they become direct children of the root, where Child looks for
    // them.
    proxy.BeginTransfer("Base", "Probe", nullptr, kNoTransferFlags);
    TransferScriptingObject(proxy, object, klass, nullptr);
    proxy.EndTransfer();
    return tree;
}

// The result refers into node, so the tree must outlive it.
const TypeTree& Child(const TypeTree& node, const char* name)
{
    const TypeTree* child = node.FindChild(name);
    if (child == nullptr)
    {
        // ADD_FAILURE marks the test as failed but lets it run on, so a reference must still be
        // returned. The empty tree is static because the caller uses it after this function has
        // ended.
        ADD_FAILURE() << "no child " << name << " under " << node.m_Name;
        static TypeTree empty;
        return empty;
    }
    return *child;
}

std::vector<uint8_t> WriteScriptObject(ScriptingObject* object, ScriptingClass* klass)
{
    return FieldTest::WriteImage(
        [&](StreamedBinaryWrite<false>& write) { TransferScriptingObject(write, object, klass, nullptr); });
}

// The stream holds values without field names, so klass must have the same fields in the same
// order as the class that wrote the bytes.
void ReadScriptObject(ScriptingObject* object, ScriptingClass* klass, const std::vector<uint8_t>& bytes)
{
    FieldTest::ReadImage(
        bytes, [&](StreamedBinaryRead<false>& read) { TransferScriptingObject(read, object, klass, nullptr); });
}

void FinalizeScriptGarbage()
{
    // The collection finds the dead objects and the next call runs their finalizers. In the
    // opposite order, objects found dead here would keep their native values until a later call.
    brask_gc_collect(brask_gc_max_generation());
    brask_gc_invoke_finalizers();
}

void ScriptFieldTest::TearDown()
{
    for (Object* object : m_Objects)
        DestroySingleObject(object);
    // The pointers are dangling after the loop. A test must not destroy an object from
    // NewEngineObject itself, or the loop would destroy it a second time.
    m_Objects.clear();
    FinalizeScriptGarbage();
}

Object* ScriptFieldTest::NewEngineObject(int classID)
{
    Object* object = Object::Produce(classID);
    // Reset supplies the default values that a load would otherwise have read, so it comes before
    // AwakeFromLoad.
    object->Reset();
    object->AwakeFromLoad(kDefaultAwakeFromLoad);
    m_Objects.push_back(object);
    return object;
}

namespace
{
// After the last test: a script object the last test's own collection still saw on its stack is
// unreachable now, and its finalizer frees the native value it owns (the leak checker runs at exit).
class FinalCollection : public ::testing::Environment
{
    void TearDown() override { FinalizeScriptGarbage(); }
};
} // namespace

void SetUpNativeValueTests()
{
    // Each test's SetUp calls this function, and the flag makes every call after the first return
    // at once.
    static bool done = false;
    if (done)
        return;
    // Googletest takes ownership of the environment registered next and deletes it, so no delete
    // belongs here.
    done = true;
    ::testing::AddGlobalTestEnvironment(new FinalCollection);
    {
        // The test world lacks most of the engine library's script classes: the script manager
        // reports the missing ones while it looks them up.
        LogCapture quiet;
        RegisterAllClasses();
        Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
        GameObject::InitializeMessageIdentifiers();
        GameObject::InitializeMessageHandlers();
        // The runtime has to exist before internal calls are registered or a script class is asked
        // for.
        brask_init("BRASK Root Domain");
        RegisterObjectInternalCalls();
        RegisterDebugInternalCalls();
        RegisterGameObjectFamilyInternalCalls();
        KestoEngine::RegisterBehaviourInternalCalls();
        KestoEngine::RegisterTextureInternalCalls();
        KestoEngine::RegisterTextAssetInternalCalls();
        KestoEngine::RegisterFontInternalCalls();
        KestoEngine::RegisterImguiInternalCalls();
        KestoEngine::RegisterCoreScriptingClasses();
        KestoEngine::RegisterGameObjectScriptingClasses();
        KestoEngine::RegisterBehaviourScriptingClasses();
        KestoEngine::RegisterTextAssetScriptingClasses();
        KestoEngine::RegisterFontScriptingClasses();
        KestoEngine::RegisterImguiScriptingClasses();
        // These calls are made for their effect, and the results are dropped: asking for a class
        // makes it known to the runtime before the script manager starts its lookups.
        KestoEngine::Texture2D::StaticClass();
        KestoEngine::AnimationCurve::StaticClass();
        KestoEngine::Gradient::StaticClass();
        KestoEngine::Vector3::StaticClass();
        FieldProbes::LongNamed::StaticClass();
        FieldProbes::Item::StaticClass();
        FieldProbes::Values::StaticClass();
        FieldProbes::KindsProbe::StaticClass();
        FieldProbes::NativeProbe::StaticClass();
        FieldProbes::RemapProbe::StaticClass();
        FieldProbes::SceneProbe::StaticClass();
        FieldProbes::LinkProbe::StaticClass();
        StartEngineScriptManager();
    }
    // WrapperOf relies on these pairs to find the script class for an engine object's class id.
    // The log capture has ended by now, so messages from here on are no longer held back by it.
    Scripting::RegisterScriptClassForClassID(ClassID(Texture2D), KestoEngine::Texture2D::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(TextAsset), KestoEngine::TextAsset::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Font), KestoEngine::Font::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(ZedaDurerurod), KestoEngine::ZedaDurerurod::StaticClass());
    InstallZedaDurerurodTransfer();
}
