// Kept apart from the patch scene: the platform's Foundation layer and the engine's object model
// both name a class Object.
#include "game/core/UpdatePatchManager.h"

#include <any>
#include <memory>

#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/bindings/ScriptingFormat.h"
#include "stand-ins/uikit/Foundation.h"

namespace game
{
namespace
{
// Digits kept after the point of the patch version.
constexpr size_t kVersionDecimals = 3;

std::string BaseAddressSetting()
{
    std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    if (bundle == nullptr)
        return UpdatePatchManager::c_BuiltInUpdateURL;
    const std::any* value = bundle->objectForInfoDictionaryKey("UpdateURL");
    if (value == nullptr)
        return UpdatePatchManager::c_BuiltInUpdateURL;
    const std::string* text = std::any_cast<std::string>(value);
    if (text == nullptr || text->empty())
    {
        WarningString(
            "The setting UpdateURL is not a non-empty text; the built-in content server address stays in use");
        return UpdatePatchManager::c_BuiltInUpdateURL;
    }
    return *text;
}
} // namespace

eCONNECTURL UpdatePatchManager::get_eConnectURL()
{
    return static_cast<eCONNECTURL>(KestoEngine::PlayerPrefs::GetInt(brask::String::New("ConnectUpdateURL"), 0));
}

brask::String* UpdatePatchManager::get_UpdateURL()
{
    // Both choices of ConnectUpdateURL name the same configured address.
    (void)get_eConnectURL();
    return brask::String::New(BaseAddressSetting());
}

brask::String* UpdatePatchManager::get_AppInfoURL()
{
    return brask::String::New(BaseAddressSetting() + c_AppInfoPath);
}

float UpdatePatchManager::get_LocalSavePatchVersion()
{
    return KestoEngine::PlayerPrefs::GetFloat(brask::String::New("patchver"), 0.0f);
}

std::string UpdatePatchManager::CutPatchVersion(const std::string& formatted)
{
    const size_t point = formatted.rfind('.');
    if (point == std::string::npos || formatted.size() - point - 1 < kVersionDecimals)
        return formatted;
    return formatted.substr(0, point + 1 + kVersionDecimals);
}

brask::String* UpdatePatchManager::get_SendLocalSavePatchVersion()
{
    return brask::String::New(CutPatchVersion(FormatSingle(get_LocalSavePatchVersion())));
}
} // namespace game
