#pragma once
// What animation curves bind to: a curve's binding (path and attribute hashes, class, script and
// custom kind), a bound curve (the address or custom binding of the value it drives), the
// interface a custom binding implements, and the process-wide cache that resolves bindings to
// component fields, script fields, game-object activity and custom bindings.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h" // PPtr<Object>

class IAnimationBinding;
class Transform;
class TypeTree;
struct ScriptingClass;

// One curve's binding: which object (path hash), which value (attribute hash) of which class or
// script; stored as 20 bytes without padding.
struct GenericBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;
    PPtr<Object> script;
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;

    static const char* GetTypeString() { return "GenericBinding"; }
    static constexpr bool MightContainPPtr() { return true; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(path, "path");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(script, "script");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(customType, "customType");
        transfer.Transfer(isPPtrCurve, "isPPtrCurve");
    }
};

// What a bound curve writes: 0 unbound; 1, 2, 3 a transform's position, rotation, scale; 5 a
// float field; 6 a boolean field; 7 a game object's active flag; 9 a script field holding an
// object reference; 20 to 24 a custom binding.
enum GenericBindKind
{
    kGenericUnbound = 0,
    kGenericBindPosition = 1,
    kGenericBindRotation = 2,
    kGenericBindScale = 3,
    kGenericBindFloat = 5,
    kGenericBindBool = 6,
    kGenericBindActive = 7,
    kGenericBindScriptReference = 9,
    kGenericBindFirstCustom = 20,
};

// A curve bound to its target: the address of the value (or a custom binding's own key), what is
// bound, the custom binding for kinds 20 to 24, and the bound component or game object.
struct BoundCurve
{
    void* valuePtr = nullptr;
    int32_t bindKind = kGenericUnbound;
    IAnimationBinding* bindingInterface = nullptr;
    Object* target = nullptr;
};

// The type codes binding answers: a boolean value, a float value; an object-reference field
// answers the engine class id of its type; -1 is failure.
constexpr int kBindBoolValue = 100001;
constexpr int kBindFloatValue = 100002;

class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;
    virtual float GetFloatValue(const BoundCurve& bound) const = 0;
    virtual void SetFloatValue(const BoundCurve& bound, float value) const = 0;
    virtual void SetPPtrValue(const BoundCurve& bound, int instanceID) const = 0;
    virtual int GetPPtrValue(const BoundCurve& bound) const = 0;
    virtual bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, GenericBinding& binding) const = 0;
    // The value's type code, or -1 when the target has no such value.
    virtual int BindValue(Object& target, const GenericBinding& binding, BoundCurve& bound) const = 0;
    virtual std::string SerializedPropertyPathToCurveAttribute(Object& target, const char* path) const;
    virtual std::string CurveAttributeToSerializedPath(const BoundCurve& bound) const;
};

// One bindable field of a class: the CRC-32 of its dotted path, its byte offset within the
// component (or the script instance), its kind (5, 6 or 9) and, for kind 9, the engine class
// id its type wraps (else -1).
struct CachedBinding
{
    uint32_t propertyHash;
    int32_t offset;
    int32_t bindKind;
    int32_t objectClassID;
};

// The bindable fields of one engine or script class, sorted by property hash; header and array
// are one allocation.
struct CachedComponentBindings
{
    ScriptingClass* scriptClass;
    int32_t classID;
    uint32_t count;
    CachedBinding* bindings;
};

// The muscle curves feed the humanoid evaluation and are never bound to memory.
inline bool IsMuscleBinding(const GenericBinding& binding)
{
    return binding.classID == 95 && binding.customType == 8;
}

// Resolves curves to the values they drive: custom bindings by kind, the bindable fields of
// each engine class (built once from its type tree) and of each script class.
class GenericAnimationBindingCache
{
public:
    static constexpr int kCustomBindingSlots = 25;
    static constexpr int kClassBindingSlots = 236;

    GenericAnimationBindingCache();
    ~GenericAnimationBindingCache();
    GenericAnimationBindingCache(const GenericAnimationBindingCache&) = delete;
    GenericAnimationBindingCache& operator=(const GenericAnimationBindingCache&) = delete;

    // Installs binding under kind (a later one replaces it; null removes it). The class id is
    // not used for look-up: binding finds the component by the curve's own class.
    void RegisterIAnimationBinding(int classID, int customType, IAnimationBinding* binding);
    // The binding under that kind, or null.
    IAnimationBinding* GetIAnimationBinding(int customType) const;

    // Binds a float or boolean curve found on transform; the value-type code or -1.
    int BindGeneric(const GenericBinding& binding, Transform& transform, BoundCurve& bound);
    // Binds an object-reference curve; the value-type code or -1.
    int BindPPtrGeneric(const GenericBinding& binding, Transform& transform, BoundCurve& bound);

    // Script classes and field offsets are stale after the script domain reloads: their entries
    // are dropped and built again on next use.
    void DidReloadDomain();

    // How many script-class entries exist, and the entry of an engine class (null until built).
    size_t GetScriptBindingCount() const { return m_ScriptBindings.size(); }
    const CachedComponentBindings* GetClassBindings(int classID) const;
    // How many entries were built from a type tree so far (diagnostics).
    size_t GetGeneratedEntryCount() const { return m_GeneratedEntryCount; }

private:
    int BindCustom(const GenericBinding& binding, Transform& transform, BoundCurve& bound);
    int BindScript(const GenericBinding& binding, Transform& transform, BoundCurve& bound);
    int BindComponent(const GenericBinding& binding, Transform& transform, BoundCurve& bound);

    IAnimationBinding* m_BindingInterfaces[kCustomBindingSlots];
    CachedComponentBindings* m_ClassBindings[kClassBindingSlots];
    std::vector<CachedComponentBindings*> m_ScriptBindings;
    uint32_t m_IsActiveHash;
    size_t m_GeneratedEntryCount = 0;
};

// The process-wide cache, null outside its life (from engine start-up to clean-up).
GenericAnimationBindingCache* GetGenericAnimationBindingCache();
// What the engine calls after the script domain has been reloaded (didReloadMonoDomain).
void GenericAnimationBindingCacheDidReloadDomain();
// Makes the cache when absent, else makes it anew keeping its custom bindings (tests).
void ResetGenericAnimationBindingCacheForTests();

// The fields of a component's type tree that animation can bind: native components keep the
// nodes with a byte offset; the hashes are those of each field's dotted path below the root.
void CollectNativeComponentBindings(const TypeTree& tree, std::vector<CachedBinding>& out);

float GetBoundCurveFloatValue(const BoundCurve& bound);
// The kinds other than a float field.
bool SetBoundCurveFloatValueOtherKind(const BoundCurve& bound, float value);
// True when the stored value changed (kinds 5 and 6; other kinds report no change). Float
// fields, the common case of a frame's writes, are stored inline.
inline bool SetBoundCurveFloatValue(const BoundCurve& bound, float value)
{
    if (bound.bindKind != kGenericBindFloat)
        return SetBoundCurveFloatValueOtherKind(bound, value);
    float* stored = static_cast<float*>(bound.valuePtr);
    const bool changed = *stored != value;
    *stored = value;
    return changed;
}
int GetBoundCurveIntValue(const BoundCurve& bound);
// True when the stored reference changed (kind 9; other kinds report no change).
bool SetBoundCurveIntValue(const BoundCurve& bound, int instanceID);
// Tells an object that animation changed its fields (awake mode kAnimationAwakeFromLoad).
void BoundCurveValueAwakeGeneric(Object& target);
