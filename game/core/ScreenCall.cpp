// The screen call kinds' names and the table of carriers the screens install, one slot a kind.
#include "game/core/ScreenCall.h"

#include <algorithm>
#include <array>

#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
// Expanded from the same list as the enum, so a kind's value is also the index of its name.
constexpr const char* kNames[] = {
#define KESTO_SCREEN_CALL_NAME(kind, name) name,
    KESTO_SCREEN_CALLS(KESTO_SCREEN_CALL_NAME)
#undef KESTO_SCREEN_CALL_NAME
};
constexpr size_t kKinds = static_cast<size_t>(ScreenCallKind::Count);
static_assert(std::size(kNames) == kKinds, "one name a kind");

std::array<ScreenCallCarrier, kKinds>& Carriers()
{
    // Built on first use, so a carrier installed during static initialisation already finds the
    // table; the braces make each slot start as null.
    static std::array<ScreenCallCarrier, kKinds> carriers{};
    return carriers;
}
} // namespace

const char* ScreenCallName(ScreenCallKind kind)
{
    const auto index = static_cast<size_t>(kind);
    // Count, the default kind of a ScreenCall, equals kKinds and so falls outside the table.
    return index < kKinds ? kNames[index] : "?";
}

bool ScreenCall::Reads(std::string_view shape) const
{
    if (shape.size() != fields.size())
        return false;
    // A field must hold a number exactly where the shape has N; any other letter asks for a text.
    // A number followed by a text reads as NT, but not as NN or N.
    for (size_t i = 0; i < shape.size(); ++i)
        if ((shape[i] == 'N') != std::holds_alternative<int64_t>(fields[i]))
            return false;
    return true;
}

int64_t ScreenCall::NumberAt(size_t index) const
{
    const int64_t* number = index < fields.size() ? std::get_if<int64_t>(&fields[index]) : nullptr;
    return number != nullptr ? *number : 0;
}

const std::string& ScreenCall::TextAt(size_t index) const
{
    // Static, so the reference returned for a missing text stays valid after the call. A reference
    // to a found text lasts only as long as the call's fields are left unchanged.
    static const std::string kNone;
    const std::string* text = index < fields.size() ? std::get_if<std::string>(&fields[index]) : nullptr;
    return text != nullptr ? *text : kNone;
}

std::string ScreenCall::Text() const
{
    // MenuMain_OnGameStart with the fields 3 and card gives "MenuMain.OnGameStart 3 card".
    std::string text = ScreenCallName(kind);
    for (const ScreenCallField& field : fields)
    {
        text += ' ';
        if (const int64_t* number = std::get_if<int64_t>(&field))
            text += std::to_string(*number);
        else
            text += std::get<std::string>(field);
    }
    return text;
}

std::vector<std::string> CallTexts(const std::vector<ScreenCall>& calls)
{
    std::vector<std::string> texts;
    texts.reserve(calls.size());
    for (const ScreenCall& call : calls)
        texts.push_back(call.Text());
    return texts;
}

bool HasCall(const std::vector<ScreenCall>& calls, ScreenCallKind kind)
{
    return std::any_of(calls.begin(), calls.end(), [kind](const ScreenCall& call) { return call.kind == kind; });
}

// Kinds outside the table are skipped, and a null carrier empties the slots of the kinds given.
void InstallScreenCalls(std::initializer_list<ScreenCallKind> kinds, ScreenCallCarrier carrier)
{
    for (ScreenCallKind kind : kinds)
        if (static_cast<size_t>(kind) < kKinds)
            Carriers()[static_cast<size_t>(kind)] = carrier;
}

ScreenCallCarrier ScreenCallCarrierOf(ScreenCallKind kind)
{
    const auto index = static_cast<size_t>(kind);
    return index < kKinds ? Carriers()[index] : nullptr;
}

bool CarryOutScreenCall(const ScreenCall& call)
{
    // Kept in a local so that the log line below can tell an empty slot from a carrier that
    // returned false.
    ScreenCallCarrier carrier = ScreenCallCarrierOf(call.kind);
    if (carrier != nullptr && carrier(call))
        return true;
    KestoEngine::Debug::Log(
        brask::String::New("No screen takes the call " + call.Text() +
                           (carrier == nullptr ? " (none installed for its kind)" : " (its screen did not take it)")));
    return false;
}

void ResetScreenCallsForTests()
{
    Carriers().fill(nullptr);
}
} // namespace game
