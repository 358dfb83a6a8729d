#pragma once
// The toolkit's small example behaviours, each placed on an object of an example scene: objects
// that lag behind their parent's position or rotation, look at a target, follow the pointer, spin
// (by themselves or by a drag), tilt and yaw as interface windows; a button that loads a scene;
// idle animations with their breaks; a widget coloured by a popup list's choice; the shader level
// kept at the quality level; and the inventory's start-up helpers that equip items.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h" // List
#include "zunda/IgnoreTimeScale.h"
#include "zunda/UIWidget.h"
#include "zunda/examples/InvEquipment.h"

namespace KestoEngine
{
class Animation;
class AnimationClip;
class Camera;
class Rigidbody;
} // namespace KestoEngine

namespace zunda
{
class LagPosition : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LagPosition, KestoEngine::ZedaDurerurod)
public:
    int32_t updateOrder;
    KestoEngine::Vector3 speed;
    bool ignoreTimeScale;
    brask::Ref<KestoEngine::Transform> mTrans;
    KestoEngine::Vector3 mRelative;
    KestoEngine::Vector3 mAbsolute;

    void Ctor();
    void Start();
    void OnEnable();
    void CoroutineUpdate(float delta);
};

class LagRotation : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LagRotation, KestoEngine::ZedaDurerurod)
public:
    int32_t updateOrder;
    float speed;
    bool ignoreTimeScale;
    brask::Ref<KestoEngine::Transform> mTrans;
    KestoEngine::Quaternion mRelative;
    KestoEngine::Quaternion mAbsolute;

    void Ctor();
    void Start();
    void CoroutineUpdate(float delta);
};

class LoadLevelOnClick : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LoadLevelOnClick, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<brask::String> levelName;

    void Ctor() {}
    void OnClick();
};

class LookAtTarget : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LookAtTarget, KestoEngine::ZedaDurerurod)
public:
    int32_t level; // not read
    brask::Ref<KestoEngine::Transform> target;
    float speed;
    brask::Ref<KestoEngine::Transform> mTrans;

    void Ctor() { speed = 8.0f; }
    void Start() { mTrans = get_transform(); }
    void LateUpdate();
};

class PanWithMouse : public IgnoreTimeScale
{
    BRASK_CLASS(PanWithMouse, IgnoreTimeScale)
public:
    KestoEngine::Vector2 degrees;
    float range;
    brask::Ref<KestoEngine::Transform> mTrans;
    KestoEngine::Quaternion mStart;
    KestoEngine::Vector2 mRot;

    void Ctor();
    void Start();
    void Update();
};

class PlayIdleAnimations : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PlayIdleAnimations, KestoEngine::ZedaDurerurod)
public:
    using ClipList = System::Collections::Generic::List<brask::Ref<KestoEngine::AnimationClip>>;

    brask::Ref<KestoEngine::Animation> mAnim;
    brask::Ref<KestoEngine::AnimationClip> mIdle;
    brask::Ref<ClipList> mBreaks;
    float mNextBreak;
    int32_t mLastIndex;

    void Ctor();
    void Start();
    void Update();
};

class SetColorOnSelection : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SetColorOnSelection, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<UIWidget> mWidget;

    void Ctor() {}
    void OnSelectionChange(brask::String* val);
};

class ShaderQuality : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ShaderQuality, KestoEngine::ZedaDurerurod)
public:
    int32_t mCurrent;

    void Ctor() { mCurrent = 600; }
    void Update();
};

class Spin : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Spin, KestoEngine::ZedaDurerurod)
public:
    KestoEngine::Vector3 rotationsPerSecond;
    brask::Ref<KestoEngine::Rigidbody> mRb;
    brask::Ref<KestoEngine::Transform> mTrans;

    void Ctor() { rotationsPerSecond = KestoEngine::Vector3(0.0f, 0.1f, 0.0f); }
    void Start();
    void Update();
    void FixedUpdate();
    void ApplyDelta(float delta);
};

class SpinWithMouse : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SpinWithMouse, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Transform> target;
    float speed;
    brask::Ref<KestoEngine::Transform> mTrans;

    void Ctor() { speed = 1.0f; }
    void Start() { mTrans = get_transform(); }
    void OnDrag(KestoEngine::Vector2 delta);
};

class WindowAutoYaw : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(WindowAutoYaw, KestoEngine::ZedaDurerurod)
public:
    int32_t updateOrder;
    brask::Ref<KestoEngine::Camera> uiCamera;
    float yawAmount;
    brask::Ref<KestoEngine::Transform> mTrans;

    void Ctor() { yawAmount = 20.0f; }
    void Start();
    void OnDisable();
    void CoroutineUpdate(float delta);
};

class WindowDragTilt : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(WindowDragTilt, KestoEngine::ZedaDurerurod)
public:
    int32_t updateOrder;
    float degrees;
    KestoEngine::Vector3 mLastPos;
    brask::Ref<KestoEngine::Transform> mTrans;
    float mAngle;
    bool mInit;

    void Ctor();
    void Start();
    void OnEnable() { mInit = true; }
    void CoroutineUpdate(float delta);
};

// Equips the items of `itemIDs` on this object's equipment at start (random quality and level),
// then goes.
class EquipItems : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EquipItems, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<brask::Array<int32_t>> itemIDs;

    void Ctor() {}
    void Start();
};

// On click, equips a random item of the first database on `equipment`.
class EquipRandomItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EquipRandomItem, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<InvEquipment> equipment;

    void Ctor() {}
    void OnClick();
};
} // namespace zunda
