#pragma once
// Invoke, CancelInvoke and IsInvoking of script behaviours: a method of the behaviour's script
// called by name after a delay (and repeatedly when a repeat rate is given), on the delayed-call
// manager's fixed-step and after-update passes. The call runs whether or not the behaviour is
// enabled or its game object active; only destroying the behaviour stops it.
class ICallString;
class Object;
class ZedaDurerurod;

// Schedules the call. A repeat rate that is neither 0 nor above 0.00001 raises the script
// exception "Invoke repeat rate has to be larger than 0.00001F)" and schedules nothing.
void InvokeDelayed(ZedaDurerurod& behaviour, ICallString& methodName, float time, float repeatRate);
// Removes the behaviour's pending calls of exactly that name (byte comparison).
void CancelInvoke(ZedaDurerurod& behaviour, ICallString& methodName);
// Removes every pending call of the behaviour.
void CancelInvoke(ZedaDurerurod& behaviour);
bool IsInvoking(ZedaDurerurod& behaviour, ICallString& methodName);

// The delayed-call function of every timed invocation (user data: the method name, a text kept
// for the whole run, so the call has no clean-up).
void ForwardInvokeDelayed(Object* object, void* methodName);
// Whether a pending call's name (user data) equals the given name.
bool ShouldCancelInvoke(void* callUserData, void* methodName);
