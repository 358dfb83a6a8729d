/*
 * Builds a scroll list in three steps: the item template, then the panel with its list component,
 * then the data objects. The returned struct points at the parts, so a test can change them before
 * it runs Start and Init.
 */
#include "tests/Support/TestScrollList.h"

#include <string>

#include "game/ui-widgets/controls/UIScrollListItemBase.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace testscrolllist
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;

brask::Object* NewData(int32_t n)
{
    return brask::String::New("data " + std::to_string(n));
}

ScrollList MakeScrollList(const ScrollListSpec& spec)
{
    ScrollList made;
    made.prefab = GameObject::New(brask::String::New("ScrollItemTemplate"));
    if (spec.parent != nullptr)
        made.prefab->get_transform()->set_parent(spec.parent->get_transform());
    made.prefab->AddComponent(KestoEngine::TypeOfClass(
        spec.itemClass != nullptr ? spec.itemClass : game::UIScrollListItemBase::StaticClass()));
    // Depth alone adds no collider: (0, 0, 5) gives none, while (0, 20, 0) gives one of zero
    // width.
    if (spec.collider.x != 0 || spec.collider.y != 0)
        made.prefab->AddComponent<KestoEngine::BoxCollider>()->set_size(spec.collider);
    GameObject* background = GameObject::New(brask::String::New("Background"));
    background->get_transform()->set_parent(made.prefab->get_transform());
    // The scale gives the sprite its size, (100, 100, 1) for the default cell; being on the child,
    // it leaves the template root's scale alone.
    background->get_transform()->set_localScale(Vector3(spec.cell.x, spec.cell.y, 1));
    background->AddComponent<zunda::UISprite>();

    GameObject* panelGo = GameObject::New(brask::String::New("ScrollList"));
    if (spec.parent != nullptr)
        panelGo->get_transform()->set_parent(spec.parent->get_transform());
    made.panel = panelGo->AddComponent<zunda::UIPanel>();
    made.panel->set_clipping(zunda::UIDrawCall::Clipping::HardClip);
    made.panel->set_clipRange(spec.clip);
    made.list = panelGo->AddComponent<game::UIDraggablePanel2>();
    // The list's Awake ran inside AddComponent, so these settings are seen only by what runs
    // later.
    made.list->Arrangement = spec.arrangement;
    made.list->LineCount = spec.lineCount;
    made.list->CellWidth = spec.cell.x;
    made.list->CellHeight = spec.cell.y;
    made.list->TemplatePrefab = made.prefab;
    // A count of 50 adds "data 0" to "data 49"; zero or a negative count leaves the list empty.
    for (int32_t i = 0; i < spec.dataCount; ++i)
        made.list->AddDataObject(NewData(i));
    return made;
}
} // namespace testscrolllist
