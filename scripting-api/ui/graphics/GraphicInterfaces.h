#pragma once
// The interfaces through which masks and effects reach a graphic's rebuild: IMask (a mask that
// may clip what lies below it), IMaskable (told when a mask above changes), IMaterialModifier
// (swaps the material the graphic renders with), IVertexModifier (edits the vertex list before
// the upload) and IGraphicEnabledDisabled (told when a graphic on the same object is enabled or
// disabled), and ICanvasRaycastFilter (may refuse a pointer hit). Components implement them; callers reach the
// implementation through the static helpers, which call through the interface map.
#include "scripting-api/canvas/Canvas.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Camera;
class Material;
} // namespace KestoEngine

namespace KestoEngine::UI
{
class IMask : public brask::Object
{
    BRASK_CLASS(IMask, brask::Object)
public:
    static bool CallMaskEnabled(brask::Object* mask);
};

class IMaskable : public brask::Object
{
    BRASK_CLASS(IMaskable, brask::Object)
public:
    static void CallParentMaskStateChanged(brask::Object* maskable);
};

class IMaterialModifier : public brask::Object
{
    BRASK_CLASS(IMaterialModifier, brask::Object)
public:
    static Material* CallGetModifiedMaterial(brask::Object* modifier, Material* baseMaterial);
};

class IVertexModifier : public brask::Object
{
    BRASK_CLASS(IVertexModifier, brask::Object)
public:
    static void CallModifyVertices(brask::Object* modifier, System::Collections::Generic::List<UIVertex>* verts);
};

class IGraphicEnabledDisabled : public brask::Object
{
    BRASK_CLASS(IGraphicEnabledDisabled, brask::Object)
public:
    static void CallOnSiblingGraphicEnabledDisabled(brask::Object* listener);
};

// A component that may refuse pointer hits on its object and everything below it.
class ICanvasRaycastFilter : public brask::Object
{
    BRASK_CLASS(ICanvasRaycastFilter, brask::Object)
public:
    static bool CallIsRaycastLocationValid(brask::Object* filter, Vector2 screenPoint, Camera* eventCamera);
};

// Whether the object's class implements the interface.
bool Implements(brask::Object* object, BraskClass* iface);
} // namespace KestoEngine::UI
