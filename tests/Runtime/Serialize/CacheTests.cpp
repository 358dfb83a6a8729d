// Block caches and byte cursors: block sizes and eviction, reads across block edges, the split of
// large reads into cached and direct parts, and the guard of an object's byte range.
#include "tests/Runtime/Serialize/SerializeTestSupport.h"

#include "Runtime/Serialize/CacheWrap.h"

namespace
{
// The i / 256 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 and byte 256 is
// 1. A read that is off by 256 therefore shows up.
std::vector<UInt8> Pattern(size_t n)
{
    std::vector<UInt8> bytes(n);
    for (size_t i = 0; i < n; i++)
        bytes[i] = (UInt8)(i * 7 + i / 256);
    return bytes;
}
} // namespace

TEST(FileCacherRead, BlocksEvictionAndExactMultipleLength)
{
    TempFolder folder;
    std::string path = folder.File("blocks.bin");
    std::vector<UInt8> bytes = Pattern(3 * 64);
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(path, bytes));
    // Blocks of 64 bytes with room for two of them; the file is exactly three blocks long.
    FileCacherRead reader(path, 64, 2);
    EXPECT_EQ(reader.GetFileLength(), 192u);
    EXPECT_EQ(reader.GetPathName(), path);

    UInt8 *begin, *end;
    reader.LockCacheBlock(2, &begin, &end);
    EXPECT_EQ(end - begin, 64); // the last block is full
    EXPECT_EQ(begin[5], bytes[128 + 5]);
    reader.UnlockCacheBlock(2);
    reader.LockCacheBlock(3, &begin, &end);
    EXPECT_EQ(begin, end); // the block after the end is empty
    reader.UnlockCacheBlock(3);
    EXPECT_EQ(reader.GetCachedBlockCount(), 2u);

    // A third block evicts the one used longest ago (block 2).
    reader.LockCacheBlock(0, &begin, &end);
    reader.UnlockCacheBlock(0);
    EXPECT_EQ(reader.GetCachedBlockCount(), 2u);

    // With both cached blocks locked the cache grows; the next unlock to zero shrinks it again.
    UInt8 *b0, *e0, *b1, *e1, *b2, *e2;
    reader.LockCacheBlock(0, &b0, &e0);
    reader.LockCacheBlock(1, &b1, &e1);
    // Block 3 was unlocked and gave way to block 1, but now 0 and 1 are both locked and neither
    // may leave, so block 2 comes on top.
    reader.LockCacheBlock(2, &b2, &e2);
    EXPECT_EQ(reader.GetCachedBlockCount(), 3u);
    // One block has no lock left and can be dropped, which brings the cache back to its limit of
    // two while 0 and 2 stay valid.
    reader.UnlockCacheBlock(1);
    EXPECT_EQ(reader.GetCachedBlockCount(), 2u);
    reader.UnlockCacheBlock(0);
    reader.UnlockCacheBlock(2);

    std::vector<UInt8> out(150);
    CountingReader counting(reader);
    // Bytes 20 to 169: 44 from block 0, all 64 of block 1 and 42 from block 2. The counting
    // wrapper shows that each block is locked once and in order.
    ReadFileCache(counting, out.data(), 20, 150);
    EXPECT_EQ(counting.lockedBlocks, std::vector<int>({0, 1, 2}));
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 20));
}

TEST(FileCacherRead, MissingFileIsReportedAndReadsZeros)
{
    // The capture has to exist before the reader, because the constructor is what reports the
    // missing file.
    LogCapture log;
    FileCacherRead reader("/nonexistent/kesto/file", 64, 2);
    EXPECT_TRUE(log.Contains("Could not open file /nonexistent/kesto/file for read")) << log.All();
    EXPECT_EQ(reader.GetFileLength(), 0u);
}

TEST(FileCacherRead, DirectReadPastTheEndIsReported)
{
    TempFolder folder;
    std::string path = folder.File("short.bin");
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(path, Pattern(10)));
    FileCacherRead reader(path, 64, 2);
    LogCapture log;
    // Filled with a nonzero value, so a zero afterwards proves that the read wrote it.
    std::vector<UInt8> out(8, 0xAA);
    // Asks for 8 bytes at position 6 of a 10-byte file: four can be delivered, four cannot.
    reader.DirectRead(out.data(), 6, 8);
    EXPECT_EQ(log.Count("m_FileSize - position < size"), 1) << log.All();
    EXPECT_EQ(out[3], Pattern(10)[9]);
    EXPECT_EQ(out[4], 0); // what the file cannot deliver reads as zero
}

TEST(MemoryCacherReadBlocks, LastBlockIsShort)
{
    std::vector<UInt8> bytes = Pattern(100);
    BlockTable table(bytes, 64);
    MemoryCacherReadBlocks reader(table.Blocks(), 100, 64);
    UInt8 *begin, *end;
    reader.LockCacheBlock(1, &begin, &end);
    // 100 bytes in blocks of 64 leave 36 for the second block, and the end pointer has to reflect
    // that.
    EXPECT_EQ(end - begin, 36);
    EXPECT_EQ(reader.GetPathName(), "none");
    // The address is that of the first block handed in, so the reader works on the caller's
    // memory.
    EXPECT_EQ(reader.GetAddressOfMemory(), table.Blocks()[0]);
    std::vector<UInt8> out(90);
    // Bytes 5 to 94 cross the edge at 64, so a direct read has to be gathered from both blocks.
    reader.DirectRead(out.data(), 5, 90);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 5));
}

TEST(CachedReader, ValueAcrossABlockEdge)
{
    std::vector<UInt8> bytes = Pattern(7168 * 2);
    BlockTable table(bytes, 7168);
    MemoryCacherReadBlocks source(table.Blocks(), bytes.size(), 7168);
    CachedReader reader;
    // Two bytes before the edge at 7168, so the 4-byte value takes two bytes from each block.
    reader.InitRead(source, 7166, 100);
    UInt32 value = 0;
    reader.Read(value);
    UInt32 expected;
    std::memcpy(&expected, &bytes[7166], 4);
    EXPECT_EQ(value, expected);
    EXPECT_EQ(reader.GetPosition(), 7170u);
    // End gives back the absolute position in the file, not the number of bytes read.
    EXPECT_EQ(reader.End(), 7170u);
}

TEST(CachedReader, LargeReadIsSplitIntoCachedAndDirectParts)
{
    std::vector<UInt8> bytes = Pattern(7168 * 4);
    BlockTable table(bytes, 7168);
    MemoryCacherReadBlocks inner(table.Blocks(), bytes.size(), 7168);
    CountingReader source(inner);
    CachedReader reader;
    reader.InitRead(source, 100, 20000);
    // Taken after InitRead, so blocks locked while setting up the cursor do not count towards the
    // read.
    size_t lockedBefore = source.bytesLocked;
    std::vector<UInt8> out(20000);
    reader.Read(out.data(), out.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 100));
    ASSERT_EQ(source.directReads.size(), 1u);
    // Only the whole middle block goes directly: 7068 + 7168 + 5764 = 20000. The partial blocks at
    // both ends go through the cache.
    EXPECT_EQ(source.directReads[0].position, 7168u);
    EXPECT_EQ(source.directReads[0].size, 7168u);
    // 7068 bytes from the first block, 5764 from the third (locked once, clipped to the range).
    EXPECT_EQ(source.lockedBlocks.back(), 2);
    EXPECT_EQ(reader.GetPosition(), 20100u);
    EXPECT_GT(source.bytesLocked, lockedBefore);
    EXPECT_EQ(reader.End(), 20100u);
}

TEST(CachedReader, RangeEndIsGuardedAndViolationsReadZerosSilently)
{
    std::vector<UInt8> bytes = Pattern(256);
    BlockTable table(bytes, 64);
    MemoryCacherReadBlocks source(table.Blocks(), bytes.size(), 64);

    {
        LogCapture log;
        CachedReader reader;
        reader.InitRead(source, 8, 8);
        UInt32 a = 0, b = 0;
        reader.Read(a);
        reader.Read(b); // ends exactly at the range end
        EXPECT_EQ(log.Size(), 0u);
        EXPECT_NE(b, 0u);
        EXPECT_EQ(reader.End(), 16u);
    }
    {
        LogCapture log;
        CachedReader reader;
        // The range is 8 to 15. The first value ends at 12, the second would end at 16.
        reader.InitRead(source, 8, 7);
        // b starts with all bits set, so reading zero shows that a refused read still writes its
        // target.
        UInt32 a = 0, b = 0xFFFFFFFF;
        reader.Read(a);
        reader.Read(b); // one byte past the range end
        EXPECT_EQ(b, 0u);
        EXPECT_EQ(
            log.Count(
                "The file 'none' is corrupted! Remove it and launch kesto again!\n[Position out of bounds! 16 > 15]"),
            1)
            << log.All();
        EXPECT_TRUE(reader.IsOutOfBounds());
        EXPECT_EQ(reader.GetPosition(), 12u); // the cursor did not move
        UInt64 c = 1;
        reader.Read(c);
        EXPECT_EQ(c, 0u);
        EXPECT_EQ(log.Size(), 1u); // nothing more is logged
        // A cursor that ran out of bounds is still closed in the normal way.
        reader.End();
    }
}

TEST(CachedReader, Align4ReadRoundsTheAbsolutePositionUp)
{
    // Block sizes that are not a multiple of four: the position in the file is rounded, not the
    // offset in the block (9 is 2 into the second block of 7 bytes, and rounds to 12, not 11).
    const size_t cases[][3] = {{64, 4, 4},  {64, 5, 8},  {64, 7, 8},  {64, 0, 0},   {7, 9, 12},
                               {7, 13, 16}, {7, 14, 16}, {7, 21, 24}, {10, 11, 12}, {10, 20, 20}};
    std::vector<UInt8> bytes = Pattern(64);
    for (const auto& c : cases)
    {
        BlockTable table(bytes, c[0]);
        MemoryCacherReadBlocks source(table.Blocks(), bytes.size(), c[0]);
        CachedReader reader;
        reader.InitRead(source, c[1], 20);
        // With blocks of 7, position 13 goes to 16, which lies in the next block (14 to 20), so
        // aligning may have to change blocks.
        reader.Align4Read();
        EXPECT_EQ(reader.GetPosition(), c[2]) << "blocks of " << c[0] << ", from " << c[1];
        UInt8 next = 0;
        reader.Read(next);
        // Reading one byte proves that the data pointer moved along with the reported position.
        EXPECT_EQ(next, bytes[c[2]]) << "blocks of " << c[0] << ", from " << c[1];
        reader.End();
    }
}

TEST(CachedWriter, WritesAcrossBlocksAndAligns)
{
    BlockListCacheWriter memory(16);
    CachedWriter writer;
    writer.InitWrite(memory);
    std::vector<UInt8> bytes = Pattern(50);
    writer.Write(UInt8(1));
    writer.Align4Write();
    EXPECT_EQ(writer.GetPosition(), 4u);
    writer.Align4Write(); // already aligned: nothing written
    EXPECT_EQ(writer.GetPosition(), 4u);
    // 50 bytes from position 4 end at 54 and touch all four 16-byte blocks.
    writer.Write(bytes.data(), bytes.size());
    UInt32 value = 0xA1B2C3D4;
    // Written at 54, which is no multiple of four: a plain write does not align by itself.
    writer.Write(value);
    EXPECT_EQ(writer.GetPosition(), 58u);
    ASSERT_TRUE(writer.CompleteWriting());
    std::vector<UInt8> out = memory.GetBytes();
    ASSERT_EQ(out.size(), 58u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 0);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), out.begin() + 4));
    UInt32 back;
    std::memcpy(&back, &out[54], 4);
    EXPECT_EQ(back, value);
}

TEST(CachedReader, ResourceImageFetchIsBoundsChecked)
{
    TempFolder folder;
    std::string imagePath = folder.File("file.res");
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(imagePath, Pattern(32)));
    ResourceImageGroup group;
    ResourceImage image(imagePath, false);
    group.resourceImages[kResourceImageDefault] = &image;
    std::vector<UInt8> bytes(64, 0);
    BlockTable table(bytes, 64);
    MemoryCacherReadBlocks source(table.Blocks(), bytes.size(), 64);
    CachedReader reader;
    reader.InitRead(source, 0, 64);
    // Makes the images known to the cursor but selects none; a fetch needs SetActiveResourceImage
    // first.
    reader.InitResourceImages(group);

    LogCapture log;
    EXPECT_EQ(reader.FetchResourceImageData(0, 4), nullptr); // none active
    EXPECT_TRUE(log.Contains("Resource image for 'none' couldn't be loaded!")) << log.All();
    reader.SetActiveResourceImage(kResourceImageDefault);
    EXPECT_EQ(reader.FetchResourceImageData(8, 24), image.GetData() + 8); // ends exactly at the end
    EXPECT_EQ(reader.FetchResourceImageData(8, 25), nullptr);
    // In 32 bits 0xFFFFFFFF + 2 wraps to 1, which would pass a check that simply compares the sum
    // with the size.
    EXPECT_EQ(reader.FetchResourceImageData(0xFFFFFFFFu, 2), nullptr);
    EXPECT_EQ(log.Count("is too small for the data it should hold"), 2) << log.All();
    StreamingInfo info;
    // Streaming info names the image file instead of handing out bytes, for data that is read
    // later.
    reader.GetStreamingInfo(16, 4, &info);
    EXPECT_EQ(info.path, imagePath);
    reader.End();
}
