/*
 * Reads and writes integers and text in the engine's player preferences, turning each key into its
 * per-user form on every call, so a value is found again only while OptionManager yields the same
 * key. The setters do not write the file themselves; a caller that needs that follows them with
 * Sync.
 */
#include "game/player/UserPrefs.h"

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/core/OptionManager.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs

namespace game::UserPrefs
{
namespace
{
brask::String* KeyString(std::string_view key)
{
    return OptionManager::get_Instance()->GetPlayerPrefsKey(brask::String::New(std::string(key)));
}
} // namespace

std::string Key(std::string_view key)
{
    return KeyString(key)->ToUTF8();
}

int32_t GetInt(std::string_view key, int32_t defaultValue)
{
    return KestoEngine::PlayerPrefs::GetInt(KeyString(key), defaultValue);
}

std::string GetString(std::string_view key)
{
    brask::String* value = KestoEngine::PlayerPrefs::GetString(KeyString(key));
    // A null result becomes the empty text, so callers never handle null.
    return value != nullptr ? value->ToUTF8() : std::string();
}

void SetInt(std::string_view key, int32_t value)
{
    KestoEngine::PlayerPrefs::SetInt(KeyString(key), value);
}

void SetString(std::string_view key, std::string_view value)
{
    KestoEngine::PlayerPrefs::SetString(KeyString(key), brask::String::New(std::string(value)));
}

bool Sync()
{
    return ::PlayerPrefs::Sync();
}
} // namespace game::UserPrefs
