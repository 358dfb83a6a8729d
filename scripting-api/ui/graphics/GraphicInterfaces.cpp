/*
 * Calls interface methods on objects through the runtime's method records instead of C++ virtual
 * calls. Each Call function fetches the interface's method, packs the arguments into an array of
 * pointers and runs it with InvokeOrThrow, unboxing the result where it is a bool. These functions
 * do not check the object's type, so callers test it with Implements first.
 */
#include "scripting-api/ui/graphics/GraphicInterfaces.h"

#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
namespace
{
// The interface's one method.
template <class I> BraskMethod* OnlyMethod()
{
    // Each instantiation has its own static, so the lookup is done once per interface. It takes
    // the first method registered; one declared ahead of it in Register would be called in its
    // place.
    static BraskMethod* const method = brask::ClassOf<I>()->methods.front();
    return method;
}
} // namespace

bool Implements(brask::Object* object, BraskClass* iface)
{
    // The final true extends the test to interfaces; Raycast passes false for its plain class test
    // on CanvasGroup. A null object implements nothing.
    return object != nullptr && brask_class_is_subclass_of(brask_object_get_class(object), iface, true);
}

bool IMask::CallMaskEnabled(brask::Object* mask)
{
    return brask::detail::UnboxResult<bool>(brask::detail::InvokeOrThrow(OnlyMethod<IMask>(), mask, nullptr));
}

void IMaskable::CallParentMaskStateChanged(brask::Object* maskable)
{
    brask::detail::InvokeOrThrow(OnlyMethod<IMaskable>(), maskable, nullptr);
}

Material* IMaterialModifier::CallGetModifiedMaterial(brask::Object* modifier, Material* baseMaterial)
{
    // Cast to brask::Object* before becoming void*, so the address passed is that of the object's
    // base part.
    void* args[] = {static_cast<brask::Object*>(baseMaterial)};
    return static_cast<Material*>(brask::detail::InvokeOrThrow(OnlyMethod<IMaterialModifier>(), modifier, args));
}

void IVertexModifier::CallModifyVertices(brask::Object* modifier, System::Collections::Generic::List<UIVertex>* verts)
{
    void* args[] = {static_cast<brask::Object*>(verts)};
    brask::detail::InvokeOrThrow(OnlyMethod<IVertexModifier>(), modifier, args);
}

void IGraphicEnabledDisabled::CallOnSiblingGraphicEnabledDisabled(brask::Object* listener)
{
    brask::detail::InvokeOrThrow(OnlyMethod<IGraphicEnabledDisabled>(), listener, nullptr);
}

bool ICanvasRaycastFilter::CallIsRaycastLocationValid(brask::Object* filter, Vector2 screenPoint, Camera* eventCamera)
{
    // Entries follow the parameter order declared in Register. A value type goes in by address,
    // here that of the local copy, which outlives the call; a reference goes in as the object
    // pointer itself.
    void* args[] = {&screenPoint, static_cast<brask::Object*>(eventCamera)};
    return brask::detail::UnboxResult<bool>(
        brask::detail::InvokeOrThrow(OnlyMethod<ICanvasRaycastFilter>(), filter, args));
}

void ICanvasRaycastFilter::Register(brask::ClassBuilder<ICanvasRaycastFilter>& c)
{
    // Registered under the engine's namespace and image, while the other interfaces here belong to
    // the UI package.
    c.Name("KestoEngine", "ICanvasRaycastFilter", brask::kEngineImage)
        .Interface()
        .Abstract<bool(Vector2, Camera*)>("IsRaycastLocationValid");
}

void IMask::Register(brask::ClassBuilder<IMask>& c)
{
    c.Name("KestoEngine.UI", "IMask", kPackageImage).Interface().Abstract<bool()>("MaskEnabled");
}

void IMaskable::Register(brask::ClassBuilder<IMaskable>& c)
{
    c.Name("KestoEngine.UI", "IMaskable", kPackageImage).Interface().Abstract<void()>("ParentMaskStateChanged");
}

void IMaterialModifier::Register(brask::ClassBuilder<IMaterialModifier>& c)
{
    c.Name("KestoEngine.UI", "IMaterialModifier", kPackageImage)
        .Interface()
        .Abstract<Material*(Material*)>("GetModifiedMaterial");
}

void IVertexModifier::Register(brask::ClassBuilder<IVertexModifier>& c)
{
    c.Name("KestoEngine.UI", "IVertexModifier", kPackageImage)
        .Interface()
        .Abstract<void(System::Collections::Generic::List<UIVertex>*)>("ModifyVertices");
}

void IGraphicEnabledDisabled::Register(brask::ClassBuilder<IGraphicEnabledDisabled>& c)
{
    c.Name("KestoEngine.UI", "IGraphicEnabledDisabled", kPackageImage)
        .Interface()
        .Abstract<void()>("OnSiblingGraphicEnabledDisabled");
}
} // namespace KestoEngine::UI
