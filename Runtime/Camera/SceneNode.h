#pragma once
// What culling knows of one renderer in a renderer group: the scene registry's nodes and the
// one-frame lists' nodes alike.
#include "Runtime/BaseClasses/KeptMessageReceiver.h"

class BaseRenderer;
class Component;

struct SceneNode
{
    BaseRenderer* renderer = nullptr; // null for a placeholder
    int layer = 0;
    int occlusionIndex = -1;        // the occlusion data's object index, -1 none
    unsigned lodGroup = 0;          // index into the camera's LOD masks
    unsigned lodIndexMask = 0;      // LOD levels the renderer belongs to; 0 = not in a LOD group
    bool needsCullCallback = false; // send "OnWillRenderObject" when visible
    bool dirtyAABB = false;
    bool disable = false; // removal pending
    int instanceID = 0;   // the renderer component's, to tell whether it still exists; 0 none
    // The renderer as a component (null when it is none), valid while the node is not disabled: a
    // renderer leaves its node, or disables it under the add/remove lock, before it is destroyed.
    Component* component = nullptr;
    // Which component of the renderer's game object answers "OnWillRenderObject", as culling last
    // found it (culling reads the nodes as constants).
    mutable KeptMessageReceiver willRenderReceiver;
};
