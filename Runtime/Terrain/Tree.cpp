/*
 * Passes the wind at a tree to its mesh renderer: the registered handler casts the receiver back
 * to the component, which samples the wind over the renderer's world bounds and writes it into the
 * property block. A missing game object or renderer ends the call with the block untouched.
 */
#include "Runtime/Terrain/Tree.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Terrain/Wind.h"

IMPLEMENT_CLASS_HAS_INIT(Tree)

namespace
{
void HandleWillRenderObject(void* receiver, int, MessageData&)
{
    static_cast<Tree*>(receiver)->OnWillRenderObject();
}
} // namespace

void Tree::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(Tree), kOnWillRenderObject, &HandleWillRenderObject, 0);
}

void Tree::OnWillRenderObject()
{
    static const Fennic::FastPropertyName kWind("_Wind");
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return;
    auto* renderer = static_cast<MeshRenderer*>(go->QueryComponentExactTypeImplementation(ClassID(MeshRenderer)));
    if (renderer == nullptr)
        return;
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    const Vector4f wind = WindManager::GetInstance().ComputeWindForce(bounds);
    Vector3f local(wind.x, wind.y, wind.z);
    // Only the direction is turned; w passes through unchanged, and without a transform the vector
    // stays in world space.
    if (Transform* transform = go->GetTransformPtr())
        local = transform->InverseTransformDirection(local);
    MaterialPropertyBlock& block = renderer->GetPropertyBlockRememberToUpdateHash();
    // Clearing drops any other property the block held.
    block.Clear();
    block.AddPropertyVector(kWind, Vector4f(local.x, local.y, local.z, wind.w));
    renderer->ComputeCustomPropertiesHash();
}
