#pragma once
// KestoEngine.UI.FontUpdateTracker: per font, the texts that use it; the font's texture-rebuild
// callback (added once, with the first text) regenerates every one of them.
#include "scripting-api/text/Font.h"

namespace KestoEngine::UI
{
class Text;

class FontUpdateTracker : public brask::Object
{
    BRASK_CLASS(FontUpdateTracker, brask::Object)
public:
    using TextList = System::Collections::Generic::List<brask::Ref<Text>>;
    using Tracked = System::Collections::Generic::Dictionary<brask::Ref<Font>, brask::Ref<TextList>>;

    static void TrackText(Text* t);
    static void UntrackText(Text* t);
    static Font::FontTextureRebuildCallback* RebuildForFont(Font* f);
    static Tracked* TrackedFonts();
    static void ResetForTests();
};
} // namespace KestoEngine::UI
