// Collision, trigger and joint-break reports: what the kit tells the receivers, and how the
// manager delivers the records as messages after the step.
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// Follows contacts, trigger overlaps and joint breaks from the kit's callbacks to the messages
// that game objects receive. A test either calls the receiver installed on the scene by hand and
// then runs ProcessRecordedReports, or lets Frame do the step and the delivery together. Recorder
// components on the game objects append what they get to the one list behind ReceivedReports,
// which keeps growing until it is cleared. Tests that reuse the list therefore clear it between
// phases, and Received flattens it to strings so that one comparison covers receivers, messages
// and order.
class ReportTest : public PhysicsTest
{
protected:
    // The cast is unchecked. It holds because the class ID that picks the component comes from the
    // same T that the result is cast to.
    template <class T> T* Add(GameObject& go) { return static_cast<T*>(AddComponent(go, T::kClassID)); }

    // A static trigger box of the given size whose game object records the reports it gets.
    GameObject* NewTriggerBox(const char* name, const Vector3f& position, const Vector3f& size)
    {
        // No Rigidbody is added, which is what makes the box static. The size is the full edge
        // length centred on the position, so size 2 at the origin reaches from -1 to 1.
        GameObject* go = NewObject(name, position);
        BoxCollider* box = Add<BoxCollider>(*go);
        box->SetSize(size);
        box->SetIsTrigger(true);
        AddRecorder(*go);
        return go;
    }

    // "object:message" of every report received so far.
    static std::vector<std::string> Received()
    {
        // Delivery order is kept, so a comparison with an expected list also checks who is told
        // first.
        std::vector<std::string> out;
        for (const ReceivedReport& r : ReceivedReports())
            out.push_back(r.object + ":" + r.message);
        return out;
    }

    // Records a touching pair through the installed receiver, as the kit does inside a fetch.
    static void RecordContact(Collider& first, Collider& second, uint32_t events, const NxVec3* points, uint32_t count)
    {
        // The pair refers to the shape pair, and that to the patch, by address only. Static
        // storage keeps both alive after the helper returns, but the next call overwrites them. A
        // waiting record must not depend on them: one test below records two pairs before a single
        // delivery.
        static NxContactPatch patch;
        static NxContactShapePair shapes;
        // The normal is fixed at +y as seen by the first collider; the second collider's report is
        // expected to carry it negated. The points stay in the caller's array, which has to live
        // at least through this call.
        patch = NxContactPatch{NxVec3{0.0f, 1.0f, 0.0f}, points, count};
        shapes = NxContactShapePair{{first.GetShape(), second.GetShape()}, {false, false}, &patch, 1};
        // The actors are reached through the shapes, so both colliders must already have a shape
        // when this helper is called.
        NxContactPair pair{{&first.GetShape()->getActor(), &second.GetShape()->getActor()},
                           NxVec3{0.0f, 0.0f, 0.0f},
                           NxVec3{0.0f, 0.0f, 0.0f},
                           &shapes,
                           1};
        // This only records the pair. No message goes out until ProcessRecordedReports runs, and
        // the event mask may hold several flags for the same pair.
        GetDynamicsScene()->getUserContactReport()->onContactNotify(pair, events);
    }
};

TEST_F(ReportTest, AContactReachesBothSidesInEventOrderSeenFromEachSide)
{
    // The ball moves down at 5 and has a body, while the ground has none. That asymmetry lets the
    // checks below tell which side's data each report carries.
    GameObject* ball = NewObject("ball", Vector3f(0, 1, 0));
    SphereCollider* sphere = Add<SphereCollider>(*ball);
    Rigidbody* body = AddBody(*ball);
    body->SetUseGravity(false);
    body->SetVelocity(Vector3f(0, -5, 0));
    AddRecorder(*ball);
    GameObject* ground = NewObject("ground", Vector3f(0, 0, 0));
    BoxCollider* box = Add<BoxCollider>(*ground);
    AddRecorder(*ground);

    const NxVec3 points[2] = {{0.0f, 0.5f, 0.0f}, {0.25f, 0.5f, 0.0f}};
    // One callback carries both the start and the end flag, so a single record has to produce four
    // messages: the enter for both sides first, then the exit for both sides.
    RecordContact(*sphere, *box, kNxNotifyOnStartTouch | kNxNotifyOnEndTouch, points, 2);
    m_Manager->ProcessRecordedReports();

    EXPECT_EQ(Received(), (std::vector<std::string>{"ball:OnCollisionEnter", "ground:OnCollisionEnter",
                                                    "ball:OnCollisionExit", "ground:OnCollisionExit"}));
    // Fatal on a wrong count, because the references below index straight into the list.
    ASSERT_EQ(ReceivedReports().size(), 4u);
    const ReceivedReport& bodySide = ReceivedReports()[0];
    const ReceivedReport& groundSide = ReceivedReports()[1];
    // The relative velocity is the other side's velocity minus the receiver's own. The ball sees 0
    // - (-5) = 5 along y, the ground sees -5 - 0 = -5.
    EXPECT_EQ(bodySide.collision.relativeVelocity, Vector3f(0, 5, 0));
    // Each report names the other side's body and collider. The ground has no body, so the ball is
    // handed null together with the ground's box.
    EXPECT_EQ(bodySide.collision.rigidbody, nullptr);
    EXPECT_EQ(bodySide.collision.collider, box);
    EXPECT_EQ(groundSide.collision.relativeVelocity, Vector3f(0, -5, 0));
    EXPECT_EQ(groundSide.collision.rigidbody, body);
    EXPECT_EQ(groundSide.collision.collider, sphere);
    ASSERT_EQ(bodySide.contacts.size(), 2u);
    ASSERT_EQ(groundSide.contacts.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        // Both sides share the contact points, while the normal changes sign and the two colliders
        // swap roles.
        EXPECT_EQ(bodySide.contacts[i].point, groundSide.contacts[i].point);
        EXPECT_EQ(bodySide.contacts[i].normal, Vector3f(0, 1, 0));
        EXPECT_EQ(groundSide.contacts[i].normal, Vector3f(0, -1, 0));
        EXPECT_EQ(bodySide.contacts[i].thisCollider, sphere);
        EXPECT_EQ(bodySide.contacts[i].otherCollider, box);
        EXPECT_EQ(groundSide.contacts[i].thisCollider, box);
        EXPECT_EQ(groundSide.contacts[i].otherCollider, sphere);
    }
    // Delivery has to empty the record list, or the same contact would be sent again by the next
    // delivery.
    EXPECT_TRUE(m_Manager->GetRecordedContacts().empty());
}

TEST_F(ReportTest, TriggerMessagesReachTheBodiesAboveBothColliders)
{
    struct Case
    {
        const char* name;
        bool otherIsTrigger;
        bool triggerOnChildOfBody;
        std::vector<std::string> expected;
    };
    // The trigger is told first, then the body above the entering collider. A third message is
    // added when the entering collider is itself a trigger, or when the trigger sits under a body
    // of its own. In the first case "entering" has a recorder too but hears nothing, because it is
    // a plain collider whose body takes the message.
    const Case cases[] = {
        {"collider under a body", false, false, {"trigger:OnTriggerEnter", "holder:OnTriggerEnter"}},
        {"trigger collider under a body",
         true,
         false,
         {"trigger:OnTriggerEnter", "holder:OnTriggerEnter", "entering:OnTriggerEnter"}},
        {"trigger under a body",
         false,
         true,
         {"trigger:OnTriggerEnter", "holder:OnTriggerEnter", "trigger holder:OnTriggerEnter"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The list is shared by all cases, so reports from the previous one must go before the
        // next comparison.
        ReceivedReports().clear();
        // The two sides stand 10 units apart and no step runs in this test. The overlap exists
        // only in the callback made by hand below.
        GameObject* holder = NewObject("holder", Vector3f(10, 0, 0));
        AddBody(*holder)->SetUseGravity(false);
        AddRecorder(*holder);
        GameObject* entering = NewObject("entering", Vector3f(10, 0, 0), holder);
        SphereCollider* other = Add<SphereCollider>(*entering);
        other->SetIsTrigger(c.otherIsTrigger);
        AddRecorder(*entering);
        GameObject* triggerHolder = NewObject("trigger holder", Vector3f(0, 0, 0));
        if (c.triggerOnChildOfBody)
        {
            AddBody(*triggerHolder)->SetUseGravity(false);
            AddRecorder(*triggerHolder);
        }
        GameObject* triggerObject = NewObject("trigger", Vector3f(0, 0, 0), triggerHolder);
        BoxCollider* trigger = Add<BoxCollider>(*triggerObject);
        trigger->SetIsTrigger(true);
        AddRecorder(*triggerObject);

        // Argument order matters: the trigger's shape comes first and the shape that entered it
        // second.
        GetDynamicsScene()->getUserTriggerReport()->onTrigger(*trigger->GetShape(), *other->GetShape(),
                                                              kNxTriggerOnEnter);
        m_Manager->ProcessRecordedReports();
        EXPECT_EQ(Received(), c.expected);
        ASSERT_FALSE(ReceivedReports().empty());
        // The first two receivers are the same in all three cases. The trigger is given the
        // collider that entered, and the holder is given the trigger.
        EXPECT_EQ(ReceivedReports()[0].collider, other);
        EXPECT_EQ(ReceivedReports()[1].collider, trigger);
        EXPECT_TRUE(m_Manager->GetRecordedTriggers().empty());
        // The next case builds objects with the same names, so this case's objects have to be gone
        // by then.
        DestroyAllGameObjectsAndComponents();
    }
}

TEST_F(ReportTest, TheKitTracksTriggerOverlapsWithABodyAcrossSteps)
{
    // The zone spans -1 to 1 on each axis, and the ball starts well above it at y = 5.
    NewTriggerBox("zone", Vector3f(0, 0, 0), Vector3f(2, 2, 2));
    GameObject* ball = NewObject("ball", Vector3f(0, 5, 0));
    Add<SphereCollider>(*ball);
    Rigidbody* body = AddBody(*ball);
    body->SetUseGravity(false);
    StartClock();
    EXPECT_TRUE(ReceivedReports().empty());

    // The sphere's surface reaching the box's face counts as overlapping.
    body->SetPosition(Vector3f(0, 1.5f, 0));
    // At y = 1.5 the sphere of radius 0.5 reaches down to exactly 1.0, the top face of the zone.
    // The first step enters and the second one stays.
    Frame(kFixedStep);
    Frame(kFixedStep);
    // At y = 1.6 the lowest point is 1.1, just clear of the face. Four frames give three messages
    // in all, so the exit is not repeated while the ball stays outside.
    body->SetPosition(Vector3f(0, 1.6f, 0));
    Frame(kFixedStep);
    Frame(kFixedStep);
    EXPECT_EQ(Received(),
              (std::vector<std::string>{"zone:OnTriggerEnter", "zone:OnTriggerStay", "zone:OnTriggerExit"}));
}

// A screen of static triggers (buttons) over a static collider steps with no pair to look for;
// a body that comes in after those idle steps is still seen entering, staying and leaving, and
// so is one made after the only body left.
TEST_F(ReportTest, ABodyEnteringStaticTriggersAfterIdleStepsIsReported)
{
    // The zone covers -1 to 1, the button x from 0 to 1, and the wall y from 0 to 1. They overlap
    // one another from the start, yet without a body none of these overlaps is reported.
    NewTriggerBox("zone", Vector3f(0, 0, 0), Vector3f(2, 2, 2));
    NewTriggerBox("button", Vector3f(0.5f, 0, 0), Vector3f(1, 1, 1));
    GameObject* wall = NewObject("wall", Vector3f(0, 0.5f, 0));
    Add<BoxCollider>(*wall);
    AddRecorder(*wall);
    StartClock();
    for (int i = 0; i < 3; ++i)
        Frame(kFixedStep);
    EXPECT_TRUE(ReceivedReports().empty());

    // With radius 0.25 at z = 3 the ball is far outside the zone, so its mere arrival must not
    // report anything.
    GameObject* ball = NewObject("ball", Vector3f(0, 0, 3));
    Add<SphereCollider>(*ball)->SetRadius(0.25f);
    Rigidbody* body = AddBody(*ball);
    body->SetUseGravity(false);
    Frame(kFixedStep);
    EXPECT_TRUE(ReceivedReports().empty());
    // Here the ball is inside the zone only. It reaches x = -0.25, short of the button that starts
    // at 0, and y = -0.25, below the wall's underside at 0.
    body->SetPosition(Vector3f(-0.5f, -0.5f, 0));
    Frame(kFixedStep);
    Frame(kFixedStep);
    body->SetPosition(Vector3f(0, 0, 3));
    Frame(kFixedStep);
    EXPECT_EQ(Received(),
              (std::vector<std::string>{"zone:OnTriggerEnter", "zone:OnTriggerStay", "zone:OnTriggerExit"}));

    // From here on the list must show only what happens after the scene has lost its only body.
    ReceivedReports().clear();
    DestroyObjectHighLevel(ball);
    for (int i = 0; i < 3; ++i)
        Frame(kFixedStep);
    EXPECT_TRUE(ReceivedReports().empty());
    // This spot overlaps both triggers and still misses the wall: the sphere covers x from 0.25 to
    // 0.75 and y from -0.55 to -0.05. It is created inside them, so an enter is due without any
    // movement across a face.
    GameObject* late = NewObject("late", Vector3f(0.5f, -0.3f, 0));
    Add<SphereCollider>(*late)->SetRadius(0.25f);
    AddBody(*late)->SetUseGravity(false);
    Frame(kFixedStep);
    Frame(kFixedStep);
    std::vector<std::string> got = Received();
    // Sorting takes the order in which two triggers are served within one step out of the
    // comparison.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"button:OnTriggerEnter", "button:OnTriggerStay", "zone:OnTriggerEnter",
                                             "zone:OnTriggerStay"}));
}

TEST_F(ReportTest, ABrokenJointIsDestroyedWithOrWithoutAHandler)
{
    struct Case
    {
        const char* name;
        bool recorder;
        bool active;
        std::vector<std::string> expected;
    };
    // The message needs a recorder and an active object, but the joint has to disappear in all
    // three cases.
    const Case cases[] = {
        {"handled", true, true, {"hinge:OnJointBreak"}},
        {"no handler", false, true, {}},
        {"inactive object", true, false, {}},
    };
    StartClock();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReceivedReports().clear();
        // Objects of earlier cases stay in the scene. They have no colliders, so they cannot touch
        // each other and add reports.
        GameObject* go = NewObject("hinge", Vector3f(0, 0, 0));
        AddBody(*go);
        if (c.recorder)
            AddRecorder(*go);
        Joint* joint = static_cast<Joint*>(AddComponent(*go, ClassID(FixedJoint)));
        ASSERT_NE(joint, nullptr);
        // The ID is taken while the joint still exists. After the frame the pointer may no longer
        // be used, and only a lookup by ID can show that the joint is gone.
        const int id = joint->GetInstanceID();
        if (!c.active)
            go->Deactivate(kNormalDeactivate);
        // This only arranges the break. It takes effect in the next fetch, which the Frame call
        // below runs along with the delivery.
        physicskit::BreakJointInNextFetch(*GetDynamicsScene(), 7.5f, joint);
        Frame(kFixedStep);
        EXPECT_EQ(Received(), c.expected);
        if (!c.expected.empty())
        {
            // Guarded because the other two cases leave the list empty and there would be no
            // element to read.
            EXPECT_EQ(ReceivedReports()[0].impulse, 7.5f);
        }
        EXPECT_EQ(Object::IDToPointerNoThreadCheck(id), nullptr);
        EXPECT_TRUE(m_Manager->GetRecordedJointBreaks().empty());
    }
}

// Two contacts share the static box b. While the first is being delivered, the hook tries to
// destroy c, whose own record is still waiting.
TEST_F(ReportTest, DestroyingDuringDeliveryLeavesLaterRecordsValid)
{
    GameObject* a = NewObject("a", Vector3f(0, 0, 0));
    SphereCollider* first = Add<SphereCollider>(*a);
    AddBody(*a)->SetUseGravity(false);
    AddRecorder(*a);
    GameObject* b = NewObject("b", Vector3f(5, 0, 0));
    BoxCollider* second = Add<BoxCollider>(*b);
    AddRecorder(*b);
    GameObject* c = NewObject("c", Vector3f(10, 0, 0));
    SphereCollider* third = Add<SphereCollider>(*c);
    AddBody(*c)->SetUseGravity(false);
    AddRecorder(*c);
    // A lambda without captures can still use a static local, so the object to destroy is passed
    // to the hook this way.
    static GameObject* s_Victim;
    s_Victim = c;
    gOnReport = [](const ReceivedReport& report) {
        if (report.object == "a")
            DestroyObjectHighLevel(s_Victim);
    };
    const NxVec3 point{0.0f, 0.0f, 0.0f};
    // Both records are queued before the one delivery, a with b first and then c with b. The hook
    // therefore fires while the second record is pending.
    RecordContact(*first, *second, kNxNotifyOnStartTouch, &point, 1);
    RecordContact(*third, *second, kNxNotifyOnStartTouch, &point, 1);
    // The capture must exist before the delivery, since the refusal is logged in the middle of it.
    LogCapture log;
    m_Manager->ProcessRecordedReports();

    // All four messages arrive, including the one to c, because the destruction is refused rather
    // than carried out or postponed.
    EXPECT_EQ(Received(), (std::vector<std::string>{"a:OnCollisionEnter", "b:OnCollisionEnter", "c:OnCollisionEnter",
                                                    "b:OnCollisionEnter"}));
    EXPECT_TRUE(LogCapture::Contains("Destroying GameObjects immediately is not permitted during physics"));
    // Index 3 is b's side of the second contact. Its collider pointer still refers to c's live
    // sphere.
    EXPECT_EQ(ReceivedReports()[3].collision.collider, third);
    // Immediate destruction works again after the delivery.
    const int id = c->GetInstanceID();
    // The same call that was refused inside the hook succeeds now, so the ban lasts only as long
    // as the delivery.
    DestroyObjectHighLevel(c);
    EXPECT_EQ(Object::IDToPointerNoThreadCheck(id), nullptr);
}

// A sphere body released just above a static box whose scripts handle "OnCollisionEnter" and
// "OnCollisionStay": one enter, then a stay in every fixed step while it rests, each side
// seeing the other's relative velocity and normals negated.
TEST_F(ReportTest, ARestingSphereReportsOneEnterThenAStayEveryStep)
{
    // The box top is at y = 0.5 and the ball's lowest point at 1.02 - 0.5 = 0.52, a gap of 0.02
    // that gravity closes early in the run.
    GameObject* ground = NewObject("ground", Vector3f(0, 0, 0));
    Add<BoxCollider>(*ground)->SetSize(Vector3f(4, 1, 4));
    TransformWriteRecorder* scripts = AddRecorder(*ground);
    scripts->supportedBits = 3; // "OnCollisionStay" and "OnCollisionEnter"
    // Changing the bits alone is not enough. This call makes the game object take up the new set
    // of handled messages.
    ground->SetSupportedMessagesDirty();
    GameObject* ball = NewObject("ball", Vector3f(0, 1.02f, 0));
    Add<SphereCollider>(*ball);
    AddBody(*ball);
    AddRecorder(*ball);
    StartClock();

    std::vector<std::string> groundMessages;
    // Stays -1 until the ground hears something, so it doubles as the flag for no touch yet.
    int firstTouchStep = -1;
    constexpr int kSteps = 80;
    for (int step = 0; step < kSteps; ++step)
    {
        // Remembering the list size before the frame limits the loop below to the reports of this
        // one step.
        const size_t before = ReceivedReports().size();
        Frame(kFixedStep);
        int groundThisStep = 0;
        for (size_t i = before; i < ReceivedReports().size(); ++i)
        {
            const ReceivedReport& r = ReceivedReports()[i];
            if (r.object != "ground")
                continue;
            ++groundThisStep;
            groundMessages.push_back(r.message);
            // The ball's report of the same event comes right before or after the ground's.
            const ReceivedReport& mirror = ReceivedReports()[i % 2 == 0 ? i + 1 : i - 1];
            ASSERT_EQ(mirror.object, "ball");
            EXPECT_EQ(mirror.message, r.message);
            EXPECT_EQ(mirror.collision.relativeVelocity, -r.collision.relativeVelocity);
            ASSERT_EQ(mirror.contacts.size(), r.contacts.size());
            // Without this check an empty contact list would let the loop over the normals pass
            // without comparing anything.
            ASSERT_FALSE(r.contacts.empty());
            for (size_t k = 0; k < r.contacts.size(); ++k)
                EXPECT_EQ(mirror.contacts[k].normal, -r.contacts[k].normal);
        }
        if (firstTouchStep < 0 && groundThisStep > 0)
            firstTouchStep = step;
        // From the first touch on, each step must bring the ground exactly one message. A gap or a
        // double report fails at the step where it happens.
        if (firstTouchStep >= 0)
        {
            EXPECT_EQ(groundThisStep, 1) << "step " << step;
        }
    }
    ASSERT_GE(firstTouchStep, 0);
    ASSERT_FALSE(groundMessages.empty());
    EXPECT_EQ(groundMessages.front(), "OnCollisionEnter");
    EXPECT_EQ(std::count(groundMessages.begin(), groundMessages.end(), "OnCollisionEnter"), 1);
    // The steps before the touch and the touching step itself bring no stay. A first touch in step
    // 5, for example, would leave 80 - 5 - 1 = 74 stays.
    EXPECT_EQ(std::count(groundMessages.begin(), groundMessages.end(), "OnCollisionStay"), kSteps - firstTouchStep - 1);
}
} // namespace
