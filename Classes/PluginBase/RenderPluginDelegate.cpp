/*
 * Registers two run-time classes whose operations are found by selector: a base delegate that
 * remembers the main display's surface, and an array delegate that repeats what it receives to its
 * elements. An operation sent to the array reaches a Forward or ForwardWithArg instantiation,
 * which passes its own selector to callSelectorOnArray; that sends it to the elements that
 * respond.
 */
#include "Classes/PluginBase/RenderPluginDelegate.h"

#include "Classes/PluginBase/AppDelegateListener.h"

const char* const kRenderPluginDelegateProtocol = "RenderPluginDelegate";

namespace
{
void MainDisplayInited(objc::Object* self, const void* surface)
{
    auto* delegate = static_cast<RenderPluginDelegate*>(self);
    delegate->mainDisplaySurface = surface;
    KestoRegisterLifeCycleListener(self);
}

void ArrayMainDisplayInited(objc::Object* self, const void* surface)
{
    // The base work is called directly and first, so the array has stored its own surface before
    // an element is told about it.
    MainDisplayInited(self, surface);
    static_cast<RenderPluginArrayDelegate*>(self)->callSelectorOnArray("mainDisplayInited:", surface);
}

// The forwarding operations of the array delegate, one per selector.
template <const char* Selector> void Forward(objc::Object* self)
{
    static_cast<RenderPluginArrayDelegate*>(self)->callSelectorOnArray(Selector);
}
template <const char* Selector> void ForwardWithArg(objc::Object* self, const void* argument)
{
    static_cast<RenderPluginArrayDelegate*>(self)->callSelectorOnArray(Selector, argument);
}

// Named arrays, because a string literal cannot be a template argument. A selector ending in a
// colon goes with ForwardWithArg and one without goes with Forward; the pairing must hold, as each
// operation is called through the signature its sender assumes.
constexpr char kBeforeRecreate[] = "onBeforeMainDisplaySurfaceRecreate:";
constexpr char kAfterRecreate[] = "onAfterMainDisplaySurfaceRecreate";
constexpr char kOrientationChange[] = "onOrientationChange:";
constexpr char kFrameResolved[] = "onFrameResolved";
constexpr char kDidBecomeActive[] = "onDidBecomeActive";
constexpr char kWillResignActive[] = "onWillResignActive";
constexpr char kMemoryWarning[] = "onDidReceiveMemoryWarning";
constexpr char kWillTerminate[] = "onWillTerminate";

// Whether the element may be called; an element that is no render delegate fails the assertion.
bool IsRenderDelegate(const ObjectPtr& element)
{
    // The null test comes first, so an empty element is refused without being asked for its class.
    const bool conforms = element != nullptr && element->getClass()->conformsToProtocol(kRenderPluginDelegateProtocol);
    NSAssert(conforms, "only render delegates can be added to RenderPluginArrayDelegate");
    return conforms;
}
} // namespace

Class* RenderPluginDelegate::StaticClass()
{
    static Class* cls = [] {
        Class* c = Class::registerClass("RenderPluginDelegate", objc::Object::StaticClass(),
                                        [] { return ObjectPtr(std::make_shared<RenderPluginDelegate>()); });
        c->addProtocol(kRenderPluginDelegateProtocol);
        c->addMethod("mainDisplayInited:", &MainDisplayInited);
        return c;
    }();
    return cls;
}

Class* RenderPluginArrayDelegate::StaticClass()
{
    static Class* cls = [] {
        // Naming the parent through its StaticClass registers the parent first; the function-local
        // static then makes this registration happen once.
        Class* c = Class::registerClass("RenderPluginArrayDelegate", RenderPluginDelegate::StaticClass(),
                                        [] { return ObjectPtr(std::make_shared<RenderPluginArrayDelegate>()); });
        c->addMethod("mainDisplayInited:", &ArrayMainDisplayInited);
        c->addMethod(kBeforeRecreate, &ForwardWithArg<kBeforeRecreate>);
        c->addMethod(kAfterRecreate, &Forward<kAfterRecreate>);
        c->addMethod(kOrientationChange, &ForwardWithArg<kOrientationChange>);
        c->addMethod(kFrameResolved, &Forward<kFrameResolved>);
        c->addMethod(kDidBecomeActive, &Forward<kDidBecomeActive>);
        c->addMethod(kWillResignActive, &Forward<kWillResignActive>);
        c->addMethod(kMemoryWarning, &Forward<kMemoryWarning>);
        c->addMethod(kWillTerminate, &Forward<kWillTerminate>);
        return c;
    }();
    return cls;
}

void RenderPluginArrayDelegate::callSelectorOnArray(const char* selector)
{
    // A copy: an element may change the array while it is called.
    const std::vector<ObjectPtr> elements = delegateArray;
    // Changes made during the calls count from the next operation on: if the first element removes
    // the second while handling onFrameResolved, the second still gets this onFrameResolved but
    // not the following one.
    for (const ObjectPtr& element : elements)
        if (IsRenderDelegate(element) && element->respondsToSelector(selector))
            objc_send<void>(element.get(), selector);
}

void RenderPluginArrayDelegate::callSelectorOnArray(const char* selector, const void* argument)
{
    const std::vector<ObjectPtr> elements = delegateArray;
    for (const ObjectPtr& element : elements)
        if (IsRenderDelegate(element) && element->respondsToSelector(selector))
            objc_send<void>(element.get(), selector, argument);
}
