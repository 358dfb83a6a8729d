#pragma once
// BoxColliderUILabel: fits a box collider to the printed size of a label, so a text whose length
// changes stays touchable over its text. The screen that changes the text calls SetSize.
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class BoxCollider;
}

namespace zunda
{
class UILabel;
}

namespace game
{
class BoxColliderUILabel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BoxColliderUILabel, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> LinkedLabel;
    brask::Ref<KestoEngine::BoxCollider> LinkedCollider;

    // The collider's x and y become the label's relative size; its z size and centre stay.
    void SetSize();
};
} // namespace game
