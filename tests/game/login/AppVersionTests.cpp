// The app's version as the game reads it: the bundle's own, or the one built into the game when
// the bundle names none; the account platform's bundle version is that same built-in one.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "game/core/UpdatePatchManager.h"
#include "game/core/Util.h"
#include "game/login/QelDovra.h"
#include "stand-ins/uikit/Foundation.h"
#include "tests/game/core/GameCoreTestSupport.h"

namespace
{
constexpr const char* kVersionKey = "CFBundleShortVersionString";

std::string ShownVersion()
{
    brask::String* version = game::Util::GetAppVersion();
    return version != nullptr ? version->ToUTF8() : "<null>";
}

class AppVersion : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void TearDown() override { uikit::SetInfoValue(kVersionKey, std::any()); }
};

TEST_F(AppVersion, TheBundlesVersionOrElseTheOneBuiltIntoTheGame)
{
    const struct
    {
        const char* name;
        std::any value; // empty: the bundle names no version
        const char* shown;
    } cases[] = {
        {"the bundle names one", std::string("1.4.2"), "1.4.2"},
        {"the bundle names none", std::any(), "0.5.51"},
        {"the bundle's is empty", std::string(), "0.5.51"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        uikit::SetInfoValue(kVersionKey, c.value);
        EXPECT_EQ(ShownVersion(), c.shown);
    }
    // The platform is told the version the game was built as, whatever the bundle says.
    uikit::SetInfoValue(kVersionKey, std::string("1.4.2"));
    QelDovra2Plugin::QelDovra::ResetForTests();
    EXPECT_EQ(QelDovra2Plugin::QelDovra::get_BUNDLE_VERSION()->ToUTF8(), game::UpdatePatchManager::c_BundleVersion);
}
} // namespace
