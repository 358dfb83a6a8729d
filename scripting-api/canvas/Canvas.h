#pragma once
// KestoEngine.Canvas, CanvasGroup, CanvasRenderer and UIVertex: the script handles of the engine's
// canvas classes, the will-render event the canvas UI rebuilds on once per frame, and the
// 65,535-vertex guard of the geometry upload.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Camera;
class Material;
class Texture;

enum class RenderMode : int32_t
{
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
};

// The canvas vertex; the engine reads its 60 bytes directly.
struct UIVertex
{
    BRASK_STRUCT(UIVertex)
    Vector3 position;
    Vector3 normal;
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
    Vector4 tangent;

    static UIVertex simpleVert();
    // Field by field; lists of vertices compare with it.
    friend bool operator==(const UIVertex& a, const UIVertex& b)
    {
        return a.position == b.position && a.normal == b.normal && a.color.r == b.color.r && a.color.g == b.color.g &&
               a.color.b == b.color.b && a.color.a == b.color.a && a.uv0 == b.uv0 && a.uv1 == b.uv1 &&
               a.tangent == b.tangent;
    }
};
static_assert(sizeof(UIVertex) == 60, "the engine reads 60-byte vertices");

class Canvas : public Behaviour
{
    BRASK_CLASS(Canvas, Behaviour)
public:
    class WillRenderCanvases : public System::MulticastDelegate
    {
        BRASK_CLASS(WillRenderCanvases, System::MulticastDelegate)
    public:
        void Invoke() { DynamicInvoke(nullptr); }
    };

    RenderMode get_renderMode();
    bool get_isRootCanvas();
    float get_scaleFactor();
    void set_scaleFactor(float value);
    float get_referencePixelsPerUnit();
    void set_referencePixelsPerUnit(float value);
    bool get_pixelPerfect();
    // The root canvas's camera, null when it has none.
    Camera* get_worldCamera();
    int32_t get_renderOrder();
    int32_t get_sortingOrder();
    int32_t get_cachedSortingLayerValue();

    static void add_willRenderCanvases(WillRenderCanvases* value);
    static void remove_willRenderCanvases(WillRenderCanvases* value);
    static void SendWillRenderCanvases();
    static void ForceUpdateCanvases() { SendWillRenderCanvases(); }
    // The engine's default canvas materials, made on the first request.
    static Material* GetDefaultCanvasMaterial();
    static Material* GetDefaultCanvasTextMaterial();
    // Empties the static event (tests).
    static void ResetWillRenderCanvasesForTests();
};

class CanvasGroup : public Component
{
    BRASK_CLASS(CanvasGroup, Component)
public:
    bool get_interactable();
    bool get_blocksRaycasts();
    bool get_ignoreParentGroups();
    bool IsRaycastLocationValid(Vector2, brask::Object*) { return get_blocksRaycasts(); }
};

class CanvasRenderer : public Component
{
    BRASK_CLASS(CanvasRenderer, Component)
public:
    static constexpr int32_t kMaxVertices = 65535;
    void SetColor(Color color);
    Color GetColor();
    void set_isMask(bool value);
    // A null or destroyed material or texture counts as none.
    void SetMaterial(Material* material, Texture* texture);
    void Clear();
    int32_t get_absoluteDepth();
    // More than 65,535 vertices: the warning, the list emptied, nothing uploaded.
    void SetVertices(System::Collections::Generic::List<UIVertex>* vertices);
    // A size above 65,535: the warning and size 0; the array is not changed.
    void SetVertices(brask::Array<UIVertex>* vertices, int32_t size);
    void SetVerticesInternal(System::Collections::Generic::List<UIVertex>* vertices);
    void SetVerticesInternalArray(brask::Array<UIVertex>* vertices, int32_t size);
};

void RegisterCanvasFamilyInternalCalls();
void RegisterCanvasFamilyScriptingClasses();
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::RenderMode)
