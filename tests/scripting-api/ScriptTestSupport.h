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

// The collector scans the stack conservatively: a script object (a coroutine, say) whose address a
// test's frames left in a stack slot or register can outlive that test's own collection, which runs
// at about the depth the test ran at. Later tests' collections find it unreferenced; after the last
// test there is none, so a program whose tests start coroutines adds this environment: it collects
// once more at the program's end, from the shallow stack of the test runner where the tests' frames
// are gone, and what nothing holds any longer is finalized before the leak check.
//   const ::testing::Environment* const kCollect =
//       ::testing::AddGlobalTestEnvironment(new CollectScriptObjectsAtTheEnd());
class CollectScriptObjectsAtTheEnd : public ::testing::Environment
{
    void TearDown() override
    {
        brask_gc_collect(brask_gc_max_generation());
        brask_gc_invoke_finalizers();
    }
};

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
