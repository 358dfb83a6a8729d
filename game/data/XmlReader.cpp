/*
 * Runs expat over a text and passes its C callbacks on to an IContentHandler. ParseXml keeps a
 * ParseState on its stack as expat's user data; every callback goes through Guarded, which parks a
 * handler's exception there and stops the parser. Once expat has returned, ParseXml frees the
 * parser and raises the parked exception again.
 */
#include "game/data/XmlReader.h"

#include <exception>
#include <limits>

#include <expat.h>

namespace game
{
namespace
{
class ExpatAttrList final : public IAttrList
{
public:
    // expat hands over name, value, name, value and a closing null, so attribute i sits at 2i and
    // 2i + 1. The array is borrowed and lives only as long as the callback.
    explicit ExpatAttrList(const XML_Char** pairs) : m_Pairs(pairs)
    {
        while (m_Pairs[2 * m_Count] != nullptr)
            ++m_Count;
    }
    int Count() const override { return m_Count; }
    const char* GetName(int i) const override { return m_Pairs[2 * i]; }
    const char* GetValue(int i) const override { return m_Pairs[2 * i + 1]; }

private:
    const XML_Char** m_Pairs;
    int m_Count = 0;
};

struct ParseState
{
    XML_Parser parser;
    IContentHandler* handler;
    std::exception_ptr failure; // raised by the handler; expat (C) is never unwound through
    int failureLine = 0;
};

template <class F> void Guarded(void* user, F&& f)
{
    auto* state = static_cast<ParseState*>(user);
    // expat may still deliver an event after a stop; the handler must see none once it has failed.
    if (state->failure)
        return;
    try
    {
        f(*state);
    }
    catch (...)
    {
        state->failure = std::current_exception();
        state->failureLine = static_cast<int>(XML_GetCurrentLineNumber(state->parser));
        XML_StopParser(state->parser, XML_FALSE);
    }
}

void OnStart(void* user, const XML_Char* name, const XML_Char** attributes)
{
    Guarded(user, [&](ParseState& s) { s.handler->StartElement(name, ExpatAttrList(attributes)); });
}
void OnEnd(void* user, const XML_Char* name)
{
    Guarded(user, [&](ParseState& s) { s.handler->EndElement(name); });
}
void OnText(void* user, const XML_Char* text, int length)
{
    Guarded(user, [&](ParseState& s) { s.handler->Characters(text, length); });
}
} // namespace

bool ParseXml(std::string_view text, IContentHandler& handler, std::string* error, int* line)
{
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (parser == nullptr)
    {
        if (error)
            *error = "the XML reader could not be made";
        return false;
    }
    ParseState state{parser, &handler, nullptr};
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, &OnStart, &OnEnd);
    XML_SetCharacterDataHandler(parser, &OnText);
    bool ok = true;
    // expat takes lengths as int: feed larger texts in pieces.
    constexpr size_t kPiece = 1u << 30;
    size_t at = 0;
    // The body runs once even for empty text, so expat gets its final call and reports the missing
    // root element.
    do
    {
        const size_t n = std::min(kPiece, text.size() - at);
        const bool last = at + n == text.size();
        if (XML_Parse(parser, text.data() + at, static_cast<int>(n), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK)
        {
            ok = false;
            break;
        }
        at += n;
    } while (at < text.size());
    const int stoppedAt = state.failure ? state.failureLine : static_cast<int>(XML_GetCurrentLineNumber(parser));
    if (!ok && line)
        *line = stoppedAt;
    if (!ok && !state.failure && error)
        *error = "line " + std::to_string(stoppedAt) + ": " + XML_ErrorString(XML_GetErrorCode(parser));
    // Freed before the rethrow, which would otherwise leak the parser.
    XML_ParserFree(parser);
    if (state.failure)
        std::rethrow_exception(state.failure);
    return ok;
}
} // namespace game
