#pragma once
// Platform helpers around Thread. Naming threads and pinning them to processors have no effect
// on this platform.
class Thread;

struct ThreadHelper
{
    static void Sleep(double seconds);
    static void SetThreadName(const Thread* thread);
    static void SetThreadProcessor(const Thread* thread, int processor);
};
