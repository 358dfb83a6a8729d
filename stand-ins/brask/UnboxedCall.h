#pragma once
// Calls of script methods that take no arguments and return a value type, for hot paths that
// cannot afford a box per call (layout queries run once per element and axis on every rebuild).
// An invocation through the method's thunk boxes the result in the collected heap; CallUnboxed
// resolves the method on the target's class as an invocation does (interface map, then the most
// derived override), then calls the C++ member function the class registered for it and hands the
// value back as it is. Methods that cannot be called so (static, of value types, with a result of
// another type) go through the thunk; a result that is not an R raises the invalid-cast exception.
#include <cstring>     // memcpy of the registered member-function pointer
#include <type_traits> // is_trivially_copyable

#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // InvokeOrThrow

namespace brask
{
namespace detail
{
// The method to call on `target` for `method` when its registered body is an instance member
// function without parameters returning `returnType`; null when it must go through its thunk.
// Raises the runtime's null-reference exception for a null target and its missing-method exception
// when the class has no body for the method.
BraskMethod* DirectCallTarget(BraskMethod* method, Object* target, BraskType* returnType);
int PushFrame(const BraskMethod* method);
void PopFrame(int depth);
} // namespace detail

template <class R> R CallUnboxed(BraskMethod* method, Object* target)
{
    static_assert(std::is_trivially_copyable_v<R>, "a value type's result");
    BraskMethod* body = detail::DirectCallTarget(method, target, TypeOf<R>());
    if (body == nullptr)
    {
        Object* result = detail::InvokeOrThrow(method, target, nullptr);
        if (result == nullptr || result->GetClass() != ClassOf<R>())
            detail::RaiseInvalidCast();
        return *static_cast<R*>(brask_object_unbox(result));
    }
    // Script classes derive singly from Object, at offset 0, so the member-function pointer of the
    // registering class reads as one of Object (the conversion a static_cast to the base makes).
    R (Object::*call)();
    static_assert(sizeof call == sizeof body->function);
    std::memcpy(&call, body->function, sizeof call);
    struct Frame
    {
        int depth;
        ~Frame() { detail::PopFrame(depth); }
    } frame{detail::PushFrame(body)};
    return (target->*call)();
}
} // namespace brask
