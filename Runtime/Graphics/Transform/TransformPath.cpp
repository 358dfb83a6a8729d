/*
 * Resolves names to transforms through two searches that call each other. The relative search
 * walks down the children one segment at a time and passes a path with a leading slash to the
 * search over the manager's object lists; that one matches the first name and gives the rest back
 * to the relative search. Both go through one nesting counter, so a very long path ends in null
 * instead of exhausting the stack.
 */
#include "Runtime/Graphics/Transform/TransformPath.h"

#include <cstring>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"

namespace
{
// Nesting depth of the relative lookup; deeper paths find nothing.
int gFindRelativeDepth = 0;
const int kMaxFindRelativeDepth = 2000;

// Holds one level of the relative lookup for as long as it lives, so every early return lowers the
// counter again.
struct DepthGuard
{
    DepthGuard() { ++gFindRelativeDepth; }
    ~DepthGuard() { --gFindRelativeDepth; }
};

// The segment usually ends at a slash, not at a terminator, so its length is passed in. Equal
// lengths are required first: "arm" does not match the 4 characters of "arms/hand", and memcmp
// stays inside both strings.
bool NameEquals(const char* name, const char* segment, size_t length)
{
    return name != nullptr && std::strlen(name) == length && std::memcmp(name, segment, length) == 0;
}

Transform* FindInGameObject(GameObject& go, const char* path, size_t firstLength, bool rooted)
{
    if (!NameEquals(go.GetName(), path, firstLength))
        return nullptr;
    Transform* transform = go.GetTransformPtr();
    if (transform == nullptr || (rooted && transform->GetParent() != nullptr))
        return nullptr;
    if (path[firstLength] == '\0')
        return go.IsActive() ? transform : nullptr;
    // Skipping the slash leaves "" for a path such as "a/", which yields this transform itself.
    Transform* found = FindRelativeTransformWithPath(*transform, path + firstLength + 1);
    if (found == nullptr)
        return nullptr;
    // Activity is checked here for the found end of the path only, not for the transforms passed
    // on the way.
    GameObject* foundGO = found->GetGameObjectPtr();
    return foundGO != nullptr && foundGO->IsActive() ? found : nullptr;
}

Transform* FindInList(GameObjectManager::GameObjectList& list, const char* path, size_t firstLength, bool rooted)
{
    for (ListNode<GameObject>* node = list.begin(); node != list.end(); node = node->GetNext())
    {
        GameObject* go = node->GetData();
        if (go == nullptr)
            continue;
        if (Transform* found = FindInGameObject(*go, path, firstLength, rooted))
            return found;
    }
    return nullptr;
}
} // namespace

Transform* FindRelativeTransformWithPath(Transform& start, const char* path)
{
    // No path names nothing (an empty path names the start transform).
    if (path == nullptr)
        return nullptr;
    DepthGuard guard;
    if (gFindRelativeDepth > kMaxFindRelativeDepth)
        return nullptr;
    if (path[0] == '\0')
        return &start;
    // This is also reached in the middle of a path: for "a//b" the rest after "a" is "/b", so the
    // search starts again from the roots.
    if (path[0] == '/')
        return FindActiveTransformWithPath(path);

    const char* slash = std::strchr(path, '/');
    const size_t length = slash != nullptr ? static_cast<size_t>(slash - path) : std::strlen(path);
    if (length == 2 && path[0] == '.' && path[1] == '.')
    {
        Transform* father = start.GetParent();
        if (slash == nullptr || father == nullptr)
            return father;
        return FindRelativeTransformWithPath(*father, slash + 1);
    }

    for (int i = 0; i < start.GetChildrenCount(); ++i)
    {
        Transform* child = start.GetChildPtr(i);
        if (child == nullptr || !NameEquals(child->GetName(), path, length))
            continue;
        if (slash == nullptr)
            return child;
        // Siblings may share a name. When this child has nothing matching the rest of the path,
        // the loop goes on to the next one of that name; for a last segment the first match wins.
        if (Transform* found = FindRelativeTransformWithPath(*child, slash + 1))
            return found;
    }
    return nullptr;
}

Transform* FindActiveTransformWithPath(const char* path)
{
    if (path == nullptr)
        return nullptr;
    bool rooted = false;
    if (path[0] == '/')
    {
        rooted = true;
        ++path;
    }
    if (path[0] == '\0')
        return nullptr;
    const char* slash = std::strchr(path, '/');
    const size_t firstLength = slash != nullptr ? static_cast<size_t>(slash - path) : std::strlen(path);

    GameObjectManager& manager = GetGameObjectManager();
    if (Transform* found = FindInList(manager.m_TaggedNodes, path, firstLength, rooted))
        return found;
    return FindInList(manager.m_ActiveNodes, path, firstLength, rooted);
}

int GetTransformDepth(Transform& transform)
{
    int depth = 0;
    for (Transform* father = transform.GetParent(); father != nullptr; father = father->GetParent())
        ++depth;
    return depth;
}

bool IsChildOrSameTransform(Transform& transform, Transform& ancestor)
{
    for (Transform* t = &transform; t != nullptr; t = t->GetParent())
        if (t == &ancestor)
            return true;
    return false;
}
