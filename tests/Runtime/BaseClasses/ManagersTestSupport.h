#pragma once
// Helpers of the message, tag and manager tests: a log capture that keeps each reported text
// with its mode.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/Utilities/LogAssert.h"

class ReportCapture
{
public:
    ReportCapture()
    {
        Lines().clear();
        m_Previous = GetLogEntryHandler();
        SetLogEntryHandler(&Handler);
    }
    ~ReportCapture() { SetLogEntryHandler(m_Previous); }

    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    int Count(const std::string& text) const
    {
        int n = 0;
        for (const std::string& line : Lines())
            n += line.find(text) != std::string::npos;
        return n;
    }
    std::string All() const
    {
        std::string all;
        for (const std::string& line : Lines())
            all += line + "\n";
        return all;
    }

private:
    static bool Handler(LogType, const char* format, va_list args)
    {
        char buffer[4096];
        std::vsnprintf(buffer, sizeof(buffer), format, args);
        Lines().push_back(buffer);
        return false;
    }
    LogEntryHandler m_Previous;
};
