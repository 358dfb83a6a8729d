#pragma once
// Threads other than the main one call into scripts only while attached to the script runtime.
// A process-wide table of four entries (one mutex) holds the attached threads: attaching again on
// the same thread counts up without a second runtime attachment, detaching counts down and the
// runtime detach comes at zero. The main thread never takes an entry.
//
// With four other threads attached, an attach answers null. A caller that must reach scripts
// anyway uses the waiting scope, which waits until a holder's last detach frees an entry, so that
// no script code ever runs on a thread that is not attached.
#include <pthread.h>

#include <cstdint>

#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"

constexpr int kMaxAttachedScriptingThreads = 4;

// The calling thread's id when its entry was found or claimed, null (0) when every entry belongs
// to another thread.
pthread_t AttachScriptingThread(ScriptingDomain* domain);
// Counts the calling thread's entry down (the argument is not used); false when it holds none.
bool DetachScriptingThread(pthread_t thread);

class ScopedThreadAttach
{
public:
    enum class WhenFull
    {
        GiveUp, // hold null, as the attach answered
        WaitForEntry,
    };
    // On the main thread nothing is attached; elsewhere the calling thread is attached.
    explicit ScopedThreadAttach(ScriptingDomain* domain, WhenFull whenFull = WhenFull::GiveUp);
    // Detaches what this scope attached.
    ~ScopedThreadAttach();
    ScopedThreadAttach(const ScopedThreadAttach&) = delete;
    ScopedThreadAttach& operator=(const ScopedThreadAttach&) = delete;

    pthread_t Held() const { return m_Thread; }

private:
    pthread_t m_Thread = 0;
};

namespace thread_attach_for_tests
{
// Runtime attaches and detaches the table made since the last reset, and the entries in use.
int64_t RuntimeAttaches();
int64_t RuntimeDetaches();
int EntriesInUse();
// The calling thread's nesting count (0 without an entry).
int CountOfCallingThread();
void ResetCounts();
} // namespace thread_attach_for_tests
