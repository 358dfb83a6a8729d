#pragma once
// The parts that the game's paged lists (the card list, the stone list) share: a page panel that
// the player turns with buttons or by dragging (the page comes in from the side it was turned to
// and fades in, then the panel returns to its origin), the choice list of sort keys (the chosen key
// marked), the filter boxes whose buttons are enabled or disabled by category, and the entries
// whose click and long-press messages go to the list.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "scripting-api/math/Shapes.h" // Color

namespace KestoEngine
{
class GameObject;
}
namespace brask
{
class Object;
}
namespace zunda
{
class UICheckbox;
class UIDraggablePanel;
} // namespace zunda

namespace game::pagedlist
{
// The panel's drag end goes to `owner`'s `dragMethod`, the end of its fade to `fadeMethod`.
void WirePagePanel(zunda::UIDraggablePanel* panel, brask::Object* owner, const char* dragMethod,
                   const char* fadeMethod);
// After the page changed by `diff`: the panel's TweenPosition starts at diff * |start x| and plays
// forward from its start, its TweenAlpha plays forward from its start.
void PlayPageTurn(zunda::UIDraggablePanel* panel, int32_t diff);
// The page step a finished drag asks for: +1 for a drag left further than `distance` when a later
// page exists, -1 for one right when an earlier page exists, else 0 (the caller then returns the
// panel to its origin).
int32_t SwipeStep(zunda::UIDraggablePanel* panel, int32_t curPage, int32_t maxPage, float distance);
// The choice list's "ListBox": its "TitleLabel" shows `title`, each child named names[i] shows
// texts[i] in its "Label" (when it has one).
void LabelSortOptions(KestoEngine::GameObject* listObj, const std::string& title, const char* const* names,
                      const std::string* texts, int32_t count);
// Every option button of the choice list but "CloseBtn": its "OnCtrls" is shown and the widgets
// under its "Label" are coloured `selected` exactly for the option named `current`, white otherwise.
void MarkSortOptions(KestoEngine::GameObject* listObj, const std::string& current, KestoEngine::Color selected);
// The box's button (on the box's object) is enabled or disabled.
void SetFilterBoxEnabled(zunda::UICheckbox* box, bool enabled);
// The filter box of a category (0 all, 1 to 5 the elements fire to darkness, 6 the list's own
// kind) of any list with the seven box fields; none for another value.
template <class List> zunda::UICheckbox* FilterBox(List* list, int32_t category)
{
    switch (category)
    {
        case 0: return list->m_AllFilterBtn.Get();
        case 1: return list->m_FireFilterBtn.Get();
        case 2: return list->m_ElectricFilterBtn.Get();
        case 3: return list->m_WindFilterBtn.Get();
        case 4: return list->m_LightFilterBtn.Get();
        case 5: return list->m_DarknessFilterBtn.Get();
        case 6: return list->m_MnFilterBtn.Get();
        default: return nullptr;
    }
}
// Each of the seven boxes' buttons is enabled when its category is listed and `bEnable` holds, or
// when it is not listed and `bEnable` does not; disabled otherwise.
template <class List, class E> void EnableFilterBoxes(List* list, bool bEnable, std::initializer_list<E> categories)
{
    for (int32_t i = 0; i <= 6; ++i)
    {
        bool listed = false;
        for (E c : categories)
            listed = listed || static_cast<int32_t>(c) == i;
        SetFilterBoxEnabled(FilterBox(list, i), listed ? bEnable : !bEnable);
    }
}
// The entry's click (UIButtonMessage) and long-press messages go to `list`.
void AimEntryMessages(KestoEngine::GameObject* entry, KestoEngine::GameObject* list);
} // namespace game::pagedlist
