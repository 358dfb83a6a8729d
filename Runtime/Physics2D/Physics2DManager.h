#pragma once
// The 2D physics module's one Box2D world: its creation and rebuild, the static ground body of
// colliders without a rigid body, the fixed step with the depth-ordered write-back of the
// simulated poses, the per-frame interpolation and extrapolation, the ignored collider pairs, the
// contact bookkeeping's entry points and the queries scripts reach.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Interfaces/IPhysics2D.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class b2World;
class b2Body;
class Collider2D;
class Rigidbody2D;
struct RigidbodyMovementState2D;
struct Collision2D;

// One 2D hit, laid out as the script struct of the same name.
struct RaycastHit2D
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance;
    float fraction;
    Collider2D* collider;
};

class Physics2DManager : public IPhysics2D
{
public:
    // Bodies nested deeper share the last depth list.
    static constexpr int kDepthLists = 64;

    Physics2DManager();
    ~Physics2DManager() override;

    void FixedUpdate() override;
    void DynamicUpdate() override;

    // Files the rigid body at the front of depth list min(depth, 63); its depth.
    int AddRigidbodyUpdates(Rigidbody2D* body);
    void RemoveRigidbodyUpdates(Rigidbody2D* body);
    void SetTransformMessageEnabled(bool enabled);
    bool GetTransformMessageEnabled() const { return m_TransformMessageEnabled; }

    // Ignored collider pairs: such a pair never collides.
    bool GetIgnoreCollision(Collider2D* a, Collider2D* b) const;
    void SetIgnoreCollision(Collider2D* a, Collider2D* b, bool ignore);
    void DestroyColliderIgnoreCollisions(Collider2D* collider);

    // The contact bookkeeping of the world's listener.
    void SetColliderCollisions(Collider2D* collider, int mode);
    void DestroyColliderCollisions(Collider2D* collider);
    void DestroyRigidbodyCollisions(Rigidbody2D* body);

    // Queries. Depth ranges are on the colliders' world z; counts are of the hits written.
    int Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask, float minDepth,
                float maxDepth, RaycastHit2D* results, int maxResults);
    int RaycastAll(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask, float minDepth,
                   float maxDepth, std::vector<RaycastHit2D>* results);
    int LinecastAll(const Vector2f& start, const Vector2f& end, int layerMask, float minDepth, float maxDepth,
                    std::vector<RaycastHit2D>* results);
    int GetRayIntersection(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                           RaycastHit2D* results, int maxResults);
    int GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                              std::vector<RaycastHit2D>* results);
    int OverlapPointAll(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                        std::vector<Collider2D*>* results);

    // The interpolation list (for the rigid bodies' own bookkeeping).
    ListT<RigidbodyMovementState2D>& GetInterpolationList() { return m_InterpolationList; }

private:
    using ColliderPair = std::pair<Collider2D*, Collider2D*>;
    struct PairHash
    {
        size_t operator()(const ColliderPair& pair) const;
    };

    std::unordered_map<ColliderPair, uint32_t, PairHash> m_IgnoredPairs;
    ListT<Rigidbody2D> m_DepthLists[kDepthLists];
    // The depth lists a body was ever put in start below this: those past it were always empty,
    // so a step need not read them (a world without bodies reads none).
    int m_DepthListsUsed = 0;
    ListT<RigidbodyMovementState2D> m_InterpolationList;
    std::vector<int> m_ColliderClasses;
    bool m_TransformMessageEnabled = true;
    bool m_RebuildInterpolationList = true;
};

struct ClassRegistrationContext;
// The Physics2D module's class registration (every class of this folder) and its internal calls
// for scripts (none yet).
void RegisterPhysics2DClasses(ClassRegistrationContext& context);
void RegisterPhysics2DICallModule();
// Appends the Physics2D module to the module table.
void RegisterModule_Physics2D();
void InitializePhysics2DManager();
void CleanupPhysics2DManager();
// Rebuilds the world with the settings' gravity when nothing but the ground body is left in it.
void RecreatePhysicsWorld2D();
Physics2DManager& GetPhysics2DManager();
Physics2DManager* GetPhysics2DManagerPtr();
b2World* GetPhysics2DWorld();
b2Body* GetPhysicsGroundBody2D();
