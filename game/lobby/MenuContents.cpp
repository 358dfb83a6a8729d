/*
 * Builds the lobby's row of content buttons once, then only refreshes it on later init calls. Each
 * button sends a message named after its content's number to this object, and OnButtonPress starts
 * the game menu attached to the pressed button. Opening and closing play the row's position tween
 * and also add or remove this object at the back button manager, so the two must stay paired.
 */
#include "game/lobby/MenuContents.h"

#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/modes/MenuContent.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/GameMenu.h"
#include "game/modes/MatchButtonInfo.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
// The step of the normal tutorial at which a content button is the next move.
constexpr int32_t kStepMatch4 = 46;

// The game menu of a content button: the class named "GameMenu" followed by the content's name.
BraskClass* GameMenuClass(eCONTENT content)
{
    // Anything but the three named contents gets the PVP menu, so a new content needs its own case
    // here.
    switch (content)
    {
        case eCONTENT::NORMAL: return GameMenuNORMAL::StaticClass();
        case eCONTENT::SPECIAL: return GameMenuSPECIAL::StaticClass();
        case eCONTENT::COLOSSEUM: return GameMenuCOLOSSEUM::StaticClass();
        default: return GameMenuPVP::StaticClass();
    }
}
} // namespace

bool MenuContents::IsCreateContent(eCONTENT eContent)
{
    const int32_t value = static_cast<int32_t>(eContent);
    // The range runs from 0 to PVP inclusive. A value placed after PVP in the enum gets no button
    // until this bound is moved.
    return value >= 0 && value <= static_cast<int32_t>(eCONTENT::PVP);
}

bool MenuContents::IsOpenContent(eCONTENT eContent)
{
    // Every content that gets a button is also open, so the lock flag worked out in init is false
    // for all of them.
    return IsCreateContent(eContent);
}

void MenuContents::init()
{
    // The list doubles as the mark that the row has been built; an empty list counts as built too.
    if (contentButtons != nullptr)
    {
        for (int32_t i = 0; i < contentButtons->get_Count(); ++i)
        {
            brask::Ref<KestoEngine::GameObject> button = contentButtons->get_Item(i);
            // Destroyed buttons stay in the list, so every walk over it has to skip them.
            if (!brask::IsAlive(button.Get()))
                continue;
            // The type is read back from the button itself, because a place in the list need not
            // equal the content's number.
            if (MenuContent* content = button->GetComponent<MenuContent>(); brask::IsAlive(content))
                content->init(!IsOpenContent(content->get_ContentType()), content->get_ContentType());
        }
        setOpen();
        return;
    }
    contentButtons = ObjectList::New();
    float x = c_fStartPosX;
    for (int32_t i = 0; i < static_cast<int32_t>(eCONTENT::MAX); ++i)
    {
        // Skipped contents do not advance x, so the row has no gaps: the third button made stands
        // at c_fStartPosX plus twice c_fContentSize.
        if (!IsCreateContent(static_cast<eCONTENT>(i)) || !brask::IsAlive(contentPrefab.Get()))
            continue;
        brask::Ref<KestoEngine::GameObject> button = zunda::ZundaTools::AddChild(get_gameObject(), contentPrefab.Get());
        button->set_name(brask::String::New("ContentButton_" + std::to_string(i)));
        brask::Ref<KestoEngine::Transform> trans = button->get_transform();
        trans->set_localScale(KestoEngine::Vector3(1, 1, 1));
        trans->set_localPosition(KestoEngine::Vector3(x, c_fPosY, 0));
        zunda::UIButtonMessage* message = button->AddComponent<zunda::UIButtonMessage>();
        // The message goes to this object and not to the button. Content 2 sends
        // "onButtonPress_2", which must exist as a registered method.
        message->target = get_gameObject();
        message->functionName = brask::String::New("onButtonPress_" + std::to_string(i));
        if (zunda::UIDragPanelContents* drag = button->GetComponent<zunda::UIDragPanelContents>(); brask::IsAlive(drag))
            drag->draggablePanel = dragPanel;
        if (MenuContent* content = button->GetComponent<MenuContent>(); brask::IsAlive(content))
            content->init(false, static_cast<eCONTENT>(i));
        // The menu's concrete class depends on the content, so it is added here and not in the
        // shared prefab. OnButtonPress later finds it through the base type GameMenu.
        button->AddComponent(KestoEngine::TypeOfClass(GameMenuClass(static_cast<eCONTENT>(i))));
        contentButtons->Add(button);
        x += c_fContentSize;
    }
    setOpen();
}

void MenuContents::setOpen()
{
    if (contentButtons != nullptr)
        for (int32_t i = 0; i < contentButtons->get_Count(); ++i)
        {
            brask::Ref<KestoEngine::GameObject> button = contentButtons->get_Item(i);
            if (!brask::IsAlive(button.Get()))
                continue;
            brask::Ref<KestoEngine::Transform> group =
                brask::Ref<KestoEngine::Transform>(button->get_transform())->Find(brask::String::New("UnLockGroup"));
            // A button without this group has no match information to reset and is passed over.
            if (group == nullptr)
                continue;
            brask::Ref<MatchButtonInfo> match =
                brask::Ref<KestoEngine::GameObject>(group->get_gameObject())->GetComponentInChildren<MatchButtonInfo>();
            if (match != nullptr)
                match->Reset();
        }
    open(true);
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    // init calls setOpen each time, so this check keeps the object from being added twice.
    if (brask::IsAlive(back) && !back->IsHaveObject(this))
        back->AddObject(this);
}

void MenuContents::setClose()
{
    open(false);
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    // Closing a row that is not registered leaves the manager alone, so setClose may be called
    // repeatedly.
    if (brask::IsAlive(back) && back->IsHaveObject(this))
        back->RemoveObject(this);
}

void MenuContents::open(bool flag)
{
    zunda::TweenPosition* tween = GetComponent<zunda::TweenPosition>();
    // Without a tween nothing slides, but setOpen and setClose still update the back button
    // manager.
    if (!brask::IsAlive(tween))
        return;
    tween->Play(flag);
    tween->Reset();
}

void MenuContents::OnButtonPress(KestoEngine::GameObject* BtnObject)
{
    if (!brask::IsAlive(BtnObject))
        return;
    MenuContent* content = BtnObject->GetComponent<MenuContent>();
    // A locked button, or one without its content, stops here, before the popup menu or the
    // tutorial is touched.
    if (!brask::IsAlive(content) || content->isLock)
        return;
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu))
        menu->SetPopupMenuUnShow(true);
    GameMenu* gameMenu = BtnObject->GetComponent<GameMenu>();
    // The row closes only when SetGameMenu answers true; otherwise it stays open for another
    // choice.
    if (brask::IsAlive(gameMenu) && gameMenu->SetGameMenu(nullptr))
        setClose();
    // The tutorial moves on from this step whatever SetGameMenu answered, and for any unlocked
    // content button.
    if (TutorialService::Current().IsNormalState(kStepMatch4))
        TutorialService::Current().SetNextStep();
}

void MenuContents::AppBackButtonClick()
{
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu))
        menu->onGotoBack();
    // The entry is removed directly and not through setClose, so this method plays no closing
    // tween itself.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
}

void MenuContents::Register(brask::ClassBuilder<MenuContents>& c)
{
    using Self = MenuContents;
    // The onButtonPress names are the ones init builds from the content's number. A content
    // numbered 4 would need its own handler and an entry here.
    c.Name("", "MenuContents")
        .Field("contentPrefab", &Self::contentPrefab)
        .Field("dragPanel", &Self::dragPanel)
        .Field("contentButtons", &Self::contentButtons, BRASK_FIELD_PRIVATE)
        .Method("init", &Self::init)
        .Method("IsCreateContent", &Self::IsCreateContent)
        .Method("IsOpenContent", &Self::IsOpenContent)
        .Method("setOpen", &Self::setOpen)
        .Method("setClose", &Self::setClose)
        .Method("open", &Self::open)
        .Method("onButtonPress_0", &Self::onButtonPress_0)
        .Method("onButtonPress_1", &Self::onButtonPress_1)
        .Method("onButtonPress_2", &Self::onButtonPress_2)
        .Method("onButtonPress_3", &Self::onButtonPress_3)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMenuContentsClasses()
{
    brask::ClassOf<MenuContents>();
}
} // namespace game
