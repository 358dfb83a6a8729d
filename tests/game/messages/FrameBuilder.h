#pragma once
// The test side of the game server: frames built byte by byte (a header, the fixed part, a tail),
// independent of the generated writers, so a fault the writers and readers share shows.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class FrameBuilder
{
public:
    // Starts a frame of `id`; the size field is filled by Finish().
    explicit FrameBuilder(uint16_t id)
    {
        U16(id);
        I32(0);
    }
    FrameBuilder& U8(uint8_t v) { return Raw(&v, 1); }
    FrameBuilder& U16(uint16_t v) { return LE(v, 2); }
    FrameBuilder& I16(int16_t v) { return LE(static_cast<uint16_t>(v), 2); }
    FrameBuilder& I32(int32_t v) { return LE(static_cast<uint32_t>(v), 4); }
    FrameBuilder& U32(uint32_t v) { return LE(v, 4); }
    FrameBuilder& I64(int64_t v) { return LE(static_cast<uint64_t>(v), 8); }
    // A fixed text field: the bytes, then zeros up to `width`.
    FrameBuilder& Text(std::string_view text, size_t width)
    {
        std::vector<uint8_t> field(width, 0);
        std::memcpy(field.data(), text.data(), std::min(width, text.size()));
        return Raw(field.data(), field.size());
    }
    FrameBuilder& Zeros(size_t count)
    {
        m_Bytes.insert(m_Bytes.end(), count, 0);
        return *this;
    }
    FrameBuilder& Raw(const void* bytes, size_t count)
    {
        const uint8_t* b = static_cast<const uint8_t*>(bytes);
        m_Bytes.insert(m_Bytes.end(), b, b + count);
        return *this;
    }
    // The frame with its size field set to its length (or to `size` when given).
    std::vector<uint8_t> Finish(int64_t size = -1) const
    {
        std::vector<uint8_t> out = m_Bytes;
        // The constructor wrote the id and the size field; the check says so to the optimiser,
        // which otherwise warns that the size field may lie past the end.
        if (out.size() < 6)
            out.resize(6);
        const uint32_t s = static_cast<uint32_t>(size < 0 ? static_cast<int64_t>(out.size()) : size);
        for (int i = 0; i < 4; ++i)
            out[2 + static_cast<size_t>(i)] = static_cast<uint8_t>(s >> (8 * i));
        return out;
    }

private:
    template <class T> FrameBuilder& LE(T v, int width)
    {
        for (int i = 0; i < width; ++i)
            m_Bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t> m_Bytes;
};
