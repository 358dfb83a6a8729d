#pragma once
// SubContentsMenuBackground: the panel that slides in behind a game-mode sub-menu of the battle
// page, with a backdrop that shows once it has opened.
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class SubContentsMenuBackground : public SimpleComeOutBehaviour
{
    BRASK_CLASS(SubContentsMenuBackground, SimpleComeOutBehaviour)
public:
    brask::Ref<KestoEngine::Transform> ParentBG;

    void setOpen() override;
};
} // namespace game
