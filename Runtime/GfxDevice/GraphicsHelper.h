#pragma once
// Binding a pass's programs to a device. The shader library calls SetShaders for every pass it
// applies: a device that is not threadable binds the sub-programs itself; a threadable one gets
// programs whose parameter values were prepared here from the property sheet.
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // kShaderTypeCount

class GfxDevice;
namespace Fennic
{
class SubProgram;
class PropertySheet;
} // namespace Fennic

namespace GraphicsHelper
{
// programs: one sub-program per shader type (null for none).
void SetShaders(GfxDevice& device, Fennic::SubProgram* programs[kShaderTypeCount], const Fennic::PropertySheet* props);
} // namespace GraphicsHelper
