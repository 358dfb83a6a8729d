#pragma once
// KestoEngine.Transform: the script handle of a transform. Position, rotation and scale in world
// space and relative to the parent, the parent link and the ordered children, space conversions,
// rotation about an axis and the change flag. All geometry is the engine transform's; values
// cross the boundary by reference into a local copy.
#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Vector.h"

namespace KestoEngine
{
enum class Space : int32_t
{
    World = 0,
    Self = 1,
};

class Transform : public Component
{
    BRASK_CLASS(Transform, Component)
public:
    class Enumerator;

    Vector3 get_position();
    void set_position(Vector3 value);
    Vector3 get_localPosition();
    void set_localPosition(Vector3 value);
    Quaternion get_rotation();
    void set_rotation(Quaternion value);
    Quaternion get_localRotation();
    void set_localRotation(Quaternion value);
    Vector3 get_localScale();
    void set_localScale(Vector3 value);
    Vector3 get_lossyScale();
    Matrix4x4 get_worldToLocalMatrix();
    Matrix4x4 get_localToWorldMatrix();
    Vector3 get_forward() { return get_rotation() * Vector3{0.0f, 0.0f, 1.0f}; }

    Transform* get_parent() { return get_parentInternal(); }
    void set_parent(Transform* value);
    Transform* get_parentInternal();
    void set_parentInternal(Transform* value);
    void SetParent(Transform* parent) { SetParent(parent, true); }
    void SetParent(Transform* parent, bool worldPositionStays);

    void Rotate(Vector3 axis, float angle) { Rotate(axis, angle, Space::Self); }
    void Rotate(Vector3 axis, float angle, Space relativeTo);
    void RotateAroundInternal(Vector3 axis, float angle);

    Vector3 TransformDirection(Vector3 direction);
    Vector3 InverseTransformDirection(Vector3 direction);
    Vector3 TransformPoint(Vector3 position);
    Vector3 TransformPoint(float x, float y, float z) { return TransformPoint(Vector3{x, y, z}); }
    Vector3 InverseTransformPoint(Vector3 position);

    void SetAsFirstSibling();
    Transform* Find(brask::String* name);
    Transform* FindChild(brask::String* name) { return Find(name); }
    bool get_hasChanged();
    void set_hasChanged(bool value);
    // The engine transform's change stamp, for the toolkit's native code (not a script member): it
    // moves on whenever the change flag is raised and is never lowered, so several readers can
    // each tell whether the world pose changed since they last looked. Never 0.
    uint32_t GetChangeStamp();
    // The engine transform's subtree stamp (not a script member either): it moves on whenever a
    // change is raised on this transform or anywhere below it, or a child comes or goes. Never 0.
    uint32_t GetSubtreeStamp();
    // A count of the changes made to any engine transform (not a script member): every stamp
    // raised and every local position, rotation or scale written. A reader that saw the same count
    // before knows that no transform changed since, without asking any of them. Never 0.
    static uint32_t GetAnyChangeStamp();
    // Whether this transform is `ancestor` or lies below it (not a script member); false for a
    // null or destroyed ancestor.
    bool IsChildOrSame(Transform* ancestor);
    int32_t get_childCount();
    int32_t GetChildCount();
    Transform* GetChild(int32_t index);
    Enumerator* GetEnumerator();
};

// Walks the children of `outer` in order, by index: it holds no copy of the children.
class Transform::Enumerator : public brask::Object
{
    BRASK_CLASS(Enumerator, brask::Object)
public:
    brask::Ref<Transform> outer;
    int32_t currentIndex;

    void Ctor(Transform* outerTransform)
    {
        currentIndex = -1;
        outer = outerTransform;
    }
    static Enumerator* New(Transform* outerTransform);
    brask::Object* get_Current() { return outer->GetChild(currentIndex); }
    bool MoveNext()
    {
        const int32_t count = outer->get_childCount();
        return ++currentIndex < count;
    }
    void Reset() { currentIndex = -1; }
};
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::Space)
