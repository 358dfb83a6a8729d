#pragma once
// The physics kit's stream over a growable byte buffer: cooked meshes are written into one and
// the kit reads them back from it. Reads are bounded by the capacity, not by what was written:
// an owned buffer starts zero-filled, so reading past the written data gives zeros.
#include <cstdint>

#include "stand-ins/physics-kit/PhysicsKit.h"

class MemoryStream final : public NxStream
{
public:
    // Over the caller's buffer of `size` bytes, which stays the caller's (the first growth
    // moves the data to a buffer of the stream's own).
    MemoryStream(void* buffer, uint32_t size);
    // With a new zero-filled buffer of `size` bytes (0 allowed) that the stream owns.
    explicit MemoryStream(uint32_t size);
    ~MemoryStream();
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    uint8_t readByte() const override;
    uint16_t readWord() const override;
    uint32_t readDword() const override;
    float readFloat() const override;
    double readDouble() const override;
    void readBuffer(void* buffer, uint32_t size) const override;

    NxStream& storeByte(uint8_t b) override;
    NxStream& storeWord(uint16_t w) override;
    NxStream& storeDword(uint32_t d) override;
    NxStream& storeFloat(float f) override;
    NxStream& storeDouble(double f) override;
    NxStream& storeBuffer(const void* buffer, uint32_t size) override;

    const uint8_t* GetBuffer() const { return m_Buffer; }
    uint32_t GetLength() const { return m_Length; }
    uint32_t GetCapacity() const { return m_Capacity; }
    uint32_t GetReadPosition() const { return m_ReadPosition; }
    bool OwnsBuffer() const { return m_Owned; }

private:
    mutable uint32_t m_ReadPosition = 0;
    uint32_t m_Length = 0;
    uint32_t m_Capacity = 0;
    uint8_t* m_Buffer = nullptr;
    bool m_Owned = false;
};
