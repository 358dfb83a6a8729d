#pragma once
// The engine's single reporting path: errors, assertions, warnings and log lines all go through
// DebugStringToFile, which picks the console from the mode bits and prints one fixed-format block.
#include <cstdarg>
#include <cstdio>
#include <string>

enum LogType
{
    LogType_Error = 0,
    LogType_Assert = 1,
    LogType_Warning = 2,
    LogType_Log = 3,
    LogType_Exception = 4,
    LogType_Debug = 5, // plain console output (printf_console)
};

// Mode bits callers pass to DebugStringToFile.
enum LogMode
{
    kError = 1,
    kAssert = 2,
    kLog = 4,
    kFatal = 0x10,
    kAssetImportError = 0x40,
    kAssetImportWarning = 0x80,
    kScriptingError = 0x100,
    kScriptingWarning = 0x200,
    kScriptingLog = 0x400,
    kScriptCompileError = 0x800,
    kScriptCompileWarning = 0x1000,
    kStickyError = 0x2000,
    kMayIgnoreLineNumber = 0x4000,
    kReportBug = 0x8000,
    kDisplayPreviousErrorInStatusBar = 0x10000,
    kScriptingException = 0x20000,
    kDontExtractStacktrace = 0x40000,
    kShouldClearOnPlay = 0x80000,
    kGraphCompileError = 0x100000,
    kScriptingAssertion = 0x200000,
};

// Returns false to keep the line off the console.
typedef bool (*LogEntryHandler)(LogType type, const char* format, va_list args);

// Fills the stack traces and may replace file and line (the script manager installs one).
typedef void (*LogPreprocessor)(const std::string& message, std::string& strippedStacktrace, std::string& stacktrace,
                                int errorNum, std::string& file, int* line, int mode, int objectInstanceID);

void DebugStringToFile(const char* message, int errorNum, const char* file, int line, int mode,
                       int objectInstanceID = 0, int identifier = 0);
inline void DebugStringToFile(const std::string& message, int errorNum, const char* file, int line, int mode,
                              int objectInstanceID = 0, int identifier = 0)
{
    DebugStringToFile(message.c_str(), errorNum, file, line, mode, objectInstanceID, identifier);
}

// Reports with the stack trace already known; a null stacktrace counts as none given.
void DebugStringToFilePostprocessedStacktrace(const char* message, const char* strippedStacktrace,
                                              const char* stacktrace, int errorNum, const char* file, int line,
                                              int mode, int objectInstanceID, int identifier);

// The four console functions DebugStringToFile chooses from by mode: each prints the text with
// its error number, file and line in the report format and hands it on with LogType 3, 2, 1, 0.
void InternalLogConsole(const char* text, int errorNum, const char* file, int line);
void InternalWarningConsole(const char* text, int errorNum, const char* file, int line);
void InternalAssertConsole(const char* text, int errorNum, const char* file, int line);
void InternalErrorConsole(const char* text, int errorNum, const char* file, int line);

void printf_console(const char* format, ...) __attribute__((format(printf, 1, 2)));
void printf_consolev(LogType type, const char* format, va_list args);

void SetLogEntryHandler(LogEntryHandler handler);
LogEntryHandler GetLogEntryHandler();
void RegisterLogPreprocessor(LogPreprocessor preprocessor);
LogPreprocessor GetLogPreprocessor();

// Prints a long text as separate console lines of at most maxLineLength characters (-1: 1023).
void DebugTextLineByLine(const char* text, int maxLineLength = -1);

// Redirects the console stream (standard output by default); tests capture through it.
void SetConsoleFile(FILE* file);
// Writes out the console lines still in the stream's buffer (errors are written at once, plain
// lines at the latest at the end of each frame, see printf_consolev).
void FlushConsole();

// Engine reports give an empty source-file name and their line number, so the console shows
// "(Filename:  Line: n)".
#define ErrorString(msg) DebugStringToFile(msg, 0, "", __LINE__, kError)
#define WarningString(msg) DebugStringToFile(msg, 0, "", __LINE__, kScriptingWarning)
#define LogString(msg) DebugStringToFile(msg, 0, "", __LINE__, kLog)
#define AssertString(msg) DebugStringToFile(msg, 0, "", __LINE__, kAssert)
#define ErrorStringObject(msg, obj) DebugStringToFile(msg, 0, "", __LINE__, kError, (obj) ? (obj)->GetInstanceID() : 0)
#define WarningStringObject(msg, obj) \
    DebugStringToFile(msg, 0, "", __LINE__, kScriptingWarning, (obj) ? (obj)->GetInstanceID() : 0)
#define AssertIf(cond) \
    do \
    { \
        if (cond) \
            DebugStringToFile("Assertion failed on expression: '" #cond "'", 0, "", __LINE__, kAssert); \
    } while (0)
#define Assert(cond) \
    do \
    { \
        if (!(cond)) \
            DebugStringToFile("Assertion failed on expression: '" #cond "'", 0, "", __LINE__, kAssert); \
    } while (0)
