/*
 * Describes a set of small enums and classes to the brask runtime, so that native test objects can
 * be looked up and walked field by field like script objects. Each Register function fills a
 * ClassBuilder through one chained expression, pairing names with member pointers and adding
 * flags, attributes, interfaces or methods where a case needs them. Many classes differ from a
 * neighbour in a single flag or attribute, and that difference is what sets the case apart.
 * SetUpFieldTests prepares the shared state once: base script setup first, then the engine
 * classes, then the script manager. CallbackLog gives callers one log that lives for the whole
 * run.
 */
#include "tests/Runtime/Mono/Serialization/ScriptFieldTestClasses.h"

#include "tests/Runtime/Mono/ScriptDoubles.h"
#include "tests/Support/LogCapture.h"

BRASK_ENUM_REGISTER(FieldTest::IntKind)
{
    // The template argument states the storage type of the enum, so it has to agree with the
    // underlying type in the enum's declaration. This enum, ByteKind and ShortKind set no class
    // flags, unlike SByteKind and WideKind.
    c.Name("FieldTest", "IntKind").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(FieldTest::ByteKind)
{
    c.Name("FieldTest", "ByteKind").EnumOf<uint8_t>();
}
BRASK_ENUM_REGISTER(FieldTest::ShortKind)
{
    c.Name("FieldTest", "ShortKind").EnumOf<int16_t>();
}
BRASK_ENUM_REGISTER(FieldTest::SByteKind)
{
    // The serializable flag sits on the enum type itself, not on the fields that use it, so
    // changing it here affects every class with a field of this enum.
    c.Name("FieldTest", "SByteKind").Flags(BRASK_CLASS_SERIALIZABLE).EnumOf<int8_t>();
}
BRASK_ENUM_REGISTER(FieldTest::WideKind)
{
    // Uses the same int16_t storage as ShortKind but adds the serializable flag, so the two enums
    // differ in that flag and not in width.
    c.Name("FieldTest", "WideKind").Flags(BRASK_CLASS_SERIALIZABLE).EnumOf<int16_t>();
}

namespace KestoEngine
{
void SerializeField::Register(brask::ClassBuilder<SerializeField>& c)
{
    // The third argument places the class in the engine image. The FieldTest classes leave it out
    // and take the builder's default.
    c.Name("KestoEngine", "SerializeField", brask::kEngineImage);
}
void SerializePrivateVariables::Register(brask::ClassBuilder<SerializePrivateVariables>& c)
{
    c.Name("KestoEngine", "SerializePrivateVariables", brask::kEngineImage);
}
void LayerMask::Register(brask::ClassBuilder<LayerMask>& c)
{
    c.Name("KestoEngine", "LayerMask", brask::kEngineImage).Field("m_Mask", &LayerMask::m_Mask);
}
} // namespace KestoEngine

namespace FieldTest
{
// Storage for the one static member registered here. It belongs to no instance, so a value written
// to it stays until something overwrites it.
int32_t Filtered::s_Static = 0;

std::vector<std::string>& CallbackLog()
{
    // Built on the first call and then shared by all callers through the reference. Entries stay
    // from one use to the next until a caller clears them, so a check on the whole log needs a
    // known starting state.
    static std::vector<std::string> log;
    return log;
}

void Pair::Register(brask::ClassBuilder<Pair>& c)
{
    c.Name("FieldTest", "Pair").Flags(BRASK_CLASS_SERIALIZABLE).Field("x", &Pair::x).Field("y", &Pair::y);
}

void Item::Register(brask::ClassBuilder<Item>& c)
{
    // The only class here that registers a constructor. The others give the runtime just their
    // fields, flags, interfaces and methods.
    c.Name("FieldTest", "Item")
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("value", &Item::value)
        .Field("label", &Item::label)
        .Constructor(&Item::Ctor);
}

void Layout::Register(brask::ClassBuilder<Layout>& c)
{
    // The string and the member pointer are separate arguments: renaming the C++ member does not
    // change the name the runtime sees, and a pointer paired with the wrong string still compiles.
    // No serializable flag is set on this class, in contrast to Pair and Item.
    c.Name("FieldTest", "Layout")
        .Field("flag", &Layout::flag)
        .Field("count", &Layout::count)
        .Field("text", &Layout::text)
        .Field("bytes", &Layout::bytes)
        .Field("empty", &Layout::empty)
        .Field("nothing", &Layout::nothing);
}

void AllKinds::Register(brask::ClassBuilder<AllKinds>& c)
{
    c.Name("FieldTest", "AllKinds")
        .Field("b", &AllKinds::b)
        .Field("sb", &AllKinds::sb)
        .Field("u8", &AllKinds::u8)
        .Field("i", &AllKinds::i)
        .Field("f", &AllKinds::f)
        .Field("d", &AllKinds::d)
        .Field("s", &AllKinds::s)
        .Field("v2", &AllKinds::v2)
        .Field("v3", &AllKinds::v3)
        .Field("v4", &AllKinds::v4)
        .Field("rect", &AllKinds::rect)
        .Field("q", &AllKinds::q)
        .Field("m", &AllKinds::m)
        .Field("bounds", &AllKinds::bounds)
        .Field("color", &AllKinds::color)
        .Field("c32", &AllKinds::c32)
        .Field("mask", &AllKinds::mask)
        .Field("ik", &AllKinds::ik)
        .Field("bk", &AllKinds::bk)
        .Field("pair", &AllKinds::pair)
        .Field("item", &AllKinds::item)
        .Field("ints", &AllKinds::ints)
        .Field("bools", &AllKinds::bools)
        .Field("strings", &AllKinds::strings)
        .Field("points", &AllKinds::points)
        .Field("matrices", &AllKinds::matrices)
        .Field("list", &AllKinds::list)
        .Field("shorts", &AllKinds::shorts)
        .Field("longs", &AllKinds::longs)
        .Field("pairs", &AllKinds::pairs)
        .Field("items", &AllKinds::items);
}

void Filtered::Register(brask::ClassBuilder<Filtered>& c)
{
    // Each field is a case of its own, told apart by static storage, flags, attribute, name or
    // type. hidden and shown are both private and differ only in the SerializeField attribute,
    // which is chained directly after shown; keep it there, because its place in the chain ties it
    // to that field. The name "a.b" contains a dot, which no C++ identifier can, so the member is
    // called dotted and only the string carries the dot.
    c.Name("FieldTest", "Filtered")
        .StaticField("s_Static", &Filtered::s_Static)
        .Field("readOnly", &Filtered::readOnly, BRASK_FIELD_PUBLIC | BRASK_FIELD_INIT_ONLY)
        .Field("notSerialized", &Filtered::notSerialized, BRASK_FIELD_PUBLIC | BRASK_FIELD_NOT_SERIALIZED)
        .Field("hidden", &Filtered::hidden, BRASK_FIELD_PRIVATE)
        .Field("shown", &Filtered::shown, BRASK_FIELD_PRIVATE)
        .Attribute(KestoEngine::SerializeField::StaticClass())
        .Field("small", &Filtered::small)
        .Field("big", &Filtered::big)
        .Field("smallArray", &Filtered::smallArray)
        .Field("a.b", &Filtered::dotted)
        .Field("shortKind", &Filtered::shortKind)
        .Field("plain", &Filtered::plain)
        .Field("abstractThing", &Filtered::abstractThing)
        .Field("anything", &Filtered::anything)
        .Field("last", &Filtered::last);
}

// The name is 150 characters long: 9 from "LongNamed" plus 141 times 'x'. Being at namespace
// scope, the string outlives the Register call that passes its c_str(), so that pointer stays
// valid after registration. It is initialised at run time, so LongNamed must not be registered
// from another file's static initialiser.
const std::string kLongClassName = "LongNamed" + std::string(141, 'x');

void Plain::Register(brask::ClassBuilder<Plain>& c)
{
    // Carries no serializable flag, whereas AbstractThing has that flag together with the abstract
    // one. The two thus cover separate reasons for treating a class specially.
    c.Name("FieldTest", "Plain").Field("value", &Plain::value);
}
void AbstractThing::Register(brask::ClassBuilder<AbstractThing>& c)
{
    // Both bits go into one Flags call, joined with |, so the class is marked serializable and
    // abstract at once.
    c.Name("FieldTest", "AbstractThing")
        .Flags(BRASK_CLASS_SERIALIZABLE | BRASK_CLASS_ABSTRACT)
        .Field("value", &AbstractThing::value);
}
void LongNamed::Register(brask::ClassBuilder<LongNamed>& c)
{
    c.Name("FieldTest", kLongClassName.c_str()).Flags(BRASK_CLASS_SERIALIZABLE).Field("value", &LongNamed::value);
}
void LongNamedHolder::Register(brask::ClassBuilder<LongNamedHolder>& c)
{
    c.Name("FieldTest", "LongNamedHolder").Field("many", &LongNamedHolder::many);
}

void PrivateAll::Register(brask::ClassBuilder<PrivateAll>& c)
{
    // Here the attribute comes before any Field call, so it applies to the class and not to one
    // field as in Filtered. Both fields are private and carry no attribute of their own.
    c.Name("FieldTest", "PrivateAll")
        .Attribute(KestoEngine::SerializePrivateVariables::StaticClass())
        .Field("first", &PrivateAll::first, BRASK_FIELD_PRIVATE)
        .Field("second", &PrivateAll::second, BRASK_FIELD_PRIVATE);
}

void Node::Register(brask::ClassBuilder<Node>& c)
{
    // The class also registers next, so code that follows fields through class descriptions needs
    // its own way to stop.
    c.Name("FieldTest", "Node").Flags(BRASK_CLASS_SERIALIZABLE).Field("value", &Node::value).Field("next", &Node::next);
}

void CycleA::Register(brask::ClassBuilder<CycleA>& c)
{
    c.Name("FieldTest", "CycleA").Flags(BRASK_CLASS_SERIALIZABLE).Field("a", &CycleA::a).Field("b", &CycleA::b);
}
void CycleB::Register(brask::ClassBuilder<CycleB>& c)
{
    c.Name("FieldTest", "CycleB").Flags(BRASK_CLASS_SERIALIZABLE).Field("b", &CycleB::b).Field("a", &CycleB::a);
}
void CycleRoot::Register(brask::ClassBuilder<CycleRoot>& c)
{
    // The starting point for CycleA and CycleB. It carries no serializable flag itself, while both
    // of those do.
    c.Name("FieldTest", "CycleRoot").Field("start", &CycleRoot::start);
}

void CallbackChild::Register(brask::ClassBuilder<CallbackChild>& c)
{
    // The interface and the two methods are registered separately. The method strings must match
    // the names by which the callbacks are looked up, since the compiler cannot check them against
    // the interface.
    c.Name("FieldTest", "CallbackChild")
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Implements(KestoEngine::ISerializationCallbackReceiver::StaticClass())
        .Field("value", &CallbackChild::value)
        .Method("OnBeforeSerialize", &CallbackChild::OnBeforeSerialize)
        .Method("OnAfterDeserialize", &CallbackChild::OnAfterDeserialize);
}
void CallbackOwner::Register(brask::ClassBuilder<CallbackOwner>& c)
{
    c.Name("FieldTest", "CallbackOwner")
        .Implements(KestoEngine::ISerializationCallbackReceiver::StaticClass())
        .Field("value", &CallbackOwner::value)
        .Field("child", &CallbackOwner::child)
        .Method("OnBeforeSerialize", &CallbackOwner::OnBeforeSerialize)
        .Method("OnAfterDeserialize", &CallbackOwner::OnAfterDeserialize);
}

void CallbackStruct::Register(brask::ClassBuilder<CallbackStruct>& c)
{
    // afterCalls is private and has no SerializeField attribute, the same combination as hidden in
    // Filtered, while value keeps the default field flags.
    c.Name("FieldTest", "CallbackStruct")
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Implements(KestoEngine::ISerializationCallbackReceiver::StaticClass())
        .Field("value", &CallbackStruct::value)
        .Field("afterCalls", &CallbackStruct::afterCalls, BRASK_FIELD_PRIVATE)
        .Method("OnBeforeSerialize", &CallbackStruct::OnBeforeSerialize)
        .Method("OnAfterDeserialize", &CallbackStruct::OnAfterDeserialize);
}
void CallbackStructHolder::Register(brask::ClassBuilder<CallbackStructHolder>& c)
{
    c.Name("FieldTest", "CallbackStructHolder").Field("inner", &CallbackStructHolder::inner);
}

void DerivedA::Register(brask::ClassBuilder<DerivedA>& c)
{
    c.Name("FieldTest", "DerivedA").Field("fromA", &DerivedA::fromA);
}
void DerivedB::Register(brask::ClassBuilder<DerivedB>& c)
{
    c.Name("FieldTest", "DerivedB").Field("fromB", &DerivedB::fromB);
}

void Wide::Register(brask::ClassBuilder<Wide>& c)
{
    // Thirty fields in one class: ten i, ten f, four b, four v, then s0 and a0. Fields of a kind
    // are registered next to each other.
    c.Name("FieldTest", "Wide")
        .Field("i0", &Wide::i0)
        .Field("i1", &Wide::i1)
        .Field("i2", &Wide::i2)
        .Field("i3", &Wide::i3)
        .Field("i4", &Wide::i4)
        .Field("i5", &Wide::i5)
        .Field("i6", &Wide::i6)
        .Field("i7", &Wide::i7)
        .Field("i8", &Wide::i8)
        .Field("i9", &Wide::i9)
        .Field("f0", &Wide::f0)
        .Field("f1", &Wide::f1)
        .Field("f2", &Wide::f2)
        .Field("f3", &Wide::f3)
        .Field("f4", &Wide::f4)
        .Field("f5", &Wide::f5)
        .Field("f6", &Wide::f6)
        .Field("f7", &Wide::f7)
        .Field("f8", &Wide::f8)
        .Field("f9", &Wide::f9)
        .Field("b0", &Wide::b0)
        .Field("b1", &Wide::b1)
        .Field("b2", &Wide::b2)
        .Field("b3", &Wide::b3)
        .Field("v0", &Wide::v0)
        .Field("v1", &Wide::v1)
        .Field("v2", &Wide::v2)
        .Field("v3", &Wide::v3)
        .Field("s0", &Wide::s0)
        .Field("a0", &Wide::a0);
}

void MatrixOnly::Register(brask::ClassBuilder<MatrixOnly>& c)
{
    c.Name("FieldTest", "MatrixOnly").Field("m", &MatrixOnly::m);
}

void Lists::Register(brask::ClassBuilder<Lists>& c)
{
    c.Name("FieldTest", "Lists")
        .Field("numbers", &Lists::numbers)
        .Field("values", &Lists::values)
        .Field("item", &Lists::item);
}

void BigInts::Register(brask::ClassBuilder<BigInts>& c)
{
    c.Name("FieldTest", "BigInts").Field("values", &BigInts::values);
}

void EnumFields::Register(brask::ClassBuilder<EnumFields>& c)
{
    // The flags that mark an enum serializable are set where the enum is registered, so nothing in
    // this chain shows which of these fields differ in that respect.
    c.Name("FieldTest", "EnumFields")
        .Field("small", &EnumFields::small)
        .Field("wide", &EnumFields::wide)
        .Field("plain", &EnumFields::plain)
        .Field("last", &EnumFields::last);
}

void SetUpFieldTests()
{
    // Makes the function cheap to call at the start of every test: the first call does the work
    // and later ones return at once.
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a nested call during setup returns instead of starting over.
    // It also means that a setup which is cut short is not tried again.
    done = true;
    SetUpScriptTests();
    // The returned classes are dropped on purpose; the calls are made for their effect of bringing
    // each class into being. They come before MakeScriptManager because the manager looks up
    // engine classes.
    KestoEngine::SerializeField::StaticClass();
    KestoEngine::SerializePrivateVariables::StaticClass();
    KestoEngine::ISerializationCallbackReceiver::StaticClass();
    KestoEngine::LayerMask::StaticClass();
    KestoEngine::Vector2::StaticClass();
    KestoEngine::Vector3::StaticClass();
    KestoEngine::Vector4::StaticClass();
    KestoEngine::Quaternion::StaticClass();
    KestoEngine::Matrix4x4::StaticClass();
    KestoEngine::Rect::StaticClass();
    KestoEngine::Bounds::StaticClass();
    KestoEngine::Color::StaticClass();
    KestoEngine::Color32::StaticClass();
    // The test world lacks most engine classes the script manager looks up; those reports are not
    // what these tests check.
    LogCapture quiet;
    // Has to run while quiet is still in scope, so that its reports of absent classes are
    // captured. The capture ends with this function, and the setup calls above run before it
    // begins.
    MakeScriptManager();
}
} // namespace FieldTest
