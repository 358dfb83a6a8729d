/*
 * Gives the reward popups their OK button and registers the base class with its five per-kind
 * variants. The variants add no behaviour of their own, so the base's Awake and OkBtnClick serve
 * them all.
 */
#include "game/shop/CMissionRewardPopup.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
void CMissionRewardPopup::Awake()
{
    m_transform = get_transform();
}

void CMissionRewardPopup::OkBtnClick()
{
    get_gameObject()->SetActive(false);
    // Destroy gets the component, not its game object, so the object stays behind, inactive.
    KestoEngine::Object::Destroy(this);
}

void CMissionRewardPopup::Register(brask::ClassBuilder<CMissionRewardPopup>& c)
{
    using Self = CMissionRewardPopup;
    // Awake and SetMissionRewardPopup are virtual, so a call through these base pointers still
    // reaches a variant's override.
    c.Name("", "CMissionRewardPopup")
        .Field("m_transform", &Self::m_transform)
        .Method("Awake", &Self::Awake)
        .Method("SetMissionRewardPopup", &Self::SetMissionRewardPopup)
        .Method("OkBtnClick", &Self::OkBtnClick);
}

// #Class turns the macro argument into the registered name, which keeps the string and the C++
// class name the same for each variant.
#define KESTO_MISSION_REWARD_POPUP_REGISTER(Class) \
    void Class::Register(brask::ClassBuilder<Class>& c) \
    { \
        c.Name("", #Class).Method("Start", &Class::Start); \
    }
KESTO_MISSION_REWARD_POPUP_REGISTER(CMissionRewardPopupCARD)
KESTO_MISSION_REWARD_POPUP_REGISTER(CMissionRewardPopupCRY)
KESTO_MISSION_REWARD_POPUP_REGISTER(CMissionRewardPopupEXP)
KESTO_MISSION_REWARD_POPUP_REGISTER(CMissionRewardPopupFP)
KESTO_MISSION_REWARD_POPUP_REGISTER(CMissionRewardPopupGOLD)
#undef KESTO_MISSION_REWARD_POPUP_REGISTER
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCMissionRewardPopupClasses()
{
    brask::ClassOf<CMissionRewardPopup>();
    brask::ClassOf<CMissionRewardPopupCARD>();
    brask::ClassOf<CMissionRewardPopupCRY>();
    brask::ClassOf<CMissionRewardPopupEXP>();
    brask::ClassOf<CMissionRewardPopupFP>();
    brask::ClassOf<CMissionRewardPopupGOLD>();
}
} // namespace game
