/*
 * Declares small script classes that cover the shapes a binding layer has to handle: enums,
 * structures, references, collections, statics, overloads, virtual methods, a coroutine and a
 * finalizer. The BRASK macros tie each type to its Register function in TestClasses.cpp, which
 * lists the members visible by name. Small inline bodies give results that can be worked out by
 * hand.
 */
#pragma once
// Small script classes shared by the runtime's tests.
#include "stand-ins/brask/Coroutine.h"

namespace Game
{
enum class Kind : int16_t
{
    Idle = 0,
    // Value and position differ here: Busy is the second entry but has the value 3.
    Busy = 3,
};
}
BRASK_ENUM(Game::Kind)

namespace Game
{
using brask::Array;
using brask::Ref;
using brask::String;
template <class T> using List = System::Collections::Generic::List<T>;

struct Vec3
{
    BRASK_STRUCT(Vec3)
    float x, y, z;
};
} // namespace Game

namespace KestoEngine
{
class SerializeField : public System::Attribute
{
    BRASK_CLASS(SerializeField, System::Attribute)
};

class WaitForSeconds : public brask::Object
{
    BRASK_CLASS(WaitForSeconds, brask::Object)
public:
    float m_Seconds;
    static WaitForSeconds* New(float seconds)
    {
        WaitForSeconds* w = brask::NewObject<WaitForSeconds>();
        w->m_Seconds = seconds;
        return w;
    }
};
} // namespace KestoEngine

namespace Game
{
class Probe : public brask::Object
{
    BRASK_CLASS(Probe, brask::Object)
public:
    bool m_Flag;
    int32_t m_Count;
    Ref<String> m_Name;
    Ref<List<int32_t>> m_Numbers;
    Ref<Array<float>> m_Values;
    Kind m_Kind;
    Ref<Probe> m_Next;
    static int32_t s_Instances;
    int32_t m_ReadOnly;
    int32_t m_Cache;
    Vec3 m_Position;
};

class Shape : public brask::Object
{
    BRASK_CLASS(Shape, brask::Object)
public:
    int32_t m_Sides;
    virtual String* Describe();
    // Overridden by Circle and not registered again there: the base's entry dispatches.
    virtual float Area() { return 0.0f; }
    int32_t Add(int32_t a, int32_t b) { return a + b; }
    int32_t Add(int32_t a) { return a + m_Sides; }
    // Multiplies instead of adding, so the result tells which overload ran: 2 and 3 give 6 here
    // and 5 in the integer version.
    float Add(float a, float b) { return a * b; }
    static int32_t Twice(int32_t v) { return v * 2; }
    // Ten mixed arguments: values by address, references as pointers, structures by pointer.
    String* Mix(bool b, int32_t i, float f, String* s, Ref<Shape> other, Vec3 v, Ref<Array<int32_t>> numbers, int32_t j,
                bool b2, const Vec3& w);
    void Fail(int32_t how);
    // Zero counts as Idle, since only values above 0 are Busy.
    Kind Classify(int32_t v) { return v > 0 ? Kind::Busy : Kind::Idle; }
    // The three components differ for a non-zero k, so swapped or shifted fields show up: 2 gives
    // 2, 4, 6.
    Vec3 Scaled(float k) { return Vec3{k, 2 * k, 3 * k}; }
};

class Circle : public Shape
{
    BRASK_CLASS(Circle, Shape)
public:
    float m_Radius;
    String* Describe() override;
    // The factor is 3 and not pi, which keeps results exact: radius 2 gives 12.
    float Area() override { return 3.0f * m_Radius * m_Radius; }
    brask::Enumerator Walk(int32_t n);
};

// Counts finalizer runs.
class Tracked : public brask::Object
{
    BRASK_CLASS(Tracked, brask::Object)
public:
    int32_t m_Id;
    Ref<String> m_Label;
    static int s_Finalized;
    static int s_LastFinalizedId;
    static std::string s_LastLabel;
    // Copies the label into a std::string, so the text can still be read after the object and its
    // label are collected. A null label is tested for before it is dereferenced.
    void Finalize()
    {
        ++s_Finalized;
        s_LastFinalizedId = m_Id;
        s_LastLabel = m_Label.Get() ? m_Label.Get()->ToUTF8() : "";
    }
};
} // namespace Game
