#pragma once
// The delegates an owner hands out turn after turn (a tween's end, a finished action), each calling
// one of the owner's own methods: made at the first use and kept in the owner, so that a turn
// makes no new delegate. A member of a script object, zero-filled like the rest of it: the
// collector scans the object whole, so the kept delegates live as long as their owner. A delegate
// is not changed once made (combining two makes a third), so handing the same one out again does
// what making a new one did.
#include <cstddef>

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
} // namespace game
