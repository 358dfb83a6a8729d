#pragma once
// OptionInfoPopup: the options popup, in its least form: showing it is recorded.
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class OptionInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(OptionInfoPopup, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> m_Parent;
    void ShowOptionPopup(bool bShow);
};
} // namespace game
