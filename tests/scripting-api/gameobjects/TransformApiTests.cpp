// KestoEngine.Transform through its script handle: re-parenting options, path search, children by
// index and by enumerator, rotation about an axis, value properties and destroyed handles.
#include <cmath>

#include "Runtime/Math/Quaternion.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace TransformApiProbes
{
// The canvas element transform's script class, as the canvas interface declares it.
class RectTransform : public KestoEngine::Transform
{
    BRASK_CLASS(RectTransform, KestoEngine::Transform)
};
void RectTransform::Register(brask::ClassBuilder<RectTransform>& c)
{
    c.Name("KestoEngine", "RectTransform", brask::kEngineImage);
}
} // namespace TransformApiProbes

namespace
{
using KestoEngine::Space;
using KestoEngine::Vector3;
using KTransform = KestoEngine::Transform;

void ExpectNear(Vector3 a, Vector3 b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-4F) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4F) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4F) << what;
}

class TransformApi : public ScriptApiTest
{
protected:
    KTransform* NewTransform(const char* name, Vector3 localPosition, Vector3 localScale = {1, 1, 1})
    {
        GameObject* go = NewGameObject(name);
        KTransform* t = HandleOf<KTransform>(go->GetTransformPtr());
        t->set_localPosition(localPosition);
        t->set_localScale(localScale);
        return t;
    }
};

TEST_F(TransformApi, SetParentKeepsWorldValuesUnlessAskedToKeepLocalOnes)
{
    const struct
    {
        const char* form;
        void (*reparent)(KTransform* child, KTransform* parent);
        bool keepsWorld;
    } cases[] = {
        {"SetParent(p)", [](KTransform* c, KTransform* p) { c->SetParent(p); }, true},
        {"parent = p", [](KTransform* c, KTransform* p) { c->set_parent(p); }, true},
        {"SetParent(p, true)", [](KTransform* c, KTransform* p) { c->SetParent(p, true); }, true},
        {"SetParent(p, false)", [](KTransform* c, KTransform* p) { c->SetParent(p, false); }, false},
    };
    for (const auto& c : cases)
    {
        KTransform* parent = NewTransform("Parent", {10, 0, 0}, {2, 2, 2});
        KTransform* child = NewTransform("Child", {1, 2, 3});
        c.reparent(child, parent);
        EXPECT_EQ(child->get_parent(), parent) << c.form;
        if (c.keepsWorld)
        {
            ExpectNear(child->get_position(), {1, 2, 3}, c.form);
            ExpectNear(child->get_localPosition(), {-4.5F, 1, 1.5F}, c.form);
            ExpectNear(child->get_lossyScale(), {1, 1, 1}, c.form);
        }
        else
        {
            ExpectNear(child->get_localPosition(), {1, 2, 3}, c.form);
            ExpectNear(child->get_position(), {12, 4, 6}, c.form);
        }
        // A null parent makes a root again.
        child->SetParent(nullptr);
        EXPECT_EQ(child->get_parent(), nullptr) << c.form;
        DestroyAll();
    }
}

TEST_F(TransformApi, ParentingIntoItselfOrADescendantChangesNothing)
{
    KTransform* root = NewTransform("Root", {0, 0, 0});
    KTransform* child = NewTransform("Child", {1, 0, 0});
    child->SetParent(root);
    root->SetParent(root);
    root->set_parent(child);
    root->SetParent(child, false);
    EXPECT_EQ(root->get_parent(), nullptr);
    EXPECT_EQ(child->get_parent(), root);
    EXPECT_EQ(root->get_childCount(), 1);
}

TEST_F(TransformApi, FindWalksNamesParentStepsAndInactiveChildren)
{
    KTransform* root = NewTransform("Root", {0, 0, 0});
    KTransform* arm = NewTransform("Arm", {0, 0, 0});
    KTransform* hand = NewTransform("Hand", {0, 0, 0});
    KTransform* armor = NewTransform("Armor", {0, 0, 0});
    // Paths of 63 and of 64 units (converted on the stack, and on the heap past it) and one beyond ASCII.
    const std::string name63(63, 'x'), name62(62, 'x'), name64(64, 'y'), path64 = "Arm/" + std::string(60, 'z');
    KTransform* long63 = NewTransform(name63.c_str(), {0, 0, 0});
    KTransform* long64 = NewTransform(name64.c_str(), {0, 0, 0});
    KTransform* long60 = NewTransform(std::string(60, 'z').c_str(), {0, 0, 0});
    KTransform* accented = NewTransform("\xC3\x84rm", {0, 0, 0});
    arm->SetParent(root);
    hand->SetParent(arm);
    armor->SetParent(root);
    long63->SetParent(root);
    long64->SetParent(root);
    long60->SetParent(arm);
    accented->SetParent(root);
    EngineTransform(hand)->GetGameObject().SetSelfActive(false);

    const struct
    {
        KTransform* from;
        const char* path;
        KTransform* expected;
    } cases[] = {
        {root, "", root},
        {root, "Arm/Hand", hand},
        {hand, "..", arm},
        {root, "..", nullptr},
        {root, "Ar", nullptr},
        {root, "Armor", armor},
        {hand, "../../Armor", armor},
        {root, "Arm/Nope", nullptr},
        {root, name63.c_str(), long63},
        {root, name64.c_str(), long64},
        {root, path64.c_str(), long60},
        {root, name62.c_str(), nullptr},
        {root, "\xC3\x84rm", accented},
        {root, "Arm", arm},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.from->Find(Str(c.path)), c.expected) << "'" << c.path << "'";
        EXPECT_EQ(c.from->FindChild(Str(c.path)), c.expected) << "'" << c.path << "'";
    }
}

TEST_F(TransformApi, ChildrenByIndexAndByEnumerator)
{
    KTransform* root = NewTransform("Root", {0, 0, 0});
    KTransform* a = NewTransform("A", {0, 0, 0});
    KTransform* b = NewTransform("B", {0, 0, 0});
    a->SetParent(root);
    b->SetParent(root);
    EXPECT_EQ(root->GetChildCount(), 2);
    EXPECT_EQ(root->GetChild(1), b);
    for (int index : {-1, 2})
        EXPECT_EQ(CatchScriptException([&] { root->GetChild(index); }),
                  (Raised{"KestoEngine.KestoException", "Transform child out of bounds"}))
            << index;

    b->SetAsFirstSibling();
    std::vector<KTransform*> walked;
    KTransform::Enumerator* e = root->GetEnumerator();
    EXPECT_EQ(e->currentIndex, -1);
    while (e->MoveNext())
        walked.push_back(static_cast<KTransform*>(e->get_Current()));
    EXPECT_EQ(walked, (std::vector<KTransform*>{b, a}));
    // Past the end the enumerator's Current is the index error.
    EXPECT_EQ(CatchScriptException([&] { e->get_Current(); }).message, "Transform child out of bounds");
    EXPECT_FALSE(a->GetEnumerator()->MoveNext()) << "no children";

    auto* orphan = brask::NewObject<KTransform::Enumerator>();
    EXPECT_EQ(CatchScriptException([&] { orphan->MoveNext(); }).type, "System.NullReferenceException");
}

TEST_F(TransformApi, RotateConvertsTheAxisToWorldSpaceOnlyForSelf)
{
    KTransform* parentless = NewTransform("T", {0, 0, 0});
    // Turned 90 degrees about y first: its own x axis is the world's -z.
    parentless->set_rotation(KestoEngine::Quaternion{0, 0.70710677F, 0, 0.70710677F});
    const KestoEngine::Quaternion start = parentless->get_rotation();

    parentless->Rotate(Vector3{1, 0, 0}, 90);
    const KestoEngine::Quaternion selfDefault = parentless->get_rotation();
    parentless->set_rotation(start);
    parentless->Rotate(Vector3{1, 0, 0}, 90, Space::Self);
    const KestoEngine::Quaternion selfExplicit = parentless->get_rotation();
    EXPECT_TRUE(selfDefault.Equals(selfExplicit));

    parentless->set_rotation(start);
    parentless->Rotate(Vector3{1, 0, 0}, 90, Space::World);
    const KestoEngine::Quaternion world = parentless->get_rotation();
    EXPECT_FALSE(world.Equals(selfDefault));
    // About the world x axis: forward (0,0,1) of the start pose, (1,0,0), stays on the x axis.
    ExpectNear(parentless->get_forward(), {1, 0, 0}, "world x keeps the forward on x");
    parentless->set_rotation(selfDefault);
    ExpectNear(parentless->get_forward(), {0, -1, 0}, "own x turns forward down");
}

TEST_F(TransformApi, ValuesAndMatricesRoundTripThroughTheEngineTransform)
{
    KTransform* t = NewTransform("T", {1, 2, 3}, {2, 3, 4});
    ExpectNear(t->get_position(), {1, 2, 3}, "position");
    ExpectNear(t->get_localScale(), {2, 3, 4}, "scale");
    ExpectNear(t->TransformPoint(1, 1, 1), {3, 5, 7}, "TransformPoint");
    ExpectNear(t->InverseTransformPoint({3, 5, 7}), {1, 1, 1}, "InverseTransformPoint");
    ExpectNear(t->TransformDirection({0, 0, 1}), {0, 0, 1}, "TransformDirection");
    KestoEngine::Matrix4x4 m = t->get_localToWorldMatrix();
    EXPECT_EQ(m.m00, 2);
    EXPECT_EQ(m.m03, 1);
    EXPECT_EQ(m.m23, 3);
    KestoEngine::Matrix4x4 inverse = t->get_worldToLocalMatrix();
    EXPECT_NEAR(inverse.m00, 0.5F, 1e-6F);

    // A zero quaternion is set through the safe setter: identity.
    t->set_localRotation(KestoEngine::Quaternion{0, 0, 0, 0});
    EXPECT_TRUE(t->get_localRotation().Equals(KestoEngine::Quaternion{0, 0, 0, 1}));

    t->set_hasChanged(false);
    EXPECT_FALSE(t->get_hasChanged());
    t->set_position({5, 5, 5});
    EXPECT_TRUE(t->get_hasChanged());
}

TEST_F(TransformApi, ParentPropertyOfACanvasElementWarnsAndStillReparents)
{
    Scripting::RegisterScriptClassForClassID(ClassID(RectTransform), TransformApiProbes::RectTransform::StaticClass());
    GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    go->SetName("Panel");
    Component* rect = static_cast<Component*>(Object::Produce(ClassID(RectTransform)));
    rect->Reset();
    go->AddComponentInternal(rect);
    go->Activate();
    auto* handle = HandleOf<KTransform>(rect);
    ASSERT_EQ(handle->GetClass(), TransformApiProbes::RectTransform::StaticClass());
    KTransform* canvas = NewTransform("Canvas", {0, 0, 0});
    KTransform* plain = NewTransform("Plain", {0, 0, 0});

    const char* warning = "Parent of RectTransform is being set with parent property. Consider using the SetParent "
                          "method instead, with the worldPositionStays argument set to false.";
    LogCapture log;
    handle->set_parent(canvas);
    EXPECT_EQ(log.Count(warning), 1);
    EXPECT_EQ(handle->get_parent(), canvas);
    handle->SetParent(plain, false);
    plain->set_parent(canvas);
    EXPECT_EQ(log.Count(warning), 1) << "only the property of a canvas element warns";
    EXPECT_EQ(handle->get_parent(), plain);
    Scripting::RegisterScriptClassForClassID(ClassID(RectTransform), nullptr);
}

TEST_F(TransformApi, DestroyedTransformRaisesAnEmptyNullReference)
{
    KTransform* t = NewTransform("T", {0, 0, 0});
    DestroyAll();
    EXPECT_EQ(CatchScriptException([&] { t->get_position(); }), (Raised{"System.NullReferenceException", ""}));
    EXPECT_EQ(CatchScriptException([&] { t->GetChildCount(); }), (Raised{"System.NullReferenceException", ""}));
}
} // namespace
