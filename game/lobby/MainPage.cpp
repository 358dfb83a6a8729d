#include "game/lobby/MainPage.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenPosition.h"

namespace game
{
namespace
{
void Show(KestoEngine::GameObject* page, bool show)
{
    if (brask::IsAlive(page))
        page->SetActive(show);
}
} // namespace

void MainPage::Start()
{
    Show(page1.Get(), false);
    Show(page2.Get(), false);
    Show(page3.Get(), false);
}

void MainPage::setPage(int32_t page)
{
    Start();
    if (page == 0)
        Show(page1.Get(), true);
    else if (page == 1)
        Show(page2.Get(), true);
    else
        Show(page3.Get(), true);
}

void MainPage::SetShow(bool bShow)
{
    if (!brask::IsAlive(TwPos.Get()))
        return;
    TwPos->Play(bShow);
    TwPos->Reset();
}

void MainPage::Register(brask::ClassBuilder<MainPage>& c)
{
    using Self = MainPage;
    c.Name("", "MainPage")
        .Field("TwPos", &Self::TwPos)
        .Field("page1", &Self::page1)
        .Field("page2", &Self::page2)
        .Field("page3", &Self::page3)
        .Method("Start", &Self::Start)
        .Method("setPage", &Self::setPage)
        .Method("SetShow", &Self::SetShow);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMainPageClasses()
{
    brask::ClassOf<MainPage>();
}
} // namespace game
