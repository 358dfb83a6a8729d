#pragma once
// The per-kind mission reward popups: prefab components whose only behaviour is the OK button,
// which hides the popup and removes the component. Nothing opens them.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class CMissionRewardPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CMissionRewardPopup, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Transform> m_transform;
    virtual void Awake();
    virtual void SetMissionRewardPopup() {}
    void OkBtnClick();
};

#define KESTO_MISSION_REWARD_POPUP(Class) \
    class Class : public CMissionRewardPopup \
    { \
        BRASK_CLASS(Class, CMissionRewardPopup) \
    public: \
        void Start() {} \
        void SetMissionRewardPopup() override {} \
    };
KESTO_MISSION_REWARD_POPUP(CMissionRewardPopupCARD)
KESTO_MISSION_REWARD_POPUP(CMissionRewardPopupCRY)
KESTO_MISSION_REWARD_POPUP(CMissionRewardPopupEXP)
KESTO_MISSION_REWARD_POPUP(CMissionRewardPopupFP)
KESTO_MISSION_REWARD_POPUP(CMissionRewardPopupGOLD)
#undef KESTO_MISSION_REWARD_POPUP
} // namespace game
