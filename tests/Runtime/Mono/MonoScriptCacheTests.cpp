// The class cache: script types, fixed slots, message slots and the signature reports.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "tests/Runtime/BaseClasses/ManagersTestSupport.h"
#include "tests/Runtime/Mono/ScriptDoubles.h"
#include "tests/Support/ScriptClassOf.h"

namespace CacheProbes
{
using KestoEngine::Collision;
using KestoEngine::RenderTexture;
using KestoEngine::Texture;
using KestoEngine::ZedaDurerurod;

// Declares a probe class and its registration in one go. Methods is pasted straight after
// c.Name(...), so it has to start with a dot and continue that call chain. Body is a single macro
// argument: commas are fine inside parentheses but not between bare braces. The type's name is
// also its script name, which is why "UpdateCoroutine" turns up in the expected reports.
#define CACHE_PROBE(Type, Body, Methods) \
    class Type : public ZedaDurerurod \
    { \
        BRASK_CLASS(Type, ZedaDurerurod) \
    public: \
        Body \
    }; \
    void Type::Register(brask::ClassBuilder<Type>& c) \
    { \
        c.Name("", #Type) Methods; \
    }

// Start returns an enumerator while Update is an ordinary method, so one class shows both how a
// coroutine Start is sorted and that its neighbour is unaffected.
CACHE_PROBE(
    StartCoroutine, brask::Enumerator Start() { co_yield nullptr; } void Update(){},
    .Method("Start", &StartCoroutine::Start).Method("Update", &StartCoroutine::Update))
CACHE_PROBE(
    UpdateCoroutine, brask::Enumerator Update() { co_yield nullptr; }, .Method("Update", &UpdateCoroutine::Update))
CACHE_PROBE(UpdateWithParameter, void Update(int32_t){}, .Method("Update", &UpdateWithParameter::Update))
CACHE_PROBE(RenderImageTwo, void OnRenderImage(RenderTexture*, Texture*){},
            .Method("OnRenderImage", &RenderImageTwo::OnRenderImage))
CACHE_PROBE(RenderImageOne, void OnRenderImage(RenderTexture*){},
            .Method("OnRenderImage", &RenderImageOne::OnRenderImage))
CACHE_PROBE(RenderImageWrongType, void OnRenderImage(RenderTexture*, Collision*){},
            .Method("OnRenderImage", &RenderImageWrongType::OnRenderImage))
CACHE_PROBE(CollisionTyped, void OnCollisionEnter(Collision*){},
            .Method("OnCollisionEnter", &CollisionTyped::OnCollisionEnter))
CACHE_PROBE(CollisionInt, void OnCollisionEnter(int32_t){},
            .Method("OnCollisionEnter", &CollisionInt::OnCollisionEnter))
CACHE_PROBE(CollisionObject, void OnCollisionEnter(brask::Object*){},
            .Method("OnCollisionEnter", &CollisionObject::OnCollisionEnter))
CACHE_PROBE(CollisionTwo, void OnCollisionEnter(Collision*, int32_t){},
            .Method("OnCollisionEnter", &CollisionTwo::OnCollisionEnter))
CACHE_PROBE(QuitWithParameter, void OnApplicationQuit(int32_t){},
            .Method("OnApplicationQuit", &QuitWithParameter::OnApplicationQuit))
CACHE_PROBE(LevelLoaded, void OnLevelWasLoaded(int32_t){}, .Method("OnLevelWasLoaded", &LevelLoaded::OnLevelWasLoaded))

class BaseUpdater : public ZedaDurerurod
{
    BRASK_CLASS(BaseUpdater, ZedaDurerurod)
public:
    void Update() {}
    void Awake() {}
};
void BaseUpdater::Register(brask::ClassBuilder<BaseUpdater>& c)
{
    // Both methods are registered here, but DerivedUpdater registers Update alone. A cache of the
    // derived class must therefore combine methods from two levels.
    c.Name("", "BaseUpdater").Method("Update", &BaseUpdater::Update).Method("Awake", &BaseUpdater::Awake);
}
class DerivedUpdater : public BaseUpdater
{
    BRASK_CLASS(DerivedUpdater, BaseUpdater)
public:
    void Update() {}
};
void DerivedUpdater::Register(brask::ClassBuilder<DerivedUpdater>& c)
{
    c.Name("", "DerivedUpdater").Method("Update", &DerivedUpdater::Update);
}

// The engine's remote-call mark, present only once a test names it.
class RPC : public System::Attribute
{
    BRASK_CLASS(RPC, System::Attribute)
};
void RPC::Register(brask::ClassBuilder<RPC>& c)
{
    c.Name("KestoEngine", "RPC", brask::kEngineImage);
}

// Remote-call methods declared out of name order, one method without the mark.
class RemoteCalls : public ZedaDurerurod
{
    BRASK_CLASS(RemoteCalls, ZedaDurerurod)
public:
    void Zap() {}
    void Local() {}
    void Alpha(int32_t) {}
};
void RemoteCalls::Register(brask::ClassBuilder<RemoteCalls>& c)
{
    // Attribute applies to the method registered just before it, so Zap and Alpha carry the mark
    // and Local does not. Moving an Attribute line changes which method is marked.
    c.Name("", "RemoteCalls")
        .Method("Zap", &RemoteCalls::Zap)
        .Attribute(RPC::StaticClass())
        .Method("Local", &RemoteCalls::Local)
        .Method("Alpha", &RemoteCalls::Alpha)
        .Attribute(RPC::StaticClass());
}

class AbstractBehaviour : public ZedaDurerurod
{
    BRASK_CLASS(AbstractBehaviour, ZedaDurerurod)
public:
    void Update() {}
};
void AbstractBehaviour::Register(brask::ClassBuilder<AbstractBehaviour>& c)
{
    // The flag alone makes the script class abstract; the C++ class remains an ordinary one.
    c.Name("", "AbstractBehaviour").Flags(BRASK_CLASS_ABSTRACT).Method("Update", &AbstractBehaviour::Update);
}

class Asset : public KestoEngine::ScriptableObject
{
    BRASK_CLASS(Asset, KestoEngine::ScriptableObject)
};
void Asset::Register(brask::ClassBuilder<Asset>& c)
{
    c.Name("", "CacheAsset");
}

// Derives from neither ZedaDurerurod nor ScriptableObject, which makes it the case for
// kScriptTypeClassNotInherited.
class Plain : public brask::Object
{
    BRASK_CLASS(Plain, brask::Object)
};
void Plain::Register(brask::ClassBuilder<Plain>& c)
{
    // The script name differs from the C++ name; MessageProbes already registers a "Plain" without
    // a namespace.
    c.Name("", "CachePlain");
}

// A behaviour class instantiated from a generic one (Holder<Plain>).
class GenericHolder : public ZedaDurerurod
{
    BRASK_CLASS(GenericHolder, ZedaDurerurod)
public:
    void Update() {}
};
void GenericHolder::Register(brask::ClassBuilder<GenericHolder>& c)
{
    // The `1 suffix is the .NET notation for one type parameter. The class does derive from
    // ZedaDurerurod, so being generic is the one reason for refusing it.
    c.Name("", "Holder`1").GenericArgument(Plain::StaticClass()).Method("Update", &GenericHolder::Update);
}
} // namespace CacheProbes

namespace
{

class ScriptCache : public ::testing::Test
{
protected:
    void SetUp() override { m_Manager = MakeScriptManager(); }
    void TearDown() override
    {
        // The fixture's own references go first; the manager then drops the registry's.
        for (MonoScriptCache* cache : m_Held)
            cache->Release();
        // No pointer may stay in the list, as the caches can be freed once the manager goes.
        m_Held.clear();
        // A test that replaces the manager must store the new one in m_Manager, because this
        // destroys whichever is current.
        DestroyScriptManager(m_Manager);
    }

    // Builds, registers and returns the cache; the fixture releases it at the end of the test.
    MonoScriptCache* Build(ScriptingClass* klass, Object* context = nullptr)
    {
        // klass may be null, which gives the cache for "nothing assigned". The returned pointer
        // carries no reference for the caller, so Retain has to follow before anything can release
        // the cache.
        MonoScriptCache* cache = FindOrCreateMonoScriptCache(klass, kInitScriptingCacheDefault, context);
        cache->Retain();
        // Building one class twice enters the same cache twice, which is right: each entry stands
        // for one Retain and gets one Release.
        m_Held.push_back(cache);
        return cache;
    }
    static int MessageSlot(const char* name)
    {
        // The table holds the fixed slots first and one slot per engine message after them, so the
        // message with index 3 lives at kMethodCount + 3.
        return MonoScriptCache::kMethodCount + GameObject::GetMessageHandler().MessageNameToIndex(name);
    }

    MonoManager* m_Manager = nullptr;
    std::vector<MonoScriptCache*> m_Held;
};
} // namespace

TEST_F(ScriptCache, StartCoroutineFillsOnlyTheCoroutineSlot)
{
    // Has to exist before Build, since the signature reports are made while the cache is being
    // built.
    ReportCapture reports;
    MonoScriptCache* cache = Build(ScriptClassOf<CacheProbes::StartCoroutine>());
    EXPECT_EQ(kScriptTypeMonoBehaviourDerived, cache->scriptType);
    // A Start that returns an enumerator is moved to a slot of its own rather than refused, so the
    // plain slot stays empty and no report is made. An enumerator Update is refused, as the next
    // test shows.
    EXPECT_TRUE(cache->GetMethod(MonoScriptCache::kStart).IsNull());
    EXPECT_FALSE(cache->GetMethod(MonoScriptCache::kCoroutineStart).IsNull());
    EXPECT_FALSE(cache->GetMethod(MonoScriptCache::kUpdate).IsNull());
    EXPECT_EQ("", reports.All());
}

TEST_F(ScriptCache, SignatureReportsNameTheMethodAndLeaveTheSlotEmpty)
{
    const std::string ignored = "The function will be ignored.";
    // The rows set accepted signatures beside refused ones. OnCollisionEnter takes a Collision or
    // a plain brask::Object, but not an int32_t or a second parameter. OnRenderImage takes a
    // RenderTexture with a Texture, but not one parameter alone or a Collision in second place.
    // Reports for fixed slots name the script class; those for message slots name only the
    // message.
    const struct
    {
        ScriptingClass* klass;
        int slot;
        std::string report; // empty: accepted without report
    } cases[] = {
        {ScriptClassOf<CacheProbes::UpdateCoroutine>(), MonoScriptCache::kUpdate,
         "Script error (UpdateCoroutine): Update() can not be a coroutine."},
        {ScriptClassOf<CacheProbes::UpdateWithParameter>(), MonoScriptCache::kUpdate,
         "Script error (UpdateWithParameter): Update() can not take parameters."},
        {ScriptClassOf<CacheProbes::RenderImageTwo>(), MonoScriptCache::kRenderImageFilter, ""},
        {ScriptClassOf<CacheProbes::RenderImageOne>(), MonoScriptCache::kRenderImageFilter,
         "Script error (RenderImageOne): OnRenderImage.\nThe function must have exactly 2 parameters.\n" + ignored},
        {ScriptClassOf<CacheProbes::RenderImageWrongType>(), MonoScriptCache::kRenderImageFilter,
         "Script error(RenderImageWrongType): OnRenderImage.\nThe function parameters have to be of type: "
         "RenderTexture and RenderTexture.\n" +
             ignored},
        {ScriptClassOf<CacheProbes::CollisionTyped>(), MessageSlot("OnCollisionEnter"), ""},
        {ScriptClassOf<CacheProbes::CollisionObject>(), MessageSlot("OnCollisionEnter"), ""},
        {ScriptClassOf<CacheProbes::CollisionInt>(), MessageSlot("OnCollisionEnter"),
         "Script error: OnCollisionEnter\nThis message parameter has to be of type: Collision\nThe message will be "
         "ignored."},
        {ScriptClassOf<CacheProbes::CollisionTwo>(), MessageSlot("OnCollisionEnter"),
         "Script error: OnCollisionEnter\nThe message must have 0 or 1 parameters.\nThe message will be ignored."},
        {ScriptClassOf<CacheProbes::QuitWithParameter>(), MessageSlot("OnApplicationQuit"),
         "Script error: OnApplicationQuit\nThe message may not have any parameters.\nThe message will be ignored."},
        {ScriptClassOf<CacheProbes::LevelLoaded>(), MessageSlot("OnLevelWasLoaded"), ""},
    };
    for (const auto& c : cases)
    {
        // A new capture for each row keeps the reports of one class out of the next one's count.
        ReportCapture reports;
        MonoScriptCache* cache = Build(c.klass);
        const char* name = scripting_class_get_name(c.klass);
        // The slot is filled exactly when no report is expected. For UpdateWithParameter a report
        // is expected, so the left side is false and the slot must be null to make the right side
        // false too.
        EXPECT_EQ(c.report.empty(), !cache->GetMethod(c.slot).IsNull()) << name;
        if (c.report.empty())
        {
            EXPECT_EQ("", reports.All()) << name;
        }
        else
        {
            // Lines has one entry per report, not per line of text: the RenderImageOne report
            // contains two line breaks and still counts once.
            EXPECT_EQ(1u, ReportCapture::Lines().size()) << name << "\n" << reports.All();
            EXPECT_EQ(1, reports.Count(c.report)) << name << "\n" << reports.All();
        }
    }
}

namespace
{
// What the report path hands its preprocessor: the text, the source-file name, the mode and the
// context object's instance id.
struct Report
{
    std::string text;
    std::string file;
    int mode;
    int context;
};
// At file level because RecordReport is a plain function with no argument through which a test
// could pass its own list.
std::vector<Report> gReports;
void RecordReport(const std::string& text, std::string&, std::string&, int, std::string& file, int*, int mode,
                  int context)
{
    gReports.push_back({text, file, mode, context});
}
} // namespace

// Signature reports are script errors (mode 2052) from the cache's source file, made in the name
// of the object whose binding built the cache.
TEST_F(ScriptCache, SignatureReportsAreScriptErrorsInTheNameOfTheirContext)
{
    // Any object with an instance id would serve as the context; nothing here depends on it being
    // a TextAsset.
    TextAsset* context = static_cast<TextAsset*>(Object::Produce(ClassID(TextAsset)));
    // A report without a context carries id 0, so an id of 0 here would make the two cases look
    // the same.
    ASSERT_NE(0, context->GetInstanceID());
    const struct
    {
        ScriptingClass* klass;
        Object* context;
        const char* text;
    } cases[] = {
        {ScriptClassOf<CacheProbes::UpdateCoroutine>(), context, "Update() can not be a coroutine."},
        {ScriptClassOf<CacheProbes::CollisionInt>(), context, "This message parameter has to be of type: Collision"},
        {ScriptClassOf<CacheProbes::RenderImageOne>(), nullptr, "The function must have exactly 2 parameters."},
    };
    ReportCapture quiet;
    // Read after the capture exists, so that restoring it brings back whatever was in force
    // alongside the capture.
    const LogPreprocessor previous = GetLogPreprocessor();
    for (const auto& c : cases)
    {
        gReports.clear();
        RegisterLogPreprocessor(&RecordReport);
        // Each row needs a class of its own. The fixture holds the caches until the end of the
        // test, so a second Build of one class would find the existing cache and report nothing.
        Build(c.klass, c.context);
        // Restored before the assertions, because a failing ASSERT returns from the test and would
        // leave RecordReport installed for the tests after it.
        RegisterLogPreprocessor(previous);
        const char* name = scripting_class_get_name(c.klass);
        ASSERT_EQ(1u, gReports.size()) << name;
        EXPECT_NE(std::string::npos, gReports[0].text.find(c.text)) << name << ": " << gReports[0].text;
        EXPECT_EQ(2052, gReports[0].mode) << name;
        EXPECT_EQ("Runtime/Mono/MonoScriptCache", gReports[0].file) << name;
        // The context is compared by instance id; a build without a context object must report 0.
        EXPECT_EQ(c.context != nullptr ? c.context->GetInstanceID() : 0, gReports[0].context) << name;
    }
    DestroySingleObject(context);
}

TEST_F(ScriptCache, ScriptTypesAndTheirTexts)
{
    const struct
    {
        ScriptingClass* klass;
        MonoScriptType type;
    } cases[] = {
        {ScriptClassOf<CacheProbes::DerivedUpdater>(), kScriptTypeMonoBehaviourDerived},
        {ScriptClassOf<CacheProbes::Asset>(), kScriptTypeScriptableObjectDerived},
        {ScriptClassOf<CacheProbes::AbstractBehaviour>(), kScriptTypeClassIsAbstract},
        {ScriptClassOf<CacheProbes::GenericHolder>(), kScriptTypeClassIsGeneric},
        {ScriptClassOf<CacheProbes::Plain>(), kScriptTypeClassNotInherited},
        {nullptr, kScriptTypeNothingAssigned},
    };
    for (const auto& c : cases)
    {
        MonoScriptCache* cache = Build(c.klass);
        EXPECT_EQ(c.type, cache->scriptType) << (c.klass ? scripting_class_get_name(c.klass) : "null");
        // Types below zero are the refused ones, in line with the IsValidScriptType checks on 2
        // and -1 below. Their caches exist and can be shared and released, but have no method
        // slots to index.
        if (c.type < 0)
        {
            EXPECT_TRUE(cache->methods.empty() && cache->methodCache.empty()) << "a negative type builds no table";
        }
    }
    EXPECT_EQ("The class named 'Plain' is abstract. The script class can't be abstract!",
              FormatScriptTypeError(kScriptTypeClassIsAbstract, "Plain"));
    EXPECT_EQ("The class named 'Unknown' does not exist!", FormatScriptTypeError(kScriptTypeClassMissing, ""));
    // This text does not contain the name passed in, as there is no class it could refer to.
    EXPECT_EQ("The referenced script on this Behaviour is missing!",
              FormatScriptTypeError(kScriptTypeNothingAssigned, "X"));
    EXPECT_EQ("", FormatScriptTypeError(kScriptTypeMonoBehaviourDerived, "X"));
    // The remaining types, all with the class name "G", so a text that puts the name in the wrong
    // place or drops it shows up.
    const struct
    {
        MonoScriptType type;
        const char* text;
    } texts[] = {
        {kScriptTypeClassIsGeneric, "The class named 'G' is generic. Generic ZedaDurerurods are not supported!"},
        {kScriptTypeClassIsInterface, "The class named 'G' is an interface. The script can't be an interface!"},
        {kScriptTypeClassNotInherited, "The class named 'G' is not derived from ZedaDurerurod or ScriptableObject!"},
        {kScriptTypeNotInitialized, "The class named 'G' is not yet initialized!"},
        {kScriptTypeScriptableObjectDerived, ""},
        {kScriptTypeEditorScriptableObjectDerived, ""},
        {7, ""},
    };
    for (const auto& t : texts)
        EXPECT_EQ(t.text, FormatScriptTypeError(t.type, "G")) << "type " << t.type;
    EXPECT_TRUE(IsValidScriptType(2));
    EXPECT_FALSE(IsValidScriptType(-1));
}

TEST_F(ScriptCache, TheMostDerivedDeclarationWins)
{
    MonoScriptCache* cache = Build(ScriptClassOf<CacheProbes::DerivedUpdater>());
    EXPECT_EQ(ScriptClassOf<CacheProbes::DerivedUpdater>(),
              scripting_method_get_class(cache->GetMethod(MonoScriptCache::kUpdate)));
    // Awake is not redeclared in DerivedUpdater, so the search has to go on to the base class.
    EXPECT_EQ(ScriptClassOf<CacheProbes::BaseUpdater>(),
              scripting_method_get_class(cache->GetMethod(MonoScriptCache::kAwake)));
    // The size depends on the engine's slots and not on what the class declares. With 10 fixed
    // slots and 40 messages it would be 50 entries, null wherever the class has no such method.
    EXPECT_EQ(MonoScriptCache::kMethodCount + GameObject::GetMessageHandler().GetMessageCount(),
              static_cast<int>(cache->methods.size()));
}

TEST_F(ScriptCache, CallsByNameReachWhatTheClassSearchFindsMissesIncluded)
{
    ScriptingClass* klass = ScriptClassOf<CacheProbes::DerivedUpdater>();
    MonoScriptCache* cache = Build(klass);
    const struct
    {
        const char* name;
    } cases[] = {{"Update"}, {"Awake"}, {"NoSuchMethod"}, {""}};
    for (int round = 0; round < 2; ++round) // the second round is answered from the table
    {
        for (const auto& c : cases)
        {
            // The direct class search serves as the reference. A name that is not found must give
            // the same null method in both rounds, so a remembered miss may not turn into
            // something else.
            EXPECT_EQ(Scripting::GetMethodWithSearchOptions(klass, c.name, 1), cache->FindMethodByName(c.name))
                << c.name << " round " << round;
        }
    }
    // Agreement with the search would also hold if both returned the wrong level, so the declaring
    // class is checked separately.
    EXPECT_EQ(klass, scripting_method_get_class(cache->FindMethodByName("Update"))) << "the derived declaration";
    EXPECT_EQ(ScriptClassOf<CacheProbes::BaseUpdater>(), scripting_method_get_class(cache->FindMethodByName("Awake")));
    // A null name is a valid argument and finds nothing.
    EXPECT_TRUE(cache->FindMethodByName(nullptr) == ScriptingMethodBrask::Null);
}

TEST_F(ScriptCache, UsersOfOneClassShareOneCacheAndTheRegistryDropsItLast)
{
    ScriptingClass* klass = ScriptClassOf<CacheProbes::BaseUpdater>();
    MonoScriptCache* first = FindOrCreateMonoScriptCache(klass, kInitScriptingCacheDefault, nullptr);
    first->Retain(); // registered: the registry holds the creation reference
    MonoScriptCache* second = FindOrCreateMonoScriptCache(klass, kInitScriptingCacheDefault, nullptr);
    ASSERT_EQ(first, second);
    second->Retain();
    // One reference for the registry and one for each of the two holders.
    EXPECT_EQ(3, first->RefCount());
    // Copied out now, because the cache can no longer be read after the second release below.
    const unsigned key = first->classKey;
    // The key is a hash of the script class id, so it can be computed from the class alone,
    // without a cache at hand.
    EXPECT_EQ(HashScriptClassId(BuildScriptClassId(klass)), key);

    first->Release(); // 3 -> 2: still shared
    EXPECT_EQ(first, m_Manager->GetMonoScriptCache(key));
    second->Release(); // 2 -> 1: only the registry holds it, so it goes
    EXPECT_EQ(nullptr, m_Manager->GetMonoScriptCache(key));

    // A second cache of a registered key never replaces the first.
    MonoScriptCache* kept = Build(klass);
    // Starts with one reference, which belongs to the test.
    MonoScriptCache* other = new MonoScriptCache();
    other->classKey = key;
    m_Manager->RegisterScriptCache(other);
    EXPECT_EQ(kept, m_Manager->GetMonoScriptCache(key));
    // The registry refused this cache and took no reference, so the test's own is the last one and
    // frees it.
    other->Release();
}

// A script loaded before the scripting manager exists: its cache has no registry to hold the
// creation reference, so its holders own it alone (the last release frees it); a manager that
// registers it later takes a reference of its own and drops it after the last holder.
TEST_F(ScriptCache, ACacheMadeWithoutAManagerBelongsToItsHoldersUntilAManagerRegistersIt)
{
    ScriptingClass* klass = ScriptClassOf<CacheProbes::DerivedUpdater>();
    // Has to happen before the first lookup below, or the cache would be registered with the
    // fixture's manager.
    DestroyScriptManager(m_Manager);
    // Keeps the destroyed manager from being used again, by TearDown among others.
    m_Manager = nullptr;

    MonoScriptCache* alone = FindOrCreateMonoScriptCache(klass, kInitScriptingCacheDefault, nullptr);
    alone->Retain();
    EXPECT_EQ(1, alone->RefCount()) << "no registry: the holder's reference is the only one";
    alone->Release(); // freed here (the sanitizer build reports it otherwise)

    // A new cache, since the release above freed the previous one and no registry remembers it.
    MonoScriptCache* early = FindOrCreateMonoScriptCache(klass, kInitScriptingCacheDefault, nullptr);
    early->Retain();
    m_Manager = MakeScriptManager();
    early->Retain(); // a second user, now with a manager: registers it
    // The count goes from 1 with the first holder to 2 with the second, and the registry's own
    // reference makes it 3.
    EXPECT_EQ(3, early->RefCount()) << "two holders and the registry";
    const unsigned key = early->classKey;
    ASSERT_EQ(early, m_Manager->GetMonoScriptCache(key));
    early->Release();
    EXPECT_EQ(early, m_Manager->GetMonoScriptCache(key)) << "one holder left";
    // Takes the count from 2 to 1. That leaves only the registry, which then drops its reference
    // and the entry.
    early->Release();
    EXPECT_EQ(nullptr, m_Manager->GetMonoScriptCache(key)) << "the registry let go of it last";
}

TEST_F(ScriptCache, RemoteCallMethodsAreNotRegisteredWithoutTheAttributeClass)
{
    // Static, because the callback is a lambda without captures and can reach only variables of
    // static storage. The RPC class comes into being when the next test names it, so this test
    // belongs before that one.
    static int calls = 0;
    RegisterMonoRPC([](const char*) { ++calls; });
    Build(ScriptClassOf<CacheProbes::DerivedUpdater>());
    // The callback is process-wide; left in place, it would be called for classes built by later
    // tests.
    RegisterMonoRPC(nullptr);
    EXPECT_EQ(0, calls) << "the engine library here has no RPC attribute";
}

// With the attribute class in the engine library, every marked method of the class goes to the
// callback by name, in name order; unmarked ones and classes built without a callback do not.
TEST_F(ScriptCache, RemoteCallMethodsCarryingTheAttributeAreRegisteredInNameOrder)
{
    static std::vector<std::string> registered;
    // The list outlives the test, so a repeated run in the same process would otherwise start with
    // old names.
    registered.clear();
    ScriptClassOf<CacheProbes::RPC>();
    DestroyScriptManager(m_Manager); // the common classes are looked up again with the mark present
    m_Manager = MakeScriptManager();
    // Checked first, because without the attribute class nothing would be registered and the
    // comparison at the end would fail for a misleading reason.
    ASSERT_NE(nullptr, GetCommonScriptingClasses().RPC);

    Build(ScriptClassOf<CacheProbes::BaseUpdater>()); // no callback yet
    RegisterMonoRPC([](const char* name) { registered.push_back(name); });
    Build(ScriptClassOf<CacheProbes::RemoteCalls>());
    // None of its methods is marked, so this build must add nothing to the list.
    Build(ScriptClassOf<CacheProbes::DerivedUpdater>());
    RegisterMonoRPC(nullptr);
    // RemoteCalls declares Zap before Alpha, so this order can only come from sorting by name.
    // Local is absent for lack of the mark.
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Zap"}), registered);
}

// The loading thread and the main thread may build the cache of one class at the same time; both
// must end with the one registered cache.
TEST_F(ScriptCache, TwoThreadsBuildingOneClassShareOneCache)
{
    ScriptingClass* klass = ScriptClassOf<CacheProbes::DerivedUpdater>();
    // Whether the two builds really overlap is a matter of timing, so the race is tried 20 times.
    // Each round ends with the cache gone, which makes the next one start from creation again.
    for (int round = 0; round < 20; ++round)
    {
        MonoScriptCache* got[2] = {nullptr, nullptr};
        auto build = [&](int i) {
            // The second thread must be attached to the script runtime before it touches a class;
            // the main thread already is, so it gets null and skips the detach.
            BraskThread* thread = i == 0 ? nullptr : brask_thread_attach(brask_domain_get());
            {
                // Held over both the lookup and the Retain, so the other thread cannot get in
                // between finding the cache and owning a reference. The inner scope lets go of the
                // lock before the thread detaches.
                std::lock_guard<std::recursive_mutex> lock(GetMonoScriptCacheMutex());
                got[i] = FindOrCreateMonoScriptCache(klass, kInitScriptingCacheDefault, nullptr);
                got[i]->Retain();
            }
            if (thread != nullptr)
                brask_thread_detach(thread);
        };
        std::thread other(build, 1);
        // Runs on the main thread while the other one is at work, which is what makes the two
        // compete.
        build(0);
        // The results may be read only after the join. Before it, each thread writes just its own
        // element of got.
        other.join();
        ASSERT_EQ(got[0], got[1]) << "round " << round;
        // One reference per thread and one for the registry. A larger count would mean the cache
        // was registered or retained twice.
        EXPECT_EQ(3, got[0]->RefCount());
        const unsigned key = got[0]->classKey;
        // The two releases take the count from 3 to 1, at which point the registry gives up the
        // cache; only the copied key may be used after that.
        got[0]->Release();
        got[1]->Release();
        EXPECT_EQ(nullptr, m_Manager->GetMonoScriptCache(key)) << "the registry let go of it last";
    }
}
