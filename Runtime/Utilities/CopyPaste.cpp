/*
 * Holds the copied text in a function-local static, built on first use.
 */
#include "Runtime/Utilities/CopyPaste.h"

namespace
{
std::string& Buffer()
{
    static std::string buffer;
    return buffer;
}
} // namespace

std::string GetCopyBuffer()
{
    return Buffer();
}
void SetCopyBuffer(const std::string& text)
{
    Buffer() = text;
}
