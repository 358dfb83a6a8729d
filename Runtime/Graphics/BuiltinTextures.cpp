#include "Runtime/Graphics/BuiltinTextures.h"

namespace builtintex
{
TextureID GetDefaultTexture(TextureDimension)
{
    // No built-in texture is generated yet, so every dimension draws with none.
    return TextureID();
}
} // namespace builtintex
