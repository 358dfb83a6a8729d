/*
 * Filters input one character at a time: Start hands Validate to the UIInput on the same object,
 * and Validate answers with the character to insert, perhaps in another case, or 0 to refuse it.
 * Nothing is remembered between calls, so each answer depends on the text passed in, logic and the
 * enabled state.
 */
#include "zunda/UIInputValidator.h"

#include "zunda/UIInput.h"

BRASK_ENUM_REGISTER(zunda::UIInputValidator::Validation)
{
    c.Name("", "UIInputValidator+Validation").EnumOf<int32_t>();
}

namespace zunda
{
namespace
{
bool IsDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}
bool IsLower(char16_t c)
{
    return c >= 'a' && c <= 'z';
}
bool IsUpper(char16_t c)
{
    return c >= 'A' && c <= 'Z';
}
bool Contains(brask::String* text, char16_t c)
{
    for (int32_t i = 0; text != nullptr && i < text->Length(); ++i)
        if (text->Chars()[i] == c)
            return true;
    return false;
}
} // namespace

void UIInputValidator::Start()
{
    if (UIInput* input = GetComponent<UIInput>(); brask::IsAlive(input))
        input->validator = UIInput::Validator::Create(this, "Validate");
}

char16_t UIInputValidator::Validate(brask::String* text, char16_t ch)
{
    if (logic == Validation::None || !get_enabled())
        return ch;
    const bool empty = text == nullptr || text->Length() == 0;
    switch (logic)
    {
        case Validation::Integer:
            // A minus passes only into empty text: "-5" can be typed, but the minus of "5-" is
            // refused.
            if (IsDigit(ch) || (ch == '-' && empty))
                return ch;
            return 0;
        case Validation::Float:
            // One point at most, though it may come first: ".5" is accepted, a second point after
            // "1.5" is not.
            if (IsDigit(ch) || (ch == '.' && !Contains(text, '.')) || (ch == '-' && empty))
                return ch;
            return 0;
        case Validation::Alphanumeric: return IsUpper(ch) || IsLower(ch) || IsDigit(ch) ? ch : 0;
        case Validation::Username:
            if (IsUpper(ch))
                return static_cast<char16_t>(ch - 'A' + 'a');
            return IsLower(ch) || IsDigit(ch) ? ch : 0;
        case Validation::Name:
        {
            // Empty text counts as ending in a space, which capitalises the first letter: "anna
            // o'neil" becomes "Anna O'neil". A capital typed right after the apostrophe is kept,
            // giving "O'Neil".
            const char16_t last = empty ? u' ' : static_cast<char16_t>(text->Chars()[text->Length() - 1]);
            if (IsLower(ch))
                return last == ' ' ? static_cast<char16_t>(ch - 'a' + 'A') : ch;
            if (IsUpper(ch))
                return last != ' ' && last != '\'' ? static_cast<char16_t>(ch - 'A' + 'a') : ch;
            if (ch == ' ')
                return last != ' ' && last != '\'' ? ch : 0;
            // One apostrophe per text, and only directly after a letter.
            if (ch == '\'')
                return last != ' ' && last != '\'' && !Contains(text, '\'') ? ch : 0;
            return 0;
        }
        case Validation::None: break;
    }
    return ch;
}

void UIInputValidator::Register(brask::ClassBuilder<UIInputValidator>& c)
{
    using Self = UIInputValidator;
    c.Name("", "UIInputValidator")
        .Field("logic", &Self::logic)
        .Method("Start", &Self::Start)
        .Method("Validate", &Self::Validate);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIInputValidatorClasses()
{
    brask::ClassOf<UIInputValidator>();
}
} // namespace zunda
