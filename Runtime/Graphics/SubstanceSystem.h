#pragma once
// The procedural-texture system: the kit context, the worker thread "KestoSubstanceThread" that
// links packages and generates textures, and the queues that bring finished pixels back to the
// main thread, where Update uploads them. Code reaches it through GetSubstanceSystemPtr, which
// answers what SubstanceArchive's class post-initialisation made (null before and after).
#include <list>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "stand-ins/substance/SubstanceKit.h"

struct LoadProgress;
class ProceduralTexture;
class SubstanceArchive;

struct SubstanceQueueEntry
{
    ProceduralMaterial* material = nullptr;
    std::map<std::string, SubstanceValue> inputs;
    SubstanceTextureResults results;
};

// The budget record handed to substanceHandleSwitchHard (112 bytes).
struct ProcessorAndMemoryBudget
{
    UInt8 bytes[112] = {};
};
// Bytes of a budget step (1 for the minimal step, 0 for no limit).
unsigned long long GetProceduralMemoryBudget(int step);

class SubstanceSystem
{
public:
    SubstanceSystem();
    ~SubstanceSystem();
    SubstanceSystem(const SubstanceSystem&) = delete;
    SubstanceSystem& operator=(const SubstanceSystem&) = delete;

    static int s_maximumSubstancePerFrame;

    void Update(bool stop);
    void WaitFinished(LoadProgress* progress);
    bool AreIntegratingQueuesEmpty();
    bool AreQueuesEmpty();
    void IncrementLoadCounter() { m_LoadCounter++; }

    void QueueLoading(ProceduralMaterial* material);
    void QueueSubstance(ProceduralMaterial* material);
    void QueueInput(ProceduralMaterial* material, const std::string& name, SubstanceValue& value);

    void NotifySubstanceCreation(ProceduralMaterial* material);
    void NotifySubstanceDestruction(ProceduralMaterial* material);
    void NotifyTextureDestruction(ProceduralTexture* texture);
    void NotifyPackageDestruction(SubstanceArchive* archive);

    void ApplyMemoryBudget(ProceduralMaterial* material, bool working, bool raise);
    void UpdateMemoryBudget();
    // The budget record ApplyMemoryBudget builds for processorCount processors.
    ProcessorAndMemoryBudget BuildBudget(ProceduralMaterial* material, bool working, int processorCount) const;
    void ForceSubstanceResults(SubstanceTextureResults& results);

    SubstanceContext* GetContext() const { return m_Context; }
    // The entry the worker generates now, or null (read under its lock: other threads ask too).
    SubstanceQueueEntry* GetProcessedEntry()
    {
        Mutex::AutoLock lock(m_ProcessedEntryMutex);
        return m_ProcessedEntry;
    }
    std::map<unsigned, ProceduralTexture*>& GetOutputTextures() { return m_OutputTextures; }
    Mutex& GetIntegrateMutex() { return m_IntegrateMutex; }
    // Held for the whole of each worker pass: while another thread holds it, no pass takes an
    // entry from a queue.
    Mutex& GetPassMutex() { return m_PassMutex; }
    ThreadPriority GetThreadPriority() const { return m_Thread.GetPriority(); }
    const char* GetThreadName() const { return m_Thread.GetName(); }
    size_t GetPendingInputCount();
    size_t GetGenerationQueueSize();
    size_t GetIntegrationQueueSize();
    size_t GetLoadingQueueSize();

    // Runs one worker pass on the calling thread (the worker does this 40 times per wake). Passes
    // never overlap: one called beside the worker's waits for it, since a pass works on a kit
    // handle, the processed entry and the output map that every pass shares.
    void UpdateThreaded();
    // Tests: drops every queue and the animated list (the worker must be idle).
    void ResetForTests();

private:
    static void* ThreadMain(void* system);
    void Integrate();
    void Wake();
    void FreeEntry(SubstanceQueueEntry* entry);

    char m_Device[8] = {};
    SubstanceContext* m_Context = nullptr;
    std::map<unsigned, ProceduralTexture*> m_OutputTextures;
    std::list<SubstanceQueueEntry*> m_PendingInputs;
    std::list<SubstanceQueueEntry*> m_GenerationQueue;
    std::list<SubstanceQueueEntry*> m_IntegrationQueue;
    std::vector<ProceduralMaterial*> m_LoadingQueue;
    Thread m_Thread;
    Mutex m_GenerationQueueMutex, m_IntegrationQueueMutex, m_ProcessedEntryMutex, m_LoadingQueueMutex,
        m_PendingInputsMutex;
    SubstanceQueueEntry* m_ProcessedEntry = nullptr;
    ProceduralMaterial* m_WorkBudgetMaterial = nullptr;
    Mutex m_WorkBudgetMutex;
    std::vector<ProceduralMaterial*> m_AnimatedMaterials;
    unsigned m_ProcessorUsage = 1;
    Mutex m_IntegrateMutex, m_AnimatedMaterialsMutex, m_PassMutex;
    std::atomic<bool> m_IsWaiting{false};
    Semaphore m_Semaphore;
    std::atomic<int> m_WakeRequested{0};
    int m_LoadCounter = 0;
};

// The kit's callbacks (registered with the context).
void* OnMalloc(size_t bytes, size_t alignment);
void OnFree(void* buffer);
void OnOutputCompleted(SubstanceHandle* handle, unsigned outputIndex, size_t userData);
void OnOutOfMemory(SubstanceHandle* handle, int code);
void OnInputImageLock(SubstanceHandle* handle, size_t userData, unsigned inputIndex, SubstanceTextureInput_** current,
                      const SubstanceTextureInput_* preferred);
void OnInputImageUnlock(SubstanceHandle* handle, size_t userData, unsigned inputIndex, SubstanceTextureInput_* current);

SubstanceSystem* GetSubstanceSystemPtr();
SubstanceSystem& GetSubstanceSystem();
