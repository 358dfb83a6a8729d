// Height fields: the kit's own exact ray walk over the cells (the diagonal, holes, per-triangle
// materials, the face id), reloads in place, and bodies resting on the field through Bullet.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/stand-ins/physics-kit/KitTestFixture.h"

namespace
{
// Sample words: the height, each triangle's 7 material bits and the tessellation flag.
uint32_t Sample(int16_t height, uint32_t first = 0, uint32_t second = 0)
{
    // The cast to uint16_t keeps a negative height from sign-extending over the upper bits: -8
    // becomes 0xFFF8 and bits 16 and up stay free for the materials. Sample(0, 1, 5) packs to
    // 0x05810000. The flag in bit 23 is set in every sample, so each cell of these fields is cut
    // from its corner (r, c) to (r + 1, c + 1).
    return static_cast<uint16_t>(height) | (first & 0x7Fu) << 16 | 1u << 23 | (second & 0x7Fu) << 24;
}

// Tests fill m_Samples first and then call Make(), which builds the field from it and puts it in
// the scene. TearDown releases whatever m_Actor and m_Field still point to.
class HeightField : public PhysicsKit
{
protected:
    // A 5 × 5 field, all 0 but sample (row 2, column 2) = 8.
    void SetUp() override
    {
        PhysicsKit::SetUp();
        m_Samples.assign(25, Sample(0));
        // Samples are stored row by row, so (row, column) is at row * 5 + column.
        m_Samples[2 * 5 + 2] = Sample(8);
    }
    void TearDown() override
    {
        // The actor goes before the field, because a field that a shape still uses is refused
        // release.
        if (m_Actor != nullptr)
            m_Scene->releaseActor(*m_Actor);
        if (m_Field != nullptr)
            m_SDK->releaseHeightField(*m_Field);
        PhysicsKit::TearDown();
    }
    NxHeightFieldDesc Desc()
    {
        NxHeightFieldDesc desc;
        desc.nbRows = 5;
        desc.nbColumns = 5;
        // The description points into m_Samples rather than owning a copy, so call Desc() again
        // after a change to the vector and use the result before it is resized.
        desc.samples = m_Samples.data();
        return desc;
    }
    // Rows run along x, 2 apart, and columns along z, 3 apart, so the 4 × 4 cells cover x 0..8 and
    // z 0..12 from the actor's position. A second call reuses m_Field, so later edits to m_Samples
    // need loadFromDesc, and it overwrites m_Actor, so the earlier actor must be released first.
    NxShape* Make(NxVec3 at = {0, 0, 0}, uint16_t highBits = 0, uint16_t hole = 1)
    {
        if (m_Field == nullptr)
            m_Field = m_SDK->createHeightField(Desc());
        // EXPECT instead of ASSERT, since gtest's ASSERT macros return void and can't be used in a
        // function that returns a value.
        EXPECT_NE(m_Field, nullptr);
        NxHeightFieldShapeDesc shape;
        shape.heightField = m_Field;
        shape.heightScale = 1.0f;
        shape.rowScale = 2.0f;
        shape.columnScale = 3.0f;
        shape.materialIndexHighBits = highBits;
        shape.holeMaterial = hole;
        NxActorDesc actor;
        actor.position = at;
        actor.shapes.push_back(&shape);
        m_Actor = m_Scene->createActor(actor);
        EXPECT_NE(m_Actor, nullptr);
        return m_Actor != nullptr ? m_Actor->getShapes()[0] : nullptr;
    }
    // Starts at y 100 with a unit direction, so the hit distance is 100 minus the surface height.
    bool Down(NxShape& shape, float x, float z, NxRaycastHit& hit)
    {
        return shape.raycast(NxRay{NxVec3{x, 100.0f, z}, NxVec3{0, -1, 0}}, 1000.0f, hit);
    }

    std::vector<uint32_t> m_Samples;
    NxHeightField* m_Field = nullptr;
    NxActor* m_Actor = nullptr;
};

TEST_F(HeightField, RaysDownFollowTheDiagonalOfBothTriangles)
{
    NxShape* shape = Make();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getType(), kNxShapeHeightField);
    struct Case
    {
        const char* name;
        float x, z;
        float height;
        uint32_t face;
    };
    // Cell (1, 1) spans x 2..4, z 3..6; its far corner (2, 2) is the raised sample. Along the
    // diagonal (1, 1)-(2, 2) the other cut would give other heights.
    const Case cases[] = {
        {"first triangle (more along the rows)", 3.5f, 4.5f, 4.0f, 2 * (1 * 4 + 1)},
        {"second triangle (more along the columns)", 2.5f, 5.25f, 2.0f, 2 * (1 * 4 + 1) + 1},
        {"cell (2, 2), on its diagonal", 4.5f, 6.75f, 6.0f, 0},
        {"flat corner", 0.5f, 0.5f, 0.0f, 0},
    };
    // Worked for the first case: x 3.5 is row 1.75 and z 4.5 is column 1.5, so the point is 0.75
    // and 0.5 into cell (1, 1). The row part is larger, which selects the first triangle, whose
    // height is 8 * 0.5 = 4.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NxRaycastHit hit;
        ASSERT_TRUE(Down(*shape, c.x, c.z, hit));
        EXPECT_NEAR(hit.worldImpact.y, c.height, 1e-5f);
        EXPECT_NEAR(hit.distance, 100.0f - c.height, 1e-5f);
        EXPECT_GT(hit.worldNormal.y, 0.0f) << "the up side";
        // A face of 0 in the table skips this check; a point on the diagonal belongs to both
        // triangles, so no single id is right there. Elsewhere the id is 2 * (row * 4 + column),
        // plus 1 for the second triangle: 10 and 11 for cell (1, 1).
        if (c.face != 0)
        {
            EXPECT_EQ(hit.faceID, c.face);
        }
        EXPECT_EQ(hit.shape, shape);
    }
    NxRaycastHit hit;
    EXPECT_FALSE(Down(*shape, 8.5f, 1.0f, hit)) << "past the last row";
    EXPECT_FALSE(Down(*shape, -0.5f, 1.0f, hit)) << "before the first row";
}

TEST_F(HeightField, RaysAcrossWalkTheCellsAndStopAtTheFirstRise)
{
    NxShape* shape = Make(NxVec3{10.0f, 5.0f, -4.0f});
    ASSERT_NE(shape, nullptr);
    // Along +x at local z 6.75 (column 2.25) and local height 2: in cell (1, 2) the surface is
    // 8 dx - 2, so the ray meets it halfway along the cell, at local x 3.
    NxRaycastHit hit;
    // World y 7 and z 2.75 are local 2 and 6.75 once the actor's position is taken off. The hit at
    // local x 3 is world x 13, which is also the distance, as the ray starts at x 0.
    ASSERT_TRUE(shape->raycast(NxRay{NxVec3{0.0f, 7.0f, 2.75f}, NxVec3{1, 0, 0}}, 100.0f, hit));
    EXPECT_NEAR(hit.worldImpact.x, 13.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 13.0f, 1e-4f);
    // The surface climbs along +x, so its upward normal leans back against the ray.
    EXPECT_LT(hit.worldNormal.x, 0.0f);
    // World y 14 is local 9, above the peak of 8.
    EXPECT_FALSE(shape->raycast(NxRay{NxVec3{0.0f, 14.0f, 2.75f}, NxVec3{1, 0, 0}}, 100.0f, hit)) << "above it all";
    EXPECT_FALSE(shape->raycast(NxRay{NxVec3{0.0f, 7.0f, 2.75f}, NxVec3{1, 0, 0}}, 12.0f, hit)) << "short of it";
    // The scene's query finds the field too, moved with its actor.
    ASSERT_NE(m_Scene->raycastClosestShape(NxRay{NxVec3{13.0f, 50.0f, 2.75f}, NxVec3{0, -1, 0}}, kNxAllShapes, hit),
              nullptr);
    EXPECT_NEAR(hit.worldImpact.y, 7.0f, 1e-4f);
}

TEST_F(HeightField, HolesLetRaysThroughAndHitsCarryTheTrianglesMaterial)
{
    // Cell (1, 1): first triangle material 1 (the hole), second 5; cell (0, 0): 3 and 4.
    m_Samples[1 * 5 + 1] = Sample(0, 1, 5);
    // Both edits must come before Make(), which reads the samples when it creates the field.
    m_Samples[0] = Sample(0, 3, 4);
    {
        NxShape* shape = Make();
        ASSERT_NE(shape, nullptr);
        NxRaycastHit hit;
        EXPECT_FALSE(Down(*shape, 3.5f, 4.5f, hit)) << "the hole";
        ASSERT_TRUE(Down(*shape, 2.5f, 5.25f, hit));
        EXPECT_EQ(hit.materialIndex, 5);
        // Row 0.75 and column 0.17 of cell (0, 0) lie in the first triangle; the next ray, at row
        // 0.25 and column 0.83, lies in the second.
        ASSERT_TRUE(Down(*shape, 1.5f, 0.5f, hit));
        EXPECT_EQ(hit.materialIndex, 3);
        ASSERT_TRUE(Down(*shape, 0.5f, 2.5f, hit));
        EXPECT_EQ(hit.materialIndex, 4);
        m_Scene->releaseActor(*m_Actor);
        // Cleared so that TearDown doesn't release the same actor twice. The field stays for the
        // second Make().
        m_Actor = nullptr;
    }
    // High bits 1: the first triangle's material is 129, which is not the hole 1.
    NxShape* shape = Make(NxVec3{0, 0, 0}, 1);
    ASSERT_NE(shape, nullptr);
    NxRaycastHit hit;
    ASSERT_TRUE(Down(*shape, 3.5f, 4.5f, hit));
    EXPECT_EQ(hit.materialIndex, 129);
    EXPECT_EQ(shape->getMaterialIndexHighBits(), 1);
}

TEST_F(HeightField, AReloadInPlaceKeepsShapesValidAndMovesTheirSurface)
{
    NxShape* shape = Make();
    ASSERT_NE(shape, nullptr);
    // The one shape made above holds the one reference.
    EXPECT_EQ(m_Field->getReferenceCount(), 1);
    m_Samples[2 * 5 + 2] = Sample(-8);
    ASSERT_TRUE(m_Field->loadFromDesc(Desc()));
    NxRaycastHit hit;
    // x 4, z 6 is exactly over sample (2, 2), so the hit height is the sample itself with no
    // interpolation.
    ASSERT_TRUE(Down(*shape, 4.0f, 6.0f, hit));
    EXPECT_NEAR(hit.worldImpact.y, -8.0f, 1e-5f) << "signed heights";
    EXPECT_EQ(shape->getHeightField(), m_Field);
    NxHeightFieldDesc other = Desc();
    other.nbRows = 4;
    EXPECT_FALSE(m_Field->loadFromDesc(other)) << "another size";
    // A field that shapes still use is not released.
    m_SDK->releaseHeightField(*m_Field);
    // The refused release leaves the count at 1 and reports an error. m_Field therefore stays
    // valid, and TearDown can release it once the actor is gone.
    EXPECT_EQ(m_SDK->getNbHeightFields(), 1);
    EXPECT_FALSE(m_Errors.messages.empty());
}

TEST_F(HeightField, DescriptionsAreChecked)
{
    NxHeightFieldDesc desc = Desc();
    desc.sampleStride = 2;
    EXPECT_EQ(m_SDK->createHeightField(desc), nullptr) << "stride";
    // Starts from a good description again, so that the format is the one thing wrong with it.
    desc = Desc();
    desc.format = 0;
    EXPECT_EQ(m_SDK->createHeightField(desc), nullptr) << "format";
    m_Field = m_SDK->createHeightField(Desc());
    ASSERT_NE(m_Field, nullptr);
    EXPECT_EQ(m_Field->getSample(2, 2), Sample(8));
    EXPECT_EQ(m_Field->getHeight(2, 2), 8.0f);
    struct Case
    {
        const char* name;
        void (*change)(NxHeightFieldShapeDesc&);
    };
    // Each entry spoils one member of a copy of the valid description. The lambdas capture
    // nothing, which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"no field", [](NxHeightFieldShapeDesc& d) { d.heightField = nullptr; }},
        {"zero height scale", [](NxHeightFieldShapeDesc& d) { d.heightScale = 0.0f; }},
        {"negative row scale", [](NxHeightFieldShapeDesc& d) { d.rowScale = -1.0f; }},
        {"infinite column scale", [](NxHeightFieldShapeDesc& d) { d.columnScale = kInf; }},
        {"high bits too large", [](NxHeightFieldShapeDesc& d) { d.materialIndexHighBits = 512; }},
    };
    NxHeightFieldShapeDesc good;
    good.heightField = m_Field;
    // Checked first, so that a rejection below can be put down to the changed member. It also
    // shows that the default scales are accepted.
    EXPECT_TRUE(good.isValid());
    for (const Case& c : cases)
    {
        NxHeightFieldShapeDesc shape = good;
        c.change(shape);
        EXPECT_FALSE(shape.isValid()) << c.name;
    }
}

TEST_F(HeightField, ABodyRestsOnTheFieldWhereTheRaysSayItIs)
{
    // A field raised evenly to 3 (x 0..8, z 0..12) under a falling sphere.
    m_Samples.assign(25, Sample(3));
    ASSERT_NE(Make(), nullptr);
    NxActor* ball = Body(NxVec3{4.0f, 6.0f, 6.0f});
    NxSphereShapeDesc sphere;
    sphere.radius = 0.5f;
    ball->createShape(sphere);
    // Two seconds of simulated time, for the ball to fall and settle. At rest its centre is one
    // radius above the surface: 3 + 0.5 = 3.5.
    for (int i = 0; i < 120; ++i)
        Step(1.0f / 60.0f);
    EXPECT_NEAR(ball->getGlobalPosition().y, 3.5f, 0.05f);
    EXPECT_NEAR(ball->getGlobalPosition().x, 4.0f, 0.05f);
    // The ball isn't held in m_Actor, so TearDown wouldn't release it.
    m_Scene->releaseActor(*ball);
}

TEST_F(HeightField, BodiesFallThroughHolesAndRestBesideThem)
{
    // A field at height 3 whose cell (1, 1) (x 2..4, z 3..6) has both triangles holes.
    m_Samples.assign(25, Sample(3));
    // Material 1 is Make()'s default hole. The sample at a cell's lowest row and column carries
    // the materials of both its triangles, so this one entry opens the whole cell.
    m_Samples[1 * 5 + 1] = Sample(3, 1, 1);
    ASSERT_NE(Make(), nullptr);
    struct Case
    {
        const char* name;
        float x, z;
        bool falls;
    };
    // The first ball drops through the middle of the 2 × 3 opening, with 1 to the nearest edge
    // against a radius of 0.2. The second lands on sample (3, 3), which no triangle of the hole
    // touches, and rests at 3 + 0.2.
    const Case cases[] = {{"over the hole", 3.0f, 4.5f, true}, {"beside it", 6.0f, 9.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NxActor* ball = Body(NxVec3{c.x, 5.0f, c.z});
        NxSphereShapeDesc sphere;
        sphere.radius = 0.2f;
        ball->createShape(sphere);
        for (int i = 0; i < 60; ++i)
            Step(1.0f / 60.0f);
        if (c.falls)
            EXPECT_LT(ball->getGlobalPosition().y, 2.0f);
        else
            EXPECT_NEAR(ball->getGlobalPosition().y, 3.2f, 0.05f);
        m_Scene->releaseActor(*ball);
    }
}

TEST_F(HeightField, RefusedActorCreationsReturnNone)
{
    physicskit::Faults faults;
    // One refusal is asked for, so the first createActor returns null and the second, with the
    // same description, succeeds.
    faults.failActorCreations = 1;
    physicskit::SetFaults(faults);
    NxActorDesc desc;
    EXPECT_EQ(m_Scene->createActor(desc), nullptr);
    NxActor* actor = m_Scene->createActor(desc);
    EXPECT_NE(actor, nullptr) << "only as many as asked";
    m_Scene->releaseActor(*actor);
}
} // namespace
