#pragma once
// UIDrawCall: one panel's batch of one material, on a game object of its own. It owns two meshes
// written alternately, the mesh filter and renderer, the material copy with the clipping shader and
// the depth-only material; the panel hands it the concatenated quads of all visible widgets of
// its material and the clip rectangle.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "zunda/BetterList.h"

namespace KestoEngine
{
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UIDrawCall : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIDrawCall, KestoEngine::ZedaDurerurod)
public:
    using Vector2 = KestoEngine::Vector2;
    using Vector3 = KestoEngine::Vector3;
    using Vector4 = KestoEngine::Vector4;
    using Color32 = KestoEngine::Color32;
    using Material = KestoEngine::Material;

    enum class Clipping : int32_t
    {
        None = 0,
        HardClip = 1,
        AlphaClip = 2,
        SoftClip = 3,
        XOR_Alpha = 4,
    };

    // A batch of this many vertices or more is refused.
    static constexpr int32_t kVertexLimit = 65000;

    brask::Ref<KestoEngine::Transform> mTrans;
    brask::Ref<Material> mSharedMat;
    brask::Ref<KestoEngine::Mesh> mMesh0;
    brask::Ref<KestoEngine::Mesh> mMesh1;
    brask::Ref<KestoEngine::MeshFilter> mFilter;
    brask::Ref<KestoEngine::MeshRenderer> mRen;
    Clipping mClipping;
    Vector4 mClipRange;
    Vector2 mClipSoft;
    brask::Ref<Material> mClippedMat;
    brask::Ref<Material> mDepthMat;
    brask::Ref<brask::Array<int32_t>> mIndices;
    bool mDepthPass;
    bool mReset;
    bool mEven;
    // The change stamps of the owning panel's transform and of this object's transform when the
    // panel last placed it; 0 before it first did (not script fields).
    uint32_t mPlacedPanelStamp;
    uint32_t mPlacedStamp;
    // The count of transform changes when mPlacedStamp was last found to be this transform's: while
    // it holds, it still is (not a script field).
    uint32_t mPlacedAt;
    // The arrays the meshes were last given, one per stream: a batch rebuilt (a widget that moves
    // or fades) copies into them instead of trimming the panel's lists, which would make them grow
    // again on the next fill. The normals and tangents are kept at the batch's vertex count (not
    // script fields; the collector scans the object whole).
    brask::Ref<brask::Array<Vector3>> mVertsOut;
    brask::Ref<brask::Array<Vector3>> mNormsOut;
    brask::Ref<brask::Array<Vector4>> mTansOut;
    brask::Ref<brask::Array<Vector2>> mUvsOut;
    brask::Ref<brask::Array<Color32>> mColsOut;
    // The vertices of the last Set in use at the head of the position, uv and colour arrays above,
    // and the indices of its quads at the head of mIndices: the arrays keep their room when the
    // batch's vertex count falls, and are made anew only to grow, so that a batch whose count
    // changes (a widget shown and hidden, a label given another text) leaves nothing for the
    // collector (not script fields).
    int32_t mCount;
    int32_t mIndexCount;
    // Colours written into mColsOut since the mesh last took them, and whether a widget's geometry
    // was written into the streams (any of them) since the last Set (not script fields).
    bool mColorsPatched;
    bool mGeometryPatched;
    // Which of the out arrays each mesh of the pair (mMesh0, mMesh1) holds as they stand now, in
    // kHolds bits: a patch clears the bit of the stream it changed in both, a write sets it in the
    // mesh written. A flip-book's next frame of the same size changes the uvs alone, so the mesh it
    // goes to writes them and keeps its positions, and with them its bounds (not script fields).
    uint8_t mMeshHolds[2];
    // The vertices [begin, end) outside which each mesh of the pair holds every stream the out
    // arrays hold: the patches since the mesh was last written fall inside. A mesh that keeps its
    // vertex count is given only those vertices of the streams it does not hold (not script
    // fields).
    int32_t mStaleBegin[2];
    int32_t mStaleEnd[2];
    enum : uint8_t
    {
        kHoldsPositions = 1,
        kHoldsUvs = 2,
        kHoldsColors = 4,
        kHoldsAll = kHoldsPositions | kHoldsUvs | kHoldsColors,
    };
    // The clip range and softness the clipped material was last given, and whether it holds them:
    // a panel standing still draws with the same values every frame, and the material keeps them
    // until it is made again or takes the shared material's properties (not script fields).
    Vector4 mClipRangeSet;
    Vector2 mClipSoftSet;
    bool mClipValuesSet;

    // The extremes of mVertsOut's positions outside [mKeptBegin, mKeptEnd) while mKeptValid, and
    // the positions patched since a mesh was last bounded, [mMovedBegin, mMovedEnd): a mesh given
    // patched positions is bounded by the kept extremes and those of the kept range alone, the
    // kept extremes taken again when a patch falls outside it (not script fields).
    Vector3 mKeptMin;
    Vector3 mKeptMax;
    int32_t mKeptBegin;
    int32_t mKeptEnd;
    bool mKeptValid;
    int32_t mMovedBegin;
    int32_t mMovedEnd;
    // A box in the draw call's space that holds every position it has drawn since it was last
    // filled: the filled positions' extremes, widened by every patch that moved them (so it may be
    // larger than the positions are now, never smaller), while mReachValid. A screen cover holds a
    // draw call back by it (UIPanel::SetScreenCover); mHeldBack while it does (not script fields).
    Vector3 mReachMin;
    Vector3 mReachMax;
    bool mReachValid;
    bool mHeldBack;
    // Raised whenever the box above changes; with the cover's view count and the transform's
    // placing stamp it keys the last decision on this draw call, so a still batch under a still
    // cover is not measured again (not script fields).
    uint32_t mReachRevision;
    uint32_t mCoverViewChecked;
    uint32_t mCoverReachChecked;
    uint32_t mCoverPlaceChecked;
    bool mCoverBehind;

    void Ctor();
    // Gives the mesh holding mVertsOut's positions their bounds (see mKeptValid).
    void BoundPatched(KestoEngine::Mesh* mesh);
    // Widens both meshes' stale vertices by [offset, offset + count).
    void MarkStale(int32_t offset, int32_t count);
    // Gives the mesh of the pair `index` the streams of the out arrays it does not hold; with
    // `whole` (a mesh just cleared or made) every vertex of them, else the stale vertices alone.
    void WriteStale(KestoEngine::Mesh* mesh, int index, bool whole);

    bool get_depthPass() { return mDepthPass; }
    void set_depthPass(bool value);
    Clipping get_clipping() { return mClipping; }
    void set_clipping(Clipping value);
    Vector4 get_clipRange() { return mClipRange; }
    void set_clipRange(Vector4 value) { mClipRange = value; }
    Vector2 get_clipSoftness() { return mClipSoft; }
    void set_clipSoftness(Vector2 value) { mClipSoft = value; }
    Material* get_material() { return mSharedMat.Get(); }
    void set_material(Material* value) { mSharedMat = value; }
    KestoEngine::Transform* get_cachedTransform();
    // Two triangles per four vertices of the mesh written last; 0 without one.
    int32_t get_triangles();
    bool get_isClipped();

    // Uploads a batch: four vertices per quad, as many uvs and colours; norms and tans may be null.
    void Set(BetterList<Vector3>* verts, BetterList<Vector3>* norms, BetterList<Vector4>* tans,
             BetterList<Vector2>* uvs, BetterList<Color32>* cols);
    // Writes `count` colours at `offset` of the colour stream the last Set gave the mesh (for a
    // widget whose colour alone changed); the mesh takes them at CommitPatches. False when the mesh
    // does not hold that batch's vertices (the panel then refills it).
    bool PatchColors(int32_t offset, const Color32* cols, int32_t count);
    // Writes `count` vertices, uvs and colours at `offset` of the streams the last Set gave the mesh
    // (a widget whose geometry changed with as many vertices), those that differ from what is there;
    // `moved` tells whether the vertices did. CommitPatches gives them to the other mesh of the pair
    // as Set would. False, writing nothing, when the mesh does not hold that batch (the panel then
    // refills it) or the last Set gave it normals or tangents.
    bool PatchGeometry(int32_t offset, const Vector3* verts, const Vector2* uvs, const Color32* cols, int32_t count,
                       bool& moved);
    // Gives the mesh the colours patched since it last took them, once for all of them; after a
    // patched geometry the whole batch goes to the other mesh of the pair instead, as Set does.
    void CommitPatches();
    void UpdateMaterials();
    KestoEngine::Mesh* GetMesh(bool& rebuildIndices, int32_t vertexCount);

    void OnWillRenderObject();
    void OnDestroy();
};
} // namespace zunda
BRASK_ENUM(zunda::UIDrawCall::Clipping)
