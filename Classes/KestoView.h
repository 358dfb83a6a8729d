#pragma once
// The game's full-screen view and its base. KestoRenderingView decides, once the rendering
// interface is chosen, whether the view's layer is an OpenGL ES or a Metal layer. KestoView is the
// view the engine renders into: it reports its size in pixels and its content orientation to the
// engine, rebuilds the main display's rendering surface when its size or the rendering settings
// change, and hands every touch to the player's touch processing.
#include "stand-ins/uikit/UIKit.h"

class KestoRenderingView : public UIView
{
public:
    static Class* StaticClass(); // its class method "layerClass" answers none until InitializeForAPI
    Class* getClass() const override { return StaticClass(); }
    using UIView::UIView;

    // Installs "layerClass": CAEAGLLayer for interfaces 2 and 3, the Metal layer class of the
    // QuartzCore bundle for 4, none for any other value.
    static void InitializeForAPI(int api);
    // The interface InitializeForAPI was given (0 before).
    static int RenderingAPI();
};

class KestoView : public KestoRenderingView
{
public:
    static Class* StaticClass();
    Class* getClass() const override { return StaticClass(); }
    // initFromMainScreen: the main screen's bounds and scale.
    KestoView();
    // initWithFrame:scaleFactor: and initWithFrame: (scale 1).
    KestoView(const CGRect& frame, CGFloat scale);
    explicit KestoView(const CGRect& frame);

    // Keeps the size (points) and reports it in pixels, with the content orientation, to the
    // engine; a Metal layer's drawable follows it.
    void onUpdateSurfaceSize(const CGSize& size);
    // A size other than the last reported one marks the surface for rebuilding.
    void layoutSubviews() override;
    // A rotation to `orientation` (1 to 4) starts ("kKestoViewWillRotate"); didRotate lays the
    // view out, rebuilds the surface when the size changed and repaints once, then posts
    // "kKestoViewDidRotate".
    void willRotateTo(int orientation);
    void didRotate();
    // The engine orientation (1 to 4) the game's content is shown in.
    int contentOrientation() const { return m_CurOrientation; }

    // Rebuilds the main display's surface when the requested or system resolution, the formats,
    // the sample count or the view's size changed.
    void recreateGLESSurfaceIfNeeded();
    // Once the rendering context exists: rebuild, report the new buffers, repaint once without
    // presenting. Always clears the size-change mark.
    void recreateGLESSurface();
    bool recreateViewPending() const { return m_RecreateView; }
    const CGSize& surfaceSize() const { return m_SurfaceSize; }

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

private:
    void initImpl(const CGRect& frame, CGFloat scale);

    CGSize m_SurfaceSize;
    bool m_RecreateView = false;
    int m_CurOrientation = 1;
};

// The notifications a rotation of the game view posts, with the view as the object.
extern const char* const kKestoViewWillRotate;
extern const char* const kKestoViewDidRotate;
