/*
 * Animates the lobby's card menu and turns its buttons into ways into other screens. Four buttons
 * share one path: advance the tutorial if it is waiting for that button, queue a select message,
 * load the card sub-scene and hide the menu. CardManageMain picks the message up when it starts
 * and opens the matching tab. The stone button opens its own screen directly.
 */
#include "game/cards/CardManageSubMenu.h"

#include "game/lobby/CardManageMenuSlot.h"

#include <optional>

#include "game/core/AppBackButtonManager.h"
#include "game/core/SubScenes.h" // eSUBSCENE
#include "game/core/TutorialService.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h" // VornStoneScreen
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UITweener.h"

namespace game
{
namespace
{
// Tutorial steps the card buttons advance.
constexpr int32_t kStepFormation6 = 33;
constexpr int32_t kStepEnchant4 = 78;
// The trigger tutorial's step at which the stone button advances it.
constexpr int32_t kTriggerStoneStep = 5;
} // namespace

void CardManageSubMenu::Ctor()
{
    m_ContentTwList = TweenList::New();
    // The lobby opens and toggles its menu through the slot; made with the first menu, active or not.
    CardManageMenuSlot::Install(
        [](KestoEngine::ZedaDurerurod* menu, bool flag, bool bImmediate) {
            // The slot passes a general behaviour, so the type is checked here; an object of
            // another class gives null and is ignored.
            if (auto* self = brask::Cast<CardManageSubMenu>(menu))
                self->Open(flag, bImmediate);
        },
        [](KestoEngine::ZedaDurerurod* menu) {
            if (auto* self = brask::Cast<CardManageSubMenu>(menu))
                self->Toggle();
        });
}

void CardManageSubMenu::Open(bool flag, bool bImmediate)
{
    // m_IsShow holds the state asked for, not whether the object is active. It is already false
    // while the closing animation plays, so the menu can be opened again before that ends.
    if (flag == m_IsShow)
        return;
    m_IsShow = flag;
    brask::Ref<KestoEngine::GameObject> self = get_gameObject();
    if (bImmediate)
    {
        self->SetActive(flag);
        return;
    }
    // The first tween reports the end for the whole list, which works because the loop below gives
    // all of them the same duration.
    zunda::UITweener* first =
        m_ContentTwList != nullptr && m_ContentTwList->get_Count() > 0 ? m_ContentTwList->get_Item(0).Get() : nullptr;
    // Opening clears the handler. If the menu is reopened halfway through a close, the old handler
    // would otherwise deactivate it when the opening animation ended.
    if (brask::IsAlive(first))
        first->onFinished = flag ? nullptr : zunda::UITweener::OnFinished::Create(this, "OnCloseFinished");
    // The object has to be active for its tweens to run. On closing it therefore stays active
    // until OnCloseFinished.
    if (flag)
        self->SetActive(true);
    if (m_ContentTwList == nullptr)
        return;
    for (const brask::Ref<zunda::UITweener>& tween : *m_ContentTwList)
    {
        if (!brask::IsAlive(tween.Get()))
            continue;
        // Duration and curve are set anew each time because the same tweens serve both directions;
        // Play(false) runs them backwards.
        tween->duration = flag ? kOpenSeconds : kCloseSeconds;
        tween->method = flag ? zunda::UITweener::Method::BounceIn : zunda::UITweener::Method::EaseOut;
        tween->Play(flag);
        tween->Reset();
    }
}

void CardManageSubMenu::OnCloseFinished(zunda::UITweener* /*tween*/)
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

// A step of 0 means that no tutorial step belongs to the button. Otherwise the tutorial advances
// only if it stands at exactly that step, for example 33 for formation.
void CardManageSubMenu::OpenCardManage(int32_t step, const char* message)
{
    TutorialService& tutorial = TutorialService::Current();
    if (step != 0 && tutorial.IsNormalState(step))
        tutorial.SetNextStep();
    // Queued before the load, so the message is already waiting when the new screen starts and
    // collects its messages.
    MsgOverScenesManager::get_Instance()->PutMsg(brask::String::New(message));
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    SubSceneManager* scenes = SubSceneManager::get_Instance();
    // Without a lobby the sub-scene is still loaded, with null for the anchor and the scene root.
    if (brask::IsAlive(scenes))
        scenes->LoadSubScene(eSUBSCENE::CARDMANAGE, lobby != nullptr ? lobby->get_AnchorTrans() : nullptr, {},
                             lobby != nullptr ? lobby->SceneRoot : nullptr);
    // Hides the menu at once, with no closing animation.
    Open(false, true);
}

void CardManageSubMenu::FormationBtnClick()
{
    OpenCardManage(kStepFormation6, "SelectFormation");
}

void CardManageSubMenu::EnchantBtnClick()
{
    OpenCardManage(kStepEnchant4, "SelectEnchant");
}

// The evolution button opens the upgrade tab: the message has to be the name of a method
// registered by CardManageMain.
void CardManageSubMenu::EvolutionBtnClick()
{
    OpenCardManage(0, "SelectUpgrade");
}

void CardManageSubMenu::SellBtnClick()
{
    OpenCardManage(0, "SelectSell");
}

// The last argument of Open is false while the trigger tutorial is in progress and true otherwise.
// It is worked out before SetNextStep below, so advancing the tutorial cannot change it for this
// call.
void CardManageSubMenu::VornStoneBtnClick()
{
    TutorialService& tutorial = TutorialService::Current();
    if (VornStoneScreen* stones = VornStoneScreen::get_Instance())
        stones->Open(false, nullptr, std::nullopt, false, !tutorial.IsProgressTutorial(eTutorialType::TRIGGER));
    Open(false, true);
    if (tutorial.IsTriggerState(kTriggerStoneStep))
        tutorial.SetNextStep();
}

void CardManageSubMenu::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

// Runs on every way of hiding the menu, immediate or animated, so a hidden menu does not take the
// back key.
void CardManageSubMenu::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

// OnCloseFinished has to be listed, since the first tween calls it by name when a close ends.
void CardManageSubMenu::Register(brask::ClassBuilder<CardManageSubMenu>& c)
{
    using Self = CardManageSubMenu;
    c.Name("", "CardManageSubMenu")
        .Field("m_ContentTwList", &Self::m_ContentTwList)
        .Field("m_IsShow", &Self::m_IsShow, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Open", &Self::Open)
        .Method("Toggle", &Self::Toggle)
        .Method("get_IsShow", &Self::get_IsShow)
        .Method("FormationBtnClick", &Self::FormationBtnClick)
        .Method("EnchantBtnClick", &Self::EnchantBtnClick)
        .Method("EvolutionBtnClick", &Self::EvolutionBtnClick)
        .Method("SellBtnClick", &Self::SellBtnClick)
        .Method("VornStoneBtnClick", &Self::VornStoneBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnCloseFinished", &Self::OnCloseFinished);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCardManageSubMenuClasses()
{
    brask::ClassOf<CardManageSubMenu>();
}
} // namespace game
