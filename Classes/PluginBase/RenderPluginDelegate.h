#pragma once
// Render delegates: the app controller tells one object (its render delegate) about the main
// display, surface re-creation, orientation changes and resolved frames; an array delegate passes
// every such operation on to several. Every operation is optional for an implementer; they are
// methods added by selector:
//   with an argument (void (*)(Object*, const void*)): mainDisplayInited: (the main display's
//     surface), onBeforeMainDisplaySurfaceRecreate: (RenderingSurfaceParams*), onOrientationChange:
//     (const int*, the engine orientation)
//   without (void (*)(Object*)): onAfterMainDisplaySurfaceRecreate, onFrameResolved,
//     onDidBecomeActive, onWillResignActive, onDidReceiveMemoryWarning, onWillTerminate
// A plug-in's class derives from RenderPluginDelegate (KESTO_OBJC_CLASS(MyPlugin,
// RenderPluginDelegate)) and adds the operations it wants. Main thread only.
#include <vector>

#include "stand-ins/uikit/ObjCRuntime.h"

// The protocol every render delegate conforms to.
extern const char* const kRenderPluginDelegateProtocol;

using RenderPluginOperation = void (*)(objc::Object* self);
using RenderPluginOperationWithArg = void (*)(objc::Object* self, const void* argument);

class RenderPluginDelegate : public objc::Object
{
public:
    // The class "RenderPluginDelegate": conforms to the protocol, implements mainDisplayInited:
    // (stores the surface, then registers the delegate as a life-cycle listener).
    static Class* StaticClass();
    Class* getClass() const override { return StaticClass(); }

    const void* mainDisplaySurface = nullptr;
};

// Passes every operation on to the elements of delegateArray, in order. An element that is not a
// render delegate fails the platform assertion "only render delegates can be added to
// RenderPluginArrayDelegate" and is skipped.
class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    static Class* StaticClass();
    Class* getClass() const override { return StaticClass(); }

    std::vector<ObjectPtr> delegateArray;

    void callSelectorOnArray(const char* selector);
    void callSelectorOnArray(const char* selector, const void* argument);
};
