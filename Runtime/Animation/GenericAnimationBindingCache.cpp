#include "Runtime/Animation/GenericAnimationBindingCache.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/torvel/crc32.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
constexpr int kGameObjectClassID = 1;
constexpr int kAnimatorClassID = 95;
constexpr int kScriptBehaviourClassID = 114;
constexpr int kScriptAssetClassID = 115;
constexpr TransferMetaFlags kNotAnimatableFlag = static_cast<TransferMetaFlags>(0x800000);
constexpr TransferMetaFlags kBooleanByteFlag = static_cast<TransferMetaFlags>(0x100);

GenericAnimationBindingCache* gCache = nullptr;

int BindKindOf(const TypeTree& node)
{
    if (node.m_MetaFlag & kNotAnimatableFlag)
        return kGenericUnbound;
    if (node.m_Type == "float")
        return kGenericBindFloat;
    if (node.m_Type == "bool" || (node.m_Type == "UInt8" && (node.m_MetaFlag & kBooleanByteFlag)))
        return kGenericBindBool;
    return kGenericUnbound;
}

// Where a script field's value lives and which engine class its type wraps.
struct ScriptContext
{
    const char* instance;
    ScriptingClass* klass;
    std::uint32_t instanceSize;
};

// Walks one subtree depth first, feeding the dotted path of every node into the running CRC-32
// state (no "." under the root's direct children) and collecting what can be bound.
void CollectRecursive(const TypeTree& node, torvel::crc32 parentState, bool parentIsRoot, const ScriptContext* script,
                      std::vector<CachedBinding>& out)
{
    torvel::crc32 state = parentState;
    if (!parentIsRoot)
        state.process_byte('.');
    state.process_bytes(node.m_Name.data(), node.m_Name.size());
    const std::uint32_t hash = state.checksum();
    const int kind = BindKindOf(node);
    if (script == nullptr)
    {
        if (node.m_ByteOffset != -1 && kind != kGenericUnbound)
            out.push_back({hash, node.m_ByteOffset, kind, -1});
    }
    else if (kind == kGenericBindFloat || kind == kGenericBindBool)
    {
        const std::int32_t offset =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(node.m_DirectPtr)) -
                                      static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(script->instance)));
        if (node.m_DirectPtr != nullptr && offset != -1 && static_cast<std::uint32_t>(offset) < script->instanceSize)
            out.push_back({hash, offset, kind, -1});
    }
    else if (parentIsRoot && script->klass != nullptr)
    {
        ScriptingField* field = scripting_class_get_field_from_name(script->klass, node.m_Name.c_str());
        ScriptingClass* fieldClass =
            field != nullptr ? scripting_class_from_type(scripting_field_get_type(field)) : nullptr;
        const int classID = fieldClass != nullptr ? Scripting::GetClassIDFromScriptingClass(fieldClass) : -1;
        if (classID != -1 && classID != 0 && classID != kScriptBehaviourClassID)
            out.push_back({hash, scripting_field_get_offset(field), kGenericBindScriptReference, classID});
    }
    for (const TypeTree& child : node.m_Children)
        CollectRecursive(child, state, false, script, out);
}

void CollectBindings(const TypeTree& tree, const ScriptContext* script, std::vector<CachedBinding>& out)
{
    for (const TypeTree& child : tree.m_Children)
        CollectRecursive(child, torvel::crc32(), true, script, out);
    std::sort(out.begin(), out.end(),
              [](const CachedBinding& a, const CachedBinding& b) { return a.propertyHash < b.propertyHash; });
}

CachedComponentBindings* MakeEntry(ScriptingClass* scriptClass, int classID, const std::vector<CachedBinding>& found)
{
    const size_t bytes = sizeof(CachedComponentBindings) + found.size() * sizeof(CachedBinding);
    auto* entry = static_cast<CachedComponentBindings*>(KESTO_MALLOC(kMemAnimation, bytes));
    entry->scriptClass = scriptClass;
    entry->classID = classID;
    entry->count = static_cast<std::uint32_t>(found.size());
    entry->bindings = reinterpret_cast<CachedBinding*>(entry + 1);
    if (!found.empty())
        std::memcpy(entry->bindings, found.data(), found.size() * sizeof(CachedBinding));
    return entry;
}

CachedComponentBindings* GenerateComponentBinding(int classID, ScriptingObject* instance, ScriptingClass* klass,
                                                  Object& component)
{
    TypeTree tree;
    GenerateTypeTree(component, &tree);
    std::vector<CachedBinding> found;
    if (instance == nullptr)
        CollectBindings(tree, nullptr, found);
    else
    {
        const ScriptContext context{reinterpret_cast<const char*>(instance), klass,
                                    static_cast<std::uint32_t>(scripting_class_instance_size(klass))};
        CollectBindings(tree, &context, found);
    }
    return MakeEntry(klass, classID, found);
}

int BindCurve(const CachedComponentBindings& entry, const GenericBinding& binding, Object& object, void* base,
              BoundCurve& bound)
{
    const CachedBinding* begin = entry.bindings;
    const CachedBinding* end = begin + entry.count;
    const CachedBinding* found =
        std::lower_bound(begin, end, binding.attribute,
                         [](const CachedBinding& cached, std::uint32_t hash) { return cached.propertyHash < hash; });
    if (found == end || found->propertyHash != binding.attribute)
    {
        bound.bindKind = kGenericUnbound;
        return -1;
    }
    bound.target = &object;
    bound.valuePtr = static_cast<char*>(base) + found->offset;
    bound.bindKind = found->bindKind;
    if (!binding.isPPtrCurve)
    {
        if (found->bindKind == kGenericBindBool)
            return kBindBoolValue;
        if (found->bindKind == kGenericBindFloat)
            return kBindFloatValue;
    }
    else if (found->bindKind == kGenericBindScriptReference)
        return found->objectClassID;
    bound.target = nullptr;
    bound.valuePtr = nullptr;
    bound.bindKind = kGenericUnbound;
    return -1;
}

// The first component of the game object whose class is classID or derived from it.
Component* FindComponent(GameObject& go, int classID)
{
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (Object::IsDerivedFromClassID(go.GetComponentClassIDAtIndex(i), classID))
            return &go.GetComponentAtIndex(i);
    return nullptr;
}

// The first script behaviour whose instance is of the binding's script's class; null when the
// reference is no script asset or no behaviour runs it.
ZedaDurerurod* FindScriptBehaviour(GameObject& go, const GenericBinding& binding)
{
    Object* script = binding.script.Resolve();
    if (script == nullptr || !Object::IsDerivedFromClassID(script->GetClassID(), kScriptAssetClassID))
        return nullptr;
    ScriptingClass* klass = static_cast<MonoScript*>(script)->GetClass();
    if (klass == nullptr)
        return nullptr;
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        if (!Object::IsDerivedFromClassID(go.GetComponentClassIDAtIndex(i), kScriptBehaviourClassID))
            continue;
        auto& behaviour = static_cast<ZedaDurerurod&>(go.GetComponentAtIndex(i));
        if (behaviour.GetClass() == klass)
            return &behaviour;
    }
    return nullptr;
}

// Fills the CRC-32 table, makes the cache and has the script-domain reload reach it.
void StartCache()
{
    torvel::crc32_table::init_table();
    if (gCache == nullptr)
        gCache = KESTO_NEW(GenericAnimationBindingCache, kMemAnimation)();
    CallbackArray& reload = GlobalCallbacks::Get().didReloadMonoDomain;
    if (!reload.Contains(&GenericAnimationBindingCacheDidReloadDomain))
        reload.Register(&GenericAnimationBindingCacheDidReloadDomain);
}

void StopCache()
{
    GlobalCallbacks::Get().didReloadMonoDomain.Unregister(&GenericAnimationBindingCacheDidReloadDomain);
    KESTO_DELETE(gCache, kMemAnimation);
    gCache = nullptr;
}

RegisterRuntimeInitializeAndCleanup sCacheCallbacks(&StartCache, &StopCache, 0);
} // namespace

std::string IAnimationBinding::SerializedPropertyPathToCurveAttribute(Object&, const char*) const
{
    return std::string();
}

std::string IAnimationBinding::CurveAttributeToSerializedPath(const BoundCurve&) const
{
    return std::string();
}

GenericAnimationBindingCache::GenericAnimationBindingCache() : m_IsActiveHash(torvel::processCRC32("m_IsActive"))
{
    std::fill(std::begin(m_BindingInterfaces), std::end(m_BindingInterfaces), nullptr);
    std::fill(std::begin(m_ClassBindings), std::end(m_ClassBindings), nullptr);
}

GenericAnimationBindingCache::~GenericAnimationBindingCache()
{
    for (CachedComponentBindings*& entry : m_ClassBindings)
    {
        KESTO_FREE(kMemAnimation, entry);
        entry = nullptr;
    }
    DidReloadDomain();
}

void GenericAnimationBindingCache::RegisterIAnimationBinding(int, int customType, IAnimationBinding* binding)
{
    if (customType >= 0 && customType < kCustomBindingSlots)
        m_BindingInterfaces[customType] = binding;
}

IAnimationBinding* GenericAnimationBindingCache::GetIAnimationBinding(int customType) const
{
    return customType >= 0 && customType < kCustomBindingSlots ? m_BindingInterfaces[customType] : nullptr;
}

const CachedComponentBindings* GenericAnimationBindingCache::GetClassBindings(int classID) const
{
    return classID >= 0 && classID < kClassBindingSlots ? m_ClassBindings[classID] : nullptr;
}

void GenericAnimationBindingCache::DidReloadDomain()
{
    for (CachedComponentBindings* entry : m_ScriptBindings)
        KESTO_FREE(kMemAnimation, entry);
    m_ScriptBindings.clear();
}

int GenericAnimationBindingCache::BindGeneric(const GenericBinding& binding, Transform& transform, BoundCurve& bound)
{
    if (binding.customType != 0)
        return BindCustom(binding, transform, bound);
    if (binding.classID == kScriptBehaviourClassID)
        return BindScript(binding, transform, bound);
    if (binding.classID == kAnimatorClassID)
        return kBindFloatValue;
    if (binding.classID != kGameObjectClassID)
        return BindComponent(binding, transform, bound);
    if (binding.attribute == m_IsActiveHash && binding.path != 0)
    {
        bound.valuePtr = nullptr;
        bound.bindKind = kGenericBindActive;
        bound.target = transform.GetGameObjectPtr();
        return kBindBoolValue;
    }
    return -1;
}

int GenericAnimationBindingCache::BindPPtrGeneric(const GenericBinding& binding, Transform& transform,
                                                  BoundCurve& bound)
{
    if (binding.customType != 0)
        return BindCustom(binding, transform, bound);
    if (binding.classID == kScriptBehaviourClassID)
        return BindScript(binding, transform, bound);
    return -1;
}

int GenericAnimationBindingCache::BindComponent(const GenericBinding& binding, Transform& transform, BoundCurve& bound)
{
    GameObject* go = transform.GetGameObjectPtr();
    if (go == nullptr || binding.classID >= kClassBindingSlots)
        return -1;
    Component* component = FindComponent(*go, binding.classID);
    if (component == nullptr)
        return -1;
    CachedComponentBindings*& entry = m_ClassBindings[binding.classID];
    if (entry == nullptr)
    {
        entry = GenerateComponentBinding(binding.classID, nullptr, nullptr, *component);
        ++m_GeneratedEntryCount;
    }
    return BindCurve(*entry, binding, *component, component, bound);
}

int GenericAnimationBindingCache::BindScript(const GenericBinding& binding, Transform& transform, BoundCurve& bound)
{
    GameObject* go = transform.GetGameObjectPtr();
    ZedaDurerurod* behaviour = go != nullptr ? FindScriptBehaviour(*go, binding) : nullptr;
    ScriptingObject* instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
    if (instance == nullptr)
    {
        bound.bindKind = kGenericUnbound;
        return -1;
    }
    ScriptingClass* klass = behaviour->GetClass();
    CachedComponentBindings* entry = nullptr;
    for (CachedComponentBindings* candidate : m_ScriptBindings)
        if (candidate->scriptClass == klass)
        {
            entry = candidate;
            break;
        }
    if (entry == nullptr)
    {
        entry = GenerateComponentBinding(kScriptBehaviourClassID, instance, klass, *behaviour);
        ++m_GeneratedEntryCount;
        m_ScriptBindings.push_back(entry);
    }
    return BindCurve(*entry, binding, *behaviour, instance, bound);
}

int GenericAnimationBindingCache::BindCustom(const GenericBinding& binding, Transform& transform, BoundCurve& bound)
{
    GameObject* go = transform.GetGameObjectPtr();
    if (go == nullptr || binding.customType >= kCustomBindingSlots)
        return -1;
    Object* component = binding.classID == kScriptBehaviourClassID
                            ? static_cast<Object*>(FindScriptBehaviour(*go, binding))
                            : static_cast<Object*>(FindComponent(*go, binding.classID));
    IAnimationBinding* custom = m_BindingInterfaces[binding.customType];
    if (component == nullptr || custom == nullptr)
        return -1;
    BoundCurve prepared;
    prepared.bindKind = binding.customType;
    prepared.bindingInterface = custom;
    prepared.target = component;
    const int result = custom->BindValue(*component, binding, prepared);
    if (result == -1)
        return -1;
    bound = prepared;
    return result;
}

void GenericAnimationBindingCacheDidReloadDomain()
{
    if (gCache != nullptr)
        gCache->DidReloadDomain();
}

GenericAnimationBindingCache* GetGenericAnimationBindingCache()
{
    return gCache;
}

void ResetGenericAnimationBindingCacheForTests()
{
    StartCache();
    IAnimationBinding* interfaces[GenericAnimationBindingCache::kCustomBindingSlots];
    for (int i = 0; i < GenericAnimationBindingCache::kCustomBindingSlots; ++i)
        interfaces[i] = gCache->GetIAnimationBinding(i);
    KESTO_DELETE(gCache, kMemAnimation);
    gCache = KESTO_NEW(GenericAnimationBindingCache, kMemAnimation)();
    for (int i = 0; i < GenericAnimationBindingCache::kCustomBindingSlots; ++i)
        gCache->RegisterIAnimationBinding(0, i, interfaces[i]);
}

void CollectNativeComponentBindings(const TypeTree& tree, std::vector<CachedBinding>& out)
{
    out.clear();
    CollectBindings(tree, nullptr, out);
}

float GetBoundCurveFloatValue(const BoundCurve& bound)
{
    switch (bound.bindKind)
    {
        case kGenericBindFloat: return *static_cast<const float*>(bound.valuePtr);
        case kGenericBindBool: return *static_cast<const std::uint8_t*>(bound.valuePtr) != 0 ? 1.0f : 0.0f;
        case kGenericBindActive: return static_cast<GameObject*>(bound.target)->IsSelfActive() ? 1.0f : 0.0f;
        default: return bound.bindingInterface != nullptr ? bound.bindingInterface->GetFloatValue(bound) : 0.0f;
    }
}

bool SetBoundCurveFloatValueOtherKind(const BoundCurve& bound, float value)
{
    const bool truth = value > 0.001f || value < -0.001f;
    switch (bound.bindKind)
    {
        case kGenericBindActive: static_cast<GameObject*>(bound.target)->SetSelfActive(truth); return false;
        case kGenericBindBool:
        {
            auto* byte = static_cast<std::uint8_t*>(bound.valuePtr);
            const std::uint8_t old = *byte;
            *byte = truth ? 1 : 0;
            return old != *byte;
        }
        default:
            if (bound.bindingInterface != nullptr)
                bound.bindingInterface->SetFloatValue(bound, value);
            return false;
    }
}

int GetBoundCurveIntValue(const BoundCurve& bound)
{
    if (bound.bindKind == kGenericBindScriptReference)
        return Scripting::GetInstanceIDFromScriptingWrapper(
            reinterpret_cast<BraskObject*>(*static_cast<ScriptingObject**>(bound.valuePtr)));
    return bound.bindingInterface != nullptr ? bound.bindingInterface->GetPPtrValue(bound) : 0;
}

bool SetBoundCurveIntValue(const BoundCurve& bound, int instanceID)
{
    if (bound.bindKind == kGenericBindScriptReference)
    {
        auto* field = static_cast<ScriptingObject**>(bound.valuePtr);
        ScriptingObject* reference = Scripting::GetScriptingWrapperForInstanceID(instanceID);
        const bool changed = *field != reference;
        *field = reference;
        return changed;
    }
    if (bound.bindingInterface != nullptr)
        bound.bindingInterface->SetPPtrValue(bound, instanceID);
    return false;
}

void BoundCurveValueAwakeGeneric(Object& target)
{
    target.AwakeFromLoad(kAnimationAwakeFromLoad);
}
