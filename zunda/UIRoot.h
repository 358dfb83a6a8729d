#pragma once
// UIRoot: the top of a user-interface hierarchy. It scales the hierarchy so that its virtual
// height fills the screen height of an orthographic camera two units high, and keeps the list of
// live roots through which a message reaches every interface object.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class UIRoot : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIRoot, KestoEngine::ZedaDurerurod)
public:
    enum class Scaling : int32_t
    {
        PixelPerfect = 0,
        FixedSize = 1,
        FixedSizeOnMobiles = 2,
    };
    using RootList = System::Collections::Generic::List<brask::Ref<UIRoot>>;

    static brask::Ref<RootList> mRoots;
    Scaling scalingStyle;
    bool IsFixedRatio16_9;
    float m_HeightRate;
    bool automatic;
    int32_t manualHeight;
    int32_t minimumHeight;
    int32_t maximumHeight;
    brask::Ref<KestoEngine::Transform> mTrans;
    // The scale last found on (or given to) mTrans, and the count of transform changes then: while
    // the count holds and the wanted scale is that one, there is nothing to read or set (not
    // script fields; a count of 0 was never taken).
    float mScaleChecked;
    uint32_t mScaleCheckedAt;

    void Ctor();

    // Every root between its Awake and its OnDestroy, in Awake order.
    static RootList* get_list();
    float get_HeightRate();
    float get_Scale() { return 2.0f * get_HeightRate() / static_cast<float>(get_activeHeight()); }
    int32_t get_activeHeight();
    float get_pixelSizeAdjustment();
    float GetPixelSizeAdjustment(int32_t height);
    // The pixel-size factor of the first root on go or its parents; 1 without one.
    static float GetPixelSizeAdjustment(KestoEngine::GameObject* go);
    static void Broadcast(brask::String* funcName);
    // A null parameter is refused with the fixed error; nothing is sent.
    static void Broadcast(brask::String* funcName, brask::Object* param);

    void Awake();
    void OnDestroy();
    // A pixel-accurate orthographic camera below the root would fight its scale: it is disabled.
    void Start();
    void Update();

    // Empties the root list (tests start without roots).
    static void ResetForTests();
};
} // namespace zunda
BRASK_ENUM(zunda::UIRoot::Scaling)
