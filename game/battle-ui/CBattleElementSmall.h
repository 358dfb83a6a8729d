#pragma once
// CBattleElementSmall: a small element icon that blinks when it is set: every 0.08 s of the fixed
// step the icon switches between the element sprite and its "_s" form, ten times (0.8 s), and ends
// on the plain sprite. The step count is not reset, so only an icon's first SetElement blinks.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UISprite;
}

namespace game
{
enum class eChElement : int32_t;

class CBattleElementSmall : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBattleElementSmall, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fTickTime = 0.08f;
    static constexpr int32_t c_nMaxTick = 10;

    void Awake();
    void SetElement(eChElement element);
    void FixedUpdate();

    bool bEnable;
    bool bSwitch;
    float m_fTickTime;
    int32_t m_nTickCount;
    brask::Ref<brask::String> m_strIcon;
    brask::Ref<zunda::UISprite> SprIcon;
};
} // namespace game
