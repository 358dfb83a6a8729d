/*
 * Creates the guide arrow at most once while it lives, and shows or hides it on request.
 * CreateBattleInfoArrow checks the player's state, makes the object, hangs it on the home page's
 * content and lets the installed PlaceArrow position it. Both public steps share
 * BattleArrowObject: creation fills it, and SetActiveBattleInfoArrow does nothing until then. Each
 * missing piece of the scene ends the work early instead of raising.
 */
#include "game/lobby/BeginnerManager.h"

#include "game/core/ResourceCopies.h"
#include "game/core/TutorialService.h"
#include "game/lobby/MainBackground.h"
#include "game/lobby/MenuMain.h"
#include "game/player/PlayerAssetManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIPauseSpriteAnimation.h"

namespace game
{
namespace
{
// The strip's content object of the home page, or null.
KestoEngine::GameObject* HomeContent()
{
    MenuMain* menu = MenuMain::instance.Get();
    if (!brask::IsAlive(menu) || !brask::IsAlive(menu->background.Get()))
        return nullptr;
    MainBackground* strip = menu->background->GetComponent<MainBackground>();
    constexpr int32_t kHomePage = 1;
    // The home page is entry 1, so the list needs at least two entries; with one entry the result
    // is null.
    if (!brask::IsAlive(strip) || strip->m_ContentObjs == nullptr || strip->m_ContentObjs->get_Count() <= kHomePage)
        return nullptr;
    KestoEngine::GameObject* content = strip->m_ContentObjs->get_Item(kHomePage).Get();
    return brask::IsAlive(content) ? content : nullptr;
}
} // namespace

bool BeginnerManager::get_Beginner()
{
    // The bound is exclusive: home level 4 is a beginner, 5 is not.
    return PlayerAssetManager::get_Instance().AssetInfo().HomeLv < BeginnerLevel;
}

void BeginnerManager::CreateBattleInfoArrow()
{
    // A living arrow stops a second one from being made; one destroyed with its scene fails
    // IsAlive and is replaced.
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL) || !get_Beginner() ||
        brask::IsAlive(BattleArrowObject.Get()))
        return;
    // Without the prefab (a build without the tutorial's resources) a plain arrow object stands
    // in its place, so the page still shows and hides it.
    brask::Ref<KestoEngine::GameObject> arrow = InstantiateResourceOrNull(kArrowPrefab);
    if (arrow == nullptr)
        arrow = KestoEngine::GameObject::New(brask::String::New(kArrowName));
    arrow->set_name(brask::String::New(kArrowName));
    // Stored before the early returns below, so the arrow can be shown and hidden even when it got
    // no parent or position.
    BattleArrowObject = arrow;
    KestoEngine::GameObject* content = HomeContent();
    if (content == nullptr)
        return;
    brask::Ref<KestoEngine::Transform> own = arrow->get_transform();
    brask::Ref<KestoEngine::Transform> parent = content->get_transform();
    own->set_parent(parent.Get());
    // Local scale is relative to the parent, so it is set once the parent is in place.
    own->set_localScale(KestoEngine::Vector3(1.0f, 1.0f, 1.0f));
    brask::Ref<KestoEngine::Transform> button = parent->Find(brask::String::New("MainPageCtrls/BtnDirectLeague"));
    if (button == nullptr || PlaceArrow == nullptr)
        return;
    // Only x and y come from the button: a button at (120, -40, 0) puts the arrow at (120, -40,
    // 5).
    const KestoEngine::Vector3 at = button->get_localPosition();
    PlaceArrow(arrow.Get(), KestoEngine::Vector3(at.x, at.y, 5.0f), 0.0f);
}

void BeginnerManager::SetActiveBattleInfoArrow(bool bActive)
{
    KestoEngine::GameObject* arrow = BattleArrowObject.Get();
    if (!brask::IsAlive(arrow))
        return;
    arrow->SetActive(bActive);
    if (!bActive)
        return;
    // Reached only when showing, after activation; hiding has returned above and leaves the
    // animation alone.
    if (zunda::UIPauseSpriteAnimation* animation = arrow->GetComponentInChildren<zunda::UIPauseSpriteAnimation>();
        brask::IsAlive(animation))
        animation->Reset();
}

void BeginnerManager::Register(brask::ClassBuilder<BeginnerManager>& c)
{
    using Self = BeginnerManager;
    c.Name("", "BeginnerManager")
        .Field("BattleArrowObject", &Self::BattleArrowObject)
        .Method("get_Beginner", &Self::get_Beginner)
        .Method("Initialize", &Self::Initialize)
        .Method("CreateBattleInfoArrow", &Self::CreateBattleInfoArrow)
        .Method("SetActiveBattleInfoArrow", &Self::SetActiveBattleInfoArrow);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterBeginnerManagerClasses()
{
    brask::ClassOf<BeginnerManager>();
}
} // namespace game
