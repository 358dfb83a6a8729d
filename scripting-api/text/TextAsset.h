#pragma once
// KestoEngine.TextAsset: the script handle of a text asset (a language file, a data table): its
// text read as UTF-8 up to the first zero byte, and every stored byte.
#include <cstdint>

#include "scripting-api/core/Object.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class TextAsset : public Object
{
    BRASK_CLASS(TextAsset, Object)
public:
    brask::String* get_text();
    // A new array each time; empty when the asset stores nothing.
    brask::Array<uint8_t>* get_bytes();
    brask::String* ToString() override { return get_text(); }
};

// The native bodies of the text asset's internal calls (before the runtime starts), and the class
// under the engine's text asset class id (once it runs).
void RegisterTextAssetInternalCalls();
void RegisterTextAssetScriptingClasses();
} // namespace KestoEngine
