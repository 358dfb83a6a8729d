/*
 * Checks how ParseStreamHeader reads the header at the front of a web-stream container and which
 * of its three answers it gives: complete, needs more data or invalid. The input is either a
 * header written out byte by byte, which pins the layout without relying on the writer, or one
 * made by the writer with chosen options. Several tests then change single bytes, and they find
 * the place by adding up the sizes of the fields in front of it.
 */
#include <gtest/gtest.h>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
// A version-3 "KestoWeb" header assembled by hand: 49 bytes, one level (stream end 0x100, data
// end 0x200), complete size 0x12345.
std::vector<uint8_t> HandMadeHeader()
{
    // Numbers are stored with the highest byte first and texts end with a NUL. The fields add up
    // to 9 + 4 + 4 + 4 + 4 + 4 + 4 + 8 + 4 + 4 = 49 bytes, the value in the header size field, so
    // a field added here must change that value too.
    std::vector<uint8_t> h = {'K',  'e',  's',  't',  'o', 'W', 'e', 'b', 0, //
                              0,    0,    0,    3,                           // stream version
                              'a',  0,    'b',  0,                           // two texts
                              0,    0,    0,    9,                           // reserved
                              0,    0,    0,    49,                          // header size
                              0,    0,    0,    1,                           // levels before loadable
                              0,    0,    0,    1,                           // level count
                              0,    0,    1,    0,    0,   0,   2,   0,      // level 0
                              0,    1,    0x23, 0x45,                        // complete file size
                              0xAA, 0xBB, 0xCC, 0xDD};                       // further value
    return h;
}

// The parser takes a begin and an end pointer, the end being one past the last byte.
int Parse(const std::vector<uint8_t>& bytes, KestoWebStreamHeader& header)
{
    return ParseStreamHeader(header, bytes.data(), bytes.data() + bytes.size());
}
} // namespace

TEST(WebStreamHeader, HandMadeHeaderParsesEveryField)
{
    KestoWebStreamHeader header;
    ASSERT_EQ(Parse(HandMadeHeader(), header), kParseHeaderComplete);
    EXPECT_TRUE(header.parsed);
    EXPECT_TRUE(header.compressed);
    EXPECT_EQ(header.streamVersion, 3u);
    EXPECT_EQ(header.firstText, "a");
    EXPECT_EQ(header.secondText, "b");
    EXPECT_EQ(header.reservedValue, 9u);
    EXPECT_EQ(header.headerSize, 49u);
    EXPECT_EQ(header.levelsBeforeLoadable, 1u);
    ASSERT_EQ(header.levels.size(), 1u);
    EXPECT_EQ(header.levels[0].first, 0x100u);
    EXPECT_EQ(header.levels[0].second, 0x200u);
    EXPECT_EQ(header.completeFileSize, 0x12345u);
}

TEST(WebStreamHeader, EveryShorterPrefixAsksForMoreUntilComplete)
{
    for (bool padded : {false, true})
    {
        WebStreamContainerOptions options;
        options.levelDataEnds = {100, 200, 300};
        // Padding lies inside the declared header size but after the last field, so the header is
        // complete only once the padding has arrived as well.
        options.headerPadding = padded ? 7 : 0;
        const std::vector<uint8_t> container = BuildWebStreamContainer(MakeWebStreamTestBytes(300, 1), options);
        KestoWebStreamHeader full;
        ASSERT_EQ(Parse(container, full), kParseHeaderComplete);
        // Tries each cut from 0 bytes to one short of the header. With padding, the last 7
        // prefixes already hold every field and must still ask for more.
        for (uint32_t n = 0; n < full.headerSize; ++n)
        {
            // A new header for each prefix, so that nothing from a previous attempt can affect the
            // result.
            KestoWebStreamHeader header;
            EXPECT_EQ(ParseStreamHeader(header, container.data(), container.data() + n), kParseHeaderNeedMoreData)
                << "prefix " << n << " padded " << padded;
            EXPECT_FALSE(header.parsed);
        }
        KestoWebStreamHeader header;
        EXPECT_EQ(ParseStreamHeader(header, container.data(), container.data() + full.headerSize),
                  kParseHeaderComplete);
        EXPECT_EQ(header.levels, full.levels);
    }
}

TEST(WebStreamHeader, SignaturesOtherThanTheTwoAreInvalid)
{
    struct Case
    {
        const char* signature;
        int expected;
    } cases[] = {
        {"KestoWeb", kParseHeaderComplete}, {"KestoRaw", kParseHeaderComplete}, {"kestoweb", kParseHeaderInvalid},
        {"KESTOWEB", kParseHeaderInvalid},  {"KestoRAW", kParseHeaderInvalid},  {"KestoWebX", kParseHeaderInvalid},
        {"KestoWe", kParseHeaderInvalid},   {"", kParseHeaderInvalid},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = HandMadeHeader();
        bytes.erase(bytes.begin(), bytes.begin() + 8); // keep the NUL
        const std::string signature = c.signature;
        bytes.insert(bytes.begin(), signature.begin(), signature.end());
        // Keep the header size pointing at the end of these bytes.
        const uint32_t size = uint32_t(bytes.size());
        // Skips the signature with its NUL, the version, the two short texts and the reserved
        // value to reach the header size. For "KestoWebX" that is 9 + 1 + 12 = 22.
        const size_t at = signature.size() + 1 + 4 + 4 + 4;
        // Writing the lowest byte is enough because these headers are 41 to 50 bytes long. With a
        // stale size the answer could come from the size instead of the signature.
        bytes[at + 3] = uint8_t(size);
        KestoWebStreamHeader header;
        EXPECT_EQ(Parse(bytes, header), c.expected) << c.signature;
    }
}

TEST(WebStreamHeader, LevelCountAgainstLevelsBeforeLoadable)
{
    struct Case
    {
        uint32_t loadable;
        uint32_t count;
        // A stream cannot wait for more levels than it has, so the count must be at least the
        // number before loadable. Zero of zero is valid.
        int expected;
    } cases[] = {{2, 1, kParseHeaderInvalid},
                 {2, 2, kParseHeaderComplete},
                 {0, 0, kParseHeaderComplete},
                 {1, 0, kParseHeaderInvalid}};
    for (const Case& c : cases)
    {
        WebStreamContainerOptions options;
        options.levelsBeforeLoadable = c.loadable;
        // Needed for the cases with a count of 0, so that the writer keeps the empty list.
        options.explicitLevels = true;
        options.levels.assign(c.count, {10, 10});
        KestoWebStreamHeader header;
        EXPECT_EQ(Parse(BuildWebStreamHeader(options, options.levels, 1000), header), c.expected)
            << c.loadable << " of " << c.count;
        if (c.expected == kParseHeaderComplete)
        {
            EXPECT_EQ(header.levels.size(), c.count);
        }
    }
}

TEST(WebStreamHeader, StreamVersionDecidesTheTrailingFields)
{
    WebStreamContainerOptions options;
    options.explicitLevels = true;
    options.levels = {{5, 6}};

    options.streamVersion = 1;
    KestoWebStreamHeader v1;
    ASSERT_EQ(Parse(BuildWebStreamHeader(options, options.levels, 777), v1), kParseHeaderComplete);
    // Version 1 has no complete size field, so the 777 given to the writer does not come back and
    // the value stays 0.
    EXPECT_EQ(v1.completeFileSize, 0u);

    options.streamVersion = 2;
    KestoWebStreamHeader v2;
    ASSERT_EQ(Parse(BuildWebStreamHeader(options, options.levels, 777), v2), kParseHeaderComplete);
    EXPECT_EQ(v2.completeFileSize, 777u);

    // A version-3 header whose last 4 bytes are missing (and whose header size says so) needs more.
    options.streamVersion = 3;
    std::vector<uint8_t> v3 = BuildWebStreamHeader(options, options.levels, 777);
    v3.resize(v3.size() - 4);
    // Offset of the header size: signature with NUL, version, both texts with their NULs and the
    // reserved value.
    const size_t at = 9 + 4 + options.firstText.size() + 1 + options.secondText.size() + 1 + 4;
    // The size is made to match the shortened bytes. Otherwise the parser could ask for more
    // because of the size alone, and the missing last field would go untested.
    v3[at + 3] = uint8_t(v3.size());
    KestoWebStreamHeader header;
    EXPECT_EQ(Parse(v3, header), kParseHeaderNeedMoreData);
}

TEST(WebStreamHeader, HugeLevelCountWithoutTheBytesAsksForMore)
{
    std::vector<uint8_t> bytes = HandMadeHeader();
    bytes[29] = 0xFF; // level count 0xFF000001: never sized before its bytes are there
    KestoWebStreamHeader header;
    EXPECT_EQ(Parse(bytes, header), kParseHeaderNeedMoreData);
    // At 8 bytes a level, sizing the list from this count would take about 34 GB, so the list has
    // to stay empty until the bytes are there.
    EXPECT_TRUE(header.levels.empty());
}
