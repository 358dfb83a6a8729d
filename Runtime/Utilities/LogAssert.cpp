#include "Runtime/Utilities/LogAssert.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>

namespace
{
LogEntryHandler gLogEntryHandler = nullptr;
LogPreprocessor gLogPreprocessor = nullptr;
std::atomic<FILE*> gConsoleFile{nullptr};

// Set while the calling thread is inside a report: a report made from a handler or the
// preprocessor would otherwise recurse without end.
thread_local int tReentrancy = 0;

FILE* ConsoleFile()
{
    FILE* f = gConsoleFile.load(std::memory_order_acquire);
    if (f == nullptr)
    {
        f = stdout;
        gConsoleFile.store(f, std::memory_order_release);
    }
    return f;
}

void ConsoleWithType(LogType type, const char* format, ...) __attribute__((format(printf, 2, 3)));
void ConsoleWithType(LogType type, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    printf_consolev(type, format, ap);
    va_end(ap);
}

// When the console stream was last written through (the steady clock's count).
std::atomic<int64_t> gLastConsoleFlush{0};
constexpr std::chrono::steady_clock::duration kConsoleFlushDelay = std::chrono::milliseconds(250);

void FlushConsoleStream(FILE* f)
{
    fflush(f);
    gLastConsoleFlush.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
}

void FlushConsoleStreamWhenDue(FILE* f)
{
    const int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    if (now - gLastConsoleFlush.load(std::memory_order_relaxed) >= kConsoleFlushDelay.count())
        FlushConsoleStream(f);
}

typedef void (*ConsoleFunc)(const char* text, int errorNum, const char* file, int line);

// The four console functions: each formats with the first format that applies and hands the
// result to printf_consolev with its log type.
template <LogType kType> void ConsolePrint(const char* text, int errorNum, const char* file, int line)
{
    const bool multiLine = std::strchr(text, '\n') != nullptr;
    const long err = errorNum;
    const long ln = line;
    if (errorNum != 0 && multiLine)
        ConsoleWithType(kType, "%s \n(Error: %li Filename: %s Line: %li)\n\n", text, err, file, ln);
    else if (errorNum != 0)
        ConsoleWithType(kType, "%s (Error: %li Filename: %s Line: %li)\n", text, err, file, ln);
    else if (multiLine)
        ConsoleWithType(kType, "%s \n(Filename: %s Line: %li)\n\n", text, file, ln);
    else
        ConsoleWithType(kType, "%s (Filename: %s Line: %li)\n", text, file, ln);
}

ConsoleFunc ChooseConsole(int mode)
{
    if (mode & (kLog | kScriptingLog))
        return &ConsolePrint<LogType_Log>;
    if (mode & (kAssetImportWarning | kScriptingWarning))
        return &ConsolePrint<LogType_Warning>;
    if (mode & kAssert)
        return &ConsolePrint<LogType_Assert>;
    return &ConsolePrint<LogType_Error>;
}
} // namespace

void InternalLogConsole(const char* text, int errorNum, const char* file, int line)
{
    ConsolePrint<LogType_Log>(text, errorNum, file, line);
}
void InternalWarningConsole(const char* text, int errorNum, const char* file, int line)
{
    ConsolePrint<LogType_Warning>(text, errorNum, file, line);
}
void InternalAssertConsole(const char* text, int errorNum, const char* file, int line)
{
    ConsolePrint<LogType_Assert>(text, errorNum, file, line);
}
void InternalErrorConsole(const char* text, int errorNum, const char* file, int line)
{
    ConsolePrint<LogType_Error>(text, errorNum, file, line);
}

void DebugStringToFile(const char* message, int errorNum, const char* file, int line, int mode, int objectInstanceID,
                       int identifier)
{
    // The outermost report of a thread works in texts the thread keeps, so that a log line makes no
    // text on the heap once they have room; a nested one (from the preprocessor or a log callback,
    // while those are in use) has its own.
    struct Texts
    {
        std::string stripped, stack, file, message;
    };
    thread_local Texts kept;
    Texts nested;
    Texts& texts = tReentrancy == 0 ? kept : nested;
    texts.stripped.clear();
    texts.stack.clear();
    texts.file.assign(file ? file : "");
    texts.message.assign(message ? message : "");
    if (gLogPreprocessor != nullptr && tReentrancy == 0)
    {
        // A report made by the preprocessor itself is dropped like any nested report.
        tReentrancy = 1;
        gLogPreprocessor(texts.message, texts.stripped, texts.stack, errorNum, texts.file, &line, mode,
                         objectInstanceID);
        tReentrancy = 0;
    }
    DebugStringToFilePostprocessedStacktrace(texts.message.c_str(), texts.stripped.c_str(), texts.stack.c_str(),
                                             errorNum, texts.file.c_str(), line, mode, objectInstanceID, identifier);
}

void DebugStringToFilePostprocessedStacktrace(const char* message, const char* strippedStacktrace,
                                              const char* stacktrace, int errorNum, const char* file, int line,
                                              int mode, int objectInstanceID, int identifier)
{
    (void)strippedStacktrace;
    (void)objectInstanceID;
    (void)identifier;
    if (tReentrancy == 1)
        return;
    tReentrancy = 1;
    // Only the outermost report of a thread gets here (nested ones returned above).
    thread_local std::string text;
    text.assign(message ? message : "");
    if (stacktrace != nullptr)
    {
        text += '\n';
        text += stacktrace;
    }
    ChooseConsole(mode)(text.c_str(), errorNum, file ? file : "", line);
    tReentrancy = 0;
}

void printf_consolev(LogType type, const char* format, va_list args)
{
    if (gLogEntryHandler != nullptr)
    {
        va_list copy;
        va_copy(copy, args);
        const bool print = gLogEntryHandler(type, format, copy);
        va_end(copy);
        if (!print)
            return;
    }
    FILE* f = ConsoleFile();
    vfprintf(f, format, args);
    // Errors, assertions and exceptions reach the file at once, with every line before them; plain
    // log lines stay in the stream's buffer until one of those, a full buffer, the end of the frame
    // (FlushConsole) or a quarter of a second after the last write: a write system call for every
    // log line cost more than the work that logged it.
    if (type == LogType_Error || type == LogType_Assert || type == LogType_Exception)
        FlushConsoleStream(f);
    else
        FlushConsoleStreamWhenDue(f);
}

void FlushConsole()
{
    FlushConsoleStream(ConsoleFile());
}

void printf_console(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    printf_consolev(LogType_Debug, format, ap);
    va_end(ap);
}

void SetLogEntryHandler(LogEntryHandler handler)
{
    gLogEntryHandler = handler;
}
LogEntryHandler GetLogEntryHandler()
{
    return gLogEntryHandler;
}
void RegisterLogPreprocessor(LogPreprocessor preprocessor)
{
    gLogPreprocessor = preprocessor;
}
LogPreprocessor GetLogPreprocessor()
{
    return gLogPreprocessor;
}
void SetConsoleFile(FILE* file)
{
    gConsoleFile.store(file, std::memory_order_release);
}

void DebugTextLineByLine(const char* text, int maxLineLength)
{
    if (text == nullptr)
        return;
    const size_t limit = maxLineLength < 0 ? 1023 : static_cast<size_t>(maxLineLength);
    const char* p = text;
    std::string piece;
    for (;;)
    {
        while (*p == '\n' || *p == '\r')
            ++p;
        if (*p == '\0')
            break;
        const char* end = p;
        while (*end != '\0' && *end != '\n' && *end != '\r')
            ++end;
        while (p < end)
        {
            const size_t n = limit == 0 ? static_cast<size_t>(end - p) : std::min(limit, static_cast<size_t>(end - p));
            piece.assign(p, n);
            printf_console("%s\n", piece.c_str());
            p += n;
        }
    }
}
