#pragma once
// DebugWindow: the account test application's log window, one per application (the first copy
// survives scene loads, later copies destroy themselves). The text has its newest line first; it
// is drawn in font size 20 from the upper left on a black box of at least 80 % by 30 % of the
// screen, inside a scroll view at 10 % / 60 % of the screen, 85 % wide and 30 % high.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GUIStyle;
class Texture2D;
} // namespace KestoEngine

namespace game
{
class DebugWindow : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DebugWindow, KestoEngine::ZedaDurerurod)
public:
    // The window of the scene, found when first asked for; null when the scene has none.
    static DebugWindow* get_Instance();
    static void ResetForTests();

    static brask::Ref<brask::String> debugString;
    brask::Ref<KestoEngine::GUIStyle> debugWindowGUIStyle;
    brask::Ref<KestoEngine::Texture2D> texture;
    KestoEngine::Rect debugWindowRect;
    KestoEngine::Vector2 scrollViewPosition;

    static void PushDebugMessage(brask::String* message);
    static void SetDebugMessage(brask::String* message);
    void Awake();
    void DrawDebugWindow();

private:
    static inline brask::StaticRef<DebugWindow> _instance;
};
} // namespace game
