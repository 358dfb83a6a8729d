// The module's small pieces: the social names and the base service, query parsing and URL text
// coding, image scaling, the top-most controller and the close picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/smeld/SmeldExternalSocialManager.h"
#include "platform/smeld/SmeldExternalSocialService.h"
#include "platform/smeld/SmeldUtility.h"
#include "platform/smeld/SmeldVersion.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/ViewControllers.h"
#include "tests/platform/smeld/SmeldWorld.h"

namespace
{
using smeldtest::SmeldWorld;
using SmeldUtilityTest = SmeldWorld;

TEST_F(SmeldUtilityTest, SocialNamesAndNumbers)
{
    EXPECT_EQ(SmeldExternalSocialManager::getExternalSocialActionTypeByName("social/query"), 14);
    EXPECT_EQ(SmeldExternalSocialManager::getExternalSocialActionTypeByName("social/connect"), 15);
    EXPECT_EQ(SmeldExternalSocialManager::getExternalSocialActionTypeByName("Social/Query"), 0);
    EXPECT_EQ(SmeldExternalSocialManager::getExternalSocialActionNameByType(0), "social/unknown");
    EXPECT_EQ(SmeldExternalSocialManager::getExternalSocialActionNameByType(16), "social/unknown");
    EXPECT_EQ(SmeldExternalSocialManager::getExternalSocialServiceNameByType(3), std::nullopt);
    EXPECT_EQ(SmeldExternalSocialManager::getExternalSocialServiceTypeByName("googleplus"), 2);
    EXPECT_EQ(SmeldExternalSocialManager::request(3, 1, std::nullopt, nullptr), nullptr);
    EXPECT_FALSE(SmeldExternalSocialManager::isSupportSocialServiceByType(1));
}

TEST_F(SmeldUtilityTest, TheBaseServiceSupportsNothing)
{
    SmeldExternalSocialService service;
    int calls = 0;
    SmeldReply reply;
    SmeldError error;
    service.setCompletion([&](const SmeldReply& r, const SmeldError& e) {
        ++calls;
        reply = r;
        error = e;
    });
    service.setActionType(4);
    service.doAction();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(smeldtest::Json(*reply), R"({"service":"Unknown","type":"social/request_user_profile"})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, -101);
    EXPECT_EQ(AnyStringValue(error->userInfo.at("ExternalSocialServiceReasonKey")), "NotSupportedAction");
    for (int64_t type : {0, 16})
    {
        service.setActionType(type);
        service.doAction();
    }
    EXPECT_EQ(calls, 1) << "no operation outside 1 to 15";
    service.setActionType(5);
    service.responseParseResult();
    EXPECT_EQ(service.actionType(), 0);
    service.doAction();
    EXPECT_EQ(calls, 1);
    service.setCompletion(nullptr);
    service.setActionType(2);
    service.doAction(); // silently
}

TEST_F(SmeldUtilityTest, QueryParsingAndURLTexts)
{
    const auto query = SmeldUtility::queryDictionaryFromURL("qeldovra://x?a=1&&b&c=x=y&a=2");
    ASSERT_TRUE(query);
    EXPECT_EQ(smeldtest::Json(*query), R"({"a":"2","b":"","c":"x=y"})");
    EXPECT_FALSE(SmeldUtility::queryDictionaryFromURL("qeldovra://x"));
    EXPECT_FALSE(SmeldUtility::queryDictionaryFromURL("qeldovra://x?"));
    EXPECT_EQ(SmeldUtility::urlEncodedString("a b/c"), "a%20b%2Fc");
    EXPECT_EQ(SmeldUtility::urlEncodedString("\"'%\u2019"), "%22%27%25%E2%80%99");
    EXPECT_EQ(SmeldUtility::urlDecodedString("a+b%2Fc"), std::optional<std::string>("a b/c"));
    EXPECT_EQ(SmeldUtility::urlDecodedString("bad%2"), std::nullopt);
    EXPECT_EQ(SmeldUtility::urlDecodedString("bad%zz"), std::nullopt);
    EXPECT_EQ(SmeldUtility::getMD5FromData("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(SmeldUtilityTest, ImagesShrinkToFitTheLength)
{
    auto big = UIImage::imageWithRGBA(1000, 500, std::vector<uint8_t>(1000 * 500 * 4, 9));
    auto scaled = SmeldUtility::resizeImage(big, 200.0);
    EXPECT_EQ(scaled->size().width, 200);
    EXPECT_EQ(scaled->size().height, 100);
    auto small = UIImage::imageWithRGBA(100, 80, std::vector<uint8_t>(100 * 80 * 4, 9));
    EXPECT_EQ(SmeldUtility::resizeImage(small, 200.0), small);
}

TEST_F(SmeldUtilityTest, TheTopMostControllerSkipsAlertsAndEntersNavigationStacks)
{
    auto x = std::make_shared<UIViewController>();
    auto navigation = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
    navigation->pushViewController(x, false);
    root->presentViewController(navigation, false, nullptr);
    EXPECT_EQ(SmeldUtility::getTopMostViewController(), x.get());
    auto y = std::make_shared<UIViewController>();
    x->presentViewController(y, false, nullptr);
    y->presentViewController(std::make_shared<UIAlertController>("t", "m"), false, nullptr);
    EXPECT_EQ(SmeldUtility::getTopMostViewController(), y.get());
}

TEST_F(SmeldUtilityTest, TheClosePictureIsWrittenOnceInTheBackground)
{
    const std::string path = SmeldUtility::getSmeldCloseImage();
    EXPECT_EQ(std::filesystem::path(path).filename(), "x.png");
    GlobalDispatchQueue().waitUntilAllOperationsAreFinished();
    std::shared_ptr<UIImage> image = UIImage::imageWithContentsOfFile(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size().width, 88) << "a retina phone";
    EXPECT_EQ(image->size().height, 54);
    EXPECT_EQ(SmeldUtility::getSmeldCloseImage(), path);
    EXPECT_EQ(SmeldUtility::displayScale(), 2.0);
}

TEST_F(SmeldUtilityTest, TheVersionClassAnswersByName)
{
    SmeldVersion::registerRuntimeClass();
    Class* cls = NSClassFromString("SmeldVersion");
    ASSERT_NE(cls, nullptr);
    EXPECT_NE(cls->findClassMethod("getVersion"), nullptr);
    EXPECT_EQ(SmeldVersion::getVersion(), "2.3.6");
}
} // namespace
