// Dynamic fonts through FreeType: one library per process on the engine allocator, the faces a
// font opens (its embedded file, its fallback fonts, installed fonts, the built-in font), one glyph
// rendered to 8-bit coverage, and the search of the system font folders.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_MODULE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h" // iphone::GetFontDirs
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/File/File.h"            // GetFolderContentsAtPath
#include "Runtime/File/PathNameUtility.h" // GetPathNameExtension, GetLastPathNameComponent
#include "Runtime/Filters/Misc/DynamicFontData.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Null while no library exists: before InitializeClass, after a failed start and after
// CleanupClass. The code that opens faces or renders glyphs tests it first.
FT_Library gLibrary = nullptr;
// The copy of the memory record the library runs on.
FT_Memory gLibraryMemory = nullptr;
// Converts glyph bitmaps that are not 8-bit grey; made on first need.
FT_Bitmap* gScratchBitmap = nullptr;
// Counts attempts: it is raised just before FT_Load_Glyph, so a failed load counts and a glyph
// from the test renderer does not.
int gGlyphLoads = 0;
Font::GlyphRenderer gTestGlyphRenderer = nullptr;

// Null means the folders have not been scanned yet, which is not the same as an empty map left by
// a scan that found nothing.
std::map<FontRef, OSFont>* gDynamicFontMap = nullptr;
std::vector<std::string>* gFontDirs = nullptr;
GetFontsManager::PresetTable* gPresetTable = nullptr;
std::vector<std::string>* gFallbacks = nullptr;
std::optional<std::vector<std::string>> gFontFoldersOverride;

// FreeType's allocations go to the engine allocator under the font label.
constexpr int kFreeTypeAlignment = 16;
// The three hooks must keep to one label and one alignment, because FreeType passes a block
// obtained from one of them to the others.
void* FTAlloc(FT_Memory, long size)
{
    return KESTO_MALLOC_ALIGNED(kMemFont, size_t(size), kFreeTypeAlignment);
}
void FTFree(FT_Memory, void* block)
{
    KESTO_FREE(kMemFont, block);
}
void* FTRealloc(FT_Memory, long, long newSize, void* block)
{
    return KESTO_REALLOC_ALIGNED(kMemFont, block, size_t(newSize), kFreeTypeAlignment);
}
const FT_MemoryRec_ kFreeTypeMemory = {nullptr, &FTAlloc, &FTFree, &FTRealloc};

// FreeType's out-of-memory error.
constexpr int kFreeTypeOutOfMemory = 7;

// FT_New_Library makes a bare library on the given record, and the default modules are added
// afterwards; without them it could open no font format. The library keeps a pointer to the
// record, so it gets a heap copy that must live as long as the library. On failure the copy is
// freed and gLibraryMemory is not set.
int Kesto_FT_Init_FreeType(FT_Library* library, const FT_MemoryRec_& memory)
{
    FT_Memory copy = static_cast<FT_Memory>(KESTO_MALLOC_ALIGNED(kMemFont, sizeof(FT_MemoryRec_), 16));
    if (copy == nullptr)
    {
        ErrorString("FT_Init_FreeType: cannot allocate memory manager");
        return kFreeTypeOutOfMemory;
    }
    *copy = memory;
    FT_Error error = FT_New_Library(copy, library);
    if (error != 0)
    {
        KESTO_FREE(kMemFont, copy);
        return error;
    }
    FT_Add_Default_Modules(*library);
    gLibraryMemory = copy;
    return 0;
}

// FT_Done_Library still frees blocks through the record's hooks, so the record has to go last. It
// also closes the faces that are still open.
void Kesto_FT_Done_FreeType(FT_Library library)
{
    FT_Done_Library(library);
    KESTO_FREE(kMemFont, gLibraryMemory);
    gLibraryMemory = nullptr;
}

// Glyph index 0 is FreeType's answer for a code the face does not map. A null face is accepted, so
// the result of a failed lookup can be passed straight in.
bool FaceHasGlyph(FontFace face, uint16_t code)
{
    return face != nullptr && FT_Get_Char_Index(face, code) != 0;
}

std::string LowerCase(std::string s)
{
    // The cast to unsigned char matters for bytes above 127: where char is signed they are
    // negative, which is undefined input for tolower.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Removes the first occurrence of `part`; true when there was one.
bool StripFirst(std::string& name, const char* part)
{
    const size_t at = name.find(part);
    if (at == std::string::npos)
        return false;
    name.erase(at, std::char_traits<char>::length(part));
    return true;
}

// Indexed by the style bits of a FontRef, so the order is fixed: 1 is bold, 2 is italic and 3 is
// both. ReadFontFiles compares these with the style name of a face.
const char* const kStyleNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};
} // namespace

// The two bits trade places: 1 (italic) becomes 2, 2 (bold) becomes 1, 3 stays 3, and other bits
// are dropped.
int32_t ConvertFreeTypeStyle(uint32_t styleFlags)
{
    int32_t style = 0;
    if (styleFlags & FT_STYLE_FLAG_BOLD)
        style |= kFontStyleBold;
    if (styleFlags & FT_STYLE_FLAG_ITALIC)
        style |= kFontStyleItalic;
    return style;
}

// The render mode travels inside the same flags, and GetCharacterBitmap takes it out again. Mode 2
// therefore renders 1-bit monochrome and the others render antialiased coverage. An unknown mode
// is logged and handled like 0.
int32_t GetLoadTarget(int mode)
{
    switch (mode)
    {
        case 0:
        case 3: return FT_LOAD_NO_HINTING;
        case 1: return FT_LOAD_DEFAULT;
        case 2: return FT_LOAD_TARGET_MONO;
        default: ErrorString("Unknown font rendering mode."); return FT_LOAD_NO_HINTING;
    }
}

// -- Class set-up -------------------------------------------------------------------------------

void Font::InitializeClass()
{
    GetFontsManager::StaticInitialize();
    // A second call finds the library and leaves it alone. After a failure the pointer is null, so
    // later glyph requests end early without a bitmap.
    if (gLibrary == nullptr && Kesto_FT_Init_FreeType(&gLibrary, kFreeTypeMemory) != 0)
    {
        gLibrary = nullptr;
        ErrorString("Could not initialize FreeType");
    }
}

// The order matters. The pixels of the scratch bitmap came from the library's allocator, so they
// are released while the library is alive. Setting gLibrary to null then tells fonts destroyed
// later that their faces are already closed.
void Font::CleanupClass()
{
    if (gScratchBitmap != nullptr)
    {
        if (gLibrary != nullptr)
            FT_Bitmap_Done(gLibrary, gScratchBitmap);
        delete gScratchBitmap;
        gScratchBitmap = nullptr;
    }
    if (gLibrary != nullptr)
    {
        Kesto_FT_Done_FreeType(gLibrary);
        gLibrary = nullptr;
    }
    DynamicFontMap::StaticDestroy();
    GetFontsManager::StaticDestroy();
}

// -- Faces of one font --------------------------------------------------------------------------

DynamicFontData::~DynamicFontData()
{
    Clear();
}

// m_Faces holds only faces this font opened itself; one borrowed from a fallback font is never
// entered, so its owner alone closes it. Null entries stand for files that failed to open.
void DynamicFontData::Clear()
{
    // Faces belong to the library: once the class clean-up has destroyed it, they are gone with it.
    if (gLibrary != nullptr)
        for (auto& entry : m_Faces)
            if (entry.second != nullptr)
                FT_Done_Face(entry.second);
    m_Faces.clear();
}

void DynamicFontData::Store(const FontRef& ref, FontFace face)
{
    auto it = m_Faces.find(ref);
    if (it != m_Faces.end())
    {
        // Storing the same pointer again must not close it, or the map would keep a dead face.
        if (it->second != nullptr && it->second != face)
            FT_Done_Face(it->second);
        it->second = face;
        return;
    }
    m_Faces.emplace(ref, face);
}

// Searches three places, cheapest first: the faces this font holds, the faces its fallback fonts
// have already opened, then the installed fonts, where a hit opens the file and stores the face
// here. The face stays owned by the font that holds it, so callers must not close it. Null means
// that the family and style are unknown or the file did not open.
FontFace DynamicFontData::GetFaceForFontRef(const FontRef& ref, const std::vector<PPtr<Font>>& fallbackFonts)
{
    // Presence decides, not the value: a stored null is returned as it is and ends the search.
    auto own = m_Faces.find(ref);
    if (own != m_Faces.end())
        return own->second;
    for (const PPtr<Font>& reference : fallbackFonts)
    {
        Font* fallback = reference;
        // The list may name this very font, whose own faces were searched just above.
        if (fallback == nullptr || &fallback->GetDynamicData() == this)
            continue;
        const auto& faces = fallback->GetDynamicData().GetFaces();
        auto it = faces.find(ref);
        if (it != faces.end())
            return it->second;
    }
    // The first miss pays for the folder scan. ReadFontFiles creates the map even when it finds
    // nothing, so the scan is not repeated until the map is destroyed.
    if (DynamicFontMap::Get() == nullptr)
        ReadFontFiles();
    std::map<FontRef, OSFont>* installed = DynamicFontMap::Get();
    if (installed == nullptr || gLibrary == nullptr)
        return nullptr;
    auto it = installed->find(ref);
    if (it == installed->end() || it->second.path.empty())
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(gLibrary, it->second.path.c_str(), it->second.index, &face) != 0)
        face = nullptr;
    // A failed open is remembered as no face, so the file is not tried again.
    m_Faces.emplace(ref, face);
    return face;
}

// Tries the wanted style, then the regular face of the same family. A request for Arial with style
// 3 can thus return the face of style 0, and GetCharacterBitmap then imitates bold and italic.
FontFace DynamicFontData::GetFaceForCharacterIfAvailableInFont(const FontRef& ref,
                                                               const std::vector<PPtr<Font>>& fallbackFonts,
                                                               uint16_t code)
{
    FontFace face = GetFaceForFontRef(ref, fallbackFonts);
    if (FaceHasGlyph(face, code))
        return face;
    if (ref.style != 0)
    {
        face = GetFaceForFontRef(FontRef{ref.family, 0}, fallbackFonts);
        if (FaceHasGlyph(face, code))
            return face;
    }
    return nullptr;
}

// Each name is tried completely, its regular face included, before the next one. An earlier family
// in regular therefore wins over a later family that has a true bold. The process-wide fallback
// families come last.
FontFace DynamicFontData::GetFaceForCharacter(const std::vector<std::string>& names,
                                              const std::vector<PPtr<Font>>& fallbackFonts, int32_t style,
                                              uint16_t code)
{
    for (const std::string& name : names)
    {
        if (FontFace face = GetFaceForCharacterIfAvailableInFont(FontRef{name, style}, fallbackFonts, code))
            return face;
        // Handles names that carry their style: "Arial Bold Italic" asked for with style 0 is
        // looked up as family "Arial" with style 3. Bits are added to the requested style, never
        // removed.
        std::string stripped = name;
        int32_t strippedStyle = style;
        if (StripFirst(stripped, " Bold"))
            strippedStyle |= kFontStyleBold;
        if (StripFirst(stripped, " Italic"))
            strippedStyle |= kFontStyleItalic;
        if (FontFace face = GetFaceForCharacterIfAvailableInFont(FontRef{stripped, strippedStyle}, fallbackFonts, code))
            return face;
    }
    for (const std::string& name : GetFallbacks())
        if (FontFace face = GetFaceForCharacterIfAvailableInFont(FontRef{name, style}, fallbackFonts, code))
            return face;
    return nullptr;
}

// -- The embedded font and one glyph ------------------------------------------------------------

void Font::SetupDynamicFont()
{
    // Faces of earlier bytes point into them: they go before the bytes are opened again.
    m_DynamicData.Clear();
    // Without embedded bytes the font stores no face here; its names are resolved later among the
    // fallback fonts and the installed fonts.
    if (m_FontData.empty() || gLibrary == nullptr)
        return;
    FT_Face face = nullptr;
    // FT_New_Memory_Face does not copy the bytes, so m_FontData must neither change nor move while
    // the face is open.
    if (FT_New_Memory_Face(gLibrary, m_FontData.data(), FT_Long(m_FontData.size()), 0, &face) != 0)
    {
        ReportError("Failed to load font from memory");
        return;
    }
    // Being first in the list makes GetFaceForCharacter ask the embedded font before the other
    // names. The test of the front entry keeps a repeated set-up from adding the name again.
    const std::string family = face->family_name != nullptr ? face->family_name : "Unreadeable font name.";
    if (m_FontNames.empty() || m_FontNames.front() != family)
        m_FontNames.insert(m_FontNames.begin(), family);
    const int32_t style = ConvertFreeTypeStyle(face->style_flags);
    m_DynamicData.Store(FontRef{family, style}, face);
    if (style != 0)
    {
        // Regular requests find the embedded font too.
        FT_Face regular = nullptr;
        // A second face is opened instead of storing the first one twice, because Clear closes
        // every entry and would close a shared face two times.
        if (FT_New_Memory_Face(gLibrary, m_FontData.data(), FT_Long(m_FontData.size()), 0, &regular) == 0)
            m_DynamicData.Store(FontRef{family, 0}, regular);
    }
}

// Finds a face that has the glyph, sets style and size on it, renders, and returns 8-bit coverage
// whose rows are `pitch` bytes apart. The pointer leads into the glyph slot of the face or into
// the shared scratch bitmap, so the caller must copy the pixels before the next glyph is rendered.
// On the FreeType path, null with an advance means a blank glyph such as a space, while a failure
// leaves all outputs zero.
const UInt8* Font::GetCharacterBitmap(unsigned& width, unsigned& height, unsigned& pitch, Rectf& vert, float& advance,
                                      UInt16 code, int size, unsigned style)
{
    width = height = pitch = 0;
    vert = Rectf(0, 0, 0, 0);
    advance = 0.0f;
    if (size == 0)
        size = m_FontSize;
    // Asked before the library is tested, so it also works without FreeType. It receives the
    // resolved size, not the 0 that stands for the font's own.
    if (gTestGlyphRenderer != nullptr)
        return gTestGlyphRenderer(code, size, style, width, height, pitch, vert, advance);
    if (gLibrary == nullptr)
        return nullptr;
    FT_Face face = m_DynamicData.GetFaceForCharacter(m_FontNames, m_FallbackFonts, static_cast<int32_t>(style), code);
    if (face == nullptr)
    {
        // The service may be absent. Comparing with `this` keeps the built-in font from repeating
        // the search that has just failed.
        Font* builtin = GetServices().builtinFont != nullptr ? GetServices().builtinFont() : nullptr;
        if (builtin == nullptr || builtin == this)
            return nullptr;
        DynamicFontData& data = builtin->GetDynamicData();
        // The names of this font are tried first against the faces of the built-in font. Faces
        // opened on the way are stored in the built-in font's data, not here.
        face = data.GetFaceForCharacter(m_FontNames, builtin->GetFallbackFonts(), static_cast<int32_t>(style), code);
        // The built-in font's own family (its embedded file) answers what no name here reaches.
        if (face == nullptr)
            face = data.GetFaceForCharacter(builtin->GetFontNames(), builtin->GetFallbackFonts(),
                                            static_cast<int32_t>(style), code);
        if (face == nullptr)
            return nullptr;
    }

    // Only what the face lacks is imitated, so a true bold face is not widened again.
    const bool synthBold = (style & kFontStyleBold) != 0 && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
    const bool synthItalic = (style & kFontStyleItalic) != 0 && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
    FT_Matrix matrix;
    // The matrix is 16.16 fixed point. 0x14000 is 1.25, which stretches the outline by a quarter
    // for bold; 0x4000 is 0.25, a slant that moves a point 8 pixels above the baseline 2 pixels to
    // the right.
    matrix.xx = synthBold ? 0x14000 : 0x10000;
    matrix.xy = synthItalic ? 0x4000 : 0;
    matrix.yx = 0;
    matrix.yy = 0x10000;
    // The transform stays on the face between calls, and one face serves several styles, so even
    // the identity has to be set each time.
    FT_Set_Transform(face, &matrix, nullptr);
    // The size is in 1/64 points, and 72 dpi makes a point one pixel: 16 becomes 1024, or 16
    // pixels per em. A width of 0 means the same as the height.
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(size) * 64, 72, 72) != 0)
        return nullptr;
    const FT_UInt glyph = FT_Get_Char_Index(face, code);
    if (glyph == 0)
        return nullptr;
    const FT_Int32 loadFlags = GetLoadTarget(m_FontRenderingMode);
    gGlyphLoads++;
    if (FT_Load_Glyph(face, glyph, loadFlags) != 0)
        return nullptr;
    FT_GlyphSlot slot = face->glyph;
    // A face can deliver a ready bitmap, which needs no rendering; outlines are drawn in the mode
    // carried by the load flags.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, static_cast<FT_Render_Mode>(FT_LOAD_TARGET_MODE(loadFlags))) != 0)
        return nullptr;

    const FT_Bitmap* bitmap = &slot->bitmap;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY || bitmap->pitch < 0)
    {
        if (gScratchBitmap == nullptr)
        {
            gScratchBitmap = new FT_Bitmap;
            FT_Bitmap_Init(gScratchBitmap);
        }
        // Rows are padded to a multiple of 4 bytes, so a glyph 5 pixels wide gets a pitch of 8.
        if (FT_Bitmap_Convert(gLibrary, bitmap, gScratchBitmap, 4) != 0)
            return nullptr;
        // After the conversion a byte holds a level number, not coverage. A monochrome glyph has 2
        // levels, so the factor is 255 and the values become 0 and 255; with 4 levels the factor
        // is 85. Testing for more than one level avoids a division by zero.
        if (gScratchBitmap->num_grays != 256 && gScratchBitmap->num_grays > 1)
        {
            const unsigned factor = 255u / unsigned(gScratchBitmap->num_grays - 1);
            const size_t bytes = size_t(gScratchBitmap->rows) * size_t(std::abs(gScratchBitmap->pitch));
            for (size_t i = 0; i < bytes; ++i)
                gScratchBitmap->buffer[i] = static_cast<unsigned char>(gScratchBitmap->buffer[i] * factor);
        }
        bitmap = gScratchBitmap;
    }
    width = bitmap->width;
    height = bitmap->rows;
    pitch = static_cast<unsigned>(std::abs(bitmap->pitch));
    // The y axis points up and starts at the ascent, hence the negative height. With bitmap_top
    // 12, an ascent of 15 and 10 rows, y is -3 and the height -10, so the glyph reaches from -3
    // down to -13.
    vert = Rectf(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top) - m_Ascent,
                 static_cast<float>(width), -static_cast<float>(height));
    // Converts from 1/64 pixels and rounds to the nearest pixel: 608 is 9.5 and becomes 10.
    // FT_Set_Transform does not touch these metrics, so imitated bold keeps the advance of the
    // face.
    advance = std::floor(static_cast<float>(slot->metrics.horiAdvance) / 64.0f + 0.5f);
    if (width * height == 0)
        return nullptr;
    return bitmap->buffer;
}

void Font::SetGlyphRendererForTests(GlyphRenderer renderer)
{
    gTestGlyphRenderer = renderer;
}

// -- Installed fonts ----------------------------------------------------------------------------

std::map<FontRef, OSFont>* DynamicFontMap::Get()
{
    return gDynamicFontMap;
}

void DynamicFontMap::StaticDestroy()
{
    delete gDynamicFontMap;
    gDynamicFontMap = nullptr;
}

// Creates only what is missing, so it can be called at any time. The accessors below call it
// themselves, which brings the lists back after StaticDestroy.
void GetFontsManager::StaticInitialize()
{
    if (gFontDirs == nullptr)
        gFontDirs = new std::vector<std::string>();
    if (gPresetTable == nullptr)
        gPresetTable = new PresetTable();
    if (gFallbacks == nullptr)
        gFallbacks = new std::vector<std::string>();
}

// References handed out by GetPresetTable and GetFallbacks end here.
void GetFontsManager::StaticDestroy()
{
    delete gFontDirs;
    gFontDirs = nullptr;
    delete gPresetTable;
    gPresetTable = nullptr;
    delete gFallbacks;
    gFallbacks = nullptr;
}

GetFontsManager::PresetTable& GetFontsManager::GetPresetTable()
{
    StaticInitialize();
    return *gPresetTable;
}

// Takes effect at the next scan; a map that is already built stays as it is. An empty list means
// no folders, and only nullopt returns to the device's list.
void GetFontsManager::SetFontFoldersOverride(std::optional<std::vector<std::string>> folders)
{
    gFontFoldersOverride = std::move(folders);
}

// The order of the result matters, because ReadFontFiles prefers the first file it meets for a
// family and style: folders come in list order and the files of a folder in sorted order.
void GetFontPaths(std::vector<std::string>& paths)
{
    paths.clear();
    GetFontsManager::StaticInitialize();
    gFontDirs->clear();
    if (gFontFoldersOverride)
        *gFontDirs = *gFontFoldersOverride;
    else if (const char** dirs = iphone::GetFontDirs())
        for (; *dirs != nullptr; ++dirs)
            gFontDirs->push_back(*dirs);
    static const std::set<std::string> kExtensions = {"ttf", "ttc", "otf", "dfont"};
    for (const std::string& dir : *gFontDirs)
    {
        std::set<std::string> names;
        if (!GetFolderContentsAtPath(dir, names))
            continue;
        for (const std::string& path : names)
            if (kExtensions.count(LowerCase(GetPathNameExtension(path))) != 0)
                paths.push_back(path);
    }
}

// The return value says whether the table knows the file, `found` whether it knows this face.
// GetFontMetadata relies on the difference: a known file is not opened even when the face is
// missing from the table.
bool GetFontMetadataPreset(const std::string& baseName, std::string& family, std::string& styleName,
                           uint32_t& styleFlags, uint32_t& faceFlags, int faceIndex, int& faceCount, bool& found)
{
    GetFontsManager::PresetTable& table = GetFontsManager::GetPresetTable();
    InitFontMetadataPreset(table);
    found = false;
    auto file = table.find(baseName);
    if (file == table.end() || file->second.empty())
        return false;
    // The highest listed index plus one, not the number of rows: rows for 0 and 3 give 4, and
    // faces 1 and 2 are then reported as not found. The test for an empty row set above makes
    // rbegin valid.
    faceCount = file->second.rbegin()->first + 1;
    auto face = file->second.find(faceIndex);
    if (face != file->second.end())
    {
        family = face->second.family;
        styleName = face->second.style;
        styleFlags = face->second.styleFlags;
        faceFlags = face->second.faceFlags;
        found = true;
    }
    return true;
}

bool GetFontMetadata(const std::string& path, std::string& family, std::string& styleName, uint32_t& styleFlags,
                     uint32_t& faceFlags, int faceIndex, int& faceCount)
{
    const std::string baseName = DeletePathNameExtension(GetLastPathNameComponent(path));
    bool found = false;
    if (GetFontMetadataPreset(baseName, family, styleName, styleFlags, faceFlags, faceIndex, faceCount, found))
        return found;
    if (gLibrary == nullptr)
        return false;
    FT_Face face = nullptr;
    if (FT_New_Face(gLibrary, path.c_str(), faceIndex, &face) != 0)
        return false;
    // Written even when the face has no family name, so that ReadFontFiles goes on to the other
    // faces of the file.
    faceCount = static_cast<int>(face->num_faces);
    found = face->family_name != nullptr;
    if (found)
    {
        family = face->family_name;
        styleName = face->style_name != nullptr ? face->style_name : "";
        styleFlags = static_cast<uint32_t>(face->style_flags);
        faceFlags = static_cast<uint32_t>(face->face_flags);
    }
    // The names belong to the face, so they have been copied before it is closed.
    FT_Done_Face(face);
    return found;
}

void ReadFontFiles()
{
    if (gDynamicFontMap == nullptr)
        gDynamicFontMap = new std::map<FontRef, OSFont>();
    std::vector<std::string> paths;
    GetFontPaths(paths);
    for (const std::string& path : paths)
    {
        int faceCount = 1;
        // The bound changes inside the loop: it starts at 1 and the first call sets the true
        // count, such as 3 for a collection of three faces. A file that cannot be opened leaves it
        // at 1, which ends the loop.
        for (int index = 0; index < faceCount; ++index)
        {
            std::string family, styleName;
            uint32_t styleFlags = 0, faceFlags = 0;
            if (!GetFontMetadata(path, family, styleName, styleFlags, faceFlags, index, faceCount))
                continue;
            // Faces with nothing but fixed bitmap sizes are left out, since glyphs are asked for
            // at any size.
            if ((faceFlags & FT_FACE_FLAG_SCALABLE) == 0)
                continue;
            const FontRef ref{family, ConvertFreeTypeStyle(styleFlags)};
            const OSFont entry{path, index};
            auto it = gDynamicFontMap->find(ref);
            // Several faces can share a key: "Light" and "Regular" of one family both have style
            // 0. Whichever comes first is entered; Regular then replaces Light, but Light never
            // replaces Regular.
            if (it == gDynamicFontMap->end())
                gDynamicFontMap->emplace(ref, entry);
            else if (!(it->second == entry) && styleName == kStyleNames[ref.style & 3])
                // A face with the plain name of its style overrides the first one found.
                it->second = entry;
        }
    }
}

// The order is the order of preference. The list is filled whenever it is found empty, so it
// returns after a reset.
const std::vector<std::string>& GetFallbacks()
{
    GetFontsManager::StaticInitialize();
    if (gFallbacks->empty())
        *gFallbacks = {"Arial",
                       "Arial Unicode MS",
                       "Microsoft Sans Serif",
                       "Microsoft YaHei",
                       "Gulim",
                       "MS Gothic",
                       "Hiragino Kaku Gothic ProN",
                       "Heiti TC",
                       "AppleGothic",
                       ".LastResort",
                       "LastResort"};
    return *gFallbacks;
}

// Faces already opened by fonts and the folder override are kept, so only a lookup that no open
// face answers scans the folders again.
void ResetFontLookupForTests()
{
    DynamicFontMap::StaticDestroy();
    GetFontsManager::StaticDestroy();
    GetFontsManager::StaticInitialize();
    gGlyphLoads = 0;
}

int GetGlyphLoadCount()
{
    return gGlyphLoads;
}
