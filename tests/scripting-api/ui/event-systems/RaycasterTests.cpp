// The physics raycasters: their camera (their own, else the main one), the layers they may hit,
// the order and indices of the hits they append, and what a 2D hit takes from a sprite renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Physics2D/Colliders2D.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/ui/event-systems/PhysicsRaycaster.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"
#include "tests/scripting-api/ui/event-systems/UIEventWorld.h"

namespace
{
namespace K = KestoEngine;
using namespace KestoEngine::EventSystems;

// The cast is unchecked: T has to be a type the engine object behind the handle really has. The
// tests here ask for ::GameObject with script game objects and for plain Object with a component.
template <class T> T* EngineOf(brask::Object* handle)
{
    return static_cast<T*>(Scripting::GetCachedPtrFromScriptingWrapper(handle));
}

// Gives each test a fresh event system, an empty result list and one pointer event. Raycasts
// append to m_Results and nothing here empties it, so a second cast in the same test adds to what
// the first one left.
class RaycasterTest : public uievents::UIEventWorld
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it resets the event system's package state, which
        // would otherwise happen after the event system below was made.
        UIEventWorld::SetUp();
        m_System = NewEventSystem();
        m_Results = RaycastResultList::New();
        m_Data = PointerEventData::New(m_System);
    }
    // Keeps the list's order, so comparing the returned vector checks which objects were hit and
    // in what sequence.
    std::vector<std::string> HitNames()
    {
        std::vector<std::string> names;
        for (const RaycastResult& r : *m_Results)
            names.push_back(r.get_gameObject()->get_name()->ToUTF8());
        return names;
    }
    // A 2D box of 2 × 2 at (x, y) on an object of that name, with a sprite renderer when asked.
    K::GameObject* NewBox2D(const char* name, float x, float y, bool sprite, int32_t layerID = 0, int32_t order = 0)
    {
        K::GameObject* go = NewObject(name);
        go->get_transform()->set_position(K::Vector3(x, y, 0));
        ::GameObject* engine = EngineOf<::GameObject>(go);
        auto* box = static_cast<BoxCollider2D*>(AddComponent(*engine, ClassID(BoxCollider2D)));
        box->SetSize(Vector2f(2, 2));
        // The rebuild comes after the position and the size, so the shape is made from their final
        // values.
        box->RecreateCollider(false, nullptr);
        if (sprite)
        {
            auto* renderer = static_cast<Renderer*>(AddComponent(*engine, ClassID(SpriteRenderer)));
            // Takes the layer's unique id, not its user id: the sprite test passes 303 here and
            // expects 3 in the hit.
            renderer->SetSortingLayerID(static_cast<uint32_t>(layerID));
            renderer->SetSortingOrder(order);
        }
        return go;
    }

    EventSystem* m_System = nullptr;
    brask::Ref<RaycastResultList> m_Results;
    brask::Ref<PointerEventData> m_Data;
};

// The final mask is the AND of both: 0b0101 & 0b0110 = 0b0100. Layer 0 is only in the culling mask
// and layer 1 only in the event mask, so layer 2 alone remains. The two excluded boxes stand in
// front of it at z 10 and 20, so they must not block the ray either.
TEST_F(RaycasterTest, OnlyLayersInTheCullingAndTheEventMaskAreHit)
{
    auto* raycaster = NewCamera("camera", 0, 0b0101)->get_gameObject()->AddComponent<PhysicsRaycaster>();
    raycaster->set_eventMask(0b0110);
    EXPECT_EQ(0b0100, raycaster->get_finalEventMask());
    NewBox("layer0", 0, 0, 10, 40, 40, 0);
    NewBox("layer1", 0, 0, 20, 40, 40, 1);
    NewBox("layer2", 0, 0, 30, 40, 40, 2);
    m_Data->position = PixelOf(0, 0);
    // Goes through the event system instead of the raycaster, so the raycaster must also have been
    // found by it.
    m_System->RaycastAll(m_Data, m_Results);
    EXPECT_EQ((std::vector<std::string>{"layer2"}), HitNames());
}

TEST_F(RaycasterTest, HitsAreAppendedNearestFirstWithTheirIndexInTheList)
{
    auto* raycaster = NewCamera("camera", 0)->get_gameObject()->AddComponent<PhysicsRaycaster>();
    const float nearClip = raycaster->get_eventCamera()->get_nearClipPlane();
    // The far box is made first, so creation order cannot pass for distance order. The boxes are 1
    // deep: a centre at z 5.5 puts the front face at 5, and 2.5 puts it at 2.
    NewBox("far", 0, 0, 5.5f);
    NewBox("near", 0, 0, 2.5f);
    // An entry that is already in the list must stay at position 0, and the new hits must count on
    // from it with 1 and 2.
    RaycastResult earlier{};
    m_Results->Add(earlier); // n = 1
    m_Data->position = PixelOf(0, 0);
    raycaster->Raycast(m_Data, m_Results);
    ASSERT_EQ(3, m_Results->get_Count());
    const RaycastResult nearHit = m_Results->get_Item(1);
    const RaycastResult farHit = m_Results->get_Item(2);
    EXPECT_EQ("near", nearHit.get_gameObject()->get_name()->ToUTF8());
    EXPECT_EQ("far", farHit.get_gameObject()->get_name()->ToUTF8());
    EXPECT_EQ(1.0f, nearHit.index);
    EXPECT_EQ(2.0f, farHit.index);
    // From the ray's origin on the near plane to the boxes' front faces at z 2 and 5.
    EXPECT_NEAR(2.0f - nearClip, nearHit.distance, 1e-4f);
    EXPECT_NEAR(5.0f - nearClip, farHit.distance, 1e-4f);
    EXPECT_TRUE(nearHit.worldNormal == K::Vector3(0, 0, -1));
    EXPECT_EQ(raycaster, nearHit.module.Get());
    // The 3D box has no sprite renderer to take a sorting layer from, so the hit keeps 0.
    EXPECT_EQ(0, nearHit.sortingLayer);
}

TEST_F(RaycasterTest, TwoDHitsTakeTheSpritesSortingLayerAndOrder)
{
    // Sorting layer with user id 3 (unique id 303).
    TagManager* tags = static_cast<TagManager*>(Object::Produce(ClassID(TagManager)));
    tags->GetSortingLayers() = {{"Default", 0, 0}, {"Three", 3, 303}};
    // The context is shared beyond this test, so the manager found there is kept and put back at
    // the end.
    Object* previousTags = GetManagerPtrFromContext(ManagerContext::kTagManager);
    SetManagerPtrInContext(ManagerContext::kTagManager, tags);
    // A camera looking along +x: the pointer's ray runs along the 2D world's x axis.
    K::Camera* camera = NewCamera("camera", 0);
    // Turning 90 degrees about y takes the camera's forward from +z to +x, so the boxes at x 5 and
    // 10 lie one behind the other under the centre pixel.
    camera->get_transform()->set_rotation(K::Quaternion::Euler(0, 90, 0));
    auto* raycaster = camera->get_gameObject()->AddComponent<Physics2DRaycaster>();
    NewBox2D("sprite", 5, 0, true, 303, 7);
    NewBox2D("plain", 10, 0, false);
    m_Data->position = PixelOf(0, 0);
    raycaster->Raycast(m_Data, m_Results);
    ASSERT_EQ(2, m_Results->get_Count());
    struct Expected
    {
        const char* name;
        int32_t layer, order;
        float distance;
    };
    // The sprite's box spans x 4 to 6, yet 5 is expected: the distance runs to the object's
    // position, not to the face the ray enters. The object without a renderer reports layer 0 and
    // order 0.
    const Expected expected[] = {{"sprite", 3, 7, 5.0f}, {"plain", 0, 0, 10.0f}};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(expected[i].name);
        const RaycastResult r = m_Results->get_Item(i);
        EXPECT_EQ(expected[i].name, r.get_gameObject()->get_name()->ToUTF8());
        EXPECT_EQ(expected[i].layer, r.sortingLayer);
        EXPECT_EQ(expected[i].order, r.sortingOrder);
        EXPECT_NEAR(expected[i].distance, r.distance, 1e-4f) << "from the camera to the hit object";
        EXPECT_EQ(static_cast<float>(i), r.index);
        EXPECT_EQ(0.0f, r.worldPosition.z);
    }
    // The old manager goes back before the temporary one is destroyed, so the context does not
    // point at a destroyed object.
    SetManagerPtrInContext(ManagerContext::kTagManager, previousTags);
    DestroySingleObject(tags);
}

TEST_F(RaycasterTest, WithoutACameraOfItsOwnTheMainCameraServesAndWithoutAnyNothingIsHit)
{
    // Added by script the raycaster brings its required camera along; a scene may have none.
    auto* raycaster = NewObject("no camera")->AddComponent<PhysicsRaycaster>();
    // Only the camera component is destroyed; the raycaster and its object live on and have to
    // cope without it.
    DestroyObjectHighLevel(EngineOf<Object>(raycaster->GetComponent<K::Camera>()));
    NewBox("box", 0, 0, 10);
    m_Data->position = PixelOf(0, 0);
    EXPECT_EQ(nullptr, raycaster->get_eventCamera());
    // With no camera to ask, the depth falls back to 0xFFFFFF and the mask to -1, which has every
    // bit set.
    EXPECT_EQ(0xFFFFFF, raycaster->get_depth());
    EXPECT_EQ(-1, raycaster->get_finalEventMask());
    raycaster->Raycast(m_Data, m_Results);
    EXPECT_EQ(0, m_Results->get_Count());

    K::Camera* main = NewCamera("main", 2.7f);
    // NewCamera sets no tag, and the main camera is looked up by this one, so the raycaster finds
    // it only from here on.
    EngineOf<::GameObject>(main->get_gameObject())->SetTag(kMainCameraTag);
    EXPECT_EQ(main, raycaster->get_eventCamera());
    // The depth is cut to an integer, not rounded: 2.7 gives 2.
    EXPECT_EQ(2, raycaster->get_depth());
    // The first cast added nothing, so the single entry counted next comes from this one. The same
    // raycaster picks up the new camera without being recreated.
    raycaster->Raycast(m_Data, m_Results);
    EXPECT_EQ(1, m_Results->get_Count());
}
} // namespace
