#pragma once
// SpringPanel: moves a panel towards a target local position with a spring on real time, keeping
// its clip rectangle fixed on screen; used for spring-back and for centring on a child.
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/IgnoreTimeScale.h"

namespace zunda
{
class UIDraggablePanel;
class UIPanel;

class SpringPanel : public IgnoreTimeScale
{
    BRASK_CLASS(SpringPanel, IgnoreTimeScale)
public:
    // Called when the panel reaches its target.
    class OnFinished : public System::MulticastDelegate
    {
        BRASK_CLASS(OnFinished, System::MulticastDelegate)
    public:
        void Invoke() { DynamicInvoke(nullptr); }
        static OnFinished* Create(brask::Object* target, const char* methodName);
    };

    KestoEngine::Vector3 target;
    float strength;
    brask::Ref<OnFinished> onFinished;
    brask::Ref<UIPanel> mPanel;
    brask::Ref<KestoEngine::Transform> mTrans;
    float mThreshold;
    brask::Ref<UIDraggablePanel> mDrag;

    void Ctor();
    void Start();
    void Update();

    // The spring on go (added when missing) heading for pos; a running spring keeps its arrival
    // distance.
    static SpringPanel* Begin(KestoEngine::GameObject* go, KestoEngine::Vector3 pos, float strength,
                              OnFinished* onFinished);
};
} // namespace zunda
