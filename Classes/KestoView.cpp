#include "Classes/KestoView.h"

#include "Classes/KestoAppController.h"
#include "Classes/KestoViewControllers.h" // ConvertToKestoScreenOrientation
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/Foundation.h"

const char* const kKestoViewWillRotate = "kKestoViewWillRotate";
const char* const kKestoViewDidRotate = "kKestoViewDidRotate";

namespace
{
// The rendering interface the layer class follows (2, 3 OpenGL ES, 4 Metal; 0 none chosen).
int gLayerAPI = 0;

Class* NoLayerClass(Class*)
{
    return nullptr;
}

Class* LayerClassForAPI(Class*)
{
    if (gLayerAPI == 2 || gLayerAPI == 3)
        return CAEAGLLayer::StaticClass();
    if (gLayerAPI == 4)
    {
        std::shared_ptr<NSBundle> quartz = NSBundle::bundleWithPath("/System/Library/Frameworks/QuartzCore.framework");
        if (quartz == nullptr || !quartz->load())
            return nullptr;
        return quartz->classNamed("CAMetalLayer");
    }
    return nullptr;
}
} // namespace

// ---- KestoRenderingView --------------------------------------------------------------------

// Both are found by name: the display manager makes rendering views for external screens and
// checks that the main display's view is a game view.
KESTO_REGISTER_CLASS(KestoRenderingView);
KESTO_REGISTER_CLASS(KestoView);

Class* KestoRenderingView::StaticClass()
{
    static Class* cls = [] {
        Class* c = Class::registerClass("KestoRenderingView", UIView::StaticClass(),
                                        [] { return ObjectPtr(std::make_shared<KestoRenderingView>()); });
        c->replaceClassMethod("layerClass", &NoLayerClass);
        return c;
    }();
    return cls;
}

void KestoRenderingView::InitializeForAPI(int api)
{
    gLayerAPI = api;
    StaticClass()->replaceClassMethod("layerClass", &LayerClassForAPI);
}

int KestoRenderingView::RenderingAPI()
{
    return gLayerAPI;
}

// ---- KestoView -----------------------------------------------------------------------------

Class* KestoView::StaticClass()
{
    static Class* cls = Class::registerClass("KestoView", KestoRenderingView::StaticClass(),
                                             [] { return ObjectPtr(std::make_shared<KestoView>()); });
    return cls;
}

KestoView::KestoView() : KestoRenderingView(UIScreen::mainScreen()->bounds())
{
    initImpl(UIScreen::mainScreen()->bounds(), UIScreen::mainScreen()->scale());
}

KestoView::KestoView(const CGRect& frame, CGFloat scale) : KestoRenderingView(frame)
{
    initImpl(frame, scale);
}

KestoView::KestoView(const CGRect& frame) : KestoRenderingView(frame)
{
    initImpl(frame, 1.0);
}

void KestoView::initImpl(const CGRect& frame, CGFloat scale)
{
    setMultipleTouchEnabled(true);
    setExclusiveTouch(true);
    setContentScaleFactor(scale);
    // Assistive technologies pass touches through to the game.
    setIsAccessibilityElement(true);
    setAccessibilityTraits(UIAccessibilityTraitAllowsDirectInteraction);
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    onUpdateSurfaceSize(frame.size);
    if (RenderingAPI() == 4)
        if (auto* metal = dynamic_cast<CAMetalLayer*>(layer()))
            metal->setFramebufferOnly(false);
}

void KestoView::onUpdateSurfaceSize(const CGSize& size)
{
    m_SurfaceSize = size;
    // Single precision, truncated toward zero: 321 points at scale 2.5 are 802 pixels.
    const float scale = static_cast<float>(contentScaleFactor());
    const unsigned width = static_cast<unsigned>(scale * static_cast<float>(size.width));
    const unsigned height = static_cast<unsigned>(scale * static_cast<float>(size.height));
    KestoReportResizeView(width, height, ConvertToKestoScreenOrientation(contentOrientation(), nullptr));
    if (RenderingAPI() == 4)
        if (auto* metal = dynamic_cast<CAMetalLayer*>(layer()))
            metal->setDrawableSize(CGSize{static_cast<CGFloat>(width), static_cast<CGFloat>(height)});
}

void KestoView::layoutSubviews()
{
    const CGSize& size = bounds().size;
    if (size.width != m_SurfaceSize.width || size.height != m_SurfaceSize.height)
        m_RecreateView = true;
    onUpdateSurfaceSize(size);
    KestoRenderingView::layoutSubviews();
}

void KestoView::willRotateTo(int orientation)
{
    m_CurOrientation = orientation;
    AppController_RenderPluginMethodWithArg("onOrientationChange:", &orientation);
    NSNotificationCenter::defaultCenter().postNotificationName(kKestoViewWillRotate, this);
}

void KestoView::didRotate()
{
    // The rotated view is laid out first, so the engine has its size and orientation at once.
    layoutSubviews();
    if (m_RecreateView)
    {
        recreateGLESSurface();
        if (kestoAppReady && !KestoIsPaused())
            KestoRepaint();
    }
    NSNotificationCenter::defaultCenter().postNotificationName(kKestoViewDidRotate, this);
}

void KestoView::recreateGLESSurfaceIfNeeded()
{
    unsigned requestedWidth = 0, requestedHeight = 0, systemWidth = 0, systemHeight = 0;
    KestoGetRenderingResolution(&requestedWidth, &requestedHeight);
    KestoGetSystemResolution(&systemWidth, &systemHeight);
    const int samples = KestoGetDesiredMSAASampleCount(0);
    const DisplayConnection* surface = GetMainDisplay();
    if (surface == nullptr)
        return;
    const bool changed = surface->use32bitColor != KestoUse32bitDisplayBuffer() ||
                         surface->use24bitDepth != KestoUse24bitDepthBuffer() ||
                         surface->targetWidth != requestedWidth || surface->targetHeight != requestedHeight ||
                         surface->systemWidth != systemWidth || surface->systemHeight != systemHeight ||
                         (surface->supportsMSAA && surface->msaaSampleCount != samples);
    if (changed || m_RecreateView)
        recreateGLESSurface();
}

void KestoView::recreateGLESSurface()
{
    KestoAppController* controller = GetAppController();
    if (controller != nullptr && controller->glesContextCreated())
    {
        RenderingSurfaceParams params;
        params.msaaSampleCount = KestoGetDesiredMSAASampleCount(0);
        unsigned width = 0, height = 0;
        KestoGetRenderingResolution(&width, &height);
        params.renderWidth = static_cast<int>(width);
        params.renderHeight = static_cast<int>(height);
        params.use32bitColor = KestoUse32bitDisplayBuffer();
        params.use24bitDepth = KestoUse24bitDepthBuffer();
        params.useVideoTextureCache = false;
        AppController_RenderPluginMethodWithArg("onBeforeMainDisplaySurfaceRecreate:", &params);
        DisplayConnection* main = GetMainDisplay();
        // The surface's buffers are made with the device's context.
        GfxDevice* device = BorrowThreadedGfxDevice();
        RecreateDisplaySurface(main, params);
        // A surface without buffers of its own leaves the back buffer the game view's layer backs.
        if (main != nullptr && main->colorBuffer != nullptr)
            KestoReportBackbufferChange(main->colorBuffer, main->depthBuffer, main->targetWidth, main->targetHeight);
        ReturnThreadedGfxDevice(device);
        AppController_RenderPluginMethod("onAfterMainDisplaySurfaceRecreate");
        if (kestoAppReady)
        {
            // The frame drawn into the new surface is not presented.
            skipPresent = true;
            if (!KestoIsPaused())
                KestoRepaint();
            skipPresent = false;
        }
    }
    m_RecreateView = false;
}

void KestoView::touchesBegan(const UITouchSet& touches, UIEvent* event)
{
    KestoSendTouchesBegin(touches, event);
}

void KestoView::touchesMoved(const UITouchSet& touches, UIEvent* event)
{
    KestoSendTouchesMoved(touches, event);
}

void KestoView::touchesEnded(const UITouchSet& touches, UIEvent* event)
{
    KestoSendTouchesEnded(touches, event);
}

void KestoView::touchesCancelled(const UITouchSet& touches, UIEvent* event)
{
    KestoSendTouchesCancelled(touches, event);
}
