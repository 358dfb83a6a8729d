/*
 * Keeps one process-wide recall offer and fills it from a server record. SetData first checks the
 * start text, then converts it to device time, while the end is counted from the caller's now, so
 * both dates share one clock.
 */
#include "game/player/RecallManager.h"

#include <string>

#include "game/core/Util.h"
#include "game/messages/Messages.gen.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
RecallManager* s_Instance = nullptr;

// The date and time digits of "yyyy-MM-dd HH:mm:ss" by their positions.
bool HasServerDateDigits(std::string_view text)
{
    // The gaps 4, 7, 10, 13 and 16 are the separators; position 18 means text under 19 characters
    // fails.
    static const int kDigitPositions[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    for (int at : kDigitPositions)
        if (static_cast<size_t>(at) >= text.size() || text[static_cast<size_t>(at)] < '0' ||
            text[static_cast<size_t>(at)] > '9')
            return false;
    return true;
}
} // namespace

RecallManager& RecallManager::Instance()
{
    if (s_Instance == nullptr)
        s_Instance = new RecallManager();
    return *s_Instance;
}

void RecallManager::ResetForTests()
{
    // Assigns over the existing object, so references already handed out stay valid.
    Instance() = RecallManager();
}

void RecallManager::Clear()
{
    RecallCardBaseID = 0;
    IsRecalled = false;
}

bool RecallManager::SetData(const BasicRecallInfo& info, System::DateTime now, System::TimeSpan serverOffset)
{
    const std::string_view start = info.start_date.View();
    // Checked before any field is written, so a rejected record changes nothing here.
    if (!HasServerDateDigits(start))
    {
        KestoEngine::Debug::Log(brask::String::New("The recall offer of character " +
                                                   std::to_string(info.card_base_id) + " has no start date (\"" +
                                                   std::string(start) + "\"); no recall is offered"));
        return false;
    }
    const System::DateTime serverStart = Util::GetDateTimeByServer(brask::String::New(std::string(start)));
    RecallCardBaseID = info.card_base_id;
    IsRecalled = info.is_recalled == 1;
    // The offset is server minus device: 12:00:00 with 3600 seconds gives 11:00:00.
    StartDate = serverStart.AddSeconds(-serverOffset.get_TotalSeconds());
    EndDate = now.AddSeconds(info.remain_time);
    const double term = (EndDate - StartDate).get_TotalSeconds();
    // A negative double has no defined conversion to unsigned, hence the zero; fractions are cut.
    TermSec = term > 0 ? static_cast<uint32_t>(term) : 0;
    return true;
}
} // namespace game
