#pragma once
// A small fixed set of callbacks without arguments, through which optional parts of the engine
// learn of engine events.

class CallbackArray
{
public:
    typedef void (*Callback)();
    enum
    {
        kMaxCallbacks = 6
    };

    CallbackArray();
    // Stores the function in the first empty slot; when all slots are taken it is dropped.
    void Register(Callback callback);
    // Empties every slot that holds the function.
    void Unregister(Callback callback);
    // Calls the functions of the non-empty slots in slot order.
    void Invoke();
    // Whether a slot holds the function.
    bool Contains(Callback callback) const;

private:
    Callback m_Callbacks[kMaxCallbacks];
};
