#pragma once
// Captures what the engine prints to its console (DebugStringToFile, printf_console) for the
// lifetime of the object; shared by every test that checks console text.
#include "Runtime/Utilities/LogAssert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

class ConsoleCapture
{
public:
    ConsoleCapture()
    {
        m_File = open_memstream(&m_Buffer, &m_Size);
        SetConsoleFile(m_File);
    }
    ~ConsoleCapture()
    {
        SetConsoleFile(stdout);
        fclose(m_File);
        free(m_Buffer);
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string Text() const
    {
        fflush(m_File);
        return std::string(m_Buffer, m_Size);
    }
    bool Contains(const std::string& needle) const { return Text().find(needle) != std::string::npos; }
    // How often the text occurs in the captured output.
    int Count(const std::string& text) const
    {
        const std::string all = Text();
        int count = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size()))
            ++count;
        return count;
    }

private:
    FILE* m_File = nullptr;
    char* m_Buffer = nullptr;
    size_t m_Size = 0;
};
