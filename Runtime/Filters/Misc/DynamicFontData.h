#pragma once
// The FreeType side of dynamic fonts: the faces one font has opened (DynamicFontData), the
// installed fonts found in the system font folders (DynamicFontMap, built on the first lookup that
// reaches it), and the process-wide lists of GetFontsManager (font folders, the table of known
// system font files, the fallback family names). FreeType's own headers stay in DynamicFont.cpp.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h" // PPtr

class Font;
struct FT_FaceRec_;
typedef FT_FaceRec_* FontFace;

// A family and a style (0 regular, 1 bold, 2 italic, 3 bold italic).
struct FontRef
{
    std::string family;
    int32_t style = 0;
    bool operator<(const FontRef& o) const
    {
        if (family != o.family)
            return family < o.family;
        return style < o.style;
    }
};

// An installed face: a file and the face index inside it.
struct OSFont
{
    std::string path;
    int32_t index = 0;
    bool operator==(const OSFont& o) const { return path == o.path && index == o.index; }
};

// A row of the table of known system font files.
struct KestoFontInfo
{
    std::string family;
    std::string style;
    uint32_t styleFlags = 0; // FreeType's: 1 italic, 2 bold
    uint32_t faceFlags = 0;  // FreeType's face flags; 1 is scalable
};

// FreeType style flags (1 italic, 2 bold) as a FontRef style (1 bold, 2 italic).
int32_t ConvertFreeTypeStyle(uint32_t styleFlags);

class DynamicFontData
{
public:
    DynamicFontData() = default;
    DynamicFontData(const DynamicFontData&) = delete;
    DynamicFontData& operator=(const DynamicFontData&) = delete;
    ~DynamicFontData();

    FontFace GetFaceForCharacter(const std::vector<std::string>& names, const std::vector<PPtr<Font>>& fallbackFonts,
                                 int32_t style, uint16_t code);
    FontFace GetFaceForCharacterIfAvailableInFont(const FontRef& ref, const std::vector<PPtr<Font>>& fallbackFonts,
                                                  uint16_t code);
    FontFace GetFaceForFontRef(const FontRef& ref, const std::vector<PPtr<Font>>& fallbackFonts);

    // Stores a face (or none) under ref; a face already stored there is closed.
    void Store(const FontRef& ref, FontFace face);
    // Closes every face.
    void Clear();
    const std::map<FontRef, FontFace>& GetFaces() const { return m_Faces; }

private:
    std::map<FontRef, FontFace> m_Faces;
};

// The installed fonts: (family, style) to file and face.
namespace DynamicFontMap
{
// Null until the first lookup of an installed font.
std::map<FontRef, OSFont>* Get();
void StaticDestroy();
} // namespace DynamicFontMap

namespace GetFontsManager
{
typedef std::map<std::string, std::map<int, KestoFontInfo>> PresetTable;
void StaticInitialize();
void StaticDestroy();
PresetTable& GetPresetTable();
// The folders searched for installed fonts: the shell's list, unless a test replaced it.
void SetFontFoldersOverride(std::optional<std::vector<std::string>> folders);
} // namespace GetFontsManager

// Creates or overwrites the entry of the file's face (the names are copied).
inline void AddMetadataItem(GetFontsManager::PresetTable& table, const std::string& fileName, int faceIndex,
                            const std::string& familyName, const std::string& styleName, uint32_t styleFlags,
                            uint32_t faceFlags)
{
    table[fileName][faceIndex] = KestoFontInfo{familyName, styleName, styleFlags, faceFlags};
}
// Enters the platform's known system font files of the running release into an empty table; a
// table holding anything is left alone (the table is entered once per run). The device services
// hold the table.
void InitFontMetadataPreset(GetFontsManager::PresetTable& table);

void GetFontPaths(std::vector<std::string>& paths);
bool GetFontMetadata(const std::string& path, std::string& family, std::string& styleName, uint32_t& styleFlags,
                     uint32_t& faceFlags, int faceIndex, int& faceCount);
bool GetFontMetadataPreset(const std::string& baseName, std::string& family, std::string& styleName,
                           uint32_t& styleFlags, uint32_t& faceFlags, int faceIndex, int& faceCount, bool& found);
void ReadFontFiles();
const std::vector<std::string>& GetFallbacks();
// FreeType load flags for a rendering mode.
int32_t GetLoadTarget(int mode);

// Test support: forgets the installed-font map, the preset table and the fallbacks, and counts
// glyph loads.
void ResetFontLookupForTests();
int GetGlyphLoadCount();
