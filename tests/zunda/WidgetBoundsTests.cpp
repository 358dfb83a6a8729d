// The widget bounds the draggable panels, tables and popups sum: each sum lists the active widgets
// under its transform anew, so it follows widgets added, moved and switched off between sums, and
// sums of different transforms one after another do not mix their widgets.
#include <gtest/gtest.h>

#include <functional>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/ZundaMath.h"

namespace zundatest
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using zunda::ZundaMath;

class ZundaWidgetBounds : public ZundaWorld
{
protected:
    // A widget of `size` at `at` under `parent`.
    QuadWidget* Widget(GameObject* parent, Vector3 at, Vector3 size)
    {
        QuadWidget* w = NewWidget(parent, NewMaterial("Atlas"), 1);
        w->get_cachedTransform()->set_localPosition(at);
        w->get_cachedTransform()->set_localScale(size);
        return w;
    }
    static void ExpectBounds(const KestoEngine::Bounds& b, Vector3 center, Vector3 size, const char* step)
    {
        EXPECT_TRUE(b.center().Equals(center)) << step << ": centre " << b.center().x << "," << b.center().y;
        EXPECT_TRUE(b.size().Equals(size)) << step << ": size " << b.size().x << "," << b.size().y;
    }
};

TEST_F(ZundaWidgetBounds, EachSumFollowsTheActiveWidgetsOfItsTransform)
{
    GameObject* list = NewObject("list");
    QuadWidget* first = Widget(list, Vector3(0, 0, 0), Vector3(100, 40, 1));
    QuadWidget* second = nullptr;
    const struct
    {
        const char* step;
        std::function<void()> change;
        Vector3 center, size;
    } steps[] = {
        {"one widget", [] {}, Vector3(0, 0, 0), Vector3(100, 40, 0)},
        {"a second widget added to the right", [&] { second = Widget(list, Vector3(100, 0, 0), Vector3(20, 20, 1)); },
         Vector3(30, 0, 0), Vector3(160, 40, 0)},
        {"the second moved below", [&] { second->get_cachedTransform()->set_localPosition(Vector3(0, -100, 0)); },
         Vector3(0, -45, 0), Vector3(100, 130, 0)},
        {"the second switched off", [&] { second->get_gameObject()->SetActive(false); }, Vector3(0, 0, 0),
         Vector3(100, 40, 0)},
        {"the first switched off too", [&] { first->get_gameObject()->SetActive(false); }, Vector3(0, 0, 0),
         Vector3(0, 0, 0)},
        {"the second back on", [&] { second->get_gameObject()->SetActive(true); }, Vector3(0, -100, 0),
         Vector3(20, 20, 0)},
    };
    for (const auto& s : steps)
    {
        s.change();
        ExpectBounds(ZundaMath::CalculateRelativeWidgetBounds(list->get_transform()), s.center, s.size, s.step);
    }
}

TEST_F(ZundaWidgetBounds, SumsOfDifferentTransformsInTurnKeepTheirOwnWidgets)
{
    GameObject* left = NewObject("left");
    GameObject* right = NewObject("right");
    GameObject* empty = NewObject("empty");
    Widget(left, Vector3(-200, 0, 0), Vector3(50, 50, 1));
    Widget(right, Vector3(300, 10, 0), Vector3(10, 30, 1));
    Widget(right, Vector3(320, 10, 0), Vector3(10, 30, 1));
    empty->get_transform()->set_position(Vector3(7, 8, 0));
    for (int round = 0; round < 2; ++round)
    {
        ExpectBounds(ZundaMath::CalculateRelativeWidgetBounds(left->get_transform()), Vector3(-200, 0, 0),
                     Vector3(50, 50, 0), "left");
        ExpectBounds(ZundaMath::CalculateRelativeWidgetBounds(right->get_transform()), Vector3(310, 10, 0),
                     Vector3(30, 30, 0), "right");
        // Nothing under it: a box of size zero, at zero relative to itself and at its position in
        // the world.
        ExpectBounds(ZundaMath::CalculateRelativeWidgetBounds(empty->get_transform()), Vector3(0, 0, 0),
                     Vector3(0, 0, 0), "empty, relative");
        ExpectBounds(ZundaMath::CalculateAbsoluteWidgetBounds(empty->get_transform()), Vector3(7, 8, 0),
                     Vector3(0, 0, 0), "empty, absolute");
        ExpectBounds(ZundaMath::CalculateAbsoluteWidgetBounds(right->get_transform()), Vector3(310, 10, 0),
                     Vector3(30, 30, 0), "right, absolute");
        // The right list moved: the left's sums stay as they were, the right's move along in the
        // world and stay put relative to itself.
        right->get_transform()->set_position(Vector3(0, 100, 0));
        ExpectBounds(ZundaMath::CalculateAbsoluteWidgetBounds(right->get_transform()), Vector3(310, 110, 0),
                     Vector3(30, 30, 0), "right moved, absolute");
        right->get_transform()->set_position(Vector3(0, 0, 0));
    }
}
} // namespace
} // namespace zundatest
