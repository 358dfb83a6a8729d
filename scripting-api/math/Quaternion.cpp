/*
 * Passes the heavier rotation and matrix operations to the engine's native math, and formats both
 * types as text. Each native wrapper follows one pattern: a static slot holds the internal call's
 * signature, arguments go in as pointers to the by-value parameters, and a struct result comes
 * back through a trailing pointer. The script and engine types are reinterpreted in place, never
 * converted, so their memory layouts must agree. Matrix text is written row by row although the
 * floats are stored column by column.
 */
#include "scripting-api/math/Quaternion.h"

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingFormat.h"

namespace KestoEngine
{
namespace
{
// V, Q and M view a script value as its engine twin without copying. The pointer is good only
// while the script value lives, which for a by-value parameter is until the wrapper returns.
const Vector3f* V(const Vector3* v)
{
    return reinterpret_cast<const Vector3f*>(v);
}
const Quaternionf* Q(const Quaternion* q)
{
    return reinterpret_cast<const Quaternionf*>(q);
}
const Matrix4x4f* M(const Matrix4x4* m)
{
    return reinterpret_cast<const Matrix4x4f*>(m);
}
} // namespace

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis)
{
    // The signature text names the two script parameters only; the function type has a third, the
    // pointer for the result. The type here has to match the native function exactly, as the
    // compiler cannot check it against the text.
    static ICallSlot<void (*)(float, const Vector3f*, Quaternionf*)> slot{
        nullptr, "KestoEngine.Quaternion::INTERNAL_CALL_AngleAxis(single,KestoEngine.Vector3&)"};
    // Declared without values, since the default constructor sets none: the native call has to
    // write all four floats before the return.
    Quaternion r;
    slot.Get()(angle, V(&axis), reinterpret_cast<Quaternionf*>(&r));
    return r;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards)
{
    static ICallSlot<void (*)(const Vector3f*, const Vector3f*, Quaternionf*)> slot{
        nullptr, "KestoEngine.Quaternion::INTERNAL_CALL_LookRotation(KestoEngine.Vector3&,KestoEngine.Vector3&)"};
    Quaternion r;
    slot.Get()(V(&forward), V(&upwards), reinterpret_cast<Quaternionf*>(&r));
    return r;
}

// `t` travels by value between the two quaternion pointers and the result pointer, in the order of
// the signature text. No clamping of `t` is done on this side.
Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float t)
{
    static ICallSlot<void (*)(const Quaternionf*, const Quaternionf*, float, Quaternionf*)> slot{
        nullptr, "KestoEngine.Quaternion::INTERNAL_CALL_Slerp(KestoEngine.Quaternion&,KestoEngine.Quaternion&,single)"};
    Quaternion r;
    slot.Get()(Q(&from), Q(&to), t, reinterpret_cast<Quaternionf*>(&r));
    return r;
}

Quaternion Quaternion::Inverse(Quaternion rotation)
{
    static ICallSlot<void (*)(const Quaternionf*, Quaternionf*)> slot{
        nullptr, "KestoEngine.Quaternion::INTERNAL_CALL_Inverse(KestoEngine.Quaternion&)"};
    Quaternion r;
    slot.Get()(Q(&rotation), reinterpret_cast<Quaternionf*>(&r));
    return r;
}

// Works in radians, as does Internal_FromEulerRad; the degree conversions are in eulerAngles and
// Euler, so a direct caller must not pass or expect degrees.
Vector3 Quaternion::Internal_ToEulerRad(Quaternion rotation)
{
    static ICallSlot<void (*)(const Quaternionf*, Vector3f*)> slot{
        nullptr, "KestoEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(KestoEngine.Quaternion&)"};
    Vector3 r;
    slot.Get()(Q(&rotation), reinterpret_cast<Vector3f*>(&r));
    return r;
}

Quaternion Quaternion::Internal_FromEulerRad(Vector3 euler)
{
    static ICallSlot<void (*)(const Vector3f*, Quaternionf*)> slot{
        nullptr, "KestoEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(KestoEngine.Vector3&)"};
    Quaternion r;
    slot.Get()(V(&euler), reinterpret_cast<Quaternionf*>(&r));
    return r;
}

// One decimal for each component, so the identity reads (0.0, 0.0, 0.0, 1.0) and small differences
// between rotations don't show.
std::string Quaternion::ToString() const
{
    return FormatValues("({0:F1}, {1:F1}, {2:F1}, {3:F1})", x, y, z, w);
}

// Treats the sixteen fields as one run of floats starting at m00, so index 12 is m03. The range
// check comes before the access and relies on the raise not returning.
float Matrix4x4::operator[](int index) const
{
    if (index < 0 || index > 15)
        detail::RaiseIndexOutOfRange("Invalid matrix index!");
    return (&m00)[index];
}
// Returns a reference into the matrix itself, which is what lets SetColumn, SetRow and the
// writable call operator assign through it.
float& Matrix4x4::operator[](int index)
{
    if (index < 0 || index > 15)
        detail::RaiseIndexOutOfRange("Invalid matrix index!");
    return (&m00)[index];
}

// The three parts are passed in the order position, rotation, scale, which the native signature
// fixes. SetTRS uses this result to overwrite a whole matrix.
Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s)
{
    static ICallSlot<void (*)(const Vector3f*, const Quaternionf*, const Vector3f*, Matrix4x4f*)> slot{
        nullptr,
        "KestoEngine.Matrix4x4::INTERNAL_CALL_TRS(KestoEngine.Vector3&,KestoEngine.Quaternion&,KestoEngine.Vector3&)"};
    Matrix4x4 r;
    slot.Get()(V(&pos), Q(&q), V(&s), reinterpret_cast<Matrix4x4f*>(&r));
    return r;
}

Matrix4x4 Matrix4x4::Inverse(Matrix4x4 m)
{
    static ICallSlot<void (*)(const Matrix4x4f*, Matrix4x4f*)> slot{
        nullptr, "KestoEngine.Matrix4x4::INTERNAL_CALL_Inverse(KestoEngine.Matrix4x4&)"};
    Matrix4x4 r;
    slot.Get()(M(&m), reinterpret_cast<Matrix4x4f*>(&r));
    return r;
}

Matrix4x4 Matrix4x4::Transpose(Matrix4x4 m)
{
    static ICallSlot<void (*)(const Matrix4x4f*, Matrix4x4f*)> slot{
        nullptr, "KestoEngine.Matrix4x4::INTERNAL_CALL_Transpose(KestoEngine.Matrix4x4&)"};
    Matrix4x4 r;
    slot.Get()(M(&m), reinterpret_cast<Matrix4x4f*>(&r));
    return r;
}

// Unlike Inverse, this reports through its return value whether the native call succeeded, and
// `dest` is an argument of the script signature, hence its place in the text. The input is a
// by-value copy, so `dest` may be the same matrix the caller passed in.
bool Matrix4x4::Invert(Matrix4x4 inMatrix, Matrix4x4& dest)
{
    static ICallSlot<bool (*)(const Matrix4x4f*, Matrix4x4f*)> slot{
        nullptr, "KestoEngine.Matrix4x4::INTERNAL_CALL_Invert(KestoEngine.Matrix4x4&,KestoEngine.Matrix4x4&)"};
    return slot.Get()(M(&inMatrix), reinterpret_cast<Matrix4x4f*>(&dest));
}

// An instance getter: the matrix itself is the only native argument, and the signature text shows
// no parameters.
bool Matrix4x4::isIdentity() const
{
    static ICallSlot<bool (*)(const Matrix4x4f*)> slot{nullptr, "KestoEngine.Matrix4x4::get_isIdentity()"};
    return slot.Get()(M(this));
}

// The signature has no INTERNAL_CALL_ prefix, yet the matrix still comes back through a trailing
// pointer, as in Perspective.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    static ICallSlot<void (*)(float, float, float, float, float, float, Matrix4x4f*)> slot{
        nullptr, "KestoEngine.Matrix4x4::Ortho(single,single,single,single,single,single)"};
    Matrix4x4 r;
    slot.Get()(left, right, bottom, top, zNear, zFar, reinterpret_cast<Matrix4x4f*>(&r));
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar)
{
    static ICallSlot<void (*)(float, float, float, float, Matrix4x4f*)> slot{
        nullptr, "KestoEngine.Matrix4x4::Perspective(single,single,single,single)"};
    Matrix4x4 r;
    slot.Get()(fov, aspect, zNear, zFar, reinterpret_cast<Matrix4x4f*>(&r));
    return r;
}

namespace
{
// Placeholders count row by row, with tabs between columns and a newline after each row, the last
// included. Both formats share this shape; here each number has five decimals, while the plain one
// inserts its arguments without a format.
const char* const kMatrixFormatF5 = "{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n{4:F5}\t{5:F5}\t{6:F5}\t{7:F5}\n"
                                    "{8:F5}\t{9:F5}\t{10:F5}\t{11:F5}\n{12:F5}\t{13:F5}\t{14:F5}\t{15:F5}\n";
const char* const kMatrixFormatPlain =
    "{0}\t{1}\t{2}\t{3}\n{4}\t{5}\t{6}\t{7}\n{8}\t{9}\t{10}\t{11}\n{12}\t{13}\t{14}\t{15}\n";
} // namespace

std::string Matrix4x4::ToString() const
{
    FormatArg args[16];
    // Turns column storage into row order for the text: row 0, column 1 is stored at index 4 but
    // becomes argument 1.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            args[row * 4 + col] = FormatArg((*this)(row, col));
    return FormatComposite(kMatrixFormatF5, args, 16);
}

std::string Matrix4x4::ToString(std::string_view format) const
{
    // Holds the sixteen formatted numbers while the arguments below view them, so it must stay
    // alive until FormatComposite has run.
    std::string texts[16];
    FormatArg args[16];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
        {
            // The caller's format is applied to each number here, before the plain layout places
            // the finished texts.
            texts[row * 4 + col] = FormatSingle((*this)(row, col), format);
            args[row * 4 + col] = FormatArg(std::string_view(texts[row * 4 + col]));
        }
    return FormatComposite(kMatrixFormatPlain, args, 16);
}

void Quaternion::Register(brask::ClassBuilder<Quaternion>& c)
{
    c.Name("KestoEngine", "Quaternion", brask::kEngineImage)
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w);
}

void Matrix4x4::Register(brask::ClassBuilder<Matrix4x4>& c)
{
    // Fields are registered in storage order, column by column, under the names scripts use.
    c.Name("KestoEngine", "Matrix4x4", brask::kEngineImage)
        .Field("m00", &Matrix4x4::m00)
        .Field("m10", &Matrix4x4::m10)
        .Field("m20", &Matrix4x4::m20)
        .Field("m30", &Matrix4x4::m30)
        .Field("m01", &Matrix4x4::m01)
        .Field("m11", &Matrix4x4::m11)
        .Field("m21", &Matrix4x4::m21)
        .Field("m31", &Matrix4x4::m31)
        .Field("m02", &Matrix4x4::m02)
        .Field("m12", &Matrix4x4::m12)
        .Field("m22", &Matrix4x4::m22)
        .Field("m32", &Matrix4x4::m32)
        .Field("m03", &Matrix4x4::m03)
        .Field("m13", &Matrix4x4::m13)
        .Field("m23", &Matrix4x4::m23)
        .Field("m33", &Matrix4x4::m33);
}
} // namespace KestoEngine
