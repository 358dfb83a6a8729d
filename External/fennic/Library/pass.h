#pragma once
// What the passes of a run-time shader look up for their fixed-function texture stages.
namespace Fennic
{
class PropertySheet;
class TexEnv;
struct TextureBinding;

// The texture environment a stage shows: its texture property looked up through the sheet with
// any dimension accepted. Never null (the default environment when nothing fits).
TexEnv* GetTexEnvForBinding(const TextureBinding& binding, const PropertySheet* sheet);
} // namespace Fennic
