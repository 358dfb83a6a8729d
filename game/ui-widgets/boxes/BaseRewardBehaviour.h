#pragma once
// BaseRewardBehaviour: what a reward slot's child of one reward kind shows, by kind. The base shows
// nothing; each renderer overrides the setter of its data:
//   - EXP, GOLD, GP and LP: "*" and the value on m_LabelValue; FP: the value alone;
//   - ITEM: a new stone of the value's item id (handle 0, level 1) on its stone view;
//   - EVENTBOX: nothing (the child object alone shows the reward).
// The renderers of the other kinds belong to the shop's screens.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
}

namespace game
{
class InvenCard;
class VornStoneBehaviour;

class BaseRewardBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BaseRewardBehaviour, KestoEngine::ZedaDurerurod)
public:
    virtual void SetData() {}
    virtual void SetData(InvenCard* card) {}
    virtual void SetData(int32_t nValue) {}
};

// "*" followed by the value.
class StarValueRewardBehaviour : public BaseRewardBehaviour
{
    BRASK_CLASS(StarValueRewardBehaviour, BaseRewardBehaviour)
public:
    using BaseRewardBehaviour::SetData;
    brask::Ref<zunda::UILabel> m_LabelValue;
    void SetData(int32_t nValue) override;
};

class EXPRewardBehaviour : public StarValueRewardBehaviour
{
    BRASK_CLASS(EXPRewardBehaviour, StarValueRewardBehaviour)
};
class GOLDRewardBehaviour : public StarValueRewardBehaviour
{
    BRASK_CLASS(GOLDRewardBehaviour, StarValueRewardBehaviour)
};
class GPRewardBehaviour : public StarValueRewardBehaviour
{
    BRASK_CLASS(GPRewardBehaviour, StarValueRewardBehaviour)
};
class LPRewardBehaviour : public StarValueRewardBehaviour
{
    BRASK_CLASS(LPRewardBehaviour, StarValueRewardBehaviour)
};

class FPRewardBehaviour : public BaseRewardBehaviour
{
    BRASK_CLASS(FPRewardBehaviour, BaseRewardBehaviour)
public:
    using BaseRewardBehaviour::SetData;
    brask::Ref<zunda::UILabel> m_LabelValue;
    void SetData(int32_t nValue) override;
};

class ITEMRewardBehaviour : public BaseRewardBehaviour
{
    BRASK_CLASS(ITEMRewardBehaviour, BaseRewardBehaviour)
public:
    using BaseRewardBehaviour::SetData;
    brask::Ref<VornStoneBehaviour> m_Stone;
    void SetData(int32_t nValue) override;
};

class EVENTBOXRewardBehaviour : public BaseRewardBehaviour
{
    BRASK_CLASS(EVENTBOXRewardBehaviour, BaseRewardBehaviour)
};
} // namespace game
