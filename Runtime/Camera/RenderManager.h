#pragma once
// The renderers' manager. No renderer keeps transform-dependent data yet, so updating them all has
// nothing to do; loads call it so the renderers of a new scene start current. It also keeps the
// window rectangle: where the game's view lies in the back buffer, in pixels from the bottom left
// (reading back the back buffer offsets by it).
class RenderManager
{
public:
    struct WindowRect
    {
        float x = 0.0F;
        float y = 0.0F;
        float width = 0.0F;
        float height = 0.0F;
    };

    static void UpdateAllRenderers() {}

    static void SetWindowRect(const WindowRect& rect) { Window() = rect; }
    static const WindowRect& GetWindowRect() { return Window(); }

private:
    // Defined in the header, so libraries below the camera code read it without linking it.
    static WindowRect& Window()
    {
        static WindowRect rect;
        return rect;
    }
};
