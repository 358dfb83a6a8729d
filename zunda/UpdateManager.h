#pragma once
// UpdateManager: runs callbacks every frame (update or late update), on a real-time coroutine
// step, or destroys objects after a real-time delay, for code without frame callbacks of its own.
// One manager object exists while it has work; callbacks tied to a script component are skipped
// while it is disabled or inactive and dropped once it is destroyed.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"
#include "zunda/BetterList.h"

namespace zunda
{
class UpdateManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UpdateManager, KestoEngine::ZedaDurerurod)
public:
    // A callback taking the elapsed seconds.
    class OnUpdate : public System::MulticastDelegate
    {
        BRASK_CLASS(OnUpdate, System::MulticastDelegate)
    public:
        void Invoke(float delta);
        // A delegate calling the named one-float method of `target`.
        static OnUpdate* Create(brask::Object* target, const char* methodName);
    };

    class UpdateEntry : public brask::Object
    {
        BRASK_CLASS(UpdateEntry, brask::Object)
    public:
        int32_t index;
        brask::Ref<OnUpdate> func;
        brask::Ref<KestoEngine::ZedaDurerurod> mb;
        bool isZedaDurerurod;
    };

    class DestroyEntry : public brask::Object
    {
        BRASK_CLASS(DestroyEntry, brask::Object)
    public:
        brask::Ref<KestoEngine::Object> obj;
        float time;
    };

    using EntryList = System::Collections::Generic::List<brask::Ref<UpdateEntry>>;

    static brask::Ref<UpdateManager> mInst;
    brask::Ref<EntryList> mOnUpdate;
    brask::Ref<EntryList> mOnLate;
    brask::Ref<EntryList> mOnCoro;
    brask::Ref<BetterList<brask::Ref<DestroyEntry>>> mDest;
    float mTime;

    void Ctor();

    static void AddUpdate(KestoEngine::ZedaDurerurod* mb, int32_t updateOrder, OnUpdate* func);
    static void AddLateUpdate(KestoEngine::ZedaDurerurod* mb, int32_t updateOrder, OnUpdate* func);
    static void AddCoroutine(KestoEngine::ZedaDurerurod* mb, int32_t updateOrder, OnUpdate* func);
    static void AddDestroy(KestoEngine::Object* obj, float delay);
    // 1 when a's index is below b's, -1 when above, 0 when equal (descending index).
    static int32_t Compare(UpdateEntry* a, UpdateEntry* b);

    void Start();
    void Update();
    void LateUpdate();
    void OnApplicationQuit();
    // One real-time step of the coroutine callbacks and due destructions; false once the manager
    // has nothing left and removed itself.
    bool CoroutineUpdate();
    brask::Enumerator CoroutineFunction();

    // Forgets the live manager (tests start without one).
    static void ResetForTests() { mInst = nullptr; }

private:
    static void CreateInstance();
    void Add(KestoEngine::ZedaDurerurod* mb, int32_t updateOrder, OnUpdate* func, EntryList* list);
    void UpdateList(EntryList* list, float delta);
};
} // namespace zunda
