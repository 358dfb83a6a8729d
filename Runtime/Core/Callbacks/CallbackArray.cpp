/*
 * Keeps function pointers in fixed slots, where null marks a free one.
 */
#include "Runtime/Core/Callbacks/CallbackArray.h"

CallbackArray::CallbackArray()
{
    for (Callback& c : m_Callbacks)
        c = nullptr;
}

void CallbackArray::Register(Callback callback)
{
    // Duplicates are not filtered: a function registered twice takes two slots and is called twice
    // per Invoke.
    for (Callback& c : m_Callbacks)
    {
        if (c == nullptr)
        {
            c = callback;
            return;
        }
    }
}

void CallbackArray::Unregister(Callback callback)
{
    for (Callback& c : m_Callbacks)
        if (c == callback)
            c = nullptr;
}

void CallbackArray::Invoke()
{
    // Slots are read as they are reached, so a callback can still unregister a later one.
    for (Callback c : m_Callbacks)
        if (c != nullptr)
            c();
}

bool CallbackArray::Contains(Callback callback) const
{
    for (Callback c : m_Callbacks)
        if (c != nullptr && c == callback)
            return true;
    return false;
}
