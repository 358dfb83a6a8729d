#pragma once
// The rule every text the player types into a request passes before it is sent: the UI toolkit's
// markup symbols stripped, the text trimmed (club names and introductions) or trimmed only to test
// it for emptiness (posts, chat lines), refused when empty (also once its "*" are removed), when
// it holds a prohibited word of the design data (name mode for names, text mode for free texts)
// or when its UTF-8 form exceeds the field; club names also by their character classes. A refused
// text is never sent; for a prohibited word the input gets the text with the words removed.
#include <cstddef>
#include <initializer_list>
#include <string>

#include "game/player/ReplyOutcomes.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
enum class eTypedText
{
    OK,
    EMPTY,
    PROHIBITED,
    TOO_LONG,
    BAD_CHARACTER,
};

struct TypedTextRule
{
    size_t fieldBytes;
    bool trimSent = true;  // the sent text is the trimmed one (else the stripped text as typed)
    bool nameMode = false; // the word filter's name mode (else its text mode)
    bool clubName = false; // only the club name's characters
};

struct TypedText
{
    eTypedText result = eTypedText::EMPTY;
    // The text to send (OK only).
    std::string text;
    // PROHIBITED: the input with the prohibited words removed, for the input field.
    brask::Ref<brask::String> filtered;
};

TypedText CleanTypedText(brask::String* typed, const TypedTextRule& rule);

// A board post (the character forum's or the club board's): the stripped text as typed. True with
// its text for a post to send; otherwise a prohibited word leaves the input filtered and opens
// `title` / "ui_forum_popup_impossible", a text over `fieldBytes` opens `title` / `hint`, and an
// empty one puts the text of `hint` in the input.
bool AcceptPost(brask::String* typed, size_t fieldBytes, const char* title, const char* hint, std::string& text,
                brask::Ref<brask::String>& input, ReplyOutcomes& out);

// Club names: a-z, A-Z, 0-9, U+00C0-U+02AF, kana U+3040-U+30FF, U+3400-U+4DC0, U+4E00-U+9FFF,
// Hangul syllables U+AC00-U+D7AF, U+F900-U+FB00 (both ends included).
bool IsClubNameCharacter(char32_t c);

// Adds the message box of a reply or a refused request.
void AddBox(ReplyOutcomes& out, const std::string& title, const std::string& text, uint16_t confirmSends = 0,
            const char* kind = "Notice");

// The text with "{0}", "{1}", ... replaced by the values (an index without a value stays).
std::string FormatText(std::string_view format, std::initializer_list<std::string> values);
// The text of a text id in the current language (the id itself without a row).
std::string TextOf(const char* id);
std::string TextOf(const std::string& id);
} // namespace game
