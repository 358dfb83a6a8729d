#pragma once
// The cache of meshes generated for text (GUI text and text meshes), keyed by what was laid out.
// Entries unused for a while are dropped each frame; a scene change or shut-down drops them all.

class TextMeshGenerator2
{
public:
    // Destroys every cached generated text mesh.
    static void Flush();
    // The number of cached generated text meshes.
    static int GetCachedCount();
};
