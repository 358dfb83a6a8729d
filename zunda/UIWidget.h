#pragma once
// UIWidget: the base of everything the toolkit draws. It finds the UIPanel above it and registers
// there; every frame the panel asks it, through UpdateGeometry, whether its geometry changed. A
// changed widget refills its UIGeometry through the virtual OnFill (quads in its own unit space)
// and transforms them into the panel's space; the panel batches them by material.
#include <cstdint>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Shapes.h"
#include "zunda/BetterList.h"

namespace KestoEngine
{
class Material;
class Texture;
class Transform;
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class UIGeometry;
class UIPanel;

class UIWidget : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIWidget, KestoEngine::ZedaDurerurod)
public:
    using Vector2 = KestoEngine::Vector2;
    using Vector3 = KestoEngine::Vector3;
    using Vector4 = KestoEngine::Vector4;
    using Color = KestoEngine::Color;
    using Color32 = KestoEngine::Color32;
    using Matrix4x4 = KestoEngine::Matrix4x4;
    using Quaternion = KestoEngine::Quaternion;
    using Material = KestoEngine::Material;
    using Texture = KestoEngine::Texture;
    using Transform = KestoEngine::Transform;
    using GameObject = KestoEngine::GameObject;

    enum class Pivot : int32_t
    {
        TopLeft = 0,
        Top = 1,
        TopRight = 2,
        Left = 3,
        Center = 4,
        Right = 5,
        BottomLeft = 6,
        Bottom = 7,
        BottomRight = 8,
    };

    brask::Ref<Material> mMat;
    brask::Ref<Texture> mTex;
    Color mColor;
    float mEffAlpha;
    Pivot mPivot;
    int32_t mDepth;
    bool mIsExcludeCalcBound;
    brask::Ref<GameObject> mGo;
    brask::Ref<Transform> mTrans;
    brask::Ref<UIPanel> mPanel;
    bool mChanged;
    bool mPlayMode;
    Vector3 mDiffPos;
    Quaternion mDiffRot;
    Vector3 mDiffScale;
    Matrix4x4 mLocalToPanel;
    bool mVisibleByPanel;
    float mLastAlpha;
    brask::Ref<UIGeometry> mGeom;
    bool mForceVisible;
    Vector3 mOldV0;
    Vector3 mOldV1;
    // A change of colour or alpha alone since the last geometry update, and whether the last
    // update recoloured the geometry in place (not script fields).
    bool mColorChanged;
    bool mRecolored;
    // Where the panel's last fill of this widget's material wrote its vertices in the batch; -1
    // when that fill did not write them (not a script field).
    int32_t mBatchOffset;
    // How many vertices that fill wrote there (not a script field).
    int32_t mBatchCount;
    // The engine was told that Update has nothing to do (not a script field): see RunUpdate.
    bool mUpdateIdle;
    // How many panels list this widget (not a script field); a destroyed panel's entries stay
    // counted.
    int32_t mListedBy;
    // The change stamp of the widget's transform when its panel's walk last looked at its
    // geometry, read before it did; 0 before the first (not a script field).
    uint32_t mWalkedStamp;
    // The widget's revision (not a script field): raised by every change of what it draws and how
    // (its geometry filled or recoloured, its visibility in its panel, its colour, alpha, depth,
    // material, texture or panel, its switch), each time to the toolkit's next count of such
    // changes (Revisions), so no two states of any widgets share one. A reader that kept what it
    // read of a widget at a revision knows it still holds while the revision (and the change stamp
    // of the widget's transform) is the one it kept.
    uint64_t mRevision;
    // The count of changes to any widget (see mRevision); never 0.
    static uint64_t Revisions() { return sRevisions; }
    void NoteRevision()
    {
        mRevision = ++sRevisions;
        if (sJournal != nullptr && mJournalMark != sJournalMark)
            NoteInJournal();
        if (this == sScreenCover)
            ScreenCoverRevised();
    }
    // The panels' screen cover (UIPanel::SetScreenCover), or null: each change of what it draws
    // and how (its revision) may change what the cover holds back, which every panel is told of.
    static inline UIWidget* sScreenCover = nullptr;
    // The journal of revisions: once opened, every widget whose revision is raised is listed in
    // it, once until the journal is next taken, so that a reader that kept what it read of many
    // widgets learns which of them changed without reading each one. TakeRevisionJournal hands the
    // list over (into `changed`, emptied first) and starts the next; it answers false when the
    // list does not hold every change since it was last taken: the journal was opened only now,
    // or more widgets changed than it lists (kMaxJournal), and the reader then reads the revisions
    // themselves. A new widget is listed as it is made (its first revision).
    static bool TakeRevisionJournal(std::vector<UIWidget*>& changed);
    static constexpr size_t kMaxJournal = 4096;
    // The journal's mark when the widget was listed in it (not a script field).
    uint32_t mJournalMark;

    // The new widget's values; subclasses call it first from their own.
    void Ctor();

    Color get_color() { return mColor; }
    void set_color(Color value);
    float get_alpha() { return mColor.a; }
    void set_alpha(float value);
    float get_effAlpha() { return mEffAlpha; }
    void set_effAlpha(float value);
    float get_finalAlpha();
    bool get_isVisible();
    Pivot get_pivot() { return mPivot; }
    void set_pivot(Pivot value);
    int32_t get_depth() { return mDepth; }
    void set_depth(int32_t value);
    Vector2 get_pivotOffset();
    bool get_isExcludeCalcBound() { return mIsExcludeCalcBound; }
    void set_isExcludeCalcBound(bool value) { mIsExcludeCalcBound = value; }
    GameObject* get_cachedGameObject();
    Transform* get_cachedTransform();
    UIPanel* get_panel();
    void set_panel(UIPanel* value);

    virtual Material* get_material() { return mMat.Get(); }
    virtual void set_material(Material* value);
    virtual Texture* get_mainTexture();
    virtual void set_mainTexture(Texture* value);
    virtual void MarkAsChanged();
    virtual void Awake();
    virtual void OnEnable();
    virtual void Update();
    virtual void MakePixelPerfect();
    virtual Vector2 get_relativeSize() { return Vector2(1.0f, 1.0f); }
    virtual Vector4 get_relativePadding() { return Vector4(0, 0, 0, 0); }
    virtual Vector4 get_border() { return Vector4(0, 0, 0, 0); }
    virtual bool get_keepMaterial() { return false; }
    virtual bool get_pixelPerfectAfterResize() { return false; }
    virtual void OnStart() {}
    virtual void OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols) {}
    // Writes the colours the fill would write now over those of the last fill (the vertices as it
    // left them), after a change of colour or alpha alone; false when the widget cannot, and its
    // fill then runs again. The base class cannot.
    virtual bool RefillColors(BetterList<Color32>* cols) { return false; }
    // Asked by the panel's walk before the widget's geometry is looked at (UpdateGeometry): a widget
    // whose fill follows its own size marks itself changed here when it was resized. The walk comes
    // whenever any transform under the panel changed, so such a widget needs no Update of its own
    // to watch its size.
    virtual void CheckResize() {}

    // Marks the geometry for rebuilding and tells the panel the widget belongs to (any panel
    // when it has none yet), so that a panel whose widgets stood still walks them again.
    void MarkAsChangedLite();
    // Marks a change of colour or alpha alone: the geometry's colours are rewritten in place, and
    // the panel patches them into its batch, without refilling it.
    void MarkColorChanged();
    // True when the geometry changed and the batch of its material must be refilled; a change of
    // colour alone sets mRecolored instead (and returns false).
    bool UpdateGeometry(UIPanel* p, bool forceVisible);
    void WriteToBuffers(BetterList<Vector3>* v, BetterList<Vector2>* u, BetterList<Color32>* c, BetterList<Vector3>* n,
                        BetterList<Vector4>* t);
    // The engine's Update of the widget: Update, then, when it has nothing more to do until
    // something changes (UpdateIsIdle), the engine's update pass is told to skip it. Every change
    // that gives Update work again (a change marked, the panel forgotten, the sprite's entry to look
    // up) wakes it first (WakeUpdate). A subclass whose Update does more says when in UpdateIsIdle.
    void RunUpdate();
    void WakeUpdate()
    {
        if (mUpdateIdle)
        {
            mUpdateIdle = false;
            SetUpdateIdle(false);
        }
    }
    void CreatePanel();
    void CheckLayer();
    void CheckParent() { ParentHasChanged(); }
    void ParentHasChanged();
    static int32_t CompareFunc(UIWidget* left, UIWidget* right);

    void Start();
    void OnDisable();
    void OnDestroy();

    // The pivot offset of a pivot and padding (x = left, y = top, z = right, w = bottom).
    static Vector2 PivotOffset(Pivot pivot, Vector4 padding);
    // The one colour of a fill's vertices: the widget colour whose alpha is multiplied by the
    // panel's alpha and the extra alpha; with `premultiplied` and that alpha not exactly 1, red,
    // green and blue are multiplied by it too.
    Color32 FillColor(bool premultiplied);
    // Sets colours [from, to) of the list to one colour.
    static void FillOneColor(BetterList<Color32>* cols, int32_t from, int32_t to, Color32 c);

protected:
    // Whether Update would do nothing until a change wakes it: the widget has its live panel (a
    // panel wakes its widgets when it is destroyed).
    virtual bool UpdateIsIdle();
    // Forgets the panel (the next Update looks for one again).
    void ForgetPanel();

private:
    static inline uint64_t sRevisions = 1;
    static void ScreenCoverRevised();
    void NoteInJournal();
    // The journal's list (null until opened), its mark (a widget listed since it was last taken
    // holds it), and whether more changed than it could list.
    static inline std::vector<UIWidget*>* sJournal = nullptr;
    static inline uint32_t sJournalMark = 1;
    static inline bool sJournalFull = false;
    // The widget's first and opposite corner in its own space, as the change test uses them.
    void Corners(float& x0, float& y0, float& x1, float& y1);
    Matrix4x4 LocalToPanel(UIPanel* p);
};
} // namespace zunda
BRASK_ENUM(zunda::UIWidget::Pivot)
