// A table of methods that the engine or the toolkit calls on script classes by name, and the check
// that each resolves with its parameter count once the script runtime has started.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "stand-ins/brask/BraskApi.h"

namespace testsupport
{
struct ScriptMethodCase
{
    BraskClass* klass;
    const char* method;
    int params;
};

inline void ExpectMethodsResolve(std::initializer_list<ScriptMethodCase> cases)
{
    for (const ScriptMethodCase& c : cases)
        EXPECT_NE(nullptr, brask_class_get_method_from_name(c.klass, c.method, c.params))
            << brask_class_get_name(c.klass) << "." << c.method << " (" << c.params << ")";
}
} // namespace testsupport
