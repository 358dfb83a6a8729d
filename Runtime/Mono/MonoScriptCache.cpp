#include "Runtime/Mono/MonoScriptCache.h"

#include "External/MurmurHash/MurmurHash2.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

const char* const MonoScriptCache::kMethodNames[MonoScriptCache::kMethodCount] = {
    "Update",
    "LateUpdate",
    "FixedUpdate",
    "Awake",
    "Start",
    "Main",
    "OnRenderObject",
    "OnEnable",
    "OnDisable",
    "OnDisableINTERNAL",
    "Start",
    "Main",
    "OnRenderImage",
    "OnDrawGizmos",
    "OnGUI",
    "OnValidate",
    "OnSerializeNetworkView",
    "OnNetworkInstantiate",
    "OnDestroy",
    "OnAudioFilterRead",
    "OnDidApplyAnimationProperties",
};

namespace
{
constexpr uint32_t kClassKeySeed = 0xD00DD00Du;
// Signature reports are script errors (a compile-error kind), made once per cache build.
constexpr int kScriptSignatureErrorMode = kScriptCompileError | kLog; // 2052

RegisterMonoRPCCallback gRegisterMonoRPC = nullptr;

void ReportScriptError(const std::string& text, Object* context)
{
    ScriptingManager* manager = GetScriptingManager();
    DebugStringToFile(text, 0, "Runtime/Mono/MonoScriptCache", 0, kScriptSignatureErrorMode,
                      context != nullptr ? context->GetInstanceID() : 0,
                      manager != nullptr ? manager->GetInstanceID() : 0);
}

bool DerivesFrom(ScriptingClass* klass, ScriptingClass* base)
{
    return klass != nullptr && base != nullptr && (klass == base || scripting_class_is_subclass_of(klass, base));
}

ScriptingClass* ParameterClass(ScriptingMethod method, int index)
{
    ScriptingType* type = scripting_method_get_nth_argumenttype(method, index);
    return type != nullptr ? scripting_class_from_type(type) : nullptr;
}

const char* ClassName(ScriptingClass* klass)
{
    return klass != nullptr ? scripting_class_get_name(klass) : "";
}

// Whether the method's parameters are exactly `count` and each accepts the expected class.
bool CheckMethodParameters(ScriptingMethod method, ScriptingClass* klass, ScriptingClass* const* expected, int count,
                           Object* context)
{
    const char* methodName = scripting_method_get_name(method);
    if (scripting_method_get_argument_count(method) != count)
    {
        const std::string head = Format("Script error (%s): %s.\n", ClassName(klass), methodName);
        ReportScriptError(Format("%sThe function must have exactly %i parameters.\n%s", head.c_str(), count,
                                 "The function will be ignored."),
                          context);
        return false;
    }
    ScriptingClass* systemObject = GetCommonScriptingClasses().systemObject;
    for (int i = 0; i < count; ++i)
    {
        ScriptingClass* parameter = ParameterClass(method, i);
        if (parameter != nullptr && parameter == systemObject)
            continue;
        if (DerivesFrom(expected[i], parameter))
            continue;
        std::string text = Format("Script error(%s): %s.\n", ClassName(klass), methodName);
        text += "The function parameters have to be of type: ";
        for (int j = 0; j < count; ++j)
        {
            text += ClassName(expected[j]);
            text += j + 1 < count ? " and " : ".";
        }
        text += "\n";
        text += "The function will be ignored.";
        ReportScriptError(text, context);
        return false;
    }
    return true;
}

// The message rules; an empty result accepts the method, else it is the rule's text.
bool MessageParameterAccepted(const MessageIdentifier& message, ScriptingClass* parameter)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    const int id = message.parameterClassId;
    if (message.scriptParamName != nullptr && parameter != nullptr &&
        parameter == GetBuiltinScriptingClass(kEngineNameSpace, message.scriptParamName, true))
        return true;
    if (parameter != nullptr && parameter == common.systemObject)
        return true;
    if (parameter != nullptr && ((id == ClassID_Collision2D && parameter == common.collision2D) ||
                                 (id == ClassID_Collision && parameter == common.collision)))
        return true;
    if (id >= 0 && id < Object::GetMaxClassID() + 1 && Object::ClassIDToRTTI(id) != nullptr)
    {
        const int parameterClassID = Scripting::GetClassIDFromScriptingClass(parameter);
        if (parameterClassID != -1 && Object::IsDerivedFromClassID(parameterClassID, id))
            return true;
    }
    if (id == ClassID_MonoObject)
        return true;
    if (parameter != nullptr &&
        ((parameter == common.boolean && id == ClassID_bool) || (parameter == common.int_32 && id == ClassID_int) ||
         (parameter == common.floatSingle && id == ClassID_float)))
        return true;
    return false;
}

std::string ExpectedMessageTypeName(const MessageIdentifier& message)
{
    const int id = message.parameterClassId;
    if (message.scriptParamName != nullptr)
        return message.scriptParamName;
    if (id == ClassID_Collision2D)
        return "Collision2D";
    if (id == ClassID_Collision)
        return "Collision";
    if (id >= 0 && id < Object::GetMaxClassID() + 1 && Object::ClassIDToRTTI(id) != nullptr)
        return Object::ClassIDToString(id);
    return std::string();
}

bool CheckMessageMethod(const MessageIdentifier& message, ScriptingMethod method, Object* context)
{
    const int parameters = scripting_method_get_argument_count(method);
    if (parameters == 0)
        return true;
    std::string rule;
    if (parameters >= 2)
        rule = "The message must have 0 or 1 parameters.\n";
    else if (message.parameterClassId == 0)
        rule = "The message may not have any parameters.\n";
    else if (MessageParameterAccepted(message, ParameterClass(method, 0)))
        return true;
    else
        rule = "This message parameter has to be of type: " + ExpectedMessageTypeName(message) + "\n";
    ReportScriptError(
        std::string("Script error: ") + message.messageName + "\n" + rule + "The message will be ignored.", context);
    return false;
}

MonoScriptType ScriptTypeOf(ScriptingClass* klass)
{
    if (klass == nullptr)
        return kScriptTypeNothingAssigned;
    if (scripting_class_is_abstract(klass))
        return kScriptTypeClassIsAbstract;
    if (scripting_class_is_generic(klass))
        return kScriptTypeClassIsGeneric;
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    if (DerivesFrom(klass, common.monoBehaviour))
        return kScriptTypeMonoBehaviourDerived;
    if (DerivesFrom(klass, common.scriptableObject))
        return kScriptTypeScriptableObjectDerived;
    return kScriptTypeClassNotInherited;
}

void FillFixedMethods(MonoScriptCache& cache, Object* context)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    const char* className = ClassName(cache.klass);
    for (int index = 0; index < MonoScriptCache::kMethodCount; ++index)
    {
        auto found = cache.methodCache.find(MonoScriptCache::kMethodNames[index]);
        if (found == cache.methodCache.end())
            continue;
        ScriptingMethod method = found->second;
        const char* name = MonoScriptCache::kMethodNames[index];
        bool accepted = false;
        switch (index)
        {
            case MonoScriptCache::kRenderImageFilter:
            {
                ScriptingClass* expected[] = {common.renderTexture, common.renderTexture};
                accepted = CheckMethodParameters(method, cache.klass, expected, 2, context);
                break;
            }
            case MonoScriptCache::kSerializeNetView:
            {
                ScriptingClass* expected[] = {common.bitStream, common.networkMessageInfo};
                const int count = scripting_method_get_argument_count(method) == 1 ? 1 : 2;
                accepted = CheckMethodParameters(method, cache.klass, expected, count, context);
                break;
            }
            case MonoScriptCache::kNetworkInstantiate:
            {
                ScriptingClass* expected[] = {common.networkMessageInfo};
                accepted = CheckMethodParameters(method, cache.klass, expected, 1, context);
                break;
            }
            case MonoScriptCache::kAudioFilterRead:
            {
                ScriptingClass* expected[] = {common.floatSingleArray, common.int_32};
                accepted = CheckMethodParameters(method, cache.klass, expected, 2, context);
                break;
            }
            default:
            {
                if (scripting_method_get_argument_count(method) > 0)
                {
                    ReportScriptError(std::string("Script error (") + className + "): " + name +
                                          "() can not take parameters.",
                                      context);
                    break;
                }
                ScriptingType* returnType = scripting_method_get_returntype(method);
                ScriptingClass* returnClass = returnType != nullptr ? scripting_class_from_type(returnType) : nullptr;
                const bool coroutine = returnClass != nullptr && returnClass == common.iEnumerator;
                if (!coroutine || index == MonoScriptCache::kCoroutineStart || index == MonoScriptCache::kCoroutineMain)
                    accepted = true;
                else if (index != MonoScriptCache::kStart && index != MonoScriptCache::kMain)
                    ReportScriptError(std::string("Script error (") + className + "): " + name +
                                          "() can not be a coroutine.",
                                      context);
                break;
            }
        }
        if (accepted)
            cache.methods[index] = method;
    }
}

void FillMessageMethods(MonoScriptCache& cache, MessageHandler* handler, Object* context)
{
    if (handler == nullptr)
        return;
    for (int k = 0; k < handler->GetMessageCount(); ++k)
    {
        const MessageIdentifier message = handler->MessageIDToMessageIdentifier(k);
        if ((message.options & MessageIdentifier::kSendToScripts) == 0)
            continue;
        auto found = cache.methodCache.find(message.messageName);
        if (found == cache.methodCache.end())
            continue;
        if (CheckMessageMethod(message, found->second, context))
            cache.methods[MonoScriptCache::kMethodCount + k] = found->second;
    }
}
} // namespace

std::recursive_mutex& GetMonoScriptCacheMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

namespace
{
std::atomic<MonoScriptCacheRecordDeleter> gRecordDeleter{nullptr};
}

void SetMonoScriptCacheRecordDeleter(MonoScriptCacheRecordDeleter deleter)
{
    gRecordDeleter.store(deleter);
}

MonoScriptCache::~MonoScriptCache()
{
    void* record = serializationRecord.exchange(nullptr);
    if (record == nullptr)
        return;
    if (MonoScriptCacheRecordDeleter deleter = gRecordDeleter.load())
        deleter(record);
}

ScriptingMethod MonoScriptCache::FindMethodByName(const char* name)
{
    if (name == nullptr)
        return ScriptingMethodBrask::Null;
    // Behaviours on the loading thread and the main thread share caches.
    std::lock_guard<std::recursive_mutex> lock(GetMonoScriptCacheMutex());
    const std::string_view key(name);
    auto found = m_MethodsByName.find(key);
    if (found != m_MethodsByName.end())
        return found->second;
    const ScriptingMethod method =
        klass != nullptr ? Scripting::GetMethodWithSearchOptions(klass, name, 1) : ScriptingMethodBrask::Null;
    m_MethodsByName.emplace(std::string(key), method);
    return method;
}

void MonoScriptCache::Retain()
{
    std::lock_guard<std::recursive_mutex> lock(GetMonoScriptCacheMutex());
    refCount.fetch_add(1);
    if (ScriptingManager* manager = GetScriptingManager())
        manager->RegisterScriptCache(this);
}

void MonoScriptCache::Release()
{
    std::lock_guard<std::recursive_mutex> lock(GetMonoScriptCacheMutex());
    const int remaining = refCount.fetch_sub(1) - 1;
    if (remaining == 0)
    {
        delete this;
        return;
    }
    if (ScriptingManager* manager = GetScriptingManager())
        manager->NotifyScriptCacheRelease(classKey);
}

namespace
{
// "assembly:namespace:name" into `id`, as the printf form "%s:%s:%s" writes it (a missing part
// reads "(null)").
void WriteScriptClassId(std::string& id, ScriptingClass* klass)
{
    const char* const parts[] = {scripting_class_get_assemblyname(klass), scripting_class_get_namespace(klass),
                                 scripting_class_get_name(klass)};
    id.clear();
    for (size_t i = 0; i < 3; ++i)
    {
        if (i != 0)
            id += ':';
        id += parts[i] != nullptr ? parts[i] : "(null)";
    }
}
} // namespace

std::string BuildScriptClassId(ScriptingClass* klass)
{
    std::string id;
    WriteScriptClassId(id, klass);
    return id;
}

unsigned HashScriptClassId(const std::string& classId)
{
    return MurmurHash2A(classId.data(), static_cast<int>(classId.size()), kClassKeySeed);
}

MonoScriptCache* FindOrCreateMonoScriptCache(ScriptingClass* klass, InitScriptingCacheType, Object* context)
{
    std::lock_guard<std::recursive_mutex> lock(GetMonoScriptCacheMutex());
    // The id is written in a text the thread keeps: every script component added looks its cache up.
    thread_local std::string id;
    if (klass != nullptr)
        WriteScriptClassId(id, klass);
    else
        id.assign("ClassNotFound");
    const unsigned key = HashScriptClassId(id);
    ScriptingManager* manager = GetScriptingManager();
    if (manager != nullptr)
    {
        if (MonoScriptCache* registered = manager->GetMonoScriptCache(key))
            return registered;
    }

    MonoScriptCache* cache = new MonoScriptCache();
    // Without a registry to take the creation reference, the caller's retain is the first: the
    // cache then goes with its last user instead of staying behind with a count nobody holds.
    cache->registryReference = manager != nullptr;
    if (manager == nullptr)
        cache->refCount.store(0);
    cache->klass = klass;
    cache->classKey = key;
    cache->scriptType = ScriptTypeOf(klass);
    if (cache->scriptType < 0)
        return cache;

    std::vector<ScriptingMethod> instanceMethods;
    GetScriptingMethodRegistry().AllMethodsIn(klass, instanceMethods, ScriptingMethodFiltering::kInstanceMethodsOnly);
    for (ScriptingMethod method : instanceMethods)
        cache->methodCache.emplace(scripting_method_get_name(method), method);

    MessageHandler* handler = GameObject::GetMessageHandlerPtr();
    const int messageCount = handler != nullptr ? handler->GetMessageCount() : 0;
    cache->methods.assign(static_cast<size_t>(MonoScriptCache::kMethodCount + messageCount),
                          ScriptingMethodBrask::Null);
    FillFixedMethods(*cache, context);
    FillMessageMethods(*cache, handler, context);

    ScriptingClass* rpc = GetCommonScriptingClasses().RPC;
    if (gRegisterMonoRPC != nullptr && rpc != nullptr)
    {
        for (const auto& entry : cache->methodCache)
        {
            if (scripting_method_has_attribute(entry.second, rpc))
                gRegisterMonoRPC(entry.first.c_str());
        }
    }
    return cache;
}

bool IsValidScriptType(MonoScriptType type)
{
    return type == kScriptTypeMonoBehaviourDerived || type == kScriptTypeScriptableObjectDerived ||
           type == kScriptTypeEditorScriptableObjectDerived;
}

std::string FormatScriptTypeError(MonoScriptType type, const std::string& className)
{
    const char* name = className.empty() ? "Unknown" : className.c_str();
    switch (type)
    {
        case kScriptTypeNothingAssigned: return "The referenced script on this Behaviour is missing!";
        case kScriptTypeClassIsGeneric:
            return Format("The class named '%s' is generic. Generic ZedaDurerurods are not supported!", name);
        case kScriptTypeClassIsInterface:
            return Format("The class named '%s' is an interface. The script can't be an interface!", name);
        case kScriptTypeClassIsAbstract:
            return Format("The class named '%s' is abstract. The script class can't be abstract!", name);
        case kScriptTypeClassMissing: return Format("The class named '%s' does not exist!", name);
        case kScriptTypeClassNotInherited:
            return Format("The class named '%s' is not derived from ZedaDurerurod or ScriptableObject!", name);
        case kScriptTypeNotInitialized: return Format("The class named '%s' is not yet initialized!", name);
        default: return std::string();
    }
}

void RegisterMonoRPC(RegisterMonoRPCCallback callback)
{
    gRegisterMonoRPC = callback;
}
