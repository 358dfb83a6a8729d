/*
 * Gives flat layers a sense of depth by moving the lower ones further. Start turns the lowest
 * sprite edge under each child into a factor and notes the root's x; Update compares the root's x
 * with the noted one and adds the difference, times the factor, to each child. Start has to run
 * before Update, which relies on both the factors and the noted x.
 */
#include "game/ui-widgets/card-views/Fake3dObject.h"

#include <limits>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// The lowest bottom edge of a widget from its local y and height (its local scale) by its pivot.
float BottomEdge(zunda::UISprite* sprite)
{
    // Both values are local to the sprite's own parent, so offsets of objects between the child
    // and the sprite do not count. For y = -100 and height 120, a top pivot gives -220, a centre
    // pivot -160 and a bottom pivot -100.
    KestoEngine::Transform* t = sprite->get_transform();
    const float y = t->get_localPosition().y;
    const float height = t->get_localScale().y;
    switch (sprite->get_pivot())
    {
        case zunda::UIWidget::Pivot::TopLeft:
        case zunda::UIWidget::Pivot::Top:
        case zunda::UIWidget::Pivot::TopRight: return y - height;
        case zunda::UIWidget::Pivot::Left:
        case zunda::UIWidget::Pivot::Center:
        case zunda::UIWidget::Pivot::Right: return y - 0.5f * height;
        default: return y;
    }
}
} // namespace

void Fake3dObject::Ctor()
{
    m_ChildObjList = Children::New();
    // A child whose lowest edge lies at this y moves exactly as far as the root.
    m_BottomY = -320.0f;
    m_MultiplyValues = Shares::New();
}

void Fake3dObject::Start()
{
    for (int32_t c = 0; c < m_ChildObjList->get_Count(); ++c)
    {
        brask::Ref<KestoEngine::GameObject> child = m_ChildObjList->get_Item(c);
        if (child == nullptr)
            continue;
        float lowest = std::numeric_limits<float>::infinity();
        brask::Ref<brask::Array<brask::Ref<zunda::UISprite>>> sprites =
            child->GetComponentsInChildren<zunda::UISprite>(true);
        for (uintptr_t i = 0; sprites != nullptr && i < sprites->Length(); ++i)
            if (zunda::UISprite* sprite = sprites->Data()[i].Get(); sprite != nullptr)
                if (const float bottom = BottomEdge(sprite); bottom < lowest)
                    lowest = bottom;
        // With the default of -320, a lowest edge at -160 gives a share of 0.5, and an edge above
        // zero gives a negative share, which moves the child against the root.
        m_MultiplyValues->Add(child, lowest / m_BottomY);
    }
    if (m_RootObj != nullptr)
        m_PrevRootPosX = m_RootObj->get_transform()->get_localPosition().x;
}

void Fake3dObject::Update()
{
    if (m_RootObj == nullptr)
        return;
    const float x = m_RootObj->get_transform()->get_localPosition().x;
    if (x == m_PrevRootPosX)
        return;
    // Only the change since the last movement is added, so an offset a child got from elsewhere is
    // kept. If the root goes from 10 to 30, a child with share 0.5 moves by 10.
    const float moved = x - m_PrevRootPosX;
    m_MultiplyValues->ForEach([moved](const brask::Ref<KestoEngine::GameObject>& child, float share) {
        // A child destroyed since Start keeps its entry in the dictionary, so it is skipped here.
        if (!brask::IsAlive(child.Get()))
            return;
        KestoEngine::Transform* t = brask::Ref<KestoEngine::GameObject>(child)->get_transform();
        KestoEngine::Vector3 p = t->get_localPosition();
        p.x += moved * share;
        t->set_localPosition(p);
    });
    m_PrevRootPosX = x;
}

void Fake3dObject::Register(brask::ClassBuilder<Fake3dObject>& c)
{
    using Self = Fake3dObject;
    c.Name("", "Fake3dObject")
        .Constructor(&Self::Ctor)
        .Field("m_RootObj", &Self::m_RootObj)
        .Field("m_ChildObjList", &Self::m_ChildObjList)
        .Field("m_BottomY", &Self::m_BottomY)
        .Field("m_MultiplyValues", &Self::m_MultiplyValues, BRASK_FIELD_PRIVATE)
        .Field("m_PrevRootPosX", &Self::m_PrevRootPosX, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterFake3dObjectClasses()
{
    brask::ClassOf<Fake3dObject>();
}
} // namespace game
