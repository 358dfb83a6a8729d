#include "Runtime/Physics2D/Physics2DManager.h"

#include <algorithm>

#include "Runtime/Physics2D/PlaceholderClasses.h"

namespace
{
Physics2DQueries gQueries{};
Physics2DManager gManager;
} // namespace

void SetPhysics2DQueries(const Physics2DQueries* queries)
{
    gQueries = queries != nullptr ? *queries : Physics2DQueries{};
}

int Physics2DManager::Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask,
                              float minDepth, float maxDepth, RaycastHit2D* results, int maxResults)
{
    if (maxResults <= 0 || gQueries.raycastAll == nullptr)
        return 0;
    std::vector<RaycastHit2D> hits;
    gQueries.raycastAll(origin, direction, distance, layerMask, minDepth, maxDepth, hits);
    const int count = std::min(maxResults, static_cast<int>(hits.size()));
    std::copy_n(hits.begin(), count, results);
    return count;
}

int Physics2DManager::RaycastAll(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask,
                                 float minDepth, float maxDepth, std::vector<RaycastHit2D>* results)
{
    if (gQueries.raycastAll == nullptr)
        return 0;
    const size_t before = results->size();
    gQueries.raycastAll(origin, direction, distance, layerMask, minDepth, maxDepth, *results);
    return static_cast<int>(results->size() - before);
}

int Physics2DManager::GetRayIntersection(const Vector3f& origin, const Vector3f& direction, float distance,
                                         int layerMask, RaycastHit2D* results, int maxResults)
{
    if (maxResults <= 0 || gQueries.rayIntersectionAll == nullptr)
        return 0;
    std::vector<RaycastHit2D> hits;
    gQueries.rayIntersectionAll(origin, direction, distance, layerMask, hits);
    const int count = std::min(maxResults, static_cast<int>(hits.size()));
    std::copy_n(hits.begin(), count, results);
    return count;
}

Rigidbody2D* Physics2DManager::GetAttachedRigidbody(const Collider2D& collider)
{
    return gQueries.attachedRigidbody != nullptr ? gQueries.attachedRigidbody(collider) : nullptr;
}

Physics2DManager& GetPhysics2DManager()
{
    return gManager;
}

Rigidbody2D* Collider2D::GetRigidbody() const
{
    return GetPhysics2DManager().GetAttachedRigidbody(*this);
}
