#pragma once
// KestoEngine.Object: the script handle of an engine object. Equality and truth treat a handle
// whose engine object was destroyed (or never connected) as null; members that need the engine
// object go through internal calls.
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
enum class HideFlags : int32_t
{
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSave = 4,
    NotEditable = 8,
    HideAndDontSave = 13,
};
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::HideFlags)

template <> struct brask::ClassTraits<ReferenceData>
{
    static void Register(::brask::ClassBuilder<ReferenceData>& c);
    static BraskClass* StaticClass()
    {
        return ::brask::detail::RegisterClass<ReferenceData, ClassTraits<ReferenceData>>();
    }
    static BraskClass* Get() { return StaticClass(); }
};

namespace KestoEngine
{
class Object : public brask::Object
{
    BRASK_CLASS(Object, brask::Object)
public:
    ReferenceData m_KestoRuntimeReferenceData;

    bool Equals(brask::Object* o) override;
    int32_t GetHashCode() override { return m_KestoRuntimeReferenceData.instanceID; }
    int32_t GetInstanceID() const { return m_KestoRuntimeReferenceData.instanceID; }

    static bool CompareBaseObjectsInternal(Object* lhs, Object* rhs);
    static bool op_Equality(Object* x, Object* y) { return CompareBaseObjectsInternal(x, y); }
    static bool op_Inequality(Object* x, Object* y) { return !CompareBaseObjectsInternal(x, y); }
    static bool op_Implicit(Object* exists) { return !CompareBaseObjectsInternal(exists, nullptr); }

    static Object* Instantiate(Object* original, Vector3 position, Quaternion rotation);
    static Object* Instantiate(Object* original);
    static void Destroy(Object* obj, float t);
    static void Destroy(Object* obj) { Destroy(obj, 0.0f); }
    static void DestroyImmediate(Object* obj, bool allowDestroyingAssets);
    static void DestroyImmediate(Object* obj) { DestroyImmediate(obj, false); }
    static brask::Array<brask::Ref<Object>>* FindObjectsOfType(System::Type* type);
    static Object* FindObjectOfType(System::Type* type);
    brask::String* get_name();
    void set_name(brask::String* value);
    static void DontDestroyOnLoad(Object* target);
    void set_hideFlags(HideFlags value);
    brask::String* ToString() override;

private:
    static void CheckNullArgument(brask::Object* arg, const char* message);
};

// Makes KestoEngine.Object the script class of engine class Object (so every engine object can
// get a handle) and installs the handle operations and the null test for references.
void RegisterCoreScriptingClasses();
} // namespace KestoEngine
