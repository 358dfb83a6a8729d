#pragma once
// KestoEngine.UI.SetPropertyUtility: the change-detecting setters of the package's component
// properties. Each stores the new value only when it differs from the field and says whether it
// did; the caller marks its graphic dirty only then.
#include <cmath>       // std::isnan
#include <type_traits> // std::is_enum_v, std::is_floating_point_v

#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine::UI
{
class SetPropertyUtility : public brask::Object
{
    BRASK_CLASS(SetPropertyUtility, brask::Object)
public:
    // Exact float comparison of the four channels.
    static bool SetColor(Color& currentValue, Color newValue)
    {
        if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
            currentValue.a == newValue.a)
            return false;
        currentValue = newValue;
        return true;
    }

    // Value types by their Equals: a float NaN equals a NaN, 0 equals -0; structures with an
    // operator== compare member by member.
    template <class T> static bool SetStruct(T& currentValue, T newValue)
    {
        if (StructEquals(currentValue, newValue))
            return false;
        currentValue = newValue;
        return true;
    }

    // Reference types: no change when both are null (plain reference test) or when the current
    // value's Equals accepts the new one.
    template <class T, class U> static bool SetClass(brask::Ref<T>& currentValue, U* newValue)
    {
        T* current = currentValue.Get();
        if ((current == nullptr && newValue == nullptr) || (current != nullptr && current->Equals(newValue)))
            return false;
        currentValue = newValue;
        return true;
    }

private:
    template <class T> static bool StructEquals(const T& a, const T& b)
    {
        if constexpr (std::is_floating_point_v<T>)
            return a == b || (std::isnan(a) && std::isnan(b));
        else
            return a == b;
    }
};
} // namespace KestoEngine::UI
