// The image writer thread: files in the order queued, none dropped, at most `capacity` waiting
// (queueing waits for a slot), everything written when the process exits.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/ImageFileWriter.h"
#include "stand-ins/uikit/UIKit.h"
#include "tests/Support/TestFolders.h"

namespace
{
// An encoder that records what it is given and holds until the gate opens.
struct Gate
{
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    std::vector<std::string> paths;
    std::vector<uint8_t> firstBytes;
};
Gate gGate;

bool GatedEncoder(const std::string& path, int, int, const uint8_t* rgba)
{
    std::unique_lock<std::mutex> lock(gGate.mutex);
    gGate.changed.wait(lock, [] { return gGate.open; });
    gGate.paths.push_back(path);
    gGate.firstBytes.push_back(rgba[0]);
    return path != "fails";
}

void CloseGate()
{
    std::lock_guard<std::mutex> lock(gGate.mutex);
    gGate.open = false;
    gGate.paths.clear();
    gGate.firstBytes.clear();
}

// Whether the file is a PNG file that ends with its closing chunk.
bool IsCompletePng(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::string kEnd("IEND\xae\x42\x60\x82", 8);
    return bytes.size() > 16 && bytes.compare(1, 3, "PNG") == 0 && bytes.compare(bytes.size() - 8, 8, kEnd) == 0;
}

void OpenGate()
{
    {
        std::lock_guard<std::mutex> lock(gGate.mutex);
        gGate.open = true;
    }
    gGate.changed.notify_all();
}

TEST(ImageFileWriter, KeepsTheOrderDropsNoneAndHoldsTheQueuerAtCapacity)
{
    CloseGate();
    const std::vector<std::string> names = {"a", "b", "fails", "d", "e", "f", "g"};
    std::atomic<size_t> queued{0};
    {
        uikit::ImageFileWriter writer(2, &GatedEncoder);
        std::thread producer([&] {
            for (size_t i = 0; i < names.size(); ++i)
            {
                // The image changes right after queueing: the writer must have its own copy.
                std::vector<uint8_t> image(4 * 3 * 2, static_cast<uint8_t>(i));
                writer.Queue(names[i], 3, 2, image.data());
                image.assign(image.size(), 0xff);
                queued.fetch_add(1);
            }
        });
        // The encoder holds the first image: two slots are taken and the third queue call waits.
        for (int i = 0; i < 500 && queued.load() < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(queued.load(), 2u) << "queueing waits while the capacity is taken";
        OpenGate();
        producer.join();
        writer.Flush();
        EXPECT_EQ(writer.written(), names.size());
        EXPECT_EQ(writer.failed(), 1u);
        EXPECT_LE(writer.peakWaiting(), 2u);
        EXPECT_EQ(writer.peakWaiting(), 2u);
    }
    EXPECT_EQ(gGate.paths, names);
    for (size_t i = 0; i < gGate.firstBytes.size(); ++i)
        EXPECT_EQ(gGate.firstBytes[i], i) << names[i];
}

TEST(ImageFileWriter, ADestroyedWriterWritesWhatWasQueuedFirst)
{
    CloseGate();
    const std::vector<uint8_t> image(4, 7);
    {
        uikit::ImageFileWriter writer(3, &GatedEncoder);
        for (const char* name : {"one", "two", "three"})
            writer.Queue(name, 1, 1, image.data());
        OpenGate(); // the writer goes while all three may still wait
    }
    EXPECT_EQ(gGate.paths, (std::vector<std::string>{"one", "two", "three"}));
}

// The process-wide writer at a normal exit (std::exit, as the player's quit path ends): every
// frame queued before is a complete PNG file afterwards.
TEST(ImageFileWriterDeathTest, EveryQueuedFileIsWrittenBeforeTheProcessEnds)
{
    const std::filesystem::path dir = testfolders::TestFolder();
    const int kFrames = 8, kWidth = 640, kHeight = 1136;
    EXPECT_EXIT(
        {
            std::vector<uint8_t> image(size_t(kWidth) * kHeight * 4, 0x80);
            for (int i = 1; i <= kFrames; ++i)
                uikit::GetImageFileWriter().Queue((dir / ("frame-" + std::to_string(i) + ".png")).string(), kWidth,
                                                  kHeight, image.data());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    for (int i = 1; i <= kFrames; ++i)
    {
        SCOPED_TRACE(i);
        const auto path = dir / ("frame-" + std::to_string(i) + ".png");
        EXPECT_TRUE(IsCompletePng(path));
        auto image = UIImage::imageWithContentsOfFile(path.string());
        ASSERT_NE(image, nullptr);
        EXPECT_DOUBLE_EQ(image->size().width, kWidth);
        EXPECT_DOUBLE_EQ(image->size().height, kHeight);
    }
}
} // namespace
