#pragma once
// What applying a pass asks of the device, in one place:
// - binding a pass's programs: the shader library calls SetShaders for every pass it applies; a
//   device that is not threadable binds the sub-programs itself, a threadable one gets programs
//   whose parameter values were prepared here from the property sheet;
// - fixed-function state written with property references (blend state, material, colour, fog): a recording
//   device records the references, any other gets the values they resolve to in the sheet.
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // kShaderTypeCount, FogMode
#include "Runtime/Math/Vector4.h"

class GfxDevice;
struct DeviceBlendState;
namespace Fennic
{
class SubProgram;
class PropertySheet;
struct FloatVal;
struct VectorVal;
} // namespace Fennic

namespace GraphicsHelper
{
// programs: one sub-program per shader type (null for none).
void SetShaders(GfxDevice& device, Fennic::SubProgram* programs[kShaderTypeCount], const Fennic::PropertySheet* props);

// A value's property looked up for a draw (sheet, global sheet, default) when it names one, else its
// literal. A vector naming a whole property takes it; otherwise each component resolves alone.
float ResolveFloatVal(const Fennic::FloatVal& value, const Fennic::PropertySheet* props);
Vector4f ResolveVectorVal(const Fennic::VectorVal& value, const Fennic::PropertySheet* props);

// The blend state object with the alpha-test reference the value resolves to.
void SetBlendState(GfxDevice& device, const DeviceBlendState* state, const Fennic::FloatVal& alphaRef,
                   const Fennic::PropertySheet* props);
void SetMaterial(GfxDevice& device, const Fennic::VectorVal& ambient, const Fennic::VectorVal& diffuse,
                 const Fennic::VectorVal& specular, const Fennic::VectorVal& emission,
                 const Fennic::FloatVal& shininess, const Fennic::PropertySheet* props);
void SetColor(GfxDevice& device, const Fennic::VectorVal& color, const Fennic::PropertySheet* props);
void EnableFog(GfxDevice& device, FogMode mode, const Fennic::FloatVal& start, const Fennic::FloatVal& end,
               const Fennic::FloatVal& density, const Fennic::VectorVal& color, const Fennic::PropertySheet* props);
} // namespace GraphicsHelper
