#pragma once
// Shared helpers of the scripting-interface tests: runtime start-up and catching script
// exceptions as (class full name, message).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

inline void StartScriptRuntimeOnce()
{
    static bool started = [] {
        brask_init("BRASK Root Domain");
        return true;
    }();
    (void)started;
}

struct Raised
{
    std::string type;
    std::string message;
    bool operator==(const Raised&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Raised& r)
{
    return os << r.type << " \"" << r.message << "\"";
}

template <class F> Raised CatchScriptException(F&& f)
{
    try
    {
        f();
    }
    catch (const brask::ScriptException& e)
    {
        brask::Object* ex = e.Exception();
        char* text = brask_string_to_utf8(brask_exception_get_message(ex));
        Raised r{ex->GetClass()->FullName(), text ? text : ""};
        brask_free(text);
        return r;
    }
    return Raised{"(none)", ""};
}

inline std::string Utf8(BraskString* s)
{
    if (s == nullptr)
        return "(null)";
    char* text = brask_string_to_utf8(s);
    std::string r = text ? text : "";
    brask_free(text);
    return r;
}
