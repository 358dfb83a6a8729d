/*
 * Remembers the id of the buff it is given and logs each request as a line of text.
 */
#include "game/lobby/MainBuffItem.h"

#include "game/player/PlayerAssetManager.h" // BasicBuffInfo

namespace game
{
std::vector<std::string>& MainBuffItem::Calls()
{
    // One list shared by all items, created on first use; a buff 7 with 30 left adds
    // "CreateBuffItem 7 30".
    static std::vector<std::string> calls;
    return calls;
}

void MainBuffItem::CreateBuffItem(const BasicBuffInfo* _BuffInfo)
{
    if (_BuffInfo == nullptr)
    {
        Calls().push_back("CreateBuffItem none");
        return;
    }
    m_BuffId = _BuffInfo->BuffInfo.buff_id;
    Calls().push_back("CreateBuffItem " + std::to_string(_BuffInfo->BuffInfo.buff_id) + " " +
                      std::to_string(_BuffInfo->BuffInfo.remain_time));
}

void MainBuffItem::Register(brask::ClassBuilder<MainBuffItem>& c)
{
    c.Name("", "MainBuffItem").Field("m_BuffId", &MainBuffItem::m_BuffId);
}
} // namespace game
