#pragma once
// Builders of asset bundles.
namespace builders
{
class FileBuild;

// "Assets/Hero.prefab": a game object "Hero" with its transform (both stored under that path).
void BuildHeroBundle(FileBuild& build);
} // namespace builders
