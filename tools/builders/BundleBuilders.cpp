/*
 * Produces a game object under local id 2 and a transform under id 3, attaches the transform as
 * its component, then lists both under one asset path.
 */
#include "tools/builders/BundleBuilders.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "tools/builders/BuilderRegistry.h"

namespace builders
{
void BuildHeroBundle(FileBuild& build)
{
    auto* hero = build.Produce<GameObject>(2);
    hero->SetName("Hero");
    auto* transform = build.Produce<Transform>(3);
    GameObject::AddComponentInternal(*hero, *transform);
    build.AddBundleAsset("Assets/Hero.prefab", hero);
    build.AddBundleAsset("Assets/Hero.prefab", transform);
}
} // namespace builders
