/*
 * Ties the scene's static set-up and tear-down to this class's own hooks; both simply forward and
 * keep no state here.
 */
#include "Runtime/Camera/PlaceholderClasses.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Graphics/GeneratedTextures.h"

IMPLEMENT_CLASS_HAS_INIT(SceneSettings)

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

void SceneSettings::InitializeClass()
{
    Kesto::Scene::InitializeClass();
}

void SceneSettings::CleanupClass()
{
    Kesto::Scene::CleanupClass();
}
