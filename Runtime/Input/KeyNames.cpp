#include "Runtime/Input/KeyNames.h"

#include <cstdio>
#include <map>

namespace
{
std::map<int, std::string>* gKeyToName = nullptr;
std::map<std::string, int, std::less<>>* gNameToKey = nullptr;

void Add(int code, const std::string& name)
{
    (*gKeyToName)[code] = name;
}
} // namespace

void SetupKeyNameMapping()
{
    if (gKeyToName != nullptr)
        return;
    gKeyToName = new std::map<int, std::string>();
    gNameToKey = new std::map<std::string, int, std::less<>>();

    Add(8, "backspace");
    Add(9, "tab");
    Add(12, "clear");
    Add(13, "return");
    Add(19, "pause");
    Add(27, "escape");
    Add(32, "space");
    for (int c = 33; c <= 64; ++c)
    {
        if (c != 37)
            Add(c, std::string(1, static_cast<char>(c)));
    }
    for (int c = 91; c <= 96; ++c)
        Add(c, std::string(1, static_cast<char>(c)));
    for (int c = 97; c <= 122; ++c)
        Add(c, std::string(1, static_cast<char>(c)));
    Add(127, "delete");
    char buffer[64];
    for (int c = 160; c <= 255; ++c)
    {
        std::snprintf(buffer, sizeof(buffer), "world %d", c - 160);
        Add(c, buffer);
    }
    for (int c = 256; c <= 265; ++c)
    {
        std::snprintf(buffer, sizeof(buffer), "[%d]", c - 256);
        Add(c, buffer);
    }
    const char* const keypad[] = {"[.]", "[/]", "[*]", "[-]", "[+]", "enter", "equals"};
    for (int i = 0; i < 7; ++i)
        Add(266 + i, keypad[i]);
    const char* const navigation[] = {"up", "down", "right", "left", "insert", "home", "end", "page up", "page down"};
    for (int i = 0; i < 9; ++i)
        Add(273 + i, navigation[i]);
    for (int i = 0; i < 15; ++i)
    {
        std::snprintf(buffer, sizeof(buffer), "f%d", i + 1);
        Add(282 + i, buffer);
    }
    const char* const modifiers[] = {"numlock",    "caps lock",    "scroll lock", "right shift", "left shift",
                                     "right ctrl", "left ctrl",    "right alt",   "left alt",    "right cmd",
                                     "left cmd",   "left super",   "right super", "alt gr",      "compose",
                                     "help",       "print screen", "sys req",     "break",       "menu",
                                     "power",      "euro",         "undo"};
    for (int i = 0; i < 23; ++i)
        Add(300 + i, modifiers[i]);
    for (int i = 0; i < 7; ++i)
    {
        std::snprintf(buffer, sizeof(buffer), "mouse %d", i);
        Add(kMouseButton0 + i, buffer);
    }
    for (int joystick = 0; joystick < 12; ++joystick)
    {
        for (int button = 0; button < 20; ++button)
        {
            if (joystick == 0)
                std::snprintf(buffer, sizeof(buffer), "joystick button %d", button);
            else
                std::snprintf(buffer, sizeof(buffer), "joystick %d button %d", joystick, button);
            Add(kJoystickButton0 + 20 * joystick + button, buffer);
        }
    }

    for (const auto& entry : *gKeyToName)
        (*gNameToKey)[entry.second] = entry.first;
}

void CleanupKeyNameMapping()
{
    delete gKeyToName;
    delete gNameToKey;
    gKeyToName = nullptr;
    gNameToKey = nullptr;
}

int StringToKey(std::string_view name)
{
    SetupKeyNameMapping();
    auto found = gNameToKey->find(name);
    return found == gNameToKey->end() ? 0 : found->second;
}

std::string KeyToString(int key)
{
    SetupKeyNameMapping();
    auto found = gKeyToName->find(key);
    return found == gKeyToName->end() ? std::string() : found->second;
}
