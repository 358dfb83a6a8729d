// Writes the scenes the UI graphics acceptance loads into the running player:
//   make-ui-graphics-fixtures <folder>
// (see UIGraphicsFixtures.h). The graphics are bound to their classes, and their script fields
// are set on the instances and written through the engine's script-field transfer, as the player
// reads them.
#include <filesystem>
#include <string>

#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/ui/graphics/FontData.h"
#include "scripting-api/ui/graphics/Text.h"
#include "tests/Acceptance/UIGraphicsFixtures.h"
#include "tests/Acceptance/UISceneWriter.h"

namespace
{
namespace K = KestoEngine;
using accept::PlainImage;
using accept::SceneWriter;

// One sliced image whose sprite has a red ring around a green middle, so that the border and the
// centre can be told apart by colour.
bool WriteSlicedScene(const std::string& path)
{
    SceneWriter w{accept::FixtureScene(path)};
    w.Canvas();
    const int side = accept::kSlicedTextureSide, border = accept::kSlicedBorder;
    // The ring's width is also handed over as the sprite's border, which keeps the slicing lines
    // on the change of colour.
    K::Sprite* sprite = w.Sprite("Ring", side, float(border), [&](int x, int y) {
        // With a side of 8 and a border of 2, columns and rows 0, 1, 6 and 7 are red and 2 to 5
        // are green.
        const bool ring = x < border || y < border || x >= side - border || y >= side - border;
        return ring ? accept::TintBytes{255, 0, 0} : accept::TintBytes{0, 255, 0};
    });
    const float* r = accept::kSlicedRect;
    auto* image = w.Graphic<K::UI::Image>(*w.Element(accept::kSlicedName, r[0], r[1], r[2], r[3]));
    if (image == nullptr)
        return false;
    PlainImage(*image, sprite, K::Color(1, 1, 1, 1));
    // Set after PlainImage, so that Sliced is the type that gets written whatever the helper
    // chose.
    image->m_Type = K::UI::Image::Type::Sliced;
    return w.scene.Write();
}

// One white label with a dynamic font.
bool WriteTextScene(const std::string& path)
{
    SceneWriter w{accept::FixtureScene(path)};
    w.Canvas();
    const float* r = accept::kLabelRect;
    auto* text = w.Graphic<K::UI::Text>(*w.Element(accept::kLabelName, r[0], r[1], r[2], r[3]));
    K::Font* font = w.DynamicFont(accept::kLabelFontFile, "DejaVu Sans", accept::kLabelFontSize);
    // m_FontData is tested as well, because the font and its size are stored through it.
    if (text == nullptr || text->m_FontData == nullptr || font == nullptr)
        return false;
    text->m_FontData->m_Font = font;
    text->m_Color = K::Color(1, 1, 1, 1);
    text->m_Maskable = true;
    text->m_Text = brask::String::New("HI");
    // The same constant as the size the font was made with; keep the two equal.
    text->m_FontData->m_FontSize = accept::kLabelFontSize;
    return w.scene.Write();
}

// Writes kTintCount squares that share one white sprite and differ in place and tint.
bool WriteTintsScene(const std::string& path)
{
    SceneWriter w{accept::FixtureScene(path)};
    w.Canvas();
    K::Sprite* sprite = w.Sprite("White", 8, 0.0f, [](int, int) { return accept::TintBytes{255, 255, 255}; });
    for (int i = 0; i < accept::kTintCount; ++i)
    {
        auto* image = w.Graphic<K::UI::Image>(*w.Element("Tint " + std::to_string(i), accept::TintX(i),
                                                         accept::TintY(i), accept::kTintSide, accept::kTintSide));
        // A failure part of the way through leaves before Write, so no scene with missing squares
        // is written.
        if (image == nullptr)
            return false;
        const accept::TintBytes c = accept::TintColour(i);
        // Turns the bytes into the 0 to 1 range, so 255 gives 1.0 and 51 gives 0.2; alpha is fixed
        // at 1.
        PlainImage(*image, sprite, K::Color(float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, 1.0f));
    }
    return w.scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-ui-graphics-fixtures", [](const std::filesystem::path& folder) {
        // The script runtime as the player starts it, with the script-field transfer it installs.
        InitializeScriptingBackend();
        StartEngineScriptManager();
        InstallZedaDurerurodTransfer();
        // Stops at the first scene that fails, and that result becomes the lambda's.
        return WriteSlicedScene((folder / accept::kSlicedScene).string()) &&
               WriteTextScene((folder / accept::kTextScene).string()) &&
               WriteTintsScene((folder / accept::kTintsScene).string());
    });
}
