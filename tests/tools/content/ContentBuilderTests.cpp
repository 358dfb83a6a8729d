// The content builder: digests, version folders, the app-info and patch-list documents, the
// hashes per file kind and the zip packs read back through libzip.
#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <vector>

#include "tests/Support/ContentBytes.h"
#include "tools/content/ContentBuilder.h"

namespace
{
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
    entry.maintenanceEndTime = "a<b & \"c\"";
    const std::string xml = content::AppInfoXml({entry});
    EXPECT_NE(xml.find("<AppInfoFile AppVersion=\"0.5.51\" MaintenanceEndTime=\"a&lt;b &amp; &quot;c&quot;\" "
                       "SpecServerOnly=\"1\" />"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("ZipFileCount"), std::string::npos);
    EXPECT_NE(xml.find("<AppInfoFiles>"), std::string::npos);
}

TEST(ContentBuilder, PatchFilesAreHashedByKindAndStoredAtTheirVersionFolder)
{
    content::ContentTree tree;
    tree.AddPatchFile({std::nullopt, "1.230", "Texture", "ABC", std::nullopt}, content::FileKind::Bundle,
                      BytesOf("stored"));
    tree.AddPatchFile({"0.5.0", "2.0", "DB", "Text", std::nullopt}, content::FileKind::Table, BytesOf("enciphered"),
                      BytesOf("plain"));
    tree.AddPatchFile({std::nullopt, "3", "Sound", "S", std::string("00")}, content::FileKind::Bundle, BytesOf("x"));
    tree.ListOnly({std::nullopt, "4", "Sound", "Missing", std::string("11")});
    const auto files = tree.Files();
    ASSERT_TRUE(files.count("/iOS/Live/ver1.23/Texture/ABC.scab"));
    EXPECT_EQ(Str(files.at("/iOS/Live/ver1.23/Texture/ABC.scab")), "stored");
    EXPECT_EQ(Str(files.at("/iOS/Live/ver2/DB/Text.scab")), "enciphered");
    EXPECT_FALSE(files.count("/iOS/Live/ver4/Sound/Missing.scab"));

    const std::string list = Str(files.at(content::ContentTree::kPatchLivePath));
    EXPECT_EQ(list, Str(files.at(content::ContentTree::kPatchReviewPath)));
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
        const size_t found = list.find(line, at);
        ASSERT_NE(found, std::string::npos) << list;
        at = found; // in the order they were added
    }

    // A file taken out of the lists stays stored; a name no entry has is refused.
    EXPECT_TRUE(tree.Unlist("DB", "Text"));
    EXPECT_FALSE(tree.Unlist("DB", "Text"));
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
    const std::vector<content::ZipEntry> entries = {
        {"Bundles\\card_001.scab", BytesOf("card")},
        {"../outside.txt", BytesOf("escape")},
        {"empty", {}},
        {"big", content::Bytes(200000, 'z')},
    };
    const content::Bytes pack = content::BuildZipPack(entries);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(pack.data(), pack.size(), 0, &error);
    ASSERT_NE(source, nullptr);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr) << zip_error_strerror(&error);
    ASSERT_EQ(zip_get_num_entries(archive, 0), static_cast<zip_int64_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(entries[i].name);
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
