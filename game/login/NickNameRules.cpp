#include "game/login/NickNameRules.h"

#include <array>
#include <utility>

#include "game/player/AccountReplies.h" // kNickNameBytes

namespace game
{
namespace
{
constexpr std::array<std::pair<uint16_t, uint16_t>, 9> kAccepted{{
    {0x0030, 0x0039}, // digits
    {0x0041, 0x005A}, // Latin capitals
    {0x0061, 0x007A}, // Latin small letters
    {0x00C0, 0x02AF}, // accented Latin letters and Latin extensions
    {0x3040, 0x30FF}, // Hiragana and Katakana
    {0x3400, 0x4DC0}, // CJK extension A
    {0x4E00, 0xA000}, // CJK unified ideographs
    {0xAC00, 0xD7AF}, // Hangul syllables
    {0xF900, 0xFB00}, // CJK compatibility ideographs
}};

size_t Utf8Size(brask::String* text)
{
    return text != nullptr ? text->ToUTF8().size() : 0;
}
} // namespace

bool IsNickNameUnit(uint16_t unit)
{
    for (const auto& [first, last] : kAccepted)
        if (unit >= first && unit <= last)
            return true;
    return false;
}

int32_t CheckNickNameCharacters(brask::String* nickname)
{
    const int32_t length = nickname != nullptr ? nickname->Length() : 0;
    for (int32_t i = 0; i < length; ++i)
        if (!IsNickNameUnit(nickname->Chars()[i]))
            return 1;
    return length == 0 ? 1 : 0;
}

int32_t CheckNickNameFieldSizes(brask::String* nickname, brask::String* recommend)
{
    return Utf8Size(nickname) > kNickNameBytes || Utf8Size(recommend) > kNickNameBytes ? 1 : 0;
}
} // namespace game
