#pragma once
// The renderers' manager. No renderer keeps transform-dependent data yet, so updating them all has
// nothing to do; loads call it so the renderers of a new scene start current.
class RenderManager
{
public:
    static void UpdateAllRenderers() {}
};
