#pragma once
// Writes RGBA images as PNG files on one thread of its own, so that encoding never holds up the
// thread that makes the images. Images are written in the order they were queued and none is
// dropped; at most `capacity` wait at a time, so queueing waits for a free slot when the disk or
// the encoder falls behind instead of filling memory. Slots keep their storage: a steady stream
// of images of one size allocates nothing. A writer being destroyed writes everything queued
// first; the process-wide one is destroyed at exit, so the files are complete when the process
// ends, whichever way it ends normally.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace uikit
{
class ImageFileWriter
{
public:
    // Writes one image (RGBA rows, first row at the top); answers whether the file was written.
    using Encoder = bool (*)(const std::string& path, int width, int height, const uint8_t* rgba);
    static constexpr size_t kDefaultCapacity = 3;

    explicit ImageFileWriter(size_t capacity = kDefaultCapacity, Encoder encoder = nullptr); // null: PNG
    ~ImageFileWriter();
    ImageFileWriter(const ImageFileWriter&) = delete;
    ImageFileWriter& operator=(const ImageFileWriter&) = delete;

    // Copies the image and queues it for `path`; waits while `capacity` images are waiting. Any
    // thread. A non-null `encoder` writes this image in place of the writer's own.
    void Queue(std::string_view path, int width, int height, const uint8_t* rgba, Encoder encoder = nullptr);
    // Waits until every image queued so far is written.
    void Flush();

    size_t capacity() const { return m_Slots.size(); }
    uint64_t written() const;   // images handled so far, written or not
    uint64_t failed() const;    // of those, the ones whose file could not be written
    size_t peakWaiting() const; // the most images ever waiting at once (never above capacity)

private:
    struct Slot
    {
        std::string path;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
        Encoder encoder = nullptr; // null: the writer's own
    };
    void Run();

    Encoder m_Encoder;
    std::vector<Slot> m_Slots; // a ring: m_Waiting slots from m_First on are queued
    std::mutex m_QueueMutex;   // one image is copied in at a time
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    size_t m_First = 0;
    size_t m_Waiting = 0;
    size_t m_PeakWaiting = 0;
    uint64_t m_Written = 0;
    uint64_t m_Failed = 0;
    bool m_Quit = false;
    std::thread m_Thread;
};

// The process's writer: presented frames (SetFrameOutputFolder) and screenshots go through it.
ImageFileWriter& GetImageFileWriter();
} // namespace uikit
