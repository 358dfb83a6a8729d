/*
 * Gathers the class registration of the library's rendering sources into one call, which runs
 * their register functions one after another. A new source needs both a declaration and a call
 * here, or its classes are left out.
 */
#include "scripting-api/rendering/ScriptRenderingClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterCameraClasses();
void RegisterGradientClasses();
void RegisterGraphicsClasses();
void RegisterMaterialClasses();
void RegisterMeshClasses();
void RegisterParticleSystemClasses();
void RegisterSpriteClasses();
void RegisterTextureClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptRenderingClasses()
{
    ::KestoEngine::RegisterCameraClasses();
    ::KestoEngine::RegisterGradientClasses();
    ::KestoEngine::RegisterGraphicsClasses();
    ::KestoEngine::RegisterMaterialClasses();
    ::KestoEngine::RegisterMeshClasses();
    ::KestoEngine::RegisterParticleSystemClasses();
    ::KestoEngine::RegisterSpriteClasses();
    ::KestoEngine::RegisterTextureClasses();
}
