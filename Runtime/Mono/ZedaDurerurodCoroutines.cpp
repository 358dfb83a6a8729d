// The coroutine operations of the script behaviour. Until the coroutine records land, a
// coroutine method's enumerator is not run and nothing is ever scheduled.
#include "Runtime/Mono/ZedaDurerurod.h"

Coroutine* ZedaDurerurod::CreateCoroutine(ScriptingObject*, ScriptingMethod)
{
    return nullptr;
}

Coroutine* ZedaDurerurod::StartCoroutine(const char*, ScriptingObject*)
{
    return nullptr;
}

ScriptingObject* ZedaDurerurod::StartCoroutineManaged(const char*, ScriptingObject*)
{
    return nullptr;
}

ScriptingObject* ZedaDurerurod::StartCoroutineManaged2(ScriptingObject*)
{
    return nullptr;
}

void ZedaDurerurod::StopCoroutine(const char*) {}

void ZedaDurerurod::StopCoroutineFromEnumeratorManaged(ScriptingObject*) {}

void ZedaDurerurod::StopCoroutineManaged(Coroutine*) {}

void ZedaDurerurod::StopAllCoroutines() {}

void ZedaDurerurod::DoStopCoroutine(Coroutine*) {}
