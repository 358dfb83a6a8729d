// The binding cache: which fields of a type tree are bindable and under which hash, binding
// curves to engine components, game-object activity, script fields and custom bindings, and
// reading and writing through bound curves.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Serialize/TypeTree.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "tests/Support/BehaviourScriptWorld.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"

namespace animbindings
{
// A script behaviour with one float field that curves drive.
class Swing : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Swing, KestoEngine::ZedaDurerurod)
public:
    float amount = 0;
};
void Swing::Register(brask::ClassBuilder<Swing>& c)
{
    // The registered name "amount" is the path that gets hashed: a binding reaches the field with
    // Crc("amount"), so renaming it here unbinds its curves.
    c.Name("Game", "Swing").Field("amount", &Swing::amount);
}
} // namespace animbindings

namespace
{
using namespace animbindings;

std::uint32_t Crc(const char* text)
{
    // CRC-32 from zlib over the text without its terminating zero, the hash under which the cache
    // files its properties. It is computed apart from the cache, so a change of the cache's hash
    // shows.
    return static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(text), std::strlen(text)));
}

class BindingCacheEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartBehaviourScriptWorld([] { Swing::StaticClass(); });
        InstallZedaDurerurodTransfer();
    }
};
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new BindingCacheEnvironment());

// The reference points into the parent's child list, where adding the next sibling may move it.
// The test keeps one for m_Color alone, the last child of root, and then adds to that node's own
// children.
TypeTree& AddNode(TypeTree& parent, const char* type, const char* name, int offset, int flags = 0)
{
    parent.m_Children.emplace_back();
    TypeTree& node = parent.m_Children.back();
    node.m_Father = &parent;
    node.m_Type = type;
    node.m_Name = name;
    node.m_ByteOffset = offset;
    node.m_MetaFlag = static_cast<TransferMetaFlags>(flags);
    return node;
}

TEST(BindingCacheTable, KeepsFloatAndBooleanFieldsUnderTheHashOfTheirDottedPath)
{
    TypeTree root;
    root.m_Type = "Thing";
    root.m_Name = "Base";
    // Left out of the result although it is a float with a valid offset: flag 0x800000 excludes
    // it.
    AddNode(root, "float", "m_Hidden", 4, 0x800000);
    // A UInt8 counts as a boolean with flag 0x100; m_Byte below, without it, is skipped.
    AddNode(root, "UInt8", "m_Flag", 8, 0x100);
    AddNode(root, "UInt8", "m_Byte", 9);
    AddNode(root, "bool", "m_On", 10);
    AddNode(root, "int", "m_Count", 12);
    AddNode(root, "float", "m_NoOffset", -1);
    // m_Color has no row of its own; its floats get dotted paths, without the root's name Base.
    // Offsets count from the start of the object: g is reported at 20, not at 16 + 20.
    TypeTree& color = AddNode(root, "ColorRGBA", "m_Color", 16);
    AddNode(color, "float", "r", 16);
    AddNode(color, "float", "g", 20);

    std::vector<CachedBinding> found;
    CollectNativeComponentBindings(root, found);

    struct Expected
    {
        const char* path;
        int offset;
        int kind;
    };
    const Expected expected[] = {{"m_Flag", 8, kGenericBindBool},
                                 {"m_On", 10, kGenericBindBool},
                                 {"m_Color.r", 16, kGenericBindFloat},
                                 {"m_Color.g", 20, kGenericBindFloat}};
    // Nine nodes go in and four rows must come out, so this count is what proves that the others
    // were dropped.
    ASSERT_EQ(std::size(expected), found.size());
    // Strictly rising hashes: the rows are sorted and no two share a hash. They need not follow
    // the order of the tree, so the loop below searches for each path.
    for (size_t i = 1; i < found.size(); ++i)
        EXPECT_LT(found[i - 1].propertyHash, found[i].propertyHash);
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(e.path);
        const CachedBinding* hit = nullptr;
        for (const CachedBinding& b : found)
            if (b.propertyHash == Crc(e.path))
                hit = &b;
        ASSERT_NE(nullptr, hit);
        EXPECT_EQ(e.offset, hit->offset);
        EXPECT_EQ(e.kind, hit->bindKind);
        EXPECT_EQ(-1, hit->objectClassID);
    }
}

// A custom binding that binds every curve, or none, and counts what it was asked.
class FakeBinding : public IAnimationBinding
{
public:
    // BindGeneric passes this answer on: as it stands the test gets kBindFloatValue, and setting
    // it to -1 makes the fake refuse.
    int answer = 100002;
    // mutable because SetFloatValue and BindValue are const in the interface, yet one writes here
    // and the other hands out its address.
    mutable float stored = 0;
    int calls = 0;
    float GetFloatValue(const BoundCurve&) const override { return stored; }
    void SetFloatValue(const BoundCurve&, float value) const override { stored = value; }
    void SetPPtrValue(const BoundCurve&, int) const override {}
    int GetPPtrValue(const BoundCurve&) const override { return 7; }
    bool GenerateBinding(const std::string&, bool, GenericBinding&) const override { return true; }
    int BindValue(Object&, const GenericBinding&, BoundCurve& bound) const override
    {
        const_cast<FakeBinding*>(this)->calls++;
        // Written even when the answer is a refusal, so the test can see that the cache does not
        // let it through to the caller's curve.
        bound.valuePtr = &stored;
        return answer;
    }
};

class BindingCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reset comes before the fetch, so m_Cache is the cache in use and holds no entry built by
        // an earlier test.
        ResetGenericAnimationBindingCacheForTests();
        m_Cache = GetGenericAnimationBindingCache();
        m_Root = NewGameObjectWithTransform("root");
        m_Child = NewGameObjectWithTransform("child", true, m_Root);
    }
    void TearDown() override
    {
        // The fake is destroyed with the fixture, so slots that still point at it are cleared
        // before the next test can reach them. Slots held by other interfaces stay.
        for (int kind = 0; kind < GenericAnimationBindingCache::kCustomBindingSlots; ++kind)
            if (m_Cache->GetIAnimationBinding(kind) == &m_Fake)
                m_Cache->RegisterIAnimationBinding(0, kind, nullptr);
        // m_Child hangs below m_Root and gets no call of its own; an object made without a parent
        // has to be put in m_Others.
        DestroyObjectHighLevel(m_Root);
        for (MonoScript* script : m_Scripts)
            DestroySingleObject(script);
        for (GameObject* go : m_Others)
            DestroyObjectHighLevel(go);
    }
    Light& AddLight(GameObject& go) { return *static_cast<Light*>(AddComponent(go, ClassID(Light), nullptr, nullptr)); }
    // path is taken as a finished hash, 0 for the animator's own object, while the attribute is
    // hashed here. Custom kind and script keep their defaults until a test sets them.
    static GenericBinding Binding(std::uint32_t path, const char* attribute, int classID, bool pptr = false)
    {
        GenericBinding b;
        b.path = path;
        b.attribute = Crc(attribute);
        b.classID = static_cast<std::uint16_t>(classID);
        b.isPPtrCurve = pptr ? 1 : 0;
        return b;
    }
    // Recognisable values that show whether a bind wrote to the curve. The marker is static so
    // that each call gives the same address and Untouched can compare with a fresh sentinel.
    static BoundCurve Sentinel()
    {
        static int marker;
        BoundCurve curve;
        curve.valuePtr = &marker;
        curve.bindKind = 99;
        return curve;
    }
    static bool Untouched(const BoundCurve& curve)
    {
        const BoundCurve sentinel = Sentinel();
        return curve.valuePtr == sentinel.valuePtr && curve.bindKind == 99 && curve.target == nullptr &&
               curve.bindingInterface == nullptr;
    }
    MonoScript* SwingScript()
    {
        MonoScript* script = static_cast<MonoScript*>(Object::Produce(ClassID(MonoScript)));
        script->Reset();
        script->Init(reinterpret_cast<ScriptingClass*>(Swing::StaticClass()));
        script->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_Scripts.push_back(script);
        return script;
    }
    Swing* AddSwing(GameObject& go)
    {
        ::ZedaDurerurod* behaviour = AddScriptBehaviour(&go, reinterpret_cast<ScriptingClass*>(Swing::StaticClass()),
                                                        true, kActivateAwakeFromLoad);
        // Returns the script object whose field the curve writes, not the engine component that
        // carries it.
        return reinterpret_cast<Swing*>(behaviour->GetInstance());
    }
    Transform& RootTransform() { return *m_Root->GetTransformPtr(); }
    Transform& ChildTransform() { return *m_Child->GetTransformPtr(); }

    GenericAnimationBindingCache* m_Cache = nullptr;
    GameObject* m_Root = nullptr;
    GameObject* m_Child = nullptr;
    std::vector<MonoScript*> m_Scripts;
    std::vector<GameObject*> m_Others;
    FakeBinding m_Fake;
};

TEST_F(BindingCache, EngineFieldsBindAsFloatAndBooleanAndReportTheirChanges)
{
    Light& light = AddLight(*m_Root);
    BoundCurve intensity;
    EXPECT_EQ(kBindFloatValue,
              m_Cache->BindGeneric(Binding(0, "m_Intensity", ClassID(Light)), RootTransform(), intensity));
    EXPECT_EQ(kGenericBindFloat, intensity.bindKind);
    EXPECT_EQ(&light, intensity.target);
    EXPECT_TRUE(SetBoundCurveFloatValue(intensity, 0.5F));
    // The same value again: the result says whether the field changed, not whether the curve could
    // be written.
    EXPECT_FALSE(SetBoundCurveFloatValue(intensity, 0.5F));
    EXPECT_FLOAT_EQ(0.5F, light.GetIntensity());
    EXPECT_FLOAT_EQ(0.5F, GetBoundCurveFloatValue(intensity));

    BoundCurve enabled;
    EXPECT_EQ(kBindBoolValue, m_Cache->BindGeneric(Binding(0, "m_Enabled", ClassID(Light)), RootTransform(), enabled));
    EXPECT_EQ(kGenericBindBool, enabled.bindKind);
    struct Write
    {
        float value;
        bool stored;
    };
    // A value turns into a boolean by its distance from zero, so negatives count: 0.0005 on either
    // side is off, 0.002 on either side is on. The step from -0.002 to 0.002 stores true over true
    // and reports no change.
    const Write writes[] = {{0.0005F, false}, {-0.002F, true}, {0.002F, true}, {-0.0005F, false}};
    for (const Write& w : writes)
    {
        SCOPED_TRACE(w.value);
        const bool before = light.GetEnabled();
        EXPECT_EQ(before != w.stored, SetBoundCurveFloatValue(enabled, w.value));
        EXPECT_EQ(w.stored, light.GetEnabled());
        EXPECT_EQ(w.stored ? 1.0F : 0.0F, GetBoundCurveFloatValue(enabled));
    }

    // A field the class does not have stays unbound; the class's entry was built once.
    const CachedComponentBindings* entry = m_Cache->GetClassBindings(ClassID(Light));
    ASSERT_NE(nullptr, entry);
    // Unlike the refusals in the next test, this one does write to the curve: the class has an
    // entry but the field is not in it, so the sentinel's kind becomes kGenericUnbound.
    BoundCurve missing = Sentinel();
    EXPECT_EQ(-1, m_Cache->BindGeneric(Binding(0, "m_Nothing", ClassID(Light)), RootTransform(), missing));
    EXPECT_EQ(kGenericUnbound, missing.bindKind);
    AddLight(*m_Child);
    BoundCurve second;
    // The path is a plain 1 rather than the hash of "child": the object comes from the transform.
    // The second light is served by the entry built for the first.
    EXPECT_EQ(kBindFloatValue, m_Cache->BindGeneric(Binding(1, "m_Color.r", ClassID(Light)), ChildTransform(), second));
    EXPECT_EQ(entry, m_Cache->GetClassBindings(ClassID(Light)));
}

TEST_F(BindingCache, CurvesThatCannotBindLeaveTheCurveAsPrepared)
{
    // With a light in place, the light cases fail for the reason they name and not for want of a
    // component.
    AddLight(*m_Root);
    struct Case
    {
        const char* name;
        GenericBinding binding;
        bool pptr;
        int result;
    };
    GenericBinding customMissing = Binding(0, "m_Intensity", ClassID(Light));
    customMissing.customType = 21;
    GenericBinding customOutside = customMissing;
    customOutside.customType = 30;
    // This one returns kBindFloatValue although nothing is attached and the curve keeps its
    // sentinel, so the return value alone does not mean that the curve can be written through.
    GenericBinding animator = Binding(0, "Speed", 95);
    const Case cases[] = {
        {"animator parameter", animator, false, kBindFloatValue},
        {"no component of the class", Binding(0, "m_Intensity", 20 /* Camera */), false, -1},
        {"class id outside the table", Binding(0, "m_Intensity", 300), false, -1},
        {"object reference on an engine component", Binding(0, "m_Intensity", ClassID(Light), true), true, -1},
        {"custom kind without interface", customMissing, false, -1},
        {"custom kind outside the table", customOutside, false, -1},
        {"active flag of the animator's own object", Binding(0, "m_IsActive", ClassID(GameObject)), false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BoundCurve curve = Sentinel();
        const int result = c.pptr ? m_Cache->BindPPtrGeneric(c.binding, RootTransform(), curve)
                                  : m_Cache->BindGeneric(c.binding, RootTransform(), curve);
        EXPECT_EQ(c.result, result);
        EXPECT_TRUE(Untouched(curve));
    }
}

TEST_F(BindingCache, ActiveFlagBindsOnAChildAndNeverReportsAChange)
{
    BoundCurve active;
    EXPECT_EQ(kBindBoolValue,
              m_Cache->BindGeneric(Binding(Crc("child"), "m_IsActive", ClassID(GameObject)), ChildTransform(), active));
    EXPECT_EQ(kGenericBindActive, active.bindKind);
    EXPECT_EQ(m_Child, active.target);
    // There is no address to write through; the value goes to the game object in target. Its
    // activity does switch below, although both writes return false.
    EXPECT_EQ(nullptr, active.valuePtr);
    EXPECT_FALSE(SetBoundCurveFloatValue(active, 0.0F));
    EXPECT_FALSE(m_Child->IsSelfActive());
    EXPECT_EQ(0.0F, GetBoundCurveFloatValue(active));
    EXPECT_FALSE(SetBoundCurveFloatValue(active, 1.0F));
    EXPECT_TRUE(m_Child->IsSelfActive());
    EXPECT_EQ(1.0F, GetBoundCurveFloatValue(active));
}

TEST_F(BindingCache, CustomKindsBindThroughTheirInterfaceWhichKeepsTheCurveOnRefusal)
{
    Light& light = AddLight(*m_Root);
    // Registered under the renderer's class id but bound for a light: the kind, 22, picks the
    // interface, and the binding's class picks the component.
    m_Cache->RegisterIAnimationBinding(25 /* Renderer */, 22, &m_Fake);
    GenericBinding binding = Binding(0, "anything", ClassID(Light));
    binding.customType = 22;

    BoundCurve curve;
    EXPECT_EQ(kBindFloatValue, m_Cache->BindGeneric(binding, RootTransform(), curve));
    EXPECT_EQ(22, curve.bindKind);
    EXPECT_EQ(&m_Fake, curve.bindingInterface);
    EXPECT_EQ(&light, curve.target);
    EXPECT_EQ(&m_Fake.stored, curve.valuePtr);
    // Writes through a custom interface reach it and report no change.
    EXPECT_FALSE(SetBoundCurveFloatValue(curve, 3.0F));
    EXPECT_EQ(3.0F, m_Fake.stored);
    EXPECT_EQ(3.0F, GetBoundCurveFloatValue(curve));
    EXPECT_EQ(7, GetBoundCurveIntValue(curve));

    m_Fake.answer = -1;
    BoundCurve refused = Sentinel();
    EXPECT_EQ(-1, m_Cache->BindGeneric(binding, RootTransform(), refused));
    EXPECT_TRUE(Untouched(refused));
    // Two binds, two calls: the writes and reads in between went through the bound curve without
    // binding again.
    EXPECT_EQ(2, m_Fake.calls);
}

TEST_F(BindingCache, ScriptClassesShareOneEntryThatADomainReloadDrops)
{
    MonoScript* script = SwingScript();
    Swing* first = AddSwing(*m_Root);
    Swing* second = AddSwing(*m_Child);
    GenericBinding binding = Binding(0, "amount", 114);
    binding.script = script;

    BoundCurve a;
    EXPECT_EQ(kBindFloatValue, m_Cache->BindGeneric(binding, RootTransform(), a));
    EXPECT_EQ(kGenericBindFloat, a.bindKind);
    EXPECT_TRUE(SetBoundCurveFloatValue(a, 2.5F));
    EXPECT_EQ(2.5F, first->amount);
    BoundCurve b;
    EXPECT_EQ(kBindFloatValue, m_Cache->BindGeneric(binding, ChildTransform(), b));
    EXPECT_EQ(1u, m_Cache->GetScriptBindingCount());
    // The entry is shared, the address is not: b writes to second, and first keeps its 2.5.
    SetBoundCurveFloatValue(b, -1.0F);
    EXPECT_EQ(-1.0F, second->amount);
    EXPECT_EQ(2.5F, first->amount);

    // The engine's reload callback reaches the cache; the next bind builds the entry again.
    GlobalCallbacks::Get().didReloadMonoDomain.Invoke();
    EXPECT_EQ(0u, m_Cache->GetScriptBindingCount());
    BoundCurve again;
    EXPECT_EQ(kBindFloatValue, m_Cache->BindGeneric(binding, ChildTransform(), again));
    EXPECT_EQ(1u, m_Cache->GetScriptBindingCount());
    // The behaviour itself was not replaced, so the rebuilt entry leads to the same address as
    // before.
    EXPECT_EQ(b.valuePtr, again.valuePtr);

    // No behaviour runs the script, or the reference is no script: unbound.
    GameObject* bare = NewGameObjectWithTransform("bare");
    m_Others.push_back(bare);
    BoundCurve none = Sentinel();
    EXPECT_EQ(-1, m_Cache->BindGeneric(binding, *bare->GetTransformPtr(), none));
    EXPECT_EQ(kGenericUnbound, none.bindKind);
    GenericBinding notScript = binding;
    notScript.script = PPtr<Object>(m_Child);
    BoundCurve wrong;
    // The child does run Swing, so this bind fails because of the reference alone, which names a
    // game object instead of a script.
    EXPECT_EQ(-1, m_Cache->BindGeneric(notScript, ChildTransform(), wrong));
    EXPECT_EQ(kGenericUnbound, wrong.bindKind);
}
} // namespace
