#pragma once
// The shader library's process-wide state: the global property sheet every draw falls back on, one
// default texture environment per texture dimension, the global maximum shader level of detail,
// and the table of shader tag names. Tag names and tag values share the table; ids are handed out
// in order of first use and texts compare without regard to the case of ASCII letters.
// Main thread only; nothing here is locked.
#include <cstdint>
#include <string>

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureDimension

namespace Fennic
{
class PropertySheet;
class TexEnv;

// None before InitFennic and after CleanupFennic.
extern PropertySheet* g_GlobalProperties;
extern int g_GlobalMaximumShaderLOD;
// The scene's fog mode (FogMode), applied by passes whose own fog mode is -1; 0 turns fog off.
extern int g_GlobalFogMode;
// Whether passes apply their stencil state (on by default).
extern bool g_GlobalAllowShaderStencil;

// Sets the library up; only the first call in the process does anything (also after a clean-up).
void InitFennic();
// Releases the global sheet and the default environments, clears the name, tag and keyword tables
// and the parser's leftovers.
void CleanupFennic();
// The pair registered with the runtime's ordered start-up and clean-up list; the first does
// nothing, the second clears the name and tag tables and the keyword registry.
void StaticInitializeFennic();
void StaticDestroyFennic();

// Tests only: CleanupFennic, then lets the next InitFennic set the library up again. The product
// sets it up once per process.
void ResetFennicForTests();

// The tag's id, registering it when new.
int GetShaderTagID(const std::string& tag);
// Counts the clearings of the tag table (StaticDestroyFennic), from 1: an id taken while the count
// was the same is still the tag's, and a cache whose count is zero holds nothing.
uint64_t GetShaderTagTableGeneration();
// The text the tag was first registered with; "<unknown tag>" for an id never handed out.
std::string GetShaderTagName(int id);

// The environment a texture lookup falls back on: no texture, both dimensions `dimension` (an
// unknown dimension counts as "any"). Never null, also before InitFennic.
TexEnv& GetDefaultTexEnv(TextureDimension dimension);
} // namespace Fennic
