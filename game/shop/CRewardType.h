#pragma once
// The reward renderers inside a mission row (under its "Type" child, one per reward kind). Each is
// given only the amount: a number for the currencies, the character id for a card, the box id of a
// card box or an item box and the item id of a stone. They draw what a claim would pay; the reward
// box draws what was received with its own renderers (BaseRewardBehaviour).
#include <cstdint>
#include <string>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UILabel;
}

namespace game
{
class VornStoneBehaviour;

class CRewardType : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CRewardType, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Transform> m_transform;
    void Awake();
    virtual void SetReward(int32_t RewardRate) {}

protected:
    // The label named `name` among the renderer's own children shows `text` (nothing without it).
    void ShowOnChild(const char* name, const std::string& text);
    KestoEngine::Transform* Tr();
};

// The amount in decimal on the child label the class names.
#define KESTO_CREWARD_LABEL_CLASS(Class) \
    class Class : public CRewardType \
    { \
        BRASK_CLASS(Class, CRewardType) \
    public: \
        void SetReward(int32_t RewardRate) override; \
    };
KESTO_CREWARD_LABEL_CLASS(CRewardTypeGold)
KESTO_CREWARD_LABEL_CLASS(CRewardTypeBP)
KESTO_CREWARD_LABEL_CLASS(CRewardTypeExp)
KESTO_CREWARD_LABEL_CLASS(CRewardTypeGP)
KESTO_CREWARD_LABEL_CLASS(CRewardTypeFP)
KESTO_CREWARD_LABEL_CLASS(CRewardTypeLP)
KESTO_CREWARD_LABEL_CLASS(CRewardTypeTicket)
KESTO_CREWARD_LABEL_CLASS(CRewardTypeStone)
// The character's thumbnail on the sprite "Card".
KESTO_CREWARD_LABEL_CLASS(CRewardTypeCard)
// The box's name on "Label" when its row exists.
KESTO_CREWARD_LABEL_CLASS(CRewardTypeCARDBOX)
KESTO_CREWARD_LABEL_CLASS(CRewardTypeITEMBOX)
#undef KESTO_CREWARD_LABEL_CLASS

class CRewardTypeST : public CRewardType
{
    BRASK_CLASS(CRewardTypeST, CRewardType)
public:
    brask::Ref<zunda::UILabel> LabelST;
    void SetReward(int32_t RewardRate) override;
};

// "*" and the amount.
class CRewardTypeGlobe : public CRewardType
{
    BRASK_CLASS(CRewardTypeGlobe, CRewardType)
public:
    brask::Ref<zunda::UILabel> LabelGlobe;
    void SetReward(int32_t RewardRate) override;
};

// A level-1 stone of the item id on the stone view.
class CRewardTypeItem : public CRewardType
{
    BRASK_CLASS(CRewardTypeItem, CRewardType)
public:
    brask::Ref<VornStoneBehaviour> m_Stone;
    void SetReward(int32_t RewardRate) override;
};
} // namespace game
