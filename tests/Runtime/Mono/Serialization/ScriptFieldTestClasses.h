#pragma once
// Script classes whose fields the script-field serialization tests read and write, and the engine
// attribute and interface classes the field rules look for.
#include <string>
#include <vector>

#include "scripting-api/events/SerializationCallbackReceiver.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class SerializeField : public brask::Object
{
    BRASK_CLASS(SerializeField, brask::Object)
};
class SerializePrivateVariables : public brask::Object
{
    BRASK_CLASS(SerializePrivateVariables, brask::Object)
};
struct LayerMask
{
    BRASK_STRUCT(LayerMask)
    int32_t m_Mask;
};
} // namespace KestoEngine

namespace FieldTest
{
using brask::Array;
using brask::Ref;
using brask::String;
template <class T> using List = System::Collections::Generic::List<T>;

enum class IntKind : int32_t
{
    A = 0,
    B = 7,
};
enum class ByteKind : uint8_t
{
    A = 0,
    B = 200,
};
enum class ShortKind : int16_t
{
    A = 0,
    B = 9,
};
// Enums of unsupported base types whose classes carry the serializable bit.
enum class SByteKind : int8_t
{
    A = 0,
    B = -3,
};
enum class WideKind : int16_t
{
    A = 0,
    B = 9,
};
} // namespace FieldTest
BRASK_ENUM(FieldTest::IntKind)
BRASK_ENUM(FieldTest::ByteKind)
BRASK_ENUM(FieldTest::ShortKind)
BRASK_ENUM(FieldTest::SByteKind)
BRASK_ENUM(FieldTest::WideKind)

namespace FieldTest
{
// Calls of the serialization callbacks, in order ("Owner.OnAfterDeserialize", ...).
std::vector<std::string>& CallbackLog();

struct Pair
{
    BRASK_STRUCT(Pair)
    float x;
    int32_t y;
    bool operator==(const Pair& o) const { return x == o.x && y == o.y; }
};

class Item : public brask::Object
{
    BRASK_CLASS(Item, brask::Object)
public:
    int32_t value;
    Ref<String> label;
    void Ctor() { value = 42; }
};

// The layout probe: bool, int, string, byte[5], empty string, null int[].
class Layout : public brask::Object
{
    BRASK_CLASS(Layout, brask::Object)
public:
    bool flag;
    int32_t count;
    Ref<String> text;
    Ref<Array<uint8_t>> bytes;
    Ref<String> empty;
    Ref<Array<int32_t>> nothing;
};

// One field of every kind that reading and writing serve.
class AllKinds : public brask::Object
{
    BRASK_CLASS(AllKinds, brask::Object)
public:
    bool b;
    int8_t sb;
    uint8_t u8;
    int32_t i;
    float f;
    double d;
    Ref<String> s;
    KestoEngine::Vector2 v2;
    KestoEngine::Vector3 v3;
    KestoEngine::Vector4 v4;
    KestoEngine::Rect rect;
    KestoEngine::Quaternion q;
    KestoEngine::Matrix4x4 m;
    KestoEngine::Bounds bounds;
    KestoEngine::Color color;
    KestoEngine::Color32 c32;
    KestoEngine::LayerMask mask;
    IntKind ik;
    ByteKind bk;
    Pair pair;
    Ref<Item> item;
    Ref<Array<int32_t>> ints;
    Ref<Array<bool>> bools;
    Ref<Array<Ref<String>>> strings;
    Ref<Array<KestoEngine::Vector3>> points;
    Ref<Array<KestoEngine::Matrix4x4>> matrices;
    Ref<List<int32_t>> list;
    Ref<List<int16_t>> shorts;
    Ref<List<int64_t>> longs;
    Ref<List<Pair>> pairs;
    Ref<Array<Ref<Item>>> items;
};

// Classes that cannot be nested: no serializable bit; abstract.
class Plain : public brask::Object
{
    BRASK_CLASS(Plain, brask::Object)
public:
    int32_t value;
};
class AbstractThing : public brask::Object
{
    BRASK_CLASS(AbstractThing, brask::Object)
public:
    int32_t value;
};

// A serializable class whose name is longer than 120 characters.
class LongNamed : public brask::Object
{
    BRASK_CLASS(LongNamed, brask::Object)
public:
    int32_t value;
};
class LongNamedHolder : public brask::Object
{
    BRASK_CLASS(LongNamedHolder, brask::Object)
public:
    Ref<Array<Ref<LongNamed>>> many;
};
extern const std::string kLongClassName;

// Fields the rules refuse or accept.
class Filtered : public brask::Object
{
    BRASK_CLASS(Filtered, brask::Object)
public:
    static int32_t s_Static;
    int32_t readOnly;
    int32_t notSerialized;
    int32_t hidden;                 // private
    int32_t shown;                  // private, SerializeField
    int16_t small;                  // refused type
    int64_t big;                    // refused type
    Ref<Array<int16_t>> smallArray; // refused element type
    int32_t dotted;                 // named "a.b"
    ShortKind shortKind;            // unsupported enum, class without the serializable bit
    Ref<Plain> plain;               // class without the serializable bit
    Ref<AbstractThing> abstractThing;
    Ref<brask::Object> anything; // System.Object
    int32_t last;
};

class PrivateAll : public brask::Object
{
    BRASK_CLASS(PrivateAll, brask::Object)
public:
    int32_t first;  // private
    int32_t second; // private
};

class Node : public brask::Object
{
    BRASK_CLASS(Node, brask::Object)
public:
    int32_t value;
    Ref<Node> next; // direct self-reference: never serialized
};

class CycleB;
class CycleA : public brask::Object
{
    BRASK_CLASS(CycleA, brask::Object)
public:
    int32_t a;
    Ref<CycleB> b;
};
class CycleB : public brask::Object
{
    BRASK_CLASS(CycleB, brask::Object)
public:
    int32_t b;
    Ref<CycleA> a;
};
class CycleRoot : public brask::Object
{
    BRASK_CLASS(CycleRoot, brask::Object)
public:
    Ref<CycleA> start;
};

class CallbackChild : public brask::Object
{
    BRASK_CLASS(CallbackChild, brask::Object)
public:
    int32_t value;
    void OnBeforeSerialize() { CallbackLog().push_back("Child.OnBeforeSerialize"); }
    void OnAfterDeserialize() { CallbackLog().push_back("Child.OnAfterDeserialize"); }
};
class CallbackOwner : public brask::Object
{
    BRASK_CLASS(CallbackOwner, brask::Object)
public:
    int32_t value;
    Ref<CallbackChild> child;
    void OnBeforeSerialize() { CallbackLog().push_back("Owner.OnBeforeSerialize"); }
    void OnAfterDeserialize() { CallbackLog().push_back("Owner.OnAfterDeserialize"); }
};

// A struct receiving the callbacks: they run on its storage inside the owner.
struct CallbackStruct
{
    BRASK_STRUCT(CallbackStruct)
    int32_t value;
    int32_t afterCalls;
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() { afterCalls += 1; }
};
class CallbackStructHolder : public brask::Object
{
    BRASK_CLASS(CallbackStructHolder, brask::Object)
public:
    CallbackStruct inner;
};

// Base classes: A's fields come before B's.
class DerivedA : public brask::Object
{
    BRASK_CLASS(DerivedA, brask::Object)
public:
    int32_t fromA;
};
class DerivedB : public DerivedA
{
    BRASK_CLASS(DerivedB, DerivedA)
public:
    int32_t fromB;
};

// Thirty fields of mixed kinds for the per-object benchmark.
class Wide : public brask::Object
{
    BRASK_CLASS(Wide, brask::Object)
public:
    int32_t i0, i1, i2, i3, i4, i5, i6, i7, i8, i9;
    float f0, f1, f2, f3, f4, f5, f6, f7, f8, f9;
    bool b0, b1, b2, b3;
    KestoEngine::Vector3 v0, v1, v2, v3;
    Ref<String> s0;
    Ref<Array<int32_t>> a0;
};

class MatrixOnly : public brask::Object
{
    BRASK_CLASS(MatrixOnly, brask::Object)
public:
    KestoEngine::Matrix4x4 m;
};

class Lists : public brask::Object
{
    BRASK_CLASS(Lists, brask::Object)
public:
    Ref<List<int32_t>> numbers;
    Ref<Array<int32_t>> values;
    Ref<Item> item;
};

class BigInts : public brask::Object
{
    BRASK_CLASS(BigInts, brask::Object)
public:
    Ref<Array<int32_t>> values;
};

// Enum fields of unsupported base types: they take the nested-value path, so only a serializable
// enum whose value field is itself serialized (sbyte) reaches the stream.
class EnumFields : public brask::Object
{
    BRASK_CLASS(EnumFields, brask::Object)
public:
    SByteKind small; // serializable, sbyte: 1 byte and padding
    WideKind wide;   // serializable, short: its value field is refused
    ShortKind plain; // no serializable bit: no command
    int32_t last;
};

// Registers the classes and makes the script manager (once per process).
void SetUpFieldTests();
} // namespace FieldTest
