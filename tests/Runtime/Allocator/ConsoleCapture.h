/*
 * Points the engine's console at a temporary file for the object's lifetime, then back at stdout.
 * Text() flushes before reading from the start and returns to the end, so later output is
 * appended.
 */
#pragma once
// Captures what the engine prints to the console while the object lives.
#include "Runtime/Utilities/LogAssert.h"

#include <cstdio>
#include <string>

class ConsoleCapture
{
public:
    ConsoleCapture() : m_File(std::tmpfile()) { SetConsoleFile(m_File); }
    ~ConsoleCapture()
    {
        SetConsoleFile(stdout);
        std::fclose(m_File);
    }
    std::string Text()
    {
        std::fflush(m_File);
        std::string text;
        std::rewind(m_File);
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), m_File)) > 0)
            text.append(buffer, n);
        std::fseek(m_File, 0, SEEK_END);
        return text;
    }

private:
    FILE* m_File;
};
