/*
 * Keeps the state of one texture property and turns it into the record the device draws with.
 * Binding works out which device texture to draw, the placement setters keep a scale and offset
 * vector beside a matrix, and PrepareData joins these with the texture's UV scale. Changes also
 * travel back: a texture calls the environments in its user list, which stamp their owner sheet
 * and mark its material. Default names are looked up in the built-in values and the global sheet,
 * which the two binding functions near the end fill. The combiner decoder shares no state with the
 * rest.
 */
#include "External/fennic/Library/texenv.h"

#include <cmath> // fabsf
#include <string>

#include "External/fennic/Library/ParserTextureProperty.h"
#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/intshader.h" // GetShaderServices
#include "External/fennic/Library/properties.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/GeneratedTextures.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format

namespace Fennic
{
namespace
{
// Placements this close to the identity are stored as exactly the identity.
const float kPlacementEpsilon = 0.000001F;
} // namespace

const char* GetTextureDimensionName(int dimension)
{
    // Indexed by the dimension's value, so the names must stay in the enum's order.
    static const char* const kNames[kTexDimCount] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return dimension >= 0 && dimension < kTexDimCount ? kNames[dimension] : "unknown";
}

TexEnv::TexEnv(const ParserTextureProperty& property)
    : m_TexDim(property.dimension), m_DeclaredDim(property.dimension), m_TexGen(property.texGen)
{
    m_DefaultName.Init(property.defaultTextureName.c_str());
    if (!property.matrixName.empty())
    {
        // PrepareData reads a named matrix from a sheet without looking at its contents, so the
        // identity flag cannot stand beside a name.
        m_MatrixName.Init(property.matrixName.c_str());
        m_IdentityMatrix = false;
    }
}

TexEnv::TexEnv(const TexEnv& other)
    : m_TexDim(other.m_TexDim), m_DeclaredDim(other.m_DeclaredDim), m_TextureID(other.m_TextureID),
      m_ResolvedID(other.m_ResolvedID), m_MipBias(other.m_MipBias), m_Matrix(other.m_Matrix),
      m_MatrixName(other.m_MatrixName), m_ScaleOffset(other.m_ScaleOffset), m_IdentityMatrix(other.m_IdentityMatrix),
      m_TexGen(other.m_TexGen), m_DefaultName(other.m_DefaultName)
{
    m_UVScale[0] = other.m_UVScale[0];
    m_UVScale[1] = other.m_UVScale[1];
    // The texture pointer and list index are not copied, because the index names the other
    // environment's entry. The copy needs an entry of its own, recorded through SetTextureUser.
    if (other.m_Texture != nullptr)
        other.m_Texture->AddTexEnvUser(this);
}

TexEnv::~TexEnv()
{
    // The texture's user list points at this object, so the entry must go before the object does.
    Unregister();
}

void TexEnv::Unregister()
{
    if (m_Texture != nullptr)
        m_Texture->RemoveTexEnvUser(this, m_UserIndex);
}

void TexEnv::MarkOwnerChanged()
{
    // An environment outside a sheet, or in a sheet without a material, has nobody to mark.
    Material* owner = m_OwnerSheet != nullptr ? m_OwnerSheet->GetOwner() : nullptr;
    if (owner != nullptr && GetShaderServices().markMaterialChanged != nullptr)
        GetShaderServices().markMaterialChanged(owner);
}

void TexEnv::NoteValuesChanged()
{
    if (m_OwnerSheet != nullptr)
        m_OwnerSheet->NoteValuesChanged();
}

void TexEnv::SetTexGen(TexGenMode mode)
{
    m_TexGen = mode;
    NoteValuesChanged();
}

void TexEnv::SetDeclaredDim(TextureDimension dimension)
{
    m_DeclaredDim = dimension;
    NoteValuesChanged();
}

void TexEnv::TextureMipBiasChanged(float bias)
{
    m_MipBias = bias;
    NoteValuesChanged();
    MarkOwnerChanged();
}

void TexEnv::TextureUVScaleChanged(float x, float y)
{
    m_UVScale[0] = x;
    m_UVScale[1] = y;
    NoteValuesChanged();
    // m_ScaleOffset keeps the placement without the UV scale, so repeated changes do not pile up:
    // scale 2 with UV scale 0.5 writes 1, and a later UV scale of 1 writes 2 again.
    if (m_ScaleOffsetTarget != nullptr)
        m_ScaleOffsetTarget->Set(m_ScaleOffset.x * x, m_ScaleOffset.y * y, m_ScaleOffset.z, m_ScaleOffset.w);
    MarkOwnerChanged();
}

void TexEnv::SetTextureInfo(TextureID id, TextureDimension dimension, Texture* texture, Vector4f* scaleOffsetTarget)
{
    NoteValuesChanged();
    m_ScaleOffsetTarget = scaleOffsetTarget;
    m_TextureID = id;
    // The drawn texture is chosen once, at binding: the given id, else what the default name
    // stands for at this moment. A later change to that built-in or global texture is not seen
    // until the next binding. An invalid result is left for PrepareData to replace.
    if (id.IsValid())
        m_ResolvedID = id;
    else if (!m_DefaultName.IsValid())
        m_ResolvedID = TextureID();
    else if (m_DefaultName.IsBuiltinTexEnv() && m_DefaultName.BuiltinIndex() < kShaderTexEnvCount)
        m_ResolvedID = GetBuiltinShaderParamValues().GetTexEnvParam(m_DefaultName.BuiltinIndex()).GetResolvedID();
    else
    {
        const TexEnv* global = g_GlobalProperties != nullptr && !m_DefaultName.IsBuiltin()
                                   ? g_GlobalProperties->GetTexEnv(m_DefaultName)
                                   : nullptr;
        m_ResolvedID = global != nullptr ? global->GetResolvedID() : TextureID();
    }
    m_TexDim = dimension;
    // Neutral values come first, so an id bound without a texture object does not draw with the
    // previous texture's scale and bias.
    m_UVScale[0] = m_UVScale[1] = 1.0F;
    m_MipBias = 0.0F;
    if (texture == nullptr)
        return;

    m_UVScale[0] = texture->GetUVScaleX();
    m_UVScale[1] = texture->GetUVScaleY();
    m_MipBias = texture->GetMipBias();
    if (texture != m_Texture)
    {
        // The old entry has to go while m_Texture and m_UserIndex still name it, because
        // registering with the new texture replaces both.
        Unregister();
        texture->AddTexEnvUser(this);
    }
    if (m_DeclaredDim != kTexDimAny && m_DeclaredDim != texture->GetDimension())
        ErrorString(Format("Error assigning %s texture to %s texture property: Dimensions must match",
                           GetTextureDimensionName(texture->GetDimension()), GetTextureDimensionName(m_DeclaredDim)));
}

void TexEnv::InitFromTexture(Texture* texture, Vector4f* texelSize, int builtinVectorIndex)
{
    if (texture == nullptr)
    {
        SetTextureInfo(TextureID(), kTexDimNone, nullptr, nullptr);
        return;
    }
    // The null target drops the link to any "_ST" vector, so later UV scale changes no longer
    // write one.
    SetTextureInfo(texture->GetUnscaledTextureID(), static_cast<TextureDimension>(texture->GetDimension()), texture,
                   nullptr);
    const Vector4f size(texture->GetTexelSizeX(), texture->GetTexelSizeY(), static_cast<float>(texture->GetGLWidth()),
                        static_cast<float>(texture->GetGLHeight()));
    NoteValuesChanged();
    if (texelSize != nullptr)
        *texelSize = size;
    if (builtinVectorIndex >= 0 && builtinVectorIndex < kShaderVecCount)
        GetBuiltinShaderParamValues().SetVectorParam(builtinVectorIndex, size);
}

void TexEnv::OverrideTextureInfo(TextureID id, float uvScaleX, float uvScaleY)
{
    NoteValuesChanged();
    // Only the drawn id changes; GetTextureID still returns the id of the last binding.
    m_ResolvedID = id;
    m_MipBias = 0.0F;
    // Leaving the user list keeps the former texture from overwriting the scale and bias set here.
    Unregister();
    m_UVScale[0] = uvScaleX;
    m_UVScale[1] = uvScaleY;
    m_ScaleOffsetTarget = nullptr;
}

void TexEnv::SetPlacementPair(int component, int uElement, int vElement, float x, float y, float identity)
{
    NoteValuesChanged();
    // Both values must be close for the pair to snap: a scale of (1.0000005, 1) becomes (1, 1),
    // while (1, 2) is stored as given and clears the flag. A pair that returns to the identity
    // does not raise the flag again, since the other pair or a matrix set directly may still
    // differ; ResetToIdentityPlacement raises it.
    if (std::fabs(x - identity) < kPlacementEpsilon && std::fabs(y - identity) < kPlacementEpsilon)
        x = y = identity;
    else
        m_IdentityMatrix = false;
    m_ScaleOffset[component] = x;
    m_ScaleOffset[component + 1] = y;
    m_Matrix.m_Data[uElement] = x;
    m_Matrix.m_Data[vElement] = y;
}

void TexEnv::SetTextureScale(float x, float y)
{
    SetPlacementPair(0, 0, 5, x, y, 1.0F);
}

void TexEnv::SetTextureOffset(float x, float y)
{
    SetPlacementPair(2, 12, 13, x, y, 0.0F);
}

void TexEnv::SetTextureScaleAndOffsetIndexed(int index, float value)
{
    if (index < 0 || index > 3)
        return;
    NoteValuesChanged();
    m_ScaleOffset[index] = value;
    m_IdentityMatrix = false;
    // All four elements are rewritten although one component changed, so they agree with
    // m_ScaleOffset even after SetTextureMatrix has replaced the matrix.
    m_Matrix.m_Data[0] = m_ScaleOffset.x;
    m_Matrix.m_Data[5] = m_ScaleOffset.y;
    m_Matrix.m_Data[12] = m_ScaleOffset.z;
    m_Matrix.m_Data[13] = m_ScaleOffset.w;
}

void TexEnv::SetTextureMatrix(const Matrix4x4f& matrix)
{
    NoteValuesChanged();
    // PrepareData prefers a named matrix to m_Matrix, so a name left here would hide the new one.
    // m_ScaleOffset keeps its old values.
    m_MatrixName = FastPropertyName();
    m_Matrix = matrix;
    m_IdentityMatrix = false;
}

void TexEnv::ResetToIdentityPlacement()
{
    NoteValuesChanged();
    m_MatrixName = FastPropertyName();
    m_Matrix = Matrix4x4f::identity;
    m_ScaleOffset = Vector4f(1.0F, 1.0F, 0.0F, 0.0F);
    m_IdentityMatrix = true;
    // The sheet's "_ST" vector follows, so shaders reading the placement see the identity too.
    if (m_ScaleOffsetTarget != nullptr)
        m_ScaleOffsetTarget->Set(m_UVScale[0], m_UVScale[1], 0.0F, 0.0F);
}

void TexEnv::PrepareData(int unit, FastPropertyName stageMatrixName, const PropertySheet* sheet, TexEnvData& out)
{
    out = TexEnvData();
    if (!m_ResolvedID.IsValid())
    {
        m_ResolvedID = builtintex::GetDefaultTexture(m_DeclaredDim);
        if (m_TexDim == kTexDimNone || m_TexDim == kTexDimAny)
            m_TexDim = kTexDim2D;
    }
    out.textureID = m_ResolvedID;
    out.texUnit = unit;
    // Dimension 2 with tex-gen mode 3 packs to 0x0032. The masks keep a large value from spilling
    // into the identity bit.
    out.flags = static_cast<uint16_t>(
        (static_cast<int>(m_TexDim) & TexEnvProperties::kDimensionMask) |
        ((static_cast<int>(m_TexGen) << TexEnvProperties::kTexGenShift) & TexEnvProperties::kTexGenMask));
    out.mipBias = m_MipBias;

    bool identity = false;
    const FastPropertyName matrixName = stageMatrixName.IsValid() ? stageMatrixName : m_MatrixName;
    if (matrixName.IsValid())
    {
        int count = 0;
        shaderprops::PropertyLocation where;
        const float* values = shaderprops::GetValueProp(sheet, matrixName, 16, &count, where);
        // A property with fewer than 16 values is completed from the identity: 4 values fill the
        // first column and leave the other three as identity columns.
        for (int i = 0; i < 16; ++i)
            out.matrix.m_Data[i] = i < count ? values[i] : Matrix4x4f::identity.m_Data[i];
    }
    else
    {
        out.matrix = m_Matrix;
        identity = m_IdentityMatrix;
    }
    // The scaling is done on the copy in the record, so m_Matrix stays unscaled and repeated calls
    // do not compound. An identity matrix with UV scale (0.5, 1) gets 0.5 in element 0 and must
    // lose its flag.
    if (m_UVScale[0] != 1.0F || m_UVScale[1] != 1.0F)
    {
        // Column-major: the row producing u is elements 0, 4, 8, 12; v is 1, 5, 9, 13.
        for (int column = 0; column < 4; ++column)
        {
            out.matrix.m_Data[column * 4 + 0] *= m_UVScale[0];
            out.matrix.m_Data[column * 4 + 1] *= m_UVScale[1];
        }
        identity = false;
    }
    if (identity)
        out.flags |= TexEnvProperties::kIdentityMatrixFlag;
}

bool IsTexEnvSupported(FastPropertyName, TextureDimension dimension, TexGenMode)
{
    return dimension != kTexDim3D || gGraphicsCaps.has3DTexture;
}
void BindBuiltinTexEnv(int index, Texture* texture)
{
    const char* name = GetBuiltinTexEnvParamName(index);
    if (name == nullptr)
        return;
    int texelSizeIndex = -1;
    // An index of -1 makes InitFromTexture skip the built-in vector, so a texture without a
    // matching size parameter is still bound.
    if (!IsVectorBuiltinParam((std::string(name) + "_TexelSize").c_str(), &texelSizeIndex))
        texelSizeIndex = -1;
    GetBuiltinShaderParamValues().GetTexEnvParam(index).InitFromTexture(texture, nullptr, texelSizeIndex);
}

void SetGlobalTextureIdentity(int propertyName, Texture* texture)
{
    if (g_GlobalProperties == nullptr)
        return;
    FastPropertyName name;
    name.index = propertyName;
    g_GlobalProperties->SetTexture(name, texture);
    if (TexEnv* env = g_GlobalProperties->GetTexEnv(name))
        env->ResetToIdentityPlacement();
}
} // namespace Fennic

namespace combiner
{
// For example, 0x0200A105 has bit 15 set and selector 1, giving kOpMulAdd with sources 0, 1, 1,
// operands 0, 1, 1 and scale 2.
void DecodeTextureCombinerDescriptor(uint32_t descriptor, int& operation, int sources[3], int operands[3], int& scale,
                                     bool allowOperation10)
{
    sources[0] = static_cast<int>((descriptor >> 16) & 0x3);
    operands[0] = static_cast<int>((descriptor >> 18) & 0x3F);
    sources[1] = static_cast<int>(descriptor & 0x3);
    operands[1] = static_cast<int>((descriptor >> 2) & 0x3F);
    if ((descriptor & 0x8000) == 0)
    {
        // Bit 15 is clear here, so the value is at most 127; it is passed on without a check
        // against the Operation enum.
        operation = static_cast<int>((descriptor >> 8) & 0xFF);
        sources[2] = 0;
        operands[2] = 0;
    }
    else
    {
        sources[2] = static_cast<int>((descriptor >> 8) & 0x3);
        // The result is always odd: 0 gives kOperAlpha and 1 gives kOperOneMinusAlpha.
        operands[2] = static_cast<int>((descriptor >> 11) & 0x3) * 2 + 1;
        switch ((descriptor >> 13) & 0x3)
        {
            case 0: operation = kOpLerp; break;
            case 1: operation = kOpMulAdd; break;
            case 2: operation = allowOperation10 ? kOpReserved10 : kOpLerp; break;
            default: operation = kOpMulSub; break;
        }
    }
    scale = static_cast<int>(descriptor >> 24);
}
} // namespace combiner
