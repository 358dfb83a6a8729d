#pragma once
// Delayed calls: work scheduled for a later time on the game clock, at chosen points of the frame.
// Each call names its object by instance id; when the object is gone at the due time the call is
// dropped and its user data cleaned up.
#include <array>
#include <set>

#include "Runtime/BaseClasses/GameManager.h"

namespace DelayedCallMode
{
enum : int
{
    FixedStep = 1,
    AfterUpdate = 2,
    FrameStart = 4,
    WaitNextFrame = 8,
    AfterLoad = 16,
    EndOfFrame = 32,
};
}

// The game clock the manager reads (the time manager's current time and frame count). The player
// installs the time manager; tests install their own clock.
struct DelayedCallTimeSource
{
    double (*getCurTime)(void* userData);
    int (*getFrameCount)(void* userData);
    void* userData;
};
void SetDelayedCallTimeSource(const DelayedCallTimeSource* source);
// The installed clock; null while the manager runs on its own (always time 0).
const DelayedCallTimeSource* GetDelayedCallTimeSource();
double GetDelayedCallCurTime();
int GetDelayedCallFrameCount();

class DelayedCallManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(DelayedCallManager, GlobalGameManager)

public:
    typedef void DelayedCall(Object* object, void* userData);
    typedef void CleanupUserData(void* userData);
    typedef bool ShouldCancelCall(void* callBackUserData, void* cancelUserData);
    // A call's rest test: true when the call, run now, would do nothing but schedule itself again
    // with no delay in the same mode. In a pass that would run it, the manager then places the
    // entry where that schedule would put it, without running it or its clean-up (a coroutine
    // waiting for fixed steps over a quiet connection keeps its one entry). Called on the main
    // thread; it must not run script code or schedule or cancel calls.
    typedef bool ShouldRest(Object* object, void* userData);

    struct Callback
    {
        float time;
        int frame;
        float repeatRate;
        bool repeat;
        void* userData;
        DelayedCall* call;
        CleanupUserData* cleanup;
        int object;
        int mode;
        int timeStamp;
        ShouldRest* rest;

        // Equal due times keep scheduling order (multiset insertion goes after equal keys).
        bool operator<(const Callback& other) const { return time < other.time; }
    };
    typedef std::multiset<Callback> Container;

    DelayedCallManager(MemLabelId label, ObjectCreationMode mode);
    ~DelayedCallManager() override;

    virtual void Update(int mask);
    void CancelCallDelayed(PPtr<Object> object, DelayedCall* callback, ShouldCancelCall* match, void* matchData);
    void CancelCallDelayed2(PPtr<Object> object, DelayedCall* callbackA, DelayedCall* callbackB);
    bool HasDelayedCall(PPtr<Object> object, DelayedCall* callback, ShouldCancelCall* match, void* matchData);
    void ClearAll();

    size_t GetCallCount() const { return m_CallObjects.size(); }
    const Container& GetCalls() const { return m_CallObjects; }

private:
    friend void CallDelayed(DelayedCall* func, PPtr<Object> o, float time, void* userData, float repeatRate,
                            CleanupUserData* cleanup, int mode, ShouldRest* rest);
    void Remove(Container::iterator it);
    // Adds the entry, in the node of a removed one when one is kept: a coroutine that waits each
    // frame removes and re-adds its entry every frame, and the calls of a busy frame (tweens'
    // coroutines, destroys, waits) come and go together; they would otherwise allocate every frame.
    void Insert(const Callback& callback);
    // Removes the entry, then runs its clean-up on its user data.
    void RemoveAndCleanUp(Container::iterator it);
    // The entry scheduled again as CallDelayed with no delay in its mode would schedule it, in the
    // same node: at the end of the entries due at that time, carrying this pass's stamp.
    void ScheduleAgain(Container::iterator it);

    Container m_CallObjects;
    Container::iterator m_NextIterator;
    // Nodes of removed entries kept for later ones, the first m_SpareCount in use.
    static constexpr size_t kSpareNodes = 64;
    std::array<Container::node_type, kSpareNodes> m_SpareNodes;
    size_t m_SpareCount = 0;
    int m_TimeStamp;
};

void CallDelayed(DelayedCallManager::DelayedCall* func, PPtr<Object> o, float time = -1.0F, void* userData = nullptr,
                 float repeatRate = 0.0F, DelayedCallManager::CleanupUserData* cleanup = nullptr,
                 int mode = DelayedCallMode::FixedStep | DelayedCallMode::AfterUpdate,
                 DelayedCallManager::ShouldRest* rest = nullptr);
DelayedCallManager& GetDelayedCallManager();

// Destroys the object after the delay (a delayed call in the fixed-step and after-update passes).
void DestroyObjectDelayed(Object* object, float delay);
void DelayedDestroyCallback(Object* object, void* userData);
// The destroy operation the delayed destruction calls; installed by the destruction code.
void SetDelayedDestroyFunction(void (*destroy)(Object* object));
typedef void DelayedDestroyFunction(Object* object);
DelayedDestroyFunction* GetDelayedDestroyFunction();

void RegisterClass_DelayedCallManager();
