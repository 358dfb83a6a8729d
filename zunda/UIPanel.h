#pragma once
// UIPanel: collects the widgets below it, rebuilds only the batches of materials whose widgets
// changed, and draws all widgets of one material through one UIDrawCall. It clips and culls its
// widgets against its clip rectangle, multiplies their alpha by its own, and finds or creates the
// panel a widget belongs to.
#include <cstdint>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Shapes.h"
#include "zunda/BetterList.h"
#include "zunda/UIDrawCall.h"

namespace KestoEngine
{
class Camera;
class Material;
class Transform;
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class UIWidget;
class UIDraggablePanel;

class UIPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIPanel, KestoEngine::ZedaDurerurod)
public:
    using Vector2 = KestoEngine::Vector2;
    using Vector3 = KestoEngine::Vector3;
    using Vector4 = KestoEngine::Vector4;
    using Color32 = KestoEngine::Color32;
    using Matrix4x4 = KestoEngine::Matrix4x4;
    using Material = KestoEngine::Material;
    using Transform = KestoEngine::Transform;
    using GameObject = KestoEngine::GameObject;
    using Clipping = UIDrawCall::Clipping;

    enum class DebugInfo : int32_t
    {
        None = 0,
        Gizmos = 1,
        Geometry = 2,
    };

    // Raised once in every frame update in which at least one material changed.
    brask::Ref<System::Action> onChange;
    bool showInPanelTool;
    bool generateNormals;
    bool depthPass;
    bool widgetsAreStatic;
    bool cullWhileDragging;
    Matrix4x4 worldToLocal;
    float mAlpha;
    DebugInfo mDebugInfo;
    Clipping mClipping;
    Vector4 mClipRange;
    Vector2 mClipSoftness;
    brask::Ref<BetterList<brask::Ref<UIWidget>>> mWidgets;
    brask::Ref<BetterList<brask::Ref<Material>>> mChanged;
    brask::Ref<BetterList<brask::Ref<UIDrawCall>>> mDrawCalls;
    // Draw calls whose material has nothing left to draw, their objects deactivated: a material
    // that shows again takes its draw call back, mesh and buffers as they were, instead of
    // building a new object, mesh and materials each time (a blinking widget empties and refills
    // its batch every cycle). Not among mDrawCalls.
    brask::Ref<BetterList<brask::Ref<UIDrawCall>>> mParkedDrawCalls;
    brask::Ref<BetterList<Vector3>> mVerts;
    brask::Ref<BetterList<Vector3>> mNorms;
    brask::Ref<BetterList<Vector4>> mTans;
    brask::Ref<BetterList<Vector2>> mUvs;
    brask::Ref<BetterList<Color32>> mCols;
    brask::Ref<GameObject> mGo;
    brask::Ref<Transform> mTrans;
    brask::Ref<KestoEngine::Camera> mCam;
    int32_t mLayer;
    bool mDepthChanged;
    // A widget's vertices were patched in their batch this frame with other places than they had
    // (not a script field): the panel's change listener is told as for a refill.
    bool mPatchMoved;
    float mCullTime;
    float mUpdateTime;
    float mMatrixTime;
    // The change stamp of the panel's transform when worldToLocal was last read from it; 0 before
    // the first read (not a script field).
    uint32_t mPoseStamp;
    // The subtree stamp of the panel's transform when mPoseStamp was last read: while it holds,
    // the pose (the panel's own change stamp included) is the one read then (not a script field).
    uint32_t mPoseSubtreeStamp;
    // The panel transform's subtree stamp as last read, and the count of transform changes then:
    // while the count holds, the stamp is still that one (not script fields).
    uint32_t mSubtreeStamp;
    uint32_t mSubtreeStampAt;
    Vector2 mMin;
    Vector2 mMax;
    brask::Ref<brask::Array<brask::Ref<UIPanel>>> mChildPanels;
    using PanelList = System::Collections::Generic::List<brask::Ref<UIPanel>>;
    // The enabled panels, by instance id: each panel enters in OnEnable and leaves in OnDisable
    // or OnDestroy, so that finding them needs no search over every object.
    static brask::Ref<PanelList> mList;
    // The widgets of mWidgets by address, so that adding a widget does not search the list: kept
    // in step with every insertion into and removal from mWidgets (not a script field).
    brask::Ref<System::Collections::Generic::Dictionary<int64_t, bool>> mListed;
    // What the last walk over the widgets saw (not script fields): a panel walks them all again
    // when a transform below it changed (its subtree stamp), a change of the panel itself (its
    // alpha, clipping or clip range) or more widgets than mTold holds told it of a change, a
    // widget without a panel changed, the forced visibility turned, or a material is queued.
    uint32_t mWalkedStamp;
    uint32_t mWalkedLoose;
    bool mWalkedForceVisible;
    bool mWidgetChanged;
    // The walk under way was asked for by a moved transform below the panel alone: it looks again
    // only at widgets whose transform moved since their last look, or that changed themselves (not
    // a script field).
    bool mWalkMovedOnly;
    // The widgets that told the panel of a change since its last walk, when nothing else asks for
    // a walk of them all: the next walk takes only these (not a script field). At most
    // kToldWidgets; one more sets mWidgetChanged instead.
    static constexpr int32_t kToldWidgets = 32;
    brask::Ref<BetterList<brask::Ref<UIWidget>>> mTold;
    // The told widgets the walk under way takes; emptied after it (not a script field).
    brask::Ref<BetterList<brask::Ref<UIWidget>>> mTaking;
    // Set for good once the panel lists a widget outside its own subtree (a widget re-parented
    // elsewhere stays listed until told): such a widget's changes do not reach the subtree stamp,
    // so the panel walks every frame.
    bool mWalksAlways;
    // The panel told the engine that its late update has nothing to do (Rest) and has not woken it
    // since (not a script field). The engine may have woken it on its own (a watched object
    // changed, the panel enabled again): a wake then only asks again.
    bool mAsleep;
    // While false, no panel rests: each runs its whole late update every frame, as a reference for
    // the tests of the wakes.
    static inline bool sMayRest = true;
    // The draggable list on this panel, once it rested: a change of the clip wakes it (not a
    // script field).
    brask::Ref<UIDraggablePanel> mRestingDrag;

    void Ctor();

    GameObject* get_cachedGameObject();
    Transform* get_cachedTransform();
    float get_alpha() { return mAlpha; }
    void set_alpha(float value);
    // Sets the alpha of this panel and of every panel below it, inactive ones included; the panels
    // are looked up once and kept until rebuildList asks again.
    void SetAlphaRecursive(float val, bool rebuildList);
    DebugInfo get_debugInfo() { return mDebugInfo; }
    void set_debugInfo(DebugInfo value);
    Clipping get_clipping() { return mClipping; }
    void set_clipping(Clipping value);
    Vector4 get_clipRange() { return mClipRange; }
    void set_clipRange(Vector4 value);
    Vector2 get_clipSoftness() { return mClipSoftness; }
    void set_clipSoftness(Vector2 value);
    BetterList<brask::Ref<UIWidget>>* get_widgets() { return mWidgets.Get(); }
    // The draw calls, after dropping those destroyed elsewhere or left without a material.
    BetterList<brask::Ref<UIDrawCall>>* get_drawCalls();

    bool IsVisible(Vector3 worldPos);
    bool IsVisible(UIWidget* w);
    void MarkMaterialAsChanged(Material* mat, bool sort);
    // Writes a recoloured widget's colours into its material's batch where the last fill put its
    // vertices; the batch is refilled instead when it does not hold them there.
    void RecolorInBatch(UIWidget* w);
    // Writes a widget's new vertices, uvs and colours over its own in its material's batch, where
    // the last fill put them, when it has as many as that fill wrote (a flip-book's next frame, a
    // label's new text of as many glyphs): the rest of the batch stays as it is. False, changing
    // nothing, when the batch must be filled again instead; `moved` tells whether the vertices
    // differ from those in the batch.
    bool PatchInBatch(UIWidget* w, Material* mat, bool& moved);
    void AddWidget(UIWidget* w);
    void RemoveWidget(UIWidget* w);
    void UpdateDrawcalls();
    void Refresh();
    Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max);
    // Brings the target's bounds inside the clip rectangle: at once (moving the bounds along), or
    // by a spring of strength 13 on real time. False when they were inside already.
    bool ConstrainTargetToBounds(Transform* target, KestoEngine::Bounds& targetBounds, bool immediate);
    // Every enabled panel on an active object, in instance-id order (the order a search over the
    // scene gives).
    static PanelList* get_list();
    // What IsVisible(worldPos) answers from, brought up to date as it brings it, appended to
    // `out` as bits: whether the panel hides everything (its alpha), its clipping, and for a
    // clipping panel the inverse of its pose and its clip rectangle.
    void AppendVisibilityState(std::vector<uint32_t>& out);
    static UIPanel* Find(Transform* trans, bool createIfMissing);
    // A widget that paints the whole view of its panel's camera opaque (a full-screen page's
    // backdrop over the screen it opens on), or none. While it stands (alive, active and enabled,
    // drawn at full alpha by a live panel with a camera), every other panel's draw call on its
    // layer that lies wholly behind it, farther along the camera's view, is not drawn: the toolkit's
    // materials draw in one queue, back to front by distance, so the cover paints over every pixel
    // such a draw call would and the frame is the same. Each panel decides for its own draw calls
    // after its batches are filled, in each late update it runs; a change of cover (or none) gives
    // back at once every draw call the last one held back. One cover at a time. The view of the
    // cover (whether it stands, its layer, the camera's eye and the cover's distance) is taken
    // again only after something it is taken from changed: the cover's revision or transform, its
    // layer, its panel's enabling, alpha, clipping or camera, the camera's transform or life.
    static void SetScreenCover(UIWidget* cover);
    static UIWidget* GetScreenCover();
    // Something the view of the screen cover is taken from changed without the engine telling the
    // resting panels (the cover's revision, its panel's enabling, alpha, clipping or camera): every
    // panel wakes, so that each decides again where its late update stands in the pass.
    static void ScreenCoverChanged();
    static UIPanel* Find(Transform* trans) { return Find(trans, true); }
    // A widget's geometry or colour was marked changed: its panel looks at it again in its next
    // late update (every panel walks its widgets when it has none).
    static void WidgetChanged(UIPanel* panel, UIWidget* widget);
    // Called by a widget whose transform changed while this panel walked it.
    void CheckWidgetPlace(Transform* widgetTransform);
    // Puts a resting panel's late update back into the late pass: something its next late update
    // would act on changed. Where the panel's place in the pass under way is still ahead, it acts
    // in this frame, as it would have without resting.
    void Wake()
    {
        if (mAsleep)
        {
            mAsleep = false;
            SetLateUpdateIdle(false);
        }
    }
    // Wakes every enabled panel (a change that can reach any of them).
    static void WakeAll();

    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void LateUpdate();

private:
    bool IsVisible(Vector3 a, Vector3 b, Vector3 c, Vector3 d);
    void UpdateTransformMatrix();
    // The same, given the panel transform's subtree stamp read this frame.
    void UpdateTransformMatrix(uint32_t subtreeStamp);
    // Places and clips the draw calls, given the panel transform's change stamp read this frame.
    // `live`: every draw call and its material was just found alive (a frame without a walk),
    // so the loop asks no draw call again.
    void UpdateDrawcalls(uint32_t poseStamp, bool live = false);
    // Whether the widgets need their walk this frame (see mWalkedStamp); records what it saw.
    // False too when only told widgets changed: those are then in mTaking, mTold emptied.
    bool NeedsWalk(bool forceVisible, uint32_t subtreeStamp);
    // Updates one listed widget's geometry in the walk; queues its material when its batch must
    // be filled again, patches its colours when they alone changed and its geometry when it kept
    // its vertex count.
    void WalkWidget(UIWidget* w, bool forceVisible);
    void Fill(Material* mat);
    // Removes mWidgets' entry i, keeping the order of the rest.
    void UnlistAt(int32_t i);
    UIDrawCall* GetDrawCall(Material* mat, bool createIfMissing);
    void ChooseCamera();
    // After a late update that found nothing to do: when the next one would do nothing either
    // until one of the changes that wake the panel, its late update leaves the late pass until
    // then. The engine wakes it when the panel's transform or one above or below it changes, when
    // the panel's layer is set, and when one of its draw calls, a draw call's transform or its
    // material changes or is destroyed; the panel wakes itself when it is told of a widget's change
    // or changed through its own methods, and every panel when a loose widget changes or the
    // screen cover is set or changes. Under a screen cover the engine wakes it too when the cover's
    // transform or the camera's moves, the cover's layer is set, or the camera is destroyed. A
    // panel that could act with none of these (one that walks every frame, one whose culling pause
    // is under way or whose clip size follows the camera's) does not rest.
    void Rest(bool forceVisible);
    // When the screen cover's widget lists this panel as its own, a change of the panel (its
    // enabling, alpha, clipping, camera) may change what the cover holds back: every panel is told.
    void TellIfScreenCoverPanel();
    // A change of the clip: wakes the panel and the draggable list resting on it.
    void WakeForClip();
    // While resting under the screen cover: asks the engine to wake the panel on the changes of
    // the cover's view that it sees (the cover's and the camera's transforms, the cover's layer,
    // the camera destroyed).
    void WatchScreenCover(UIWidget* cover);
    // Holds back or gives back this panel's draw calls under the screen cover (SetScreenCover).
    void HoldBackCovered();
    // Gives back every draw call of this panel that a screen cover held back.
    void GiveBackCovered();
    static brask::Ref<UIWidget> mScreenCover;
    // Some draw call of this panel is held back by the screen cover (not a script field).
    bool mHeldBack;
    static void SetChildLayer(Transform* t, int32_t layer);
    // The place of the panel in mList when listed, else where it would go (first id not below).
    static int32_t ListPlace(PanelList* list, int32_t id);
    void Unlist();
};
} // namespace zunda
BRASK_ENUM(zunda::UIPanel::DebugInfo)
