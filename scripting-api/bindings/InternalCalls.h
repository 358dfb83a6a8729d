#pragma once
// The internal-call table: native bodies of script methods, registered by name at start-up
// ("KestoEngine.Object::get_name") and resolved by the script side on first use.
#include <string>
#include <vector>

namespace InternalCalls
{
// Adds a name with its body to the runtime's table; adding a name again keeps the last body.
void Add(const char* name, const void* function);
// The body for a signature: the whole signature first, then the name cut before its "(".
// Null when neither is registered.
const void* Resolve(const char* signature);
// Every name added so far, each once, in the order first added.
std::vector<std::string> GetRegisteredNames();

// Resolves `signature` into `slot` when the slot is empty. A signature that names no body raises
// System.MissingMethodException naming the signature, so a missing registration fails clearly.
const void* ResolveOrRaise(const char* signature);
} // namespace InternalCalls

// The start-up form of InternalCalls::Add.
void mono_add_internal_call(const char* name, const void* function);

// Script-side call of an internal call. Every method that calls one body shares the one static
// slot of that body (declared once per internal call with KESTO_ICALL_SLOT); the first call
// resolves it, later calls load it and call through it.
template <class F> struct ICallSlot
{
    F function;
    const char* signature;
    F Get()
    {
        if (__builtin_expect(function == nullptr, 0))
            // The table keeps bodies as const void*; the cast back to the body's type drops that const.
            function = reinterpret_cast<F>(const_cast<void*>(InternalCalls::ResolveOrRaise(signature)));
        return function;
    }
};
