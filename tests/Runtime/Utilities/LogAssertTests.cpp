#include "tests/Support/ConsoleCapture.h"
#include "Runtime/Utilities/LogAssert.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>
#include <vector>

namespace
{

std::vector<LogType> gSeenTypes;
bool gHandlerAnswer = true;
bool RecordingHandler(LogType type, const char*, va_list)
{
    gSeenTypes.push_back(type);
    return gHandlerAnswer;
}

struct HandlerScope
{
    explicit HandlerScope(bool answer)
    {
        gSeenTypes.clear();
        gHandlerAnswer = answer;
        SetLogEntryHandler(&RecordingHandler);
    }
    ~HandlerScope() { SetLogEntryHandler(nullptr); }
};
} // namespace

TEST(LogAssert, ReportWithoutPreprocessorCarriesEmptyStackTraceLine)
{
    ConsoleCapture capture;
    DebugStringToFile("msg", 0, "", 42, 1, 0, 0);
    EXPECT_EQ(capture.Text(), "msg\n \n(Filename:  Line: 42)\n\n");
}

TEST(LogAssert, FormatsFollowErrorNumberAndLineFeeds)
{
    struct Case
    {
        const char* message;
        const char* stack;
        int errorNum;
        const char* expected;
    } cases[] = {
        {"one line", nullptr, 0, "one line (Filename: f.cpp Line: 7)\n"},
        {"one line", nullptr, 5, "one line (Error: 5 Filename: f.cpp Line: 7)\n"},
        {"two", "trace", 5, "two\ntrace \n(Error: 5 Filename: f.cpp Line: 7)\n\n"},
        {"two", "trace", 0, "two\ntrace \n(Filename: f.cpp Line: 7)\n\n"},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture capture;
        DebugStringToFilePostprocessedStacktrace(c.message, nullptr, c.stack, c.errorNum, "f.cpp", 7, kError, 0, 0);
        EXPECT_EQ(capture.Text(), c.expected) << c.message << " error " << c.errorNum;
    }
}

TEST(LogAssert, ModeSelectsConsole)
{
    struct Case
    {
        int mode;
        LogType type;
    } cases[] = {
        {0x204, LogType_Log},    {0x82, LogType_Warning},  {0x8011, LogType_Error}, {0x20104, LogType_Log},
        {0x2, LogType_Assert},   {0x200, LogType_Warning}, {0x4400, LogType_Log},   {0x4200, LogType_Warning},
        {0x4100, LogType_Error}, {1, LogType_Error},
    };
    for (const Case& c : cases)
    {
        HandlerScope handler(false);
        DebugStringToFile("m", 0, "", 1, c.mode);
        ASSERT_EQ(gSeenTypes.size(), 1u) << std::hex << c.mode;
        EXPECT_EQ(gSeenTypes[0], c.type) << std::hex << c.mode;
    }
}

TEST(LogAssert, HandlerAnsweringFalseSuppressesLine)
{
    ConsoleCapture capture;
    {
        HandlerScope handler(false);
        printf_console("hidden %d\n", 3);
        ASSERT_EQ(gSeenTypes.size(), 1u);
        EXPECT_EQ(gSeenTypes[0], LogType_Debug);
    }
    {
        HandlerScope handler(true);
        printf_console("shown %d\n", 4);
    }
    EXPECT_EQ(capture.Text(), "shown 4\n");
}

namespace
{
int gPreprocessorCalls = 0;
void NestingPreprocessor(const std::string&, std::string&, std::string& stack, int, std::string& file, int* line, int,
                         int)
{
    ++gPreprocessorCalls;
    DebugStringToFile("nested", 0, "", 1, kError); // dropped: the thread is already reporting
    stack = "at Probe()";
    file = "Probe.cs";
    *line = 9;
}
} // namespace

TEST(LogAssert, PreprocessorFillsTraceAndNestedReportsAreDropped)
{
    ConsoleCapture capture;
    gPreprocessorCalls = 0;
    RegisterLogPreprocessor(&NestingPreprocessor);
    DebugStringToFile("outer", 0, "", 42, kError);
    RegisterLogPreprocessor(nullptr);
    EXPECT_EQ(gPreprocessorCalls, 1);
    EXPECT_EQ(capture.Text(), "outer\nat Probe() \n(Filename: Probe.cs Line: 9)\n\n");
}

TEST(LogAssert, TextLineByLine)
{
    {
        ConsoleCapture capture;
        DebugTextLineByLine("\n\nfirst\r\nsecond", -1);
        EXPECT_EQ(capture.Text(), "first\nsecond\n");
    }
    {
        ConsoleCapture capture;
        const std::string text(3000, 'x');
        DebugTextLineByLine(text.c_str(), -1);
        const std::string out = capture.Text();
        EXPECT_EQ(out, std::string(1023, 'x') + "\n" + std::string(1023, 'x') + "\n" + std::string(954, 'x') + "\n");
    }
}

TEST(LogAssert, ReportReachesStandardOutput)
{
    // The console is standard output itself: redirect file descriptor 1 into a file for one report.
    fflush(stdout);
    FILE* sink = tmpfile();
    ASSERT_NE(sink, nullptr);
    const int savedStdout = dup(STDOUT_FILENO);
    ASSERT_GE(savedStdout, 0);
    dup2(fileno(sink), STDOUT_FILENO);
    SetConsoleFile(stdout);
    DebugStringToFile("msg", 0, "", 42, 1, 0, 0);
    fflush(stdout);
    dup2(savedStdout, STDOUT_FILENO);
    close(savedStdout);

    std::string text;
    rewind(sink);
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), sink)) > 0)
        text.append(buffer, n);
    fclose(sink);
    EXPECT_EQ(text, "msg\n \n(Filename:  Line: 42)\n\n");
}

namespace
{
// The console file as a memory stream, read without flushing it: the text shows only what the
// console wrote through to the file.
class WrittenConsole
{
public:
    WrittenConsole()
    {
        m_File = open_memstream(&m_Buffer, &m_Size);
        SetConsoleFile(m_File);
    }
    ~WrittenConsole()
    {
        SetConsoleFile(stdout);
        fclose(m_File);
        free(m_Buffer);
    }
    WrittenConsole(const WrittenConsole&) = delete;
    WrittenConsole& operator=(const WrittenConsole&) = delete;
    std::string Written() const { return m_Size == 0 ? std::string() : std::string(m_Buffer, m_Size); }

private:
    FILE* m_File = nullptr;
    char* m_Buffer = nullptr;
    size_t m_Size = 0;
};
} // namespace

TEST(LogAssert, AnErrorOrAssertionWritesTheLinesBeforeItAndFlushConsoleTheRest)
{
    struct Case
    {
        int mode;
        const char* written;
    } cases[] = {
        {kError, "first\nbroken\n \n(Filename:  Line: 3)\n\n"},
        {kAssert, "first\nbroken\n \n(Filename:  Line: 3)\n\n"},
    };
    for (const Case& c : cases)
    {
        WrittenConsole console;
        printf_console("first\n");
        DebugStringToFile("broken", 0, "", 3, c.mode);
        EXPECT_EQ(console.Written(), c.written) << "mode " << c.mode;
        printf_console("last\n");
        FlushConsole();
        EXPECT_EQ(console.Written(), std::string(c.written) + "last\n") << "mode " << c.mode;
    }
}
