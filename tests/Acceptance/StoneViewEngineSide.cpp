/*
 * Reads the card detail's stone slots from the live scene and reduces them to strings and pixel
 * coordinates, so callers need no engine types. Both public functions look slots up afresh through
 * one helper, which goes from the message box manager to its card popup. The popup must exist with
 * its slot list before either call; otherwise the face list is empty and the pixel lookup returns
 * false.
 */
#include "tests/Acceptance/StoneViewEngineSide.h"

#include <cmath>

#include "game/cards/CardInfoPopup.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/stones/VornStoneSlotBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaTools.h"

namespace stoneviewaccept
{
namespace
{
game::VornStoneSlotBehaviour* Slot(int i)
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    game::CardInfoPopup* popup =
        brask::IsAlive(boxes) ? brask::Cast<game::CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
    // An index past the end gives null, which is what ends the loop in SlotFaces.
    if (popup == nullptr || popup->m_VornStoneSlotList == nullptr || i >= popup->m_VornStoneSlotList->get_Count())
        return nullptr;
    return popup->m_VornStoneSlotList->get_Item(i);
}

std::string SpriteOf(zunda::UISprite* sprite)
{
    // A null, destroyed or inactive sprite counts as hidden; the sprite's own enabled flag is not
    // consulted.
    if (!brask::IsAlive(sprite) || !sprite->get_gameObject()->get_activeInHierarchy())
        return "hidden";
    brask::String* name = sprite->get_spriteName();
    return name != nullptr ? name->ToUTF8() : "none";
}
} // namespace

std::vector<std::string> SlotFaces()
{
    std::vector<std::string> lines;
    for (int i = 0; game::VornStoneSlotBehaviour* slot = Slot(i); ++i)
    {
        game::UISpriteAnimationInstant* glow = slot->m_Effect.Get();
        const bool glows =
            brask::IsAlive(glow) && glow->get_enabled() && glow->get_gameObject()->get_activeInHierarchy();
        game::VornStoneBehaviour* view = slot->m_Stone.Get();
        std::string level;
        if (brask::IsAlive(view) && brask::IsAlive(view->m_StoneLv.Get()) && view->m_StoneLv->get_text() != nullptr)
            level = view->m_StoneLv->get_text()->ToUTF8();
        // The level joins the bar unseparated, so a label's trailing space stays visible: "+4 "
        // ends the line as "+4 |".
        lines.push_back(SpriteOf(slot->m_Bg.Get()) + " " + (glows ? "on" : "off") + " " +
                        SpriteOf(brask::IsAlive(view) ? view->m_StoneSpr.Get() : nullptr) + " " +
                        SpriteOf(brask::IsAlive(view) ? view->m_RuneSpr.Get() : nullptr) + " " + level + "|");
    }
    return lines;
}

bool StonePixel(int i, int& x, int& y)
{
    game::VornStoneSlotBehaviour* slot = Slot(i);
    if (slot == nullptr || !brask::IsAlive(slot->m_Stone.Get()) || !brask::IsAlive(slot->m_Stone->m_StoneSpr.Get()))
        return false;
    KestoEngine::Transform* at = slot->m_Stone->m_StoneSpr->get_transform();
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(at->get_gameObject()->get_layer());
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 p = camera->WorldToScreenPoint(at->get_position());
    x = static_cast<int>(std::lround(p.x));
    // Screen points count y up from the bottom, frame rows down from the top: at height 720, a y
    // of 100 becomes row 619.
    y = camera->get_pixelHeight() - 1 - static_cast<int>(std::lround(p.y));
    return true;
}
} // namespace stoneviewaccept
