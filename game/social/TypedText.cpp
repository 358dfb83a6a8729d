/*
 * Cleans and judges text typed by the player, and supplies the text and box helpers used for the
 * answers. CleanTypedText strips symbols, trims, then tests for emptiness, prohibited words,
 * length and club name characters, stopping at the first refusal. AcceptPost runs it with the rule
 * for board posts and turns a refusal into a box or a new input text. Trimming and the character
 * test work on code points, while the length test counts UTF-8 bytes.
 */
#include "game/social/TypedText.h"

#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/dbmanager/DBManager.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
// UTF-8 to code points; false for a malformed sequence.
bool Decode(const std::string& text, std::vector<char32_t>& out)
{
    for (size_t i = 0; i < text.size();)
    {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // can't start a sequence.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // Refuses a sequence cut off by the end of the text. For a single byte the bound is one
        // higher, so the last character of the text passes.
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0))
            return false;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes. EA B0 80 gives 0x0A, then 0x2B0, then 0xAC00.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
        {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont >> 6) != 2)
                return false;
            c = (c << 6) | (cont & 0x3F);
        }
        out.push_back(c);
        i += extra + 1;
    }
    return true;
}

bool IsSpace(char32_t c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The text without leading and trailing white space (bytes of a well-formed UTF-8 text).
std::string Trim(const std::string& text)
{
    std::vector<char32_t> points;
    // Malformed text comes back untrimmed, since its code points can't be mapped back to byte
    // offsets.
    if (!Decode(text, points))
        return text;
    size_t first = 0, last = points.size();
    while (first < last && IsSpace(points[first]))
        ++first;
    while (last > first && IsSpace(points[last - 1]))
        --last;
    // Byte offsets of the kept code points.
    size_t begin = 0, end = 0, at = 0;
    // Runs one step past the last code point so that `end` is also set when nothing is trimmed at
    // the back. For a space, one Hangul syllable and a space, first is 1 and last 2, giving bytes
    // 1 to 4. Text of white space alone has first equal to last and yields an empty result.
    for (size_t i = 0; i <= points.size(); ++i)
    {
        if (i == first)
            begin = at;
        if (i == last)
            end = at;
        if (i == points.size())
            break;
        const char32_t c = points[i];
        at += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    return text.substr(begin, end - begin);
}

std::string WithoutStars(const std::string& text)
{
    std::string out;
    // Going byte by byte is enough, because the byte of "*" never occurs inside a multi-byte UTF-8
    // sequence.
    for (char c : text)
        if (c != '*')
            out += c;
    return out;
}
} // namespace

bool AcceptPost(brask::String* typed, size_t fieldBytes, const char* title, const char* hint, std::string& text,
                brask::Ref<brask::String>& input, ReplyOutcomes& out)
{
    // With trimming off, outer spaces are sent and count towards `fieldBytes`. The club name test
    // is off too, so the default case below is reached for an empty text, not for a bad character.
    TypedText post = CleanTypedText(typed, {fieldBytes, false, false, false});
    switch (post.result)
    {
        case eTypedText::OK: text = std::move(post.text); return true;
        case eTypedText::PROHIBITED:
            input = post.filtered;
            AddBox(out, title, "ui_forum_popup_impossible");
            return false;
        case eTypedText::TOO_LONG: AddBox(out, title, hint); return false;
        default: input = brask::String::New(TextOf(hint)); return false;
    }
}

bool IsClubNameCharacter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c >= 0x00C0 && c <= 0x02AF) ||
           (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DC0) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFB00);
}

TypedText CleanTypedText(brask::String* typed, const TypedTextRule& rule)
{
    // The result starts as EMPTY, so the early returns that set nothing report an empty text.
    TypedText out;
    if (typed == nullptr)
        return out;
    brask::String* stripped = zunda::ZundaTools::StripSymbols(typed);
    const std::string strippedText = stripped != nullptr ? stripped->ToUTF8() : std::string();
    const std::string trimmed = Trim(strippedText);
    if (trimmed.empty())
        return out;
    DBManager* db = DBManager::get_Instance();
    brask::String* checked = brask::String::New(trimmed);
    if (db->IsProhibited(checked, rule.nameMode, !rule.nameMode))
    {
        out.result = eTypedText::PROHIBITED;
        // The test above reads the stripped and trimmed text, but the removal starts from the text
        // as typed.
        out.filtered = db->RemoveProhibited(typed, rule.nameMode, !rule.nameMode);
        return out;
    }
    // Trimmed a second time because removing the stars can expose spaces: "* *" leaves a single
    // space and is refused as empty.
    if (Trim(WithoutStars(trimmed)).empty())
        return out;
    const std::string& sent = rule.trimSent ? trimmed : strippedText;
    // Counts bytes, and a text that exactly fills the field passes. In a 600-byte field 200 Hangul
    // syllables of 3 bytes fit, while 201 need 603 and are refused.
    if (sent.size() > rule.fieldBytes)
    {
        out.result = eTypedText::TOO_LONG;
        return out;
    }
    if (rule.clubName)
    {
        std::vector<char32_t> points;
        if (!Decode(sent, points))
        {
            out.result = eTypedText::BAD_CHARACTER;
            return out;
        }
        // One character outside the classes refuses the whole name. A space is outside them, so a
        // name with a space in the middle fails.
        for (char32_t c : points)
            if (!IsClubNameCharacter(c))
            {
                out.result = eTypedText::BAD_CHARACTER;
                return out;
            }
    }
    out.result = eTypedText::OK;
    out.text = sent;
    return out;
}

void AddBox(ReplyOutcomes& out, const std::string& title, const std::string& text, uint16_t confirmSends,
            const char* kind)
{
    out.boxes.push_back({kind, title, text, "", confirmSends, 0});
}

std::string FormatText(std::string_view format, std::initializer_list<std::string> values)
{
    std::string out(format);
    size_t index = 0;
    for (const std::string& value : values)
    {
        const std::string mark = "{" + std::to_string(index++) + "}";
        // The search resumes behind the inserted value, so a value that contains its own mark
        // isn't replaced again, which would never end. For "{0}-{0}" with "ab", the second search
        // starts at 2 and the result is "ab-ab".
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    }
    return out;
}

std::string TextOf(const char* id)
{
    brask::String* text = services::GetText(brask::String::New(id));
    return text != nullptr ? text->ToUTF8() : std::string(id);
}

std::string TextOf(const std::string& id)
{
    return TextOf(id.c_str());
}
} // namespace game
