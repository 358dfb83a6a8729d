/*
 * Helpers for lists shown page by page, which keep no state of their own: the caller passes in the
 * panel, the page numbers and the object that receives the callbacks. WirePagePanel connects the
 * end of a drag and of a fade to the owner, SwipeStep turns the dragged distance into a page step,
 * and PlayPageTurn animates the change. The sort and filter helpers find their parts by child name
 * or component and skip those that are absent.
 */
#include "game/ui-widgets/controls/PagedListParts.h"

#include <cmath>

#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"

namespace game::pagedlist
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

GameObject* ObjectOf(Transform* t)
{
    return t != nullptr ? static_cast<GameObject*>(t->get_gameObject()) : nullptr;
}

// A null parent gives null, so calls can be nested without a check between them.
GameObject* ChildObject(GameObject* parent, const char* name)
{
    if (!brask::IsAlive(parent))
        return nullptr;
    brask::Ref<Transform> found = brask::Ref<Transform>(parent->get_transform())->Find(S(name));
    return ObjectOf(found.Get());
}
} // namespace

void WirePagePanel(zunda::UIDraggablePanel* panel, brask::Object* owner, const char* dragMethod, const char* fadeMethod)
{
    if (!brask::IsAlive(panel))
        return;
    panel->onDragFinished = zunda::UIDraggablePanel::OnDragFinished::Create(owner, dragMethod);
    if (zunda::TweenAlpha* fade = brask::Ref<GameObject>(panel->get_gameObject())->GetComponent<zunda::TweenAlpha>())
        fade->onFinished = zunda::UITweener::OnFinished::Create(owner, fadeMethod);
}

void PlayPageTurn(zunda::UIDraggablePanel* panel, int32_t diff)
{
    if (!brask::IsAlive(panel))
        return;
    brask::Ref<GameObject> panelObj = panel->get_gameObject();
    if (zunda::TweenPosition* slide = panelObj->GetComponent<zunda::TweenPosition>())
    {
        // Only the size of the stored start is reused, as its sign may come from the previous
        // turn: -300 becomes 300 for a diff of 1 and -300 for -1. The result is written back, so
        // diff should be 1 or -1; a 0 would wipe out the distance for later turns too.
        slide->from.x = static_cast<float>(diff) * std::fabs(slide->from.x);
        slide->Play(true);
        slide->Reset();
    }
    if (zunda::TweenAlpha* fade = panelObj->GetComponent<zunda::TweenAlpha>())
    {
        fade->Play(true);
        fade->Reset();
    }
}

int32_t SwipeStep(zunda::UIDraggablePanel* panel, int32_t curPage, int32_t maxPage, float distance)
{
    if (!brask::IsAlive(panel))
        return 0;
    // Measured from the panel's origin, so a drag to the left is negative. With a distance of 100,
    // a panel at -120 from its origin on page 1 of 3 gives 1; at +120 it gives 0, because pages
    // count from 1 and none comes before.
    const float dx = brask::Ref<Transform>(panel->get_transform())->get_localPosition().x - panel->get_OriginPos().x;
    if (std::fabs(dx) <= distance)
        return 0;
    if (dx < 0.0f && curPage < maxPage)
        return 1;
    if (dx > 0.0f && curPage > 1)
        return -1;
    return 0;
}

void LabelSortOptions(GameObject* listObj, const std::string& title, const char* const* names, const std::string* texts,
                      int32_t count)
{
    GameObject* listBox = ChildObject(listObj, "ListBox");
    if (listBox == nullptr)
        return;
    // The list is hidden until opened, so its title label is looked for among hidden objects too.
    if (GameObject* titleObj = ChildObject(listBox, "TitleLabel"))
        if (brask::Ref<brask::Array<brask::Ref<zunda::UILabel>>> labels =
                titleObj->GetComponentsInChildren<zunda::UILabel>(true);
            labels->Length() > 0)
            (*labels)[0]->set_text(S(title));
    // Both arrays need at least count entries, and names[i] belongs with texts[i].
    for (int32_t i = 0; i < count; ++i)
        if (GameObject* label = ChildObject(ChildObject(listBox, names[i]), "Label"))
            if (zunda::UILabel* text = label->GetComponent<zunda::UILabel>())
                text->set_text(S(texts[i]));
}

void MarkSortOptions(GameObject* listObj, const std::string& current, KestoEngine::Color selected)
{
    if (!brask::IsAlive(listObj))
        return;
    // Options are recognised by their button message, and the object's name is the key compared
    // with the current choice.
    brask::Ref<brask::Array<brask::Ref<zunda::UIButtonMessage>>> options =
        listObj->GetComponentsInChildren<zunda::UIButtonMessage>(true);
    for (int32_t i = 0; i < static_cast<int32_t>(options->Length()); ++i)
    {
        brask::Ref<GameObject> option = (*options)[i]->get_gameObject();
        const std::string name = brask::Ref<brask::String>(option->get_name())->ToUTF8();
        // The close button carries a button message too but is no option, so its look is left
        // alone.
        if (name == "CloseBtn")
            continue;
        const bool chosen = name == current;
        if (GameObject* on = ChildObject(option.Get(), "OnCtrls"))
            on->SetActive(chosen);
        if (GameObject* label = ChildObject(option.Get(), "Label"))
        {
            brask::Ref<brask::Array<brask::Ref<zunda::UIWidget>>> widgets =
                label->GetComponentsInChildren<zunda::UIWidget>(true);
            // Options not chosen are set back to white, which clears the colour of an earlier
            // choice.
            for (int32_t w = 0; w < static_cast<int32_t>(widgets->Length()); ++w)
                (*widgets)[w]->set_color(chosen ? selected : KestoEngine::Color::white());
        }
    }
}

void SetFilterBoxEnabled(zunda::UICheckbox* box, bool enabled)
{
    if (!brask::IsAlive(box))
        return;
    // Only the button on the box's object is switched; the checked state is not touched.
    if (zunda::UIButton* button = brask::Ref<GameObject>(box->get_gameObject())->GetComponent<zunda::UIButton>())
        button->set_isEnabled(enabled);
}

void AimEntryMessages(GameObject* entry, GameObject* list)
{
    if (!brask::IsAlive(entry))
        return;
    // Tap and long press are separate components, and an entry may have either, both or neither.
    if (zunda::UIButtonMessage* tap = entry->GetComponent<zunda::UIButtonMessage>())
        tap->target = list;
    if (UIButtonMessageForLongPress* press = entry->GetComponent<UIButtonMessageForLongPress>())
        press->target = list;
}
} // namespace game::pagedlist
