#include "game/lobby/MenuGameList.h"

#include "game/tables/ChaptersRows.gen.h" // Chapter
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UIPanel.h"

namespace game
{
namespace
{
// The grid's expansion (GridExpansion) comes with the game lists; it is reached by name.
void Expansion(KestoEngine::GameObject* grid, const char* step)
{
    if (brask::IsAlive(grid))
        grid->SendMessage(brask::String::New(step), KestoEngine::SendMessageOptions::DontRequireReceiver);
}
} // namespace

void MenuGameList::Start()
{
    brask::Ref<KestoEngine::Transform> own = get_transform();
    KestoEngine::Vector3 pos = own->get_localPosition();
    pos.x = c_fStartPosX;
    own->set_localPosition(pos);
    if (brask::IsAlive(listPanel.Get()))
        listPanelPosition = brask::Ref<KestoEngine::Transform>(listPanel->get_transform())->get_localPosition();
}

void MenuGameList::setOpen()
{
    if (brask::IsAlive(listPanel.Get()))
    {
        if (zunda::UIDraggablePanel* drag = listPanel->GetComponent<zunda::UIDraggablePanel>(); brask::IsAlive(drag))
            drag->ResetPosition();
        brask::Ref<KestoEngine::Transform>(listPanel->get_transform())->set_localPosition(listPanelPosition);
        listPanel->SetActive(false);
    }
    open(true);
}

void MenuGameList::setClose()
{
    open(false);
}

void MenuGameList::open(bool flag)
{
    zunda::TweenPosition* tween = GetComponent<zunda::TweenPosition>();
    if (!brask::IsAlive(tween))
        return;
    if (flag)
        tween->onFinished = zunda::UITweener::OnFinished::Create(this, "AfterOpen");
    else
    {
        tween->onFinished = nullptr;
        Expansion(grid.Get(), "setClose");
    }
    tween->Play(flag);
    tween->Reset();
}

void MenuGameList::AfterOpen(zunda::UITweener* tw)
{
    if (brask::IsAlive(listPanel.Get()))
        listPanel->SetActive(true);
    if (brask::IsAlive(grid.Get()))
        if (zunda::UIGrid* layout = grid->GetComponent<zunda::UIGrid>(); brask::IsAlive(layout))
            layout->Reposition();
    RefreshTweens();
    if (brask::IsAlive(listPanel.Get()))
        if (zunda::UIPanel* clip = listPanel->GetComponent<zunda::UIPanel>(); brask::IsAlive(clip))
            clip->set_clipRange(KestoEngine::Vector4(0, 0, c_fClipWidth, c_fClipHeight));
    Expansion(grid.Get(), "setOpen");
}

void MenuGameList::RefreshTweens()
{
    if (!brask::IsAlive(grid.Get()))
        return;
    brask::Ref<brask::Array<brask::Ref<zunda::UIDragPanelContents>>> rows =
        grid->GetComponentsInChildren<zunda::UIDragPanelContents>(false);
    for (uintptr_t i = 0; rows != nullptr && i < rows->Length(); ++i)
    {
        zunda::UIDragPanelContents* row = (*rows)[i].Get();
        if (!brask::IsAlive(row))
            continue;
        zunda::TweenPosition* tween = row->GetComponent<zunda::TweenPosition>();
        if (!brask::IsAlive(tween))
            continue;
        const KestoEngine::Vector3 at = brask::Ref<KestoEngine::Transform>(row->get_transform())->get_localPosition();
        tween->from.y = at.y;
        tween->from.z = at.z;
        tween->to.y = at.y;
        tween->to.z = at.z;
        tween->delay = c_fRowDelay * static_cast<float>(i);
    }
}

void MenuGameList::Register(brask::ClassBuilder<MenuGameList>& c)
{
    using Self = MenuGameList;
    c.Name("", "MenuGameList")
        .Field("mainImage", &Self::mainImage)
        .Field("titleBg", &Self::titleBg)
        .Field("name", &Self::name)
        .Field("text", &Self::text)
        .Field("listItemPrefab", &Self::listItemPrefab)
        .Field("listPanel", &Self::listPanel)
        .Field("grid", &Self::grid)
        .Field("mGameType", &Self::mGameType)
        .Field("mChapter", &Self::mChapter)
        .Field("mItemObjs", &Self::mItemObjs)
        .Field("listPanelPosition", &Self::listPanelPosition)
        .Method("Start", &Self::Start)
        .Method("setOpen", &Self::setOpen)
        .Method("setClose", &Self::setClose)
        .Method("open", &Self::open)
        .Method("AfterOpen", &Self::AfterOpen)
        .Method("RefreshTweens", &Self::RefreshTweens);
}
BRASK_REGISTER_AT_STARTUP(MenuGameList)
} // namespace game

BRASK_ENUM_REGISTER(game::GameContentType)
{
    c.Name("", "GameContentType").EnumOf<int32_t>();
}
