#pragma once
// The world of the type-tree, native-value and remap tests of script fields: the engine's classes
// and the scripting interface's own script classes (GUIStyle and RectOffset of the immediate-mode
// GUI, textures, text assets, behaviours), doubles of the curve and gradient value classes (each
// keeps its native value's address as its first field), and game classes with one field of every
// kind these tests look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/RectOffset.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Mono/Serialization/NativeValueClasses.h"
#include "Runtime/Serialize/TypeTree.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/text/Font.h"
#include "scripting-api/text/TextAsset.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "tests/Support/ScriptClassOf.h"

namespace KestoEngine
{
#define KESTO_NATIVE_VALUE_DOUBLE(Type, Native) \
    class Type : public brask::Object \
    { \
        BRASK_CLASS(Type, brask::Object) \
    public: \
        Native* m_Ptr; \
        void Ctor(); \
        void Finalize(); \
        Native& Value() { return *m_Ptr; } \
    };
KESTO_NATIVE_VALUE_DOUBLE(AnimationCurve, ::AnimationCurveTpl<float>)
KESTO_NATIVE_VALUE_DOUBLE(Gradient, ::GradientNEW)
#undef KESTO_NATIVE_VALUE_DOUBLE
} // namespace KestoEngine

// The native values behind the script style and offset.
inline ::GUIStyle& NativeStyle(KestoEngine::GUIStyle* style)
{
    return style->Native();
}
inline ::RectOffset& NativeOffset(KestoEngine::RectOffset* offset)
{
    return KestoEngine::NativeOf(offset);
}

namespace FieldProbes
{
// A serializable class with a reference field.
class Item : public brask::Object
{
    BRASK_CLASS(Item, brask::Object)
public:
    int32_t m_Value;
    brask::Ref<KestoEngine::Texture2D> m_Texture;
};

// A serializable class without references.
class Values : public brask::Object
{
    BRASK_CLASS(Values, brask::Object)
public:
    int32_t m_A;
};

// One field of each kind whose type tree the tests check.
class KindsProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(KindsProbe, KestoEngine::ZedaDurerurod)
public:
    bool m_Flag;
    int32_t m_Count;
    KestoEngine::Vector3 m_Position;
    brask::Ref<brask::String> m_Title;
    brask::Ref<brask::Array<uint8_t>> m_Bytes;
    brask::Ref<brask::Array<int8_t>> m_SBytes;
    brask::Ref<brask::Array<bool>> m_Flags;
    brask::Ref<brask::Array<brask::Ref<brask::String>>> m_Names;
    brask::Ref<System::Collections::Generic::List<brask::Ref<Item>>> m_Items;
    brask::Ref<KestoEngine::Texture2D> m_Texture;
};

// An engine-object class whose name is 200 characters long.
class LongNamed : public KestoEngine::Texture
{
    BRASK_CLASS(LongNamed, KestoEngine::Texture)
public:
    static const char* const kName;
};

// Fields of the native value classes.
class NativeProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(NativeProbe, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GUIStyle> m_Style;
    brask::Ref<KestoEngine::RectOffset> m_Offset;
    brask::Ref<KestoEngine::AnimationCurve> m_Curve;
    brask::Ref<KestoEngine::Gradient> m_Gradient;
    brask::Ref<brask::Array<brask::Ref<KestoEngine::RectOffset>>> m_Offsets;
    brask::Ref<brask::Array<brask::Ref<KestoEngine::GUIStyle>>> m_Styles;
};

// Fields with and without references for the remap.
class RemapProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RemapProbe, KestoEngine::ZedaDurerurod)
public:
    int32_t m_Number;
    brask::Ref<brask::String> m_Text;
    brask::Ref<KestoEngine::Texture2D> m_Texture;
    brask::Ref<brask::Array<brask::Ref<KestoEngine::Texture2D>>> m_TextureArray;
    brask::Ref<System::Collections::Generic::List<brask::Ref<KestoEngine::Texture2D>>> m_TextureList;
    brask::Ref<Values> m_Values;
    brask::Ref<Item> m_Item;
    brask::Ref<KestoEngine::GUIStyle> m_Style;
};
// A behaviour whose constructor sets values that a scene's stored values replace.
class SceneProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SceneProbe, KestoEngine::ZedaDurerurod)
public:
    int32_t m_Value;
    brask::Ref<brask::String> m_Label;
    brask::Ref<KestoEngine::RectOffset> m_Offset;
    void Ctor();
};
// A behaviour naming another behaviour and a list of them: a screen and its slots, each slot naming
// the screen back.
class LinkProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LinkProbe, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::ZedaDurerurod> m_Link;
    brask::Ref<brask::Array<brask::Ref<LinkProbe>>> m_Links;
};
} // namespace FieldProbes

template <class T> inline ScriptingObject* AsScripting(T* object)
{
    return reinterpret_cast<ScriptingObject*>(object);
}
// A new object of the class with its constructor run.
template <class T> T* NewScript()
{
    return reinterpret_cast<T*>(NewConstructedNativeValueObject(ScriptClassOf<T>()));
}

// The type tree of a script object's fields, under a root node "Base".
TypeTree DescribeScriptObject(ScriptingObject* object, ScriptingClass* klass);
// The direct child of that name; fails the test when missing.
const TypeTree& Child(const TypeTree& node, const char* name);

// Writes the script object's fields into bytes and reads bytes into a script object.
std::vector<uint8_t> WriteScriptObject(ScriptingObject* object, ScriptingClass* klass);
void ReadScriptObject(ScriptingObject* object, ScriptingClass* klass, const std::vector<uint8_t>& bytes);

// Process-wide set-up: classes, the script manager, the script classes above.
void SetUpNativeValueTests();
// Collects the script heap and runs its finalizers, so the native values that the test's script
// objects held (curves, gradients, styles) go with the test. Each fixture's TearDown calls it.
void FinalizeScriptGarbage();

// The fixture of these tests: the world set up once, the test's engine objects destroyed and the
// script garbage finalized after each test.
class ScriptFieldTest : public ::testing::Test
{
protected:
    void SetUp() override { SetUpNativeValueTests(); }
    void TearDown() override;

    // An engine object of the class, reset and awake, destroyed with the test.
    Object* NewEngineObject(int classID);
    // The script object of an engine object, of the script class registered for its class.
    template <class T> static T* WrapperOf(Object* object)
    {
        return reinterpret_cast<T*>(Scripting::ScriptingWrapperFor(object));
    }

    std::vector<Object*> m_Objects;
};
