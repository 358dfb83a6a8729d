#pragma once
// The reward box's renderers of the shop's reward kinds (beside the ones of the message boxes):
// crystals, tickets, dimension stones and globes read "*" and the value; stamina the value alone;
// a buff shows, under "Type", the child named after its buff type reading "*" and its rate; a
// skin shows its base character's thumbnail in that skin, without stars. A missing buff or skin
// row leaves the renderer as it was.
#include <cstdint>

#include "game/ui-widgets/boxes/BaseRewardBehaviour.h"

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class CRYRewardBehaviour : public StarValueRewardBehaviour
{
    BRASK_CLASS(CRYRewardBehaviour, StarValueRewardBehaviour)
};
class TICKETRewardBehaviour : public StarValueRewardBehaviour
{
    BRASK_CLASS(TICKETRewardBehaviour, StarValueRewardBehaviour)
};
class VSTONERewardBehaviour : public StarValueRewardBehaviour
{
    BRASK_CLASS(VSTONERewardBehaviour, StarValueRewardBehaviour)
};
class PVPGLOBERewardBehaviour : public StarValueRewardBehaviour
{
    BRASK_CLASS(PVPGLOBERewardBehaviour, StarValueRewardBehaviour)
};

// The value alone, as the friend-point renderer shows it.
class STAMINARewardBehaviour : public FPRewardBehaviour
{
    BRASK_CLASS(STAMINARewardBehaviour, FPRewardBehaviour)
};

class BUFFRewardBehaviour : public BaseRewardBehaviour
{
    BRASK_CLASS(BUFFRewardBehaviour, BaseRewardBehaviour)
public:
    using BaseRewardBehaviour::SetData;
    void SetData(int32_t nValue) override;
};

class SkinRewardBehaviour : public BaseRewardBehaviour
{
    BRASK_CLASS(SkinRewardBehaviour, BaseRewardBehaviour)
public:
    using BaseRewardBehaviour::SetData;
    brask::Ref<zunda::UISprite> m_CharImg;
    void SetData(int32_t nValue) override;
};
} // namespace game
