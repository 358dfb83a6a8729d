#pragma once
// TopUserInfo: the lobby's top bar, in its least form: it records the recall button's showing.
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class TopUserInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TopUserInfo, KestoEngine::ZedaDurerurod)
public:
    void ShowRecallBtn(bool bShow);
};
} // namespace game
