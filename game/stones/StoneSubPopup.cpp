/*
 * Ties a popup's enabled state to its place among the back-key handlers and gives the key two ways
 * to close: StoneSubPopup switches its own object off, while DefinitePopup hands the close to the
 * enchant popup. Switching the object off brings OnDisable with it, so the close needs no removal
 * of its own.
 */
#include "game/stones/StoneSubPopup.h"

#include "game/core/AppBackButtonManager.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
void StoneSubPopup::OnEnable()
{
    // Without a manager the popup still opens; it just isn't added for the back key.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void StoneSubPopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

void StoneSubPopup::AppBackButtonClick()
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

void DefinitePopup::AppBackButtonClick()
{
    // CloseDefPopup plays the slide backwards and the object goes off only when that ends, so a
    // SetActive(false) here would cut the slide short.
    if (brask::IsAlive(m_VSEnchantPopupUI.Get()))
        m_VSEnchantPopupUI->CloseDefPopup();
}

void StoneSubPopup::Register(brask::ClassBuilder<StoneSubPopup>& c)
{
    c.Name("", "StoneSubPopup")
        .Method("OnEnable", &StoneSubPopup::OnEnable)
        .Method("OnDisable", &StoneSubPopup::OnDisable)
        .Method("AppBackButtonClick", &StoneSubPopup::AppBackButtonClick);
}

void OptRefresh::Register(brask::ClassBuilder<OptRefresh>& c)
{
    c.Name("", "OptRefresh");
}

void OptSelect::Register(brask::ClassBuilder<OptSelect>& c)
{
    c.Name("", "OptSelect");
}

void DefiniteInfoPopup::Register(brask::ClassBuilder<DefiniteInfoPopup>& c)
{
    c.Name("", "DefiniteInfoPopup");
}

void DefinitePopup::Register(brask::ClassBuilder<DefinitePopup>& c)
{
    // OnEnable and OnDisable stay with the base's registration.
    c.Name("", "DefinitePopup")
        .Field("m_VSEnchantPopupUI", &DefinitePopup::m_VSEnchantPopupUI)
        .Method("AppBackButtonClick", &DefinitePopup::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterStoneSubPopupClasses()
{
    brask::ClassOf<StoneSubPopup>();
    brask::ClassOf<OptRefresh>();
    brask::ClassOf<OptSelect>();
    brask::ClassOf<DefiniteInfoPopup>();
    brask::ClassOf<DefinitePopup>();
}
} // namespace game
