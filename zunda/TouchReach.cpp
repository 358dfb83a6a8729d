/*
 * Casts the toolkit's ray at a pixel, then climbs from the object that was hit through its
 * parents, looking for the button's own object.
 */
#include "zunda/TouchReach.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "zunda/UICamera.h"

namespace zunda
{
bool TouchReaches(KestoEngine::Collider* button, const KestoEngine::Vector3& pixel)
{
    // Held in a reference across the cast and put back before either return, so a miss restores
    // the camera too.
    brask::Ref<KestoEngine::Camera> current = UICamera::currentCamera;
    KestoEngine::RaycastHit hit{};
    const bool met = UICamera::Raycast(pixel, hit) && hit.collider() != nullptr;
    UICamera::currentCamera = current;
    if (!met)
        return false;
    brask::Ref<KestoEngine::Transform> target =
        brask::Ref<KestoEngine::GameObject>(button->get_gameObject())->get_transform();
    // Starts at the hit object itself, so a direct hit matches at once and a hit on a child of the
    // button matches one step later. The climb ends with false when a root has no parent.
    for (brask::Ref<KestoEngine::Transform> at =
             brask::Ref<KestoEngine::GameObject>(hit.collider()->get_gameObject())->get_transform();
         at != nullptr; at = at->get_parent())
        if (at.Get() == target.Get())
            return true;
    return false;
}
} // namespace zunda
