#pragma once
// Texture environments: the value of one texture property (which device texture is bound, its
// dimension, how its coordinates are transformed, and what to draw with when nothing is bound),
// registered as a user of the texture it shows so that the texture can tell it when its UV scale
// or mip bias changes. Also the decoder of packed fixed-function combiner descriptors.
//
// Sections: the record handed to the device; TexEnv; combiner descriptors.
#include <cstdint> // uint16_t, uint32_t, uint64_t

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureID, TextureDimension, TexGenMode
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

class Texture;

namespace Fennic
{
class PropertySheet;
struct ParserTextureProperty;

// What the device receives for one texture stage.
struct TexEnvProperties
{
    enum
    {
        kDimensionMask = 0x000F,
        kTexGenShift = 4,
        kTexGenMask = 0x00F0,
        kIdentityMatrixFlag = 0x0100,
    };
    TextureID textureID;
    int texUnit = 0;
    float mipBias = 0.0F;
    uint16_t flags = 0; // bits 0-3 dimension, 4-7 tex-gen mode, 8 identity matrix
};
struct TexEnvData : TexEnvProperties
{
    Matrix4x4f matrix;
};

// "NONE", "1D", "2D", "3D", "cubemap", "any"; "unknown" for any other value.
const char* GetTextureDimensionName(int dimension);

class TexEnv
{
public:
    // Unbound, current dimension 0, declared dimension "any".
    TexEnv() = default;
    TexEnv(TextureDimension dimension, TextureDimension declaredDimension)
        : m_TexDim(dimension), m_DeclaredDim(declaredDimension)
    {
    }
    explicit TexEnv(const ParserTextureProperty& property);
    // Copies every value but the owner sheet and the "_ST" target; shows the same texture.
    TexEnv(const TexEnv& other);
    TexEnv& operator=(const TexEnv&) = delete;
    ~TexEnv();

    // Binds a device texture (0: none, then the default texture name supplies the drawn one).
    // With a texture, its UV scale and mip bias are taken and this environment becomes its user;
    // a texture whose dimension differs from the declared one is reported and bound all the same.
    void SetTextureInfo(TextureID id, TextureDimension dimension, Texture* texture, Vector4f* scaleOffsetTarget);
    // Binds a texture (or none) and writes its texel size (x, y, device width, device height) to
    // texelSize (when given) and to the device's built-in vector builtinVectorIndex (when not -1).
    void InitFromTexture(Texture* texture, Vector4f* texelSize, int builtinVectorIndex);
    // Draws with a device texture no texture object stands behind (GUI textures).
    void OverrideTextureInfo(TextureID id, float uvScaleX, float uvScaleY);

    void SetTexGen(TexGenMode mode);
    void SetTextureScale(float x, float y);
    void SetTextureOffset(float x, float y);
    // index 0 scale x, 1 scale y, 2 offset x, 3 offset y.
    void SetTextureScaleAndOffsetIndexed(int index, float value);
    void SetTextureMatrix(const Matrix4x4f& matrix);
    // No matrix property, the identity matrix, scale (1, 1) and offset (0, 0), marked identity;
    // the "_ST" vector it points at is rewritten to match.
    void ResetToIdentityPlacement();

    // Called by the texture this environment shows; each marks the material owning the sheet
    // changed. The UV scale also rewrites the "_ST" vector this environment points at.
    void TextureMipBiasChanged(float bias);
    void TextureUVScaleChanged(float x, float y);
    // Kept by the texture's user list: the texture shown and the place in its list.
    void SetTextureUser(Texture* texture, uint64_t userIndex)
    {
        m_Texture = texture;
        m_UserIndex = userIndex;
    }

    // The record for texture unit `unit`; stageMatrixName (when set) names the matrix the texture
    // stage reads from `sheet`. An unbound environment draws with the default texture of its
    // declared dimension and keeps it until the next binding.
    void PrepareData(int unit, FastPropertyName stageMatrixName, const PropertySheet* sheet, TexEnvData& out);

    TextureDimension GetTexDim() const { return m_TexDim; }
    TextureDimension GetDeclaredDim() const { return m_DeclaredDim; }
    void SetDeclaredDim(TextureDimension dimension);
    TextureID GetTextureID() const { return m_TextureID; }
    TextureID GetResolvedID() const { return m_ResolvedID; }
    Texture* GetTexture() const { return m_Texture; }
    uint64_t GetUserIndex() const { return m_UserIndex; }
    PropertySheet* GetOwnerSheet() const { return m_OwnerSheet; }
    void SetOwnerSheet(PropertySheet* sheet) { m_OwnerSheet = sheet; }
    Vector4f* GetScaleOffsetTarget() const { return m_ScaleOffsetTarget; }
    float GetUVScaleX() const { return m_UVScale[0]; }
    float GetUVScaleY() const { return m_UVScale[1]; }
    float GetMipBias() const { return m_MipBias; }
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    FastPropertyName GetMatrixName() const { return m_MatrixName; }
    // (scale x, scale y, offset x, offset y).
    const Vector4f& GetScaleOffset() const { return m_ScaleOffset; }
    bool IsIdentityMatrix() const { return m_IdentityMatrix; }
    TexGenMode GetTexGen() const { return m_TexGen; }
    FastPropertyName GetDefaultName() const { return m_DefaultName; }

private:
    void Unregister();
    void MarkOwnerChanged();
    // Takes a new values stamp for the sheet owning this environment (PropertySheet::GetValuesStamp).
    void NoteValuesChanged();
    // Scale (components 0-1, matrix elements 0 and 5) or offset (components 2-3, elements 12 and
    // 13); values within 1e-6 of the identity placement are stored as exactly the identity and
    // keep the identity flag.
    void SetPlacementPair(int component, int uElement, int vElement, float x, float y, float identity);

    TextureDimension m_TexDim = kTexDimNone;
    TextureDimension m_DeclaredDim = kTexDimAny;
    TextureID m_TextureID;
    TextureID m_ResolvedID;
    Texture* m_Texture = nullptr;
    uint64_t m_UserIndex = 0;
    PropertySheet* m_OwnerSheet = nullptr;
    Vector4f* m_ScaleOffsetTarget = nullptr;
    float m_UVScale[2] = {1.0F, 1.0F};
    float m_MipBias = 0.0F;
    Matrix4x4f m_Matrix;
    FastPropertyName m_MatrixName;
    Vector4f m_ScaleOffset = Vector4f(1.0F, 1.0F, 0.0F, 0.0F);
    bool m_IdentityMatrix = true;
    TexGenMode m_TexGen = kTexGenNone;
    FastPropertyName m_DefaultName;
};

// False only for a volume texture on a device without volume textures.
bool IsTexEnvSupported(FastPropertyName name, TextureDimension dimension, TexGenMode texGen);
// What the textures ask of the shader properties (Texture::ShaderPropertyHooks; the player's
// start-up installs these two). Binds built-in texture property `index` of the device (0-13) to
// the texture, writing its "<name>_TexelSize" vector; an index outside the list does nothing.
void BindBuiltinTexEnv(int index, Texture* texture);
// Sets the texture into the global property sheet under the name (a FastPropertyName value) and
// gives the environment an identity placement.
void SetGlobalTextureIdentity(int propertyName, Texture* texture);
} // namespace Fennic

// Packed fixed-function combiner descriptors (32 bits):
//   bits 0-1 source of argument 1, 2-7 its operand;
//   bit 15 clear: bits 8-15 the operation, argument 2 unused;
//   bit 15 set: bits 8-9 source of argument 2, bits 11-12 its operand (value * 2 + 1), bits 13-14
//   a selector of the three-argument operation (0 -> 5, 1 -> 8, 2 -> 10 when allowed else 5, 3 -> 9);
//   bits 16-17 source of argument 0, 18-23 its operand; bits 24-31 the scale.
namespace combiner
{
enum Source
{
    kSrcPrevious = 0,
    kSrcTexture = 1,
    kSrcConstant = 2,
    kSrcPrimaryColor = 3,
};
enum Operand
{
    kOperColor = 0,
    kOperAlpha = 1,
    kOperOneMinusColor = 2,
    kOperOneMinusAlpha = 3,
};
// With A, B, C the arguments 0, 1, 2; the result is multiplied by the scale when it is not 1.
enum Operation
{
    kOpReplace = 0,     // A
    kOpModulate = 1,    // A * B
    kOpAdd = 2,         // A + B
    kOpAddSigned = 3,   // A + B - 0.5
    kOpSubtract = 4,    // A - B
    kOpLerp = 5,        // A * C + B * (1 - C)
    kOpDot3 = 6,        // 4 * dot(A - 0.5, B - 0.5) on colour
    kOpDot3RGBA = 7,    // the same on all four channels
    kOpMulAdd = 8,      // A * C + B
    kOpMulSub = 9,      // A * C - B
    kOpReserved10 = 10, // no generator implements it
};

void DecodeTextureCombinerDescriptor(uint32_t descriptor, int& operation, int sources[3], int operands[3], int& scale,
                                     bool allowOperation10);
} // namespace combiner
