/*
 * Builds a 2D physics scene out of flat-coloured quads and discs, with bodies, colliders and
 * joints laid over them. The helpers create a drawn object first and then add a body and a
 * collider sized from a separate argument, so mesh and collider sizes have to be kept equal by the
 * caller. The builder makes the shader and materials up front, then places the floor, walls, loose
 * pieces and jointed pieces, sharing one mesh among pieces of the same shape.
 */
#include "tools/content/SampleBuilders.h"

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Physics2D/Colliders2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "tools/content/SampleParts.h"
#include "tools/content/UnlitColourShader.h"

namespace content
{
namespace
{
// Bundles the scene and shader so that a material needs just a name and a colour. It holds the
// scene by reference and so must not outlive it.
struct Parts
{
    SceneObjects& scene;
    Shader* shader;
    Material* Colour(const char* name, int r, int g, int b)
    {
        return SampleMaterial(scene, name, shader, SampleColour(r, g, b));
    }
};

// A disc of `radius` in the xy plane, a fan of 24 triangles about its centre.
Mesh* DiscMesh(SceneObjects& scene, const char* name, float radius)
{
    constexpr int kSides = 24;
    auto* mesh = scene.Asset<Mesh>(name);
    std::vector<Vector3f> vertices = {Vector3f(0, 0, 0)};
    std::vector<uint32_t> indices;
    for (int i = 0; i < kSides; ++i)
    {
        const float angle = 2.0f * 3.14159265f * float(i) / float(kSides);
        vertices.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0.0f);
        // Vertex 0 is the centre and the rim starts at 1. The modulo closes the fan: for i = 23
        // the triangle is 0, 24, 1.
        indices.insert(indices.end(), {0u, uint32_t(1 + i), uint32_t(1 + (i + 1) % kSides)});
    }
    mesh->SetVertices(vertices.data(), int(vertices.size()));
    mesh->SetIndices(indices.data(), int(indices.size()), 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    return mesh;
}

Rigidbody2D* Body(SceneObjects& scene, GameObject* go, float mass)
{
    auto* body = static_cast<Rigidbody2D*>(scene.Component(go, ClassID(Rigidbody2D)));
    body->SetMass(mass);
    return body;
}

// `side` sizes the collider alone; the mesh must already be drawn at that size, or the crate will
// appear to overlap or float.
GameObject* Crate(SceneObjects& scene, const char* name, const Vector3f& at, float side, Mesh* mesh, Material* colour)
{
    GameObject* go = SampleMeshObject(scene, name, at, mesh, colour);
    Body(scene, go, 1.0f);
    static_cast<BoxCollider2D*>(scene.Component(go, ClassID(BoxCollider2D)))->SetSize(Vector2f(side, side));
    return go;
}

// As with Crate, `radius` reaches the collider and not the mesh, so it has to match the radius the
// disc was made with.
GameObject* Ball(SceneObjects& scene, const char* name, const Vector3f& at, float radius, Mesh* mesh, Material* colour)
{
    GameObject* go = SampleMeshObject(scene, name, at, mesh, colour);
    Body(scene, go, 1.0f);
    static_cast<CircleCollider2D*>(scene.Component(go, ClassID(CircleCollider2D)))->SetRadius(radius);
    return go;
}
} // namespace

void BuildPhysics2DSample(builders::FileBuild& build)
{
    SceneObjects scene(build);
    SampleCamera(scene, Vector3f(0, 0, -10), Vector3f(0, 0, 0), SampleColour(24, 28, 40), 5.0f);
    Parts parts{scene, SampleShader(scene, "Test/Unlit Colour", kUnlitColourShader)};
    Material* grey = parts.Colour("Floor", 120, 124, 132);
    Material* crateColour = parts.Colour("Crate", 214, 150, 60);
    Material* ballColour = parts.Colour("Ball", 70, 170, 230);
    Material* jointColour = parts.Colour("Joint", 220, 70, 90);
    Material* barColour = parts.Colour("Bar", 110, 200, 110);

    // The floor: an edge along its slab's top.
    GameObject* floor = SampleMeshObject(scene, "Floor", Vector3f(0, -4.5f, 0),
                                         SampleQuadMesh(scene, "Floor Slab", -8.5f, -0.5f, 8.5f, 0.0f), grey);
    // The points are in the floor's own space. The slab runs from -0.5 up to 0 there, so the edge
    // at 0 lies on its top, at world height -4.5.
    auto* edge = static_cast<EdgeCollider2D*>(scene.Component(floor, ClassID(EdgeCollider2D)));
    const Vector2f ends[] = {Vector2f(-8.5f, 0.0f), Vector2f(8.5f, 0.0f)};
    edge->SetPoints(ends, 2);
    // Walls at the screen's sides keep everything in sight.
    for (float x : {-8.6f, 8.6f})
    {
        // The walls have a collider but no mesh, so they are not drawn. Each is 0.2 wide and
        // centred at 8.6 from the middle, which puts its inner face at 8.5, exactly where the
        // floor's edge ends.
        GameObject* wall = scene.Object(x < 0 ? "Left Wall" : "Right Wall");
        wall->GetTransformPtr()->SetLocalPosition(Vector3f(x, 0, 0));
        static_cast<BoxCollider2D*>(scene.Component(wall, ClassID(BoxCollider2D)))->SetSize(Vector2f(0.2f, 20.0f));
    }

    // Half a side of 0.35 matches the 0.7 collider given to the crates below.
    Mesh* crateMesh = SampleQuadMesh(scene, "Crate Quad", -0.35f, -0.35f, 0.35f, 0.35f);
    // Crate 0 has its underside at -4.15, a little above the floor at -4.5. Centres are 0.9 apart
    // for a side of 0.7, leaving gaps of 0.2, and odd crates sit 0.05 to the right, so the tower
    // drops and settles slightly uneven.
    for (int i = 0; i < 8; ++i)
        Crate(scene, ("Crate " + std::to_string(i)).c_str(),
              Vector3f(0.6f + 0.05f * float(i % 2), -3.8f + 0.9f * float(i), 0), 0.7f, crateMesh, crateColour);
    Mesh* ballMesh = DiscMesh(scene, "Ball Disc", 0.3f);
    // The balls start on a rising diagonal, from (2.6, 1.0) to (6.1, 5.0), so they land one after
    // another.
    for (int i = 0; i < 6; ++i)
        Ball(scene, ("Ball " + std::to_string(i)).c_str(), Vector3f(2.6f + 0.7f * float(i), 1.0f + 0.8f * float(i), 0),
             0.3f, ballMesh, ballColour);

    // The bar turned by a motor about its centre, hinged to the world.
    GameObject* bar = SampleMeshObject(scene, "Paddle", Vector3f(4.5f, -2.0f, 0),
                                       SampleQuadMesh(scene, "Paddle Bar", -1.6f, -0.12f, 1.6f, 0.12f), barColour);
    Body(scene, bar, 4.0f);
    // The collider's 3.2 by 0.24 is the full size of the quad drawn from -1.6 to 1.6 and from
    // -0.12 to 0.12.
    static_cast<BoxCollider2D*>(scene.Component(bar, ClassID(BoxCollider2D)))->SetSize(Vector2f(3.2f, 0.24f));
    auto* motor = static_cast<HingeJoint2D*>(scene.Component(bar, ClassID(HingeJoint2D)));
    // No connected body is set, so this anchor is a world point. It repeats the bar's position and
    // must move with it.
    motor->SetConnectedAnchor(Vector2f(4.5f, -2.0f));
    JointMotor2D drive;
    drive.m_MotorSpeed = -120.0f;
    drive.m_MaximumMotorForce = 10000.0f;
    motor->SetMotor(drive);
    motor->SetUseMotor(true);

    // A pendulum: a ball at the end of a hinged arm of 2.5, started level with its pivot.
    GameObject* bob = Ball(scene, "Pendulum", Vector3f(-7.5f, 4.0f, 0), 0.3f, ballMesh, jointColour);
    auto* hinge = static_cast<HingeJoint2D*>(scene.Component(bob, ClassID(HingeJoint2D)));
    // The anchor is in the bob's own space: -7.5 + 2.5 = -5, which is the pivot's x, so the hinge
    // is already satisfied when the scene starts and nothing snaps into place.
    hinge->SetAnchor(Vector2f(2.5f, 0.0f));
    hinge->SetConnectedAnchor(Vector2f(-5.0f, 4.0f));
    // Its arm: the hinge keeps the anchor on the pivot, so the arm drawn to it in the bob's own
    // space always reaches the pivot.
    SampleMeshObject(scene, "Arm", Vector3f(0, 0, 0), SampleQuadMesh(scene, "Arm", 0.0f, -0.04f, 2.5f, 0.04f), grey,
                     bob);
    // A box on a spring of 2 below (-2, 4), started stretched.
    GameObject* sprung = Crate(scene, "Spring Box", Vector3f(-2.0f, 0.5f, 0), 0.5f,
                               SampleQuadMesh(scene, "Spring Quad", -0.25f, -0.25f, 0.25f, 0.25f), jointColour);
    // The box starts at y = 0.5, 3.5 below its anchor, against a rest length of 2, so it is pulled
    // up from a stretch of 1.5. The low damping ratio lets it bounce for a good while.
    auto* spring = static_cast<SpringJoint2D*>(scene.Component(sprung, ClassID(SpringJoint2D)));
    spring->SetConnectedAnchor(Vector2f(-2.0f, 4.0f));
    spring->SetDistance(2.0f);
    spring->SetFrequency(1.0f);
    spring->SetDampingRatio(0.05f);
    // A weight on a rope of 2 from (1, 4), started off to the side.
    GameObject* weight = Ball(scene, "Rope Weight", Vector3f(-0.8f, 4.0f, 0), 0.3f, ballMesh, jointColour);
    // The weight starts 1.8 from its anchor, inside the rope's 2, so the rope is slack at first.
    // With the maximum-only setting the joint limits the distance without pushing the weight
    // outwards, as a rigid rod would.
    auto* rope = static_cast<DistanceJoint2D*>(scene.Component(weight, ClassID(DistanceJoint2D)));
    rope->SetConnectedAnchor(Vector2f(1.0f, 4.0f));
    rope->SetDistance(2.0f);
    rope->SetMaxDistanceOnly(true);
    // The joints' fixed points.
    Mesh* pin = SampleQuadMesh(scene, "Pin", -0.08f, -0.08f, 0.08f, 0.08f);
    // These points repeat the connected anchors of the pendulum, spring and rope, and have to be
    // changed together with them.
    for (const Vector3f& at : {Vector3f(-5.0f, 4.0f, 0), Vector3f(-2.0f, 4.0f, 0), Vector3f(1.0f, 4.0f, 0)})
        SampleMeshObject(scene, "Pin", at, pin, grey);
}
} // namespace content
