/*
 * Turns a drag of the page strip into a page change and keeps input blocked while the strip moves.
 * The end of a drag locks the panel, lets the grid pick the object to settle on, and reads the new
 * page number from that object's name. A changed page is passed on to the menu, and the lock then
 * lasts until the spring's callback. setPage is the direct route: it moves the strip and the
 * stored page without calling the menu.
 */
#include "game/lobby/MainBackground.h"

#include <string>

#include "game/core/GameActions.h"
#include "game/lobby/MenuMain.h"
#include "game/ui-widgets/controls/UIGridExt.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"

namespace game
{
namespace
{
// The method is found by its name and a parameter count of 0, so the string passed in must match a
// parameterless method of the target's class.
System::Action* ActionOf(brask::Object* target, const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), target, brask_class_get_method_from_name(target->GetClass(), method, 0)));
}
} // namespace

void MainBackground::set_isLock(bool value)
{
    if (m_IsLock == value)
        return;
    m_IsLock = value;
    if (zunda::UIDraggablePanel* panel = GetComponent<zunda::UIDraggablePanel>(); brask::IsAlive(panel))
        panel->set_enabled(!value);
}

KestoEngine::GameObject* MainBackground::ContentOf(int32_t _page)
{
    // A missing list, a negative page or one past the end gives null, so callers may pass a page
    // number unchecked.
    if (m_ContentObjs == nullptr || _page < 0 || _page >= m_ContentObjs->get_Count())
        return nullptr;
    return m_ContentObjs->get_Item(_page).Get();
}

void MainBackground::Start()
{
    setPage(page, false);
    if (zunda::UIDraggablePanel* panel = GetComponent<zunda::UIDraggablePanel>(); brask::IsAlive(panel))
        panel->onDragFinished = zunda::UIDraggablePanel::OnDragFinished::Create(this, "OnDragFinished");
}

void MainBackground::setPage(int32_t _page, bool bSpring)
{
    // Stored without the same-page test of OnAfterChangePage, so asking for the current page again
    // still refocuses the grid.
    page = _page;
    if (m_ScreenCoverObj != nullptr)
        m_ScreenCoverObj->SetActive(true);
    UIGridExt::SetFocus(m_Grid.Get(), ContentOf(_page), bSpring, ActionOf(this, "OnSpringFinished"));
}

void MainBackground::OnDragFinished()
{
    // Locked before the grid starts settling, so no second drag can begin while page is still the
    // old value.
    set_isLock(true);
    if (m_ScreenCoverObj != nullptr)
        m_ScreenCoverObj->SetActive(true);
    AdjustCriterionInfo* criterion = AdjustCriterionInfo::New(ContentOf(page), c_BaseDistForMove, false, false);
    brask::Ref<KestoEngine::GameObject> settled =
        UIGridExt::Adjust(m_Grid.Get(), true, criterion, GameObjectAction::Create(this, "OnAdjustFinished"));
    if (settled == nullptr)
    {
        set_isLock(false);
        return;
    }
    // The name carries the page number: "2" gives page 2. With a name that does not parse, newPage
    // keeps the current page, and the switch below then reports no change.
    const std::string name = brask::Ref<brask::String>(settled->get_name())->ToUTF8();
    int32_t newPage = page;
    try
    {
        newPage = std::stoi(name);
    }
    catch (const std::exception&)
    {
        KestoEngine::Debug::LogError(brask::String::New("MainBackground: the page object \"" + name +
                                                        "\" is not named by a page number; the page stays"),
                                     this);
    }
    // False means the strip settled on the page it came from, so dragging is allowed again at
    // once. After a real change the lock stays until OnSpringFinished.
    if (!OnAfterChangePage(newPage))
        set_isLock(false);
}

bool MainBackground::OnAfterChangePage(int32_t _page, const PageLoadComplete& _SubSceneLoadCompleteFunc)
{
    if (_page == page)
        return false;
    brask::Ref<MenuMain> menu = MenuMain::instance.Get();
    // Needs the old page number, so it has to run before page is overwritten.
    if (menu != nullptr)
        menu->closeMenu(static_cast<eMAINPAGE>(page));
    page = _page;
    if (menu != nullptr)
    {
        menu->movePage(static_cast<eMAINPAGE>(_page), _SubSceneLoadCompleteFunc, false);
        menu->ShopSubMenuOpen(false);
        menu->SetPopupMenuUnShow(true);
    }
    return true;
}

void MainBackground::OnSpringFinished()
{
    // Shared end of both routes; after setPage, which takes no lock itself, this call does nothing
    // if the strip was not locked.
    set_isLock(false);
    if (m_ScreenCoverObj != nullptr)
        m_ScreenCoverObj->SetActive(false);
}

void MainBackground::Register(brask::ClassBuilder<MainBackground>& c)
{
    using Self = MainBackground;
    c.Name("", "MainBackground")
        .Field("m_Grid", &Self::m_Grid)
        .Field("m_ContentObjs", &Self::m_ContentObjs)
        .Field("m_ScreenCoverObj", &Self::m_ScreenCoverObj)
        .Field("page", &Self::page)
        .Field("m_IsLock", &Self::m_IsLock, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_isLock", &Self::get_isLock)
        .Method("set_isLock", &Self::set_isLock)
        .Method("Start", &Self::Start)
        .Method("setPage", &Self::setPage)
        .Method("OnDragFinished", &Self::OnDragFinished)
        .Method("OnSpringFinished", &Self::OnSpringFinished)
        .Method("OnAdjustFinished", &Self::OnAdjustFinished);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMainBackgroundClasses()
{
    brask::ClassOf<MainBackground>();
}
} // namespace game
