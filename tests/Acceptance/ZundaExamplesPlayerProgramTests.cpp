// The player program itself on the examples build (make-play-data --zunda-examples): the examples'
// classes are the player's own, so its first scene starts with the storage's items, and two taps
// (one on the storage's first place, one on the weapon slot) move the sword onto the weapon slot.
// Read from the frames the program wrote: a 1136 × 640 game view, one scene unit a pixel.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "tests/Support/ReadPNG.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/ExamplesScene.h"

namespace
{
using Rgb = std::array<int, 3>;

// The colour of a frame at a point of the scene's root units (origin at the view's centre).
Rgb At(const PNGPixels& frame, float rootX, float rootY)
{
    if (frame.width == 0)
        return {-1, -1, -1};
    const uint8_t* p = frame.at(frame.width / 2 + static_cast<int>(rootX), frame.height / 2 - static_cast<int>(rootY));
    return {p[0], p[1], p[2]};
}

TEST(ExamplesPlayerProgram, TwoTapsMoveTheStoragesSwordOntoTheWeaponSlot)
{
    const std::string bundle = testfolders::TestPath("bundle");
    const std::string frames = testfolders::TestPath("frames");
    ASSERT_EQ(0, std::system(
                     (std::string(KESTO_MAKE_PLAY_DATA) + " --zunda-examples " + bundle + " > " + bundle + ".log 2>&1")
                         .c_str()));
    // The game view is 568 × 320 points: the storage's first place at (84, 45), the weapon slot at
    // (354, 150).
    const std::string command = "cd " + bundle + " && " + KESTO_PLAYER +
                                " --virtual-clock --frames 60 --tap 20:84,45 --tap 40:354,150 --frame-dir " + frames +
                                " > " + frames + ".log 2>&1";
    ASSERT_EQ(0, std::system(command.c_str())) << command;

    const float slotEdge = 38.0f; // inside a slot's background, beside its icon
    const float placeX = content::kStorageLeft + content::kStoragePadding + content::kStorageSpacing * 0.5f + slotEdge;
    const float placeY = content::kStorageTop - content::kStoragePadding - content::kStorageSpacing * 0.5f;
    const PNGPixels before = ReadPNGFile(frames + "/frame-000010.png");
    const PNGPixels after = ReadPNGFile(frames + "/frame-000060.png");
    ASSERT_GT(before.width, 0);
    ASSERT_GT(after.width, 0);
    const Rgb quality = At(before, placeX, placeY);
    EXPECT_NE(quality, (Rgb{255, 255, 255})) << "the sword's quality colour behind it in the storage";
    EXPECT_EQ(At(before, content::kWeaponSlotX + slotEdge, content::kEquipSlotY), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(after, content::kWeaponSlotX + slotEdge, content::kEquipSlotY), quality) << "the sword equipped";
    EXPECT_EQ(At(after, placeX, placeY), (Rgb{255, 255, 255})) << "its storage place empty";
}
} // namespace
