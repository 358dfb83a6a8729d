// Fuzz target: a dynamic font's embedded font file handed to FreeType, as a font asset's bytes are
// when the font wakes after loading: the face opened, glyphs of a text in several sizes and styles
// rendered into the font's cache texture (which grows as needed), and their metrics read back. No
// font folders: the embedded face alone answers. Seeds: the font files the data builders embed
// (the built-in font's Liberation Sans) and two of other kinds (a monospace TrueType file and a
// bitmap-only OpenType file).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Filters/Misc/DynamicFontData.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Graphics/Texture2D.h"
#include "fuzz/Common/FuzzTarget.h"

namespace
{
GraphicsCaps g_Caps;
RecordingGfxDevice* g_Device = nullptr;
size_t g_Opened = 0;   // inputs FreeType opened as a face
size_t g_Rendered = 0; // inputs that put a glyph into the texture

GfxDevice* Device()
{
    return g_Device;
}

std::vector<uint8_t> FileBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

void KestoFuzzInitialize()
{
    RegisterAllClasses();
    Object::InitializeAllClasses();
    Font::InitializeClass();
    g_Caps.maxTextureSize = 4096;
    Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&g_Caps); });
    Texture::SetDeviceSource(&Device);
    GetFontsManager::SetFontFoldersOverride(std::vector<std::string>{});
    SilenceFuzzConsole();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    RecordingGfxDevice device;
    g_Device = &device;
    Font* font = static_cast<Font*>(Object::Produce(Font::kClassID));
    Texture2D* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID));
    font->SetTexture(texture);
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(16);
    font->GetFontData().assign(data, data + size);
    font->AwakeFromLoad(kDidLoadFromDisk);
    if (!font->GetDynamicData().GetFaces().empty())
        ++g_Opened;
    const std::u16string text = u"Kesto Ag?\u00e9\u6f22 1";
    const int sizes[] = {0, 7, 40};
    for (int style = 0; style < 4; ++style)
        for (int fontSize : sizes)
            if (font->RequestCharactersInTexture(text, fontSize, style))
            {
                Font::ScriptCharacterInfo info;
                for (char16_t code : text)
                    font->GetCharacterInfo(code, fontSize, style, info);
            }
    for (int fontSize : sizes)
        if (font->HasCharacterInTexture(u'K', fontSize, 0))
        {
            ++g_Rendered;
            break;
        }
    DestroySingleObject(font);
    DestroySingleObject(texture);
    g_Device = nullptr;
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    for (const char* path : {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                             "/usr/share/fonts/opentype/terminus/terminus-normal.otb"})
    {
        std::vector<uint8_t> bytes = FileBytes(path);
        if (!bytes.empty())
            seeds.push_back(std::move(bytes));
    }
    return seeds;
}

bool KestoFuzzReplayReached()
{
    if (g_Opened > 0 && g_Rendered > 0)
        return true;
    std::fprintf(stderr, "%zu inputs opened as a face, %zu rendered a glyph\n", g_Opened, g_Rendered);
    return false;
}
