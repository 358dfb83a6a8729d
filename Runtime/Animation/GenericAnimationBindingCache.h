#pragma once
// What animation curves bind to, as far as the engine's own property bindings need it: a curve's
// binding (path and attribute hashes, class and custom binding type), a bound curve (the target and
// the binding that reads and writes it), the interface a custom binding implements and the cache
// that holds the custom bindings by class id and custom type.
#include <cstdint>
#include <string>

#include "Runtime/BaseClasses/BaseObject.h" // PPtr<Object>

class IAnimationBinding;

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

// A curve bound to its target: the object, the binding's own key for the value (targetPtr) and
// the type code of the value.
struct BoundCurve
{
    Object* targetObject = nullptr;
    void* targetPtr = nullptr;
    uint32_t targetType = 0;
    IAnimationBinding* customBinding = nullptr;
};

// The type code BindValue answers for a float value.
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
    virtual std::string SerializedPropertyPathToCurveAttribute(Object& target, const char* path) const = 0;
    virtual std::string CurveAttributeToSerializedPath(const BoundCurve& bound) const = 0;
};

class GenericAnimationBindingCache
{
public:
    static constexpr int kMaxCustomBindings = 32;
    // Installs binding for the class under custom type index; null removes it.
    static void RegisterIAnimationBinding(int classID, int customType, IAnimationBinding* binding);
    // The binding under that index, or null.
    static IAnimationBinding* GetIAnimationBinding(int customType);
    // The class the binding under that index was registered for, or 0.
    static int GetIAnimationBindingClassID(int customType);
};
