/*
 * Lays a text out through the text-mesh cache and turns the result into a mesh of the component's
 * own. ApplyToMesh does the work: it fetches the cached layout, builds one matrix from offset,
 * alignment and character size, and copies the transformed geometry into the mesh that GetMesh
 * keeps by id. Waking up and added components lead to SetupMeshRenderer, which hands that mesh to
 * the renderer. The setters only store values, so a change shows after the next ApplyToMesh.
 */
#include "Runtime/Filters/Misc/TextMesh.h"

#include <vector>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/UTF8.h"

IMPLEMENT_CLASS_HAS_INIT(TextMesh)
IMPLEMENT_OBJECT_SERIALIZE(TextMesh)

namespace
{
// The awake mode a mesh made from code wakes with.
constexpr AwakeFromLoadMode kMeshAwakeMode = static_cast<AwakeFromLoadMode>(4);

// Runs when a component is added to the game object, so a MeshRenderer that arrives after the text
// still receives the mesh.
void HandleDidAddComponent(void* receiver, int, MessageData&)
{
    static_cast<TextMesh*>(receiver)->SetupMeshRenderer();
}

MeshRenderer* RendererOf(const GameObject& go)
{
    return static_cast<MeshRenderer*>(go.QueryComponentExactTypeImplementation(ClassID(MeshRenderer)));
}
} // namespace

TextMesh::TextMesh(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

TextMesh::~TextMesh()
{
    if (Object* mesh = Object::IDToPointer(m_MeshID))
        DestroySingleObject(mesh);
}

void TextMesh::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(TextMesh), kDidAddComponent, &HandleDidAddComponent, 0);
}

// The order of the fields and the Align calls fix the stored layout, so moving one breaks the
// reading of existing data. The mesh id is not stored; the mesh is built anew after loading.
template <class TransferFunction> void TextMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text");
    transfer.Align();
    transfer.Transfer(m_OffsetZ, "m_OffsetZ");
    transfer.Transfer(m_CharacterSize, "m_CharacterSize");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_RichText, "m_RichText");
    transfer.Align();
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Color, "m_Color");
}

void TextMesh::Reset()
{
    Super::Reset();
    m_Text.clear();
    m_OffsetZ = 0.0F;
    m_CharacterSize = 1.0F;
    m_LineSpacing = 1.0F;
    m_Anchor = 0;
    m_Alignment = 0;
    m_TabSize = 4.0F;
    m_FontSize = 0;
    m_FontStyle = 0;
    m_RichText = true;
    m_Font = PPtr<Font>();
    m_Color = ColorRGBA32(255, 255, 255, 255);
}

void TextMesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (!IsActive())
        return;
    SetupMeshRenderer();
    ApplyToMesh();
}

Mesh* TextMesh::GetMesh()
{
    // A mesh destroyed elsewhere no longer resolves, and a new one then takes its place under a
    // new id.
    if (auto* mesh = static_cast<Mesh*>(Object::IDToPointer(m_MeshID)))
        return mesh;
    auto* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh), 0, kMemBaseObject));
    mesh->Reset();
    mesh->AwakeFromLoad(kMeshAwakeMode);
    mesh->SetHideFlags(kHideAndDontSave);
    m_MeshID = mesh->GetInstanceID();
    return mesh;
}

Font* TextMesh::GetFont() const
{
    if (Font* font = m_Font.Resolve())
        return font;
    return TextMeshGenerator2::GetBuiltinFont();
}

void TextMesh::SetupMeshRenderer()
{
    if (!IsActive())
        return;
    if (MeshRenderer* renderer = RendererOf(GetGameObject()))
        renderer->SetSharedMesh(GetMesh());
}

void TextMesh::ApplyToMesh()
{
    Mesh* mesh = GetMesh();
    std::u16string text;
    ConvertUTF8toUTF16(m_Text, text);
    Font* font = GetFont();
    TextMeshGenerator2& entry =
        TextMeshGenerator2::Get(text, font, m_Anchor, m_Alignment, 0.0F, m_TabSize, m_LineSpacing, m_RichText, false,
                                m_Color, m_FontSize, m_FontStyle);
    const float w = entry.GetBounds().width;
    const float h = entry.GetBounds().height;
    const Vector2f offset = entry.GetTextOffset(Rectf(0.0F, 0.0F, -w, 2.0F * h));

    const float s = m_CharacterSize * (font != nullptr ? font->GetPixelScale() : 1.0F);
    float ox = offset.x;
    // Alignment 1 shifts by half the layout's width and 2 by all of it: with w = 40, by 20 and by
    // 40.
    if (m_Alignment == 1)
        ox += w * 0.5F;
    else if (m_Alignment == 2)
        ox += w;
    // The product scales first and then moves, so the x and y offsets are multiplied by s here,
    // while m_OffsetZ stays in object units. The negative y scale flips the layout to y up. With s
    // = 0.1 and ox = -20, a vertex at x = 30 ends at 3 - 2 = 1.
    Matrix4x4f translate;
    translate.SetTranslate(Vector3f(ox * s, offset.y * s, m_OffsetZ));
    Matrix4x4f scale;
    scale.SetScale(Vector3f(s, -s, s));
    Matrix4x4f matrix = translate;
    matrix *= scale;

    if (const Mesh* source = entry.GetMesh())
    {
        mesh->CopyTransformed(*source, matrix);
        AABB box;
        TransformAABB(source->GetBounds(), matrix, box);
        mesh->SetBounds(box);
    }
    // An inactive object gets its geometry rebuilt but not handed over; SetupMeshRenderer does
    // that once the object is active.
    if (IsActive())
        if (MeshRenderer* renderer = RendererOf(GetGameObject()))
            renderer->SetSharedMesh(mesh);
}

void TextMesh::ApplyToAllMeshes()
{
    std::vector<Object*> meshes;
    Object::FindObjectsOfType(ClassID(TextMesh), &meshes);
    for (Object* object : meshes)
        static_cast<TextMesh*>(object)->ApplyToMesh();
}
