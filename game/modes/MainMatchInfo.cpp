#include "game/modes/MainMatchInfo.h"

#include <string>

#include "game/modes/GameList.h"
#include "game/subscenes/SubSceneCards.h"
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
namespace
{
brask::GCHandle& List()
{
    static brask::GCHandle handle;
    return handle;
}
brask::GCHandle& Item()
{
    static brask::GCHandle handle;
    return handle;
}

const char* ContentName(eCONTENT content)
{
    switch (content)
    {
        case eCONTENT::NORMAL: return "NORMAL";
        case eCONTENT::SPECIAL: return "SPECIAL";
        case eCONTENT::COLOSSEUM: return "COLOSSEUM";
        case eCONTENT::PVP: return "PVP";
        case eCONTENT::ALLSTAR: return "ALLSTAR";
        default: return "NOTHING";
    }
}
} // namespace

void MainMatchInfoExt::SetMainMatchInfo(SubScene* subScene, GameList* gamelist, KestoEngine::ZedaDurerurod* ListItem,
                                        eCONTENT eContentType, eCHAPTER eChapterType, int32_t nChapterId,
                                        int32_t nMatchId, std::optional<System::DateTime> endTime)
{
    List() = brask::GCHandle(static_cast<brask::Object*>(gamelist));
    Item() = brask::GCHandle(static_cast<brask::Object*>(ListItem));
    SubScene_MatchInfo* card = brask::Cast<SubScene_MatchInfo>(subScene);
    if (card == nullptr || !brask::IsAlive(card->m_MainMatchInfo.Get()))
        return;
    card->m_MainMatchInfo->Record(std::string("SetMainMatchInfo ") + ContentName(eContentType) + " " +
                                  std::to_string(static_cast<int32_t>(eChapterType)) + " " +
                                  std::to_string(nChapterId) + " " + std::to_string(nMatchId) + " " +
                                  (endTime.has_value() ? std::to_string(endTime->get_Ticks()) : std::string("-")));
}

GameList* MainMatchInfoExt::LastList()
{
    return static_cast<GameList*>(List().Target());
}

KestoEngine::ZedaDurerurod* MainMatchInfoExt::LastListItem()
{
    return static_cast<KestoEngine::ZedaDurerurod*>(Item().Target());
}

void MainMatchInfoExt::ResetForTests()
{
    List() = brask::GCHandle();
    Item() = brask::GCHandle();
}
} // namespace game
