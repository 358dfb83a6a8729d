/*
 * Exercises a Transform hierarchy: parenting rules, world and local poses, cached matrices,
 * pending change flags and the counters that readers poll to learn of changes. Where messages
 * matter, a test builds a small tree, adds TestRecorder components, clears the log or the masks so
 * that setup leaves no trace, then makes a change and compares what was recorded. The stamp and
 * count tests run a table of steps on one shared tree, so a step starts from the state the earlier
 * ones left, and reordering a table can change its expected results.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "Runtime/BaseClasses/MessageHandler.h"
#include "tests/Runtime/GameObjects/GameObjectsTestSupport.h"

namespace
{
// The tolerance is absolute and holds for each axis on its own. The default suits values of a few
// units; callers that go through an inverse transform or a world scale pass 1e-4 instead.
void ExpectNear(const Vector3f& a, const Vector3f& b, float eps = 1e-5F)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Walks the 16 stored floats in memory order, so a failure names a flat element index, not a row
// and column. EXPECT does not stop the loop, so all differing elements of one matrix are reported
// together.
void ExpectMatrixNear(const Matrix4x4f& a, const Matrix4x4f& b, float eps = 1e-4F)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.GetPtr()[i], b.GetPtr()[i], eps) << "element " << i;
}

} // namespace

TEST_F(GameObjectsTest, ScaleTypesFollowTheTolerance)
{
    struct Case
    {
        Vector3f scale;
        int type;
    };
    // The numbers are sums of bits: 1 uniform, 2 non-uniform, 4 mirrored, and 0 for no scale. An x
    // of 1.00005 is near enough to 1 to give 0. Mirroring needs an odd number of negative axes:
    // (-1, -1, 1) has two and gives 2, (-1, 2, 3) has one and gives 2 + 4 = 6. Three equal
    // negatives give 6 too, not 1 + 4, so (-1, -1, -1) does not count as uniform.
    const Case cases[] = {
        {Vector3f(1.00005F, 1, 1), 0}, {Vector3f(-1, -1, -1), 6}, {Vector3f(-1, -1, 1), 2},
        {Vector3f(2, 2, 2), 1},        {Vector3f(1, 2, 3), 2},    {Vector3f(-1, 2, 3), 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(Transform::CalculateTransformTypeFromScale(c.scale)), c.type)
            << c.scale.x << "," << c.scale.y << "," << c.scale.z;
}

TEST_F(GameObjectsTest, SetParentRefusesCyclesAndKeepsWorldPose)
{
    GameObject* a = NewGameObject("A");
    GameObject* b = NewGameObject("B");
    GameObject* c = NewGameObject("C");
    Transform* ta = TransformOf(a);
    Transform* tb = TransformOf(b);
    Transform* tc = TransformOf(c);
    // The refusals below depend on this link: with b under a, putting a under b would close the
    // loop a -> b -> a.
    ASSERT_TRUE(tb->SetParent(ta));
    EXPECT_FALSE(ta->SetParent(ta));
    EXPECT_FALSE(ta->SetParent(tb));
    // A refused call has to leave both ends as they were: a is still a root and b still hangs
    // under a.
    EXPECT_EQ(ta->GetParent(), nullptr);
    EXPECT_EQ(tb->GetParent(), ta);

    // The two fathers differ in position, rotation and scale, so keeping the world pose under the
    // new one needs new local values for all three. With equal fathers the checks would pass
    // without any conversion.
    ta->SetLocalTRS(Vector3f(1, 2, 3), EulerToQuaternion(Vector3f(0.3F, 0.2F, 0.1F)), Vector3f(2, 2, 2));
    tc->SetLocalTRS(Vector3f(-4, 5, 0.5F), EulerToQuaternion(Vector3f(-0.5F, 1.0F, 0.25F)), Vector3f(1, 1, 1));
    AddByID(a, ClassID(TestRecorder));
    AddByID(c, ClassID(TestRecorder));
    // Taken before the move, because afterwards the old father no longer determines them and
    // nothing else could serve as the reference.
    const Vector3f world = tb->GetPosition();
    const Quaternionf worldRotation = tb->GetRotation();
    // The recorders were added after the first parenting, and the log is emptied here, so only
    // messages of the next call are matched.
    EventLog().clear();
    ASSERT_TRUE(tb->SetParent(tc, SetParentOption::KeepWorldPose));
    ExpectNear(tb->GetPosition(), world);
    // A quaternion and its negation describe the same rotation, and the conversion may end on
    // either sign, so both are accepted. Normalising first keeps a difference in length from
    // counting as a difference in rotation.
    EXPECT_TRUE(CompareApproximately(NormalizeSafe(tb->GetRotation()), NormalizeSafe(worldRotation), 1e-4F) ||
                CompareApproximately(NormalizeSafe(tb->GetRotation()), NormalizeSafe(worldRotation) * -1.0F, 1e-4F));
    // C has scale 1, so b must now carry in its own local scale the factor 2 that it used to
    // inherit from A.
    ExpectNear(tb->GetWorldScaleLossy(), Vector3f(2, 2, 2), 1e-4F);
    // Both fathers hear of the move, and the vector comparison fixes the order: the one that lost
    // the child comes first, then the one that gained it.
    EXPECT_EQ(Matching("M:OnTransformChildrenChanged"),
              (std::vector<std::string>{"M:OnTransformChildrenChanged:A", "M:OnTransformChildrenChanged:C"}));

    // Keeping the local pose leaves the local values.
    const Vector3f local = tb->GetLocalPosition();
    // A has scale 2 and C scale 1, so the world position may jump here; only the local one is
    // compared.
    ASSERT_TRUE(tb->SetParent(ta, SetParentOption::KeepLocalPose));
    ExpectNear(tb->GetLocalPosition(), local);
}

TEST_F(GameObjectsTest, SetParentToTheCurrentFatherMovesToTheEndAndNotifiesTwice)
{
    GameObject* p = NewGameObject("P");
    Transform* tp = TransformOf(p);
    Transform* first = TransformOf(NewGameObject("first"));
    Transform* second = TransformOf(NewGameObject("second"));
    first->SetParent(tp);
    second->SetParent(tp);
    AddByID(p, ClassID(TestRecorder));
    EventLog().clear();
    // Naming the current father again is not a no-op. The list goes from [first, second] to
    // [second, first], and P gets two messages, the same number that a move between two different
    // fathers sends in total.
    ASSERT_TRUE(first->SetParent(tp));
    EXPECT_EQ(&tp->GetChild(0), second);
    EXPECT_EQ(&tp->GetChild(1), first);
    EXPECT_EQ(Matching("M:OnTransformChildrenChanged:P").size(), 2u);
}

TEST_F(GameObjectsTest, SetParentIsRefusedWhileTheParentIsBeingDeactivated)
{
    GameObject* p = NewGameObject("P");
    GameObject* c = NewGameObject("C");
    TransformOf(c)->SetParent(TransformOf(p));
    TestRecorder* r = static_cast<TestRecorder*>(AddByID(c, ClassID(TestRecorder)));
    // Starts as true so that the test also fails if the callback never runs: only a refused
    // SetParent inside it can turn this to false.
    bool result = true;
    // Runs in the middle of p->SetSelfActive(false), while the change is travelling down to the
    // child. Detaching the child at that moment would alter the children list that is being worked
    // through.
    r->onDeactivate = [&](TestRecorder&) { result = TransformOf(c)->SetParent(nullptr); };
    Reports reports;
    p->SetSelfActive(false);
    EXPECT_FALSE(result);
    // The refusal is reported once, besides being returned as false, and the child keeps its
    // father.
    EXPECT_EQ(reports.Count("Cannot change GameObject hierarchy while activating or deactivating the parent."), 1);
    EXPECT_EQ(TransformOf(c)->GetParent(), TransformOf(p));
}

TEST_F(GameObjectsTest, PendingFlagsMergeIntoTheDeliveredMask)
{
    GameObject* p = NewGameObject("P");
    GameObject* a = NewGameObject("A");
    GameObject* b = NewGameObject("B");
    TransformOf(a)->SetParent(TransformOf(p));
    TransformOf(b)->SetParent(TransformOf(p));
    TestRecorder* ra = static_cast<TestRecorder*>(AddByID(a, ClassID(TestRecorder)));
    TestRecorder* rb = static_cast<TestRecorder*>(AddByID(b, ClassID(TestRecorder)));
    // Checks the precondition of the mask comparisons: the recorder on a has made its transform
    // ask for change messages. Without that, empty masks would say nothing about merging.
    ASSERT_TRUE(TransformOf(a)->WantsTransformChanged());
    // Adding the components and parenting may already have delivered masks, so both lists start
    // empty from here.
    ra->transformMasks.clear();
    rb->transformMasks.clear();
    // Writes the position but sends nothing; bit 1 stays pending on a until a later notification
    // reaches it.
    TransformOf(a)->SetLocalPositionOnCompareWithoutNotification(Vector3f(1, 0, 0));
    EXPECT_EQ(TransformOf(a)->GetPendingChangeFlags(), 1);
    // Turning the father moves and turns its children in the world, so position (1) and rotation
    // (2) go down to both of them.
    TransformOf(p)->SetLocalRotationSafe(EulerToQuaternion(Vector3f(0, 1, 0)));
    // One message carries both a's own pending position and the father's change. Since a had a
    // change of its own, bit 256 is absent: the mask is 3.
    EXPECT_EQ(ra->transformMasks, std::vector<int>{1 | 2});
    // The sibling had nothing pending, so its change comes from the father alone and is marked
    // with 256: 1 + 2 + 256 = 259.
    EXPECT_EQ(rb->transformMasks, std::vector<int>{1 | 2 | 256});
    // Delivery uses up the pending bits; if they stayed, the next notification would announce the
    // old position change again.
    EXPECT_EQ(TransformOf(a)->GetPendingChangeFlags(), 0);
}

TEST_F(GameObjectsTest, SetAsFirstSiblingAndConsistencyRepair)
{
    GameObject* p = NewGameObject("P");
    Transform* tp = TransformOf(p);
    Transform* a = TransformOf(NewGameObject("a"));
    Transform* b = TransformOf(NewGameObject("b"));
    Transform* other = TransformOf(NewGameObject("other"));
    a->SetParent(tp);
    b->SetParent(tp);
    b->SetAsFirstSibling();
    EXPECT_EQ(&tp->GetChild(0), b);
    EXPECT_EQ(&tp->GetChild(1), a);

    // Gives b a real father other than p. Listing b under p afterwards then contradicts b's own
    // link, which is the case the repair has to recognise.
    b->SetParent(other);
    // children [a, a, b (father elsewhere), a]
    Transform::TransformComList& children = tp->GetChildrenInternal();
    // Writes the list directly, since SetParent would keep both sides of the link in step and
    // could not produce this state.
    children.clear();
    children.push_back(ImmediatePtr<Transform>(a));
    children.push_back(ImmediatePtr<Transform>(a));
    children.push_back(ImmediatePtr<Transform>(b));
    children.push_back(ImmediatePtr<Transform>(a));
    Reports reports;
    tp->CheckConsistency();
    // The repair trusts the child's father link over the list: b is dropped because it points to
    // other, and one of the three entries for a survives.
    ASSERT_EQ(tp->GetChildrenCount(), 1);
    EXPECT_EQ(&tp->GetChild(0), a);
    // Two surplus entries for a lead to a single report, so this counts affected children, not
    // removed entries.
    EXPECT_EQ(reports.Count("CheckConsistency: Transform child is linked multiple times to parent"), 1);
    EXPECT_EQ(reports.Count("CheckConsistency: Transform child has another parent"), 1);
}

TEST_F(GameObjectsTest, SpaceConversionsRoundTripAndGuardTinyScales)
{
    Transform* t = TransformOf(NewGameObject("t"));
    t->SetLocalTRS(Vector3f(1, -2, 3), EulerToQuaternion(Vector3f(0.4F, -0.3F, 0.2F)), Vector3f(2, 2, 2));
    const Vector3f p(0.5F, 7, -3);
    // Goes out to world space and back with position, rotation and scale all in play; the
    // tolerance covers the rounding of two conversions.
    ExpectNear(t->InverseTransformPoint(t->TransformPoint(p)), p, 1e-4F);
    // With an x scale of 0 the inverse would divide 5 by 0. The expected x is 0, not infinity or
    // NaN, which would spread through later maths.
    t->SetLocalTRS(Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(0, 1, 1));
    EXPECT_EQ(t->InverseTransformPoint(Vector3f(5, 1, 1)).x, 0.0F);
    // Not exactly zero, yet treated the same way: the inverse matrix holds 0 on that axis instead
    // of a factor of 1e6.
    t->SetLocalScale(Vector3f(1e-6F, 1, 1));
    const Matrix4x4f w2l = t->GetWorldToLocalMatrix();
    EXPECT_EQ(w2l.Get(0, 0), 0.0F);

    // A zero axis changes nothing and sends nothing.
    const Quaternionf before = t->GetLocalRotation();
    // Lowered first, because the scale and pose written above may have raised it; only then does a
    // low flag afterwards show that the call did nothing.
    t->SetHasChanged(false);
    t->RotateAroundSafe(Vector3f(0, 0, 0), 1.0F);
    EXPECT_EQ(t->GetLocalRotation().w, before.w);
    EXPECT_FALSE(t->GetHasChanged());

    Matrix4x4f delta;
    // Undoes the tiny scale from above. With scale 1 on every axis there is no scale to extract,
    // and the result is compared with a default-constructed matrix.
    t->SetLocalScale(Vector3f(1, 1, 1));
    t->CalculateTransformMatrixScaleDelta(delta);
    ExpectMatrixNear(delta, Matrix4x4f());
}

TEST_F(GameObjectsTest, MirroredChainTypes)
{
    GameObject* p = NewGameObject("P");
    GameObject* c = NewGameObject("C");
    TransformOf(c)->SetParent(TransformOf(p));
    // Each of the two local scales mirrors one axis, so either of them alone would have bit 4 set.
    TransformOf(p)->SetLocalScale(Vector3f(-1, 1, 1));
    TransformOf(c)->SetLocalScale(Vector3f(1, -1, 1));
    Matrix4x4f m;
    const int type = static_cast<int>(TransformOf(c)->CalculateTransformMatrix(m));
    // The mirrorings cancel along the chain, so bit 4 is clear, while the non-uniform bit 2 stays.
    // Simply joining the two local types with OR would leave bit 4 set.
    EXPECT_EQ(type & 4, 0);
    EXPECT_EQ(type & 2, 2);
    EXPECT_EQ(type & 1, 0);
}

TEST_F(GameObjectsTest, FortyDeepChainCachesTheDeepest32)
{
    std::vector<Transform*> chain;
    for (int i = 0; i < 40; ++i)
    {
        GameObject* go = NewGameObject("link", false);
        Transform* t = TransformOf(go);
        // Rotation and non-uniform scale together make the order of multiplication matter, and
        // values that vary with i make a skipped or repeated link visible in the result.
        t->SetLocalTRS(Vector3f(0.1F * i, 1, 0), EulerToQuaternion(Vector3f(0.05F, 0.01F * i, 0)),
                       Vector3f(1.01F, 1, 0.99F));
        // Keeps the local values just written. Under KeepWorldPose they would be recomputed for
        // each father and the chain would be a different one.
        if (!chain.empty())
            t->SetParent(chain.back(), SetParentOption::KeepLocalPose);
        chain.push_back(t);
    }
    // Caches filled while building the chain would hide which ones the call below fills, so all 40
    // are dropped first.
    for (Transform* t : chain)
        t->SetCacheDirty();
    Matrix4x4f expected;
    expected.SetIdentity();
    // Builds the reference without the caches: from the root down, the father's matrix on the left
    // and the child's local one on the right.
    for (Transform* t : chain)
    {
        Matrix4x4f local;
        t->CalculateLocalTransformMatrix(local);
        expected = expected * local;
    }
    Matrix4x4f result;
    chain.back()->CalculateTransformMatrix(result);
    // Rounding adds up over 40 matrix products, hence a tolerance ten times the default.
    ExpectMatrixNear(result, expected, 1e-3F);
    // One request on the last link fills caches for the 32 nearest to it: 40 - 32 = 8, so links 8
    // to 39 are cached and links 0 to 7 stay dirty.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(chain[i]->HasValidCache(), i >= 8) << i;
    // The iterative form gives the same matrix.
    for (Transform* t : chain)
        t->SetCacheDirty();
    // The caches were dropped again, so this result cannot simply be read back from the call
    // before.
    Matrix4x4f iterative;
    chain.back()->CalculateTransformMatrixIterative(iterative);
    ExpectMatrixNear(iterative, expected, 1e-3F);
}

TEST_F(GameObjectsTest, SetRotationKeepsUnnormalisedWhileSafeNormalises)
{
    GameObject* p = NewGameObject("P");
    GameObject* c = NewGameObject("C");
    TransformOf(c)->SetParent(TransformOf(p));
    // Written directly: a parent rotation of length 2.
    TransformOf(p)->SetLocalRotationOnCompareWithoutNotification(Quaternionf(0, 0, 0, 2));
    TransformOf(c)->SetRotation(Quaternionf(0, 0, 0, 1));
    // The local rotation is made from the father's inverse, taken without dividing by the squared
    // length: (0, 0, 0, 2) contributes a factor of length 2, and the result keeps it. A full
    // inverse would give 0.5.
    EXPECT_NEAR(Magnitude(TransformOf(c)->GetLocalRotation()), 2.0F, 1e-5F);
    TransformOf(c)->SetRotationSafe(Quaternionf(0, 0, 0, 1));
    EXPECT_NEAR(Magnitude(TransformOf(c)->GetLocalRotation()), 1.0F, 1e-5F);
}

TEST_F(GameObjectsTest, ModifiedTransformsAreNotifiedOncePerSubtree)
{
    GameObject* p = NewGameObject("P");
    GameObject* c = NewGameObject("C");
    TransformOf(c)->SetParent(TransformOf(p));
    TestRecorder* rp = static_cast<TestRecorder*>(AddByID(p, ClassID(TestRecorder)));
    TestRecorder* rc = static_cast<TestRecorder*>(AddByID(c, ClassID(TestRecorder)));
    // Both lists are emptied so that each expected vector, which has exactly one entry, also
    // proves that a single message was sent.
    rp->transformMasks.clear();
    rc->transformMasks.clear();
    TransformOf(p)->SetLocalScaleOnCompareWithoutNotification(Vector3f(2, 2, 2));
    TransformOf(c)->SetLocalPositionOnCompareWithoutNotification(Vector3f(0, 1, 0));
    TransformOf(p)->SetLocalPositionOnCompareWithoutNotification(TransformOf(p)->GetLocalPosition()); // no change
    // Only the scale bit is pending: writing back the position it already had is recognised by the
    // comparison and does not add bit 1.
    EXPECT_EQ(TransformOf(p)->GetPendingChangeFlags(), 8);
    // The local type follows the silent setter at once: (2, 2, 2) is uniform, type 1, before any
    // notice has gone out.
    EXPECT_EQ(static_cast<int>(TransformOf(p)->GetLocalTransformType()), 1);
    // Called on the father alone, yet it also flushes the child. The child is both modified itself
    // and below a modified transform, and still gets one merged message instead of two.
    TransformOf(p)->SendTransformChangedToModifiedTransforms();
    EXPECT_EQ(rp->transformMasks, std::vector<int>{8});
    EXPECT_EQ(rc->transformMasks, std::vector<int>{8 | 1}); // own pending: bit 256 cleared
    EXPECT_EQ(TransformOf(c)->GetPendingChangeFlags(), 0);
}

TEST_F(GameObjectsTest, RemoveFromParentUnlinksAndTellsTheFather)
{
    GameObject* p = NewGameObject("P");
    Transform* tp = TransformOf(p);
    Transform* a = TransformOf(NewGameObject("a"));
    Transform* b = TransformOf(NewGameObject("b"));
    a->SetParent(tp);
    b->SetParent(tp);
    AddByID(p, ClassID(TestRecorder));
    EventLog().clear();
    // Takes a out of the father's list only. The child's own father link is left, so the two sides
    // disagree until the end of the test.
    a->RemoveFromParent(true);
    ASSERT_EQ(tp->GetChildrenCount(), 1);
    EXPECT_EQ(&tp->GetChild(0), b);
    EXPECT_EQ(a->GetParent(), tp); // only hierarchy destruction calls it; the link stays
    EXPECT_EQ(Matching("M:OnTransformChildrenChanged:P").size(), 1u);
    b->RemoveFromParent(false);
    EXPECT_EQ(tp->GetChildrenCount(), 0);
    // Clears the leftover father links by hand, so that neither child still points to a father
    // that no longer lists it when the objects are torn down.
    a->GetParentPtrInternal() = ImmediatePtr<Transform>();
    b->GetParentPtrInternal() = ImmediatePtr<Transform>();
}

// The change stamp moves on with every raising of the change flag (the transform's own change, an
// ancestor's, a re-parenting) and with nothing else: a reader that saw a stamp and sees it again
// knows the world pose is unchanged, whoever lowered the flag in between.
TEST_F(GameObjectsTest, ChangeStampMovesWithEveryChangeOfTheWorldPoseAndOnlyThen)
{
    Transform* root = TransformOf(NewGameObject("root"));
    Transform* other = TransformOf(NewGameObject("other"));
    Transform* child = TransformOf(NewGameObject("child"));
    Transform* sibling = TransformOf(NewGameObject("sibling"));
    ASSERT_TRUE(child->SetParent(root));
    ASSERT_TRUE(sibling->SetParent(root));

    struct Step
    {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture; the transforms are handed in as
        // arguments.
        void (*change)(Transform* root, Transform* other, Transform* child, Transform* sibling);
        bool childMoves;
    };
    // Order matters: "its new parent moved" and "its old parent moved" only mean what they say
    // after the re-parenting step. The child's stamp must follow other from then on and ignore
    // root.
    const Step steps[] = {
        {"nothing", [](Transform*, Transform*, Transform*, Transform*) {}, false},
        {"its flag lowered", [](Transform*, Transform*, Transform* c, Transform*) { c->SetHasChanged(false); }, false},
        {"a sibling moved",
         [](Transform*, Transform*, Transform*, Transform* s) { s->SetLocalPosition(Vector3f(3, 0, 0)); }, false},
        {"an unrelated transform moved",
         [](Transform*, Transform* o, Transform*, Transform*) { o->SetLocalPosition(Vector3f(0, 9, 0)); }, false},
        {"moved", [](Transform*, Transform*, Transform* c, Transform*) { c->SetLocalPosition(Vector3f(1, 2, 0)); },
         true},
        {"scaled", [](Transform*, Transform*, Transform* c, Transform*) { c->SetLocalScale(Vector3f(2, 2, 1)); }, true},
        {"its parent turned",
         [](Transform* r, Transform*, Transform*, Transform*) {
             r->SetLocalRotationSafe(EulerToQuaternion(Vector3f(0, 0, 0.5F)));
         },
         true},
        {"re-parented", [](Transform*, Transform* o, Transform* c, Transform*) { c->SetParent(o); }, true},
        {"its new parent moved",
         [](Transform*, Transform* o, Transform*, Transform*) { o->SetLocalPosition(Vector3f(0, -1, 0)); }, true},
        {"its old parent moved",
         [](Transform* r, Transform*, Transform*, Transform*) { r->SetLocalPosition(Vector3f(5, 5, 5)); }, false},
    };
    // The journal of change stamps lists the child exactly when its stamp moved.
    std::vector<Transform*> changed;
    // Discards what setup recorded. The answer is not checked, because changes from before this
    // test may already have overfilled the shared journal.
    Transform::TakeChangeJournal(changed);
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        const uint32_t before = child->GetChangeStamp();
        // Empties the journal right before the step, so that what is taken after it belongs to
        // this step alone. This take must report a whole list, or a missing child would prove
        // nothing.
        ASSERT_TRUE(Transform::TakeChangeJournal(changed));
        s.change(root, other, child, sibling);
        EXPECT_NE(0u, child->GetChangeStamp());
        EXPECT_EQ(s.childMoves, child->GetChangeStamp() != before);
        ASSERT_TRUE(Transform::TakeChangeJournal(changed));
        // Checked against the same column as the stamp: when the stamp moved the child is listed
        // exactly once, which ties journal and stamp together.
        EXPECT_EQ(s.childMoves, std::count(changed.begin(), changed.end(), child) == 1);
    }
}

// The journal lists each transform whose stamp moved once until it is taken, and answers that its
// list is not whole when it cannot list them all.
TEST_F(GameObjectsTest, ChangeJournalListsEachChangedTransformOnceAndTellsWhenItCouldNot)
{
    Transform* root = TransformOf(NewGameObject("root"));
    Transform* child = TransformOf(NewGameObject("child"));
    Transform* still = TransformOf(NewGameObject("still"));
    ASSERT_TRUE(child->SetParent(root));
    std::vector<Transform*> changed;
    // The first take empties the journal whatever it held; the second shows that a take with no
    // change in between is whole and empty.
    Transform::TakeChangeJournal(changed);
    ASSERT_TRUE(Transform::TakeChangeJournal(changed));
    EXPECT_TRUE(changed.empty());
    // Moved three times, its child with it: each listed once, the still one not at all.
    for (int i = 1; i <= 3; ++i)
        root->SetLocalPosition(Vector3f(float(i), 0, 0));
    ASSERT_TRUE(Transform::TakeChangeJournal(changed));
    // The comparison must not depend on the order in which the journal lists transforms, so both
    // sides are sorted by address.
    std::sort(changed.begin(), changed.end());
    std::vector<Transform*> expected{root, child};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, changed);
    // Taken, it starts anew: the next move lists them again.
    root->SetLocalPosition(Vector3f(0, 1, 0));
    ASSERT_TRUE(Transform::TakeChangeJournal(changed));
    EXPECT_EQ(2u, changed.size());
    EXPECT_EQ(0, std::count(changed.begin(), changed.end(), still));
    // More changed transforms than it lists: the list is not whole, once.
    std::vector<Transform*> many;
    // The bound is inclusive, so this makes kMaxJournal + 1 transforms, one more than the journal
    // can list.
    for (size_t i = 0; i <= Transform::kMaxJournal; ++i)
        many.push_back(TransformOf(NewGameObject("many")));
    for (Transform* t : many)
        t->SetLocalPosition(Vector3f(1, 1, 1));
    // The first take reports the overflow and resets it, so the second is whole again. A reader
    // that gets false has to look at the transforms itself, since the next answer no longer
    // mentions the loss.
    EXPECT_FALSE(Transform::TakeChangeJournal(changed));
    EXPECT_TRUE(Transform::TakeChangeJournal(changed));
}

// The subtree stamp moves on with every change raised on the transform or below it (a pose, the
// flag raised by hand, a child that comes or goes) and with nothing else: a reader that sees the
// same stamp knows no transform of the subtree changed since.
TEST_F(GameObjectsTest, SubtreeStampMovesWithEveryChangeBelowAndOnlyThen)
{
    Transform* root = TransformOf(NewGameObject("root"));
    Transform* middle = TransformOf(NewGameObject("middle"));
    Transform* leaf = TransformOf(NewGameObject("leaf"));
    Transform* sibling = TransformOf(NewGameObject("sibling"));
    Transform* other = TransformOf(NewGameObject("other"));
    ASSERT_TRUE(middle->SetParent(root));
    ASSERT_TRUE(leaf->SetParent(middle));
    ASSERT_TRUE(sibling->SetParent(root));

    struct Step
    {
        const char* name;
        void (*change)(Transform* root, Transform* middle, Transform* leaf, Transform* sibling, Transform* other);
        // What the step must do to the stamp of each of the two watched transforms; middle lies
        // below root, so a change under middle has to reach both.
        bool rootRaised, middleRaised;
    };
    const Step steps[] = {
        {"nothing", [](Transform*, Transform*, Transform*, Transform*, Transform*) {}, false, false},
        {"the leaf's flag lowered",
         [](Transform*, Transform*, Transform* l, Transform*, Transform*) { l->SetHasChanged(false); }, false, false},
        {"the leaf's flag raised",
         [](Transform*, Transform*, Transform* l, Transform*, Transform*) { l->SetHasChanged(true); }, true, true},
        {"the leaf moved",
         [](Transform*, Transform*, Transform* l, Transform*, Transform*) { l->SetLocalPosition(Vector3f(1, 2, 0)); },
         true, true},
        {"the leaf scaled",
         [](Transform*, Transform*, Transform* l, Transform*, Transform*) { l->SetLocalScale(Vector3f(2, 2, 1)); },
         true, true},
        {"a sibling of the middle moved",
         [](Transform*, Transform*, Transform*, Transform* s, Transform*) { s->SetLocalPosition(Vector3f(3, 0, 0)); },
         true, false},
        {"an unrelated transform moved",
         [](Transform*, Transform*, Transform*, Transform*, Transform* o) { o->SetLocalPosition(Vector3f(0, 9, 0)); },
         false, false},
        {"the root turned",
         [](Transform* r, Transform*, Transform*, Transform*, Transform*) {
             // Nothing at or below middle is written here, but its world pose changes with the
             // root's, so its stamp has to move as well.
             r->SetLocalRotationSafe(EulerToQuaternion(Vector3f(0, 0, 0.5F)));
         },
         true, true},
        {"the leaf taken elsewhere",
         [](Transform*, Transform*, Transform* l, Transform*, Transform* o) { l->SetParent(o); }, true, true},
        {"the leaf moved elsewhere",
         [](Transform*, Transform*, Transform* l, Transform*, Transform*) { l->SetLocalPosition(Vector3f(4, 4, 0)); },
         false, false},
        {"the leaf brought back",
         [](Transform*, Transform* m, Transform* l, Transform*, Transform*) { l->SetParent(m); }, true, true},
        {"its last parent moved",
         [](Transform*, Transform*, Transform*, Transform*, Transform* o) { o->SetLocalPosition(Vector3f(0, -1, 0)); },
         false, false},
        {"the sibling taken away",
         [](Transform*, Transform*, Transform*, Transform* s, Transform*) { s->SetParent(nullptr); }, true, false},
        {"the middle taken away",
         [](Transform*, Transform* m, Transform*, Transform*, Transform*) { m->SetParent(nullptr); }, true, true},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        // Both stamps are read before the step, since a single change below middle can move the
        // two at once.
        const uint32_t rootBefore = root->GetSubtreeStamp(), middleBefore = middle->GetSubtreeStamp();
        s.change(root, middle, leaf, sibling, other);
        EXPECT_NE(0u, root->GetSubtreeStamp());
        EXPECT_EQ(s.rootRaised, root->GetSubtreeStamp() != rootBefore);
        EXPECT_EQ(s.middleRaised, middle->GetSubtreeStamp() != middleBefore);
    }
}

// The count of changes made to any transform moves with every stamp raised and with every local
// value written, also by a setter that leaves its notice for a later flush, and with nothing that
// only reads: a reader that sees the same count knows no transform's local values or stamps moved.
TEST_F(GameObjectsTest, AnyChangeCountMovesWithEveryTransformWriteAndNotWithReads)
{
    Transform* root = TransformOf(NewGameObject("root"));
    Transform* leaf = TransformOf(NewGameObject("leaf"));
    Transform* other = TransformOf(NewGameObject("other"));
    ASSERT_TRUE(leaf->SetParent(root));

    using Change = void (*)(Transform * root, Transform * leaf, Transform * other);
    struct Step
    {
        const char* name;
        Change change;
        bool moves;
    };
    // Neighbouring steps build on each other. The compare with scale (5, 1, 1) counts the first
    // time, because the scale was (4, 1, 1), and not the second time, when it is already (5, 1,
    // 1).
    const Step steps[] = {
        {"nothing", [](Transform*, Transform*, Transform*) {}, false},
        {"poses read",
         [](Transform* r, Transform* l, Transform*) {
             (void)l->GetPosition();
             (void)l->GetRotation();
             (void)l->GetWorldScaleLossy();
             (void)l->GetLocalToWorldMatrix();
             (void)r->GetWorldToLocalMatrix();
         },
         false},
        {"a flag lowered", [](Transform*, Transform* l, Transform*) { l->SetHasChanged(false); }, false},
        {"a flag raised", [](Transform*, Transform* l, Transform*) { l->SetHasChanged(true); }, true},
        {"moved", [](Transform*, Transform* l, Transform*) { l->SetLocalPosition(Vector3f(1, 2, 0)); }, true},
        {"scaled", [](Transform*, Transform* l, Transform*) { l->SetLocalScale(Vector3f(2, 2, 1)); }, true},
        {"an unrelated transform turned",
         [](Transform*, Transform*, Transform* o) { o->SetLocalRotationSafe(EulerToQuaternion(Vector3f(0, 0, 1))); },
         true},
        {"moved, notice left for later",
         [](Transform*, Transform* l, Transform*) { l->SetLocalPositionWithoutNotification(Vector3f(3, 0, 0)); }, true},
        {"the notices sent",
         [](Transform*, Transform* l, Transform*) { l->SendTransformChangedToModifiedTransforms(); }, true},
        {"turned, notice left for later",
         [](Transform*, Transform* l, Transform*) {
             l->SetLocalRotationWithoutNotification(EulerToQuaternion(Vector3f(0, 0, 0.5F)));
         },
         true},
        {"scaled, notice left for later",
         [](Transform*, Transform* l, Transform*) { l->SetLocalScaleWithoutNotification(Vector3f(4, 1, 1)); }, true},
        {"scaled to another size after a compare",
         [](Transform*, Transform* l, Transform*) { l->SetLocalScaleOnCompareWithoutNotification(Vector3f(5, 1, 1)); },
         true},
        {"given the same scale after a compare",
         [](Transform*, Transform* l, Transform*) { l->SetLocalScaleOnCompareWithoutNotification(Vector3f(5, 1, 1)); },
         false},
        {"moved after a compare",
         [](Transform*, Transform* l, Transform*) {
             // The step before left x at 3, so the comparison finds a difference and the value is
             // written.
             l->SetLocalPositionOnCompareWithoutNotification(Vector3f(6, 0, 0));
         },
         true},
        {"turned after a compare",
         [](Transform*, Transform* l, Transform*) {
             l->SetLocalRotationOnCompareWithoutNotification(EulerToQuaternion(Vector3f(0, 0, 0.25F)));
         },
         true},
        {"placed in the world, notice left for later",
         [](Transform*, Transform* l, Transform*) { l->SetPositionWithoutNotification(Vector3f(7, 7, 0)); }, true},
        {"turned in the world, notice left for later",
         [](Transform*, Transform* l, Transform*) {
             l->SetRotationWithoutNotification(EulerToQuaternion(Vector3f(0, 0, 0.75F)));
         },
         true},
        {"placed and turned in the world, notice left for later",
         [](Transform*, Transform* l, Transform*) {
             l->SetPositionAndRotationSafeWithoutNotification(Vector3f(1, 1, 1), EulerToQuaternion(Vector3f(0, 0, 1)));
         },
         true},
        {"given a world rotation and scale, notice left for later",
         [](Transform*, Transform* l, Transform*) {
             // A diagonal of (3, 1, 1) stands for no rotation and a scale of 3 on x.
             Matrix3x3f m;
             m.SetIdentity();
             m.Get(0, 0) = 3.0F;
             l->SetWorldRotationAndScaleWithoutNotification(m);
         },
         true},
        {"re-parented", [](Transform*, Transform* l, Transform* o) { l->SetParent(o); }, true},
        {"reset", [](Transform*, Transform* l, Transform*) { l->Reset(); }, true},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        // The count is static and shared by all transforms, so only the difference across one step
        // says anything, not its value.
        const uint32_t before = Transform::GetAnyChangeStamp();
        s.change(root, leaf, other);
        EXPECT_NE(0u, Transform::GetAnyChangeStamp());
        EXPECT_EQ(s.moves, Transform::GetAnyChangeStamp() != before);
    }
}

// The count of changes to children lists moves when a child is added, taken away or moved among
// its siblings, and not when a pose changes.
TEST_F(GameObjectsTest, HierarchyCountMovesWithEveryChangeOfAChildrenList)
{
    Transform* root = TransformOf(NewGameObject("root"));
    Transform* first = TransformOf(NewGameObject("first"));
    Transform* second = TransformOf(NewGameObject("second"));
    ASSERT_TRUE(first->SetParent(root));
    ASSERT_TRUE(second->SetParent(root));
    struct Step
    {
        const char* name;
        // std::function instead of a function pointer, because these lambdas capture the test's
        // transforms by reference; the table must not outlive them.
        std::function<void()> change;
        bool moves;
    };
    // A repeated SetAsFirstSibling leaves the order as it is and must not count. RemoveFromParent
    // does count, as it shortens the father's list even though the child keeps its father link.
    const Step steps[] = {
        {"nothing", [] {}, false},
        {"moved", [&] { first->SetLocalPosition(Vector3f(1, 2, 0)); }, false},
        {"made the first sibling", [&] { second->SetAsFirstSibling(); }, true},
        {"made the first sibling again", [&] { second->SetAsFirstSibling(); }, false},
        {"re-parented", [&] { second->SetParent(first); }, true},
        {"taken from its parent", [&] { second->RemoveFromParent(true); }, true},
        {"given a parent", [&] { second->SetParent(root); }, true},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        const uint32_t before = Transform::GetHierarchyChangeCount();
        s.change();
        EXPECT_NE(0u, Transform::GetHierarchyChangeCount());
        EXPECT_EQ(s.moves, Transform::GetHierarchyChangeCount() != before);
    }
}

// Links written from outside the parenting calls (as cloning and merging write them, through the
// internal accessors) are checked at the next awake, though links the parenting calls made are
// not checked again at every awake.
TEST_F(GameObjectsTest, LinksWrittenThroughTheAccessorsAreRepairedAtTheNextAwake)
{
    Transform* root = TransformOf(NewGameObject("root"));
    Transform* child = TransformOf(NewGameObject("child"));
    ASSERT_TRUE(child->SetParent(root));
    // Settles whatever check is still due after setup, so that a check at the second awake answers
    // the write through the accessor.
    root->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_EQ(nullptr, root->GetParent());

    Reports reports;
    // Only root's father link is written; child's list does not name root. The loop is therefore
    // visible just by following father links upwards.
    root->GetParentPtrInternal() = ImmediatePtr<Transform>(child); // root -> child -> root
    root->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The loop is cut at the transform that awakes: root loses its father, while the proper link
    // from child to root survives.
    EXPECT_EQ(nullptr, root->GetParent());
    EXPECT_EQ(root, child->GetParent());
    EXPECT_EQ(1, Reports::Count("Transform is its own ancestor"));
}
