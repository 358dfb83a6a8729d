#include "zunda/UIPanel.h"

#include <bit>
#include <string>

#include "scripting-api/gameobjects/Attributes.h" // SerializeField
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/services/Application.h"
#include "zunda/SpringPosition.h"
#include "zunda/UICamera.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIWidget.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"

BRASK_ENUM_REGISTER(zunda::UIPanel::DebugInfo)
{
    c.Name("", "DebugInfo").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Mathf;

namespace
{
bool SameMaterial(KestoEngine::Material* a, KestoEngine::Material* b)
{
    return brask::ReferencesEqual(a, b);
}

// Exactly equal: a draw call already placed where its panel stands is left alone, since every set
// tells the draw call's renderer its transform changed (bounds and culling redone).
bool Same(const KestoEngine::Vector3& a, const KestoEngine::Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool Same(const KestoEngine::Quaternion& a, const KestoEngine::Quaternion& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Moves on whenever a widget without a panel is marked changed: whichever panel lists it walks.
uint32_t s_LooseWidgetChanges = 0;
} // namespace

void UIPanel::WidgetChanged(UIPanel* panel, UIWidget* widget)
{
    if (!brask::IsAlive(panel))
    {
        // A widget that no panel lists is in no batch and in no panel's walk: the panel it joins
        // fills it then. (A material-less sprite keeps telling of its change every frame, since no
        // panel ever takes it up; a flip-book without a panel, on a widget whose Update does not
        // run, tells of each frame.)
        if (widget->mListedBy == 0)
            return;
        ++s_LooseWidgetChanges;
        UIPanel::WakeAll();
        return;
    }
    panel->Wake();
    if (panel->mWidgetChanged)
        return;
    BetterList<brask::Ref<UIWidget>>* told = panel->mTold.Get();
    // A widget marked twice in a row (its geometry, then its colour) is taken once.
    if (told->size != 0 && (*told)[told->size - 1].Get() == widget)
        return;
    if (told->size < kToldWidgets)
        told->Add(widget);
    else
        panel->mWidgetChanged = true;
}

void UIPanel::CheckWidgetPlace(Transform* widgetTransform)
{
    if (!mWalksAlways && !widgetTransform->IsChildOrSame(get_cachedTransform()))
    {
        mWalksAlways = true;
        Wake();
    }
}

void UIPanel::WakeAll()
{
    PanelList* list = mList.Get();
    for (int32_t i = 0, n = list != nullptr ? list->get_Count() : 0; i < n; ++i)
        if (UIPanel* p = list->get_Item(i).Get(); p->mAsleep && brask::IsAlive(p))
            p->Wake();
}

void UIPanel::Rest(bool forceVisible)
{
    if (!sMayRest || mAsleep || mWalksAlways || mWidgetChanged || mTold->size != 0 || mChanged->size != 0 ||
        mDepthChanged || mWalkedLoose != s_LooseWidgetChanges || forceVisible != mWalkedForceVisible)
        return;
    if (mClipping != Clipping::None)
    {
        // The culling pause ends by the clock; a clip size of 0 is the camera's or the screen's.
        if ((!cullWhileDragging && mCullTime > mUpdateTime) || mClipRange.z == 0.0f || mClipRange.w == 0.0f)
            return;
    }
    SetLateUpdateIdle(true);
    mAsleep = true;
    WakeLateUpdateOn(get_cachedTransform());
    WakeLateUpdateOn(get_cachedGameObject());
    for (int32_t i = 0; i < mDrawCalls->size; ++i)
    {
        UIDrawCall* dc = (*mDrawCalls)[i].Get();
        WakeLateUpdateOn(dc);
        WakeLateUpdateOn(dc->get_cachedTransform());
        WakeLateUpdateOn(dc->get_material());
    }
    if (UIWidget* cover = mScreenCover.Get(); cover != nullptr)
        WatchScreenCover(cover);
}

bool UIPanel::NeedsWalk(bool forceVisible, uint32_t stamp)
{
    bool walk = mWalksAlways || mWidgetChanged || mChanged->size != 0 || mDepthChanged ||
                mWalkedLoose != s_LooseWidgetChanges || forceVisible != mWalkedForceVisible;
    // A material destroyed under a widget is taken up again by the widget in the walk.
    for (int32_t i = 0; !walk && i < mDrawCalls->size; ++i)
    {
        UIDrawCall* dc = (*mDrawCalls)[i].Get();
        walk = !brask::IsAlive(dc) || !brask::IsAlive(dc->get_material());
    }
    // Only a transform below the panel moved: the widgets whose transforms did not, and that did
    // not change themselves, would come out of the walk as they stand.
    mWalkMovedOnly = !walk && stamp != mWalkedStamp;
    walk = walk || mWalkMovedOnly;
    if (!walk)
    {
        // Only widgets that told of their own change: nothing else below the panel moved or
        // changed, so the others would come out of the walk as they stand. They are taken alone;
        // changes told from here on are seen next frame.
        if (mTold->size != 0)
        {
            std::swap(mTold, mTaking);
            mTold->Clear();
        }
        return false;
    }
    // Changes made from here on (in the walk, the change listener, later scripts) are seen next
    // frame.
    mWalkedStamp = stamp;
    mWalkedLoose = s_LooseWidgetChanges;
    mWalkedForceVisible = forceVisible;
    mWidgetChanged = false;
    mTold->Clear();
    return true;
}

void UIPanel::WalkWidget(UIWidget* w, bool forceVisible)
{
    // Read before the look: a move the widget makes in it is seen by the next walk.
    Transform* t = w->mTrans.Get() != nullptr ? w->mTrans.Get() : w->get_cachedTransform();
    const uint32_t stamp = t->GetChangeStamp();
    if (mWalkMovedOnly && stamp == w->mWalkedStamp && !w->mChanged && !w->mColorChanged && w->mPanel.Get() == this)
        return;
    w->mWalkedStamp = stamp;
    if (w->UpdateGeometry(this, forceVisible))
    {
        Material* mat = w->get_material();
        bool moved = false;
        if (mChanged->Contains(mat))
            return;
        if (!PatchInBatch(w, mat, moved))
            mChanged->Add(mat);
        else if (moved)
            mPatchMoved = true;
    }
    else if (w->mRecolored)
        RecolorInBatch(w);
}

void UIPanel::Ctor()
{
    showInPanelTool = true;
    worldToLocal = Matrix4x4::identity();
    mAlpha = 1.0f;
    mDebugInfo = DebugInfo::Gizmos;
    mClipSoftness = Vector2(40.0f, 40.0f);
    mWidgets = BetterList<brask::Ref<UIWidget>>::New();
    mTold = BetterList<brask::Ref<UIWidget>>::New();
    mTaking = BetterList<brask::Ref<UIWidget>>::New();
    mListed = System::Collections::Generic::Dictionary<int64_t, bool>::New();
    mChanged = BetterList<brask::Ref<Material>>::New();
    mDrawCalls = BetterList<brask::Ref<UIDrawCall>>::New();
    mParkedDrawCalls = BetterList<brask::Ref<UIDrawCall>>::New();
    mVerts = BetterList<Vector3>::New();
    mNorms = BetterList<Vector3>::New();
    mTans = BetterList<Vector4>::New();
    mUvs = BetterList<Vector2>::New();
    mCols = BetterList<Color32>::New();
    mLayer = -1;
}

UIPanel::GameObject* UIPanel::get_cachedGameObject()
{
    // The game object lives as long as the panel, as its transform does.
    if (mGo.Get() == nullptr)
        mGo = get_gameObject();
    return mGo.Get();
}

UIPanel::Transform* UIPanel::get_cachedTransform()
{
    // The transform lives as long as the panel: once cached it needs no asking whether it is alive.
    if (mTrans.Get() == nullptr)
        mTrans = get_transform();
    return mTrans.Get();
}

void UIPanel::SetAlphaRecursive(float val, bool rebuildList)
{
    if (rebuildList || mChildPanels == nullptr)
        mChildPanels = GetComponentsInChildren<UIPanel>(true);
    for (uintptr_t i = 0; i < mChildPanels->Length(); ++i)
    {
        UIPanel* panel = mChildPanels->Data()[i].Get();
        if (brask::IsAlive(panel))
            panel->set_alpha(val);
    }
}

void UIPanel::set_alpha(float value)
{
    const float val = Mathf::Clamp01(value);
    if (mAlpha == val)
        return;
    mAlpha = val;
    Wake();
    TellIfScreenCoverPanel();
    // Every widget's final alpha changed: the walk recolours each in place (or fills again one
    // that appears or disappears).
    for (int32_t i = 0; i < mWidgets->size; ++i)
    {
        UIWidget* w = (*mWidgets)[i].Get();
        if (brask::IsAlive(w))
            w->MarkColorChanged();
    }
    mWidgetChanged = true;
}

void UIPanel::set_debugInfo(DebugInfo value)
{
    if (mDebugInfo == value)
        return;
    mDebugInfo = value;
    BetterList<brask::Ref<UIDrawCall>>* list = get_drawCalls();
    const KestoEngine::HideFlags flags = mDebugInfo == DebugInfo::Geometry ? static_cast<KestoEngine::HideFlags>(4 | 8)
                                                                           : KestoEngine::HideFlags::HideAndDontSave;
    for (int32_t i = list->size; i > 0;)
    {
        GameObject* go = (*list)[--i]->get_gameObject();
        go->SetActive(false);
        go->set_hideFlags(flags);
        go->SetActive(true);
    }
}

void UIPanel::set_clipping(Clipping value)
{
    if (mClipping != value)
    {
        mClipping = value;
        mMatrixTime = 0.0f;
        mWidgetChanged = true;
        WakeForClip();
        TellIfScreenCoverPanel();
        UpdateDrawcalls();
    }
}

void UIPanel::set_clipRange(Vector4 value)
{
    if (mClipRange != value)
    {
        mCullTime = mCullTime == 0.0f ? 0.001f : KestoEngine::Time::get_realtimeSinceStartup() + 0.15f;
        mClipRange = value;
        mMatrixTime = 0.0f;
        mWidgetChanged = true;
        WakeForClip();
        UpdateDrawcalls();
    }
}

void UIPanel::set_clipSoftness(Vector2 value)
{
    if (mClipSoftness != value)
    {
        mClipSoftness = value;
        WakeForClip();
        UpdateDrawcalls();
    }
}

BetterList<brask::Ref<UIDrawCall>>* UIPanel::get_drawCalls()
{
    for (int32_t i = mDrawCalls->size; i > 0;)
    {
        UIDrawCall* dc = (*mDrawCalls)[--i].Get();
        if (!brask::IsAlive(dc))
            mDrawCalls->RemoveAt(i);
        else if (!brask::IsAlive(dc->get_material()))
        {
            ZundaTools::DestroyImmediate(dc->get_gameObject());
            mDrawCalls->RemoveAt(i);
        }
    }
    return mDrawCalls.Get();
}

void UIPanel::UpdateTransformMatrix()
{
    if (mUpdateTime != 0.0f && mMatrixTime == mUpdateTime)
        return;
    UpdateTransformMatrix(get_cachedTransform()->GetSubtreeStamp());
}

void UIPanel::UpdateTransformMatrix(uint32_t subtreeStamp)
{
    if (mUpdateTime != 0.0f && mMatrixTime == mUpdateTime)
        return;
    mMatrixTime = mUpdateTime;
    // The inverse of the pose is computed again only when the pose, or an ancestor's, has changed;
    // nothing in the subtree changed, the pose did not either.
    if (subtreeStamp != mPoseSubtreeStamp)
    {
        mPoseSubtreeStamp = subtreeStamp;
        Transform* t = get_cachedTransform();
        const uint32_t stamp = t->GetChangeStamp();
        if (stamp != mPoseStamp)
        {
            mPoseStamp = stamp;
            worldToLocal = t->get_worldToLocalMatrix();
        }
    }
    if (mClipping != Clipping::None)
    {
        Vector2 size(mClipRange.z, mClipRange.w);
        if (size.x == 0.0f)
            size.x = brask::IsAlive(mCam.Get()) ? static_cast<float>(mCam->get_pixelWidth())
                                                : static_cast<float>(KestoEngine::Screen::get_width());
        if (size.y == 0.0f)
            size.y = brask::IsAlive(mCam.Get()) ? static_cast<float>(mCam->get_pixelHeight())
                                                : static_cast<float>(KestoEngine::Screen::get_height());
        size = size * 0.5f;
        mMin = Vector2(mClipRange.x - size.x, mClipRange.y - size.y);
        mMax = Vector2(mClipRange.x + size.x, mClipRange.y + size.y);
    }
}

bool UIPanel::IsVisible(Vector3 a, Vector3 b, Vector3 c, Vector3 d)
{
    UpdateTransformMatrix();
    a = worldToLocal.MultiplyPoint3x4(a);
    b = worldToLocal.MultiplyPoint3x4(b);
    c = worldToLocal.MultiplyPoint3x4(c);
    d = worldToLocal.MultiplyPoint3x4(d);
    const float minX = Mathf::Min(Mathf::Min(a.x, b.x), Mathf::Min(c.x, d.x));
    const float maxX = Mathf::Max(Mathf::Max(a.x, b.x), Mathf::Max(c.x, d.x));
    const float minY = Mathf::Min(Mathf::Min(a.y, b.y), Mathf::Min(c.y, d.y));
    const float maxY = Mathf::Max(Mathf::Max(a.y, b.y), Mathf::Max(c.y, d.y));
    return !(maxX < mMin.x || maxY < mMin.y || minX > mMax.x || minY > mMax.y);
}

void UIPanel::AppendVisibilityState(std::vector<uint32_t>& out)
{
    const auto bits = [&out](float f) { out.push_back(std::bit_cast<uint32_t>(f)); };
    out.push_back(mAlpha < 0.001f ? 1u : 0u);
    out.push_back(static_cast<uint32_t>(mClipping));
    if (mAlpha < 0.001f || mClipping == Clipping::None)
        return;
    UpdateTransformMatrix();
    for (int i = 0; i < 16; ++i)
        bits(worldToLocal[i]);
    bits(mMin.x);
    bits(mMin.y);
    bits(mMax.x);
    bits(mMax.y);
}

bool UIPanel::IsVisible(Vector3 worldPos)
{
    if (mAlpha < 0.001f)
        return false;
    if (mClipping == Clipping::None)
        return true;
    UpdateTransformMatrix();
    const Vector3 pos = worldToLocal.MultiplyPoint3x4(worldPos);
    return !(pos.x < mMin.x || pos.y < mMin.y || pos.x > mMax.x || pos.y > mMax.y);
}

bool UIPanel::IsVisible(UIWidget* w)
{
    if (mAlpha < 0.001f)
        return false;
    if (!w->get_enabled() || !ZundaTools::GetActive(w->get_cachedGameObject()) || w->mColor.a < 0.001f)
        return false;
    if (mClipping == Clipping::None)
        return true;
    const Vector2 size = w->get_relativeSize();
    const Vector2 offset = w->get_pivotOffset();
    Vector2 a(offset.x * size.x, offset.y * size.y);
    Vector2 b = a;
    a.x += size.x;
    a.y -= size.y;
    Transform* wt = w->get_cachedTransform();
    return IsVisible(wt->TransformPoint(Vector3(a.x, a.y, 0)), wt->TransformPoint(Vector3(a.x, b.y, 0)),
                     wt->TransformPoint(Vector3(b.x, a.y, 0)), wt->TransformPoint(Vector3(b.x, b.y, 0)));
}

void UIPanel::MarkMaterialAsChanged(Material* mat, bool sort)
{
    if (!brask::IsAlive(mat))
        return;
    Wake();
    if (sort)
        mDepthChanged = true;
    if (!mChanged->Contains(mat))
        mChanged->Add(mat);
}

namespace
{
// A widget's key in the index: its address without the alignment's zero bits, with higher bits
// folded into the low ones (the dictionary takes its bucket from the low bits). Both steps keep
// distinct addresses distinct.
int64_t WidgetKey(UIWidget* w)
{
    const uint64_t granule = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(static_cast<brask::Object*>(w))) >> 4;
    return static_cast<int64_t>(granule ^ (granule >> 17));
}
} // namespace

void UIPanel::AddWidget(UIWidget* w)
{
    if (!brask::IsAlive(w) || mListed->ContainsKey(WidgetKey(w)))
        return;
    Wake();
    mWidgets->Add(w);
    ++w->mListedBy;
    mListed->set_Item(WidgetKey(w), true);
    CheckWidgetPlace(w->get_cachedTransform());
    Material* mat = w->get_material();
    if (!mChanged->Contains(mat))
        mChanged->Add(mat);
    mDepthChanged = true;
}

void UIPanel::RemoveWidget(UIWidget* w)
{
    if (w == nullptr)
        return;
    // A live widget equals only itself, and the index says whether it is listed; a destroyed one
    // equals every destroyed entry, so the list is searched as script equality has it.
    const bool alive = brask::IsAlive(w);
    if (alive && !mListed->ContainsKey(WidgetKey(w)))
        return;
    for (int32_t i = 0; i < mWidgets->size; ++i)
        if (alive ? (*mWidgets)[i].Get() == w
                  : brask::ReferencesEqual(static_cast<brask::Object*>((*mWidgets)[i].Get()), w))
        {
            Wake();
            UnlistAt(i);
            if (brask::IsAlive(w->get_material()))
                mChanged->Add(w->get_material());
            return;
        }
}

void UIPanel::UnlistAt(int32_t i)
{
    if (UIWidget* w = (*mWidgets)[i].Get())
    {
        mListed->Remove(WidgetKey(w));
        --w->mListedBy;
    }
    mWidgets->RemoveAt(i);
}

UIDrawCall* UIPanel::GetDrawCall(Material* mat, bool createIfMissing)
{
    BetterList<brask::Ref<UIDrawCall>>* list = get_drawCalls();
    for (int32_t i = 0; i < list->size; ++i)
    {
        UIDrawCall* dc = (*list)[i].Get();
        if (SameMaterial(dc->get_material(), mat))
            return dc;
    }
    if (!createIfMissing)
        return nullptr;
    for (int32_t i = mParkedDrawCalls->size; i > 0;)
    {
        UIDrawCall* dc = (*mParkedDrawCalls)[--i].Get();
        if (!brask::IsAlive(dc) || !brask::IsAlive(dc->get_material()))
        {
            if (brask::IsAlive(dc))
                ZundaTools::DestroyImmediate(dc->get_gameObject());
            mParkedDrawCalls->RemoveAt(i);
        }
        else if (SameMaterial(dc->get_material(), mat))
        {
            mParkedDrawCalls->RemoveAt(i);
            GameObject* go = dc->get_gameObject();
            go->set_layer(get_cachedGameObject()->get_layer());
            go->SetActive(true);
            dc->mHeldBack = false;
            mDrawCalls->Add(dc);
            return dc;
        }
    }
    brask::String* name = mat->get_name();
    GameObject* go =
        GameObject::New(brask::String::New("_UIDrawCall [" + (name != nullptr ? name->ToUTF8() : std::string()) + "]"));
    KestoEngine::Object::DontDestroyOnLoad(go);
    go->set_layer(get_cachedGameObject()->get_layer());
    UIDrawCall* dc = go->AddComponent<UIDrawCall>();
    dc->set_material(mat);
    mDrawCalls->Add(dc);
    return dc;
}

void UIPanel::UpdateDrawcalls()
{
    if (mDrawCalls->size != 0)
        UpdateDrawcalls(get_cachedTransform()->GetChangeStamp());
}

void UIPanel::UpdateDrawcalls(uint32_t poseStamp, bool live)
{
    // Without draw calls there is nothing to place or clip (a panel whose widgets draw nothing).
    if (mDrawCalls->size == 0)
        return;
    Vector4 range(0, 0, 0, 0);
    if (mClipping != Clipping::None)
        range = Vector4(mClipRange.x, mClipRange.y, mClipRange.z * 0.5f, mClipRange.w * 0.5f);
    if (range.z == 0.0f)
        range.z = static_cast<float>(KestoEngine::Screen::get_width()) * 0.5f;
    if (range.w == 0.0f)
        range.w = static_cast<float>(KestoEngine::Screen::get_height()) * 0.5f;
    using KestoEngine::RuntimePlatform;
    const RuntimePlatform platform = KestoEngine::Application::get_platform();
    if (platform == RuntimePlatform::WindowsPlayer || platform == RuntimePlatform::WindowsWebPlayer ||
        platform == RuntimePlatform::WindowsEditor)
    {
        range.x -= 0.5f;
        range.y += 0.5f;
    }
    // A draw call stands where the panel does. It is placed again only when the panel's pose or
    // its own has changed since it was last placed (a new or a taken-back draw call, a moved panel
    // or ancestor), so a panel standing still reads no transforms here.
    bool havePose = false;
    Vector3 position, scale;
    KestoEngine::Quaternion rotation;
    for (int32_t i = 0; i < mDrawCalls->size; ++i)
    {
        UIDrawCall* dc = (*mDrawCalls)[i].Get();
        if (!live && !brask::IsAlive(dc))
            continue;
        dc->set_clipping(mClipping);
        dc->set_clipRange(range);
        dc->set_clipSoftness(mClipSoftness);
        dc->set_depthPass(depthPass && mClipping == Clipping::None);
        if (dc->mPlacedPanelStamp == poseStamp)
        {
            // No transform changed since this one's stamp was last found unchanged: it still is.
            const uint32_t changes = Transform::GetAnyChangeStamp();
            if (dc->mPlacedAt == changes)
                continue;
            if (dc->mPlacedStamp == dc->get_cachedTransform()->GetChangeStamp())
            {
                dc->mPlacedAt = changes;
                continue;
            }
        }
        Transform* dt = dc->get_cachedTransform();
        if (!havePose)
        {
            havePose = true;
            Transform* t = get_cachedTransform();
            position = t->get_position();
            rotation = t->get_rotation();
            scale = t->get_lossyScale();
        }
        if (!Same(dt->get_position(), position))
            dt->set_position(position);
        if (!Same(dt->get_rotation(), rotation))
            dt->set_rotation(rotation);
        if (!Same(dt->get_localScale(), scale))
            dt->set_localScale(scale);
        dc->mPlacedPanelStamp = poseStamp;
        dc->mPlacedStamp = dt->GetChangeStamp();
        dc->mPlacedAt = Transform::GetAnyChangeStamp();
    }
}

void UIPanel::RecolorInBatch(UIWidget* w)
{
    // A material to be refilled takes the new colours with its fill.
    Material* mat = w->get_material();
    if (mChanged->Contains(mat))
        return;
    BetterList<Color32>* cols = w->mGeom->cols.Get();
    UIDrawCall* dc = GetDrawCall(mat, false);
    if (dc == nullptr || !dc->PatchColors(w->mBatchOffset, cols->buffer->Data(), cols->size))
        MarkMaterialAsChanged(mat, false);
}

bool UIPanel::PatchInBatch(UIWidget* w, Material* mat, bool& moved)
{
    // Only where the fill would write the widget again at the same place with as many vertices:
    // shown, listed here, its geometry in the panel's space, and no normals (those the fill makes
    // for the whole batch).
    if (generateNormals || w->mBatchOffset < 0 || !w->mVisibleByPanel || w->get_finalAlpha() <= 0.001f ||
        !brask::ReferencesEqual(w->get_panel(), this))
        return false;
    UIGeometry* geom = w->mGeom.Get();
    const int32_t count = geom->get_hasTransformed() ? geom->mRtpVerts->size : 0;
    if (count == 0 || count != w->mBatchCount || geom->uvs->size < count || geom->cols->size < count)
        return false;
    UIDrawCall* dc = GetDrawCall(mat, false);
    return dc != nullptr && dc->PatchGeometry(w->mBatchOffset, geom->mRtpVerts->buffer->Data(),
                                              geom->uvs->buffer->Data(), geom->cols->buffer->Data(), count, moved);
}

void UIPanel::Fill(Material* mat)
{
    for (int32_t i = 0; i < mWidgets->size;)
    {
        UIWidget* w = (*mWidgets)[i].Get();
        if (!brask::IsAlive(w))
        {
            UnlistAt(i);
            continue;
        }
        if (!SameMaterial(w->get_material(), mat))
        {
            ++i;
            continue;
        }
        w->mBatchOffset = -1;
        if (w->mVisibleByPanel && w->get_finalAlpha() > 0.001f)
        {
            if (brask::ReferencesEqual(w->get_panel(), this))
            {
                w->mBatchOffset = mVerts->size;
                if (generateNormals)
                    w->WriteToBuffers(mVerts.Get(), mUvs.Get(), mCols.Get(), mNorms.Get(), mTans.Get());
                else
                    w->WriteToBuffers(mVerts.Get(), mUvs.Get(), mCols.Get(), nullptr, nullptr);
                w->mBatchCount = mVerts->size - w->mBatchOffset;
            }
            else
            {
                UnlistAt(i);
                continue;
            }
        }
        ++i;
    }
    if (mVerts->size > 0)
    {
        UIDrawCall* dc = GetDrawCall(mat, true);
        dc->set_depthPass(depthPass && mClipping == Clipping::None);
        dc->Set(mVerts.Get(), generateNormals ? mNorms.Get() : nullptr, generateNormals ? mTans.Get() : nullptr,
                mUvs.Get(), mCols.Get());
    }
    else if (UIDrawCall* dc = GetDrawCall(mat, false))
    {
        mDrawCalls->Remove(dc);
        dc->get_gameObject()->SetActive(false);
        mParkedDrawCalls->Add(dc);
    }
    mVerts->Clear();
    mNorms->Clear();
    mTans->Clear();
    mUvs->Clear();
    mCols->Clear();
}

void UIPanel::Refresh()
{
    brask::Array<brask::Ref<UIWidget>>* widgets = GetComponentsInChildren<UIWidget>();
    for (uintptr_t i = 0; i < widgets->Length(); ++i)
        widgets->Data()[i]->Update();
    LateUpdate();
}

UIPanel::Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max)
{
    const float offsetX = mClipRange.z * 0.5f;
    const float offsetY = mClipRange.w * 0.5f;
    Vector2 minRect(min.x, min.y);
    Vector2 maxRect(max.x, max.y);
    Vector2 minArea(mClipRange.x - offsetX, mClipRange.y - offsetY);
    Vector2 maxArea(mClipRange.x + offsetX, mClipRange.y + offsetY);
    if (mClipping == Clipping::SoftClip)
    {
        minArea.x += mClipSoftness.x;
        minArea.y += mClipSoftness.y;
        maxArea.x -= mClipSoftness.x;
        maxArea.y -= mClipSoftness.y;
    }
    const Vector2 offset = ZundaMath::ConstrainRect(minRect, maxRect, minArea, maxArea);
    return Vector3(offset.x, offset.y, 0.0f);
}

bool UIPanel::ConstrainTargetToBounds(Transform* target, KestoEngine::Bounds& targetBounds, bool immediate)
{
    const Vector3 bmin = targetBounds.min();
    const Vector3 bmax = targetBounds.max();
    const Vector3 offset = CalculateConstrainOffset(Vector2(bmin.x, bmin.y), Vector2(bmax.x, bmax.y));
    if (offset.magnitude() == 0.0f)
        return false;
    if (immediate)
    {
        target->set_localPosition(target->get_localPosition() + offset);
        targetBounds.set_center(targetBounds.center() + offset);
        if (SpringPosition* sp = target->GetComponent<SpringPosition>())
            sp->set_enabled(false);
    }
    else
    {
        SpringPosition* sp =
            SpringPosition::Begin(target->get_gameObject(), target->get_localPosition() + offset, 13.0f);
        sp->ignoreTimeScale = true;
    }
    return true;
}

UIPanel* UIPanel::Find(Transform* trans, bool createIfMissing)
{
    Transform* origin = trans;
    UIPanel* panel = nullptr;
    while (panel == nullptr && trans != nullptr)
    {
        panel = trans->get_gameObject()->GetComponent<UIPanel>();
        if (panel != nullptr)
            break;
        Transform* parent = trans->get_parent();
        if (!brask::IsAlive(parent))
            break;
        trans = parent;
    }
    if (createIfMissing && panel == nullptr && trans != nullptr && !brask::ReferencesEqual(trans, origin))
    {
        panel = trans->get_gameObject()->AddComponent<UIPanel>();
        SetChildLayer(panel->get_cachedTransform(), panel->get_cachedGameObject()->get_layer());
    }
    return panel;
}

void UIPanel::SetChildLayer(Transform* t, int32_t layer)
{
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* child = t->GetChild(i);
        GameObject* go = child->get_gameObject();
        if (go->GetComponent<UIPanel>() != nullptr)
            continue;
        if (go->GetComponent<UIWidget>() != nullptr)
            go->set_layer(layer);
        SetChildLayer(child, layer);
    }
}

void UIPanel::ChooseCamera()
{
    mLayer = get_cachedGameObject()->get_layer();
    // The event camera drawing the layer answers first; else any camera drawing it serves as the
    // size source.
    UICamera* eventCamera = UICamera::FindCameraForLayer(mLayer);
    mCam = eventCamera != nullptr ? eventCamera->get_cachedCamera() : ZundaTools::FindCameraForLayer(mLayer);
    TellIfScreenCoverPanel();
}

brask::Ref<UIPanel::PanelList> UIPanel::mList;
brask::Ref<UIWidget> UIPanel::mScreenCover;

namespace
{
// The screen cover as it was last found: whether it stands, its panel, its layer, and the camera's
// place and view direction with the cover's distance along it; with what it was taken from, so
// that it is taken again only after one of those changed.
struct CoverView
{
    // Raised whenever the cover's view differs from the one before (never 0).
    uint32_t count = 0;
    bool taken = false;
    UIWidget* cover = nullptr;
    bool stands = false;
    UIPanel* panel = nullptr;
    int32_t layer = 0;
    KestoEngine::Vector3 eye;
    KestoEngine::Vector3 view;
    float depth = 0;
    // What the view was taken from: the count of the changes told (ScreenCoverChanged), the
    // cover's transform's change stamp, and while it stands the camera, its transform and that
    // transform's change stamp.
    uint32_t told = 0;
    uint32_t coverStamp = 0;
    KestoEngine::Camera* camera = nullptr;
    brask::Ref<KestoEngine::Transform> eyeTransform;
    uint32_t eyeStamp = 0;
};
CoverView s_CoverView;
// The views of covers counted so far: a new view takes the next count, never one used before.
uint32_t s_CoverViews = 0;
// The changes of what the cover's view is taken from that no stamp shows (ScreenCoverChanged).
uint32_t s_CoverChanges = 0;

float Along(const KestoEngine::Vector3& p, const KestoEngine::Vector3& eye, const KestoEngine::Vector3& view)
{
    return (p.x - eye.x) * view.x + (p.y - eye.y) * view.y + (p.z - eye.z) * view.z;
}

// Whether the view kept is still the cover's: nothing it was taken from changed since.
bool StillHolds(const CoverView& v, UIWidget* cover)
{
    if (!v.taken || v.cover != cover || v.told != s_CoverChanges)
        return false;
    if (!v.stands)
        return true;
    // While the count of told changes holds, the cover and its panel are alive and enabled (their
    // disabling and destruction are told), the panel's camera the one taken.
    return brask::IsAlive(v.camera) && v.coverStamp == cover->get_cachedTransform()->GetChangeStamp() &&
           v.eyeStamp == v.eyeTransform->GetChangeStamp() && v.layer == cover->get_cachedGameObject()->get_layer();
}

const CoverView& ViewOfCover(UIWidget* cover)
{
    if (StillHolds(s_CoverView, cover))
        return s_CoverView;
    const CoverView before = s_CoverView;
    s_CoverView = CoverView();
    s_CoverView.taken = true;
    s_CoverView.cover = cover;
    // The same cover seen the same way keeps its count, and with it the draw calls' decisions. The
    // count of told changes is read last: finding the cover's panel may tell of one.
    const auto counted = [&before]() -> const CoverView& {
        CoverView& now = s_CoverView;
        const bool same = before.count != 0 && before.cover == now.cover && before.stands == now.stands &&
                          before.panel == now.panel && before.layer == now.layer && before.depth == now.depth &&
                          before.eye.x == now.eye.x && before.eye.y == now.eye.y && before.eye.z == now.eye.z &&
                          before.view.x == now.view.x && before.view.y == now.view.y && before.view.z == now.view.z;
        if (!same && ++s_CoverViews == 0)
            s_CoverViews = 1;
        now.count = same ? before.count : s_CoverViews;
        now.told = s_CoverChanges;
        return now;
    };
    if (!brask::IsAlive(cover) || !cover->get_isActiveAndEnabled())
        return counted();
    // A cover shown again finds its panel as its own update would.
    UIPanel* panel = cover->get_panel();
    if (!brask::IsAlive(panel) || !panel->get_isActiveAndEnabled() || !brask::IsAlive(panel->mCam.Get()) ||
        panel->mClipping != UIDrawCall::Clipping::None || cover->get_finalAlpha() < 1.0f)
        return counted();
    KestoEngine::Camera* camera = panel->mCam.Get();
    brask::Ref<KestoEngine::Transform> eye = camera->get_transform();
    KestoEngine::Transform* place = cover->get_cachedTransform();
    s_CoverView.stands = true;
    s_CoverView.panel = panel;
    s_CoverView.layer = cover->get_cachedGameObject()->get_layer();
    s_CoverView.eye = eye->get_position();
    s_CoverView.view = eye->get_forward();
    s_CoverView.depth = Along(place->get_position(), s_CoverView.eye, s_CoverView.view);
    s_CoverView.camera = camera;
    s_CoverView.eyeTransform = eye;
    s_CoverView.eyeStamp = eye->GetChangeStamp();
    s_CoverView.coverStamp = place->GetChangeStamp();
    return counted();
}

// Whether every position the draw call has drawn since its last fill lies farther along the view
// than the cover.
bool WhollyBehind(UIDrawCall* dc, const CoverView& view)
{
    if (!dc->mReachValid)
        return false;
    // A draw call's transform moves only where its panel places it (mPlacedStamp), and its box only
    // with its revision: under the same view of the cover, the last answer stands.
    if (dc->mCoverViewChecked == view.count && dc->mCoverReachChecked == dc->mReachRevision &&
        dc->mCoverPlaceChecked == dc->mPlacedStamp && dc->mPlacedStamp != 0)
        return dc->mCoverBehind;
    dc->mCoverViewChecked = view.count;
    dc->mCoverReachChecked = dc->mReachRevision;
    dc->mCoverPlaceChecked = dc->mPlacedStamp;
    dc->mCoverBehind = false;
    const KestoEngine::Matrix4x4 toWorld = dc->get_cachedTransform()->get_localToWorldMatrix();
    const KestoEngine::Vector3& lo = dc->mReachMin;
    const KestoEngine::Vector3& hi = dc->mReachMax;
    for (int corner = 0; corner < 8; ++corner)
    {
        const KestoEngine::Vector3 p((corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                                     (corner & 4) != 0 ? hi.z : lo.z);
        if (!(Along(toWorld.MultiplyPoint3x4(p), view.eye, view.view) > view.depth))
            return false;
    }
    dc->mCoverBehind = true;
    return true;
}
} // namespace

void UIPanel::SetScreenCover(UIWidget* cover)
{
    if (brask::ReferencesEqual(mScreenCover.Get(), cover))
        return;
    mScreenCover = cover;
    UIWidget::sScreenCover = cover;
    s_CoverView = CoverView();
    ScreenCoverChanged();
    PanelList* list = get_list();
    for (int32_t i = 0; i < list->get_Count(); ++i)
        list->get_Item(i)->GiveBackCovered();
}

UIWidget* UIPanel::GetScreenCover()
{
    return mScreenCover.Get();
}

void UIPanel::ScreenCoverChanged()
{
    ++s_CoverChanges;
    WakeAll();
}

void UIPanel::WakeForClip()
{
    Wake();
    if (mRestingDrag != nullptr)
        mRestingDrag->Wake();
}

void UIPanel::TellIfScreenCoverPanel()
{
    UIWidget* cover = mScreenCover.Get();
    if (cover != nullptr && cover->mPanel.Get() == this)
        ScreenCoverChanged();
}

void UIPanel::WatchScreenCover(UIWidget* cover)
{
    if (!brask::IsAlive(cover))
        return;
    WakeLateUpdateOn(cover->get_cachedGameObject());
    WakeLateUpdateOnPose(cover->get_cachedTransform());
    const CoverView& view = ViewOfCover(cover);
    if (view.stands)
    {
        WakeLateUpdateOn(view.camera);
        WakeLateUpdateOnPose(view.eyeTransform.Get());
    }
}

void UIPanel::GiveBackCovered()
{
    if (!mHeldBack)
        return;
    mHeldBack = false;
    for (int32_t i = 0; i < mDrawCalls->size; ++i)
    {
        UIDrawCall* dc = (*mDrawCalls)[i].Get();
        if (brask::IsAlive(dc) && dc->mHeldBack)
        {
            dc->mHeldBack = false;
            dc->get_gameObject()->SetActive(true);
        }
    }
}

void UIPanel::HoldBackCovered()
{
    UIWidget* cover = mScreenCover.Get();
    if (cover == nullptr)
    {
        GiveBackCovered();
        return;
    }
    const CoverView& view = ViewOfCover(cover);
    if (!view.stands || view.panel == this || view.layer != get_cachedGameObject()->get_layer())
    {
        GiveBackCovered();
        return;
    }
    bool heldBack = false;
    for (int32_t i = 0; i < mDrawCalls->size; ++i)
    {
        UIDrawCall* dc = (*mDrawCalls)[i].Get();
        if (!brask::IsAlive(dc))
            continue;
        const bool behind = WhollyBehind(dc, view);
        if (behind != dc->mHeldBack)
        {
            dc->mHeldBack = behind;
            dc->get_gameObject()->SetActive(!behind);
        }
        heldBack = heldBack || behind;
    }
    mHeldBack = heldBack;
}

UIPanel::PanelList* UIPanel::get_list()
{
    if (mList == nullptr)
        mList = PanelList::New();
    // A panel whose world went away without disabling it leaves no entry behind.
    PanelList* list = mList.Get();
    for (int32_t i = list->get_Count(); i > 0;)
        if (!brask::IsAlive(list->get_Item(--i).Get()))
            list->RemoveAt(i);
    return list;
}

int32_t UIPanel::ListPlace(PanelList* list, int32_t id)
{
    int32_t lo = 0, hi = list->get_Count();
    while (lo < hi)
    {
        const int32_t mid = lo + (hi - lo) / 2;
        if (list->get_Item(mid)->GetInstanceID() < id)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void UIPanel::Unlist()
{
    PanelList* list = get_list();
    const int32_t id = GetInstanceID();
    for (int32_t at = ListPlace(list, id); at < list->get_Count() && list->get_Item(at)->GetInstanceID() == id; ++at)
        if (brask::ReferencesEqual(list->get_Item(at).Get(), this))
        {
            list->RemoveAt(at);
            return;
        }
}

void UIPanel::Awake()
{
    mGo = get_gameObject();
    mTrans = get_transform();
}

void UIPanel::Start()
{
    ChooseCamera();
}

void UIPanel::OnEnable()
{
    // Joining the late pass again, the panel runs its late update.
    mAsleep = false;
    TellIfScreenCoverPanel();
    PanelList* list = get_list();
    const int32_t id = GetInstanceID();
    int32_t at = ListPlace(list, id);
    for (; at < list->get_Count() && list->get_Item(at)->GetInstanceID() == id; ++at)
        if (brask::ReferencesEqual(list->get_Item(at).Get(), this))
            break;
    if (at == list->get_Count() || !brask::ReferencesEqual(list->get_Item(at).Get(), this))
        list->Insert(at, this);
    for (int32_t i = 0; i < mWidgets->size;)
    {
        UIWidget* w = (*mWidgets)[i].Get();
        if (!brask::IsAlive(w))
        {
            UnlistAt(i);
            continue;
        }
        MarkMaterialAsChanged(w->get_material(), true);
        ++i;
    }
}

void UIPanel::OnDisable()
{
    for (BetterList<brask::Ref<UIDrawCall>>* list : {mDrawCalls.Get(), mParkedDrawCalls.Get()})
    {
        for (int32_t i = list->size; i > 0;)
        {
            UIDrawCall* dc = (*list)[--i].Get();
            if (brask::IsAlive(dc))
                ZundaTools::DestroyImmediate(dc->get_gameObject());
        }
        list->Clear();
    }
    mChanged->Clear();
    mAsleep = false;
    Unlist();
    TellIfScreenCoverPanel();
}

void UIPanel::OnDestroy()
{
    // A widget left standing looks for another panel in its next Update.
    for (int32_t i = 0; i < mWidgets->size; ++i)
        if (UIWidget* w = (*mWidgets)[i].Get(); brask::IsAlive(w))
            w->WakeUpdate();
    Unlist();
}

void UIPanel::LateUpdate()
{
    // Called while resting (Refresh): the engine is told, so that the next change wakes the panel.
    Wake();
    mUpdateTime = KestoEngine::Time::get_realtimeSinceStartup();
    // A live panel's transform lives as long as the panel: once cached it needs no asking.
    Transform* t = mTrans.Get() != nullptr ? mTrans.Get() : get_cachedTransform();
    const uint32_t changes = Transform::GetAnyChangeStamp();
    if (changes != mSubtreeStampAt)
    {
        mSubtreeStamp = t->GetSubtreeStamp();
        mSubtreeStampAt = changes;
    }
    const uint32_t subtreeStamp = mSubtreeStamp;
    UpdateTransformMatrix(subtreeStamp);
    const int32_t layer = get_cachedGameObject()->get_layer();
    const bool layerChanged = mLayer != layer;
    if (layerChanged)
    {
        ChooseCamera();
        SetChildLayer(get_cachedTransform(), mLayer);
        BetterList<brask::Ref<UIDrawCall>>* list = get_drawCalls();
        for (int32_t i = 0; i < list->size; ++i)
            (*list)[i]->get_gameObject()->set_layer(mLayer);
    }
    const bool forceVisible = cullWhileDragging ? false : (mClipping == Clipping::None || mCullTime > mUpdateTime);
    const bool walked = NeedsWalk(forceVisible, subtreeStamp);
    int32_t count = walked ? mWidgets->size : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        UIWidget* w = (*mWidgets)[i].Get();
        if (brask::IsAlive(w))
            WalkWidget(w, forceVisible);
    }
    // The told widgets alone, those this panel lists (a widget told before it was listed, or
    // since taken away, is left to the panel that lists it).
    if (mTaking->size != 0)
    {
        for (int32_t i = 0; i < mTaking->size; ++i)
        {
            UIWidget* w = (*mTaking)[i].Get();
            if (brask::IsAlive(w) && mListed->ContainsKey(WidgetKey(w)))
                WalkWidget(w, forceVisible);
        }
        count += mTaking->size;
        mTaking->Clear();
    }
    // Without a walk, a fill or the change listener, nothing ran since NeedsWalk found every draw
    // call and its material alive: they are not asked again below.
    const bool live = !walked && mChanged->size == 0 && !mPatchMoved;
    const bool quiet = live && count == 0 && !layerChanged;
    // A patched widget whose vertices moved is a change of the panel's geometry as a refill is; one
    // whose uvs or colours alone changed is not.
    if ((mChanged->size != 0 || mPatchMoved) && onChange != nullptr)
        onChange->Invoke();
    mPatchMoved = false;
    if (mDepthChanged)
    {
        mDepthChanged = false;
        mWidgets->Sort([](const brask::Ref<UIWidget>& a, const brask::Ref<UIWidget>& b) {
            return UIWidget::CompareFunc(a.Get(), b.Get());
        });
    }
    const int32_t changed = mChanged->size;
    for (int32_t i = 0; i < changed; ++i)
    {
        Material* mat = (*mChanged)[i].Get();
        if (brask::IsAlive(mat))
            Fill(mat);
    }
    for (int32_t i = 0; i < mDrawCalls->size; ++i)
    {
        UIDrawCall* dc = (*mDrawCalls)[i].Get();
        if (live || brask::IsAlive(dc))
            dc->CommitPatches();
    }
    // Without a walk no script ran since the pose was read, and the subtree stamp held: the
    // change stamp read then (or before) is the pose's now.
    if (count == 0 && mPoseSubtreeStamp == subtreeStamp)
        UpdateDrawcalls(mPoseStamp, live);
    else if (mDrawCalls->size != 0)
        UpdateDrawcalls(get_cachedTransform()->GetChangeStamp(), live);
    mChanged->Clear();
    if (mScreenCover.Get() != nullptr || mHeldBack)
        HoldBackCovered();
    if (quiet)
        Rest(forceVisible);
}

void UIPanel::Register(brask::ClassBuilder<UIPanel>& c)
{
    using Self = UIPanel;
    BraskClass* serialized = KestoEngine::SerializeField::StaticClass(); // the stored fields
    c.Name("", "UIPanel")
        .Field("onChange", &Self::onChange)
        .Field("showInPanelTool", &Self::showInPanelTool)
        .Field("generateNormals", &Self::generateNormals)
        .Field("depthPass", &Self::depthPass)
        .Field("widgetsAreStatic", &Self::widgetsAreStatic)
        .Field("cullWhileDragging", &Self::cullWhileDragging)
        .Field("worldToLocal", &Self::worldToLocal)
        .Field("mAlpha", &Self::mAlpha, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mDebugInfo", &Self::mDebugInfo, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mClipping", &Self::mClipping, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mClipRange", &Self::mClipRange, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mClipSoftness", &Self::mClipSoftness, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mWidgets", &Self::mWidgets, BRASK_FIELD_PRIVATE)
        .Field("mChanged", &Self::mChanged, BRASK_FIELD_PRIVATE)
        .Field("mDrawCalls", &Self::mDrawCalls, BRASK_FIELD_PRIVATE)
        .Field("mParkedDrawCalls", &Self::mParkedDrawCalls, BRASK_FIELD_PRIVATE)
        .Field("mVerts", &Self::mVerts, BRASK_FIELD_PRIVATE)
        .Field("mNorms", &Self::mNorms, BRASK_FIELD_PRIVATE)
        .Field("mTans", &Self::mTans, BRASK_FIELD_PRIVATE)
        .Field("mUvs", &Self::mUvs, BRASK_FIELD_PRIVATE)
        .Field("mCols", &Self::mCols, BRASK_FIELD_PRIVATE)
        .Field("mGo", &Self::mGo, BRASK_FIELD_PRIVATE)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mCam", &Self::mCam, BRASK_FIELD_PRIVATE)
        .Field("mLayer", &Self::mLayer, BRASK_FIELD_PRIVATE)
        .Field("mDepthChanged", &Self::mDepthChanged, BRASK_FIELD_PRIVATE)
        .Field("mCullTime", &Self::mCullTime, BRASK_FIELD_PRIVATE)
        .Field("mUpdateTime", &Self::mUpdateTime, BRASK_FIELD_PRIVATE)
        .Field("mMatrixTime", &Self::mMatrixTime, BRASK_FIELD_PRIVATE)
        .Field("mMin", &Self::mMin, BRASK_FIELD_PRIVATE)
        .Field("mMax", &Self::mMax, BRASK_FIELD_PRIVATE)
        .Field("mChildPanels", &Self::mChildPanels, BRASK_FIELD_PRIVATE)
        .StaticField("mList", &UIPanel::mList, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("LateUpdate", &Self::LateUpdate)
        .Method("Refresh", &Self::Refresh)
        .Method("SetAlphaRecursive", &Self::SetAlphaRecursive);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIPanelClasses()
{
    brask::ClassOf<UIPanel>();
}
} // namespace zunda
