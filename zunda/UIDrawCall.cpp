/*
 * Draws one batch of quads through a pair of meshes, so that new geometry goes to the mesh that is
 * not on show. Set copies the lists into kept arrays, fills a mesh from them and gives it to the
 * filter. Small changes go through PatchColors or PatchGeometry, which write into those arrays
 * only and record per mesh what is out of date. CommitPatches must follow them to bring a mesh up
 * to date. GetMesh flips mEven, which from then on names the mesh written last. Materials take a
 * separate path: setters raise mReset, and OnWillRenderObject rebuilds the materials and then
 * applies the clip values.
 */
#include "zunda/UIDrawCall.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <string>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/services/Debug.h"
#include "zunda/ZundaTools.h"

BRASK_ENUM_REGISTER(zunda::UIDrawCall::Clipping)
{
    // The type given here has to stay the underlying type the enum is declared with in the header.
    c.Name("", "Clipping").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Debug;
using KestoEngine::Mesh;
using KestoEngine::MeshFilter;
using KestoEngine::MeshRenderer;
using KestoEngine::Shader;

namespace
{
// The list's elements at the head of `kept`, which is made anew only when it has no room for them
// (with the room of the list's buffer): a batch whose vertex count changes keeps its arrays.
template <class T> brask::Array<T>* CopyInto(brask::Ref<brask::Array<T>>& kept, BetterList<T>& list)
{
    // A kept array may be longer than the batch. With 64 elements kept and a list of 40, the array
    // is reused, the first 40 are overwritten and the last 24 are leftovers. Readers therefore
    // have to go by mCount and not by the array's length.
    const uintptr_t count = static_cast<uintptr_t>(list.size);
    if (kept.Get() == nullptr || kept->Length() < count)
        kept = brask::Array<T>::New(std::max(count, static_cast<uintptr_t>(list.buffer->Length())));
    if (count > 0)
        std::memcpy(kept->Data(), list.buffer->Data(), count * sizeof(T));
    return kept.Get();
}
// The list's elements in `kept`, made anew only when its length differs from the list's size.
template <class T> brask::Array<T>* CopyOut(brask::Ref<brask::Array<T>>& kept, BetterList<T>& list)
{
    // The exact length matters because normals and tangents are handed to the mesh as whole
    // arrays, with no count beside them. An empty list gives an array of length 0, which
    // PatchGeometry treats as no normals or tangents.
    const uintptr_t count = static_cast<uintptr_t>(list.size);
    if (kept.Get() == nullptr || kept->Length() != count)
        kept = brask::Array<T>::New(count);
    if (count > 0)
        std::memcpy(kept->Data(), list.buffer->Data(), count * sizeof(T));
    return kept.Get();
}
brask::String* Text(const std::string& text)
{
    return brask::String::New(text);
}
std::string NameOf(KestoEngine::Object* o)
{
    // A null object or a null name gives an empty string, so callers can join the result to other
    // text without testing it.
    brask::String* name = o != nullptr ? o->get_name() : nullptr;
    return name != nullptr ? name->ToUTF8() : std::string();
}
// Every occurrence of `what` removed from `text`.
std::string Without(std::string text, const std::string& what)
{
    // The search starts again from the front after each removal, so an occurrence formed by
    // joining the two sides of a cut is removed too. `what` must not be empty: an empty string is
    // found at 0 every time and the loop would not end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what))
        text.erase(at, what.size());
    return text;
}
} // namespace

void UIDrawCall::Ctor()
{
    mReset = true;
    // INT32_MAX as the start means that no positions have moved: std::min with any patch offset
    // then yields that offset.
    mMovedBegin = INT32_MAX;
    // GetMesh flips this before choosing, so the first mesh written is mMesh1.
    mEven = true;
    for (int i = 0; i < 2; ++i)
    {
        // Neither mesh has been written yet, so each is stale over its whole length; WriteStale
        // cuts the open end down to mCount.
        mStaleBegin[i] = 0;
        mStaleEnd[i] = INT32_MAX;
    }
}

namespace
{
// The positions' extremes widened by vertices [begin, end): the new value first, as the engine's
// bounds take them.
void Widen(const UIDrawCall::Vector3* verts, int32_t begin, int32_t end, UIDrawCall::Vector3& lo,
           UIDrawCall::Vector3& hi)
{
    for (int32_t i = begin; i < end; ++i)
    {
        const UIDrawCall::Vector3& p = verts[i];
        // A comparison with NaN is false, so in this operand order a NaN coordinate leaves the
        // extreme found so far in place. Callers that start afresh pass +infinity in `lo` and
        // -infinity in `hi`, so the first ordinary vertex replaces both.
        lo.x = p.x < lo.x ? p.x : lo.x;
        lo.y = p.y < lo.y ? p.y : lo.y;
        lo.z = p.z < lo.z ? p.z : lo.z;
        hi.x = p.x > hi.x ? p.x : hi.x;
        hi.y = p.y > hi.y ? p.y : hi.y;
        hi.z = p.z > hi.z ? p.z : hi.z;
    }
}
} // namespace

void UIDrawCall::BoundPatched(Mesh* mesh)
{
    const int32_t count = mCount;
    // The quads' indices draw every vertex only when they are whole quads.
    if (count == 0 || count % 4 != 0)
    {
        mesh->RecalculateBounds();
        return;
    }
    const Vector3* verts = mVertsOut->Data();
    const float inf = std::numeric_limits<float>::infinity();
    // The kept extremes can be reused only while all positions moved since the last bounding lie
    // inside the kept range. When nothing has moved, the empty range INT32_MAX to 0 passes both
    // comparisons and the extremes stay valid.
    if (!mKeptValid || mMovedBegin < mKeptBegin || mMovedEnd > mKeptEnd)
    {
        // With 12 vertices and moved range [4, 8), the kept extremes cover vertices 0 to 3 and 8
        // to 11. A later patch inside [4, 8) then costs a measure of four vertices instead of
        // twelve. With no moved range the kept range is [0, 0), and the extremes cover the whole
        // batch.
        mKeptBegin = mMovedBegin < mMovedEnd ? std::max(mMovedBegin, 0) : 0;
        mKeptEnd = mMovedBegin < mMovedEnd ? std::min(mMovedEnd, count) : 0;
        mKeptMin = Vector3(inf, inf, inf);
        mKeptMax = Vector3(-inf, -inf, -inf);
        Widen(verts, 0, mKeptBegin, mKeptMin, mKeptMax);
        Widen(verts, mKeptEnd, count, mKeptMin, mKeptMax);
        mKeptValid = true;
    }
    Vector3 lo = mKeptMin, hi = mKeptMax;
    Widen(verts, mKeptBegin, mKeptEnd, lo, hi);
    // The moved range is emptied only after its vertices have been measured; clearing it earlier
    // would lose positions that the kept extremes leave out.
    mMovedBegin = INT32_MAX;
    mMovedEnd = 0;
    mesh->SetBoundsOfEveryVertex(lo, hi);
}

void UIDrawCall::MarkStale(int32_t offset, int32_t count)
{
    for (int i = 0; i < 2; ++i)
    {
        // One range serves all three streams of a mesh, so two distant patches also mark what lies
        // between them: [0, 4) and [20, 24) become [0, 24). A count of INT32_MAX is passed only
        // with offset 0, which keeps the sum from overflowing.
        mStaleBegin[i] = std::min(mStaleBegin[i], offset);
        mStaleEnd[i] = std::max(mStaleEnd[i], offset + count);
    }
}

void UIDrawCall::WriteStale(Mesh* mesh, int index, bool whole)
{
    uint8_t& holds = mMeshHolds[index];
    // The end may be INT32_MAX, meaning everything, and is cut to the vertices in use so that
    // leftovers in the arrays are not uploaded.
    const int32_t begin = mStaleBegin[index], end = std::min(mStaleEnd[index], mCount);
    const bool positions = (holds & kHoldsPositions) == 0, uvs = (holds & kHoldsUvs) == 0,
               colors = (holds & kHoldsColors) == 0;
    // The range write is tried only for a mesh that was not just cleared and has a stale range.
    // Streams the mesh already holds are passed as null. If the range is empty or SetVertexRange
    // returns false, the missing streams are written in full below.
    if (whole || begin >= end ||
        !mesh->SetVertexRange(begin, end - begin, positions ? mVertsOut.Get() : nullptr, uvs ? mUvsOut.Get() : nullptr,
                              colors ? mColsOut.Get() : nullptr))
    {
        if (positions)
            mesh->SetVertices(mVertsOut.Get(), mCount);
        if (uvs)
            mesh->SetUVs(mUvsOut.Get(), mCount);
        if (colors)
            mesh->SetColors32(mColsOut.Get(), mCount);
    }
    // Both the bits and the range are reset together: the mesh now matches the out arrays, and the
    // next MarkStale starts from an empty range.
    holds = kHoldsAll;
    mStaleBegin[index] = INT32_MAX;
    mStaleEnd[index] = 0;
}

void UIDrawCall::set_depthPass(bool value)
{
    // Materials are not touched here; the change takes effect at the next OnWillRenderObject.
    // Setting the present value again costs nothing.
    if (mDepthPass != value)
    {
        mDepthPass = value;
        mReset = true;
    }
}

void UIDrawCall::set_clipping(Clipping value)
{
    // UpdateMaterials can put mClipping back to None when it finds no shader. Asking again for the
    // same clipping then counts as a change and starts another search.
    if (mClipping != value)
    {
        mClipping = value;
        mReset = true;
    }
}

KestoEngine::Transform* UIDrawCall::get_cachedTransform()
{
    // The transform lives as long as the draw call: once cached it needs no asking whether it is
    // alive.
    if (mTrans.Get() == nullptr)
        mTrans = get_transform();
    return mTrans.Get();
}

bool UIDrawCall::get_isClipped()
{
    // This reflects the material in use and not mClipping, so after set_clipping it keeps its old
    // answer until UpdateMaterials has run.
    return mClippedMat != nullptr;
}

int32_t UIDrawCall::get_triangles()
{
    // mEven was flipped by the last GetMesh, so it selects the mesh written last.
    Mesh* mesh = mEven ? mMesh0.Get() : mMesh1.Get();
    return brask::IsAlive(mesh) ? mesh->get_vertexCount() >> 1 : 0;
}

void UIDrawCall::Set(BetterList<Vector3>* verts, BetterList<Vector3>* norms, BetterList<Vector4>* tans,
                     BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    bool rebuildIndices = false;
    const int32_t count = verts->size;
    // The lists must agree in length and hold whole quads: 8 vertices with 8 uvs and 8 colours
    // pass, 6 vertices do not. An empty batch is refused as well and ends in the error branch.
    if (count > 0 && count == uvs->size && count == cols->size && count % 4 == 0)
    {
        if (mFilter == nullptr)
            mFilter = get_gameObject()->GetComponent<MeshFilter>();
        if (mFilter == nullptr)
            mFilter = get_gameObject()->AddComponent<MeshFilter>();
        // UpdateMaterials needs mRen, so it can run only once the renderer exists. A renderer
        // added here gets its materials at once. For one already there, the clipped material is
        // refreshed when its texture differs from the shared material's, since it is a copy that
        // does not follow it.
        if (mRen == nullptr)
            mRen = get_gameObject()->GetComponent<MeshRenderer>();
        if (mRen == nullptr)
        {
            mRen = get_gameObject()->AddComponent<MeshRenderer>();
            UpdateMaterials();
        }
        else if (mClippedMat != nullptr &&
                 !brask::ReferencesEqual(mClippedMat->get_mainTexture(), mSharedMat->get_mainTexture()))
            UpdateMaterials();

        if (count < kVertexLimit)
        {
            // Each quad of four vertices takes six indices, so 8 vertices give 12.
            const int32_t indexCount = (count >> 1) * 3;
            if (mIndices.Get() == nullptr || mIndexCount != indexCount)
            {
                // The list holds every quad's indices up to its length, so fewer quads take its head.
                // It is made with room for the quads the panel's list has room for, as the vertex
                // arrays are.
                if (mIndices.Get() == nullptr || static_cast<int32_t>(mIndices->Length()) < indexCount)
                {
                    // The room is rounded down to whole quads. For 8 vertices in a list buffer of
                    // 30, it is 28 vertices and so 42 indices, of which the first 12 are used now.
                    const int32_t room = std::min(
                        std::max(count, static_cast<int32_t>(verts->buffer->Length()) / 4 * 4), kVertexLimit / 4 * 4);
                    brask::Array<int32_t>* indices =
                        brask::Array<int32_t>::New(static_cast<uintptr_t>((room >> 1) * 3));
                    int32_t* d = indices->Data();
                    int32_t index = 0;
                    for (int32_t i = 0; i < room; i += 4)
                    {
                        // The two triangles of a quad share the edge between its first and third
                        // vertex: the first quad gives 0, 1, 2 and 2, 3, 0.
                        d[index++] = i;
                        d[index++] = i + 1;
                        d[index++] = i + 2;
                        d[index++] = i + 2;
                        d[index++] = i + 3;
                        d[index++] = i;
                    }
                    mIndices = indices;
                }
                mIndexCount = indexCount;
                rebuildIndices = true;
            }
            // The call may raise rebuildIndices itself. After a batch goes from 8 to 12 vertices,
            // the second Set of 12 finds the index count unchanged, but the other mesh still has 8
            // vertices and needs its triangles again.
            Mesh* mesh = GetMesh(rebuildIndices, count);
            mCount = count;
            mesh->SetVertices(CopyInto(mVertsOut, *verts), count);
            const float inf = std::numeric_limits<float>::infinity();
            mReachMin = Vector3(inf, inf, inf);
            mReachMax = Vector3(-inf, -inf, -inf);
            // The reach is measured afresh here, which is the one place it can shrink; patches
            // only widen it.
            Widen(mVertsOut->Data(), 0, count, mReachMin, mReachMax);
            mReachValid = true;
            ++mReachRevision;
            // The kept extremes belong to the previous positions, so the next BoundPatched has to
            // measure again.
            mKeptValid = false;
            mMovedBegin = INT32_MAX;
            mMovedEnd = 0;
            if (norms != nullptr)
                mesh->set_normals(CopyOut(mNormsOut, *norms));
            if (tans != nullptr)
                mesh->set_tangents(CopyOut(mTansOut, *tans));
            mesh->SetUVs(CopyInto(mUvsOut, *uvs), count);
            mesh->SetColors32(CopyInto(mColsOut, *cols), count);
            mColorsPatched = false;
            mGeometryPatched = false;
            // After the flip in GetMesh, slot 0 is mMesh0 when mEven is true. The mesh just
            // written holds all streams and has an empty stale range, while the other holds none
            // and is stale throughout.
            mMeshHolds[mEven ? 0 : 1] = kHoldsAll;
            mMeshHolds[mEven ? 1 : 0] = 0;
            mStaleBegin[mEven ? 0 : 1] = INT32_MAX;
            mStaleEnd[mEven ? 0 : 1] = 0;
            mStaleBegin[mEven ? 1 : 0] = 0;
            mStaleEnd[mEven ? 1 : 0] = INT32_MAX;
            // Triangles are set after the vertices they index. A mesh that was neither made nor
            // cleared keeps the ones it has.
            if (rebuildIndices)
                mesh->SetTriangles(mIndices.Get(), mIndexCount);
            mesh->RecalculateBounds();
            mFilter->set_mesh(mesh);
        }
        else
        {
            // With the shown mesh cleared, its vertex count no longer matches mCount, so patches
            // are turned down until a Set succeeds. Dropping the bits of both meshes makes sure
            // neither is taken to hold the batch.
            mMeshHolds[0] = mMeshHolds[1] = 0;
            MarkStale(0, INT32_MAX);
            if (brask::IsAlive(mFilter->get_mesh()))
                mFilter->get_mesh()->Clear();
            Debug::LogError(Text("Too many vertices on one panel: " + std::to_string(count)));
        }
    }
    else
    {
        mMeshHolds[0] = mMeshHolds[1] = 0;
        MarkStale(0, INT32_MAX);
        if (mFilter != nullptr && brask::IsAlive(mFilter->get_mesh()))
            mFilter->get_mesh()->Clear();
        Debug::LogError(
            Text("UIWidgets must fill the buffer with 4 vertices per quad. Found " + std::to_string(count)));
    }
}

bool UIDrawCall::PatchColors(int32_t offset, const Color32* cols, int32_t count)
{
    // The mesh the last Set wrote (and gave the filter).
    Mesh* mesh = mEven ? mMesh0.Get() : mMesh1.Get();
    if (mColsOut.Get() == nullptr || offset < 0 || count <= 0 || !brask::IsAlive(mesh))
        return false;
    const int32_t length = mCount;
    // A cleared mesh fails the count test even though mCount still describes the batch before it.
    if (offset + count > length || mesh->get_vertexCount() != length)
        return false;
    std::memcpy(mColsOut->Data() + offset, cols, static_cast<size_t>(count) * sizeof(Color32));
    mColorsPatched = true;
    // The colours changed in the array alone, so neither mesh is current any more, including the
    // one on show.
    mMeshHolds[0] &= ~kHoldsColors;
    mMeshHolds[1] &= ~kHoldsColors;
    MarkStale(offset, count);
    return true;
}

bool UIDrawCall::PatchGeometry(int32_t offset, const Vector3* verts, const Vector2* uvs, const Color32* cols,
                               int32_t count, bool& moved)
{
    Mesh* mesh = mEven ? mMesh0.Get() : mMesh1.Get();
    if (mVertsOut.Get() == nullptr || mUvsOut.Get() == nullptr || mColsOut.Get() == nullptr || offset < 0 ||
        count <= 0 || !brask::IsAlive(mesh))
        return false;
    const int32_t length = mCount;
    if (offset + count > length || mesh->get_vertexCount() != length)
        return false;
    // The last Set gave the mesh normals or tangents: the fill writes those anew.
    if ((mNormsOut.Get() != nullptr && mNormsOut->Length() != 0) ||
        (mTansOut.Get() != nullptr && mTansOut->Length() != 0))
        return false;
    // Each stream written only where it differs: a patch that changes nothing leaves the mesh alone.
    auto patch = [this, offset, count](auto* kept, const auto* values, uint8_t stream) {
        const size_t bytes = static_cast<size_t>(count) * sizeof(*values);
        // The comparison is by bytes, so any difference in representation counts as a change.
        // Colours that differ here set mGeometryPatched too, and CommitPatches then switches
        // meshes, unlike after PatchColors.
        if (std::memcmp(kept->Data() + offset, values, bytes) == 0)
            return false;
        std::memcpy(kept->Data() + offset, values, bytes);
        mGeometryPatched = true;
        mMeshHolds[0] &= ~stream;
        mMeshHolds[1] &= ~stream;
        MarkStale(offset, count);
        return true;
    };
    // `moved` is assigned only from here on; the early returns above leave the caller's value as
    // it was.
    moved = patch(mVertsOut.Get(), verts, kHoldsPositions);
    if (moved)
    {
        mMovedBegin = std::min(mMovedBegin, offset);
        mMovedEnd = std::max(mMovedEnd, offset + count);
        // Only the new positions are added and the old ones stay covered. A quad that goes from x
        // 0..10 to x 20..30 leaves a reach of 0..30.
        Widen(verts, 0, count, mReachMin, mReachMax);
        ++mReachRevision;
    }
    patch(mUvsOut.Get(), uvs, kHoldsUvs);
    patch(mColsOut.Get(), cols, kHoldsColors);
    return true;
}

void UIDrawCall::CommitPatches()
{
    if (!mColorsPatched && !mGeometryPatched)
        return;
    // The kind of patch is remembered before the flags are cleared, as it decides below between
    // writing the shown mesh and switching to the other.
    const bool geometry = mGeometryPatched;
    mColorsPatched = false;
    mGeometryPatched = false;
    Mesh* mesh = mEven ? mMesh0.Get() : mMesh1.Get();
    if (!brask::IsAlive(mesh))
        return;
    if (!geometry)
    {
        // The mesh shown holds every other stream: only its colours are written.
        WriteStale(mesh, mEven ? 0 : 1, false);
        return;
    }
    // A patched geometry goes to the other mesh of the pair, which the filter is given, as Set
    // gives a refilled batch: the renderer takes every new geometry the same way (its place among
    // draws of equal keys follows from it), so a batch draws alike however it was written. That
    // mesh is given the streams it does not hold as they stand; one whose positions it holds keeps
    // the bounds they gave it.
    bool rebuildIndices = false;
    mesh = GetMesh(rebuildIndices, mCount);
    // The index is taken after GetMesh because that call flips mEven.
    const int index = mEven ? 0 : 1;
    // A new or cleared mesh has no streams, whatever its bits say, so all three must be written.
    if (rebuildIndices)
        mMeshHolds[index] = 0;
    // This has to be read before WriteStale, which sets every bit. If only the uvs of vertices 4
    // to 7 changed and the mesh holds the positions, WriteStale asks for those four uvs alone and
    // the bounds are left as they are.
    const bool positions = (mMeshHolds[index] & kHoldsPositions) == 0;
    WriteStale(mesh, index, rebuildIndices);
    if (rebuildIndices)
        mesh->SetTriangles(mIndices.Get(), mIndexCount);
    if (positions)
        BoundPatched(mesh);
    mFilter->set_mesh(mesh);
}

KestoEngine::Mesh* UIDrawCall::GetMesh(bool& rebuildIndices, int32_t vertexCount)
{
    // Each call switches meshes, so it must be made once per write, and the caller must then fill
    // the mesh and give it to the filter.
    mEven = !mEven;
    brask::Ref<Mesh>& target = mEven ? mMesh0 : mMesh1;
    if (target == nullptr)
    {
        Mesh* mesh = Mesh::New();
        mesh->set_hideFlags(KestoEngine::HideFlags::DontSave);
        mesh->set_name(Text((mEven ? "Mesh0 for " : "Mesh1 for ") + NameOf(mSharedMat.Get())));
        mesh->MarkDynamic();
        target = mesh;
        // A new mesh has no triangles, so the caller has to set them even when the index list
        // itself is unchanged.
        rebuildIndices = true;
    }
    else if (rebuildIndices || target->get_vertexCount() != vertexCount)
    {
        // The old triangles belong to another vertex count, so they are dropped with the vertices
        // before the new batch is written.
        rebuildIndices = true;
        target->Clear();
    }
    return target.Get();
}

void UIDrawCall::UpdateMaterials()
{
    // The clipped material is made or takes the shared material's properties here: its clip
    // values are set again before it draws.
    mClipValuesSet = false;
    if (mClipping != Clipping::None)
    {
        Shader* shader = nullptr;
        if (mSharedMat != nullptr && mSharedMat->get_shader() != nullptr)
        {
            std::string name = NameOf(mSharedMat->get_shader());
            // The shared material's shader may itself be a clipping variant. Its suffix is taken
            // off first, so that a name ending in " (SoftClip)" under AlphaClip ends in "
            // (AlphaClip)" and not in both.
            name = Without(Without(name, " (AlphaClip)"), " (SoftClip)");
            const char* suffix = nullptr;
            switch (mClipping)
            {
                case Clipping::HardClip:
                case Clipping::AlphaClip: suffix = " (AlphaClip)"; break;
                case Clipping::SoftClip: suffix = " (SoftClip)"; break;
                case Clipping::XOR_Alpha: suffix = " (XOR_AlphaClip)"; break;
                default: break;
            }
            if (suffix != nullptr)
                shader = Shader::Find(Text(name + suffix));
        }
        if (shader == nullptr)
        {
            // No variant for this clipping: draw unclipped with the shared material.
            mClipping = Clipping::None;
        }
        else
        {
            if (mClippedMat == nullptr)
            {
                mClippedMat = Material::New(mSharedMat.Get());
                mClippedMat->set_hideFlags(KestoEngine::HideFlags::DontSave);
            }
            mClippedMat->set_shader(shader);
            mClippedMat->CopyPropertiesFromMaterial(mSharedMat.Get());
        }
    }
    // Tested after the search above, so a clipping that fell back to None also gives up the
    // clipped material made for an earlier one.
    if (mClipping == Clipping::None && mClippedMat != nullptr)
    {
        ZundaTools::Destroy(mClippedMat.Get());
        mClippedMat = nullptr;
    }
    if (mDepthPass)
    {
        if (mDepthMat == nullptr)
        {
            Shader* depth = Shader::Find(Text("Unlit/Depth Cutout"));
            mDepthMat = Material::New(depth);
            mDepthMat->set_hideFlags(KestoEngine::HideFlags::DontSave);
        }
        // The texture is copied on every pass, because the depth material is kept while the shared
        // material's texture may change.
        mDepthMat->set_mainTexture(mSharedMat->get_mainTexture());
    }
    else if (mDepthMat != nullptr)
    {
        ZundaTools::Destroy(mDepthMat.Get());
        mDepthMat = nullptr;
    }
    Material* mat = mClippedMat != nullptr ? mClippedMat.Get() : mSharedMat.Get();
    if (mDepthMat != nullptr)
    {
        brask::Array<brask::Ref<Material>>* current = mRen->get_sharedMaterials();
        // The renderer is left alone when its second slot already holds the drawing material,
        // which avoids making and assigning a new array.
        if (current->Length() == 2 && brask::ReferencesEqual(current->Data()[1].Get(), mat))
            return;
        auto* materials = brask::Array<brask::Ref<Material>>::New(2);
        // The depth material takes the first slot and the drawing material the second; the test
        // above relies on this order.
        materials->Data()[0] = mDepthMat.Get();
        materials->Data()[1] = mat;
        mRen->set_sharedMaterials(materials);
    }
    else if (!brask::ReferencesEqual(mRen->get_sharedMaterial(), mat))
    {
        auto* materials = brask::Array<brask::Ref<Material>>::New(1);
        materials->Data()[0] = mat;
        mRen->set_sharedMaterials(materials);
    }
}

void UIDrawCall::OnWillRenderObject()
{
    if (mReset)
    {
        // UpdateMaterials runs before the clip values are applied, because it can make, refill or
        // destroy the clipped material they go to.
        mReset = false;
        UpdateMaterials();
    }
    if (mClippedMat != nullptr)
    {
        const Vector4 r = mClipRange;
        if (mClipValuesSet && r.x == mClipRangeSet.x && r.y == mClipRangeSet.y && r.z == mClipRangeSet.z &&
            r.w == mClipRangeSet.w && mClipSoft.x == mClipSoftSet.x && mClipSoft.y == mClipSoftSet.y)
            return;
        mClipValuesSet = true;
        mClipRangeSet = r;
        mClipSoftSet = mClipSoft;
        // A position v becomes v * scale + offset, which is (v - x) / z. With x = 100 and z = 200
        // the offset is -0.5 and the scale 0.005, so -100 maps to -1 and 300 to 1. The range thus
        // holds a centre and half sizes, and z and w must not be zero.
        mClippedMat->set_mainTextureOffset(Vector2(-r.x / r.z, -r.y / r.w));
        mClippedMat->set_mainTextureScale(Vector2(1.0f / r.z, 1.0f / r.w));
        // Sharpness is the half size divided by the softness: 200 with a softness of 20 gives 10.
        // An axis whose softness is zero or less keeps 1000, which also avoids the division by
        // zero.
        Vector2 sharpness(1000.0f, 1000.0f);
        if (mClipSoft.x > 0.0f)
            sharpness.x = r.z / mClipSoft.x;
        if (mClipSoft.y > 0.0f)
            sharpness.y = r.w / mClipSoft.y;
        // Made once: a clipped panel's draw call sets it whenever its clip values change.
        static brask::Ref<brask::String> s_Sharpness = brask::String::New("_ClipSharpness");
        mClippedMat->SetVector(s_Sharpness.Get(), Vector4(sharpness.x, sharpness.y, 0.0f, 0.0f));
    }
}

void UIDrawCall::OnDestroy()
{
    // The meshes and the clipped and depth materials are made by this class, so it destroys them.
    // The shared material is handed in through set_material and is left alone.
    ZundaTools::DestroyImmediate(mMesh0.Get());
    ZundaTools::DestroyImmediate(mMesh1.Get());
    ZundaTools::DestroyImmediate(mClippedMat.Get());
    ZundaTools::DestroyImmediate(mDepthMat.Get());
}

void UIDrawCall::Register(brask::ClassBuilder<UIDrawCall>& c)
{
    using Self = UIDrawCall;
    // A new member that scripts must see needs an entry here. The kept arrays and the patch and
    // bounds state have none and stay native.
    c.Name("", "UIDrawCall")
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mSharedMat", &Self::mSharedMat, BRASK_FIELD_PRIVATE)
        .Field("mMesh0", &Self::mMesh0, BRASK_FIELD_PRIVATE)
        .Field("mMesh1", &Self::mMesh1, BRASK_FIELD_PRIVATE)
        .Field("mFilter", &Self::mFilter, BRASK_FIELD_PRIVATE)
        .Field("mRen", &Self::mRen, BRASK_FIELD_PRIVATE)
        .Field("mClipping", &Self::mClipping, BRASK_FIELD_PRIVATE)
        .Field("mClipRange", &Self::mClipRange, BRASK_FIELD_PRIVATE)
        .Field("mClipSoft", &Self::mClipSoft, BRASK_FIELD_PRIVATE)
        .Field("mClippedMat", &Self::mClippedMat, BRASK_FIELD_PRIVATE)
        .Field("mDepthMat", &Self::mDepthMat, BRASK_FIELD_PRIVATE)
        .Field("mIndices", &Self::mIndices, BRASK_FIELD_PRIVATE)
        .Field("mDepthPass", &Self::mDepthPass, BRASK_FIELD_PRIVATE)
        .Field("mReset", &Self::mReset, BRASK_FIELD_PRIVATE)
        .Field("mEven", &Self::mEven, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_triangles", &Self::get_triangles)
        .Method("get_isClipped", &Self::get_isClipped)
        .Method("OnWillRenderObject", &Self::OnWillRenderObject)
        .Method("OnDestroy", &Self::OnDestroy);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIDrawCallClasses()
{
    brask::ClassOf<UIDrawCall>();
}
} // namespace zunda
