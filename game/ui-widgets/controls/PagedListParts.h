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
// Whether `category` is among `categories`.
template <class E> bool Listed(E category, std::initializer_list<E> categories)
{
    for (E c : categories)
        if (c == category)
            return true;
    return false;
}
// The entry's click (UIButtonMessage) and long-press messages go to `list`.
void AimEntryMessages(KestoEngine::GameObject* entry, KestoEngine::GameObject* list);
} // namespace game::pagedlist
