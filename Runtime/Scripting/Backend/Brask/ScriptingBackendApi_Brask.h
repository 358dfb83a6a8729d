#pragma once
// Handles of the script runtime as the engine sees them: opaque types, and the method handle
// passed by value.
#include <cstdint>

struct ScriptingClass;
struct ScriptingObject;
struct ScriptingString;
struct ScriptingArray;
struct ScriptingField;
struct ScriptingType;
struct ScriptingImage;
struct ScriptingDomain;
struct ScriptingThread;
struct ScriptingException;
struct BraskMethod;

struct ScriptingMethodBrask
{
    BraskMethod* method = nullptr;
    bool flag = false; // false for every handle the adapter produces

    bool IsNull() const { return method == nullptr; }
    bool operator==(const ScriptingMethodBrask& o) const { return method == o.method; }
    static const ScriptingMethodBrask Null;
};
typedef ScriptingMethodBrask ScriptingMethod;

namespace ScriptingMethodFiltering
{
enum
{
    kInstanceMethodsOnly = 1,
    kStaticMethodsOnly = 2,
    kNoParameters = 4,
    kSearchOnlyThisClass = 8,
};
// Whether the filter asks for a signature check (bits 1, 2 or 4).
inline bool FilterOnSignature(int filter)
{
    return (filter & (kInstanceMethodsOnly | kStaticMethodsOnly | kNoParameters)) != 0;
}
inline bool MethodDescriptionMatchesSearchFilter(int filter, bool isInstance, int parameterCount)
{
    if ((filter & kInstanceMethodsOnly) && !isInstance)
        return false;
    if ((filter & kStaticMethodsOnly) && isInstance)
        return false;
    if ((filter & kNoParameters) && parameterCount > 0)
        return false;
    return true;
}
} // namespace ScriptingMethodFiltering
