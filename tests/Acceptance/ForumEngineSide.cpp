/*
 * Opens the character forum from the card detail and turns its table into lines of text. Both
 * steps start from the box manager, which holds the detail and the forum popup. The detail has to
 * be showing for the tap; the rows can then be polled until the posts have arrived.
 */
#include "tests/Acceptance/ForumEngineSide.h"

#include <algorithm>

#include "game/social/BBSData.h"
#include "game/ui-widgets/boxes/ForumListItem.h"
#include "game/ui-widgets/boxes/ForumPanel.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/BattleSceneLoad.h" // TapButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UITable.h"

namespace forumaccept
{
namespace
{
std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}
} // namespace

bool TapForumButton()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes) || !brask::IsAlive(boxes->CardInfoPopup.Get()))
        return false;
    // Inactive objects are left out, so a hidden forum button is not tapped.
    brask::Ref<brask::Array<brask::Ref<zunda::UIButtonMessage>>> buttons =
        boxes->CardInfoPopup->get_transform()->GetComponentsInChildren<zunda::UIButtonMessage>(false);
    for (uintptr_t i = 0; buttons != nullptr && i < buttons->Length(); ++i)
    {
        zunda::UIButtonMessage* button = (*buttons)[i].Get();
        // The button is recognised by the handler it calls, not by its object name or label.
        if (Text(button->functionName.Get()) != "OnClickCharForumBtn")
            continue;
        return battleaccept::TapButton(button->get_transform());
    }
    return false;
}

std::vector<std::string> ForumRows()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    game::ForumPanel* forum = brask::IsAlive(boxes) ? boxes->CharForumPopup.Get() : nullptr;
    if (!brask::IsAlive(forum) || !forum->get_gameObject()->get_activeInHierarchy())
        return {"hidden"};
    std::vector<std::string> rows;
    KestoEngine::Transform* table = forum->m_DragTable->get_transform();
    for (int32_t i = 0; i < table->get_childCount(); ++i)
    {
        brask::Ref<KestoEngine::Transform> child = table->GetChild(i);
        game::ForumListItem* item = child->get_gameObject()->GetComponent<game::ForumListItem>();
        game::BBSData* r = item != nullptr ? item->get_BBSData() : nullptr;
        // Table children that carry no post data are skipped.
        if (r == nullptr)
            continue;
        // The kinds are indexed by DataType, so their order must match its values 0 to 3. An
        // object "02" of type 1 gives "02 post Fast on the wing."
        static const char* const kinds[] = {"best ", "post ", "more ", "none "};
        rows.push_back(Text(child->get_gameObject()->get_name()) + " " + kinds[r->DataType] + Text(r->Message.Get()));
    }
    // Sorting puts the rows in object-name order, whatever their order in the table. The "shown"
    // line goes in afterwards, because sorted with the others it would land behind names that
    // start with digits.
    std::sort(rows.begin(), rows.end());
    rows.insert(rows.begin(), "shown " + std::to_string(forum->m_CharID));
    return rows;
}
} // namespace forumaccept
