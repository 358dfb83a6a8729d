/*
 * Turns printf-style messages into script exceptions. The variadic functions each pick a namespace
 * and class and pass their arguments to RaiseFormatted, which builds the text, finds the class and
 * raises. Control does not come back to the caller, so native bodies can use a raise as a guard
 * and need no return after it.
 */
#include "scripting-api/bindings/ScriptingExceptions.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "stand-ins/brask/Brask.h"

namespace
{
// The namespace also selects the library searched: KestoEngine classes come from the engine's
// image, all others from the core library. A null format gives an empty message.
[[noreturn]] void RaiseFormatted(const char* nameSpace, const char* name, const char* format, va_list args)
{
    char buffer[Scripting::kExceptionMessageBufferSize];
    vsnprintf(buffer, sizeof buffer, format ? format : "", args);
    BraskImage* image = nullptr;
    if (std::string_view(nameSpace) == "KestoEngine")
        image = brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kEngineImage));
    else
        image = brask_get_corlib();
    BraskObject* exception = brask_exception_from_name_msg(image, nameSpace, name, buffer);
    if (exception == nullptr)
    {
        // The class is not registered with the runtime (its library is not linked): still raise,
        // as a System.Exception that names the intended class.
        const std::string text = std::string(nameSpace) + "." + name + ": " + buffer;
        // Leaves the function, so the null exception is not used below. A missing KestoException
        // would read "KestoEngine.KestoException: " followed by the message.
        brask::RaiseByName("System", "Exception", text.c_str());
    }
    // Engine exceptions carry their fixed result code (E_POINTER), as their constructors set it.
    if (BraskClassField* hresult = brask_class_get_field_from_name(brask_object_get_class(exception), "HResult"))
    {
        // Replaces whatever code the exception had, for each class raised through here that has
        // the field.
        const int32_t value = -2147467261;
        brask_field_set_value(exception, hresult, &value);
    }
    brask_raise_exception(exception);
}
} // namespace

namespace Scripting
{
void RaiseNullException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseFormatted("System", "NullReferenceException", format, args);
}

// Skips formatting and ignores the pointer, so the message carries no detail about the object.
void RaiseNullExceptionObject(const void*)
{
    brask::RaiseByName("System", "NullReferenceException", "");
}

void RaiseArgumentException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseFormatted("System", "ArgumentException", format, args);
}

void RaiseSecurityException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseFormatted("System.Security", "SecurityException", format, args);
}

void RaiseMonoException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseFormatted("KestoEngine", "KestoException", format, args);
}
} // namespace Scripting
