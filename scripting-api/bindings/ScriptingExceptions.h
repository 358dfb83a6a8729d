#pragma once
// Script exceptions raised by native bodies. Formatted messages are printed into a buffer of
// 5,120 bytes, so longer texts are cut there. Each function leaves the body at once.
namespace Scripting
{
constexpr int kExceptionMessageBufferSize = 5120;

[[noreturn]] void RaiseNullException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// System.NullReferenceException with an empty message, for a null or destroyed object.
[[noreturn]] void RaiseNullExceptionObject(const void* object);
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// KestoEngine.KestoException from the engine's own script assembly.
[[noreturn]] void RaiseMonoException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Raises System.NullReferenceException "(null)" for a null pointer, else returns it.
template <class T> T* RaiseIfNull(T* pointer)
{
    if (pointer == nullptr)
        RaiseNullException("(null)");
    return pointer;
}
} // namespace Scripting
