#pragma once
// Dynamic engine fonts for tests: the font class started, texture caps given, no font folders (the
// machine's installed fonts never take part), and fonts on the DejaVu Sans bytes that are loaded
// as the loader wakes a font asset and destroyed with the fixture. A test world holds one and
// calls its SetUp and TearDown from its own.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Filters/Misc/DynamicFontData.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tools/builders/FontFaceMetrics.h"

inline const char* const kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class DynamicEngineFonts
{
public:
    // Once per program, from the suite's set-up.
    static void StartClass()
    {
        static const bool started = (::Font::InitializeClass(), true);
        (void)started;
    }
    void SetUp()
    {
        sCaps.maxTextureSize = 4096;
        Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&sCaps); });
        ResetFontLookupForTests();
        GetFontsManager::SetFontFoldersOverride(std::vector<std::string>{});
        ::Font::s_FrameCount = 0;
    }
    void TearDown()
    {
        for (Object* o : m_Made)
            DestroySingleObject(o);
        m_Made.clear();
        GetFontsManager::SetFontFoldersOverride(std::nullopt);
        ResetFontLookupForTests();
        Texture::SetCapsSource(nullptr);
    }
    enum class Metrics
    {
        None, // ascent 0 and the default line height, as a font made in code has them
        Face, // the face's ascent and line height at the font's size, as a font asset carries them
    };
    // A dynamic font on the DejaVu Sans bytes at its own size `size`, with its cache texture.
    ::Font* Make(int size, Metrics metrics = Metrics::None)
    {
        auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        auto* font = static_cast<::Font*>(Object::Produce(ClassID(Font)));
        m_Made.push_back(font);
        m_Made.push_back(texture);
        font->SetTexture(texture);
        font->SetConvertCase(::Font::kDynamicFont);
        font->SetFontSize(size);
        std::ifstream in(kDejaVuSansFile, std::ios::binary);
        font->GetFontData().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        font->GetFontNames() = {"DejaVu Sans"};
        if (metrics == Metrics::Face)
            builders::SetFaceMetrics(*font, size);
        font->AwakeFromLoad(kDidLoadFromDisk);
        return font;
    }
    // Objects the test made that go with the fonts.
    void Keep(Object* o) { m_Made.push_back(o); }

private:
    std::vector<Object*> m_Made;
    static inline GraphicsCaps sCaps;
};
