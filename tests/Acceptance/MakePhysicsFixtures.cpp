// Writes the scenes the physics acceptance loads into the running player:
//   make-physics-fixtures <folder>
// - "falling-body.kesto": one game object "Ball" at (0, 10, 0) with a rigid body of mass 1.
// - "falling-circle-2d.kesto", "box-on-edge-2d.kesto" and "ring-polygon-2d.kesto": the 2D scenes of
//   PhysicsFixtures.h.
// - "hinge-pendulum.kesto", "fixed-joint-break.kesto" and "spring-rope-2d.kesto": the joint scenes
//   of PhysicsFixtures.h.
// - "hanging-cloth.kesto", "tearing-cloth.kesto" and "skinned-cape.kesto": the cloth scenes of
//   ClothFixtures.h.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Dynamics/ClothRenderer.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Colliders2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Acceptance/ClothFixtures.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/PhysicsFixtures.h"
#include "tests/Acceptance/SceneBuilder.h"
#include "tools/content/ClothSheet.h"
#include "tools/content/VertexColourShader.h"

namespace
{
// The body has no collider and nothing stands beneath it, so its fall is never interrupted. It is
// produced through the base type Component because nothing specific to a rigid body is set on it.
bool WriteFallingBodyScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    auto* ball = scene.Produce<GameObject>(ClassID(GameObject), 1);
    ball->SetName("Ball");
    auto* transform = scene.Produce<Transform>(ClassID(Transform), 2);
    transform->SetLocalPosition(Vector3f(0.0f, 10.0f, 0.0f));
    GameObject::AddComponentInternal(*ball, *transform);
    GameObject::AddComponentInternal(*ball, *scene.Produce<Component>(ClassID(Rigidbody), 3));
    ball->SetSelfActive(true);
    return scene.Write();
}

// A game object with a transform at `position`, its components to follow from path id `id` + 2.
GameObject* Object2D(accept::FixtureScene& scene, SInt32 id, const char* name, const Vector3f& position)
{
    // Two path ids are used here, `id` and `id` + 1. Object2D(scene, 4, ...) takes 4 and 5, so the
    // first component added by the caller is 6. The 3D joint scenes use this helper as well, as it
    // adds nothing but a transform.
    auto* go = scene.Produce<GameObject>(ClassID(GameObject), id);
    go->SetName(name);
    auto* transform = scene.Produce<Transform>(ClassID(Transform), id + 1);
    transform->SetLocalPosition(position);
    GameObject::AddComponentInternal(*go, *transform);
    go->SetSelfActive(true);
    return go;
}

// The circle's centre starts at height 10 with radius 0.5, so its lowest point is at 9.5. There is
// no ground in the scene, and the body keeps its default settings.
bool WriteFallingCircleScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    GameObject* circle = Object2D(scene, 1, "Circle", Vector3f(0.0f, 10.0f, 0.0f));
    GameObject::AddComponentInternal(*circle, *scene.Produce<Rigidbody2D>(ClassID(Rigidbody2D), 3));
    auto* collider = scene.Produce<CircleCollider2D>(ClassID(CircleCollider2D), 4);
    collider->SetRadius(0.5f);
    GameObject::AddComponentInternal(*circle, *collider);
    return scene.Write();
}

// Holds two independent pairs: a crate on an edge around x 200, and a trigger inside a box at x
// 220. The edge ends at x 205 and the zone begins at x 219, which keeps the pairs from touching.
bool WriteBoxOnEdgeScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    GameObject* ground = Object2D(scene, 1, "Ground", Vector3f(200.0f, 0.0f, 0.0f));
    auto* edge = scene.Produce<EdgeCollider2D>(ClassID(EdgeCollider2D), 3);
    // The points are local to the ground object at x 200, so the edge runs from 195 to 205 in the
    // world at height 0.
    const Vector2f points[] = {Vector2f(-5.0f, 0.0f), Vector2f(5.0f, 0.0f)};
    edge->SetPoints(points, 2);
    GameObject::AddComponentInternal(*ground, *edge);
    // With a box of side 1, a centre at 0.49 puts the underside at -0.01. The crate then already
    // overlaps the edge slightly at the start instead of having to fall onto it.
    GameObject* crate = Object2D(scene, 4, "Crate", Vector3f(200.0f, 0.49f, 0.0f));
    GameObject::AddComponentInternal(*crate, *scene.Produce<Rigidbody2D>(ClassID(Rigidbody2D), 6));
    GameObject::AddComponentInternal(*crate, *scene.Produce<BoxCollider2D>(ClassID(BoxCollider2D), 7));
    GameObject* zone = Object2D(scene, 8, "Zone", Vector3f(220.0f, 0.0f, 0.0f));
    auto* zoneBox = scene.Produce<BoxCollider2D>(ClassID(BoxCollider2D), 10);
    zoneBox->SetSize(Vector2f(2.0f, 2.0f));
    GameObject::AddComponentInternal(*zone, *zoneBox);
    GameObject* sensor = Object2D(scene, 11, "Sensor", Vector3f(220.0f, 0.0f, 0.0f));
    auto* body = scene.Produce<Rigidbody2D>(ClassID(Rigidbody2D), 13);
    // A kinematic body is not moved by gravity, so the sensor stays centred on the zone.
    body->SetIsKinematic(true);
    GameObject::AddComponentInternal(*sensor, *body);
    auto* trigger = scene.Produce<BoxCollider2D>(ClassID(BoxCollider2D), 14);
    // As a trigger the box reports overlaps without pushing. A solid box here would share its
    // space with the zone's collider.
    trigger->SetIsTrigger(true);
    GameObject::AddComponentInternal(*sensor, *trigger);
    return scene.Write();
}

// Builds a square ring from two concentric paths: the outer has half side 2, the inner half side
// 1. The filled area is 16 - 4 = 12, and around the object at x 300 the hole spans 299 to 301.
bool WriteRingPolygonScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    GameObject* ring = Object2D(scene, 1, "Ring", Vector3f(300.0f, 0.0f, 0.0f));
    auto* polygon = scene.Produce<PolygonCollider2D>(ClassID(PolygonCollider2D), 3);
    Polygon2D& poly = polygon->GetPoly();
    // The path count is set before the loop because SetPath addresses existing paths by index.
    poly.SetPathCount(2);
    for (int i = 0; i < 2; ++i)
    {
        const float h = i == 0 ? 2.0f : 1.0f;
        Polygon2D::Path square;
        // Both squares list their corners counter-clockwise. The inner path is thus a hole because
        // it lies inside the outer one, not because it is wound the other way.
        for (const Vector2f& corner : {Vector2f(-h, -h), Vector2f(h, -h), Vector2f(h, h), Vector2f(-h, h)})
            square.push_back(corner);
        poly.SetPath(i, square);
    }
    GameObject::AddComponentInternal(*ring, *polygon);
    return scene.Write();
}
// Hangs a bob one unit from a pivot at (500, 1, 0), 5 degrees away from straight down. With sin
// 0.0872 and cos 0.9962 the bob starts at about (500.0872, 0.0038). No connected body is set, so
// the hinge holds it to the world.
bool WriteHingePendulumScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    const float start = 5.0f / 180.0f * 3.1415927f;
    GameObject* bob = Object2D(scene, 1, "Bob", Vector3f(500.0f + std::sin(start), 1.0f - std::cos(start), 0.0f));
    auto* body = scene.Produce<Rigidbody>(ClassID(Rigidbody), 3);
    // Reset restores the defaults and therefore comes before the setters, whose values it would
    // otherwise overwrite. The same order applies to the sphere below.
    body->Reset();
    body->SetMass(1.0f);
    // Without drag of either kind the swing loses no energy to damping, so its period and
    // amplitude can be compared with those of an ideal pendulum.
    body->SetDrag(0.0f);
    body->SetAngularDrag(0.0f);
    GameObject::AddComponentInternal(*bob, *body);
    auto* sphere = scene.Produce<SphereCollider>(ClassID(SphereCollider), 4);
    sphere->Reset();
    // A small sphere keeps the bob close to a point mass: a solid sphere of radius 0.1 adds 0.4 x
    // 0.01 = 0.004 to the inertia of 1 that the arm of length 1 gives.
    sphere->SetRadius(0.1f);
    GameObject::AddComponentInternal(*bob, *sphere);
    auto* hinge = scene.Produce<HingeJoint>(ClassID(HingeJoint), 5);
    // Turning about z keeps the swing in the xy plane, the plane in which the starting offset was
    // laid out.
    hinge->SetAxis(Vector3f(0.0f, 0.0f, 1.0f));
    // The anchor is local to the bob and cancels its offset: 500.0872 - 0.0872 = 500 and 0.0038 +
    // 0.9962 = 1. It must use the same `start` as the position, or the pivot would move.
    hinge->SetAnchor(Vector3f(-std::sin(start), std::cos(start), 0.0f));
    GameObject::AddComponentInternal(*bob, *hinge);
    return scene.Write();
}

// Pulls a held body with twice the force its joint can bear, so that the joint breaks and the
// script on the same object can be told. The script asset takes id 1, which is why the object
// starts at 2.
bool WriteFixedJointBreakScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    auto* recorder = scene.Produce<MonoScript>(ClassID(MonoScript), 1);
    recorder->Init("", accept::kJointBreakRecorder, "", "Assembly-CSharp.dll", false);
    GameObject* held = Object2D(scene, 2, "Held", Vector3f(700.0f, 0.0f, 0.0f));
    auto* body = scene.Produce<Rigidbody>(ClassID(Rigidbody), 4);
    body->Reset();
    body->SetMass(1.0f);
    body->SetDrag(0.0f);
    body->SetAngularDrag(0.0f);
    // Without gravity the constant force is the sole steady load on the joint. After the break,
    // the body of mass 1 accelerates along x at 20 units per second squared, with no drag to slow
    // it.
    body->SetUseGravity(false);
    GameObject::AddComponentInternal(*held, *body);
    auto* sphere = scene.Produce<SphereCollider>(ClassID(SphereCollider), 5);
    sphere->Reset();
    sphere->SetRadius(0.1f);
    GameObject::AddComponentInternal(*held, *sphere);
    auto* fixed = scene.Produce<FixedJoint>(ClassID(FixedJoint), 6);
    // The limit of 10 lies well below the force of 20 applied further down. Raising it above 20
    // would let the joint hold.
    fixed->SetBreakForce(10.0f);
    GameObject::AddComponentInternal(*held, *fixed);
    auto* force = scene.Produce<ConstantForce>(ClassID(ConstantForce), 7);
    force->SetForce(Vector3f(20.0f, 0.0f, 0.0f));
    GameObject::AddComponentInternal(*held, *force);
    auto* behaviour = scene.Produce<ZedaDurerurod>(ClassID(ZedaDurerurod), 8);
    GameObject::AddComponentInternal(*held, *behaviour);
    // GetScriptInternal returns a reference, and the assignment through it is what ties the
    // behaviour to the recorder script. Without it the component would have no class to run.
    behaviour->GetScriptInternal() = PPtr<MonoScript>(recorder);
    return scene.Write();
}

// A 2D body of mass 1 on a circle of radius 0.1, without drag.
Rigidbody2D* Ball2D(accept::FixtureScene& scene, GameObject& go, SInt32 id, float gravityScale)
{
    // Uses path ids `id` and `id` + 1 for the body and its circle. After Ball2D(scene, *spring, 3,
    // ...) the next free id is 5, which the spring joint takes.
    auto* body = scene.Produce<Rigidbody2D>(ClassID(Rigidbody2D), id);
    body->SetMass(1.0f);
    body->SetDrag(0.0f, 0.0f);
    body->SetGravityScale(gravityScale);
    GameObject::AddComponentInternal(go, *body);
    auto* circle = scene.Produce<CircleCollider2D>(ClassID(CircleCollider2D), id + 1);
    circle->SetRadius(0.1f);
    GameObject::AddComponentInternal(go, *circle);
    return body;
}

// Holds two separate joints anchored to the world, about 10 units apart. The spring swings freely
// about its rest length, and the rope lets its weight drop until it is taut.
bool WriteSpringRopeScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    // The body starts 1.1 from the anchor at x 600 while the rest length is 1, so it is stretched
    // by 0.1. With no gravity, drag or damping it should swing between about 600.9 and 601.1, once
    // per second.
    GameObject* spring = Object2D(scene, 1, "Spring", Vector3f(601.1f, 0.0f, 0.0f));
    Ball2D(scene, *spring, 3, 0.0f);
    auto* springJoint = scene.Produce<SpringJoint2D>(ClassID(SpringJoint2D), 5);
    springJoint->SetFrequency(1.0f);
    springJoint->SetDampingRatio(0.0f);
    springJoint->SetDistance(1.0f);
    springJoint->SetConnectedAnchor(Vector2f(600.0f, 0.0f));
    GameObject::AddComponentInternal(*spring, *springJoint);
    // The weight starts 0.5 beside its anchor, well inside the rope's length of 2. It falls
    // straight down until the distance reaches 2, after a drop of sqrt(4 - 0.25), about 1.94, near
    // y 8.06.
    GameObject* weight = Object2D(scene, 6, "Rope weight", Vector3f(610.5f, 10.0f, 0.0f));
    Ball2D(scene, *weight, 8, 1.0f);
    auto* rope = scene.Produce<DistanceJoint2D>(ClassID(DistanceJoint2D), 10);
    rope->SetDistance(2.0f);
    // Limits the distance from above only. A joint that held exactly 2 would push the weight
    // outwards at once, and there would be no free fall to observe.
    rope->SetMaxDistanceOnly(true);
    rope->SetConnectedAnchor(Vector2f(610.0f, 10.0f));
    GameObject::AddComponentInternal(*weight, *rope);
    return scene.Write();
}

using Scene = accept::SceneBuilder;

// The sheet of the cloth scenes, its two corner boxes and its cloth; the corners kinematic
// bodies for the tearing scene.
InteractiveCloth* WriteClothSheet(Scene& scene, bool tearing)
{
    // The scene builder is given no path ids here, unlike the scenes above, so objects can be
    // added without renumbering.
    auto* mesh = scene.Add<Mesh>(ClassID(Mesh));
    mesh->SetName("Sheet");
    const int n = accept::kClothSide;
    // The callback ignores the grid position, so each vertex gets the same colour. The constants
    // are narrowed to bytes and must lie within 0 to 255.
    content::FillClothSheet(*mesh, n, accept::kClothSpacing, [](int, int) {
        return ColorRGBA32(uint8_t(accept::kClothColour[0]), uint8_t(accept::kClothColour[1]),
                           uint8_t(accept::kClothColour[2]), 255);
    });
    // A row of n vertices has n - 1 gaps: 5 vertices spaced 0.1 apart end at 0.4, not 0.5. Both
    // boxes are centred at this z, one at x 0 and the other at x `far`, so they sit at the two
    // ends of one side of the sheet.
    const float far = (n - 1) * accept::kClothSpacing;
    BoxCollider* a = scene.Box("CornerA", Vector3f(0.0f, accept::kClothHeight, far), Vector3f(0.08f, 0.08f, 0.08f));
    BoxCollider* b = scene.Box("CornerB", Vector3f(far, accept::kClothHeight, far), Vector3f(0.08f, 0.08f, 0.08f));
    if (tearing)
        for (BoxCollider* corner : {a, b})
        {
            auto* body = scene.Component<Rigidbody>(*corner->GetGameObjectPtr(), ClassID(Rigidbody));
            // Being kinematic, the bodies keep the corners in place against gravity and the pull
            // of the cloth. Otherwise the sheet would carry its corners down with it and have less
            // cause to tear.
            body->SetIsKinematic(true);
        }
    GameObject* sheet = scene.Object("Cloth", Vector3f(0.0f, accept::kClothHeight, 0.0f));
    auto* cloth = scene.Component<InteractiveCloth>(*sheet, ClassID(InteractiveCloth));
    cloth->SetMesh(PPtr<Mesh>(mesh));
    cloth->SetThickness(0.02f);
    // Damped, so that it comes to hang below its corners within the test's 2 s.
    cloth->SetDamping(0.1f);
    if (tearing)
        cloth->SetTearFactor(0.5f);
    for (BoxCollider* corner : {a, b})
    {
        // Naming the collider is enough here; the attachment's other settings keep their defaults.
        // The boxes have to exist before the cloth can refer to them.
        ClothAttachment attachment;
        attachment.m_Collider = PPtr<Collider>(corner);
        cloth->GetAttachedColliders().push_back(attachment);
    }
    return cloth;
}

// The cloth camera into its target, and the vertex-colour material of the cloths' renderers.
Material* WriteClothCamera(Scene& scene)
{
    auto* target = scene.Add<RenderTexture>(ClassID(RenderTexture));
    target->SetName("Cloth Target");
    target->SetWidth(accept::kClothTargetSize);
    target->SetHeight(accept::kClothTargetSize);
    GameObject* camera = scene.Object("Cloth Camera", Vector3f(accept::kClothCameraX, accept::kClothCameraY, -5.0f));
    auto* cam = scene.Component<Camera>(*camera, ClassID(Camera));
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(accept::kClothCameraSize);
    cam->SetClearFlags(Camera::kSolidColor);
    // The background is given in bytes and divided by 255 into the 0 to 1 range, so a cleared
    // pixel can be compared with the same constants.
    cam->SetBackgroundColor(ColorRGBAf(accept::kClothBackground[0] / 255.0f, accept::kClothBackground[1] / 255.0f,
                                       accept::kClothBackground[2] / 255.0f, 1.0f));
    cam->SetTargetTexture(target);
    auto* shader = scene.Add<Shader>(ClassID(Shader));
    // The name occurs both inside the shader text and on the object, and the two must be kept
    // alike. Cull Off shows the cloth from either side, which matters once it folds or turns.
    shader->SetScriptDontDirty(content::VertexColourShaderText("Test/Cloth Vertex Colour", "Cull Off"));
    shader->SetName("Test/Cloth Vertex Colour");
    auto* material = scene.Add<Material>(ClassID(Material));
    material->SetName("Cloth Vertex Colour");
    material->SetShader(shader);
    return material;
}

// Builds the plain and the tearing scene from the same parts, with the flag passed on to the
// sheet. The renderer goes on the cloth's own game object, where it finds the cloth it has to
// draw.
bool WriteClothScene(const std::string& path, bool tearing)
{
    Scene scene(path);
    InteractiveCloth* cloth = WriteClothSheet(scene, tearing);
    Material* material = WriteClothCamera(scene);
    auto* renderer = scene.Component<ClothRenderer>(*cloth->GetGameObjectPtr(), ClassID(ClothRenderer));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
    return scene.Finish();
}

// Builds a square grid mesh skinned to one bone and lets a skinned cloth run on it. Mesh, bone and
// bind pose must be in place on the renderer's side before the cloth component joins the same
// object.
bool WriteSkinnedCapeScene(const std::string& path)
{
    Scene scene(path);
    auto* mesh = scene.Add<Mesh>(ClassID(Mesh));
    mesh->SetName("Cape Mesh");
    const int n = accept::kCapeSide;
    std::vector<Vector3f> vertices, normals;
    std::vector<BoneInfluence> skin;
    std::vector<uint32_t> indices;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            // Rows run downwards from y 0, so vertex (x, y) lands at index y * n + x and the first
            // row is the top edge. The normals face -z, towards the camera at z -5.
            vertices.emplace_back(x * accept::kClothSpacing, -y * accept::kClothSpacing, 0.0f);
            normals.emplace_back(0.0f, 0.0f, -1.0f);
            // All the weight is on bone 0, the one bone given to the renderer below, so the bone
            // by itself moves the mesh rigidly. Any bending comes from the cloth.
            skin.push_back(BoneInfluence{{1.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0}});
        }
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x)
        {
            // Splits each cell into two triangles of the same winding. With n = 3, cell (1, 0) has
            // i = 1 and gives 1, 2, 4 and 2, 5, 4. The loops stop one short of the last row and
            // column, as i + n + 1 would otherwise leave the grid.
            const uint32_t i = y * n + x;
            indices.insert(indices.end(), {i, i + 1, i + n, i + 1, i + n + 1, i + n});
        }
    mesh->SetVertices(vertices.data(), int(vertices.size()));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetIndices(indices.data(), int(indices.size()), 0, kPrimitiveTriangles);
    mesh->SetSkin(skin.data(), int(skin.size()));
    // One bind pose answers to the one bone. Identity is right because the cape and its root both
    // stand at the origin; moving the root would call for its inverse here.
    mesh->SetBindPoses({Matrix4x4f::identity});
    mesh->RecalculateBounds();
    GameObject* cape = scene.Object("Cape", Vector3f(0.0f, 0.0f, 0.0f));
    GameObject* root = scene.Object("Cape Root", Vector3f(0.0f, 0.0f, 0.0f), cape);
    auto* renderer = scene.Component<SkinnedMeshRenderer>(*cape, ClassID(SkinnedMeshRenderer));
    renderer->SetMesh(PPtr<Mesh>(mesh));
    renderer->SetBones({PPtr<Transform>(root->GetTransformPtr())});
    renderer->SetRootBone(PPtr<Transform>(root->GetTransformPtr()));
    // Keeps the skinning going even when the cape's bounds are outside the view.
    renderer->SetUpdateWhenOffscreen(true);
    // Skinned meshes are skinned while a camera sees them.
    renderer->SetMaterialCount(1);
    // The call also adds the camera and its target to the scene, so the cape depends on it for
    // more than the material.
    renderer->SetMaterial(WriteClothCamera(scene), 0);
    scene.Component<SkinnedCloth>(*cape, ClassID(SkinnedCloth));
    return scene.Finish();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-physics-fixtures", [](const std::filesystem::path& folder) {
        // Each writer runs only if the ones before it succeeded, so one failure ends the chain and
        // decides the result. WriteClothScene is called twice with different file names and flags,
        // and the second call adds the tearing setup.
        return WriteFallingBodyScene((folder / accept::kFallingBodyScene).string()) &&
               WriteFallingCircleScene((folder / accept::kFallingCircleScene).string()) &&
               WriteBoxOnEdgeScene((folder / accept::kBoxOnEdgeScene).string()) &&
               WriteRingPolygonScene((folder / accept::kRingPolygonScene).string()) &&
               WriteHingePendulumScene((folder / accept::kHingePendulumScene).string()) &&
               WriteFixedJointBreakScene((folder / accept::kFixedJointBreakScene).string()) &&
               WriteSpringRopeScene((folder / accept::kSpringRopeScene).string()) &&
               WriteClothScene((folder / accept::kClothScene).string(), false) &&
               WriteClothScene((folder / accept::kTearingClothScene).string(), true) &&
               WriteSkinnedCapeScene((folder / accept::kSkinnedCapeScene).string());
    });
}
