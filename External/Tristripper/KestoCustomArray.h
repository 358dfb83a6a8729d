#pragma once

#include <cstddef>
#include <cstdint>

// Growable byte store made of chained blocks: the first block has the capacity given at
// construction and each further block doubles the previous one, so appending never copies.
// Collapse makes one contiguous copy at the end.
class CustomArray
{
public:
    struct CustomCell
    {
        CustomCell* next;
        std::size_t capacity;
        std::size_t used;
        unsigned char* storage;
    };

    explicit CustomArray(std::size_t firstBlockSize = 4096);
    ~CustomArray();
    CustomArray(const CustomArray&) = delete;
    CustomArray& operator=(const CustomArray&) = delete;

    // Appends 4 bytes; returns the array for chaining.
    CustomArray& StoreU32(std::uint32_t value);

    // Total bytes stored.
    std::size_t GetSize() const;

    // Copies all blocks in order into dst; with a null dst into a buffer that the array
    // allocates and owns (replacing an earlier one). Returns the destination, or null when
    // the array is empty.
    void* Collapse(void* dst = nullptr);

private:
    CustomCell* NewCell(std::size_t capacity);

    CustomCell* m_First;
    CustomCell* m_Current;
    unsigned char* m_Collapsed = nullptr;
};
