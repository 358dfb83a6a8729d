// Every internal call of the scene families (cameras and lights, meshes and renderers, particle
// systems, gradients, Graphics, physics queries and colliders) is registered by the player's
// script start-up and resolves by its bare key and by its full signature to the same body. One row
// per internal call: a family adds its rows here.
#include <gtest/gtest.h>

#include <string>

#include "scripting-api/bindings/InternalCalls.h"
#include "tests/Support/PlayerScripting.h"

namespace
{
// Looks up a fixed table of script method names in the internal-call registry and compares the
// addresses it gets back. Key pairs a method name with its parameter list, kKeys holds the pairs,
// and the single test feeds them to InternalCalls::Resolve, first as the name alone and then with
// the list appended. Script start-up has to come before the first lookup, because that is what
// fills the registry. The bodies are compared as pointers and not called, so a pass says that a
// method is bound, not that it behaves correctly.
struct Key
{
    // Class full name, two colons and the method name, with no parameter list. It serves both as
    // the bare lookup key and as the label in failure output.
    const char* name;
    // Kept ready to append to name with nothing in between, so it carries its own parentheses and
    // has no spaces after commas. A method without parameters still needs "()", otherwise both
    // lookups would use the same string and the second would prove nothing. By-reference
    // parameters end in & and arrays in [].
    const char* parameters;
};

// Rows are independent, so their order is free and the group comments are just for reading. A
// method left out here goes unnoticed, since the test walks this table and not the registry.
// INTERNAL_CALL_WorldToScreenPoint and its neighbours list the camera as an explicit first
// parameter.
const Key kKeys[] = {
    // Cameras and lights.
    {"KestoEngine.Camera::get_fieldOfView", "()"},
    {"KestoEngine.Camera::set_fieldOfView", "(single)"},
    {"KestoEngine.Camera::get_nearClipPlane", "()"},
    {"KestoEngine.Camera::get_farClipPlane", "()"},
    {"KestoEngine.Camera::get_orthographicSize", "()"},
    {"KestoEngine.Camera::set_orthographicSize", "(single)"},
    {"KestoEngine.Camera::get_orthographic", "()"},
    {"KestoEngine.Camera::set_orthographic", "(bool)"},
    {"KestoEngine.Camera::get_depth", "()"},
    {"KestoEngine.Camera::get_cullingMask", "()"},
    {"KestoEngine.Camera::get_eventMask", "()"},
    {"KestoEngine.Camera::set_eventMask", "(int)"},
    {"KestoEngine.Camera::INTERNAL_get_rect", "(KestoEngine.Rect&)"},
    {"KestoEngine.Camera::INTERNAL_set_rect", "(KestoEngine.Rect&)"},
    {"KestoEngine.Camera::INTERNAL_get_pixelRect", "(KestoEngine.Rect&)"},
    {"KestoEngine.Camera::get_targetTexture", "()"},
    {"KestoEngine.Camera::set_targetTexture", "(KestoEngine.RenderTexture)"},
    {"KestoEngine.Camera::get_pixelWidth", "()"},
    {"KestoEngine.Camera::get_pixelHeight", "()"},
    {"KestoEngine.Camera::get_clearFlags", "()"},
    {"KestoEngine.Camera::set_clearFlags", "(KestoEngine.CameraClearFlags)"},
    {"KestoEngine.Camera::INTERNAL_CALL_WorldToScreenPoint", "(KestoEngine.Camera,KestoEngine.Vector3&)"},
    {"KestoEngine.Camera::INTERNAL_CALL_WorldToViewportPoint", "(KestoEngine.Camera,KestoEngine.Vector3&)"},
    {"KestoEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint", "(KestoEngine.Camera,KestoEngine.Vector3&)"},
    {"KestoEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint", "(KestoEngine.Camera,KestoEngine.Vector3&)"},
    {"KestoEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint", "(KestoEngine.Camera,KestoEngine.Vector3&)"},
    {"KestoEngine.Camera::INTERNAL_CALL_ScreenPointToRay", "(KestoEngine.Camera,KestoEngine.Vector3&)"},
    {"KestoEngine.Camera::get_main", "()"},
    {"KestoEngine.Camera::get_allCamerasCount", "()"},
    {"KestoEngine.Camera::GetAllCameras", "(KestoEngine.Camera[])"},
    {"KestoEngine.Camera::Render", "()"},
    {"KestoEngine.Light::INTERNAL_get_color", "(KestoEngine.Color&)"},
    {"KestoEngine.Light::INTERNAL_set_color", "(KestoEngine.Color&)"},
    // Meshes, mesh filters and renderers.
    {"KestoEngine.Mesh::Internal_Create", "(KestoEngine.Mesh)"},
    {"KestoEngine.Mesh::Clear", "(bool)"},
    {"KestoEngine.Mesh::set_vertices", "(KestoEngine.Vector3[])"},
    {"KestoEngine.Mesh::set_normals", "(KestoEngine.Vector3[])"},
    {"KestoEngine.Mesh::set_tangents", "(KestoEngine.Vector4[])"},
    {"KestoEngine.Mesh::set_uv", "(KestoEngine.Vector2[])"},
    {"KestoEngine.Mesh::set_colors32", "(KestoEngine.Color32[])"},
    {"KestoEngine.Mesh::RecalculateBounds", "()"},
    {"KestoEngine.Mesh::set_triangles", "(int[])"},
    {"KestoEngine.Mesh::get_vertexCount", "()"},
    {"KestoEngine.Mesh::MarkDynamic", "()"},
    {"KestoEngine.MeshFilter::get_mesh", "()"},
    {"KestoEngine.MeshFilter::set_mesh", "(KestoEngine.Mesh)"},
    {"KestoEngine.Renderer::get_material", "()"},
    {"KestoEngine.Renderer::get_sharedMaterial", "()"},
    {"KestoEngine.Renderer::get_sharedMaterials", "()"},
    {"KestoEngine.Renderer::set_sharedMaterials", "(KestoEngine.Material[])"},
    {"KestoEngine.Renderer::get_sortingLayerID", "()"},
    {"KestoEngine.Renderer::get_sortingOrder", "()"},
    // Particle systems, gradients and Graphics.
    {"KestoEngine.ParticleSystem::Internal_Play", "(KestoEngine.ParticleSystem)"},
    {"KestoEngine.ParticleSystem::Internal_Stop", "(KestoEngine.ParticleSystem)"},
    {"KestoEngine.Gradient::Init", "()"},
    {"KestoEngine.Gradient::Cleanup", "()"},
    {"KestoEngine.Graphics::DrawTexture", "(KestoEngine.InternalDrawTextureArguments&)"},
    // Physics queries, colliders and bodies.
    {"KestoEngine.Physics::INTERNAL_CALL_Internal_Raycast",
     "(KestoEngine.Vector3&,KestoEngine.Vector3&,KestoEngine.RaycastHit&,single,int)"},
    {"KestoEngine.Physics::INTERNAL_CALL_RaycastAll", "(KestoEngine.Vector3&,KestoEngine.Vector3&,single,int)"},
    {"KestoEngine.Physics2D::INTERNAL_CALL_Internal_Raycast",
     "(KestoEngine.Vector2&,KestoEngine.Vector2&,single,int,single,single,KestoEngine.RaycastHit2D&)"},
    {"KestoEngine.Physics2D::INTERNAL_CALL_RaycastAll",
     "(KestoEngine.Vector2&,KestoEngine.Vector2&,single,int,single,single)"},
    {"KestoEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc",
     "(KestoEngine.Ray&,KestoEngine.RaycastHit2D[],single,int)"},
    {"KestoEngine.Rigidbody::INTERNAL_get_rotation", "(KestoEngine.Quaternion&)"},
    {"KestoEngine.Rigidbody::INTERNAL_CALL_MoveRotation", "(KestoEngine.Rigidbody,KestoEngine.Quaternion&)"},
    {"KestoEngine.Collider::get_enabled", "()"},
    {"KestoEngine.Collider::set_enabled", "(bool)"},
    {"KestoEngine.Collider::get_attachedRigidbody", "()"},
    {"KestoEngine.Collider::get_isTrigger", "()"},
    {"KestoEngine.Collider::set_isTrigger", "(bool)"},
    {"KestoEngine.Collider::INTERNAL_get_bounds", "(KestoEngine.Bounds&)"},
    {"KestoEngine.BoxCollider::INTERNAL_get_center", "(KestoEngine.Vector3&)"},
    {"KestoEngine.BoxCollider::INTERNAL_set_center", "(KestoEngine.Vector3&)"},
    {"KestoEngine.BoxCollider::INTERNAL_get_size", "(KestoEngine.Vector3&)"},
    {"KestoEngine.BoxCollider::INTERNAL_set_size", "(KestoEngine.Vector3&)"},
    {"KestoEngine.TerrainCollider::set_terrainData", "(KestoEngine.TerrainData)"},
    {"KestoEngine.Collider2D::get_attachedRigidbody", "()"},
};

// Uses EXPECT checks rather than ASSERT, so one unbound method does not hide the rows after it and
// a single run reports every failing key.
TEST(SceneInternalCalls, EveryKeyResolvesWithAndWithoutItsParameterList)
{
    StartPlayerScriptingOnce();
    for (const Key& key : kKeys)
    {
        // Adds the key to any failure raised in this pass of the loop; without it the messages
        // would show bare pointers and not say which row failed.
        SCOPED_TRACE(key.name);
        const void* bare = InternalCalls::Resolve(key.name);
        // The comparison below cannot replace this check: if neither form were registered, both
        // lookups could give null and compare equal.
        EXPECT_NE(nullptr, bare);
        // Looks up, for example, "KestoEngine.Camera::set_orthographic(bool)". The joined string
        // is a temporary that lives to the end of the full expression, long enough for the lookup
        // to read its characters.
        EXPECT_EQ(bare, InternalCalls::Resolve((std::string(key.name) + key.parameters).c_str()));
    }
}
} // namespace
