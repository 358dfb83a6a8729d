#pragma once
// Content-server payloads written as text in tests.
#include <string>

#include "tools/content/ContentBuilder.h"

inline content::Bytes BytesOf(const std::string& text)
{
    return content::Bytes(text.begin(), text.end());
}
