/*
 * Registers the script classes of TestClasses.h with the runtime and defines the method bodies
 * kept out of the header. Register gives the builder a class name and, where members are exposed,
 * pointers to them under string names, so a renamed or retyped member has to change in both files.
 * The bodies turn arguments, failures and coroutine steps into strings, exceptions or field values
 * that a test can compare.
 */
#include "tests/stand-ins/brask/TestClasses.h"

#include <gc.h>

BRASK_ENUM_REGISTER(Game::Kind)
{
    // The int16_t has to stay equal to the underlying type that the header gives Kind.
    c.Name("Game", "Kind").EnumOf<int16_t>();
}

namespace KestoEngine
{
void SerializeField::Register(brask::ClassBuilder<SerializeField>& c)
{
    c.Name("KestoEngine", "SerializeField", brask::kEngineImage);
}
void WaitForSeconds::Register(brask::ClassBuilder<WaitForSeconds>& c)
{
    c.Name("KestoEngine", "WaitForSeconds", brask::kEngineImage).Field("m_Seconds", &WaitForSeconds::m_Seconds);
}
} // namespace KestoEngine

namespace Game
{
int32_t Probe::s_Instances = 0;
// Process-wide, and nothing here resets them: a test has to zero them or compare against the value
// it started from.
int Tracked::s_Finalized = 0;
int Tracked::s_LastFinalizedId = 0;
std::string Tracked::s_LastLabel;

void Vec3::Register(brask::ClassBuilder<Vec3>& c)
{
    c.Name("Game", "Vec3").Field("x", &Vec3::x).Field("y", &Vec3::y).Field("z", &Vec3::z);
}

void Probe::Register(brask::ClassBuilder<Probe>& c)
{
    c.Name("Game", "Probe")
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("m_Flag", &Probe::m_Flag)
        .Field("m_Count", &Probe::m_Count)
        .Field("m_Name", &Probe::m_Name)
        .Field("m_Numbers", &Probe::m_Numbers)
        .Field("m_Values", &Probe::m_Values)
        .Field("m_Kind", &Probe::m_Kind)
        .Field("m_Next", &Probe::m_Next)
        .StaticField("s_Instances", &Probe::s_Instances)
        .Field("m_ReadOnly", &Probe::m_ReadOnly, BRASK_FIELD_PUBLIC | BRASK_FIELD_INIT_ONLY)
        .Field("m_Cache", &Probe::m_Cache, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Attribute(KestoEngine::SerializeField::StaticClass())
        .Field("m_Position", &Probe::m_Position);
}

void Shape::Register(brask::ClassBuilder<Shape>& c)
{
    // Add has three signatures under one name, so each entry picks its own with Overload; the bare
    // member address would be ambiguous. GetComponent is bound to the function of Twice, so
    // calling it with 4 gives 8.
    c.Name("Game", "Shape")
        .Field("m_Sides", &Shape::m_Sides)
        .Method("Describe", &Shape::Describe)
        .Method("Add", brask::Overload<int32_t(int32_t, int32_t)>(&Shape::Add))
        .Method("Add", brask::Overload<int32_t(int32_t)>(&Shape::Add))
        .Method("Add", brask::Overload<float(float, float)>(&Shape::Add))
        .Method("Twice", &Shape::Twice)
        .Method("Mix", &Shape::Mix)
        .Method("Fail", &Shape::Fail)
        .Method("Classify", &Shape::Classify)
        .Method("Scaled", &Shape::Scaled)
        .GenericDefinition("GetComponent", 0)
        .Method("GetComponent", &Shape::Twice)
        .Method("Area", &Shape::Area);
}

String* Shape::Describe()
{
    return String::New("shape with " + std::to_string(m_Sides) + " sides");
}

String* Shape::Mix(bool b, int32_t i, float f, String* s, Ref<Shape> other, Vec3 v, Ref<Array<int32_t>> numbers,
                   int32_t j, bool b2, const Vec3& w)
{
    // A null s prints as "null", but other and numbers are dereferenced, and numbers needs at
    // least two elements because element 1 is read. Floats print with six decimals, so 1.5 becomes
    // 1.500000.
    std::string text = std::string(b ? "T" : "F") + "|" + std::to_string(i) + "|" + std::to_string(f) + "|" +
                       (s ? s->ToUTF8() : "null") + "|" + std::to_string(other->m_Sides) + "|" + std::to_string(v.x) +
                       "," + std::to_string(v.y) + "," + std::to_string(v.z) + "|" + std::to_string(numbers->Length()) +
                       ":" + std::to_string((*numbers.Get())[1]) + "|" + std::to_string(j) + "|" + (b2 ? "T" : "F") +
                       "|" + std::to_string(w.z);
    return String::New(text);
}

void Shape::Fail(int32_t how)
{
    // Each value leaves by another route: 0 a script exception, 1 a std::exception, 2 a write
    // through a null Ref, 3 a thrown int that no std::exception handler catches. Other values
    // return normally.
    switch (how)
    {
        case 0: brask::Throw<System::ArgumentException>("bad argument");
        case 1: throw std::runtime_error("native failure");
        case 2:
        {
            Ref<Shape> nothing;
            nothing->m_Sides = 1;
            break;
        }
        case 3: throw 42;
    }
}

void Circle::Register(brask::ClassBuilder<Circle>& c)
{
    c.Name("Game", "Circle")
        .Field("m_Radius", &Circle::m_Radius)
        .Method("Describe", &Circle::Describe)
        .Method("Walk", &Circle::Walk);
}

String* Circle::Describe()
{
    // The cast cuts the fraction off: a radius of 2.9 prints as 2.
    return String::New("circle of radius " + std::to_string((int)m_Radius));
}

brask::Enumerator Circle::Walk(int32_t n)
{
    // Locals live in the collected coroutine frame and must survive collections between steps.
    Ref<List<int32_t>> seen = List<int32_t>::New();
    Ref<String> label = String::New("step");
    // With n = 5 the last step stores 5 + 6 + 4 = 15 in m_Sides. A negative n throws only when
    // resumed after the first yield, leaving m_Sides as it was.
    seen->Add(n);
    co_yield KestoEngine::WaitForSeconds::New(2.0f);
    seen->Add(n + 1);
    if (n < 0)
        brask::Throw<System::InvalidOperationException>("negative walk");
    co_yield nullptr;
    m_Sides = seen->get_Item(0) + seen->get_Item(1) + label->Length();
}

void Tracked::Register(brask::ClassBuilder<Tracked>& c)
{
    c.Name("Game", "Tracked")
        .Field("m_Id", &Tracked::m_Id)
        .Field("m_Label", &Tracked::m_Label)
        .Finalizer(&Tracked::Finalize);
}
} // namespace Game
