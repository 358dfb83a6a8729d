/*
 * Opens the panel through its base class, then switches on the backdrop object if one is assigned
 * to ParentBG.
 */
#include "game/modes/SubContentsMenuBackground.h"

#include "scripting-api/gameobjects/Transform.h"

namespace game
{
void SubContentsMenuBackground::setOpen()
{
    // The base class opens first, so the backdrop is switched on after that step; with no ParentBG
    // the panel just opens.
    SimpleComeOutBehaviour::setOpen();
    if (ParentBG != nullptr)
        brask::Ref<KestoEngine::GameObject>(ParentBG->get_gameObject())->SetActive(true);
}

void SubContentsMenuBackground::Register(brask::ClassBuilder<SubContentsMenuBackground>& c)
{
    c.Name("", "SubContentsMenuBackground")
        .Field("ParentBG", &SubContentsMenuBackground::ParentBG)
        .Method("setOpen", &SubContentsMenuBackground::setOpen);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSubContentsMenuBackgroundClasses()
{
    brask::ClassOf<SubContentsMenuBackground>();
}
} // namespace game
