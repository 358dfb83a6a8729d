#include "game/core/Util.h"

#include <openssl/evp.h> // EVP_Digest, EVP_md5

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/Utilities/Base64.h"
#include "game/data/ByteStream.h"                    // DecodeUtf8Lenient
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.Random
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/TextInfo.h" // CaseRule

namespace game
{
namespace
{
std::string Utf8Of(brask::String* text)
{
    if (text == nullptr)
        brask::RaiseByName("System", "ArgumentNullException", "Value cannot be null.");
    return text->ToUTF8();
}

ByteArray* CheckedBytes(ByteArray* bytes)
{
    if (bytes == nullptr)
        brask::RaiseByName("System", "ArgumentNullException", "Value cannot be null.\nParameter name: bytes");
    return bytes;
}

// The decimal number in text[at, at + length); anything but digits raises FormatException, a
// text too short ArgumentOutOfRangeException (as Substring then Parse would).
int32_t ParseDigits(const std::u16string_view text, size_t at, size_t length)
{
    if (at + length > text.size())
        brask::RaiseByName("System", "ArgumentOutOfRangeException",
                           "Index and length must refer to a location within the string.");
    int32_t value = 0;
    for (size_t i = at; i < at + length; ++i)
    {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9')
            brask::RaiseByName("System", "FormatException", "Input string was not in a correct format.");
        value = value * 10 + (c - u'0');
    }
    return value;
}

std::u16string_view Units(brask::String* text)
{
    if (text == nullptr)
        brask::RaiseByName("System", "ArgumentNullException", "Value cannot be null.");
    return {reinterpret_cast<const char16_t*>(text->Chars()), static_cast<size_t>(text->Length())};
}
} // namespace

brask::String* Util::get_ADX_CLIENT_ID()
{
    return brask::String::New("kesto00client");
}
brask::String* Util::get_ADX_ITUNESID()
{
    return brask::String::New("100000001");
}

// ---- Texts and bytes ---------------------------------------------------------------------------

brask::String* Util::GetString(ByteArray* szStr, int32_t index, int32_t count)
{
    CheckedBytes(szStr);
    if (index == 0 && count == 0)
        count = static_cast<int32_t>(szStr->Length());
    if (index < 0 || count < 0 || static_cast<uintptr_t>(index) + static_cast<uintptr_t>(count) > szStr->Length())
        brask::RaiseByName("System", "ArgumentOutOfRangeException",
                           "Index and count must refer to a location within the buffer.");
    // The codec's decoder: each ill-formed sequence becomes one U+FFFD and the text goes on.
    return DecodeUtf8Lenient(szStr->Data() + index, static_cast<size_t>(count));
}

brask::String* Util::GetStringTrimNull(ByteArray* szStr, int32_t index, int32_t count)
{
    return StringTrim(GetString(szStr, index, count), u'\0');
}

brask::String* Util::StringTrim(brask::String* str, char16_t trimChar)
{
    const std::u16string_view units = Units(str);
    const size_t at = units.find(trimChar);
    if (at == std::u16string_view::npos)
        return str;
    return brask::String::NewUTF16(reinterpret_cast<const uint16_t*>(units.data()), static_cast<int32_t>(at));
}

ByteArray* Util::GetBytes(brask::String* strString)
{
    const std::string utf8 = Utf8Of(strString);
    ByteArray* bytes = ByteArray::New(utf8.size());
    std::copy(utf8.begin(), utf8.end(), bytes->Data());
    return bytes;
}

brask::String* Util::GetAppendString(brask::Array<brask::Ref<brask::String>>* arStr)
{
    if (arStr == nullptr)
        brask::RaiseByName("System", "ArgumentNullException", "Value cannot be null.");
    std::u16string joined;
    for (brask::String* part : *arStr)
        if (part != nullptr)
            joined += Units(part);
    return brask::String::NewUTF16(reinterpret_cast<const uint16_t*>(joined.data()),
                                   static_cast<int32_t>(joined.size()));
}

brask::String* Util::GetCurrencySymbolPrice(brask::String* formatString)
{
    // Code (3), separator (1), amount: "{0} {1}" of the code and the amount.
    static constexpr std::u16string_view kBlankPrice = u"   |    ";
    std::u16string_view text = formatString != nullptr ? Units(formatString) : kBlankPrice;
    if (text.size() <= 3)
        text = kBlankPrice;
    std::u16string result(text.substr(0, 3));
    result += u' ';
    if (text.size() > 4)
        result += text.substr(4);
    return brask::String::NewUTF16(reinterpret_cast<const uint16_t*>(result.data()),
                                   static_cast<int32_t>(result.size()));
}

brask::String* Util::GetISO639_2LangCode(KestoEngine::SystemLanguage lang)
{
    // ISO 639-2 bibliographic codes, Afrikaans (0) to Vietnamese (39); SerboCroatian (31) has none.
    static constexpr const char* kCodes[] = {"afr", "ara", "baq", "bel", "bul", "cat", "chi", "cze", "dan", "dut",
                                             "eng", "est", "fao", "fin", "fre", "ger", "gre", "heb", "hun", "ice",
                                             "ind", "ita", "jpn", "kor", "lav", "lit", "nor", "pol", "por", "rum",
                                             "rus", "",    "slo", "slv", "spa", "swe", "tha", "tur", "ukr", "vie"};
    const int32_t index = static_cast<int32_t>(lang);
    if (index < 0 || index >= static_cast<int32_t>(std::size(kCodes)))
        return brask::String::Empty();
    return brask::String::New(kCodes[index]);
}

// ---- Dates -------------------------------------------------------------------------------------

brask::String* Util::GetDateByInt(int32_t nDate, brask::String* strAttach)
{
    const int32_t year = nDate / 10000;
    const int32_t month = nDate / 100 - year * 100;
    const int32_t day = nDate % 100;
    const std::string attach = strAttach != nullptr ? strAttach->ToUTF8() : std::string();
    return brask::String::New(std::to_string(year) + attach + std::to_string(month) + attach + std::to_string(day));
}

System::DateTime Util::GetDateTime(brask::String* strDate)
{
    return GetDateTime(strDate, 0);
}

System::DateTime Util::GetDateTime(brask::String* strDate, int32_t nHour)
{
    const std::u16string_view text = Units(strDate);
    const System::DateTime day =
        System::DateTime::New(ParseDigits(text, 0, 4), ParseDigits(text, 4, 2), ParseDigits(text, 6, 2));
    return day.AddHours(nHour);
}

bool Util::IsValidDate(System::DateTime StartTime, System::DateTime EndTime, System::DateTime CheckTime)
{
    return (CheckTime - StartTime).get_TotalSeconds() > 0 && (EndTime - CheckTime).get_TotalSeconds() > 0;
}

System::DateTime Util::GetDateTimeByServer(brask::String* strDate)
{
    // "yyyy-MM-dd HH:mm:ss" by fixed positions; the separators at 4, 7, 10, 13 and 16 are not read.
    const std::u16string_view text = Units(strDate);
    return System::DateTime::New(ParseDigits(text, 0, 4), ParseDigits(text, 5, 2), ParseDigits(text, 8, 2),
                                 ParseDigits(text, 11, 2), ParseDigits(text, 14, 2), ParseDigits(text, 17, 2));
}

int32_t Util::GetDayOfWeek(System::DayOfWeek day)
{
    const int32_t index = static_cast<int32_t>(day);
    return index >= 0 && index <= 6 ? 1 << index : 0;
}

// ---- Bits, random draws, reward types ----------------------------------------------------------

void Util::BitToArray(uint8_t value, brask::Array<bool>* outAry)
{
    if (outAry == nullptr)
        brask::RaiseNullReference();
    for (uintptr_t i = 0; i < outAry->Length(); ++i)
        (*outAry)[i] = i < 8 && (value >> i & 1) != 0;
}

bool Util::IsSuccessProbability(int32_t Max, int32_t SuccessRate)
{
    return KestoEngine::Random::Range(0, Max) < SuccessRate;
}

bool Util::IsSuccessProbabilityMinMax(int32_t Min, int32_t Max, int32_t SuccessRate)
{
    return KestoEngine::Random::Range(Min, Max) < SuccessRate;
}

bool Util::CheckPercent(int32_t percent)
{
    return KestoEngine::Random::Range(0, 100) < percent;
}

// Both maps go by value: the core sees the mission reward kinds only as their numbers
// (NONE -1, GOLD 0, BP 1, CRY 2, CARD 3, EXP 4, GP 5, FP 6, TICKET 7, ITEM 8, CARDBOX 9, ITEMBOX 10,
// ST 11, PVPGLOBE 12, BUFF 13, EVENTBOX 14, VSTONE 15, SKIN 16).
eRewardType Util::GetRewardType(eMissionRewardType missionrewardtype)
{
    using R = eRewardType;
    // Indexed by the mission reward kind; PVPGLOBE has no wire reward type.
    static constexpr R kTable[17] = {R::GOLD, R::BP,     R::CASH,     R::CARD,    R::EXP,     R::GP,
                                     R::FP,   R::TICKET, R::ITEM,     R::CARDBOX, R::ITEMBOX, R::ST,
                                     R::NONE, R::BUFF,   R::EVENTBOX, R::VSTONE,  R::SKIN};
    const int index = static_cast<int>(missionrewardtype);
    return index >= 0 && index < 17 ? kTable[index] : R::NONE;
}

eMissionRewardType Util::GetMissionRewardType(eRewardType rewardtype)
{
    constexpr int8_t kNone = -1;
    // Indexed by reward type - 1: GOLD (1) to SKIN (22); 14 to 19 are not assigned.
    static constexpr int8_t kTable[22] = {0,  2,  3,     6,     11,    5,     4,     1,     7,  8,  9,
                                          10, 13, kNone, kNone, kNone, kNone, kNone, kNone, 14, 15, 16};
    const int index = static_cast<int>(rewardtype) - 1;
    return static_cast<eMissionRewardType>(index >= 0 && index < 22 ? kTable[index] : kNone);
}

// ---- Digests and encodings ---------------------------------------------------------------------

bool Util::IsEncAsset(ByteArray* XmlAssetBytes)
{
    static constexpr std::string_view kPlainSignature = "KestoWeb";
    CheckedBytes(XmlAssetBytes);
    if (XmlAssetBytes->Length() < kPlainSignature.size())
        brask::RaiseByName("System", "ArgumentException",
                           "Fewer than 8 bytes: too short for a downloaded bundle or data file.");
    std::string_view head(reinterpret_cast<const char*>(XmlAssetBytes->Data()), kPlainSignature.size());
    head = head.substr(0, head.find('\0'));
    return head != kPlainSignature;
}

brask::String* Util::GetMD5Value(ByteArray* data)
{
    CheckedBytes(data);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data->Data(), data->Length(), digest, &size, EVP_md5(), nullptr) != 1)
        brask::RaiseByName("System", "InvalidOperationException", "The MD5 digest could not be computed.");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i)
    {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return brask::String::New(text);
}

brask::String* Util::Base64Encode(brask::String* str)
{
    const std::string utf8 = Utf8Of(str);
    return brask::String::New(::Base64Encode(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()));
}

brask::String* Util::Base64Decode(brask::String* str)
{
    std::vector<uint8_t> bytes;
    if (!::Base64Decode(Utf8Of(str), bytes))
        brask::RaiseByName("System", "FormatException",
                           "The input is not a valid Base-64 string as it contains a non-base 64 character, more than "
                           "two padding characters, or an illegal character among the padding characters.");
    return brask::String::New(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void Util::Register(brask::ClassBuilder<Util>& c)
{
    constexpr uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
    c.Name("", "Util")
        .Method("GetString", brask::Overload<brask::String*(ByteArray*, int32_t, int32_t)>(&Util::GetString), kStatic)
        .Method("GetStringTrimNull",
                brask::Overload<brask::String*(ByteArray*, int32_t, int32_t)>(&Util::GetStringTrimNull), kStatic)
        .Method("GetBytes", &Util::GetBytes, kStatic)
        .Method("PlayPromoMovie", &Util::PlayPromoMovie, kStatic)
        .Method("GetCurrencySymbolPrice", &Util::GetCurrencySymbolPrice, kStatic)
        .Method("GetDateByInt", &Util::GetDateByInt, kStatic)
        .Method("IsSuccessProbability", &Util::IsSuccessProbability, kStatic)
        .Method("CheckPercent", &Util::CheckPercent, kStatic)
        .Method("IsEncAsset", &Util::IsEncAsset, kStatic)
        .Method("GetMD5Value", &Util::GetMD5Value, kStatic)
        .Method("Base64Encode", &Util::Base64Encode, kStatic)
        .Method("Base64Decode", &Util::Base64Decode, kStatic);
}
// ---- Child objects of a transform

int32_t Util::GetActiveChildCount(KestoEngine::Transform* Parent)
{
    int32_t active = 0;
    const int32_t count = Parent->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        if (brask::Ref<KestoEngine::GameObject>(Parent->GetChild(i)->get_gameObject())->get_activeSelf())
            ++active;
    return active;
}

void Util::AllActiveChildObject(KestoEngine::Transform* Parent, bool bActive)
{
    const int32_t count = Parent->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        brask::Ref<KestoEngine::GameObject>(Parent->GetChild(i)->get_gameObject())->SetActive(bActive);
}

uint16_t Util::FoldCase(uint16_t c)
{
    return System::Globalization::CaseRule::ToLower(c);
}

int32_t Util::CompareText(const brask::String* a, const brask::String* b)
{
    const int32_t la = a == nullptr ? 0 : a->Length();
    const int32_t lb = b == nullptr ? 0 : b->Length();
    const int32_t common = std::min(la, lb);
    // Case-blind first; on a tie lower case sorts before upper case, then the shorter name first.
    for (int32_t i = 0; i < common; ++i)
    {
        const uint16_t fa = Util::FoldCase(a->Chars()[i]), fb = Util::FoldCase(b->Chars()[i]);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (la != lb)
        return la < lb ? -1 : 1;
    for (int32_t i = 0; i < common; ++i)
    {
        const uint16_t ca = a->Chars()[i], cb = b->Chars()[i];
        if (ca != cb)
            return ca > cb ? -1 : 1; // the lower-case letter has the higher code unit
    }
    return 0;
}

int32_t Util::GetStringLineFeedCount(brask::String* StrCheck)
{
    brask::Ref<brask::String> text = StrCheck;
    int32_t count = 0;
    for (int32_t i = 0; i < text->Length(); ++i)
        if (text->Chars()[i] == '\n')
            ++count;
    return count;
}

int32_t Util::SortByName(KestoEngine::Transform* a, KestoEngine::Transform* b)
{
    return CompareText(a->get_name(), b->get_name());
}

System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>*
Util::GetAlphaOrderChilds(KestoEngine::Transform* Parent)
{
    std::vector<KestoEngine::Transform*> children;
    const int32_t count = Parent->get_childCount();
    children.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        children.push_back(Parent->GetChild(i));
    std::stable_sort(children.begin(), children.end(),
                     [](KestoEngine::Transform* x, KestoEngine::Transform* y) { return SortByName(x, y) < 0; });
    auto* list = System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>::New();
    for (KestoEngine::Transform* child : children)
        list->Add(child);
    return list;
}

} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterUtilClasses()
{
    brask::ClassOf<Util>();
}
} // namespace game
