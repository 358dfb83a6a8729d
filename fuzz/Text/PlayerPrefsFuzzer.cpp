// Fuzz target: the player preferences file (JSON) as the store reads it at start-up, its values
// read back under every type, a value written under a key taken from the input, and the store
// written and read again (a store that loaded must write a file that loads).
#include <fstream>
#include <sstream>
#include <string>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "fuzz/Common/FuzzTarget.h"

namespace
{
std::string PrefsPath()
{
    return FuzzScratchFolder() + "/prefs.json";
}

std::vector<uint8_t> ReadBack(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    return std::vector<uint8_t>(text.begin(), text.end());
}
} // namespace

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    const std::string path = PrefsPath();
    if (!WriteFuzzFile(path, data, size))
        return;
    PlayerPrefs::SetPreferencesFile(path);
    // A key and a value from the first bytes of the input (any bytes, as a caller may pass them).
    const std::string text(reinterpret_cast<const char*>(data), size < 16 ? size : 16);
    const std::string key = text.substr(0, text.size() / 2);
    PlayerPrefs::GetInt(key, 1);
    PlayerPrefs::GetFloat(key, 1.0f);
    PlayerPrefs::GetString(key, "x");
    PlayerPrefs::HasKey(key);
    PlayerPrefs::SetString(key + "@s", text.substr(text.size() / 2));
    PlayerPrefs::SetInt(key + "@i", int(size));
    PlayerPrefs::SetFloat(key + "@f", 0.5f);
    PlayerPrefs::SetInt("fuzz@written", 1);
    if (PlayerPrefs::Sync())
    {
        PlayerPrefs::SetPreferencesFile(path);
        if (PlayerPrefs::GetInt("fuzz@written") != 1)
            __builtin_trap(); // the store's own file did not load back
    }
    PlayerPrefs::SetPreferencesFile("");
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    const std::string path = PrefsPath();
    std::vector<std::vector<uint8_t>> seeds;
    std::remove(path.c_str());
    PlayerPrefs::SetPreferencesFile(path);
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("name", "caf\xC3\xA9 \"quoted\" \\ \n");
    PlayerPrefs::SetString("team@home", "");
    PlayerPrefs::Sync();
    seeds.push_back(ReadBack(path));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("only", -2147483647 - 1);
    PlayerPrefs::Sync();
    seeds.push_back(ReadBack(path));
    PlayerPrefs::SetPreferencesFile("");
    return seeds;
}
