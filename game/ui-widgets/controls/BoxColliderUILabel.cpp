#include "game/ui-widgets/controls/BoxColliderUILabel.h"

#include "scripting-api/physics/Collider.h"
#include "zunda/UILabel.h"

namespace game
{
void BoxColliderUILabel::SetSize()
{
    // Both links come from the prefab; without either there is nothing to size.
    if (LinkedLabel == nullptr || LinkedCollider == nullptr)
        return;
    const KestoEngine::Vector2 size = LinkedLabel->get_relativeSize();
    LinkedCollider->set_size(KestoEngine::Vector3(size.x, size.y, LinkedCollider->get_size().z));
}

void BoxColliderUILabel::Register(brask::ClassBuilder<BoxColliderUILabel>& c)
{
    using Self = BoxColliderUILabel;
    c.Name("", "BoxColliderUILabel")
        .Field("LinkedLabel", &Self::LinkedLabel)
        .Field("LinkedCollider", &Self::LinkedCollider)
        .Method("SetSize", &Self::SetSize);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterBoxColliderUILabelClasses()
{
    brask::ClassOf<BoxColliderUILabel>();
}
} // namespace game
