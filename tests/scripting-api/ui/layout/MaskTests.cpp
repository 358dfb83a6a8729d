/*
 * Follows a mask through its effects: the material copy made for its own image, the notice to the
 * images below it, the refusal of points outside its rectangle, and the former names kept on
 * renamed fields. Build makes the objects and runs a render step, so that a test starts from a
 * finished frame; it then clears or checks the state it watches before making its change. The test
 * of the field names reads class data alone and needs no Build.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/UI/Canvas.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/ui/graphics/Image.h"
#include "scripting-api/ui/graphics/Mask.h"
#include "scripting-api/ui/layout/LayoutGroup.h"
#include "stand-ins/brask/AttributeInstances.h"
#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/ui/layout/UILayoutWorld.h"

namespace uilayout
{
namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;

class MaskTest : public UILayoutWorld
{
protected:
    // A 100 x 100 image with a mask on a fresh canvas, an image child and an inactive image child.
    void Build()
    {
        K::Canvas* canvas = NewCanvas("Canvas");
        m_Own = AddGraphic<UI::Image>(NewElement("Mask", canvas->get_gameObject(), 100, 100));
        m_Mask = m_Own->get_gameObject()->AddComponent<UI::Mask>();
        m_Child = AddGraphic<UI::Image>(NewElement("Child", m_Own->get_gameObject(), 200, 200));
        m_Hidden = AddGraphic<UI::Image>(NewElement("Hidden", m_Own->get_gameObject(), 200, 200));
        // Switched off only once its image exists, so it is a complete maskable below the mask
        // that merely isn't active.
        m_Hidden->get_gameObject()->SetActive(false);
        RenderStep();
    }
    // These stay null until a test calls Build; the fixture makes nothing by itself.
    UI::Image* m_Own = nullptr;
    UI::Mask* m_Mask = nullptr;
    UI::Image* m_Child = nullptr;
    UI::Image* m_Hidden = nullptr;
};

TEST_F(MaskTest, EachModificationReplacesTheOneCopyNamedAfterTheBaseMaterial)
{
    Build();
    K::Material* base = m_Own->get_material();
    // Declared after Build, so that the two warnings counted below belong to the two calls here
    // and not to a modification in Build's render step.
    LogCapture log;
    K::Material* first = m_Mask->GetModifiedMaterial(base);
    // The mask holds a single copy, so this call replaces the first one. From here on, first
    // serves as an address to compare and is not read through.
    K::Material* second = m_Mask->GetModifiedMaterial(base);
    ASSERT_NE(first, second);
    EXPECT_EQ(second, m_Mask->m_RenderMaterial.Get());
    EXPECT_EQ(std::string("Mask  (") + base->get_name()->ToUTF8() + ")", second->get_name()->ToUTF8());
    EXPECT_NE(base, second);
    // The test shader has no colour mask: each modification warns and keeps the copy as it is.
    EXPECT_EQ(2, LogCapture::Count("Material " + base->ToString()->ToUTF8() + " doesn't have color mask"))
        << LogCapture::All();
}

TEST_F(MaskTest, DisablingDropsTheCopyAndTellsOnlyTheActiveMaskablesBelow)
{
    Build();
    EXPECT_TRUE(m_Mask->MaskEnabled());
    EXPECT_TRUE(EngineRenderer(m_Own)->GetIsMask());
    RenderStep();
    ASSERT_NE(nullptr, m_Mask->m_RenderMaterial.Get());
    // Cleared on all three, so that a flag found set afterwards comes from disabling the mask and
    // not from building the objects.
    for (UI::Image* g : {m_Own, m_Child, m_Hidden})
        g->m_ShouldRecalculate = false;

    m_Mask->set_enabled(false);
    EXPECT_EQ(nullptr, m_Mask->m_RenderMaterial.Get());
    EXPECT_FALSE(EngineRenderer(m_Own)->GetIsMask());
    EXPECT_FALSE(m_Mask->MaskEnabled());
    EXPECT_TRUE(m_Child->m_ShouldRecalculate);
    EXPECT_FALSE(m_Hidden->m_ShouldRecalculate) << "inactive below";
    EXPECT_FALSE(m_Own->m_ShouldRecalculate) << "its own graphic is not below it";
    EXPECT_EQ(m_Own->get_material(), m_Mask->GetModifiedMaterial(m_Own->get_material()))
        << "a disabled mask leaves the material alone";
}

TEST_F(MaskTest, ShowMaskGraphicRebuildsTheMaterialOnlyOnAChange)
{
    Build();
    ASSERT_EQ(0, GraphicQueueCount());
    // A new mask already shows its graphic, so true is no change here and false is the first real
    // one.
    m_Mask->set_showMaskGraphic(true);
    EXPECT_EQ(0, GraphicQueueCount());
    m_Mask->set_showMaskGraphic(false);
    EXPECT_EQ(1, GraphicQueueCount());
}

TEST_F(MaskTest, PointsOutsideTheMasksRectangleAreRefused)
{
    Build();
    auto* corners = brask::Array<K::Vector3>::New(4);
    m_Own->get_rectTransform()->GetWorldCorners(corners);
    // Corners 0 and 2 are the lower left and the upper right, so their mean is the centre of the
    // mask.
    K::Vector3 low = corners->Data()[0];
    K::Vector3 high = corners->Data()[2];
    // The canvas is an overlay of scale 1, so world positions serve as screen points and no camera
    // is passed. From the centre the mask reaches 50 to the side and the child 100, which puts the
    // offset of 75 between the two.
    K::Vector2 centre((low.x + high.x) / 2, (low.y + high.y) / 2);
    EXPECT_TRUE(m_Mask->IsRaycastLocationValid(centre, nullptr));
    // Inside the 200 x 200 child, outside the 100 x 100 mask.
    EXPECT_FALSE(m_Mask->IsRaycastLocationValid(K::Vector2(centre.x + 75, centre.y), nullptr));
}

// Renamed serialized fields carry their former names as attribute objects, found from the class
// that declares the field and from its subclasses.
TEST_F(MaskTest, RenamedFieldsOfTheMaskAndTheGroupsCarryTheirFormerNames)
{
    struct Case
    {
        BraskClass* klass;
        const char* field;
        const char* formerName;
    };
    const Case cases[] = {
        {UI::Mask::StaticClass(), "m_ShowMaskGraphic", "m_ShowGraphic"},
        {UI::LayoutGroup::StaticClass(), "m_ChildAlignment", "m_Alignment"},
        {UI::HorizontalLayoutGroup::StaticClass(), "m_ChildAlignment", "m_Alignment"},
    };
    BraskClass* former = K::Serialization::FormerlySerializedAsAttribute::StaticClass();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.klass->name + "." + c.field);
        BraskClassField* field = brask_class_get_field_from_name(c.klass, c.field);
        ASSERT_NE(nullptr, field);
        EXPECT_TRUE(brask_field_has_attribute(field, former));
        EXPECT_TRUE(brask_field_has_attribute(field, K::SerializeField::StaticClass())) << "still serialized";
        // Filtered by class, which makes the cast below valid. The count is asserted first,
        // because attributes[0] would be out of range on an empty result.
        const std::vector<BraskObject*> attributes = brask_field_get_attribute_objects(field, former);
        ASSERT_EQ(1u, attributes.size());
        auto* attribute = static_cast<K::Serialization::FormerlySerializedAsAttribute*>(attributes[0]);
        EXPECT_EQ(c.formerName, attribute->get_oldName()->ToUTF8());
    }
    // The counter-check: a field of the same class without a former name must give an empty list,
    // not the attribute of a neighbouring field.
    EXPECT_TRUE(
        brask_field_get_attribute_objects(brask_class_get_field_from_name(UI::Mask::StaticClass(), "m_Graphic"), former)
            .empty())
        << "a field that was never renamed";
}
} // namespace
} // namespace uilayout
