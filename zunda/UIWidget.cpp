/*
 * Keeps a drawable element registered with the UIPanel above it and rebuilds its geometry when
 * something it shows has changed. Setters only raise mChanged or mColorChanged and tell the panel;
 * the work is done later in UpdateGeometry, which refills the vertices, rewrites just the colours
 * or does nothing. CreatePanel joins a panel and ForgetPanel drops the reference, after which
 * Update tries again until one is found. Alongside this, a static journal collects the widgets
 * revised since it was last taken.
 */
#include "zunda/UIWidget.h"

#include <cmath>

#include "scripting-api/gameobjects/Attributes.h" // SerializeField
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UIGeometry.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"

BRASK_ENUM_REGISTER(zunda::UIWidget::Pivot)
{
    c.Name("", "Pivot").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Mathf;

void UIWidget::Ctor()
{
    mColor = Color(1, 1, 1, 1);
    mEffAlpha = 1.0f;
    mPivot = Pivot::Center;
    // Makes the first UpdateGeometry fill the vertices.
    mChanged = true;
    mPlayMode = true;
    mVisibleByPanel = true;
    mGeom = UIGeometry::New();
    // A negative offset means no place in the batch, which keeps UpdateGeometry from taking the
    // colour-only path.
    mBatchOffset = -1;
    mBatchCount = 0;
    // Listed in the journal as new, whatever its memory held before.
    mJournalMark = 0;
    NoteRevision();
}

// Lists the widget under the current mark. The journal must have been opened by
// TakeRevisionJournal, as sJournal is used here unchecked. At kMaxJournal entries nothing more is
// added and the list is flagged as incomplete.
void UIWidget::NoteInJournal()
{
    mJournalMark = sJournalMark;
    if (sJournal->size() < kMaxJournal)
        sJournal->push_back(this);
    else
        sJournalFull = true;
}

// Hands over the widgets noted since the last call and starts a new list. False means that changed
// cannot be relied on to name every revised widget, so the caller has to treat all of them as
// possibly changed. The entries are plain pointers and keep no widget alive.
bool UIWidget::TakeRevisionJournal(std::vector<UIWidget*>& changed)
{
    changed.clear();
    if (sJournal == nullptr)
    {
        // Opened now: it holds the changes from here on, not those before.
        sJournal = new std::vector<UIWidget*>();
        sJournal->reserve(kMaxJournal);
        return false;
    }
    const bool whole = !sJournalFull;
    // The swap passes the list over without copying and leaves the caller's emptied buffer to the
    // journal for reuse.
    std::swap(*sJournal, changed);
    sJournal->clear();
    sJournal->reserve(kMaxJournal);
    sJournalFull = false;
    // A new mark: every widget may be listed again. Past the last mark the marks start over, and
    // a widget still holding an old one that comes round again would not be listed: the list is
    // then taken as not whole once.
    if (++sJournalMark == 0)
    {
        sJournalMark = 1;
        return false;
    }
    return whole;
}

void UIWidget::ScreenCoverRevised()
{
    UIPanel::ScreenCoverChanged();
}

void UIWidget::set_color(Color value)
{
    // Setting the same colour again marks nothing, so callers may set it every frame at little
    // cost.
    if (!(mColor.r == value.r && mColor.g == value.g && mColor.b == value.b && mColor.a == value.a))
    {
        mColor = value;
        MarkColorChanged();
    }
}

void UIWidget::set_alpha(float value)
{
    Color c = mColor;
    c.a = value;
    set_color(c);
}

void UIWidget::set_effAlpha(float value)
{
    if (mEffAlpha != value)
    {
        mEffAlpha = value;
        MarkColorChanged();
    }
}

// The product of the widget's, the panel's and the effect alpha: 0.8, 0.5 and 0.5 give 0.2. Asking
// may register the widget with a panel as a side effect; while there is none, the panel's factor
// is left out.
float UIWidget::get_finalAlpha()
{
    if (mPanel == nullptr)
        CreatePanel();
    return mPanel != nullptr ? mColor.a * mPanel->get_alpha() * mEffAlpha : mColor.a * mEffAlpha;
}

bool UIWidget::get_isVisible()
{
    // A widget culled by its panel is answered first, without the alpha and the panel search
    // behind it.
    return mVisibleByPanel && get_finalAlpha() > 0.001f;
}

// Where the content's top left corner lies from the pivot, in shares of the widget's size with y
// upwards. Without padding, TopLeft gives (0, 0), Center (-0.5, 0.5) and BottomRight (-1, 1).
// Padding is left, top, right, bottom and shifts the content so that the padded box as a whole
// sits on the pivot: a left padding of 0.2 with Center gives x = -0.4.
UIWidget::Vector2 UIWidget::PivotOffset(Pivot pivot, Vector4 p)
{
    Vector2 v(0, 0);
    switch (pivot)
    {
        case Pivot::Top:
        case Pivot::Center:
        case Pivot::Bottom: v.x = (p.x - p.z - 1.0f) * 0.5f; break;
        case Pivot::TopRight:
        case Pivot::Right:
        case Pivot::BottomRight: v.x = -1.0f - p.z; break;
        default: v.x = p.x; break;
    }
    switch (pivot)
    {
        case Pivot::Left:
        case Pivot::Center:
        case Pivot::Right: v.y = (p.w - p.y + 1.0f) * 0.5f; break;
        case Pivot::BottomLeft:
        case Pivot::Bottom:
        case Pivot::BottomRight: v.y = 1.0f + p.w; break;
        default: v.y = -p.y; break;
    }
    return v;
}

UIWidget::Vector2 UIWidget::get_pivotOffset()
{
    return PivotOffset(mPivot, get_relativePadding());
}

// The padded box in local units, from its top left (x0, y0) to its bottom right (x1, y1), with y
// falling. At size 1, Center and a left padding of 0.2, x runs from -0.4 - 0.2 = -0.6 to 0.6.
void UIWidget::Corners(float& x0, float& y0, float& x1, float& y1)
{
    const Vector2 s = get_relativeSize();
    const Vector2 o = get_pivotOffset();
    const Vector4 p = get_relativePadding();
    x0 = o.x * s.x - p.x;
    y0 = o.y * s.y + p.y;
    x1 = x0 + s.x + p.x + p.z;
    y1 = y0 - s.y - p.y - p.w;
}

// Changes the pivot without visibly moving the widget: the top left corner is measured before and
// after, and the position takes up the difference. For a 100 by 50 widget going from Center to
// TopLeft, the position moves by -50 and +25.
void UIWidget::set_pivot(Pivot value)
{
    if (mPivot == value)
        return;
    float x0, y0, x1, y1;
    Corners(x0, y0, x1, y1);
    Transform* t = get_cachedTransform();
    // Has to be measured before mPivot changes, since Corners reads the pivot.
    const Vector3 before = t->TransformPoint(Vector3(x0, y0, 0));
    mPivot = value;
    MarkAsChangedLite();
    Corners(x0, y0, x1, y1);
    const Vector3 after = t->TransformPoint(Vector3(x0, y0, 0));
    Vector3 pos = t->get_position();
    // Local z is saved and put back below, so the trip through world space cannot alter it.
    const float z = t->get_localPosition().z;
    pos.x += before.x - after.x;
    pos.y += before.y - after.y;
    t->set_position(pos);
    pos = t->get_localPosition();
    // Whole local units, so the corner may end up to half a unit from where it was.
    pos.x = Mathf::Round(pos.x);
    pos.y = Mathf::Round(pos.y);
    pos.z = z;
    t->set_localPosition(pos);
}

void UIWidget::set_depth(int32_t value)
{
    // Depth plays no part in the vertices, so mChanged stays as it is and the panel is told
    // through the material instead.
    if (mDepth != value)
    {
        mDepth = value;
        NoteRevision();
        if (mPanel != nullptr)
            mPanel->MarkMaterialAsChanged(get_material(), true);
    }
}

UIWidget::GameObject* UIWidget::get_cachedGameObject()
{
    if (mGo == nullptr)
        mGo = get_gameObject();
    return mGo.Get();
}

UIWidget::Transform* UIWidget::get_cachedTransform()
{
    // Fetched on first use, as the transform may be wanted before any start-up call of this
    // widget.
    if (mTrans == nullptr)
        mTrans = get_transform();
    return mTrans.Get();
}

UIPanel* UIWidget::get_panel()
{
    if (mPanel == nullptr)
        CreatePanel();
    return mPanel.Get();
}

void UIWidget::set_material(Material* value)
{
    if (brask::ReferencesEqual(mMat.Get(), value))
        return;
    // The panel is told while mMat still holds the old material; only then are the panel and
    // material replaced.
    if (mMat != nullptr && mPanel != nullptr)
        mPanel->RemoveWidget(this);
    ForgetPanel();
    mMat = value;
    // Dropped so that get_mainTexture reads the texture of the new material.
    mTex = nullptr;
    NoteRevision();
    // With a null material the widget stays without a panel, as CreatePanel needs a live one.
    if (brask::IsAlive(value))
        CreatePanel();
}

UIWidget::Texture* UIWidget::get_mainTexture()
{
    Material* m = get_material();
    // Without a live material, the last texture known is the answer.
    if (!brask::IsAlive(m))
        return mTex.Get();
    Texture* tex = m->get_mainTexture();
    if (brask::IsAlive(tex))
        mTex = tex;
    else if (mTex != nullptr)
    {
        // The material lost its texture: give it back and register again.
        if (mPanel != nullptr)
            mPanel->RemoveWidget(this);
        // The panel is forgotten first because CreatePanel does nothing while one is set.
        ForgetPanel();
        mMat->set_mainTexture(mTex.Get());
        if (get_enabled())
            CreatePanel();
    }
    return mTex.Get();
}

void UIWidget::set_mainTexture(Texture* value)
{
    Material* m = get_material();
    if (brask::IsAlive(m) && brask::ReferencesEqual(m->get_mainTexture(), value))
        return;
    if (mPanel != nullptr)
        mPanel->RemoveWidget(this);
    ForgetPanel();
    mTex = value;
    NoteRevision();
    m = get_material();
    if (brask::IsAlive(m))
    {
        // This changes the material itself, so whatever else draws with it shows the new texture
        // too. Without a live material the texture is just remembered in mTex.
        m->set_mainTexture(value);
        if (get_enabled())
            CreatePanel();
    }
}

// Asks for a full refill at the next UpdateGeometry, and wakes Update in case the widget still
// needs a panel.
void UIWidget::MarkAsChangedLite()
{
    mChanged = true;
    NoteRevision();
    WakeUpdate();
    UIPanel::WidgetChanged(mPanel.Get(), this);
}

// Asks for new colours only; UpdateGeometry turns this into a full refill when the old vertices
// cannot be kept.
void UIWidget::MarkColorChanged()
{
    mColorChanged = true;
    NoteRevision();
    UIPanel::WidgetChanged(mPanel.Get(), this);
}

void UIWidget::MarkAsChanged()
{
    MarkAsChangedLite();
    // Outside play mode the widget is also put on its panel straight away.
    if (!KestoEngine::Application::get_isPlaying() && mPanel != nullptr && get_enabled() &&
        ZundaTools::GetActive(get_gameObject()) && brask::IsAlive(get_material()))
    {
        mPanel->AddWidget(this);
        CheckLayer();
    }
}

void UIWidget::CreatePanel()
{
    // Each condition is needed to register; if one fails, or no panel is found above, the widget
    // stays without one and a later call tries again.
    if (mPanel == nullptr && get_enabled() && ZundaTools::GetActive(get_gameObject()) && brask::IsAlive(get_material()))
    {
        mPanel = UIPanel::Find(get_cachedTransform());
        if (mPanel != nullptr)
        {
            // The layer is matched before the widget joins the panel.
            CheckLayer();
            mPanel->AddWidget(this);
            MarkAsChangedLite();
        }
    }
}

void UIWidget::CheckLayer()
{
    if (mPanel != nullptr && mPanel->get_gameObject()->get_layer() != get_gameObject()->get_layer())
    {
        KestoEngine::Debug::LogWarning(
            brask::String::New("You can't place widgets on a layer different than the UIPanel that manages them.\n"
                               "If you want to move widgets to a different layer, parent them to a new panel "
                               "instead."),
            this);
        // The panel's layer wins; the widget is moved to it after the warning.
        get_gameObject()->set_layer(mPanel->get_gameObject()->get_layer());
    }
}

void UIWidget::ParentHasChanged()
{
    if (mPanel == nullptr)
        return;
    // Moving about below the same panel changes nothing here; only a different panel, or none,
    // leads to a new registration.
    UIPanel* p = UIPanel::Find(get_cachedTransform());
    if (!brask::ReferencesEqual(mPanel.Get(), p))
    {
        mPanel->RemoveWidget(this);
        if (!get_keepMaterial() || KestoEngine::Application::get_isPlaying())
            set_material(nullptr);
        ForgetPanel();
        CreatePanel();
    }
}

void UIWidget::Awake()
{
    mGo = get_gameObject();
    mPlayMode = KestoEngine::Application::get_isPlaying();
}

void UIWidget::OnEnable()
{
    MarkAsChangedLite();
    if (!get_keepMaterial())
    {
        // The material and texture are dropped without telling a panel, and the reference itself
        // goes below, so the widget registers afresh.
        mMat = nullptr;
        mTex = nullptr;
    }
    ForgetPanel();
}

void UIWidget::Start()
{
    // Runs before the registration, so what it sets up is in place when CreatePanel checks the
    // material.
    OnStart();
    CreatePanel();
}

void UIWidget::Update()
{
    if (mPanel == nullptr)
        CreatePanel();
}

// With a panel, Update has nothing to do and the engine may stop calling it. Whatever changes
// mPanel must therefore call WakeUpdate, as ForgetPanel and set_panel do.
bool UIWidget::UpdateIsIdle()
{
    return mPanel != nullptr;
}

void UIWidget::ForgetPanel()
{
    mPanel = nullptr;
    NoteRevision();
    WakeUpdate();
}

void UIWidget::set_panel(UIPanel* value)
{
    mPanel = value;
    NoteRevision();
    WakeUpdate();
}

// Registered under the name Update, so this is what the engine calls; it goes idle once a panel is
// found.
void UIWidget::RunUpdate()
{
    Update();
    // Told again even when the widget believes it told already: a copy of an idle widget starts
    // with the engine running its Update.
    if (UpdateIsIdle())
    {
        mUpdateIdle = true;
        SetUpdateIdle(true);
    }
}

void UIWidget::OnDisable()
{
    if (!get_keepMaterial())
        set_material(nullptr);
    else if (mPanel != nullptr)
        mPanel->RemoveWidget(this);
    // Comes last because the removal goes through mPanel. It also covers set_material returning
    // early when mMat was null already.
    ForgetPanel();
}

void UIWidget::OnDestroy()
{
    if (mPanel != nullptr)
    {
        mPanel->RemoveWidget(this);
        ForgetPanel();
    }
}

int32_t UIWidget::CompareFunc(UIWidget* left, UIWidget* right)
{
    // Compared rather than subtracted, so far apart depths cannot overflow. Equal depths give 0
    // and have no order of their own.
    if (left->mDepth > right->mDepth)
        return 1;
    if (left->mDepth < right->mDepth)
        return -1;
    return 0;
}

UIWidget::Matrix4x4 UIWidget::LocalToPanel(UIPanel* p)
{
    // Read from right to left: local to world, then world to panel. The panel's worldToLocal has
    // to be current.
    return p->worldToLocal * get_cachedTransform()->get_localToWorldMatrix();
}

// Brings the geometry up to date for panel p. True means the vertices were refilled or emptied.
// False means they stand, though mRecolored then tells whether their colours were rewritten in
// place.
bool UIWidget::UpdateGeometry(UIPanel* p, bool forceVisible)
{
    if (!brask::IsAlive(get_material()) || p == nullptr)
        return false;
    if (mPanel.Get() != p)
        NoteRevision();
    mPanel = p;
    CheckResize();
    // The final alpha with the live panel just recorded (get_finalAlpha's value without asking
    // again whether there is a panel).
    const float final = mColor.a * p->get_alpha() * mEffAlpha;
    bool vis = forceVisible || mVisibleByPanel;
    bool hasMatrix = false;
    // The panel asks only live widgets, and a live widget's transform lives as long as it does, so
    // the transform once cached needs no asking whether it is still there.
    Transform* t = mTrans.Get() != nullptr ? mTrans.Get() : get_cachedTransform();
    if (t->get_hasChanged())
    {
        t->set_hasChanged(false);
        // A widget moved out of its panel's subtree keeps the panel walking every frame.
        p->CheckWidgetPlace(t);
        if (!p->widgetsAreStatic)
        {
            mLocalToPanel = LocalToPanel(p);
            hasMatrix = true;
            float x0, y0, x1, y1;
            Corners(x0, y0, x1, y1);
            // Compared in panel space, so a widget that moves along with its panel is not
            // refilled.
            const Vector3 v0 = mLocalToPanel.MultiplyPoint3x4(Vector3(x0, y0, 0));
            const Vector3 v1 = mLocalToPanel.MultiplyPoint3x4(Vector3(x1, y1, 0));
            // Squared distances: the limit is 0.001 units. A shift of 0.0005 is ignored, but the
            // old corners are stored only past the limit, so small steps add up until they count.
            if ((mOldV0 - v0).sqrMagnitude() > 0.000001f || (mOldV1 - v1).sqrMagnitude() > 0.000001f)
            {
                mChanged = true;
                mOldV0 = v0;
                mOldV1 = v1;
            }
        }
        // A widget too faint to draw skips the panel's visibility test and keeps its last answer,
        // unless forceVisible changed.
        if (final > 0.001f || mForceVisible != forceVisible)
        {
            mForceVisible = forceVisible;
            vis = forceVisible || p->IsVisible(this);
        }
    }
    else if (final > 0.001f && mForceVisible != forceVisible)
    {
        mForceVisible = forceVisible;
        vis = p->IsVisible(this);
    }
    if (mVisibleByPanel != vis)
    {
        mVisibleByPanel = vis;
        mChanged = true;
        NoteRevision();
    }
    const float lastAlpha = mLastAlpha;
    // Catches a panel that was faded, which calls no setter on the widget.
    if (mVisibleByPanel && lastAlpha != final)
        mColorChanged = true;
    mLastAlpha = final;
    mRecolored = false;
    if (!mChanged && mColorChanged)
    {
        // Colour or alpha alone: the vertices stay, their colours are written anew where the last
        // fill left them (in the batch too, by the panel). A widget that appears or disappears, or
        // whose vertices are not in the batch, is filled again.
        mColorChanged = false;
        // Every vertex needs its colour, hence the size comparison. An alpha crossing 0.001 either
        // way means appearing or disappearing and goes to the full refill below.
        if (mVisibleByPanel && lastAlpha > 0.001f && final > 0.001f && mBatchOffset >= 0 &&
            mGeom->get_hasTransformed() && RefillColors(mGeom->cols.Get()) && mGeom->cols->size == mGeom->verts->size)
        {
            mRecolored = true;
            NoteRevision();
            return false;
        }
        mChanged = true;
    }
    if (!mChanged)
        return false;
    // Cleared before OnFill, so a change marked during the fill is kept for the next call.
    mChanged = false;
    mColorChanged = false;
    // Filled again or emptied below: what it draws changes.
    NoteRevision();
    if (get_isVisible())
    {
        mGeom->Clear();
        OnFill(mGeom->verts.Get(), mGeom->uvs.Get(), mGeom->cols.Get());
        if (mGeom->get_hasVertices())
        {
            const Vector2 s = get_relativeSize();
            const Vector2 o = get_pivotOffset();
            const Vector3 offset(o.x * s.x, o.y * s.y, 0.0f);
            // Already worked out above if the transform moved in this call.
            if (!hasMatrix)
                mLocalToPanel = LocalToPanel(p);
            // The offset is in local units, so it must be applied before the matrix.
            mGeom->ApplyOffset(offset);
            mGeom->ApplyTransform(mLocalToPanel, false);
        }
        return true;
    }
    // A widget that has just become invisible is emptied once and reports it; later calls find no
    // vertices and return false.
    if (mGeom->get_hasVertices())
    {
        mGeom->Clear();
        return true;
    }
    return false;
}

UIWidget::Color32 UIWidget::FillColor(bool premultiplied)
{
    Color c = mColor;
    c.a = c.a * (mPanel != nullptr ? mPanel->get_alpha() : 1.0f) * mEffAlpha;
    // Premultiplied colours carry the alpha in each channel: (1, 0.5, 0) at alpha 0.5 becomes
    // (0.5, 0.25, 0). At alpha 1 nothing would change.
    if (premultiplied && c.a != 1.0f)
    {
        c.r *= c.a;
        c.g *= c.a;
        c.b *= c.a;
    }
    return Color32(c);
}

// Writes from up to, but not including, to.
void UIWidget::FillOneColor(BetterList<Color32>* cols, int32_t from, int32_t to, Color32 c)
{
    for (int32_t i = from; i < to; ++i)
        (*cols)[i] = c;
}

void UIWidget::WriteToBuffers(BetterList<Vector3>* v, BetterList<Vector2>* u, BetterList<Color32>* c,
                              BetterList<Vector3>* n, BetterList<Vector4>* t)
{
    mGeom->WriteToBuffers(v, u, c, n, t);
}

void UIWidget::MakePixelPerfect()
{
    Transform* t = get_cachedTransform();
    Vector3 scale = t->get_localScale();
    // The local scale serves as the size in units, so it is rounded to whole ones.
    const int32_t width = Mathf::RoundToInt(scale.x);
    const int32_t height = Mathf::RoundToInt(scale.y);
    scale.x = static_cast<float>(width);
    scale.y = static_cast<float>(height);
    scale.z = 1.0f;
    Vector3 pos = t->get_localPosition();
    pos.z = Mathf::Round(pos.z);
    // An odd size centred on its pivot needs a half position for its edges to fall on whole units:
    // width 101 at x = 20.3 goes to 20.5 and spans -30 to 71, while width 100 goes to 20 and spans
    // -30 to 70.
    if (width % 2 == 1 && (mPivot == Pivot::Top || mPivot == Pivot::Center || mPivot == Pivot::Bottom))
        pos.x = std::floor(pos.x) + 0.5f;
    else
        pos.x = Mathf::Round(pos.x);
    // The same for y, but a whole value goes down instead of up: 20 becomes 19.5 here and 20.5 for
    // x.
    if (height % 2 == 1 && (mPivot == Pivot::Left || mPivot == Pivot::Center || mPivot == Pivot::Right))
        pos.y = std::ceil(pos.y) - 0.5f;
    else
        pos.y = Mathf::Round(pos.y);
    ZundaTools::SetSnappedPose(t, pos, scale);
}

void UIWidget::Register(brask::ClassBuilder<UIWidget>& c)
{
    using Self = UIWidget;
    // Each Attribute call below marks the field named just before it. Fields without it, such as
    // mEffAlpha and mPanel, are not marked as stored.
    BraskClass* serialized = KestoEngine::SerializeField::StaticClass(); // the stored fields
    c.Name("", "UIWidget")
        .Field("mMat", &Self::mMat, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mTex", &Self::mTex, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mColor", &Self::mColor, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mEffAlpha", &Self::mEffAlpha, BRASK_FIELD_PRIVATE)
        .Field("mPivot", &Self::mPivot, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mDepth", &Self::mDepth, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mIsExcludeCalcBound", &Self::mIsExcludeCalcBound, BRASK_FIELD_PRIVATE)
        .Field("mGo", &Self::mGo, BRASK_FIELD_PRIVATE)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mPanel", &Self::mPanel, BRASK_FIELD_PRIVATE)
        .Field("mChanged", &Self::mChanged, BRASK_FIELD_PRIVATE)
        .Field("mPlayMode", &Self::mPlayMode, BRASK_FIELD_PRIVATE)
        .Field("mDiffPos", &Self::mDiffPos, BRASK_FIELD_PRIVATE)
        .Field("mDiffRot", &Self::mDiffRot, BRASK_FIELD_PRIVATE)
        .Field("mDiffScale", &Self::mDiffScale, BRASK_FIELD_PRIVATE)
        .Field("mLocalToPanel", &Self::mLocalToPanel, BRASK_FIELD_PRIVATE)
        .Field("mVisibleByPanel", &Self::mVisibleByPanel, BRASK_FIELD_PRIVATE)
        .Field("mLastAlpha", &Self::mLastAlpha, BRASK_FIELD_PRIVATE)
        .Field("mGeom", &Self::mGeom, BRASK_FIELD_PRIVATE)
        .Field("mForceVisible", &Self::mForceVisible, BRASK_FIELD_PRIVATE)
        .Field("mOldV0", &Self::mOldV0, BRASK_FIELD_PRIVATE)
        .Field("mOldV1", &Self::mOldV1, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::RunUpdate)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("MarkAsChanged", &Self::MarkAsChanged)
        .Method("MakePixelPerfect", &Self::MakePixelPerfect)
        .Method("ParentHasChanged", &Self::ParentHasChanged)
        .Method("CreatePanel", &Self::CreatePanel);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIWidgetClasses()
{
    brask::ClassOf<UIWidget>();
}
} // namespace zunda
