/*
 * Keeps a table from each font to its tracked texts, created on first use, and hooks one rebuild
 * delegate into a font when its first text arrives. TrackText and UntrackText both read the text's
 * current font, so a text has to be untracked before its font is changed, or the removal looks in
 * another font's list. When the font raises the callback, FontRebuild walks the list that the
 * table holds at that moment.
 */
#include "scripting-api/ui/graphics/FontUpdateTracker.h"

#include "scripting-api/ui/graphics/Text.h"

#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
namespace
{
brask::StaticRef<FontUpdateTracker::Tracked> s_Tracked;

// The rebuild callback's target: regenerates the texts tracked under one font.
class FontRebuild : public brask::Object
{
    BRASK_CLASS(FontRebuild, brask::Object)
public:
    brask::Ref<Font> f;
    void Run()
    {
        brask::Ref<FontUpdateTracker::TextList> texts;
        // The list is looked up at call time, not captured, so after ResetForTests a delegate
        // still attached to a font finds no entry and returns.
        if (!FontUpdateTracker::TrackedFonts()->TryGetValue(f, texts))
            return;
        // By index: a destroyed text leaves the list while it is walked.
        for (int32_t i = 0; i < texts->get_Count(); ++i)
            texts->get_Item(i)->FontTextureChanged();
    }
};
} // namespace

void FontRebuild::Register(brask::ClassBuilder<FontRebuild>& c)
{
    c.Name("KestoEngine.UI", "FontUpdateTracker/<RebuildForFont>c__AnonStorey", kPackageImage)
        .Field("f", &FontRebuild::f, BRASK_FIELD_FAMILY)
        .Method("Run", &FontRebuild::Run);
}

FontUpdateTracker::Tracked* FontUpdateTracker::TrackedFonts()
{
    if (s_Tracked.Get() == nullptr)
        s_Tracked = Tracked::New();
    return s_Tracked.Get();
}

void FontUpdateTracker::ResetForTests()
{
    s_Tracked = nullptr;
}

void FontUpdateTracker::TrackText(Text* t)
{
    brask::Ref<Font> font = t->get_font();
    if (font == nullptr)
        return;
    brask::Ref<TextList> texts;
    if (!TrackedFonts()->TryGetValue(font, texts))
    {
        texts = TextList::New();
        TrackedFonts()->Add(font, texts);
        // Runs only when the font gets its table entry. Combine keeps callbacks that others put on
        // the font. UntrackText leaves the entry in place even when its list runs empty, so a
        // later text adds no second delegate.
        font->set_textureRebuildCallback(static_cast<Font::FontTextureRebuildCallback*>(
            System::MulticastDelegate::Combine(font->get_textureRebuildCallback(), RebuildForFont(font.Get()))));
    }
    // Tracking a text twice leaves one entry, so a rebuild regenerates it once and a single Remove
    // takes it out.
    if (!texts->Contains(t))
        texts->Add(t);
}

void FontUpdateTracker::UntrackText(Text* t)
{
    brask::Ref<Font> font = t->get_font();
    if (font == nullptr)
        return;
    brask::Ref<TextList> texts;
    if (TrackedFonts()->TryGetValue(font, texts))
        texts->Remove(t);
}

Font::FontTextureRebuildCallback* FontUpdateTracker::RebuildForFont(Font* f)
{
    FontRebuild* target = brask::NewObject<FontRebuild>();
    target->f = f;
    // The method is bound by name, so "Run" has to match the name given in FontRebuild::Register.
    return Font::FontTextureRebuildCallback::Create(target, "Run");
}

void FontUpdateTracker::Register(brask::ClassBuilder<FontUpdateTracker>& c)
{
    c.Name("KestoEngine.UI", "FontUpdateTracker", kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SEALED)
        .Method("TrackText", &FontUpdateTracker::TrackText)
        .Method("UntrackText", &FontUpdateTracker::UntrackText)
        .Method("RebuildForFont", &FontUpdateTracker::RebuildForFont);
}
} // namespace KestoEngine::UI
