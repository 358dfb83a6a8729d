#include "Runtime/GameCode/CallDelayed.h"

#include <cmath>
#include <limits>

#include "Runtime/BaseClasses/ManagerContext.h"

IMPLEMENT_CLASS(DelayedCallManager)

namespace
{
double DefaultTime(void*)
{
    return 0.0;
}
int DefaultFrame(void*)
{
    return 0;
}
const DelayedCallTimeSource kDefaultTimeSource = {&DefaultTime, &DefaultFrame, nullptr};
const DelayedCallTimeSource* s_TimeSource = &kDefaultTimeSource;

void (*s_DestroyFunction)(Object*) = nullptr;
} // namespace

void SetDelayedCallTimeSource(const DelayedCallTimeSource* source)
{
    s_TimeSource = source != nullptr ? source : &kDefaultTimeSource;
}

const DelayedCallTimeSource* GetDelayedCallTimeSource()
{
    return s_TimeSource != &kDefaultTimeSource ? s_TimeSource : nullptr;
}

double GetDelayedCallCurTime()
{
    return s_TimeSource->getCurTime(s_TimeSource->userData);
}
int GetDelayedCallFrameCount()
{
    return s_TimeSource->getFrameCount(s_TimeSource->userData);
}

namespace
{
// The due time, frame and stamp of a call scheduled now `time` seconds ahead in its mode: a delay
// of exactly 0 is already due, and a mode that waits for the next frame is not due before it.
void ScheduleIn(DelayedCallManager::Callback& callback, float time, int timeStamp)
{
    const double delay = time == 0.0F ? -1.0 : static_cast<double>(time);
    callback.time = static_cast<float>(GetDelayedCallCurTime() + delay);
    callback.frame = (callback.mode & DelayedCallMode::WaitNextFrame) ? GetDelayedCallFrameCount() + 1 : -1;
    callback.timeStamp = timeStamp;
}
} // namespace

DelayedCallManager::DelayedCallManager(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_NextIterator(m_CallObjects.end()), m_TimeStamp(0)
{
}

DelayedCallManager::~DelayedCallManager()
{
    ClearAll();
}

DelayedCallManager& GetDelayedCallManager()
{
    return static_cast<DelayedCallManager&>(GetManagerFromContext(ManagerContext::kDelayedCallManager));
}

void CallDelayed(DelayedCallManager::DelayedCall* func, PPtr<Object> o, float time, void* userData, float repeatRate,
                 DelayedCallManager::CleanupUserData* cleanup, int mode, DelayedCallManager::ShouldRest* rest)
{
    DelayedCallManager* managerPtr =
        static_cast<DelayedCallManager*>(GetManagerPtrFromContext(ManagerContext::kDelayedCallManager));
    if (managerPtr == nullptr)
    {
        // Without the manager (before the global managers load, after they are gone) the call can
        // never run: it ends at once, as a call whose object is gone would.
        if (cleanup != nullptr && userData != nullptr)
            cleanup(userData);
        return;
    }
    DelayedCallManager& manager = *managerPtr;
    DelayedCallManager::Callback callback;
    callback.mode = mode;
    ScheduleIn(callback, time, manager.m_TimeStamp);
    callback.repeatRate = repeatRate;
    callback.repeat = repeatRate != 0.0F;
    callback.userData = userData;
    callback.call = func;
    callback.cleanup = cleanup;
    callback.object = o.GetInstanceID();
    callback.rest = rest;
    manager.Insert(callback);
}

void DelayedCallManager::Insert(const Callback& callback)
{
    if (m_SpareCount == 0)
    {
        m_CallObjects.insert(callback);
        return;
    }
    Container::node_type& node = m_SpareNodes[--m_SpareCount];
    node.value() = callback;
    // A node goes in after the entries of equal due time, as a value does.
    m_CallObjects.insert(std::move(node));
}

void DelayedCallManager::Remove(Container::iterator it)
{
    if (it == m_NextIterator)
        ++m_NextIterator;
    Container::node_type node = m_CallObjects.extract(it);
    if (m_SpareCount < kSpareNodes)
        m_SpareNodes[m_SpareCount++] = std::move(node);
}

void DelayedCallManager::ScheduleAgain(Container::iterator it)
{
    if (it == m_NextIterator)
        ++m_NextIterator;
    Container::node_type node = m_CallObjects.extract(it);
    ScheduleIn(node.value(), 0.0F, m_TimeStamp);
    m_CallObjects.insert(std::move(node));
}

void DelayedCallManager::RemoveAndCleanUp(Container::iterator it)
{
    CleanupUserData* cleanup = it->cleanup;
    void* userData = it->userData;
    Remove(it);
    if (cleanup != nullptr && userData != nullptr)
        cleanup(userData);
}

void DelayedCallManager::CancelCallDelayed(PPtr<Object> object, DelayedCall* callback, ShouldCancelCall* match,
                                           void* matchData)
{
    const int id = object.GetInstanceID();
    for (Container::iterator it = m_CallObjects.begin(); it != m_CallObjects.end();)
    {
        Container::iterator current = it++;
        const Callback& cb = *current;
        if (cb.object != id || cb.call != callback)
            continue;
        if (match != nullptr && !match(cb.userData, matchData))
            continue;
        RemoveAndCleanUp(current);
        // A clean-up may have cancelled further entries; restart from the following one, which
        // is still valid because clean-ups do not run user callbacks of this manager.
    }
}

void DelayedCallManager::CancelCallDelayed2(PPtr<Object> object, DelayedCall* callbackA, DelayedCall* callbackB)
{
    const int id = object.GetInstanceID();
    for (Container::iterator it = m_CallObjects.begin(); it != m_CallObjects.end();)
    {
        Container::iterator current = it++;
        const Callback& cb = *current;
        if (cb.object != id || (cb.call != callbackA && cb.call != callbackB))
            continue;
        RemoveAndCleanUp(current);
    }
}

bool DelayedCallManager::HasDelayedCall(PPtr<Object> object, DelayedCall* callback, ShouldCancelCall* match,
                                        void* matchData)
{
    const int id = object.GetInstanceID();
    for (const Callback& cb : m_CallObjects)
    {
        if (cb.object != id || cb.call != callback)
            continue;
        if (match == nullptr || match(cb.userData, matchData))
            return true;
    }
    return false;
}

void DelayedCallManager::ClearAll()
{
    Container calls;
    calls.swap(m_CallObjects);
    m_NextIterator = m_CallObjects.end();
    for (const Callback& cb : calls)
        if (cb.cleanup != nullptr && cb.userData != nullptr)
            cb.cleanup(cb.userData);
}

void DelayedCallManager::Update(int mask)
{
    const float time = static_cast<float>(GetDelayedCallCurTime());
    const int frame = GetDelayedCallFrameCount();
    ++m_TimeStamp;
    if (m_CallObjects.empty())
        return;

    Container::iterator it = m_CallObjects.begin();
    while (it != m_CallObjects.end() && it->time <= time)
    {
        m_NextIterator = it;
        ++m_NextIterator;

        Callback cb = *it;
        if ((cb.mode & mask) == 0 || cb.timeStamp == m_TimeStamp || cb.frame > frame)
        {
            it = m_NextIterator;
            continue;
        }

        Object* object = cb.object != 0 ? Object::IDToPointer(cb.object) : nullptr;
        if (object == nullptr)
            RemoveAndCleanUp(it);
        else if (cb.rest != nullptr && !cb.repeat && cb.rest(object, cb.userData))
            ScheduleAgain(it);
        else if (cb.repeat)
        {
            Callback copy = cb;
            copy.time = cb.time + cb.repeatRate;
            // At large times a tiny positive rate no longer changes the float due time; the copy
            // still moves on by the smallest step, as a positive rate means later.
            if (cb.repeatRate > 0.0F && !(copy.time > cb.time))
                copy.time = std::nextafter(cb.time, std::numeric_limits<float>::infinity());
            // The copy carries this pass's stamp, so it waits for the next pass whatever its new due
            // time: a negative rate, or a rate too small to change a large due time, would otherwise
            // leave it due and let this pass run it again.
            copy.timeStamp = m_TimeStamp;
            if (copy.mode & DelayedCallMode::WaitNextFrame)
                copy.frame = GetDelayedCallFrameCount() + 1;
            Insert(copy);
            Remove(it);
            cb.call(object, cb.userData);
        }
        else
        {
            Remove(it);
            cb.call(object, cb.userData);
            if (cb.cleanup != nullptr && cb.userData != nullptr)
                cb.cleanup(cb.userData);
        }
        it = m_NextIterator;
    }
    m_NextIterator = m_CallObjects.end();
}

void SetDelayedDestroyFunction(void (*destroy)(Object* object))
{
    s_DestroyFunction = destroy;
}

DelayedDestroyFunction* GetDelayedDestroyFunction()
{
    return s_DestroyFunction;
}

void DelayedDestroyCallback(Object* object, void*)
{
    if (s_DestroyFunction != nullptr && object != nullptr)
        s_DestroyFunction(object);
}

void DestroyObjectDelayed(Object* object, float delay)
{
    CallDelayed(&DelayedDestroyCallback, PPtr<Object>(object), delay, nullptr, 0.0F, nullptr,
                DelayedCallMode::FixedStep | DelayedCallMode::AfterUpdate);
}
