#pragma once
// SpringPosition: pulls the object's position (local, or world with `worldSpace`) towards
// `target`, each frame closing a fixed share of the remaining distance, and snaps and reports once
// it is within a thousandth of the distance it started from.
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/IgnoreTimeScale.h"

namespace zunda
{
class SpringPosition : public IgnoreTimeScale
{
    BRASK_CLASS(SpringPosition, IgnoreTimeScale)
public:
    // Called with the spring that arrived.
    class OnFinished : public System::MulticastDelegate
    {
        BRASK_CLASS(OnFinished, System::MulticastDelegate)
    public:
        void Invoke(SpringPosition* spring);
        // A delegate calling the named one-argument method of `target`.
        static OnFinished* Create(brask::Object* target, const char* methodName);
    };

    KestoEngine::Vector3 target;
    float strength;
    bool worldSpace;
    bool ignoreTimeScale;
    brask::Ref<KestoEngine::GameObject> eventReceiver;
    brask::Ref<brask::String> callWhenFinished;
    brask::Ref<OnFinished> onFinished;
    brask::Ref<KestoEngine::Transform> mTrans;
    float mThreshold;

    void Ctor();
    void Start();
    void Update();

    // The spring on go (added when missing) heading for pos; a running spring keeps the arrival
    // distance it measured, a stopped one measures it afresh.
    static SpringPosition* Begin(KestoEngine::GameObject* go, KestoEngine::Vector3 pos, float strength);
};
} // namespace zunda
