#include "tests/scripting-api/ui/layout/UILayoutWorld.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"

namespace uilayout
{
namespace K = KestoEngine;

void UILayoutWorld::SetUpTestSuite()
{
    RegisterLayoutProbes();
    UIGraphicsWorld::SetUpTestSuite();
}

K::RectTransform* UILayoutWorld::NewRect(const char* name, K::RectTransform* parent, float width, float height)
{
    return NewElement(name, parent != nullptr ? parent->get_gameObject() : nullptr, width, height);
}

float UILayoutWorld::LeftOf(K::RectTransform* child)
{
    auto* parent = static_cast<K::RectTransform*>(child->get_parent());
    K::Rect p = parent->get_rect();
    K::Vector3 local = child->get_localPosition();
    K::Rect c = child->get_rect();
    return local.x + c.xMin() - p.xMin();
}

float UILayoutWorld::TopOf(K::RectTransform* child)
{
    auto* parent = static_cast<K::RectTransform*>(child->get_parent());
    K::Rect p = parent->get_rect();
    K::Vector3 local = child->get_localPosition();
    K::Rect c = child->get_rect();
    return p.yMax() - (local.y + c.yMax());
}

float UILayoutWorld::WidthOf(K::RectTransform* child)
{
    return child->get_rect().width();
}

float UILayoutWorld::HeightOf(K::RectTransform* child)
{
    return child->get_rect().height();
}

int UILayoutWorld::LayoutQueueCount()
{
    return K::UI::CanvasUpdateRegistry::get_instance()->m_LayoutRebuildQueue->get_Count();
}
} // namespace uilayout
