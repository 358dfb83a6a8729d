/*
 * Keeps a fixed row of icon objects in step with the front of the player's buff list.
 * UpdateMainBuffItemList rebuilds the row, and UpdateBuffItemRemainTime only renews the times on
 * it. Both pair icon i with buff i and stop at ShownCount, so the rebuild must run after the list
 * changes for icons and times to belong together.
 */
#include "game/lobby/CMainBuffItemList.h"

#include <algorithm>

#include "game/ui-widgets/boxes/MainBuffItem.h"
#include "game/player/PlayerAssetManager.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
// The icon object at `i`, or null when the row has none there.
KestoEngine::GameObject* IconAt(CMainBuffItemList::ItemArray* icons, int32_t i)
{
    // The array is a registered field and may be shorter than the row, so its length is checked on
    // each access.
    if (icons == nullptr || i >= static_cast<int32_t>(icons->Length()))
        return nullptr;
    KestoEngine::GameObject* icon = (*icons)[i].Get();
    return brask::IsAlive(icon) ? icon : nullptr;
}

// Accepts null, so the result of IconAt can be passed straight in.
MainBuffItem* ItemOn(KestoEngine::GameObject* icon)
{
    MainBuffItem* item = icon != nullptr ? icon->GetComponent<MainBuffItem>() : nullptr;
    return brask::IsAlive(item) ? item : nullptr;
}

int32_t ShownCount()
{
    // Six held buffs give 4, two give 2, none gives 0; the result is a valid bound for both the
    // buff list and the row.
    const auto held = static_cast<int32_t>(PlayerAssetManager::get_Instance().BuffList.size());
    return std::min(held, CMainBuffItemList::c_nMaxBuffCount);
}
} // namespace

void CMainBuffItemList::Ctor()
{
    arBuffItem = ItemArray::New(c_nMaxBuffCount);
}

void CMainBuffItemList::UpdateMainBuffItemList()
{
    // Every icon is hidden first, so a shorter list leaves no old icon behind: with two buffs,
    // icons 2 and 3 stay hidden.
    for (int32_t i = 0; i < c_nMaxBuffCount; ++i)
        if (KestoEngine::GameObject* icon = IconAt(arBuffItem.Get(), i))
            icon->SetActive(false);
    const std::vector<BasicBuffInfo>& buffs = PlayerAssetManager::get_Instance().BuffList;
    for (int32_t i = 0; i < ShownCount(); ++i)
    {
        KestoEngine::GameObject* icon = IconAt(arBuffItem.Get(), i);
        if (icon == nullptr)
            continue;
        icon->SetActive(true);
        if (MainBuffItem* item = ItemOn(icon))
            item->CreateBuffItem(&buffs[static_cast<size_t>(i)]);
    }
}

void CMainBuffItemList::UpdateBuffItemRemainTime()
{
    const std::vector<BasicBuffInfo>& buffs = PlayerAssetManager::get_Instance().BuffList;
    // The clock is read once, so all icons count from the same instant. A buff whose end has
    // passed gives a negative span.
    const System::DateTime now = System::DateTime::get_Now();
    for (int32_t i = 0; i < ShownCount(); ++i)
        if (MainBuffItem* item = ItemOn(IconAt(arBuffItem.Get(), i)))
            item->UpdateRemainTime(buffs[static_cast<size_t>(i)].EndTime - now);
}

void CMainBuffItemList::Register(brask::ClassBuilder<CMainBuffItemList>& c)
{
    using Self = CMainBuffItemList;
    c.Name("", "CMainBuffItemList")
        .Constructor(&Self::Ctor)
        .Field("arBuffItem", &Self::arBuffItem)
        .Method("UpdateBuffItemRemainTime", &Self::UpdateBuffItemRemainTime)
        .Method("UpdateMainBuffItemList", &Self::UpdateMainBuffItemList);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCMainBuffItemListClasses()
{
    brask::ClassOf<CMainBuffItemList>();
}
} // namespace game
