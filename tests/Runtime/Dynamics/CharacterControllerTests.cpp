// The character controller: collision flags of moves onto the ground, into walls and ceilings,
// hit messages, step climbing, the centre offset and the kit description.
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

#include <cmath>

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/RootMotionData.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Height of the character's centre when it rests on ground at y = 0: half the height, 1, plus the
// skin, 0.08.
constexpr float kStanding = 1.08f; // height 2 and skin 0.08 over the ground

class CharacterControllerTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        CreateControllerManager();
        Box("ground", Vector3f(0, -0.5f, 0), Vector3f(40, 1, 40));
        // Turns the recorded hits into something the message can carry. It is set through a free
        // function and not on an object of the fixture, so TearDown has to take it out again.
        SetControllerHitToScriptingConverter(&Record);
        Hits().clear();
    }
    void TearDown() override
    {
        SetControllerHitToScriptingConverter(nullptr);
        PhysicsTest::TearDown();
    }
    // Record is passed as a plain function and has no fixture object to write to, so the list is a
    // static that SetUp empties for each test.
    static std::vector<ControllerHitReport::RecordedControllerColliderHit>& Hits()
    {
        static std::vector<ControllerHitReport::RecordedControllerColliderHit> hits;
        return hits;
    }
    static ScriptingObject* Record(CharacterController&, const ControllerHitReport::RecordedControllerColliderHit& hit)
    {
        Hits().push_back(hit);
        // The address of the list serves as a token that a test can recognise in the delivered
        // message. It is no real scripting object and must not be used as one.
        return reinterpret_cast<ScriptingObject*>(&Hits());
    }
    BoxCollider* Box(const char* name, const Vector3f& centre, const Vector3f& size)
    {
        // The box is centred on its object: the ground at y = -0.5 with height 1 has its top at 0.
        auto* box = static_cast<BoxCollider*>(AddComponent(*NewObject(name, centre), ClassID(BoxCollider)));
        box->SetSize(size);
        return box;
    }
    // The default controller: height 2, radius 0.3, skin 0.08, step offset 0.3.
    CharacterController* Character(const Vector3f& position)
    {
        auto* hero =
            static_cast<CharacterController*>(AddComponent(*NewObject("hero", position), ClassID(CharacterController)));
        hero->SetRadius(0.3f);
        return hero;
    }
    static float Y(const CharacterController& c) { return c.GetGameObject().GetTransformPtr()->GetPosition().y; }
};

TEST_F(CharacterControllerTest, MovesReportWhatTheyMet)
{
    Box("wall", Vector3f(2, 1, 0), Vector3f(1, 4, 4));
    Box("ceiling", Vector3f(-10, 2.6f, 0), Vector3f(4, 0.2f, 4));
    // In the flags, 1 stands for a hit at the side, 2 for one above and 4 for one below. The
    // wall's near face is at x = 1.5, within the move of 2. The ceiling's underside is at 2.5 and
    // the character's top at 2.08, so a rise of 1 meets it.
    const struct
    {
        const char* name;
        Vector3f start, motion;
        uint32_t flags;
    } cases[] = {
        {"onto the ground", {0, kStanding + 0.05f, 0}, {0, -0.2f, 0}, 4},
        {"into the wall", {0, kStanding, 0}, {2, 0, 0}, 1},
        {"into the ceiling", {-10, kStanding, 0}, {0, 1, 0}, 2},
        {"through the air", {-20, 5, 0}, {0.1f, -0.1f, 0}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CharacterController* hero = Character(c.start);
        ASSERT_NE(hero->GetController(), nullptr);
        const uint32_t flags = hero->Move(c.motion);
        EXPECT_EQ(flags & 7u, c.flags);
        EXPECT_EQ(hero->GetCollisionFlags(), flags);
        // The next case may start at the same spot, so this character has to go first.
        DestroyObjectHighLevel(&hero->GetGameObject());
    }
    // Landing clears a falling speed.
    CharacterController* hero = Character(Vector3f(0, kStanding + 0.01f, 0));
    RootMotionData motion;
    motion.gravityWeight = 1.0f;
    for (int i = 0; i < 5; ++i)
    {
        Frame(kFixedStep);
        hero->ApplyRootMotionBuiltin(motion);
    }
    EXPECT_TRUE(motion.didApply);
    // A falling speed is negative, so a value of zero or more shows that the landing did not leave
    // it standing.
    EXPECT_EQ(hero->GetVerticalSpeed() >= 0.0f, true);
    EXPECT_NE(hero->GetCollisionFlags() & 4u, 0u);
}

TEST_F(CharacterControllerTest, HitsGoOnlyToObjectsThatHandleThem)
{
    Box("wall", Vector3f(2, 1, 0), Vector3f(1, 4, 4));
    // No recorder is added to this object, so nothing handles the message. The hit is then neither
    // converted nor left waiting in the report.
    CharacterController* quiet = Character(Vector3f(0, kStanding, 0));
    quiet->Move(Vector3f(2, 0, 0));
    EXPECT_TRUE(Hits().empty());
    EXPECT_TRUE(GetControllerHitReport().hits.empty());
    DestroyObjectHighLevel(&quiet->GetGameObject());

    CharacterController* hero = Character(Vector3f(0, kStanding, 0));
    AddRecorder(hero->GetGameObject());
    hero->Move(Vector3f(2, 0, 0));
    ASSERT_EQ(Hits().size(), 1u);
    EXPECT_EQ(Hits()[0].collider->GetGameObject().GetName(), std::string("wall"));
    EXPECT_NEAR(Hits()[0].normal.x, -1.0f, 1e-4f);
    // The length is that of the requested motion, 2, although the wall stops the character much
    // earlier.
    EXPECT_NEAR(Hits()[0].moveLength, 2.0f, 1e-6f);
    ASSERT_EQ(ReceivedReports().size(), 1u);
    EXPECT_EQ(ReceivedReports()[0].message, "OnControllerColliderHit");
    EXPECT_EQ(ReceivedReports()[0].scriptObject, reinterpret_cast<ScriptingObject*>(&Hits()));
    // The waiting hits are gone once they have been delivered.
    EXPECT_TRUE(GetControllerHitReport().hits.empty());
}

TEST_F(CharacterControllerTest, AHandlerThatDisablesTheControllerStopsTheMove)
{
    Box("wall", Vector3f(2, 1, 0), Vector3f(1, 4, 4));
    CharacterController* hero = Character(Vector3f(0, kStanding, 0));
    AddRecorder(hero->GetGameObject());
    // The callback captures nothing, so it reaches the controller through a static.
    static CharacterController* sHero;
    sHero = hero;
    gOnReport = [](const ReceivedReport&) { sHero->SetEnabled(false); };
    // The callback runs inside this call and disables the controller halfway through, so Move has
    // to notice that it is gone before it writes back a position or flags.
    hero->Move(Vector3f(2, 0, 0));
    EXPECT_EQ(hero->GetController(), nullptr);
    EXPECT_EQ(hero->GetGameObject().GetTransformPtr()->GetPosition().x, 0.0f) << "the transform stays";
    EXPECT_EQ(hero->GetCollisionFlags(), 0u);
    EXPECT_EQ(hero->Move(Vector3f(1, 0, 0)), 0u);
}

TEST_F(CharacterControllerTest, StepsUpToTheStepOffsetAreClimbed)
{
    // With a step offset of 0.3, the step of 0.25 is climbed and ends in a ground contact, while
    // the one of 0.35 blocks and ends in a side contact.
    const struct
    {
        float step;
        float rise;
        uint32_t flags;
    } cases[] = {{0.25f, 0.25f, 4}, {0.35f, 0.0f, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.step);
        BoxCollider* step = Box("step", Vector3f(1.5f, c.step / 2, 0), Vector3f(2, c.step, 4));
        CharacterController* hero = Character(Vector3f(0, kStanding, 0));
        uint32_t flags = 0;
        // Twenty moves cover up to 1 unit, and the step's face is at x = 0.5, so the character
        // reaches it. The small downward part keeps it in touch with what it stands on.
        for (int i = 0; i < 20; ++i)
            flags = hero->Move(Vector3f(0.05f, -0.01f, 0));
        EXPECT_NEAR(Y(*hero) - kStanding, c.rise, 1e-3f);
        EXPECT_NE(flags & c.flags, 0u);
        DestroyObjectHighLevel(&hero->GetGameObject());
        DestroyObjectHighLevel(&step->GetGameObject());
    }
}

TEST_F(CharacterControllerTest, TheCentreOffsetAndTheKitDescription)
{
    CharacterController* hero = Character(Vector3f(0, 0, 0));
    hero->SetCenter(Vector3f(0, kStanding, 0));
    hero->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, 0));
    // The kit's position is the transform's plus the centre, here 0 + 1.08. After a move the
    // centre is taken off again, which brings the transform back to y = 0.
    EXPECT_NEAR(hero->GetController()->getPosition().y, kStanding, 1e-6);
    hero->Move(Vector3f(5, 0, 0));
    const Vector3f p = hero->GetGameObject().GetTransformPtr()->GetPosition();
    EXPECT_NEAR(p.x, 5.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hero->GetController()->getPosition().x, 5.0, 1e-4) << "the kit stays where the move left it";

    LogCapture log;
    hero->SetIsTrigger(true);
    EXPECT_FALSE(hero->GetIsTrigger());
    EXPECT_TRUE(LogCapture::Contains("A Character Controller cannot be a trigger."));

    hero->SetSlopeLimit(120.0f);
    // Create builds the controller anew from the component's fields. The kit holds the limit as a
    // cosine: 60 degrees gives 0.5, and 120 degrees ends up at 0, the cosine of 90.
    hero->Create(nullptr);
    EXPECT_EQ(hero->GetController()->getSlopeLimit(), 0.0f);
    hero->SetSlopeLimit(60.0f);
    hero->Create(nullptr);
    EXPECT_NEAR(hero->GetController()->getSlopeLimit(), 0.5f, 1e-6f);

    // A refused description leaves the component working without a controller.
    hero->SetSkinWidth(-1.0f);
    hero->Create(nullptr);
    EXPECT_EQ(hero->GetController(), nullptr);
    EXPECT_EQ(hero->Move(Vector3f(1, 0, 0)), 0u);

    hero->SetSkinWidth(0.08f);
    hero->Create(nullptr);
    // The new scale reaches the existing controller without another Create: radius 0.3 x 2 = 0.6
    // and height 2 x 2 = 4, less two caps of 0.6.
    hero->GetGameObject().GetTransformPtr()->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_FLOAT_EQ(hero->GetController()->getRadius(), 0.6f) << "twice the radius";
    EXPECT_FLOAT_EQ(hero->GetController()->getHeight(), 4.0f - 1.2f) << "from the height, less both caps";
}
} // namespace
