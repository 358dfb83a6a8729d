/*
 * Hands images from any thread to one writer thread through a ring of reusable slots. Queue fills
 * a slot outside the main lock and then publishes it by raising m_Waiting; Run encodes the first
 * slot and frees it afterwards. One condition variable serves the full, empty and quit waits, so
 * changes wake everyone.
 */
#include "stand-ins/uikit/ImageFileWriter.h"

#include <algorithm>

#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/Foundation.h"

namespace uikit
{
// At least one slot is needed, since the ring index is taken modulo the slot count. The thread
// starts in the body, once all members it uses exist.
ImageFileWriter::ImageFileWriter(size_t capacity, Encoder encoder)
    : m_Encoder(encoder != nullptr ? encoder : &WritePNG), m_Slots(std::max<size_t>(capacity, 1))
{
    m_Thread = std::thread([this] { Run(); });
}

ImageFileWriter::~ImageFileWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_Changed.notify_all();
    m_Thread.join();
}

void ImageFileWriter::Queue(std::string_view path, int width, int height, const uint8_t* rgba, Encoder encoder)
{
    std::lock_guard<std::mutex> queueing(m_QueueMutex);
    size_t index;
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [this] { return m_Waiting < m_Slots.size(); });
        // Stays right while the lock is released: Run advances m_First and lowers m_Waiting
        // together, and m_QueueMutex keeps other callers out. With 3 slots, first 2 and waiting 1
        // give index 0, as do first 0 and waiting 0 afterwards.
        index = (m_First + m_Waiting) % m_Slots.size();
    }
    // The writer thread never touches a slot that is not queued yet.
    Slot& slot = m_Slots[index];
    slot.path.assign(path);
    slot.width = width;
    slot.height = height;
    slot.encoder = encoder;
    // No pixels or no size leaves the slot empty, which Run counts as failed without calling the
    // encoder.
    const size_t bytes = rgba != nullptr && width > 0 && height > 0 ? static_cast<size_t>(width) * height * 4 : 0;
    slot.rgba.assign(rgba, rgba + bytes);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Waiting;
        m_PeakWaiting = std::max(m_PeakWaiting, m_Waiting);
    }
    m_Changed.notify_all();
}

void ImageFileWriter::Flush()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Waiting == 0; });
}

uint64_t ImageFileWriter::written() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Written;
}

uint64_t ImageFileWriter::failed() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Failed;
}

size_t ImageFileWriter::peakWaiting() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PeakWaiting;
}

void ImageFileWriter::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Changed.wait(lock, [this] { return m_Waiting > 0 || m_Quit; });
        if (m_Waiting == 0)
            return; // quitting with everything written
        // The first slot stays queued (so not reused) while it is written.
        Slot& slot = m_Slots[m_First];
        lock.unlock();
        const Encoder encoder = slot.encoder != nullptr ? slot.encoder : m_Encoder;
        const bool ok = slot.rgba.empty() ? false : encoder(slot.path, slot.width, slot.height, slot.rgba.data());
        if (!ok)
            NSLog("could not write the image %s", slot.path.c_str());
        lock.lock();
        m_First = (m_First + 1) % m_Slots.size();
        --m_Waiting;
        ++m_Written;
        if (!ok)
            ++m_Failed;
        m_Changed.notify_all();
    }
}

ImageFileWriter& GetImageFileWriter()
{
    static ImageFileWriter writer;
    return writer;
}
} // namespace uikit
