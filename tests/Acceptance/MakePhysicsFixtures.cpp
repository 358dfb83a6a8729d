// Writes the scenes the physics acceptance loads into the running player:
//   make-physics-fixtures <folder>
// - "falling-body.kesto": one game object "Ball" at (0, 10, 0) with a rigid body of mass 1.
// - "falling-circle-2d.kesto", "box-on-edge-2d.kesto" and "ring-polygon-2d.kesto": the 2D scenes of
//   PhysicsFixtures.h.
// - "hinge-pendulum.kesto", "fixed-joint-break.kesto" and "spring-rope-2d.kesto": the joint scenes
//   of PhysicsFixtures.h.
#include <cmath>
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Colliders2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/PhysicsFixtures.h"

namespace
{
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
    auto* go = scene.Produce<GameObject>(ClassID(GameObject), id);
    go->SetName(name);
    auto* transform = scene.Produce<Transform>(ClassID(Transform), id + 1);
    transform->SetLocalPosition(position);
    GameObject::AddComponentInternal(*go, *transform);
    go->SetSelfActive(true);
    return go;
}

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

bool WriteBoxOnEdgeScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    GameObject* ground = Object2D(scene, 1, "Ground", Vector3f(200.0f, 0.0f, 0.0f));
    auto* edge = scene.Produce<EdgeCollider2D>(ClassID(EdgeCollider2D), 3);
    const Vector2f points[] = {Vector2f(-5.0f, 0.0f), Vector2f(5.0f, 0.0f)};
    edge->SetPoints(points, 2);
    GameObject::AddComponentInternal(*ground, *edge);
    GameObject* crate = Object2D(scene, 4, "Crate", Vector3f(200.0f, 0.49f, 0.0f));
    GameObject::AddComponentInternal(*crate, *scene.Produce<Rigidbody2D>(ClassID(Rigidbody2D), 6));
    GameObject::AddComponentInternal(*crate, *scene.Produce<BoxCollider2D>(ClassID(BoxCollider2D), 7));
    GameObject* zone = Object2D(scene, 8, "Zone", Vector3f(220.0f, 0.0f, 0.0f));
    auto* zoneBox = scene.Produce<BoxCollider2D>(ClassID(BoxCollider2D), 10);
    zoneBox->SetSize(Vector2f(2.0f, 2.0f));
    GameObject::AddComponentInternal(*zone, *zoneBox);
    GameObject* sensor = Object2D(scene, 11, "Sensor", Vector3f(220.0f, 0.0f, 0.0f));
    auto* body = scene.Produce<Rigidbody2D>(ClassID(Rigidbody2D), 13);
    body->SetIsKinematic(true);
    GameObject::AddComponentInternal(*sensor, *body);
    auto* trigger = scene.Produce<BoxCollider2D>(ClassID(BoxCollider2D), 14);
    trigger->SetIsTrigger(true);
    GameObject::AddComponentInternal(*sensor, *trigger);
    return scene.Write();
}

bool WriteRingPolygonScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    GameObject* ring = Object2D(scene, 1, "Ring", Vector3f(300.0f, 0.0f, 0.0f));
    auto* polygon = scene.Produce<PolygonCollider2D>(ClassID(PolygonCollider2D), 3);
    Polygon2D& poly = polygon->GetPoly();
    poly.SetPathCount(2);
    for (int i = 0; i < 2; ++i)
    {
        const float h = i == 0 ? 2.0f : 1.0f;
        Polygon2D::Path square;
        for (const Vector2f& corner : {Vector2f(-h, -h), Vector2f(h, -h), Vector2f(h, h), Vector2f(-h, h)})
            square.push_back(corner);
        poly.SetPath(i, square);
    }
    GameObject::AddComponentInternal(*ring, *polygon);
    return scene.Write();
}
bool WriteHingePendulumScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    const float start = 5.0f / 180.0f * 3.1415927f;
    GameObject* bob = Object2D(scene, 1, "Bob", Vector3f(500.0f + std::sin(start), 1.0f - std::cos(start), 0.0f));
    auto* body = scene.Produce<Rigidbody>(ClassID(Rigidbody), 3);
    body->Reset();
    body->SetMass(1.0f);
    body->SetDrag(0.0f);
    body->SetAngularDrag(0.0f);
    GameObject::AddComponentInternal(*bob, *body);
    auto* sphere = scene.Produce<SphereCollider>(ClassID(SphereCollider), 4);
    sphere->Reset();
    sphere->SetRadius(0.1f);
    GameObject::AddComponentInternal(*bob, *sphere);
    auto* hinge = scene.Produce<HingeJoint>(ClassID(HingeJoint), 5);
    hinge->SetAxis(Vector3f(0.0f, 0.0f, 1.0f));
    hinge->SetAnchor(Vector3f(-std::sin(start), std::cos(start), 0.0f));
    GameObject::AddComponentInternal(*bob, *hinge);
    return scene.Write();
}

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
    body->SetUseGravity(false);
    GameObject::AddComponentInternal(*held, *body);
    auto* sphere = scene.Produce<SphereCollider>(ClassID(SphereCollider), 5);
    sphere->Reset();
    sphere->SetRadius(0.1f);
    GameObject::AddComponentInternal(*held, *sphere);
    auto* fixed = scene.Produce<FixedJoint>(ClassID(FixedJoint), 6);
    fixed->SetBreakForce(10.0f);
    GameObject::AddComponentInternal(*held, *fixed);
    auto* force = scene.Produce<ConstantForce>(ClassID(ConstantForce), 7);
    force->SetForce(Vector3f(20.0f, 0.0f, 0.0f));
    GameObject::AddComponentInternal(*held, *force);
    auto* behaviour = scene.Produce<ZedaDurerurod>(ClassID(ZedaDurerurod), 8);
    GameObject::AddComponentInternal(*held, *behaviour);
    behaviour->GetScriptInternal() = PPtr<MonoScript>(recorder);
    return scene.Write();
}

// A 2D body of mass 1 on a circle of radius 0.1, without drag.
Rigidbody2D* Ball2D(accept::FixtureScene& scene, GameObject& go, SInt32 id, float gravityScale)
{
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

bool WriteSpringRopeScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    GameObject* spring = Object2D(scene, 1, "Spring", Vector3f(601.1f, 0.0f, 0.0f));
    Ball2D(scene, *spring, 3, 0.0f);
    auto* springJoint = scene.Produce<SpringJoint2D>(ClassID(SpringJoint2D), 5);
    springJoint->SetFrequency(1.0f);
    springJoint->SetDampingRatio(0.0f);
    springJoint->SetDistance(1.0f);
    springJoint->SetConnectedAnchor(Vector2f(600.0f, 0.0f));
    GameObject::AddComponentInternal(*spring, *springJoint);
    GameObject* weight = Object2D(scene, 6, "Rope weight", Vector3f(610.5f, 10.0f, 0.0f));
    Ball2D(scene, *weight, 8, 1.0f);
    auto* rope = scene.Produce<DistanceJoint2D>(ClassID(DistanceJoint2D), 10);
    rope->SetDistance(2.0f);
    rope->SetMaxDistanceOnly(true);
    rope->SetConnectedAnchor(Vector2f(610.0f, 10.0f));
    GameObject::AddComponentInternal(*weight, *rope);
    return scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-physics-fixtures", [](const std::filesystem::path& folder) {
        return WriteFallingBodyScene((folder / accept::kFallingBodyScene).string()) &&
               WriteFallingCircleScene((folder / accept::kFallingCircleScene).string()) &&
               WriteBoxOnEdgeScene((folder / accept::kBoxOnEdgeScene).string()) &&
               WriteRingPolygonScene((folder / accept::kRingPolygonScene).string()) &&
               WriteHingePendulumScene((folder / accept::kHingePendulumScene).string()) &&
               WriteFixedJointBreakScene((folder / accept::kFixedJointBreakScene).string()) &&
               WriteSpringRopeScene((folder / accept::kSpringRopeScene).string());
    });
}
