// The UI helpers' placement: objects moved and sized by the bounds of the widgets under them (in
// their parent's space), children chosen by name, the anchor a screen object hangs under, the
// fill of a sliced bar and the slider of a remaining time.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestAtlas.h"
#include "tests/game/data/ScriptTexts.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIAnchor.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace
{
using game::UIUtil;
using KestoEngine::Vector3;
using KGameObject = KestoEngine::GameObject;
using KTransform = KestoEngine::Transform;

// The slider test builds its deadlines from this same constant, so the time left comes out as the
// exact seconds of each case.
int64_t NowTicks()
{
    return System::DateTime::New(2015, 6, 1, 9, 0, 0).m_Ticks;
}

// Each test starts from an empty panel object with a UIPanel on it; the objects that need a
// panel's space hang under `root`, and the quads share `material`.
class UIUtilPlacement : public zundatest::ZundaWorld
{
protected:
    void SetUp() override
    {
        // The base world comes first, because the panel and the material below are made in it.
        ZundaWorld::SetUp();
        root = NewObject("Panel");
        root->AddComponent<zunda::UIPanel>();
        material = NewMaterial("Widgets");
        System::SetDateTimeNowSource(&NowTicks);
    }
    void TearDown() override
    {
        // The clock source is global to the process; put back here, the constant time does not
        // reach the tests that run later.
        System::SetDateTimeNowSource(nullptr);
        ZundaWorld::TearDown();
    }
    // An object at `y` under `parent` whose one widget (centre pivot) spans `height` around `offsetY`.
    KTransform* Box(const char* name, KGameObject* parent, float y, float offsetY, float height)
    {
        KGameObject* go = NewObject(name, parent);
        go->get_transform()->set_localPosition(Vector3(0.0f, y, 0.0f));
        // The widget sits on an object of its own below `go`, so its offset and size leave `go`'s
        // position alone. That lets a test tell the object's origin from the centre of its bounds.
        zundatest::QuadWidget* w = NewWidget(go, material, 1, "quad");
        w->get_transform()->set_localPosition(Vector3(0.0f, offsetY, 0.0f));
        // The quad takes its size from its scale. With y 50, offset 10 and height 40 the centre is
        // 50 + 10 = 60 and the edges are 60 - 20 = 40 and 60 + 20 = 80.
        w->get_transform()->set_localScale(Vector3(100.0f, height, 1.0f));
        return go->get_transform();
    }
    static float LocalY(KTransform* t) { return t->get_localPosition().y; }

    brask::Ref<KGameObject> root;
    KestoEngine::Material* material = nullptr;
};

TEST_F(UIUtilPlacement, ObjectsMoveByTheBoundsOfTheirWidgets)
{
    // The box's widget spans 40 to 80 in the panel's space (centre 60).
    KTransform* box = Box("Box", root.Get(), 50.0f, 10.0f, 40.0f);
    KTransform* other = NewObject("Other", root.Get())->get_transform();

    // The target goes below the bottom edge of the bounds by the given gap: 40 - 5 = 35.
    UIUtil::RepositionObj(box, other, 5.0f);
    EXPECT_FLOAT_EQ(LocalY(other), 35.0f);
    // This one measures from the centre of the bounds and adds the offset: 60 + 3 = 63.
    UIUtil::RepositionObjCenterY(box, other, 3.0f);
    EXPECT_FLOAT_EQ(LocalY(other), 63.0f);
    // The form without a second object moves the box itself. Its widget's centre lies 10 above its
    // origin, so a centre at 0 needs the origin at -10.
    UIUtil::RepositionObjCenterY(box, 0.0f);
    EXPECT_FLOAT_EQ(LocalY(box), -10.0f); // the widget's centre now at 0

    // A root object's parent space is the world: the same figures.
    KTransform* lone = Box("Lone", nullptr, 50.0f, 10.0f, 40.0f);
    // `other` still stands at 63 from the calls above, so reading 35 again proves that this call
    // moved it.
    UIUtil::RepositionObj(lone, other, 5.0f);
    EXPECT_FLOAT_EQ(LocalY(other), 35.0f);
    UIUtil::RepositionObjCenterY(lone, 0.0f);
    EXPECT_FLOAT_EQ(LocalY(lone), -10.0f);

    // A background hangs from its top (y 100) to 4 below the label's text (bottom at 40).
    KGameObject* labelGo = NewObject("Label", root.Get());
    zunda::UILabel* label = labelGo->AddComponent<zunda::UILabel>();
    label->set_isExcludeCalcBound(true); // no font: the text's bounds are those of the quad below
    Box("Text", labelGo, 50.0f, 10.0f, 40.0f);
    KGameObject* bgGo = NewObject("Bg", root.Get());
    bgGo->get_transform()->set_localPosition(Vector3(0.0f, 100.0f, 0.0f));
    bgGo->get_transform()->set_localScale(Vector3(200.0f, 10.0f, 1.0f));
    zunda::UISprite* bg = bgGo->AddComponent<zunda::UISprite>();
    // The new height is the distance from the background's top to the text's bottom plus the
    // margin: 100 - 40 + 4 = 64. It is written to the y scale alone; the width of 200 stays.
    UIUtil::ResizeTextBoxBg(bg, label, 4.0f);
    EXPECT_EQ(bgGo->get_transform()->get_localScale(), Vector3(200.0f, 64.0f, 1.0f));

    // A null object raises a script exception instead of being skipped.
    EXPECT_THROW(UIUtil::RepositionObj(nullptr, other, 0.0f), brask::ScriptException);
}

TEST_F(UIUtilPlacement, ChildDepthAndDragIndex)
{
    KGameObject* parent = NewObject("List", root.Get());
    // Without children the depth is 0.
    EXPECT_EQ(UIUtil::GetObjectChildDepth(parent->get_transform()), 0.0f);
    // The smallest z stands in the middle, so neither the first nor the last child gives the right
    // answer by chance.
    for (float z : {2.0f, -3.0f, 0.5f})
        NewObject("Row", parent)->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, z));
    EXPECT_EQ(UIUtil::GetObjectChildDepth(parent->get_transform()), -3.0f);

    struct Case
    {
        const char* name;
        float minY, maxY, rate, itemSize;
        int32_t index;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Traced: |-500 + 0| x 1 / 100 = 5; with rate 0.5 it is 2.5, cut to 2; (120 + 230) / 100 =
    // 3.5, cut to 3. Dividing by 0 gives infinity, or NaN for 0 / 0. C++ leaves the conversion of
    // either to an integer undefined, so the last three rows pin the results: the largest int32
    // for infinity, 0 for NaN.
    const Case cases[] = {
        {"|min + max| x rate / item size", -500.0f, 0.0f, 1.0f, 100.0f, 5},
        {"truncated", -500.0f, 0.0f, 0.5f, 100.0f, 2},
        {"the sign goes", 120.0f, 230.0f, 1.0f, 100.0f, 3},
        {"an item size of 0 saturates", -10.0f, 0.0f, 1.0f, 0.0f, std::numeric_limits<int32_t>::max()},
        {"0 / 0 is no index", 0.0f, 0.0f, 1.0f, 0.0f, 0},
        {"an endless rate saturates", -10.0f, 0.0f, inf, 1.0f, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KestoEngine::Bounds bounds;
        bounds.SetMinMax(Vector3(0.0f, c.minY, 0.0f), Vector3(0.0f, c.maxY, 0.0f));
        EXPECT_EQ(UIUtil::GetDragPanelIndex(bounds, c.rate, c.itemSize), c.index);
    }

    // The arguments are centre, item size, count and gap. Three items of 100 with gaps of 10 stand
    // 110 apart, so the first lies one step before the centre: 0 - 110. A single item sits on the
    // centre itself, and a count of 0 gives 0 whatever the centre is.
    EXPECT_FLOAT_EQ(UIUtil::GetFirstPositionByCenterAlign(0.0f, 100.0f, 3, 10.0f), -110.0f);
    EXPECT_FLOAT_EQ(UIUtil::GetFirstPositionByCenterAlign(40.0f, 100.0f, 1, 10.0f), 40.0f);
    EXPECT_FLOAT_EQ(UIUtil::GetFirstPositionByCenterAlign(40.0f, 100.0f, 0, 10.0f), 0.0f);
}

TEST_F(UIUtilPlacement, OnlyTheChildrenOfTheNameShow)
{
    KGameObject* tabs = NewObject("Tabs", root.Get());
    for (const char* name : {"Tab", "tab", "Other", "Tab"})
        NewObject(name, tabs);

    // Both objects called "Tab" are switched on, though only one is returned; the others are
    // switched off.
    brask::Ref<KTransform> shown = UIUtil::ActivateChildWithName(tabs->get_transform(), Str("Tab"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->get_parent(), tabs->get_transform());
    EXPECT_EQ(TextOf(shown->get_name()), "Tab");
    EXPECT_EQ(shown.Get(), tabs->get_transform()->GetChild(0)) << "the first of the name in name order";
    // Collecting the names of the active children in one string checks which show and how many in
    // a single comparison.
    std::string active;
    for (int32_t i = 0; i < tabs->get_transform()->get_childCount(); ++i)
    {
        KTransform* child = tabs->get_transform()->GetChild(i);
        if (brask::Ref<KGameObject>(child->get_gameObject())->get_activeSelf())
            active += TextOf(child->get_name()) + " ";
    }
    EXPECT_EQ(active, "Tab Tab "); // the name compares exactly: "tab" stays hidden

    // A name without a match returns null and still hides the children, including the two "Tab"
    // objects shown by the call before.
    EXPECT_EQ(brask::Ref<KTransform>(UIUtil::ActivateChildWithName(tabs->get_transform(), Str("None"))), nullptr);
    for (int32_t i = 0; i < tabs->get_transform()->get_childCount(); ++i)
        EXPECT_FALSE(brask::Ref<KGameObject>(tabs->get_transform()->GetChild(i)->get_gameObject())->get_activeSelf());
}

TEST_F(UIUtilPlacement, AScreenObjectHangsUnderTheFirstActiveAnchor)
{
    KTransform* popup = NewObject("Popup", root.Get())->get_transform();
    // Position and scale start away from their defaults, so that the reset by the attachment can
    // be seen.
    popup->set_localPosition(Vector3(5.0f, 6.0f, 7.0f));
    popup->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    UIUtil::AttachZundaAnchor(popup, 3.0f); // no anchor: nothing
    EXPECT_EQ(popup->get_parent(), root->get_transform());

    KGameObject* inactive = NewObject("Hidden anchor", root.Get());
    inactive->AddComponent<zunda::UIAnchor>();
    // The hidden anchor is made before the active one; a search that counted inactive objects
    // could pick it.
    inactive->SetActive(false);
    KGameObject* anchor = NewObject("Anchor", root.Get());
    anchor->AddComponent<zunda::UIAnchor>();
    UIUtil::AttachZundaAnchor(popup, 3.0f);
    EXPECT_EQ(popup->get_parent(), anchor->get_transform());
    // The depth argument is negated into z, 3 becoming -3, and the old offset of 5 and 6 is
    // dropped.
    EXPECT_EQ(popup->get_localPosition(), Vector3(0.0f, 0.0f, -3.0f));
    EXPECT_EQ(popup->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(UIUtilPlacement, ASlicedBarNeverShrinksBelowItsCaps)
{
    // A bar sprite of 40 pixels with 6-pixel caps on each side.
    zunda::UIAtlas* atlas =
        testatlas::MakeAtlas("Bars", 64, 16,
                             {{"bar", KestoEngine::Rect(0, 0, 40, 10), KestoEngine::Rect(6, 0, 28, 10),
                               KestoEngine::Color32(255, 255, 255, 255)}});
    KGameObject* gauge = NewObject("Gauge", root.Get());
    // The call receives the gauge's transform alone; the sprite whose caps count sits on this
    // child.
    KGameObject* fg = NewObject("Foreground", gauge);
    zunda::UISprite* sprite = fg->AddComponent<zunda::UISprite>();
    sprite->set_atlas(atlas);
    sprite->set_spriteName(Str("bar"));
    sprite->set_type(zunda::UISprite::Type::Sliced);

    struct Case
    {
        const char* name;
        float full, value, max;
        float fill;
    };
    // The caps take (6 + 6) / 120 = 0.1 of the bar, and the value fills the remaining 0.9: half
    // gives 0.1 + 0.9 x 0.5 = 0.55. A maximum of 0 must not turn 0 / 0 into the fill, and a size
    // of 0 must not divide the caps, which leaves the plain share 5 / 10.
    const Case cases[] = {
        {"empty: exactly the caps", 120.0f, 0.0f, 10.0f, 0.1f},
        {"half", 120.0f, 5.0f, 10.0f, 0.55f},
        {"full", 120.0f, 10.0f, 10.0f, 1.0f},
        {"beyond full: clamped", 120.0f, 30.0f, 10.0f, 1.0f},
        {"no maximum, no value: the caps", 120.0f, 0.0f, 0.0f, 0.1f},
        {"a bar of no size: no caps", 0.0f, 5.0f, 10.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(UIUtil::GetSlicedProgressBarValue(gauge->get_transform(), c.full, c.value, c.max), c.fill, 1e-6f);
    }
    // Without the foreground sprite the bar has no caps.
    KGameObject* plain = NewObject("Plain", root.Get());
    // The same value as in the "half" case gives 5 / 10 = 0.5 here instead of 0.55.
    EXPECT_FLOAT_EQ(UIUtil::GetSlicedProgressBarValue(plain->get_transform(), 120.0f, 5.0f, 10.0f), 0.5f);
}

TEST_F(UIUtilPlacement, TheSliderShowsTheShareOfTimeLeftOrGone)
{
    KGameObject* go = NewObject("Timer", root.Get());
    zunda::UISlider* slider = go->AddComponent<zunda::UISlider>();
    const System::DateTime now = System::DateTime::FromTicks(NowTicks());
    struct Case
    {
        const char* name;
        double leftSeconds;
        uint32_t total;
        bool reverse;
        float value;
    };
    // The share left is the seconds left over the total, held between 0 and 1: 25 / 100 = 0.25,
    // -30 gives 0 and 500 gives 1. Without `reverse` the slider shows 1 minus that share.
    const Case cases[] = {
        {"a quarter left, reversed: the share left", 25.0, 100, true, 0.25f},
        {"a quarter left: the share gone", 25.0, 100, false, 0.75f},
        {"past", -30.0, 100, true, 0.0f},
        {"more than the whole", 500.0, 100, true, 1.0f},
        {"more than the whole, not reversed", 500.0, 100, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UIUtil::SetRemainTime(slider, now.AddSeconds(c.leftSeconds), c.total, c.reverse);
        EXPECT_FLOAT_EQ(slider->get_sliderValue(), c.value);
    }
    // No total length: the slider keeps what it shows.
    slider->set_sliderValue(0.4f);
    // A total of 0 would mean a division by zero. The 0.4 set before is neither end of the slider,
    // so a value forced to 0 or 1 would be noticed.
    UIUtil::SetRemainTime(slider, now.AddSeconds(10.0), 0, true);
    EXPECT_FLOAT_EQ(slider->get_sliderValue(), 0.4f);
    // The total is 0 here too, so a null slider throws even where there is nothing to show.
    EXPECT_THROW(UIUtil::SetRemainTime(nullptr, now, 0, true), brask::ScriptException);

    zunda::UILabel* label = NewObject("Stones", root.Get())->AddComponent<zunda::UILabel>();
    // Eleven is rounded up in steps of ten to 2 and written with a plus sign.
    UIUtil::SetDimensionStoneCnt(11, label);
    EXPECT_EQ(TextOf(label->get_text()), "+2");
}
} // namespace
