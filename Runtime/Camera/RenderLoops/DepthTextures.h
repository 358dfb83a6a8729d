#pragma once
// The camera depth textures: the built-in shaders that draw them (found by name in the shader
// registry on every call, none when missing or not supported on the device) and the extra draws
// that put the deferred path's forward objects and the transparent objects into them.
#include "Runtime/Camera/RenderLoops/RenderLoop.h"

class Camera;
class RenderTexture;
class Shader;

Shader* GetCameraDepthTextureShader();
Shader* GetCameraDepthNormalsTextureShader();

// Draws objects into the camera's depth textures (nothing when depthTexture is none or the list is
// empty): into the depth texture unless skipDepth, when the camera asked for one, and into the
// depth-normals texture when given and asked for; the camera's target is bound again after each.
void UpdateCameraDepthTextures(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                               RenderObjectList& objects, bool depthWasResolved, bool skipDepth, bool opaquePass);
