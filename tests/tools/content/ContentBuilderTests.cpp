// The content builder: digests, version folders, the app-info and patch-list documents, the
// hashes per file kind and the zip packs read back through libzip.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm> // std::equal
#include <string>
#include <vector>

#include "tests/Support/ContentBytes.h"
#include "tools/content/ContentBuilder.h"

namespace
{
// Calls the content builder directly and compares the bytes, names and documents it returns with
// literals or with digests taken again through Md5Hex. Str turns a byte vector into text, so that
// documents can be searched and mismatches print readably. The tree test follows records from
// AddPatchFile and ListOnly through Files into the list documents, then takes one out with Unlist
// and calls Files again, because the first result is a snapshot. The filler tests fix entry sizes,
// names and content first, and the last test checks a whole first-start pack made of text plus
// filler.
std::string Str(const content::Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

TEST(ContentBuilder, Md5MatchesKnownDigests)
{
    // RFC 1321's test suite.
    EXPECT_EQ(content::Md5Hex(BytesOf("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(content::Md5Hex(BytesOf("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(content::Md5Hex(BytesOf("message digest")), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(ContentBuilder, VersionFoldersDropTrailingZeros)
{
    // Zeros go only from the end of a fraction, and the point goes with them when nothing is left
    // behind it: "10.000" becomes "10", while "100" has no point and keeps its zeros.
    const std::pair<const char*, const char*> cases[] = {
        {"1.230", "1.23"}, {"2.10", "2.1"},  {"3.0", "3"},   {"3", "3"},
        {"0.49", "0.49"},  {"10.000", "10"}, {"100", "100"},
    };
    for (const auto& [version, folder] : cases)
    {
        SCOPED_TRACE(version);
        EXPECT_EQ(content::VersionFolder(version), folder);
    }
}

TEST(ContentBuilder, DocumentsWriteOnlyTheSetAttributesEscaped)
{
    content::AppInfoRecord entry;
    entry.appVersion = "0.5.51";
    entry.specServerOnly = 1;
    // The value holds the characters that would end or break a double-quoted attribute if they
    // were written raw.
    entry.maintenanceEndTime = "a<b & \"c\"";
    const std::string xml = content::AppInfoXml({entry});
    // The attribute order is pinned too: SpecServerOnly is set before MaintenanceEndTime above but
    // is written after it, so the order does not follow the assignments.
    EXPECT_NE(xml.find("<AppInfoFile AppVersion=\"0.5.51\" MaintenanceEndTime=\"a&lt;b &amp; &quot;c&quot;\" "
                       "SpecServerOnly=\"1\" />"),
              std::string::npos)
        << xml;
    // An unset field leaves its attribute out altogether instead of writing it empty or as zero.
    EXPECT_EQ(xml.find("ZipFileCount"), std::string::npos);
    EXPECT_NE(xml.find("<AppInfoFiles>"), std::string::npos);
}

TEST(ContentBuilder, PatchFilesAreHashedByKindAndStoredAtTheirVersionFolder)
{
    content::ContentTree tree;
    // Without a given hash, a bundle is listed under the digest of the very bytes that are stored.
    tree.AddPatchFile({std::nullopt, "1.230", "Texture", "ABC", std::nullopt}, content::FileKind::Bundle,
                      BytesOf("stored"));
    // A table takes two byte strings: the first is stored and served, the second is only hashed.
    // The list must therefore carry the digest of "plain", not of "enciphered".
    tree.AddPatchFile({"0.5.0", "2.0", "DB", "Text", std::nullopt}, content::FileKind::Table, BytesOf("enciphered"),
                      BytesOf("plain"));
    // A hash given in the record wins over one computed from the bytes, so "00" must reach the
    // list unchanged.
    tree.AddPatchFile({std::nullopt, "3", "Sound", "S", std::string("00")}, content::FileKind::Bundle, BytesOf("x"));
    // ListOnly adds a list entry with no bytes behind it, so the name appears in the lists while
    // Files has no such path.
    tree.ListOnly({std::nullopt, "4", "Sound", "Missing", std::string("11")});
    const auto files = tree.Files();
    ASSERT_TRUE(files.count("/iOS/Live/ver1.23/Texture/ABC.scab"));
    EXPECT_EQ(Str(files.at("/iOS/Live/ver1.23/Texture/ABC.scab")), "stored");
    EXPECT_EQ(Str(files.at("/iOS/Live/ver2/DB/Text.scab")), "enciphered");
    EXPECT_FALSE(files.count("/iOS/Live/ver4/Sound/Missing.scab"));

    const std::string list = Str(files.at(content::ContentTree::kPatchLivePath));
    EXPECT_EQ(list, Str(files.at(content::ContentTree::kPatchReviewPath)));
    // The first entry has no bundle version, so Version must follow the tag name directly; the
    // second shows where BundleVersion goes when it is set.
    const std::string expected[] = {
        "<PatchFile Version=\"1.230\" Path=\"Texture\" FileName=\"ABC\" HashValue=\"" +
            content::Md5Hex(BytesOf("stored")),
        "<PatchFile BundleVersion=\"0.5.0\" Version=\"2.0\" Path=\"DB\" FileName=\"Text\" HashValue=\"" +
            content::Md5Hex(BytesOf("plain")),
        "FileName=\"S\" HashValue=\"00\"",
        "FileName=\"Missing\" HashValue=\"11\"",
    };
    size_t at = 0;
    for (const std::string& line : expected)
    {
        SCOPED_TRACE(line);
        // Each search starts at the previous match, so an entry written ahead of its predecessor
        // is not found and the test fails.
        const size_t found = list.find(line, at);
        ASSERT_NE(found, std::string::npos) << list;
        at = found; // in the order they were added
    }

    // A file taken out of the lists stays stored; a name no entry has is refused.
    EXPECT_TRUE(tree.Unlist("DB", "Text"));
    EXPECT_FALSE(tree.Unlist("DB", "Text"));
    // ABC is listed, but under Texture, so path and name must both match.
    EXPECT_FALSE(tree.Unlist("Sound", "ABC"));
    const auto after = tree.Files();
    EXPECT_EQ(Str(after.at("/iOS/Live/ver2/DB/Text.scab")), "enciphered");
    for (const char* listPath : {content::ContentTree::kPatchLivePath, content::ContentTree::kPatchReviewPath})
    {
        const std::string unlisted = Str(after.at(listPath));
        EXPECT_EQ(unlisted.find("FileName=\"Text\""), std::string::npos) << unlisted;
        EXPECT_NE(unlisted.find("FileName=\"ABC\""), std::string::npos) << unlisted;
    }
}

TEST(ContentBuilder, ZipPacksHoldTheirEntriesAsNamed)
{
    // The names must come back untouched, backslash and parent folder included. The empty entry
    // covers zero length, and the run of equal bytes gives deflate something to shrink.
    const std::vector<content::ZipEntry> entries = {
        {"Bundles\\card_001.scab", BytesOf("card")},
        {"../outside.txt", BytesOf("escape")},
        {"empty", {}},
        {"big", content::Bytes(200000, 'z')},
    };
    const content::Bytes pack = content::BuildZipPack(entries);
    zip_error_t error;
    zip_error_init(&error);
    // The zero tells libzip not to free the buffer. It reads from pack in place, so pack must
    // outlive the archive.
    zip_source_t* source = zip_source_buffer_create(pack.data(), pack.size(), 0, &error);
    ASSERT_NE(source, nullptr);
    // Once opened, the archive owns the source, so zip_close releases both and the source is not
    // freed separately.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr) << zip_error_strerror(&error);
    ASSERT_EQ(zip_get_num_entries(archive, 0), static_cast<zip_int64_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(entries[i].name);
        // The raw flag returns the name as stored, without libzip converting its character set.
        EXPECT_EQ(zip_get_name(archive, i, ZIP_FL_ENC_RAW), entries[i].name);
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(archive, i, 0, &stat), 0);
        ASSERT_EQ(stat.size, entries[i].bytes.size());
        content::Bytes read(stat.size);
        zip_file_t* file = zip_fopen_index(archive, i, 0);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(zip_fread(file, read.data(), read.size()), static_cast<zip_int64_t>(read.size()));
        zip_fclose(file);
        EXPECT_EQ(read, entries[i].bytes);
    }
    // The big entry is deflated, not stored.
    EXPECT_LT(pack.size(), 100000u);
    zip_close(archive);
}
} // namespace

namespace
{
TEST(ContentBuilder, FillerEntriesAddUpToTheBytesAskedForInEntriesOfAtMostTheCap)
{
    constexpr size_t kCap = content::kPackFillerEntryBytes;
    struct Case
    {
        const char* name;
        size_t bytes;
        std::vector<size_t> sizes;
    };
    // The sizes in each row add up to the bytes asked for: one past the cap gives a full entry and
    // a one-byte entry, and 13 stays 13 instead of being rounded to a multiple of eight.
    const Case cases[] = {
        {"none", 0, {}},
        {"one byte", 1, {1}},
        {"not a multiple of eight", 13, {13}},
        {"exactly the cap", kCap, {kCap}},
        {"one past the cap", kCap + 1, {kCap, 1}},
        {"two and a half caps", 2 * kCap + kCap / 2, {kCap, kCap, kCap / 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<content::ZipEntry> entries = content::PackFillerEntries(4, c.bytes);
        ASSERT_EQ(entries.size(), c.sizes.size());
        for (size_t k = 0; k < entries.size(); ++k)
        {
            EXPECT_EQ(entries[k].bytes.size(), c.sizes[k]);
            // Entry numbers start at 1, so the first entry of pack 4 is
            // "Bundles\FirstStart_4_1.scab".
            EXPECT_EQ(entries[k].name, "Bundles\\FirstStart_4_" + std::to_string(k + 1) + ".scab");
        }
    }
}

TEST(ContentBuilder, FillerIsTheSameEachTimeDiffersPerPackAndEntryAndDeflateCannotShrinkIt)
{
    // One full entry plus 4096 bytes gives two entries, enough to compare entries within a pack.
    const size_t bytes = content::kPackFillerEntryBytes + 4096;
    const std::vector<content::ZipEntry> first = content::PackFillerEntries(3, bytes);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].bytes, content::PackFillerEntries(3, bytes)[0].bytes);
    EXPECT_EQ(first[1].bytes, content::PackFillerEntries(3, bytes)[1].bytes);
    const content::Bytes otherPack = content::PackFillerEntries(4, 4096)[0].bytes;
    // Only the first 4096 bytes are compared, the length of the shorter entry. Comparing whole
    // vectors would differ by size alone and prove nothing about the content.
    EXPECT_FALSE(std::equal(otherPack.begin(), otherPack.end(), first[0].bytes.begin()));
    EXPECT_FALSE(std::equal(first[1].bytes.begin(), first[1].bytes.end(), first[0].bytes.begin()));
    // If deflate could shrink the filler, the pack would fall below the size asked for.
    EXPECT_GE(content::BuildZipPack(first).size(), bytes);
}

TEST(ContentBuilder, AFirstStartPackHoldsItsTextAndFillerUpToThePackBytes)
{
    const size_t kText = Str(content::FirstStartPackEntries(12)[0].bytes).size();
    ASSERT_EQ(content::FirstStartPackEntries(12).size(), 1u);
    EXPECT_EQ(Str(content::FirstStartPackEntries(12)[0].bytes), "pack 12 of the first start\n");
    struct Case
    {
        size_t packBytes;
        size_t entries;
        size_t total;
    };
    // The text is never cut: it is 27 bytes, so asking for 0 or 27 gives just the text. Asking for
    // 28 adds a filler entry of one byte, and 1 << 20 still needs only one filler entry.
    const Case cases[] = {{0, 1, kText}, {kText, 1, kText}, {kText + 1, 2, kText + 1}, {1 << 20, 2, 1 << 20}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.packBytes);
        const std::vector<content::ZipEntry> entries = content::FirstStartPackEntries(12, c.packBytes);
        EXPECT_EQ(entries.size(), c.entries);
        // The total counts unpacked entry bytes, not the size of the finished zip.
        size_t total = 0;
        for (const content::ZipEntry& entry : entries)
            total += entry.bytes.size();
        EXPECT_EQ(total, c.total);
    }
}
} // namespace
