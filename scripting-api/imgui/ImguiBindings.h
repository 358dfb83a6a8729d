#pragma once
// The native bodies of the immediate-mode GUI family, registered by name before the runtime
// starts; each file of the family adds its own table.
#include <cstddef>

namespace KestoEngine
{
struct ImguiICall
{
    const char* name;
    const void* function;
};
void AddImguiICalls(const ImguiICall* calls, size_t count);

void RegisterEventInternalCalls();
void RegisterGUIStyleInternalCalls();
void RegisterGUIInternalCalls();
} // namespace KestoEngine
