/*
 * Runs procedural texture generation on a low-priority worker thread and uploads the results on
 * the main thread. A material waits in the loading queue until it has a handle, then an entry
 * carrying its input values moves through the generation queue, the processed slot and the
 * integration queue, where Update uploads and frees it. Each queue has its own mutex, and the
 * library's callbacks find their material through the processed slot. Destroying a material,
 * texture or package must first remove it from these stages in that same order, waiting for a
 * running generation to end.
 */
#include "Runtime/Graphics/SubstanceSystem.h"

#include <algorithm>
#include <cstring>

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/SubstanceArchive.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "Runtime/Utilities/LogAssert.h"

// Serves twice: as the number of worker passes per wake-up and as the bound on uploads in one
// Update.
int SubstanceSystem::s_maximumSubstancePerFrame = 40;

// Two results are markers, not sizes: 0 stands for unlimited and 1 for a step without a size of
// its own. BuildBudget replaces the 1 for a working material.
unsigned long long GetProceduralMemoryBudget(int step)
{
    switch (step)
    {
        case kCacheSize64MiB: return 67108864ull;
        case kCacheSize128MiB: return 134217728ull;
        case kCacheSize256MiB: return 268435456ull;
        case kCacheSizeUnlimited: return 0;
        default: return 1;
    }
}

// -- Kit callbacks -----------------------------------------------------------------------------------
void* OnMalloc(size_t bytes, size_t alignment)
{
    // Raises small alignment requests to 16, so a request for 4 gets 16 and one for 32 stays 32.
    // Failure is logged and returned as null to the library.
    void* p = malloc_internal(bytes, std::max<size_t>(alignment, 16), kMemSubstance, kAllocateOptionReturnNull,
                              __FILE__, __LINE__);
    if (p == nullptr)
        ErrorString("Could not allocate memory in OnMalloc (SubstanceSystem)");
    return p;
}

void OnFree(void* buffer)
{
    if (buffer != nullptr)
        KESTO_FREE(kMemSubstance, buffer);
}

// Called by the library when an output is ready. The output index is turned into an id, the id
// into a texture, and the pixels are stored in the processed entry under that texture, from where
// Update uploads them later.
void OnOutputCompleted(SubstanceHandle* handle, unsigned outputIndex, size_t)
{
    SubstanceSystem& system = GetSubstanceSystem();
    SubstanceOutputDesc description{};
    if (substanceHandleGetOutputDesc(handle, outputIndex, &description) != 0)
        return;
    // An id that is not in the map was not asked for by the current generation and is ignored.
    auto it = system.GetOutputTextures().find(description.outputId);
    if (it == system.GetOutputTextures().end())
        return;
    // The map key and the texture's own id have to agree; otherwise the pixels would be stored for
    // the wrong texture.
    if (it->second->GetSubstanceRuntimeUID() != description.outputId)
    {
        char message[96];
        std::snprintf(message, sizeof message, "Received Substance output %08x with no associated texture",
                      description.outputId);
        WarningString(message);
        return;
    }
    SubstanceQueueEntry* entry = system.GetProcessedEntry();
    if (entry == nullptr)
        return;
    // operator[] creates an empty slot on first use, and the library fills it in place. The buffer
    // then belongs to the entry and is released by FreeEntry.
    SubstanceTexture_& slot = entry->results[it->second];
    if (substanceHandleGetOutputs(entry->material->GetSubstanceHandle(), 2, description.outputId, 1, &slot) != 0)
        ErrorStringObject("Failed to retrieve substance texture data", entry->material);
}

void OnOutOfMemory(SubstanceHandle*, int)
{
    SubstanceSystem& system = GetSubstanceSystem();
    SubstanceQueueEntry* entry = system.GetProcessedEntry();
    // Moves the working material up one budget step and applies it. The test stops the stepping
    // once the budget is unlimited.
    if (entry != nullptr && entry->material->GetProceduralMemoryWorkBudget() != kCacheSizeUnlimited)
        system.ApplyMemoryBudget(entry->material, true, true);
}

void OnInputImageLock(SubstanceHandle*, size_t, unsigned inputIndex, SubstanceTextureInput_**,
                      const SubstanceTextureInput_* preferred)
{
    SubstanceQueueEntry* entry = GetSubstanceSystem().GetProcessedEntry();
    // The image belongs to the material being generated, so without a processed entry there is
    // nothing to supply.
    if (entry != nullptr && preferred != nullptr)
        entry->material->ApplyTextureInput(inputIndex, *preferred);
}

void OnInputImageUnlock(SubstanceHandle*, size_t, unsigned, SubstanceTextureInput_*) {}

// -- Life --------------------------------------------------------------------------------------------
SubstanceSystem::SubstanceSystem()
{
    m_WakeRequested.store(0);
    // The callbacks are installed only if the context was created, and before the thread starts,
    // so that the first generation already finds them in place.
    if (substanceContextInitImpl(&m_Context, m_Device, 0x10003, 0) == 0)
    {
        substanceContextSetCallback(m_Context, kSubstanceCallbackMalloc, reinterpret_cast<void*>(&OnMalloc));
        substanceContextSetCallback(m_Context, kSubstanceCallbackFree, reinterpret_cast<void*>(&OnFree));
        substanceContextSetCallback(m_Context, kSubstanceCallbackInputImageLock,
                                    reinterpret_cast<void*>(&OnInputImageLock));
        substanceContextSetCallback(m_Context, kSubstanceCallbackInputImageUnlock,
                                    reinterpret_cast<void*>(&OnInputImageUnlock));
        substanceContextSetCallback(m_Context, kSubstanceCallbackOutOfMemory, reinterpret_cast<void*>(&OnOutOfMemory));
        substanceContextSetCallback(m_Context, kSubstanceCallbackOutputCompleted,
                                    reinterpret_cast<void*>(&OnOutputCompleted));
    }
    m_Thread.SetName("KestoSubstanceThread");
    m_Thread.Run(&ThreadMain, this, 0, -1);
    m_ProcessorUsage = 1;
    m_Thread.SetPriority(kLowPriority);
}

SubstanceSystem::~SubstanceSystem()
{
    // The quit flag is set before the signal: the worker sleeps on the semaphore and tests the
    // flag as soon as it wakes. In the other order it could wake, see no flag and go back to
    // sleep.
    m_Thread.SignalQuit();
    m_Semaphore.Signal();
    // The context may be released, and the queues emptied without their locks, only after the
    // worker has ended.
    m_Thread.WaitForExit(true);
    if (m_Context != nullptr)
        substanceContextRelease(m_Context);
    m_Context = nullptr;
    ResetForTests();
}

// An entry owns the result buffers still in it. Whoever takes an entry off its queue for good must
// end with this call, exactly once; the material is not owned.
void SubstanceSystem::FreeEntry(SubstanceQueueEntry* entry)
{
    for (auto& result : entry->results)
        OnFree(result.second.buffer);
    delete entry;
}

void SubstanceSystem::ResetForTests()
{
    for (auto* list : {&m_PendingInputs, &m_GenerationQueue, &m_IntegrationQueue})
    {
        for (SubstanceQueueEntry* entry : *list)
            FreeEntry(entry);
        list->clear();
    }
    {
        Mutex::AutoLock lock(m_LoadingQueueMutex);
        m_LoadingQueue.clear();
    }
    {
        Mutex::AutoLock lock(m_AnimatedMaterialsMutex);
        m_AnimatedMaterials.clear();
    }
    m_WorkBudgetMaterial = nullptr;
    m_IsWaiting = false;
}

void* SubstanceSystem::ThreadMain(void* data)
{
    SubstanceSystem* system = static_cast<SubstanceSystem*>(data);
    while (!system->m_Thread.IsQuitSignaled())
    {
        // The worker sleeps here between wake-ups. The quit flag is tested again after waking
        // because the destructor signals the same semaphore.
        system->m_Semaphore.WaitForSignal();
        if (system->m_Thread.IsQuitSignaled())
            break;
        // Each pass handles at most one entry, so one wake-up generates up to 40 materials; passes
        // that find nothing return early.
        for (int i = 0; i < s_maximumSubstancePerFrame; ++i)
            system->UpdateThreaded();
        // Resets the request flag so that Wake can signal again. Requests made during the passes
        // gave no signal, but Update asks again on its next call while work remains.
        int current = system->m_WakeRequested.load();
        while (!system->m_WakeRequested.compare_exchange_weak(current, 0))
        {
        }
    }
    return nullptr;
}

// -- Queues ------------------------------------------------------------------------------------------
// Each queue under its own lock: the worker changes them while the main thread asks.
bool SubstanceSystem::AreQueuesEmpty()
{
    // The lock is held only for one queue's test, so the combined answer is a momentary picture
    // and may be out of date when it returns.
    auto empty = [](Mutex& mutex, const auto& queue) {
        Mutex::AutoLock lock(mutex);
        return queue.empty();
    };
    return empty(m_LoadingQueueMutex, m_LoadingQueue) && empty(m_PendingInputsMutex, m_PendingInputs) &&
           empty(m_GenerationQueueMutex, m_GenerationQueue) && empty(m_IntegrationQueueMutex, m_IntegrationQueue) &&
           GetProcessedEntry() == nullptr;
}

// Each scope gives up its lock before the next one is taken, so this check holds one mutex at a
// time and cannot clash with the order used elsewhere.
bool SubstanceSystem::AreIntegratingQueuesEmpty()
{
    {
        Mutex::AutoLock lock(m_LoadingQueueMutex);
        if (!m_LoadingQueue.empty())
            return false;
    }
    {
        Mutex::AutoLock lock(m_PendingInputsMutex);
        if (!m_PendingInputs.empty())
            return false;
    }
    {
        Mutex::AutoLock lock(m_GenerationQueueMutex);
        if (!m_GenerationQueue.empty())
            return false;
    }
    {
        Mutex::AutoLock lock(m_IntegrationQueueMutex);
        if (!m_IntegrationQueue.empty())
            return false;
    }
    Mutex::AutoLock lock(m_ProcessedEntryMutex);
    return m_ProcessedEntry == nullptr;
}

size_t SubstanceSystem::GetPendingInputCount()
{
    Mutex::AutoLock lock(m_PendingInputsMutex);
    return m_PendingInputs.size();
}
size_t SubstanceSystem::GetGenerationQueueSize()
{
    Mutex::AutoLock lock(m_GenerationQueueMutex);
    return m_GenerationQueue.size();
}
size_t SubstanceSystem::GetIntegrationQueueSize()
{
    Mutex::AutoLock lock(m_IntegrationQueueMutex);
    return m_IntegrationQueue.size();
}
size_t SubstanceSystem::GetLoadingQueueSize()
{
    Mutex::AutoLock lock(m_LoadingQueueMutex);
    return m_LoadingQueue.size();
}

namespace
{
// The caller must hold the mutex of the list and keep it while using the entry, since another
// thread could otherwise take and free it. Returns null when the material has no entry.
template <class List> SubstanceQueueEntry* FindEntry(List& list, ProceduralMaterial* material)
{
    for (SubstanceQueueEntry* entry : list)
        if (entry->material == material)
            return entry;
    return nullptr;
}
bool NoGenerationBehavior(const ProceduralMaterial* material)
{
    return material->GetLoadingBehavior() == kLoadNoGeneration ||
           material->GetLoadingBehavior() == kLoadNoGenerationCached;
}
} // namespace

void SubstanceSystem::QueueLoading(ProceduralMaterial* material)
{
    // A material with a handle is already loaded, and a broken one is not tried again.
    if (material->IsFlagged(kProceduralFlagBroken) || material->GetSubstanceHandle() != nullptr)
        return;
    {
        Mutex::AutoLock lock(m_PendingInputsMutex);
        for (auto it = m_PendingInputs.begin(); it != m_PendingInputs.end(); ++it)
            if ((*it)->material == material)
            {
                // Recorded inputs are written straight into the material, as it has no handle yet,
                // and the entry that carried them is then freed.
                for (auto& input : (*it)->inputs)
                    material->Callback_SetSubstanceInput(input.first, input.second);
                FreeEntry(*it);
                m_PendingInputs.erase(it);
                break;
            }
    }
    Mutex::AutoLock lock(m_LoadingQueueMutex);
    // Checked for duplicates, so that one material is not packed twice in a batch.
    if (std::find(m_LoadingQueue.begin(), m_LoadingQueue.end(), material) == m_LoadingQueue.end())
        m_LoadingQueue.push_back(material);
}

void SubstanceSystem::QueueSubstance(ProceduralMaterial* material)
{
    if (material->IsFlagged(kProceduralFlagBroken))
        return;
    if (material->GetSubstanceHandle() == nullptr)
    {
        // During play, Integrate does not generate materials set to load without generation. An
        // explicit request has to override that, and the flag carries it across the load.
        if (IsWorldPlaying() && NoGenerationBehavior(material))
            material->EnableFlag(kProceduralFlagForceGenerate);
        QueueLoading(material);
        return;
    }
    // Pending before generation is the order for holding both; code that needs the two together
    // must keep to it or risk a deadlock.
    Mutex::AutoLock pending(m_PendingInputsMutex);
    Mutex::AutoLock generation(m_GenerationQueueMutex);
    // One waiting entry per material is enough, as later inputs are merged into it. An entry
    // already being processed has left this queue, so a request made then gets a new entry and a
    // second generation.
    if (FindEntry(m_GenerationQueue, material) != nullptr)
        return;
    for (auto it = m_PendingInputs.begin(); it != m_PendingInputs.end(); ++it)
        if ((*it)->material == material)
        {
            // The pending entry itself moves over, and with it the inputs collected so far.
            m_GenerationQueue.push_back(*it);
            m_PendingInputs.erase(it);
            return;
        }
    SubstanceQueueEntry* entry = new SubstanceQueueEntry;
    entry->material = material;
    m_GenerationQueue.push_back(entry);
}

// Hands a value to wherever the material currently is: directly to a material without a handle or
// still loading, into its queued entry if there is one, otherwise into a new pending entry.
// Setting a name twice keeps the last value.
void SubstanceSystem::QueueInput(ProceduralMaterial* material, const std::string& name, SubstanceValue& value)
{
    if (material->IsFlagged(kProceduralFlagBroken))
        return;
    if (material->GetSubstanceHandle() == nullptr)
    {
        material->Callback_SetSubstanceInput(name, value);
        return;
    }
    {
        Mutex::AutoLock lock(m_GenerationQueueMutex);
        // The value joins a generation that has not started, so several changes cost a single run.
        if (SubstanceQueueEntry* entry = FindEntry(m_GenerationQueue, material))
        {
            entry->inputs[name] = value;
            return;
        }
    }
    {
        Mutex::AutoLock lock(m_PendingInputsMutex);
        if (SubstanceQueueEntry* entry = FindEntry(m_PendingInputs, material))
        {
            entry->inputs[name] = value;
            return;
        }
        // The loading queue is examined while the pending lock is held; QueueLoading takes these
        // two one after the other, so the nesting does not conflict with it.
        bool loading;
        {
            Mutex::AutoLock loadingLock(m_LoadingQueueMutex);
            loading = std::find(m_LoadingQueue.begin(), m_LoadingQueue.end(), material) != m_LoadingQueue.end();
        }
        if (!loading)
        {
            SubstanceQueueEntry* entry = new SubstanceQueueEntry;
            entry->material = material;
            entry->inputs[name] = value;
            // A pending entry does not start a generation. QueueSubstance has to claim it before
            // the next Update, which discards what is left there.
            m_PendingInputs.push_back(entry);
            return;
        }
    }
    // Reached only for a material still in the loading queue; Integrate has yet to queue it, so
    // the value will be part of that generation.
    material->Callback_SetSubstanceInput(name, value);
}

// -- Worker ------------------------------------------------------------------------------------------
void SubstanceSystem::Integrate()
{
    {
        Mutex::AutoLock lock(m_LoadingQueueMutex);
        // A cheap test first, so idle passes do not compete for the integrate lock with the
        // destruction notices.
        if (m_LoadingQueue.empty())
            return;
    }
    // Held for the whole batch: the destruction notices take the same mutex, so a material cannot
    // be taken away while it is being packed or queued.
    Mutex::AutoLock integrate(m_IntegrateMutex);
    std::vector<ProceduralMaterial*> batch;
    {
        Mutex::AutoLock lock(m_LoadingQueueMutex);
        // Works on a copy, so the queue lock is free during the packing and materials added
        // meanwhile wait for the next pass.
        batch = m_LoadingQueue;
    }
    if (batch.empty())
        return;
    ProceduralMaterial::PackSubstances(batch);
    for (ProceduralMaterial* material : batch)
    {
        // Outside play everything that is not broken is generated. During play, a material set to
        // load without generation is queued only if the force flag is on it.
        if (!material->IsFlagged(kProceduralFlagBroken) &&
            (material->IsFlagged(kProceduralFlagForceGenerate) || !IsWorldPlaying() || !NoGenerationBehavior(material)))
            QueueSubstance(material);
        Mutex::AutoLock lock(m_LoadingQueueMutex);
        // Removed only after it was queued, so the material does not vanish from all queues in
        // between. A material that still has no handle is found as a duplicate by QueueLoading and
        // leaves here, rather than being loaded again without end.
        m_LoadingQueue.erase(std::remove(m_LoadingQueue.begin(), m_LoadingQueue.end(), material), m_LoadingQueue.end());
    }
    // Marks the end of the batch: UpdateThreaded lowers the memory budget and releases the texture
    // inputs once the last material has been generated.
    batch.back()->EnableFlag(kProceduralFlagReleaseAfterGenerate);
}

void SubstanceSystem::UpdateThreaded()
{
    // One pass at a time, because the processed entry and the output map are shared with the
    // library callbacks and describe a single generation.
    Mutex::AutoLock pass(m_PassMutex);
    Integrate();
    SubstanceQueueEntry* entry;
    {
        Mutex::AutoLock lock(m_GenerationQueueMutex);
        if (m_GenerationQueue.empty())
            return;
        entry = m_GenerationQueue.front();
        {
            Mutex::AutoLock processed(m_ProcessedEntryMutex);
            // Published before the entry leaves the queue, with the queue still locked. A
            // destruction notice that searches the queue and then this slot cannot miss it between
            // the two.
            m_ProcessedEntry = entry;
        }
        m_GenerationQueue.pop_front();
    }
    ProceduralMaterial* material = entry->material;
    // Values are applied just before generating, so changes merged while the entry was waiting are
    // included.
    for (auto& input : entry->inputs)
        material->Callback_SetSubstanceInput(input.first, input.second);
    // Ids left from the previous material must not match outputs of this one.
    m_OutputTextures.clear();
    const bool generated = material->ProcessTexturesThreaded(entry->results);
    if (material->IsFlagged(kProceduralFlagReleaseAfterGenerate))
    {
        ApplyMemoryBudget(material, false, false);
        material->ReleaseTextureInputs();
        material->EnableFlag(kProceduralFlagReleaseAfterGenerate, false);
    }
    if (generated)
    {
        // The entry enters the integration queue before the processed slot is cleared. Destruction
        // waits for the slot and searches this queue afterwards, so it relies on that order.
        Mutex::AutoLock lock(m_IntegrationQueueMutex);
        m_IntegrationQueue.push_back(entry);
    }
    else
        FreeEntry(entry);
    Mutex::AutoLock processed(m_ProcessedEntryMutex);
    m_ProcessedEntry = nullptr;
}

// Replaces the results of the running generation and takes over the given buffers. They are freed
// at once when no generation is running, so the caller must not use or free them after that.
void SubstanceSystem::ForceSubstanceResults(SubstanceTextureResults& results)
{
    Mutex::AutoLock lock(m_ProcessedEntryMutex);
    if (m_ProcessedEntry == nullptr)
    {
        // No generation takes them (the cache was read outside a worker pass): the buffers go.
        for (auto& result : results)
            OnFree(result.second.buffer);
        return;
    }
    // An old buffer is freed unless the new results carry the same pointer for the same texture;
    // freeing that one would leave the new result dangling.
    for (auto& old : m_ProcessedEntry->results)
        if (results.count(old.first) == 0 || results[old.first].buffer != old.second.buffer)
            OnFree(old.second.buffer);
    m_ProcessedEntry->results = results;
}

// -- Main thread -------------------------------------------------------------------------------------
void SubstanceSystem::Wake()
{
    int expected = 0;
    // Only the change from 0 to 1 signals, so repeated calls before the worker resets the flag do
    // not pile up semaphore counts.
    if (m_WakeRequested.compare_exchange_strong(expected, 1))
        m_Semaphore.Signal();
}

// The main thread's share of the work: wakes the worker, discards unclaimed inputs, advances
// animations and uploads finished textures. With stop set, animations stand still and queued
// generations are dropped.
void SubstanceSystem::Update(bool stop)
{
    if (!AreQueuesEmpty())
        Wake();
    {
        Mutex::AutoLock lock(m_PendingInputsMutex);
        // What is still pending was not claimed by QueueSubstance since the last call, and its
        // values are lost with it.
        for (SubstanceQueueEntry* entry : m_PendingInputs)
            FreeEntry(entry);
        m_PendingInputs.clear();
    }
    // Animations are held while WaitFinished is running, so that they do not add work to the
    // queues it is trying to drain.
    if (!m_IsWaiting && !stop)
    {
        Mutex::AutoLock lock(m_AnimatedMaterialsMutex);
        if (!m_AnimatedMaterials.empty())
        {
            const float t = float(GetTimeManager().GetCurTime());
            for (ProceduralMaterial* material : m_AnimatedMaterials)
                material->UpdateAnimation(t);
        }
    }
    int n = s_maximumSubstancePerFrame;
    for (;;)
    {
        SubstanceQueueEntry* entry;
        bool more;
        {
            Mutex::AutoLock lock(m_IntegrationQueueMutex);
            if (m_IntegrationQueue.empty())
                break;
            entry = m_IntegrationQueue.front();
            // The entry is taken off under the lock but uploaded outside it, so the worker can add
            // results during a slow upload.
            m_IntegrationQueue.pop_front();
            more = !m_IntegrationQueue.empty();
        }
        for (auto& result : entry->results)
            result.first->UploadSubstanceTexture(result.second);
        FreeEntry(entry);
        if (n == 0 || !more)
            break;
        --n;
    }
    if (stop)
    {
        // Only waiting entries go. One the worker has already taken still finishes and reaches the
        // integration queue.
        Mutex::AutoLock lock(m_GenerationQueueMutex);
        for (SubstanceQueueEntry* entry : m_GenerationQueue)
            FreeEntry(entry);
        m_GenerationQueue.clear();
    }
}

// Blocks until no stage holds work. Progress counts materials leaving the loading queue, so
// generation and upload time do not move it.
void SubstanceSystem::WaitFinished(LoadProgress* progress)
{
    m_IsWaiting = true;
    size_t k = GetLoadingQueueSize();
    if (progress != nullptr)
        progress->totalItems += float(k);
    while (!AreIntegratingQueuesEmpty())
    {
        // Uploads happen in Update, which the main thread therefore has to run itself. Another
        // thread can only keep the worker awake and relies on the main thread to empty the
        // integration queue.
        if (Thread::CurrentThreadIsMainThread())
            Update(false);
        else
            Wake();
        const size_t now = GetLoadingQueueSize();
        if (progress != nullptr)
        {
            // Counts only decreases: from 5 waiting to 3 adds 2, while a growing queue adds 0. The
            // total caps the sum.
            progress->processedItems =
                std::min(progress->totalItems, progress->processedItems + float(k > now ? k - now : 0));
            // With nothing to load the value is set to 1, which also avoids dividing by zero.
            if (progress->progressValue != nullptr)
                *progress->progressValue = progress->totalItems == 0
                                               ? 1.0F
                                               : progress->processedItems * progress->scale / progress->totalItems;
        }
        k = now;
        Thread::Sleep(0.001);
    }
    m_IsWaiting = false;
}

// -- Memory budget -----------------------------------------------------------------------------------
ProcessorAndMemoryBudget SubstanceSystem::BuildBudget(ProceduralMaterial* material, bool working,
                                                      int processorCount) const
{
    ProcessorAndMemoryBudget budget;
    // At least one processor counts, whatever number is reported: 8 gives 4, while 1 or an invalid
    // count gives 1.
    const int half = std::max(1, processorCount < 1 ? 0 : processorCount / 2);
    // In mode 1 only processor 0 gets the value 9. In mode 2 the first half does: of 8 processors,
    // 0 to 3 get 9 and the remaining slots get 1.
    for (int p = 0; p < 32; ++p)
        budget.bytes[4 + p] = ((m_ProcessorUsage == 2 && p >= half) || (m_ProcessorUsage == 1 && p > 0)) ? 1 : 9;
    unsigned long long bytes;
    if (working)
    {
        bytes = GetProceduralMemoryBudget(material->GetProceduralMemoryWorkBudget());
        // A working material with no size of its own gets 64 MiB; a sleeping one keeps the 1.
        if (bytes == 1)
            bytes = 67108864ull;
    }
    else
        bytes = GetProceduralMemoryBudget(material->GetProceduralMemorySleepBudget());
    // Copied as bytes because the budget is a raw byte block here, which avoids a misaligned or
    // wrongly typed write.
    std::memcpy(budget.bytes + 72, &bytes, 8);
    return budget;
}

// Switches a handle to its working or sleeping budget. raise first moves the working budget up one
// step, and is used from inside the out-of-memory callback.
void SubstanceSystem::ApplyMemoryBudget(ProceduralMaterial* material, bool working, bool raise)
{
    SubstanceHandle* handle = material->GetSubstanceHandle();
    if (handle == nullptr)
        return;
    if (raise)
        material->SetProceduralMemoryWorkBudget(material->GetProceduralMemoryWorkBudget() + 1);
    const ProcessorAndMemoryBudget budget = BuildBudget(material, working, systeminfo::GetProcessorCount());
    if (substanceHandleSwitchHard(handle, 0, &budget, nullptr, 0) != 0)
        ErrorStringObject("Failed to set substance memory budget", material);
    // The start call makes the library take up the new budget. It is skipped when raising, because
    // the handle is then in the middle of a computation.
    if (!raise && substanceHandleStart(handle, 0) != 0)
        ErrorStringObject("Failed to update substance memory budget", material);
}

void SubstanceSystem::UpdateMemoryBudget()
{
    Mutex::AutoLock lock(m_WorkBudgetMutex);
    ProceduralMaterial* processed = m_ProcessedEntry != nullptr ? m_ProcessedEntry->material : nullptr;
    if (processed == nullptr)
        return;
    // The previous material is put to sleep only if its handle differs. Materials can share one,
    // and lowering it would take the memory from the material about to run.
    if (m_WorkBudgetMaterial != nullptr &&
        m_WorkBudgetMaterial->GetSubstanceHandle() != processed->GetSubstanceHandle())
        ApplyMemoryBudget(m_WorkBudgetMaterial, false, false);
    m_WorkBudgetMaterial = processed;
    ApplyMemoryBudget(processed, true, false);
}

// -- Creation and destruction notices ----------------------------------------------------------------
void SubstanceSystem::NotifySubstanceCreation(ProceduralMaterial* material)
{
    // Only animated materials are tracked here, since Update advances them each time; the
    // duplicate check keeps one from advancing twice.
    if (!material->IsFlagged(kProceduralFlagAnimated))
        return;
    Mutex::AutoLock lock(m_AnimatedMaterialsMutex);
    if (std::find(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), material) == m_AnimatedMaterials.end())
        m_AnimatedMaterials.push_back(material);
}

void SubstanceSystem::NotifySubstanceDestruction(ProceduralMaterial* material)
{
    // The flag set at the end makes later notices return at once, for example when several
    // textures of one material are destroyed in turn.
    if (material->IsFlagged(kProceduralFlagDestroyed))
        return;
    Mutex::AutoLock animated(m_AnimatedMaterialsMutex);
    m_AnimatedMaterials.erase(std::remove(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), material),
                              m_AnimatedMaterials.end());
    // Stays locked to the end, so Integrate cannot queue the material again while it is being
    // removed.
    Mutex::AutoLock integrate(m_IntegrateMutex);
    {
        Mutex::AutoLock loading(m_LoadingQueueMutex);
        m_LoadingQueue.erase(std::remove(m_LoadingQueue.begin(), m_LoadingQueue.end(), material), m_LoadingQueue.end());
    }
    auto removeFrom = [&](std::list<SubstanceQueueEntry*>& list, Mutex& mutex) {
        Mutex::AutoLock lock(mutex);
        for (auto it = list.begin(); it != list.end();)
            if ((*it)->material == material)
            {
                FreeEntry(*it);
                it = list.erase(it);
            }
            else
                ++it;
    };
    // Removal follows the way an entry travels. Once the early queues are clear, the material can
    // only be in the processed slot or the integration queue.
    removeFrom(m_PendingInputs, m_PendingInputsMutex);
    removeFrom(m_GenerationQueue, m_GenerationQueueMutex);
    SubstanceHandleRecord* record = material->GetHandleRecord();
    for (;;)
    {
        {
            Mutex::AutoLock lock(m_ProcessedEntryMutex);
            // Also waits when the running material is a different one with the same handle record,
            // because that generation uses the handle this material shares.
            if (m_ProcessedEntry == nullptr ||
                (m_ProcessedEntry->material != material &&
                 (record == nullptr || m_ProcessedEntry->material->GetHandleRecord() != record)))
                break;
        }
        // The slot's lock is released before sleeping; the worker needs it to clear the slot.
        Thread::Sleep(0.001);
    }
    // Comes after the wait, since the generation that just ended may have put its entry here.
    removeFrom(m_IntegrationQueue, m_IntegrationQueueMutex);
    {
        Mutex::AutoLock lock(m_WorkBudgetMutex);
        // UpdateMemoryBudget would otherwise follow this pointer to a destroyed material.
        if (m_WorkBudgetMaterial == material)
            m_WorkBudgetMaterial = nullptr;
    }
    material->EnableFlag(kProceduralFlagDestroyed);
}

void SubstanceSystem::NotifyTextureDestruction(ProceduralTexture* texture)
{
    // Queued results use textures as keys, so all work of the owning material is withdrawn when
    // one of them goes. A texture without an owner has none.
    if (ProceduralMaterial* owner = texture->GetOwner())
        NotifySubstanceDestruction(owner);
}

// Does for all materials of one archive what NotifySubstanceDestruction does for one, but does not
// mark them as destroyed.
void SubstanceSystem::NotifyPackageDestruction(SubstanceArchive* archive)
{
    Mutex::AutoLock animated(m_AnimatedMaterialsMutex);
    m_AnimatedMaterials.erase(
        std::remove_if(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(),
                       [&](ProceduralMaterial* m) { return m->GetSubstancePackage() == archive; }),
        m_AnimatedMaterials.end());
    Mutex::AutoLock integrate(m_IntegrateMutex);
    {
        Mutex::AutoLock loading(m_LoadingQueueMutex);
        m_LoadingQueue.erase(std::remove_if(m_LoadingQueue.begin(), m_LoadingQueue.end(),
                                            [&](ProceduralMaterial* m) { return m->GetSubstancePackage() == archive; }),
                             m_LoadingQueue.end());
    }
    auto removeFrom = [&](std::list<SubstanceQueueEntry*>& list, Mutex& mutex) {
        Mutex::AutoLock lock(mutex);
        for (auto it = list.begin(); it != list.end();)
            if ((*it)->material->GetSubstancePackage() == archive)
            {
                FreeEntry(*it);
                it = list.erase(it);
            }
            else
                ++it;
    };
    removeFrom(m_GenerationQueue, m_GenerationQueueMutex);
    // The package must outlive any generation that uses it, so the archive's destructor is held
    // here until the worker moves on.
    for (;;)
    {
        {
            Mutex::AutoLock lock(m_ProcessedEntryMutex);
            if (m_ProcessedEntry == nullptr || m_ProcessedEntry->material->GetSubstancePackage() != archive)
                break;
        }
        Thread::Sleep(0.001);
    }
    removeFrom(m_IntegrationQueue, m_IntegrationQueueMutex);
}
