// The address-book reader: normalization and filters, the answer forms, and the per-member cache.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/smeld/Smeld.h"
#include "platform/smeld/SmeldAddressBookManager.h"
#include "platform/smeld/SmeldLocalUser.h"
#include "stand-ins/uikit/AddressBook.h"
#include "tests/platform/smeld/SmeldWorld.h"

namespace
{
using smeldtest::SmeldWorld;

class SmeldAddressBookTest : public SmeldWorld
{
protected:
    // Logs the member in as a login page would (through the dialog's delegate operation).
    void LogIn(const std::string& uid)
    {
        ASSERT_EQ(Initialize(), 0);
        auto user = SmeldLocalUser::localUserWithDictionary(
            {{"uid", uid}, {"did", std::string("2")}, {"sessionkey", std::string("3")}});
        SmeldDialog dialog("http://web.nerrow.test/", "auth", false, nullptr);
        Smeld::sharedInstance()->dialogDidLoginSuccess(dialog, user);
    }
    static std::string Ask(int64_t type, int64_t option)
    {
        std::string answer = "<none>";
        int calls = 0;
        SmeldAddressBookManager::getAddressBook(type, option, [&](bool success, const std::string& text) {
            EXPECT_TRUE(success);
            answer = text;
            ++calls;
        });
        EXPECT_EQ(calls, 1) << "called once, before it returns";
        return answer;
    }
    static ABRecord Emails(const std::string& first, std::vector<std::string> addresses)
    {
        ABRecord r;
        r.firstName = first;
        for (std::string& a : addresses)
            r.emails.emplace_back(kABHomeLabel, std::move(a));
        return r;
    }
    static std::string CacheText(int64_t type)
    {
        const auto path = SmeldAddressBookManager::_getAddressBookCacheFilePath(type);
        return path ? uikit::ReadWholeFile(*path).value_or("<no file>") : "<no path>";
    }
};

TEST_F(SmeldAddressBookTest, PhoneNumbersAreNormalized)
{
    struct Case
    {
        const char* text;
        std::optional<std::string> number;
    } cases[] = {{"+8 10-2", "+8102"},     {"(010) 12-34", "0101234"}, {"010+12", std::nullopt},
                 {"010.12", std::nullopt}, {"12a", std::nullopt},      {"", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(validationPhonenumber(c.text), c.number);
    }
}

TEST_F(SmeldAddressBookTest, EmailAddressesNeedADomainEnding)
{
    struct Case
    {
        const char* text;
        bool valid;
    } cases[] = {{"a@b.co", true},   {"first.last+tag@mail.example.info", true},
                 {"a@b", false},     {"a b@c.de", false},
                 {"a@b.c", false},   {"a@b.abcde", false},
                 {"'x'@b.co", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isValidEmailAddress(c.text), c.valid);
    }
}

TEST_F(SmeldAddressBookTest, TheBookIsReadSortedFilteredAndWithoutDuplicateNumbers)
{
    ABRecord bea{"Bea", "B", {{kABPersonPhoneMobileLabel, "(02) 1-3"}, {kABPersonPhoneHomeFAXLabel, "999"}}, {}};
    ABRecord al{"Al", "A", {{kABWorkLabel, "021 2"}, {kABOtherLabel, "555"}}, {}};
    ABRecord cy{"Cy", "C", {{kABPersonPhoneIPhoneLabel, "0212"}}, {{kABHomeLabel, "same@b.co"}}};
    ABRecord dee{"Dee", "D", {}, {{kABWorkLabel, "same@b.co"}, {kABWorkLabel, "not an address"}}};
    uikit::SetAddressBook({bea, dee, al, cy}, true);
    EXPECT_EQ(SmeldAddressBookManager::_getAddressBookData(kABBookTypePhoneNumber),
              (std::vector<std::string>{"0212", "0213"}))
        << "by first name; fax and other labels skipped; a shared number once";
    EXPECT_EQ(SmeldAddressBookManager::_getAddressBookData(kABBookTypeEmail),
              (std::vector<std::string>{"same@b.co", "same@b.co"}))
        << "a shared address twice";
}

TEST_F(SmeldAddressBookTest, OnlyNewEntriesWithOptionZeroAndAllWithOptionOne)
{
    LogIn("77");
    uikit::SetAddressBook({Emails("A", {"a@b.co", "b@b.co"})}, true);
    EXPECT_EQ(Ask(kABBookTypeEmail, 0), "['a@b.co','b@b.co']");
    EXPECT_EQ(CacheText(kABBookTypeEmail), "a@b.co,b@b.co");
    EXPECT_EQ(Ask(kABBookTypeEmail, 0), "") << "nothing new";
    uikit::SetAddressBook({Emails("A", {"a@b.co", "b@b.co", "c@b.co"})}, true);
    EXPECT_EQ(Ask(kABBookTypeEmail, 0), "['c@b.co']");
    EXPECT_EQ(CacheText(kABBookTypeEmail), "a@b.co,b@b.co,c@b.co");
    EXPECT_EQ(Ask(kABBookTypeEmail, 1), "['a@b.co','b@b.co','c@b.co']");
    EXPECT_EQ(CacheText(kABBookTypeEmail), "a@b.co,b@b.co,c@b.co");
    const auto path = SmeldAddressBookManager::_getAddressBookCacheFilePath(kABBookTypeEmail);
    ASSERT_TRUE(path);
    EXPECT_EQ(std::filesystem::path(*path).filename(), "abfile_m77.archive");
    EXPECT_EQ(std::filesystem::path(*SmeldAddressBookManager::_getAddressBookCacheFilePath(kABBookTypePhoneNumber))
                  .filename(),
              "abfile_p77.archive");
}

TEST_F(SmeldAddressBookTest, RefusedAccessAnswersNothingAndWritesNothing)
{
    LogIn("77");
    uikit::SetAddressBook({Emails("A", {"a@b.co"})}, false);
    EXPECT_EQ(Ask(kABBookTypeEmail, 0), "");
    EXPECT_EQ(CacheText(kABBookTypeEmail), "<no file>");
    EXPECT_EQ(uikit::AddressBookAccessRequests(), 1) << "the access request is always made";
}

TEST_F(SmeldAddressBookTest, AUidThatCouldNameAnotherFolderGetsNoCache)
{
    for (const char* uid : {"../x", "a/b", "a\\b", ".."})
    {
        SCOPED_TRACE(uid);
        Smeld::resetForTesting();
        LogIn(uid);
        EXPECT_FALSE(SmeldAddressBookManager::_getAddressBookCacheFilePath(kABBookTypeEmail));
    }
    uikit::SetAddressBook({Emails("A", {"a@b.co"})}, true);
    EXPECT_EQ(Ask(kABBookTypeEmail, 0), "['a@b.co']") << "without a cache option 0 answers everything";
}
} // namespace
