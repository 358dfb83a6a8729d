#pragma once
// Frees every engine object that nothing alive refers to: a mark-and-sweep over the whole object
// registry. Roots are scene components, DontSave objects, asset bundles and the managers; script
// objects reached from script statics or from attached behaviours keep their engine objects.
void GarbageCollectSharedAssets(bool includeScripts);
// Frees the working arrays the collection keeps between runs (the engine's clean-up calls it).
void ReleaseGarbageCollectorArrays();
