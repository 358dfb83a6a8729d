/*
 * Implements a set of small demo components that work independently: followers that lag behind
 * their parent, mouse-driven turning, idle animations, window tilting, colour choice and random
 * equipment. The followers and the two window effects hand themselves to UpdateManager in Start,
 * which then calls their CoroutineUpdate with a time delta. The others run from the engine's frame
 * messages or from interface events such as OnClick and OnDrag. The Register functions at the end
 * publish fields and methods under string names.
 */
#include "zunda/examples/ExampleBehaviours.h"

#include <algorithm>
#include <string>

#include "scripting-api/animation/Animation.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/physics/Collider.h" // Rigidbody
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Shader.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UICamera.h"
#include "zunda/UpdateManager.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"
#include "zunda/examples/InvDatabase.h"

namespace zunda
{
using KestoEngine::Quaternion;
using KestoEngine::Vector2;
using KestoEngine::Vector3;

namespace
{
// Keeps an interpolation factor within 0 to 1, so that a long frame lands on the target and not
// past it: speed 10 with a delta of 0.2 gives 2, which becomes 1.
float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Registers the component's CoroutineUpdate with the update manager: on the real clock, or as a
// late update on the game's.
void RegisterCoroutineUpdate(KestoEngine::ZedaDurerurod* mb, int32_t order, bool realTime)
{
    // The callback is bound by name, so a component passed here needs a method registered as
    // CoroutineUpdate.
    UpdateManager::OnUpdate* call = UpdateManager::OnUpdate::Create(mb, "CoroutineUpdate");
    if (realTime)
        UpdateManager::AddCoroutine(mb, order, call);
    else
        UpdateManager::AddLateUpdate(mb, order, call);
}

// A generated item of designed item `base` with a random quality and a level in its range.
InvGameItem* RandomItem(int32_t id, InvBaseItem* base)
{
    // base must not be null, since its level range is read below.
    InvGameItem* item = InvGameItem::New(id, base);
    // The engine's integer Range leaves out its upper bound, so the cast sees 0 to 11. RandomRange
    // on the next line includes both ends, so maxItemLevel can come up.
    item->quality = static_cast<InvGameItem::Quality>(KestoEngine::Random::Range(0, 12));
    item->itemLevel = ZundaTools::RandomRange(base->minItemLevel, base->maxItemLevel);
    return item;
}
} // namespace

// ---- LagPosition, LagRotation ------------------------------------------------------------------

void LagPosition::Ctor()
{
    // A follow rate for each axis, multiplied by the delta to give the lerp factor: 10 closes
    // about a sixth of the gap in a frame of 1/60 second.
    speed = Vector3(10.0f, 10.0f, 10.0f);
}

void LagPosition::Start()
{
    mTrans = get_transform();
    // The resting offset is read once, before the first update, because CoroutineUpdate overwrites
    // the position it comes from.
    mRelative = mTrans->get_localPosition();
    RegisterCoroutineUpdate(this, updateOrder, ignoreTimeScale);
}

void LagPosition::OnEnable()
{
    // On the first activation OnEnable runs before Start, so the transform is fetched here too.
    // Taking the current position afresh keeps the object from sweeping in from where it stood
    // before it was disabled.
    mTrans = get_transform();
    mAbsolute = mTrans->get_position();
}

void LagPosition::CoroutineUpdate(float delta)
{
    KestoEngine::Transform* parent = mTrans != nullptr ? mTrans->get_parent() : nullptr;
    if (parent == nullptr)
        return;
    // The parent's scale is left out. With an unrotated parent at (5, 0, 0) and an offset of (1,
    // 2, 0) the target is (6, 2, 0).
    const Vector3 target = parent->get_position() + parent->get_rotation() * mRelative;
    // mAbsolute carries the lagging world position between updates; the transform cannot, because
    // it moves along with its parent. With x at 0, a target of 6, speed 10 and a delta of 0.05 the
    // factor is 0.5 and x becomes 3.
    mAbsolute.x = ZundaMath::Lerp(mAbsolute.x, target.x, Clamp01(delta * speed.x));
    mAbsolute.y = ZundaMath::Lerp(mAbsolute.y, target.y, Clamp01(delta * speed.y));
    mAbsolute.z = ZundaMath::Lerp(mAbsolute.z, target.z, Clamp01(delta * speed.z));
    mTrans->set_position(mAbsolute);
}

void LagRotation::Ctor()
{
    speed = 10.0f;
    // A zeroed quaternion is no valid rotation, so both hold identity until Start reads the real
    // ones.
    mRelative = Quaternion::identity();
    mAbsolute = Quaternion::identity();
}

void LagRotation::Start()
{
    mTrans = get_transform();
    mRelative = mTrans->get_localRotation();
    mAbsolute = mTrans->get_rotation();
    RegisterCoroutineUpdate(this, updateOrder, ignoreTimeScale);
}

void LagRotation::CoroutineUpdate(float delta)
{
    KestoEngine::Transform* parent = mTrans != nullptr ? mTrans->get_parent() : nullptr;
    if (parent == nullptr)
        return;
    // The parent's rotation stands on the left so that mRelative applies in the parent's space. As
    // with the position, the blend starts from the stored world rotation, not from the transform
    // that the parent has already turned.
    mAbsolute = Quaternion::Slerp(mAbsolute, parent->get_rotation() * mRelative, delta * speed);
    mTrans->set_rotation(mAbsolute);
}

// ---- LoadLevelOnClick, LookAtTarget, PanWithMouse ----------------------------------------------

void LoadLevelOnClick::OnClick()
{
    // With a null or empty name the click does nothing.
    if (levelName != nullptr && levelName->Length() > 0)
        KestoEngine::Application::LoadLevel(levelName.Get());
}

// Runs after the frame's Update calls, so it aims at where the target has moved to in this frame.
void LookAtTarget::LateUpdate()
{
    if (!brask::IsAlive(target.Get()) || mTrans == nullptr)
        return;
    const Vector3 dir = target->get_position() - mTrans->get_position();
    // Within 0.001 units of the target there is no usable direction for LookRotation, so the
    // object keeps the rotation it has.
    if (dir.magnitude() <= 0.001f)
        return;
    const Quaternion look = Quaternion::LookRotation(dir);
    mTrans->set_rotation(
        Quaternion::Slerp(mTrans->get_rotation(), look, Clamp01(speed * KestoEngine::Time::get_deltaTime())));
}

void PanWithMouse::Ctor()
{
    // degrees.x limits the yaw and degrees.y the pitch. range is the share of the half screen the
    // pointer must travel from the centre to reach the full angle.
    degrees = Vector2(5.0f, 3.0f);
    range = 1.0f;
    mStart = Quaternion::identity();
    mRot = Vector2(0.0f, 0.0f);
}

void PanWithMouse::Start()
{
    mTrans = get_transform();
    mStart = mTrans->get_localRotation();
}

void PanWithMouse::Update()
{
    const float delta = UpdateRealTimeDelta();
    if (mTrans == nullptr)
        return;
    const Vector3 pos = KestoEngine::Input::get_mousePosition();
    const float halfWidth = static_cast<float>(KestoEngine::Screen::get_width()) * 0.5f;
    const float halfHeight = static_cast<float>(KestoEngine::Screen::get_height()) * 0.5f;
    // Keeps the divisions below away from zero and negative values. The correction is written to
    // the field itself, so a smaller setting is not kept.
    if (range < 0.1f)
        range = 0.1f;
    // Offset from the screen centre as -1 to 1. On a screen 1000 pixels wide with range 0.5, a
    // pointer at 600 gives 100 / 500 / 0.5 = 0.4, and one at 800 gives 1.2, cut to 1.
    const float x = std::clamp((pos.x - halfWidth) / halfWidth / range, -1.0f, 1.0f);
    const float y = std::clamp((pos.y - halfHeight) / halfHeight / range, -1.0f, 1.0f);
    mRot = Vector2::Lerp(mRot, Vector2(x, y), delta * 5.0f);
    // Built on mStart and not on the current rotation, so the turns do not add up from frame to
    // frame. With mRot at (1, 1) and the default degrees the result is a pitch of -3 and a yaw of
    // 5 from the starting pose.
    mTrans->set_localRotation(mStart * Quaternion::Euler(-mRot.y * degrees.y, mRot.x * degrees.x, 0.0f));
}

// ---- PlayIdleAnimations ------------------------------------------------------------------------

void PlayIdleAnimations::Ctor()
{
    mBreaks = ClipList::New();
}

void PlayIdleAnimations::Start()
{
    // The animation may sit on this object or on one of its children.
    mAnim = get_gameObject()->GetComponentInChildren<KestoEngine::Animation>();
    if (mAnim == nullptr)
    {
        KestoEngine::Debug::LogWarning(brask::String::New(
            (ZundaTools::GetHierarchy(get_gameObject())->ToUTF8() + " has no Animation component").c_str()));
        // Removes this component only; the game object stays.
        KestoEngine::Object::Destroy(this);
        return;
    }
    if (mBreaks == nullptr)
        mBreaks = ClipList::New();
    for (int32_t i = 0; i < mAnim->GetStateCount(); ++i)
    {
        KestoEngine::AnimationState* state = mAnim->GetStateAtIndex(i);
        KestoEngine::AnimationClip* clip = state->get_clip();
        // A state without a clip gets an empty name, which matches neither branch below, so the
        // null clip is not used.
        const std::string name = clip != nullptr ? clip->get_name()->ToUTF8() : std::string();
        if (name == "idle")
        {
            // The main loop goes on layer 0 and the breaks on layer 1. A break therefore plays
            // over the loop without stopping it, and the loop shows again when the break ends.
            state->set_layer(0);
            mIdle = clip;
            mAnim->Play(clip->get_name());
        }
        else if (name.rfind("idle", 0) == 0)
        {
            // Reached by longer names that begin with "idle", such as "idle2"; searching backwards
            // from position 0 tests just the start of the string.
            state->set_layer(1);
            mBreaks->Add(clip);
        }
    }
    // Without breaks Update would have nothing to start. A main loop that was found is already
    // playing and goes on without this component.
    if (mBreaks->get_Count() == 0)
        KestoEngine::Object::Destroy(this);
}

void PlayIdleAnimations::Update()
{
    const float now = KestoEngine::Time::get_time();
    const int32_t count = mBreaks != nullptr ? mBreaks->get_Count() : 0;
    if (now <= mNextBreak || count == 0 || mAnim == nullptr)
        return;
    KestoEngine::AnimationClip* clip = nullptr;
    if (count == 1)
    {
        clip = mBreaks->get_Item(0).Get();
        // The clip's length is part of the wait, so the random pause counts from the end of the
        // break. A clip of 3 seconds started at time 20 puts the next one between 28 and 38.
        mNextBreak = now + clip->get_length() + KestoEngine::Random::Range(5.0f, 15.0f);
    }
    else
    {
        // Never picks the same clip twice in a row. The draw covers 0 to count - 2, and a repeat
        // steps on to the next index, which is how the last clip is reached. With two clips the
        // draw is 0 each time and the clips alternate.
        int32_t index = KestoEngine::Random::Range(0, count - 1);
        if (index == mLastIndex && ++index >= count)
            index = 0;
        mLastIndex = index;
        clip = mBreaks->get_Item(index).Get();
        mNextBreak = now + clip->get_length() + KestoEngine::Random::Range(2.0f, 8.0f);
    }
    mAnim->CrossFade(clip->get_name());
}

// ---- SetColorOnSelection, ShaderQuality ----------------------------------------------------------

void SetColorOnSelection::OnSelectionChange(brask::String* val)
{
    // Looked up on the first selection and kept, as the class registers no Start to do it in.
    if (mWidget == nullptr)
        mWidget = GetComponent<UIWidget>();
    if (val == nullptr || mWidget == nullptr)
        return;
    using KestoEngine::Color;
    const std::string name = val->ToUTF8();
    const std::pair<const char*, Color> colours[] = {
        {"White", Color::white()},   {"Red", Color::red()},   {"Green", Color::green()},     {"Blue", Color::blue()},
        {"Yellow", Color::yellow()}, {"Cyan", Color::cyan()}, {"Magenta", Color::magenta()},
    };
    // Names must match exactly, capitals included; an unknown one leaves the widget's colour as it
    // is.
    for (const auto& [colourName, colour] : colours)
        if (name == colourName)
            mWidget->set_color(colour);
}

void ShaderQuality::Update()
{
    // Quality level 0 gives a shader detail limit of 100, level 5 gives 600. The level is polled
    // each frame, but the engine is told only when it differs from mCurrent.
    const int32_t level = (KestoEngine::QualitySettings::GetQualityLevel() + 1) * 100;
    if (level == mCurrent)
        return;
    mCurrent = level;
    KestoEngine::Shader::set_globalMaximumLOD(level);
}

// ---- Spin, SpinWithMouse -------------------------------------------------------------------------

void Spin::Start()
{
    mTrans = get_transform();
    // Whether a rigidbody is found here decides which of Update and FixedUpdate turns the object;
    // the other one then does nothing.
    mRb = GetComponent<KestoEngine::Rigidbody>();
}

void Spin::Update()
{
    if (mRb == nullptr)
        ApplyDelta(KestoEngine::Time::get_deltaTime());
}

void Spin::FixedUpdate()
{
    // Inside FixedUpdate the engine's deltaTime is the fixed step, so the same call suits both
    // paths.
    if (mRb != nullptr)
        ApplyDelta(KestoEngine::Time::get_deltaTime());
}

void Spin::ApplyDelta(float delta)
{
    // rotationsPerSecond counts whole turns: 0.5 about y with a delta of 0.02 gives 3.6 degrees.
    // The offset is multiplied on the right below, so the object spins about its own axes.
    const Quaternion offset = Quaternion::Euler(rotationsPerSecond * (delta * 360.0f));
    if (mRb == nullptr)
    {
        if (mTrans == nullptr)
            mTrans = get_transform();
        mTrans->set_rotation(mTrans->get_rotation() * offset);
    }
    else
        mRb->MoveRotation(mRb->get_rotation() * offset);
}

void SpinWithMouse::OnDrag(Vector2 delta)
{
    // Keeps the release that ends this drag from also being reported as a click.
    if (UICamera::currentTouch != nullptr)
        UICamera::currentTouch->clickNotification = UICamera::ClickNotification::None;
    // A living target is turned in place of this object; without one the object turns itself.
    KestoEngine::Transform* t = brask::IsAlive(target.Get()) ? target.Get() : mTrans.Get();
    if (t == nullptr)
        t = get_transform();
    // Multiplied on the left, so the turn is about the parent's y axis however the object is
    // tilted. A drag of 100 to the right at speed 1 turns it by -50 degrees.
    t->set_localRotation(Quaternion::Euler(0.0f, -0.5f * delta.x * speed, 0.0f) * t->get_localRotation());
}

// ---- WindowAutoYaw, WindowDragTilt ---------------------------------------------------------------

void WindowAutoYaw::Start()
{
    // A camera assigned beforehand is kept. When the search finds none either, CoroutineUpdate
    // leaves the window alone.
    if (uiCamera == nullptr)
        uiCamera = ZundaTools::FindCameraForLayer(get_gameObject()->get_layer());
    mTrans = get_transform();
    // On the real clock, so the effect goes on while the game's time is stopped.
    RegisterCoroutineUpdate(this, updateOrder, true);
}

void WindowAutoYaw::OnDisable()
{
    // Lays the window flat again. mTrans is still null when the component is disabled before its
    // Start.
    if (mTrans != nullptr)
        mTrans->set_localRotation(Quaternion::identity());
}

void WindowAutoYaw::CoroutineUpdate(float /*delta*/)
{
    if (!brask::IsAlive(uiCamera.Get()) || mTrans == nullptr)
        return;
    const Vector3 v = uiCamera->WorldToViewportPoint(mTrans->get_position());
    // Viewport x runs from 0 at the left edge to 1 at the right, so the yaw goes from -yawAmount
    // through 0 at the centre to yawAmount. Turning does not move the pivot, so the result does
    // not feed back into the next update.
    mTrans->set_localRotation(Quaternion::Euler(0.0f, (v.x * 2.0f - 1.0f) * yawAmount, 0.0f));
}

void WindowDragTilt::Ctor()
{
    degrees = 30.0f;
    mInit = true;
}

void WindowDragTilt::Start()
{
    RegisterCoroutineUpdate(this, updateOrder, true);
}

void WindowDragTilt::CoroutineUpdate(float delta)
{
    // Seeding mLastPos with the current position makes the first movement zero instead of a jump
    // from a stale one. This block also fetches mTrans, so mInit has to be true before the first
    // update.
    if (mInit)
    {
        mInit = false;
        mTrans = get_transform();
        mLastPos = mTrans->get_position();
    }
    const Vector3 pos = mTrans->get_position();
    const Vector3 movement = pos - mLastPos;
    mLastPos = pos;
    // Sideways movement in world units adds tilt: 0.1 units at 30 degrees adds 3. The spring then
    // pulls the angle back towards 0, so a window at rest straightens up.
    mAngle += movement.x * degrees;
    mAngle = ZundaMath::SpringLerp(mAngle, 0.0f, 20.0f, delta);
    // Movement to the right gives a negative z angle. The whole local rotation is replaced, so x
    // and y turns set elsewhere are not kept.
    mTrans->set_localRotation(Quaternion::Euler(0.0f, 0.0f, -mAngle));
}

// ---- EquipItems, EquipRandomItem -----------------------------------------------------------------

void EquipItems::Start()
{
    if (itemIDs != nullptr && itemIDs->Length() > 0)
    {
        InvEquipment* equipment = GetComponent<InvEquipment>();
        // An equipment component is added only when there are ids to equip.
        if (equipment == nullptr)
            equipment = get_gameObject()->AddComponent<InvEquipment>();
        for (size_t i = 0; i < itemIDs->Length(); ++i)
        {
            const int32_t id = (*itemIDs)[i];
            // An id that cannot be resolved is logged and skipped; the rest are still equipped.
            if (InvBaseItem* base = InvDatabase::FindByID(id))
                equipment->Equip(RandomItem(id, base));
            else
                KestoEngine::Debug::LogWarning(
                    brask::String::New(("Can't resolve the item ID of " + std::to_string(id)).c_str()));
        }
    }
    // The work is done once, so the component removes itself, also when the list was empty. The
    // equipment stays on the object.
    KestoEngine::Object::Destroy(this);
}

void EquipRandomItem::OnClick()
{
    if (!brask::IsAlive(equipment.Get()))
        return;
    InvDatabase::DatabaseArray* list = InvDatabase::get_list();
    // Only the first database in the list is used.
    if (list == nullptr || list->Length() == 0 || (*list)[0] == nullptr)
        return;
    InvDatabase::ItemList* items = (*list)[0]->items.Get();
    if (items == nullptr || items->get_Count() == 0)
        return;
    // The upper bound is left out, so the index is valid for any count above zero; the check above
    // has ruled out an empty list.
    const int32_t index = KestoEngine::Random::Range(0, items->get_Count());
    // The list index stands for the item id, as the example always did.
    equipment->Equip(RandomItem(index, items->get_Item(index).Get()));
}

// ---- Registration --------------------------------------------------------------------------------

void LagPosition::Register(brask::ClassBuilder<LagPosition>& c)
{
    // Here and below, settings are registered without a flag and working state with
    // BRASK_FIELD_PRIVATE. CoroutineUpdate has to keep the name that RegisterCoroutineUpdate binds
    // to.
    c.Name("", "LagPosition")
        .Field("updateOrder", &LagPosition::updateOrder)
        .Field("speed", &LagPosition::speed)
        .Field("ignoreTimeScale", &LagPosition::ignoreTimeScale)
        .Field("mTrans", &LagPosition::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mRelative", &LagPosition::mRelative, BRASK_FIELD_PRIVATE)
        .Field("mAbsolute", &LagPosition::mAbsolute, BRASK_FIELD_PRIVATE)
        .Constructor(&LagPosition::Ctor)
        .Method("Start", &LagPosition::Start)
        .Method("OnEnable", &LagPosition::OnEnable)
        .Method("CoroutineUpdate", &LagPosition::CoroutineUpdate);
}

void LagRotation::Register(brask::ClassBuilder<LagRotation>& c)
{
    c.Name("", "LagRotation")
        .Field("updateOrder", &LagRotation::updateOrder)
        .Field("speed", &LagRotation::speed)
        .Field("ignoreTimeScale", &LagRotation::ignoreTimeScale)
        .Field("mTrans", &LagRotation::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mRelative", &LagRotation::mRelative, BRASK_FIELD_PRIVATE)
        .Field("mAbsolute", &LagRotation::mAbsolute, BRASK_FIELD_PRIVATE)
        .Constructor(&LagRotation::Ctor)
        .Method("Start", &LagRotation::Start)
        .Method("CoroutineUpdate", &LagRotation::CoroutineUpdate);
}

void LoadLevelOnClick::Register(brask::ClassBuilder<LoadLevelOnClick>& c)
{
    c.Name("", "LoadLevelOnClick")
        .Field("levelName", &LoadLevelOnClick::levelName)
        .Constructor(&LoadLevelOnClick::Ctor)
        .Method("OnClick", &LoadLevelOnClick::OnClick);
}

void LookAtTarget::Register(brask::ClassBuilder<LookAtTarget>& c)
{
    c.Name("", "LookAtTarget")
        .Field("level", &LookAtTarget::level)
        .Field("target", &LookAtTarget::target)
        .Field("speed", &LookAtTarget::speed)
        .Field("mTrans", &LookAtTarget::mTrans, BRASK_FIELD_PRIVATE)
        .Constructor(&LookAtTarget::Ctor)
        .Method("Start", &LookAtTarget::Start)
        .Method("LateUpdate", &LookAtTarget::LateUpdate);
}

void PanWithMouse::Register(brask::ClassBuilder<PanWithMouse>& c)
{
    c.Name("", "PanWithMouse")
        .Field("degrees", &PanWithMouse::degrees)
        .Field("range", &PanWithMouse::range)
        .Field("mTrans", &PanWithMouse::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mStart", &PanWithMouse::mStart, BRASK_FIELD_PRIVATE)
        .Field("mRot", &PanWithMouse::mRot, BRASK_FIELD_PRIVATE)
        .Constructor(&PanWithMouse::Ctor)
        .Method("Start", &PanWithMouse::Start)
        .Method("Update", &PanWithMouse::Update);
}

void PlayIdleAnimations::Register(brask::ClassBuilder<PlayIdleAnimations>& c)
{
    c.Name("", "PlayIdleAnimations")
        .Field("mAnim", &PlayIdleAnimations::mAnim, BRASK_FIELD_PRIVATE)
        .Field("mIdle", &PlayIdleAnimations::mIdle, BRASK_FIELD_PRIVATE)
        .Field("mBreaks", &PlayIdleAnimations::mBreaks, BRASK_FIELD_PRIVATE)
        .Field("mNextBreak", &PlayIdleAnimations::mNextBreak, BRASK_FIELD_PRIVATE)
        .Field("mLastIndex", &PlayIdleAnimations::mLastIndex, BRASK_FIELD_PRIVATE)
        .Constructor(&PlayIdleAnimations::Ctor)
        .Method("Start", &PlayIdleAnimations::Start)
        .Method("Update", &PlayIdleAnimations::Update);
}

void SetColorOnSelection::Register(brask::ClassBuilder<SetColorOnSelection>& c)
{
    c.Name("", "SetColorOnSelection")
        .Field("mWidget", &SetColorOnSelection::mWidget, BRASK_FIELD_PRIVATE)
        .Constructor(&SetColorOnSelection::Ctor)
        .Method("OnSelectionChange", &SetColorOnSelection::OnSelectionChange);
}

void ShaderQuality::Register(brask::ClassBuilder<ShaderQuality>& c)
{
    c.Name("", "ShaderQuality")
        .Field("mCurrent", &ShaderQuality::mCurrent, BRASK_FIELD_PRIVATE)
        .Constructor(&ShaderQuality::Ctor)
        .Method("Update", &ShaderQuality::Update);
}

void Spin::Register(brask::ClassBuilder<Spin>& c)
{
    // ApplyDelta can be called by name as well, although Update and FixedUpdate call it directly.
    c.Name("", "Spin")
        .Field("rotationsPerSecond", &Spin::rotationsPerSecond)
        .Field("mRb", &Spin::mRb, BRASK_FIELD_PRIVATE)
        .Field("mTrans", &Spin::mTrans, BRASK_FIELD_PRIVATE)
        .Constructor(&Spin::Ctor)
        .Method("Start", &Spin::Start)
        .Method("Update", &Spin::Update)
        .Method("FixedUpdate", &Spin::FixedUpdate)
        .Method("ApplyDelta", &Spin::ApplyDelta);
}

void SpinWithMouse::Register(brask::ClassBuilder<SpinWithMouse>& c)
{
    c.Name("", "SpinWithMouse")
        .Field("target", &SpinWithMouse::target)
        .Field("speed", &SpinWithMouse::speed)
        .Field("mTrans", &SpinWithMouse::mTrans, BRASK_FIELD_PRIVATE)
        .Constructor(&SpinWithMouse::Ctor)
        .Method("Start", &SpinWithMouse::Start)
        .Method("OnDrag", &SpinWithMouse::OnDrag);
}

void WindowAutoYaw::Register(brask::ClassBuilder<WindowAutoYaw>& c)
{
    c.Name("", "WindowAutoYaw")
        .Field("updateOrder", &WindowAutoYaw::updateOrder)
        .Field("uiCamera", &WindowAutoYaw::uiCamera)
        .Field("yawAmount", &WindowAutoYaw::yawAmount)
        .Field("mTrans", &WindowAutoYaw::mTrans, BRASK_FIELD_PRIVATE)
        .Constructor(&WindowAutoYaw::Ctor)
        .Method("Start", &WindowAutoYaw::Start)
        .Method("OnDisable", &WindowAutoYaw::OnDisable)
        .Method("CoroutineUpdate", &WindowAutoYaw::CoroutineUpdate);
}

void WindowDragTilt::Register(brask::ClassBuilder<WindowDragTilt>& c)
{
    c.Name("", "WindowDragTilt")
        .Field("updateOrder", &WindowDragTilt::updateOrder)
        .Field("degrees", &WindowDragTilt::degrees)
        .Field("mLastPos", &WindowDragTilt::mLastPos, BRASK_FIELD_PRIVATE)
        .Field("mTrans", &WindowDragTilt::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mAngle", &WindowDragTilt::mAngle, BRASK_FIELD_PRIVATE)
        .Field("mInit", &WindowDragTilt::mInit, BRASK_FIELD_PRIVATE)
        .Constructor(&WindowDragTilt::Ctor)
        .Method("Start", &WindowDragTilt::Start)
        .Method("OnEnable", &WindowDragTilt::OnEnable)
        .Method("CoroutineUpdate", &WindowDragTilt::CoroutineUpdate);
}

void EquipItems::Register(brask::ClassBuilder<EquipItems>& c)
{
    c.Name("", "EquipItems")
        .Field("itemIDs", &EquipItems::itemIDs)
        .Constructor(&EquipItems::Ctor)
        .Method("Start", &EquipItems::Start);
}

void EquipRandomItem::Register(brask::ClassBuilder<EquipRandomItem>& c)
{
    // equipment has to be assigned from outside: OnClick does not search for one and does nothing
    // without it.
    c.Name("", "EquipRandomItem")
        .Field("equipment", &EquipRandomItem::equipment)
        .Constructor(&EquipRandomItem::Ctor)
        .Method("OnClick", &EquipRandomItem::OnClick);
}
} // namespace zunda
