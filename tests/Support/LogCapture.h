#pragma once
// Collects every console line (through the log-entry handler) while alive; nothing reaches the
// console. Shared by the tests that check report texts.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/Utilities/LogAssert.h"

class LogCapture
{
public:
    LogCapture()
    {
        Lines().clear();
        m_Previous = GetLogEntryHandler();
        SetLogEntryHandler(&Handler);
    }
    ~LogCapture() { SetLogEntryHandler(m_Previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    // How many captured lines contain the text.
    static int Count(const std::string& text)
    {
        int n = 0;
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos)
                n++;
        return n;
    }
    static bool Contains(const std::string& text) { return Count(text) > 0; }
    static size_t Size() { return Lines().size(); }
    static std::string All()
    {
        std::string all;
        for (const std::string& line : Lines())
            all += line + "\n";
        return all;
    }

private:
    static bool Handler(LogType, const char* format, va_list args)
    {
        char buffer[8192];
        std::vsnprintf(buffer, sizeof(buffer), format, args);
        Lines().push_back(buffer);
        return false;
    }
    LogEntryHandler m_Previous;
};
