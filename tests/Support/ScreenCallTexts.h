#pragma once
// Screen calls by their texts, for tables of cases: a call made from its text
// ("ColosseumRewardBox 0 300 2": the kind's name, then its fields, a word of digits a number and
// any other a text), calls of some kinds recorded by their texts, and the calls the reply road
// logged as taken by no screen, and the boxes logged as shown by none, while a LogCapture is alive.
#include <sstream>
#include <string>
#include <vector>

#include "game/core/ScreenCall.h"
#include "game/player/ReplyOutcomes.h"
#include "tests/Support/LogCapture.h"

namespace screencalls
{
inline game::ScreenCall CallOf(const std::string& text)
{
    const size_t space = text.find(' ');
    const std::string name = text.substr(0, space);
    game::ScreenCall call;
    for (size_t k = 0; k < static_cast<size_t>(game::ScreenCallKind::Count); ++k)
        if (name == game::ScreenCallName(static_cast<game::ScreenCallKind>(k)))
            call.kind = static_cast<game::ScreenCallKind>(k);
    if (space == std::string::npos)
        return call;
    std::istringstream words(text.substr(space + 1));
    for (std::string word; words >> word;)
    {
        const bool number =
            word.find_first_not_of("0123456789", word[0] == '-' ? 1 : 0) == std::string::npos && word != "-";
        if (number)
            call.fields.emplace_back(static_cast<int64_t>(std::stoll(word)));
        else
            call.fields.emplace_back(word);
    }
    return call;
}

// A call's text as a recording lobby keeps it: the lobby's own "MenuMain.X" as "X".
inline std::string LobbyText(const game::ScreenCall& call)
{
    static const std::string kOwn = "MenuMain.";
    const std::string text = call.Text();
    return text.rfind(kOwn, 0) == 0 ? text.substr(kOwn.size()) : text;
}

// The package boxes' kinds ("MsgBox…Ext.OpenSafe …" and the bonus box's first-purchase redraw).
inline const std::vector<game::ScreenCallKind>& PackageBoxKinds()
{
    using K = game::ScreenCallKind;
    static const std::vector<K> kinds = {
        K::MsgBox1YearPackageExt_OpenSafe, K::MsgBox30DaysPackageExt_OpenSafe,
        K::MsgBoxBonusPackageExt_OpenSafe, K::MsgBoxBonusPackageExt_RefreshFirstPurchaseSafe,
        K::MsgBoxDailyackageExt_OpenSafe,  K::MsgBoxMonthlyPackageExt_OpenSafe};
    return kinds;
}
// Leaves each of `kinds` with no carrier.
inline void Uninstall(const std::vector<game::ScreenCallKind>& kinds)
{
    for (game::ScreenCallKind kind : kinds)
        game::InstallScreenCalls({kind}, nullptr);
}

// The calls of some kinds by their texts, in order, recorded in place of their carriers from
// RecordCalls on, until StopRecordingCalls leaves those kinds with no carrier.
inline std::vector<std::string>& Recorded()
{
    static std::vector<std::string> calls;
    return calls;
}
inline std::vector<game::ScreenCallKind>& RecordedKinds()
{
    static std::vector<game::ScreenCallKind> kinds;
    return kinds;
}
inline void RecordCalls(const std::vector<game::ScreenCallKind>& kinds)
{
    Recorded().clear();
    RecordedKinds() = kinds;
    for (game::ScreenCallKind kind : kinds)
        game::InstallScreenCalls({kind}, [](const game::ScreenCall& call) {
            Recorded().push_back(call.Text());
            return true;
        });
}
inline void StopRecordingCalls()
{
    Uninstall(RecordedKinds());
    RecordedKinds().clear();
}
inline void RecordPackageBoxCalls()
{
    RecordCalls(PackageBoxKinds());
}

// The texts of the calls logged as taken by no screen, in order.
inline std::vector<std::string> UntakenCalls()
{
    static const std::string kPrefix = "No screen takes the call ";
    std::vector<std::string> calls;
    for (const std::string& line : LogCapture::Lines())
    {
        const size_t at = line.find(kPrefix);
        if (at == std::string::npos)
            continue;
        const size_t start = at + kPrefix.size();
        const size_t end = line.rfind(" (");
        calls.push_back(line.substr(start, end == std::string::npos || end < start ? std::string::npos : end - start));
    }
    return calls;
}

inline bool Untaken(const std::string& text)
{
    for (const std::string& call : UntakenCalls())
        if (call == text)
            return true;
    return false;
}
// The boxes logged as shown by no screen, in order (kind, title, text, button, a reward's numbers and an amount).
inline std::vector<game::ReplyOutcomes::Box> UnshownBoxes()
{
    static const std::string kPrefix = "No screen shows the reply's box ";
    std::vector<game::ReplyOutcomes::Box> boxes;
    for (const std::string& line : LogCapture::Lines())
    {
        const size_t at = line.find(kPrefix);
        if (at == std::string::npos)
            continue;
        std::string rest = line.substr(at + kPrefix.size());
        game::ReplyOutcomes::Box box;
        box.kind = rest.substr(0, rest.find(" (title '"));
        const auto field = [&rest](const std::string& open, const std::string& close) {
            const size_t from = rest.find(open);
            if (from == std::string::npos)
                return std::string();
            const size_t start = from + open.size();
            return rest.substr(start, rest.find(close, start) - start);
        };
        box.title = field("(title '", "', text '");
        box.text = field("', text '", "', button '");
        box.button = field("', button '", "'");
        // A reward's numbers, or the amount, follow the keys.
        std::istringstream reward(field("', reward ", ")"));
        reward >> box.reward.kind >> box.reward.value;
        std::istringstream amount(field(", amount ", ")"));
        amount >> box.amount;
        boxes.push_back(box);
    }
    return boxes;
}
} // namespace screencalls
