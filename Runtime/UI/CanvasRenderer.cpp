// The canvas renderer (an element's geometry, colour and material, copied into its canvas's
// instructions when the canvas manager synchronises it), the canvas group, and the materials the
// canvas draws with by default and for stencil masks.
#include <algorithm>
#include <cstring>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"

// Setters and message handlers here do not touch the canvas's instructions directly. They record
// what changed as bits in m_PendingSync and list the renderer with the canvas manager, and
// SyncDirtyElements later copies the pending parts into the element instruction and, for a mask,
// the closing one. Changes that affect hierarchy or order instead set orderChanged on the canvas
// data, and AttachToCanvas then marks kSyncAll for a renderer it attaches. A canvas group has no
// link to the renderers: it broadcasts a message, and they respond by marking their inherited
// alpha.
IMPLEMENT_CLASS_HAS_INIT(CanvasGroup)
IMPLEMENT_OBJECT_SERIALIZE(CanvasGroup)
IMPLEMENT_CLASS_HAS_INIT(CanvasRenderer)

template <class TransferFunction> void CanvasGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Alpha, "m_Alpha", 2048);
    transfer.Transfer(m_Interactable, "m_Interactable", 2048);
    transfer.Transfer(m_BlocksRaycasts, "m_BlocksRaycasts", 2048);
    transfer.Transfer(m_IgnoreParentGroups, "m_IgnoreParentGroups", 2048);
    // The three flags before this are written one after another, so the stream is aligned again
    // for whatever follows them.
    transfer.Align();
}

namespace
{
Transform* TransformOf(const Component& c)
{
    GameObject* go = c.GetGameObjectPtr();
    return go != nullptr ? go->GetTransformPtr() : nullptr;
}

// The search starts at the component's own object, so a canvas beside the renderer wins over one
// on a parent. Null means that there is no canvas up to the root.
Canvas* NearestCanvas(const Component& c)
{
    for (Transform* t = TransformOf(c); t != nullptr; t = t->GetParent())
        if (GameObject* go = t->GetGameObjectPtr())
            if (Canvas* canvas = go->QueryComponent<Canvas>())
                return canvas;
    return nullptr;
}

// The payload is read as an int, which matches the ClassID_int given when the handler is
// registered in InitializeClass. The two must change together.
void HandleRendererTransformChanged(void* receiver, int, MessageData& data)
{
    static_cast<CanvasRenderer*>(receiver)->OnTransformChanged(data.GetData<int>());
}

void HandleCanvasGroupChanged(void* receiver, int, MessageData&)
{
    static_cast<CanvasRenderer*>(receiver)->OnCanvasGroupChanged();
}

void HandleTransformParentChanged(void* receiver, int, MessageData&)
{
    static_cast<CanvasGroup*>(receiver)->SendCanvasGroupChanged();
}

// Sets the order-changed flag of `canvas` and of its parents up to the first whose instruction
// list is not empty.
void MarkOrderChangedUpwards(Canvas* canvas)
{
    for (Canvas* c = canvas; c != nullptr; c = c->GetParentCanvas())
    {
        c->GetCanvasData().orderChanged = true;
        if (!c->GetCanvasData().instructions.empty())
            break;
    }
}
} // namespace

// ---- Canvas group -------------------------------------------------------------------------------
CanvasGroup::CanvasGroup(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Alpha(1.0F), m_Interactable(true), m_BlocksRaycasts(true), m_IgnoreParentGroups(false)
{
}

// A new parent can put the group under other groups, which changes the alpha inherited below it,
// so a move is announced like a change to the group itself.
void CanvasGroup::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(CanvasGroup), kTransformParentChanged, &HandleTransformParentChanged, 0);
}

// An inactive group, or one without a game object, sends nothing. Receiving renderers mark only
// their alpha for recalculation; the message carries no value.
void CanvasGroup::SendCanvasGroupChanged()
{
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActive())
        return;
    MessageData data;
    go->GetTransformPtr()->BroadcastMessageAny(kCanvasGroupChanged, data);
}

void CanvasGroup::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The message is skipped only when both flags are set in the mode. With one of them, or
    // neither, it is sent.
    if ((mode & (kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad)) !=
        (kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad))
        SendCanvasGroupChanged();
}

// Keeps alpha within 0 to 1 whatever was loaded: 1.7 becomes 1 and -0.2 becomes 0.
void CanvasGroup::CheckConsistency()
{
    Super::CheckConsistency();
    m_Alpha = std::clamp(m_Alpha, 0.0F, 1.0F);
}

void CanvasGroup::AddToManager()
{
    SendCanvasGroupChanged();
}

void CanvasGroup::RemoveFromManager()
{
    SendCanvasGroupChanged();
}

// ---- Canvas renderer ----------------------------------------------------------------------------
CanvasRenderer::CanvasRenderer(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Color(1, 1, 1, 1), m_VertexCount(0), m_MaterialID(0), m_MaskMaterialID(0),
      m_UnmaskMaterialID(0), m_TextureID(0), m_PendingSync(0), m_IsMask(false), m_Canvas(nullptr), m_CanvasID(0),
      m_NextChangeFromCanvas(false)
{
}

// The canvas data and the manager's dirty set refer to this renderer by handle and raw pointer, so
// both links are cut before the memory goes. The mask materials belong to the renderer and are
// destroyed with it.
CanvasRenderer::~CanvasRenderer()
{
    UI::RemoveCanvasRendererFromCanvas(m_ElementHandle);
    UI::RemoveCanvasRendererFromCanvas(m_ClosingHandle);
    CleanupMaskMaterials();
    UI::GetCanvasManager().RemoveDirtyRenderer(LiveCanvas(), this);
}

void CanvasRenderer::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(CanvasRenderer), kTransformChanged, &HandleRendererTransformChanged,
                                       ClassID_int);
    GameObject::RegisterMessageHandler(ClassID(CanvasRenderer), kCanvasGroupChanged, &HandleCanvasGroupChanged, 0);
}

// The instance ID is stored beside the pointer so that LiveCanvas can later tell whether the
// canvas still exists without dereferencing the pointer. Setting m_Canvas elsewhere would break
// that check.
void CanvasRenderer::SetOwnCanvas(Canvas* canvas)
{
    m_Canvas = canvas;
    m_CanvasID = canvas != nullptr ? canvas->GetInstanceID() : 0;
}

Canvas* CanvasRenderer::LiveCanvas()
{
    // A canvas destroyed while this renderer lives (its component alone removed) is forgotten.
    if (m_Canvas != nullptr && Object::IDToPointer(m_CanvasID) != m_Canvas)
        SetOwnCanvas(nullptr);
    return m_Canvas;
}

// Bits accumulate until the next successful synchronisation, so several changes are copied in one
// pass. Without a live canvas the manager lists nothing, but the bits are still kept.
void CanvasRenderer::MarkDirty(uint16_t bits)
{
    m_PendingSync |= bits;
    UI::GetCanvasManager().AddDirtyRenderer(LiveCanvas(), this);
}

// Leaves both IDs at 0 when the base material does not exist. Existing mask materials must be
// cleaned up first, because their IDs are overwritten here and nothing else would destroy them.
void CanvasRenderer::CreateMaskMaterials()
{
    auto* base = dynamic_pptr_cast<Material*>(Object::IDToPointer(m_MaterialID));
    if (base == nullptr)
        return;
    Material* mask = nullptr;
    Material* unmask = nullptr;
    UI::MakeMaskMaterials(*base, mask, unmask);
    m_MaskMaterialID = mask->GetInstanceID();
    m_UnmaskMaterialID = unmask->GetInstanceID();
}

// Works through IDs, so a material that has already been destroyed elsewhere merely has its ID
// reset. Calling it twice does no harm, since the IDs are 0 after the first call.
void CanvasRenderer::CleanupMaskMaterials()
{
    for (int* id : {&m_MaskMaterialID, &m_UnmaskMaterialID})
    {
        if (auto* material = dynamic_pptr_cast<Material*>(Object::IDToPointer(*id)))
            DestroySingleObject(material);
        *id = 0;
    }
}

void CanvasRenderer::SetVertices(const void* vertices, int count)
{
    // A negative count uploads nothing.
    if (count < 0 || vertices == nullptr)
        count = 0;
    // With an unchanged count the buffer is refilled in place, so the vertex pointer held by the
    // instructions stays valid. A different count replaces the buffer, and the instructions hold
    // the old address until kSyncVertices is handled.
    if (count != m_VertexCount)
    {
        std::vector<UI::UIVertex>().swap(m_Vertices);
        m_Vertices.resize(static_cast<size_t>(count));
        m_VertexCount = count;
    }
    if (count > 0)
        std::memcpy(static_cast<void*>(m_Vertices.data()), vertices, static_cast<size_t>(count) * kVertexSize);
    MarkDirty(kSyncGeometryChanged | kSyncVertices | kSyncBounds | kSyncRect);
}

void CanvasRenderer::SetColor(const ColorRGBAf& color)
{
    if (!(color == m_Color))
        m_Color = color;
    // The same colour marks the renderer too: the canvas rebuilds in every case.
    MarkDirty(kSyncGeometryChanged | kSyncColor);
}

// Compares IDs, with 0 for null, and unlike SetColor marks nothing if neither has changed. A new
// texture alone leaves the mask materials as they are, since they are made from the material only.
void CanvasRenderer::SetMaterial(Object* material, Object* texture)
{
    const int materialID = material != nullptr ? material->GetInstanceID() : 0;
    const int textureID = texture != nullptr ? texture->GetInstanceID() : 0;
    const bool materialChanged = materialID != m_MaterialID;
    if (materialChanged)
    {
        // The new ID has to be stored before CreateMaskMaterials, which looks up its base material
        // through it.
        m_MaterialID = materialID;
        CleanupMaskMaterials();
        if (m_IsMask)
            CreateMaskMaterials();
    }
    const bool textureChanged = textureID != m_TextureID;
    m_TextureID = textureID;
    if (materialChanged || textureChanged)
        MarkDirty(kSyncGeometryChanged | kSyncMaterial);
}

void CanvasRenderer::SetIsMask(bool mask)
{
    if (mask == m_IsMask)
        return;
    m_IsMask = mask;
    if (mask)
        CreateMaskMaterials();
    else
        CleanupMaskMaterials();
    // Becoming or leaving a mask changes the instruction list (a closing instruction).
    OnTransformChanged(TransformChangeFlags::SiblingOrder);
    MarkDirty(kSyncGeometryChanged | kSyncMaterial);
}

void CanvasRenderer::Clear()
{
    // Swapping with an empty vector releases the storage, whereas clear() would keep the capacity.
    std::vector<UI::UIVertex>().swap(m_Vertices);
    m_VertexCount = 0;
    m_Color = ColorRGBAf(1, 1, 1, 1);
    if (m_MaterialID != 0)
    {
        m_MaterialID = 0;
        CleanupMaskMaterials();
    }
    m_TextureID = 0;
    // kSyncWhileInactive lets SyncDirtyElements copy the emptied state even when the game object
    // is inactive, a case in which it otherwise returns early.
    MarkDirty(kSyncGeometryChanged | kSyncWhileInactive | kSyncColor | kSyncVertices | kSyncMaterial | kSyncBounds |
              kSyncRect);
}

// Returns the canvas that the hierarchy gives for this renderer. If that is not the canvas passed
// in, no handle is attached, and the caller can tell by comparing the result. The mode selects
// which of the two handles is attached.
Canvas* CanvasRenderer::AttachToCanvas(Canvas* canvas, int mode)
{
    Canvas* own = NearestCanvas(*this);
    if (own != LiveCanvas())
    {
        // The dirty set is keyed by canvas, so the renderer has to leave the old canvas's set
        // before the stored canvas is replaced.
        UI::GetCanvasManager().RemoveDirtyRenderer(LiveCanvas(), this);
        SetOwnCanvas(own);
    }
    if (own != canvas)
        return own;
    UI::AddCanvasRendererToCanvas(mode == kAttachClosing ? m_ClosingHandle : m_ElementHandle, canvas->GetCanvasData());
    MarkDirty(kSyncAll);
    return own;
}

// Run when the parent changes. Both the canvas now above the renderer and the one its element is
// still attached to need their order flag set: the first to take the renderer in, the second to
// let it go.
void CanvasRenderer::FindCanvasAndMarkOrderChanged()
{
    UI::GetCanvasManager().RemoveDirtyRenderer(LiveCanvas(), this);
    SetOwnCanvas(NearestCanvas(*this));
    if (m_Canvas != nullptr)
    {
        m_Canvas->GetCanvasData().orderChanged = true;
        if (m_ElementHandle.IsAttached() && m_ElementHandle.data != &m_Canvas->GetCanvasData())
            m_ElementHandle.data->orderChanged = true;
        MarkOrderChangedUpwards(m_Canvas);
    }
    else if (m_ElementHandle.IsAttached())
        m_ElementHandle.data->orderChanged = true;
}

void CanvasRenderer::SyncDirtyElements()
{
    // The early returns keep the pending bits, while UpdateDirtyRenderers empties the dirty set
    // afterwards. The bits then wait until another MarkDirty lists the renderer again.
    if (m_PendingSync == 0 || (!m_ElementHandle.IsAttached() && !m_ClosingHandle.IsAttached()))
        return;
    GameObject* go = GetGameObjectPtr();
    if ((go == nullptr || !go->IsActive()) && (m_PendingSync & kSyncWhileInactive) == 0)
        return;
    UI::UIInstruction* element = m_ElementHandle.Instruction();
    UI::UIInstruction* closing = m_ClosingHandle.Instruction();
    const uint16_t bits = m_PendingSync;
    const bool geometryChanged = (bits & kSyncGeometryChanged) != 0;
    // New vertices alone (a caret blinking) are listed for the canvas to refill its batches with,
    // which it may do without rebuilding them.
    const bool verticesOnly = element != nullptr && closing == nullptr && (bits & kSyncVertices) != 0 &&
                              (bits & ~(kSyncGeometryChanged | kSyncVertices | kSyncBounds | kSyncRect)) == 0;
    bool verticesCopied = false;
    // Each copy marks the batches of the instruction's canvas stale, but a transform or rectangle
    // copy only when the geometry changed.
    auto copied = [&](bool always) {
        if (!always && !geometryChanged)
            return;
        if (verticesOnly)
        {
            verticesCopied = true;
            return;
        }
        if (element != nullptr)
            m_ElementHandle.data->instructionsChanged = true;
        if (closing != nullptr)
            m_ClosingHandle.data->instructionsChanged = true;
    };
    auto each = [&](auto&& f) {
        if (element != nullptr)
            f(*element, false);
        if (closing != nullptr)
            f(*closing, true);
    };
    Transform* transform = TransformOf(*this);
    // The closing instruction takes the element's index as its key, so the pair can be matched: an
    // element at index 4 gives both a key of 4, wherever the closing one stands. Without an
    // attached element the key is -1.
    if (bits & kSyncOrderKey)
    {
        if (element != nullptr)
            element->orderKey = m_ElementHandle.instructionIndex;
        if (closing != nullptr)
            closing->orderKey = m_ElementHandle.IsAttached() ? m_ElementHandle.instructionIndex : -1;
        copied(true);
    }
    // The matrix is relative to the canvas whose data holds the instruction, so each handle uses
    // its own worldToLocal.
    if ((bits & kSyncTransform) && transform != nullptr)
    {
        each([&](UI::UIInstruction& in, bool isClosing) {
            UI::CanvasData* data = isClosing ? m_ClosingHandle.data : m_ElementHandle.data;
            MultiplyMatrices3x4(data->worldToLocal, transform->GetLocalToWorldMatrix(), in.transform);
        });
        copied(false);
    }
    // The instructions borrow the renderer's buffer rather than copying it, so any change to
    // m_Vertices must be followed by this step before they are used.
    if (bits & kSyncVertices)
    {
        each([&](UI::UIInstruction& in, bool) {
            in.vertices = m_Vertices.empty() ? nullptr : m_Vertices.data();
            in.vertexCount = m_VertexCount;
        });
        copied(true);
    }
    if (bits & kSyncBounds)
    {
        // With no vertices the bounds stay inverted, from plus to minus infinity. CanvasRectOf
        // recognises this and returns an empty rectangle.
        Vector3f lo(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::infinity());
        Vector3f hi = -lo;
        for (const UI::UIVertex& v : m_Vertices)
        {
            lo = Min(lo, v.position);
            hi = Max(hi, v.position);
        }
        each([&](UI::UIInstruction& in, bool) {
            in.boundsMin = lo;
            in.boundsMax = hi;
        });
        copied(true);
    }
    // Must follow the transform and bounds steps, because the rectangle is computed from the
    // values they have just written to the instruction.
    if (bits & kSyncRect)
    {
        each([&](UI::UIInstruction& in, bool) {
            in.canvasRect = UI::CanvasRectOf(in.transform, in.boundsMin, in.boundsMax);
        });
        copied(false);
    }
    // Must come before the material step, which picks the material by the mask mode stored in the
    // instruction.
    if (bits & kSyncMaskMode)
    {
        if (element != nullptr)
            element->maskMode = m_IsMask ? UI::kMaskOpen : UI::kMaskNone;
        if (closing != nullptr)
            closing->maskMode = UI::kMaskClose;
        copied(true);
    }
    if (bits & kSyncColor)
    {
        each([&](UI::UIInstruction& in, bool) { in.color = m_Color; });
        copied(true);
    }
    // The alpha is worked out once, from the renderer's transform up towards its canvas, starting
    // at 1, and is then shared by both instructions.
    if (bits & kSyncAlpha)
    {
        Canvas* canvas = LiveCanvas();
        const float alpha =
            UI::CalculateNestedAlpha(transform, canvas != nullptr ? TransformOf(*canvas) : nullptr, 1.0F);
        each([&](UI::UIInstruction& in, bool) { in.inheritedAlpha = alpha; });
        copied(true);
    }
    // An opening mask draws with the mask material, the closing instruction with the unmask
    // material, and an ordinary element with the material that was set.
    if (bits & kSyncMaterial)
    {
        each([&](UI::UIInstruction& in, bool) {
            in.material = in.maskMode == UI::kMaskClose  ? m_UnmaskMaterialID
                          : in.maskMode == UI::kMaskOpen ? m_MaskMaterialID
                                                         : m_MaterialID;
            in.texture = m_TextureID;
        });
        copied(true);
    }
    if (verticesCopied)
    {
        // Listed once, however often the vertices change before the canvas next draws.
        std::vector<int32_t>& listed = m_ElementHandle.data->vertexChanges;
        if (std::find(listed.begin(), listed.end(), m_ElementHandle.instructionIndex) == listed.end())
            listed.push_back(m_ElementHandle.instructionIndex);
    }
    m_PendingSync = 0;
}

void CanvasRenderer::OnTransformChanged(int mask)
{
    // The flag covers one change only and is reset here even if the shortcut below is not taken.
    if (m_NextChangeFromCanvas)
    {
        m_NextChangeFromCanvas = false;
        // LiveCanvas has to be called first, since it may reset m_Canvas to null; the later uses
        // of m_Canvas rely on that check.
        const bool pixelPerfect =
            LiveCanvas() != nullptr && m_Canvas->GetRenderMode() != Canvas::kWorldSpace && m_Canvas->GetPixelPerfect();
        if ((mask & TransformChangeFlags::FromAncestor) && !pixelPerfect)
        {
            // The canvas moved as a whole: its batches stay valid.
            MarkDirty(kSyncTransform | kSyncRect);
            return;
        }
    }
    if (mask & TransformChangeFlags::Parent)
        FindCanvasAndMarkOrderChanged();
    if ((mask & TransformChangeFlags::SiblingOrder) && m_ElementHandle.IsAttached())
        m_ElementHandle.data->orderChanged = true;
    if ((mask & (TransformChangeFlags::Position | TransformChangeFlags::Rotation | TransformChangeFlags::Scale)) &&
        LiveCanvas() != nullptr && m_Canvas->GetRenderMode() != Canvas::kWorldSpace && m_Canvas->GetPixelPerfect())
    {
        // Pixel-snapped geometry is rebuilt by the script side.
        if (GameObject* go = GetGameObjectPtr())
        {
            MessageData data;
            go->SendMessageAny(kOnRectTransformDimensionsChange, data);
        }
    }
    // While the order flag is set nothing is marked, as attaching the renderer again marks
    // kSyncAll.
    if (m_ElementHandle.IsAttached() && m_ElementHandle.data->orderChanged)
        return;
    MarkDirty(kSyncGeometryChanged | kSyncTransform | kSyncRect);
}

void CanvasRenderer::OnCanvasGroupChanged()
{
    MarkDirty(kSyncGeometryChanged | kSyncAlpha);
}

void CanvasRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    GameObject* go = GetGameObjectPtr();
    // Applies to an active renderer that is not yet attached and was not loaded from disk. Its
    // canvas is looked up and flagged so that the renderer can be taken into the order.
    if (go != nullptr && go->IsActive() && !m_ElementHandle.IsAttached() && (mode & kDidLoadFromDisk) == 0)
    {
        SetOwnCanvas(NearestCanvas(*this));
        if (m_Canvas != nullptr)
            MarkOrderChangedUpwards(m_Canvas);
    }
}

void CanvasRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_ElementHandle.IsAttached())
        m_ElementHandle.data->orderChanged = true;
}

// ---- Default and mask materials -----------------------------------------------------------------
namespace
{
Material* gDefaultUIMaterial = nullptr;
Material* gDefaultUITextMaterial = nullptr;

// The material is made on the first request and kept in the slot. If the mapper or shader is
// unavailable the slot stays null, so a later call tries again.
Material* DefaultMaterial(Material*& slot, const char* shaderName, const char* materialName)
{
    if (slot != nullptr)
        return slot;
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader(shaderName) : nullptr;
    if (shader == nullptr)
        return nullptr;
    slot = Material::CreateMaterial(*shader, kHideAndDontSave);
    slot->SetName(materialName);
    return slot;
}
} // namespace

namespace UI
{
Material* GetDefaultUIMaterial()
{
    return DefaultMaterial(gDefaultUIMaterial, "UI/Default", "Default UI Material");
}

Material* GetDefaultUITextMaterial()
{
    return DefaultMaterial(gDefaultUITextMaterial, "UI/Default Font", "Default Text Material");
}

// Clearing the slots after destruction matters, because DefaultMaterial returns any non-null slot
// without checking it.
void ResetDefaultUIMaterialsForTests()
{
    for (Material** slot : {&gDefaultUIMaterial, &gDefaultUITextMaterial})
    {
        if (*slot != nullptr)
            DestroySingleObject(*slot);
        *slot = nullptr;
    }
}

// Creates two new materials that the caller has to destroy; the base is left unchanged.
void MakeMaskMaterials(Material& base, Material*& mask, Material*& unmask)
{
    const Fennic::FastPropertyName stencil("_Stencil"), op("_StencilOp"), readMask("_StencilReadMask"),
        writeMask("_StencilWriteMask");
    const bool hasStencil = base.HasProperty(stencil);
    const int s = hasStencil ? static_cast<int>(base.GetFloat(stencil)) : 0;
    // Adds the lowest clear bit to the stencil value. For s = 1, both is 3 and next is 2: the mask
    // material reads with 1 and writes with 2, while the unmask material reads with 3 and writes
    // with 2. For s = 0, both and next are 1.
    const float both = static_cast<float>(s | (s + 1));
    const float next = static_cast<float>(s + 1);

    mask = Material::CreateMaterial(base, kHideAndDontSave);
    if (base.HasProperty(op))
        mask->SetFloat(op, 2.0F);
    if (hasStencil && base.HasProperty(readMask))
        mask->SetFloat(readMask, static_cast<float>(s));
    if (hasStencil && base.HasProperty(writeMask))
        mask->SetFloat(writeMask, next);
    if (hasStencil)
        mask->SetFloat(stencil, both);

    unmask = Material::CreateMaterial(base, kHideAndDontSave);
    unmask->SetFloat(op, 1.0F);
    unmask->SetFloat(Fennic::FastPropertyName("_ColorMask"), 0.0F);
    if (hasStencil && base.HasProperty(readMask))
        unmask->SetFloat(readMask, both);
    if (hasStencil && base.HasProperty(writeMask))
        unmask->SetFloat(writeMask, next);
    if (hasStencil)
        unmask->SetFloat(stencil, both);
}

Rectf CanvasRectOf(const Matrix4x4f& transform, const Vector3f& boundsMin, const Vector3f& boundsMax)
{
    // Written as a negated test so that NaN bounds are rejected along with inverted ones.
    if (!(boundsMin.x <= boundsMax.x && boundsMin.y <= boundsMax.y && boundsMin.z <= boundsMax.z))
        return Rectf();
    // The box is given as centre and half size. Bounds from (0, 0, 0) to (100, 50, 0) give centre
    // (50, 25, 0) and extent (50, 25, 0); moved by (10, 20, 0), the result is x 10, y 20, width
    // 100, height 50. Depth is dropped.
    AABB box((boundsMin + boundsMax) * 0.5F, (boundsMax - boundsMin) * 0.5F);
    AABB out;
    TransformAABBSlow(box, transform, out);
    const Vector3f lo = out.GetCenter() - out.GetExtent();
    const Vector3f hi = out.GetCenter() + out.GetExtent();
    return Rectf(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}
} // namespace UI
