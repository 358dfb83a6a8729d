#include "game/core/NeighbourServices.h"

namespace game::services
{
namespace
{
int32_t s_UserHandle = 0;
std::vector<std::string> s_Broadcasts;
} // namespace

bool FileAccess()
{
    return true;
}
brask::String* GetText(brask::String* key)
{
    return key != nullptr ? key : brask::String::Empty();
}
int32_t UserHandle()
{
    return s_UserHandle;
}
void SetUserHandle(int32_t handle)
{
    s_UserHandle = handle;
}
void BroadcastToUIRoots(const char* message)
{
    s_Broadcasts.emplace_back(message);
}
std::vector<std::string>& BroadcastsForTests()
{
    return s_Broadcasts;
}
bool IsProgressTutorial()
{
    return false;
}
int32_t WaitResponseMsgListCount()
{
    return 0;
}
int32_t WaitIDListCount()
{
    return 0;
}
void ResetForTests()
{
    s_UserHandle = 0;
    s_Broadcasts.clear();
}
} // namespace game::services
