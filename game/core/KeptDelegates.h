#pragma once
// The delegates an owner hands out turn after turn (a tween's end, a finished action), each calling
// one of the owner's own methods: made at the first use and kept in the owner, so that a turn
// makes no new delegate. A member of a script object, zero-filled like the rest of it: the
// collector scans the object whole, so the kept delegates live as long as their owner. A delegate
// is not changed once made (combining two makes a third), so handing the same one out again does
// what making a new one did.
//
// KeptWait: the waits the match's coroutines yield, one per length.
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <mutex>

#include "scripting-api/behaviours/Behaviours.h" // WaitForSeconds
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // MulticastDelegate

namespace game
{
template <size_t N> class KeptDelegates
{
public:
    // The delegate of class D calling `method` of `owner`: the kept one, else a new one, kept while
    // there is room. A delegate whose method the owner lacks, or of another target, is never kept.
    template <class D> D* Of(brask::Object* owner, const char* method)
    {
        BraskClass* klass = D::StaticClass();
        for (brask::Ref<System::MulticastDelegate>& kept : m_Kept)
        {
            System::MulticastDelegate* made = kept.Get();
            if (made == nullptr)
            {
                D* fresh = Make<D>(owner, method);
                if (fresh != nullptr && fresh->m_target.Get() == owner && fresh->Method() != nullptr)
                    kept = fresh;
                return fresh;
            }
            if (made->GetClass() == klass && made->m_target.Get() == owner && made->Method()->name == method)
                return static_cast<D*>(made);
        }
        return Make<D>(owner, method);
    }

    // Makes and keeps the delegates of class D calling each of `methods` of `owner` now (from the
    // owner's constructor), so that their first use later makes none.
    template <class D> void MakeNow(brask::Object* owner, std::initializer_list<const char*> methods)
    {
        for (const char* method : methods)
            Of<D>(owner, method);
    }

private:
    // D::Create(target, name) where the delegate class has one; else a delegate of a method without
    // parameters (System.Action).
    template <class D> static D* Make(brask::Object* owner, const char* method)
    {
        if constexpr (requires { D::Create(owner, method); })
            return D::Create(owner, method);
        else
            return static_cast<D*>(System::MulticastDelegate::Create(
                D::StaticClass(), owner, brask_class_get_method_from_name(owner->GetClass(), method, 0)));
    }

    brask::Ref<System::MulticastDelegate> m_Kept[N];
};

// A wait of `seconds` for a coroutine to yield, made at the first use of that length and kept (a
// wait is only read when it is yielded, so one serves every coroutine that waits as long). The
// first 32 lengths are kept; past them each wait is new. The kept waits go with the runtime's
// statics and are made again after.
inline KestoEngine::WaitForSeconds* KeptWait(float seconds)
{
    constexpr size_t kMost = 32;
    static brask::StaticRef<KestoEngine::WaitForSeconds> s_Waits[kMost];
    static float s_Lengths[kMost];
    static size_t s_Count = 0;
    static std::mutex s_Lock;
    std::lock_guard<std::mutex> hold(s_Lock);
    size_t at = 0;
    while (at < s_Count && std::memcmp(&s_Lengths[at], &seconds, sizeof seconds) != 0)
        ++at;
    if (at == s_Count)
    {
        if (s_Count == kMost)
            return KestoEngine::WaitForSeconds::New(seconds);
        s_Lengths[s_Count++] = seconds;
    }
    if (s_Waits[at] == nullptr)
        s_Waits[at] = KestoEngine::WaitForSeconds::New(seconds);
    return s_Waits[at].Get();
}
} // namespace game
