#pragma once
// UIInputValidator: installs one of a fixed set of per-character rules as the validator of the
// UIInput on its object: whole or decimal numbers, letters and digits, lower-case user names, or
// capitalised personal names.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UIInputValidator : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIInputValidator, KestoEngine::ZedaDurerurod)
public:
    enum class Validation : int32_t
    {
        None = 0,
        Integer = 1,
        Float = 2,
        Alphanumeric = 3,
        Username = 4,
        Name = 5,
    };

    Validation logic;

    void Start();
    // The character to insert for ch after text, 0 to reject it.
    char16_t Validate(brask::String* text, char16_t ch);
};
} // namespace zunda
BRASK_ENUM(zunda::UIInputValidator::Validation)
