#pragma once
// C++20 coroutines standing for System.Collections.IEnumerator. A script method declared as
//   brask::Enumerator Fade(float seconds) { co_yield WaitForSeconds::New(seconds); co_yield nullptr; }
// returns an enumerator object whose MoveNext resumes the coroutine and whose Current is the value
// of the last co_yield. The coroutine frame is allocated in the collected heap (and scanned), so
// script references held in its locals keep their objects alive between steps; destroyed frames
// are reused.
#include "stand-ins/brask/ClassLibrary.h"

#include <coroutine>

namespace brask
{
class CoroutineEnumerator;

class Enumerator
{
public:
    struct promise_type
    {
        Object* current = nullptr;
        Object* exception = nullptr; // raised inside the coroutine; rethrown by MoveNext

        // The frame comes from the collected heap; a frame destroyed (its coroutine finished or
        // disposed) is kept for the next coroutine of its size, so that a coroutine started again
        // and again allocates no new frame. A frame never destroyed is reclaimed by the collector.
        static void* operator new(size_t size);
        static void operator delete(void* frame, size_t size) noexcept;

        Enumerator get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { current = nullptr; }
        void unhandled_exception() noexcept;

        std::suspend_always yield_value(std::nullptr_t) noexcept
        {
            current = nullptr;
            return {};
        }
        template <class T> std::suspend_always yield_value(T&& value)
        {
            using D = std::remove_cvref_t<T>;
            if constexpr (RefTraits<D>::isRef)
                current = static_cast<Object*>(static_cast<typename RefTraits<D>::Target*>(value));
            else
                current = detail::Box(ValueClassOf<D>(), &value);
            return {};
        }
    };

    explicit Enumerator(CoroutineEnumerator* e) : m_Object(e) {}
    operator CoroutineEnumerator*() const { return m_Object; }
    CoroutineEnumerator* Get() const { return m_Object; }

private:
    CoroutineEnumerator* m_Object;
};

template <> struct RefTraits<Enumerator>
{
    static constexpr bool isRef = true;
    using Target = CoroutineEnumerator;
};

// The enumerator object of one coroutine (implements IEnumerator and IDisposable).
class CoroutineEnumerator : public Object
{
    BRASK_CLASS(CoroutineEnumerator, Object)
public:
    void* m_Frame; // null once the coroutine has finished or was disposed
    Ref<Object> m_Current;
    bool m_Running;

    bool MoveNext();
    Object* get_Current() { return m_Current; }
    void Reset();
    void Dispose();
};
} // namespace brask
