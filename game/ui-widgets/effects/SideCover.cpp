/*
 * Holds two small interface components: one shows or hides a pair of frames once at start
 * according to the device generation, the other enters itself with the back-button manager while
 * it is enabled and leaves when disabled.
 */
#include "game/ui-widgets/effects/SideCover.h"

#include "game/core/AppBackButtonManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h" // iPhone.generation

namespace game
{
namespace
{
// The generations whose name begins with "iPad".
bool IsIPad(KestoEngine::iPhoneGeneration g)
{
    using G = KestoEngine::iPhoneGeneration;
    // A generation not listed here falls to the default and counts as no iPad, so its frames are
    // hidden. A newly added iPad value needs its own case.
    switch (g)
    {
        case G::iPad1Gen:
        case G::iPad2Gen:
        case G::iPad3Gen:
        case G::iPad4Gen:
        case G::iPad5Gen:
        case G::iPadMini1Gen:
        case G::iPadMini2Gen:
        case G::iPadMini3Gen:
        case G::iPadAir2:
        case G::iPadUnknown: return true;
        default: return false;
    }
}

// A frame that is not assigned is skipped, so a prefab may have just one of the two.
void Show(KestoEngine::GameObject* frame, bool shown)
{
    if (frame != nullptr)
        frame->SetActive(shown);
}
} // namespace

void SideCover::Start()
{
    const bool iPad = IsIPad(KestoEngine::iPhone::get_generation());
    Show(topFrame.Get(), iPad);
    Show(botFrame.Get(), iPad);
}

void SideCover::Register(brask::ClassBuilder<SideCover>& c)
{
    c.Name("", "SideCover")
        .Field("topFrame", &SideCover::topFrame)
        .Field("botFrame", &SideCover::botFrame)
        .Method("Start", &SideCover::Start);
}

void SortOptionPanel::OnEnable()
{
    // Adding and removing are paired through OnEnable and OnDisable. Without a manager instance
    // both are skipped, and the panel works without the back key.
    if (AppBackButtonManager* manager = AppBackButtonManager::get_Instance())
        manager->AddObject(this);
}

void SortOptionPanel::OnDisable()
{
    if (AppBackButtonManager* manager = AppBackButtonManager::get_Instance())
        manager->RemoveObject(this);
}

void SortOptionPanel::AppBackButtonClick()
{
    // The object is deactivated, not destroyed, so the panel can be shown again and then enters
    // the manager anew.
    get_gameObject()->SetActive(false);
}

void SortOptionPanel::Register(brask::ClassBuilder<SortOptionPanel>& c)
{
    c.Name("", "SortOptionPanel")
        .Method("OnEnable", &SortOptionPanel::OnEnable)
        .Method("OnDisable", &SortOptionPanel::OnDisable)
        .Method("AppBackButtonClick", &SortOptionPanel::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSideCoverClasses()
{
    brask::ClassOf<SideCover>();
    brask::ClassOf<SortOptionPanel>();
}
} // namespace game
