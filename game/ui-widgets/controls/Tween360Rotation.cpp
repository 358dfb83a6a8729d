#include "game/ui-widgets/controls/Tween360Rotation.h"

#include "scripting-api/gameobjects/Transform.h"

namespace game
{
void Tween360Rotation::OnUpdate(float factor, bool isFinished)
{
    brask::Ref<KestoEngine::Transform>(get_cachedTransform())
        ->set_localRotation(KestoEngine::Quaternion::Euler(KestoEngine::Vector3::Slerp(from, to, factor)));
}

void Tween360Rotation::Register(brask::ClassBuilder<Tween360Rotation>& c)
{
    c.Name("", "Tween360Rotation").Constructor(&Tween360Rotation::Ctor).Method("OnUpdate", &Tween360Rotation::OnUpdate);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterTween360RotationClasses()
{
    brask::ClassOf<Tween360Rotation>();
}
} // namespace game
