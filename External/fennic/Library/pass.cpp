#include "External/fennic/Library/pass.h"

#include "External/fennic/Library/TextureBinding.h"
#include "External/fennic/Library/properties.h" // shaderprops::GetTexEnv

namespace Fennic
{
TexEnv* GetTexEnvForBinding(const TextureBinding& binding, const PropertySheet* sheet)
{
    shaderprops::PropertyLocation where;
    return shaderprops::GetTexEnv(sheet, binding.texName, kTexDimAny, where);
}

void GetTexEnvInfoFromName(FastPropertyName name, TextureDimension& dimension, TexGenMode& texGen,
                           const PropertySheet* sheet)
{
    shaderprops::GetTexEnvInfo(sheet, name, dimension, texGen);
}
} // namespace Fennic
