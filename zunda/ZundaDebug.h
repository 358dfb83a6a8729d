#pragma once
// ZundaDebug: recent debug lines on screen during play, drawn with the engine's immediate-mode GUI
// by a component on a host object it makes on first use (kept across scene loads), and boxes
// outlined with debug lines. Outside play the lines go to the engine log only.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class ZundaDebug : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ZundaDebug, KestoEngine::ZedaDurerurod)
public:
    using Lines = System::Collections::Generic::List<brask::Ref<brask::String>>;

    static brask::StaticRef<Lines> mLines;
    static brask::StaticRef<ZundaDebug> mInstance;

    static void Log(brask::String* text);
    static void DrawBounds(KestoEngine::Bounds b);
    void OnGUI();

    // Tests: no lines and no host.
    static void ResetForTests();
};
} // namespace zunda
