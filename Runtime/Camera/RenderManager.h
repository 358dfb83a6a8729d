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
    // The window rectangle as a device viewport (x, y, width, height): the origin rounded half
    // up, the far edges rounded so that neighbouring rectangles tile without gaps.
    static void GetWindowViewport(int out[4])
    {
        const WindowRect& r = Window();
        out[0] = RoundHalfUp(r.x);
        out[1] = RoundHalfUp(r.y);
        out[2] = int(r.x + r.width + 0.5F) - out[0];
        out[3] = int(r.y + r.height + 0.5F) - out[1];
    }

private:
    static int RoundHalfUp(float v)
    {
        const float shifted = v + 0.5F;
        return shifted >= 0.0F ? int(shifted) : int(shifted - 0.99999994F);
    }
    // Defined in the header, so libraries below the camera code read it without linking it.
    static WindowRect& Window()
    {
        static WindowRect rect;
        return rect;
    }
};
