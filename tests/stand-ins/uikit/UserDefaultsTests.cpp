// The platform's user defaults: typed values round-trip through the file, the global domain answers
// what the app domain lacks, a corrupt file is reported and leaves an empty domain.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "stand-ins/uikit/defaults/NSUserDefaults.h"
#include "tests/Support/TestFolders.h"

namespace
{
// Checks the user defaults through the shared NSUserDefaults object and the uikit functions that
// open its file, clear it, fill the global domain and make it refuse writes. That state outlives a
// test, so the fixture resets it before and after each one. The tests write typed values and read
// them back from a reopened file, look a key up with and without an app value, open files with bad
// content, and try a write that is refused.
class UserDefaults : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        uikit::OpenUserDefaults("");
        // The refusing-store test turns this on and never off again; without this line the tests
        // after it could not write.
        uikit::SetUserDefaultsRefuseWrites(false);
        // The global-domain test changes the languages and then removes AppleLanguages altogether,
        // so the list has to be put back here.
        uikit::SetPreferredLanguages({"en"});
    }
    NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
};

TEST_F(UserDefaults, TypedValuesSurviveTheFile)
{
    const std::string file = testfolders::TestPath("defaults.json");
    ASSERT_TRUE(uikit::OpenUserDefaults(file));
    defaults.setObject(DefaultsValue::Int(-7), "int");
    defaults.setObject(DefaultsValue::Float(0.1f), "float");
    defaults.setObject(DefaultsValue::String("t\xC3\xA9xt"), "text");
    defaults.setObject(DefaultsValue::StringArray({"a", "", "c"}), "list");
    defaults.setObject(*DefaultsValue::Dictionary(R"({"mac":"02:00","test_server":false,"n":{"k":1}})"), "dict");
    ASSERT_TRUE(defaults.synchronize());
    // Drops the values held in memory, so that the reads after the reopening have to be answered
    // by the file.
    uikit::ClearUserDefaults();
    ASSERT_TRUE(uikit::OpenUserDefaults(file));

    const std::optional<DefaultsValue> i = defaults.objectForKey("int");
    ASSERT_TRUE(i.has_value());
    EXPECT_TRUE(i->IsIntegerNumber());
    EXPECT_EQ(-7, i->integer);
    const std::optional<DefaultsValue> f = defaults.objectForKey("float");
    ASSERT_TRUE(f.has_value());
    EXPECT_TRUE(f->IsRealNumber());
    EXPECT_FALSE(f->IsIntegerNumber());
    // 0.1f is not exactly one tenth, so this equality holds only if the file kept enough digits to
    // come back to the same float.
    EXPECT_EQ(0.1f, static_cast<float>(f->real));
    EXPECT_EQ("t\xC3\xA9xt", defaults.objectForKey("text")->text);
    EXPECT_EQ((std::vector<std::string>{"a", "", "c"}), defaults.stringArrayForKey("list"));
    EXPECT_TRUE(defaults.stringArrayForKey("text").empty()) << "a string is no array";
    const std::optional<DefaultsValue> d = defaults.objectForKey("dict");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(DefaultsValue::kDictionary, d->kind);
    // The text is not kept as written: the keys come back sorted, with "n" now ahead of
    // "test_server".
    EXPECT_EQ(R"({"mac":"02:00","n":{"k":1},"test_server":false})", d->text);
    EXPECT_FALSE(DefaultsValue::Dictionary("[1]")) << "only an object is a dictionary";
    EXPECT_FALSE(DefaultsValue::Dictionary("{"));
}

TEST_F(UserDefaults, TheGlobalDomainAnswersWhatTheAppDomainLacks)
{
    uikit::SetPreferredLanguages({"ko-KR", "en"});
    EXPECT_EQ((std::vector<std::string>{"ko-KR", "en"}), defaults.stringArrayForKey("AppleLanguages"));
    defaults.setObject(DefaultsValue::StringArray({"fr"}), "AppleLanguages");
    EXPECT_EQ(std::vector<std::string>{"fr"}, defaults.stringArrayForKey("AppleLanguages"));
    defaults.removeObjectForKey("AppleLanguages");
    EXPECT_EQ((std::vector<std::string>{"ko-KR", "en"}), defaults.stringArrayForKey("AppleLanguages"))
        << "removing the app's value uncovers the global one";
    uikit::SetGlobalDefault("AppleLanguages", std::nullopt);
    EXPECT_FALSE(defaults.objectForKey("AppleLanguages").has_value());
}

TEST_F(UserDefaults, ACorruptFileLeavesAnEmptyDomainAndTheNextWriteMendsIt)
{
    const struct
    {
        const char* name;
        const char* content;
    } cases[] = {
        {"not JSON", "{\"k\": "},
        {"array entry of numbers", R"({"k": {"type": "[@]", "value": [1]}})"},
        {"integer code with a real", R"({"k": {"type": "i", "value": 1.5}})"},
        {"two-letter type", R"({"k": {"type": "ii", "value": 1}})"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string file = testfolders::TestPath("corrupt.json");
        std::ofstream(file, std::ios::trunc) << c.content;
        // From the second case on, the open domain already belongs to this same path, so the check
        // relies on setting a value not writing the file.
        defaults.setObject(DefaultsValue::Int(1), "stale");
        std::string error;
        EXPECT_FALSE(uikit::OpenUserDefaults(file, &error));
        EXPECT_NE(std::string::npos, error.find("corrupt")) << error;
        EXPECT_FALSE(defaults.objectForKey("stale").has_value());
        defaults.setObject(DefaultsValue::Int(2), "fresh");
        ASSERT_TRUE(defaults.synchronize());
        EXPECT_TRUE(uikit::OpenUserDefaults(file));
        EXPECT_EQ(2, defaults.objectForKey("fresh")->integer);
    }
}

TEST_F(UserDefaults, ARefusingStoreKeepsItsValues)
{
    defaults.setObject(DefaultsValue::Int(1), "k");
    uikit::SetUserDefaultsRefuseWrites(true);
    // The refusal is told by the return value, and the old 1 has to survive it.
    EXPECT_FALSE(defaults.setObject(DefaultsValue::Int(2), "k"));
    EXPECT_EQ(1, defaults.objectForKey("k")->integer);
}
} // namespace
