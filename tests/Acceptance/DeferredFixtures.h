#pragma once
// The scene make-deferred-fixtures writes for the deferred lighting acceptance.
namespace accept
{
constexpr int kDeferredTargetSize = 64;
// "deferred.kesto": the perspective camera "Deferred Camera" (60 degrees, at (0, 0, -10) looking
// along +z) on the deferred path into its 64 x 64 texture, over "Wall": a quad from -10 to 10 in x
// and y at z = 0 in "Test/Light Buffer", whose deferred base pass writes the normal (0, 0, -1)
// and whose final pass shows the light buffer at its pixel as it is. "Lamp": a white point light
// of range 2 at (0, 0, -0.5), lighting the wall's middle only.
constexpr const char* kDeferredScene = "deferred.kesto";
// "depth.kesto": the perspective camera "Depth Camera" (60 degrees, at (0, 0, -10) looking along
// +z) into its 64 x 64 texture, on the forward path, over "Slope": a quad from -3 to 3 in x and
// y in an opaque flat-grey shader (tag "RenderType" "Opaque"), turned 60 degrees about x so that
// its top lies farther away than its bottom; it covers the middle of the view, the rest is empty.
// "Overlay": a quad in front of the camera covering its whole view, drawn after everything
// (queue 4000, no depth test or writes) with the camera's depth texture as grey.
constexpr const char* kDepthScene = "depth.kesto";
// "lit.kesto": the perspective camera "Lit Camera" (60 degrees, at (0, 0, -10) looking along +z)
// on the deferred path into its 64 x 64 texture, over "Wall" (a quad from -10 to 10 at z = 0) in
// "Test/Diffuse": albedo 0.5 times one diffuse term of the point light, by its forward add pass or
// by its deferred final pass from the light buffer; black where no light reaches. "Forward Only":
// a quad from -5.5 to -3.5 in x and y at z = -0.5 in "Test/Opaque Grey", which has no deferred
// passes. "Lamp": a white, important point light of range 4 at (0, 0, -1).
constexpr const char* kLitScene = "lit.kesto";
// "vertexlit.kesto": the perspective camera "Vertex Camera" (60 degrees, at (0, 0, -10) looking
// along +z) on the vertex-lit path into its 64 x 64 texture, over "Quad": a quad from -2 to 2 in
// x and y at z = 0 with the normal (0, 0, -1) in "Test/Vertex Lit", a fixed-function pass of
// diffuse 0.8 and no ambient. "Lamp": a point light of that colour and range on the quad's axis,
// equally far from its four corners, so the whole quad takes the corners' one lit colour.
constexpr const char* kVertexLitScene = "vertexlit.kesto";
constexpr float kVertexLampPosition[3] = {0.0f, 0.0f, -1.5f};
constexpr float kVertexLampRange = 20.0f;
constexpr float kVertexLampColour[3] = {1.0f, 0.5f, 0.25f};
constexpr float kVertexDiffuse = 0.8f;
} // namespace accept
