#pragma once
// KestoEngine.SendMouseEvents: delivers "OnMouseDown", "OnMouseUp", "OnMouseUpAsButton",
// "OnMouseDrag", "OnMouseEnter", "OnMouseOver" and "OnMouseExit" to the objects under the pointer.
// The engine calls DoSendMouseEvents once per frame; through every camera that covers the pointer
// it finds up to three objects (the GUI layer's element, a 3D physics hit, a 2D physics hit),
// compares them with the previous frame's and with the object that took the press, and sends the
// messages by name.
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Physics2D.h"
#include "scripting-api/rendering/Camera.h"

namespace KestoEngine
{
class SendMouseEvents : public brask::Object
{
    BRASK_CLASS(SendMouseEvents, brask::Object)
public:
    struct HitInfo
    {
        BRASK_STRUCT(HitInfo)
        brask::Ref<GameObject> target;
        brask::Ref<Camera> camera;

        void SendMessage(const char* name) const;
        static bool Compare(const HitInfo& lhs, const HitInfo& rhs);
        // Both the target and the camera alive.
        explicit operator bool() const { return target != nullptr && camera != nullptr; }
    };
    using Hits = brask::Array<HitInfo>;

    static constexpr int32_t m_HitIndexGUI = 0;
    static constexpr int32_t m_HitIndexPhysics3D = 1;
    static constexpr int32_t m_HitIndexPhysics2D = 2;

    static brask::StaticRef<Hits> m_LastHit;
    static brask::StaticRef<Hits> m_MouseDownHit;
    static brask::StaticRef<Hits> m_CurrentHit;
    static brask::StaticRef<brask::Array<RaycastHit2D>> m_MouseRayHits2D;
    static brask::StaticRef<brask::Array<brask::Ref<Camera>>> m_Cameras;

    static void DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras);
    static void SendEvents(int32_t i, HitInfo hit);
    // The class initialization: the three hit arrays and the 2D result buffer.
    static void EnsureStatics();
};

// Tests: empty hit arrays and no camera buffer.
void ResetSendMouseEventsForTests();
} // namespace KestoEngine
