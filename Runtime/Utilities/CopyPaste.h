#pragma once
// The process-wide copy buffer (the immediate-mode GUI's clipboard); empty at start.
#include <string>

std::string GetCopyBuffer();
void SetCopyBuffer(const std::string& text);
