// The patch step's statics: the content server's addresses and the local patch version.
#include "game/core/UpdatePatchManager.h"

#include "game/core/AppSettings.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/bindings/ScriptingFormat.h"

namespace game
{
namespace
{
// Digits kept after the point of the patch version.
constexpr size_t kVersionDecimals = 3;

std::string BaseAddressSetting()
{
    return AppTextSetting("UpdateURL", UpdatePatchManager::c_BuiltInUpdateURL);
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

brask::String* UpdatePatchManager::get_StoreURL()
{
    return brask::String::New(AppTextSetting("StoreURL", c_BuiltInStoreURL));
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
