/*
 * Builds a clipped, draggable panel, a grid object below it, and a row or column of equally sized
 * sprites under the grid. The clip rectangle is centred on the panel's origin and the grid sits on
 * that origin, so item positions follow from half sizes alone. The returned struct lists the items
 * in creation order, which is also their order along the list.
 */
#include "tests/Support/TestList.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace testlist
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;

List MakeList(const ListSpec& spec)
{
    List list;
    GameObject* panelGo = GameObject::New(brask::String::New("List"));
    if (spec.parent != nullptr)
        panelGo->get_transform()->set_parent(spec.parent->get_transform());
    list.panel = panelGo->AddComponent<zunda::UIPanel>();
    list.panel->set_clipping(spec.clipping);
    list.panel->set_clipSoftness(spec.softness);
    list.panel->set_clipRange(KestoEngine::Vector4(0, 0, spec.clipSize.x, spec.clipSize.y));
    // The cast is unchecked, so a given class must be UIDraggablePanel or derive from it.
    list.drag =
        spec.dragClass != nullptr
            ? static_cast<zunda::UIDraggablePanel*>(panelGo->AddComponent(KestoEngine::TypeOfClass(spec.dragClass)))
            : panelGo->AddComponent<zunda::UIDraggablePanel>();

    list.grid = GameObject::New(brask::String::New("Grid"));
    list.grid->get_transform()->set_parent(panelGo->get_transform());
    // Set after parenting, so the zero offset is measured from the panel.
    list.grid->get_transform()->set_localPosition(Vector3(0, 0, 0));
    // The first item's top-left corner at the clip rectangle's.
    const Vector3 first(-spec.clipSize.x * 0.5f + spec.itemSize.x * 0.5f,
                        spec.clipSize.y * 0.5f - spec.itemSize.y * 0.5f, 0);
    for (int32_t i = 0; i < spec.count; ++i)
    {
        GameObject* go = GameObject::New(brask::String::New("Item " + std::to_string(i)));
        go->get_transform()->set_parent(list.grid->get_transform());
        const float step = static_cast<float>(i);
        // With a 200 x 100 clip and 40 x 20 items, the first centre is (-80, 40); the next is
        // (-40, 40) when horizontal and (-80, 20) when vertical.
        go->get_transform()->set_localPosition(spec.horizontal ? first + Vector3(spec.itemSize.x * step, 0, 0)
                                                               : first - Vector3(0, spec.itemSize.y * step, 0));
        // The transform's scale carries the item's size.
        go->get_transform()->set_localScale(Vector3(spec.itemSize.x, spec.itemSize.y, 1));
        zunda::UISprite* sprite = go->AddComponent<zunda::UISprite>();
        // Without an atlas the sprite name is not read either.
        if (spec.atlas != nullptr)
        {
            sprite->set_atlas(spec.atlas);
            sprite->set_spriteName(brask::String::New(spec.spriteName));
        }
        list.items.push_back(sprite);
    }
    return list;
}
} // namespace testlist
