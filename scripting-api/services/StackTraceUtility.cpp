/*
 * Turns stack traces and exceptions into the text shown with log lines. Exceptions are flattened
 * into one message and one combined trace, while raw traces are cleaned line by line in
 * PostprocessInto, which drops wrapper frames, optionally thins out engine frames and rewrites
 * locations as "(at file:line)". The project folder set through SetProjectFolder is shared state,
 * cut from paths by both the frame formatter and the cleanup, so it has to be set before paths
 * come out shortened. The end of the file requests the classes the engine looks up by name.
 */
#include <cstdlib>
#include <string_view>

#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/services/Debug.h"
#include "Runtime/Utilities/UTF8.h"

namespace KestoEngine
{
namespace
{
// The prefix cut from file paths; empty until the engine sets it.
std::string& ProjectFolderText()
{
    // Created on first use and never deleted, so the text remains usable while static objects are
    // destroyed at exit.
    static std::string* folder = new std::string;
    return *folder;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr stops at the end of the text, so a text shorter than the prefix compares unequal. An
    // empty prefix matches everything.
    return text.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view text, std::string_view suffix)
{
    // The size test comes first because the unsigned subtraction would wrap for a suffix longer
    // than the text.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
std::string Trim(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    // Stops at begin, so a text made of blanks yields an empty string.
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}
void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    // An empty search text is found at each position and the loop would not end. This happens in
    // practice: the project folder is empty until it is set.
    if (what.empty())
        return;
    size_t at = 0;
    while ((at = text.find(what, at)) != std::string::npos)
    {
        text.replace(at, what.size(), with);
        // Continues behind the inserted text, so a replacement that contains the search text is
        // not replaced again.
        at += with.size();
    }
}
std::string ToText(brask::String* s)
{
    return s ? s->ToUTF8() : std::string();
}
// The string's text into `out`, as ToUTF8 gives it, in the room `out` already has.
void IntoText(const brask::String& s, std::string& out)
{
    // Four bytes per UTF-16 unit is an upper bound: 10 units reserve 40 bytes, and the second
    // resize cuts to the number actually written. Shrinking keeps the capacity for the next call.
    out.resize(size_t(s.Length()) * 4);
    int written = 0;
    ConvertUTF16toUTF8(s.Chars(), s.Length(), out.data(), written);
    out.resize(size_t(written));
}
} // namespace

std::string StackTraceUtility::ProjectFolder()
{
    return ProjectFolderText();
}

// A null folder clears the prefix, which turns path shortening off.
void StackTraceUtility::SetProjectFolder(brask::String* folder)
{
    ProjectFolderText() = ToText(folder);
}

std::string StackTraceUtility::ExtractFormattedStackTrace(const std::vector<StackFrameInfo>& frames)
{
    std::string text;
    text.reserve(255);
    const std::string& folder = ProjectFolderText();
    for (const StackFrameInfo& frame : frames)
    {
        if (!frame.hasMethod || !frame.hasType)
            continue;
        if (!frame.nameSpace.empty())
            text += frame.nameSpace + ".";
        text += frame.typeName + ":" + frame.methodName + "(";
        for (size_t i = 0; i < frame.parameterTypes.size(); ++i)
            text += (i ? ", " : "") + frame.parameterTypes[i];
        text += ")";
        if (!frame.fileName.empty())
        {
            // Frames of the logging class itself keep their method but get no file location.
            if (frame.typeName == "Debug" && frame.nameSpace == "KestoEngine")
            {
                text += "\n";
                continue;
            }
            std::string file = frame.fileName;
            // Cuts the exact prefix, so the folder needs its trailing separator if the rest is to
            // start without one.
            if (!folder.empty() && StartsWith(file, folder))
                file = file.substr(folder.size());
            text += " (at " + file + ":" + std::to_string(frame.line) + ")";
        }
        text += "\n";
    }
    return text;
}

// The runtime's current script stack, already one formatted line per frame. Every log line asks
// for it, and a line logged from one place again has the same stack: the text is shared.
brask::String* StackTraceUtility::ExtractStackTrace()
{
    // The text is not freed here, unlike the one from brask_stack_trace_current, which its caller
    // must release.
    return brask::String::NewShared(brask_stack_trace_current_kept());
}

bool StackTraceUtility::IsSystemStacktraceLine(std::string_view line)
{
    // Matching is case-sensitive and the dots count: "System.IO" matches, "Systematic.Run" does
    // not.
    static const char* const kPrefixes[] = {"KestoEditor.",      "KestoEngine.", "System.",
                                            "KestoScript.Lang.", "Boo.Lang.",    "KestoEngine.SetupCoroutine"};
    for (const char* prefix : kPrefixes)
        if (StartsWith(line, prefix))
            return true;
    return false;
}

bool StackTraceUtility::IsSystemStacktraceType(brask::Object* name)
{
    brask::String* text = brask::Cast<brask::String>(name);
    if (text == nullptr)
        brask::RaiseNullReference();
    return IsSystemStacktraceLine(text->ToUTF8());
}

brask::String* StackTraceUtility::ExtractStringFromException(brask::Object* exception)
{
    brask::String* message = nullptr;
    brask::String* stackTrace = nullptr;
    ExtractStringFromExceptionInternal(exception, message, stackTrace);
    return brask::String::New(ToText(message) + "\n" + ToText(stackTrace));
}

// Follows the chain from the outer exception to the innermost. For A("x") wrapping B("y"), the
// message ends as "B: y" and the trace reads: B's stack, "Rethrow as A: x", A's stack, then the
// current stack. Both outputs are assigned at the end, so a raised argument error leaves them
// untouched.
void StackTraceUtility::ExtractStringFromExceptionInternal(brask::Object* exceptiono, brask::String*& message,
                                                           brask::String*& stackTrace)
{
    if (exceptiono == nullptr)
        Scripting::RaiseArgumentException("ExtractStringFromExceptionInternal called with null exception");
    // The static_cast below checks nothing, so the type has to be established first.
    if (!brask_class_is_subclass_of(exceptiono->GetClass(), brask::ClassOf<System::Exception>(), false))
        Scripting::RaiseArgumentException(
            "ExtractStringFromExceptionInternal called with an exceptoin that was not of type System.Exception");
    auto* exception = static_cast<System::Exception*>(exceptiono);
    std::string builder;
    // Merely a starting capacity; the builder still grows when the text is longer.
    builder.reserve(exception->_stackTrace ? static_cast<size_t>(exception->_stackTrace.Get()->Length()) * 2 : 512);
    std::string messageText;
    std::string trace;
    for (System::Exception* e = exception; e != nullptr; e = e->_innerException.Get())
    {
        const std::string own = ToText(e->_stackTrace.Get());
        // Prepends, because the walk reaches inner exceptions later though their stacks belong on
        // top.
        trace = trace.empty() ? own : own + "\n" + trace;
        std::string line = e->GetClass()->name;
        const std::string text = ToText(e->_message.Get());
        // Trim serves as the test alone: a blank message leaves just the class name, any other is
        // appended with its spaces intact.
        if (!Trim(text).empty())
            line += ": " + text;
        // Overwritten in each round, so the innermost exception supplies the final message.
        messageText = line;
        if (e->_innerException.Get() != nullptr)
            trace = "Rethrow as " + line + "\n" + trace;
    }
    builder += trace + "\n";
    char* current = brask_stack_trace_current();
    // Appends the stack at the point of this call, below what the exceptions recorded. The buffer
    // is copied before it is freed, and a null one adds nothing.
    builder += current ? current : "";
    brask_free(current);
    message = brask::String::New(messageText);
    stackTrace = brask::String::New(builder);
}

namespace
{
// The next line of `text` from `at` on, trimmed; `at` moves past it. `more` tells whether a line
// follows (this one ended with a line break).
std::string_view NextPiece(std::string_view text, size_t& at, bool& more)
{
    const size_t end = text.find('\n', at);
    const std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    more = end != std::string_view::npos;
    // Never passes text.size(), which keeps substr valid on the next call. "a\n" yields "a" with
    // more set, then an empty piece without it.
    at = more ? end + 1 : text.size();
    size_t begin = 0, stop = line.size();
    while (begin < stop && IsBlank(line[begin]))
        ++begin;
    while (stop > begin && IsBlank(line[stop - 1]))
        --stop;
    // The result is a view into the caller's text and lives no longer than that text.
    return line.substr(begin, stop - begin);
}
} // namespace

std::string StackTraceUtility::Postprocess(const std::string& oldString, bool strip)
{
    std::string result;
    result.reserve(oldString.size());
    PostprocessInto(oldString, strip, result);
    return result;
}

// Appends to result without clearing it. The loop holds one line of lookahead, because whether an
// engine line is kept depends on the line after it.
void StackTraceUtility::PostprocessInto(std::string_view oldString, bool strip, std::string& result)
{
    // Each line is edited in a buffer the thread keeps: a log line's trace makes no text on the heap.
    thread_local std::string piece;
    const std::string& folder = ProjectFolderText();
    size_t at = 0;
    bool more = false;
    std::string_view next = NextPiece(oldString, at, more);
    for (;;)
    {
        const std::string_view line = next;
        const bool hasNext = more;
        if (hasNext)
            next = NextPiece(oldString, at, more);
        // Blank lines and unmanaged frames disappear whether or not strip is set; the last line
        // still has to end the loop.
        if (line.empty() || StartsWith(line, "in (unmanaged)"))
        {
            if (!hasNext)
                break;
            continue;
        }
        // Drops this line and everything after it, not just the one frame.
        if (strip && StartsWith(line, "KestoEditor.EditorGUIUtility:RenderGameViewCameras"))
            break;
        piece.assign(line);
        bool skip = false;
        // Of a run of system lines, the last one survives, without its location.
        // "KestoEngine.A:F()", "KestoEngine.B:G() (at b.cs:3)", "Player:Hit()" gives
        // "KestoEngine.B:G()" and "Player:Hit()". The final line of the text is exempt, having no
        // successor to compare with.
        if (strip && hasNext && IsSystemStacktraceLine(line))
        {
            if (IsSystemStacktraceLine(next))
                skip = true;
            else
            {
                const size_t cut = piece.find(" (at");
                if (cut != std::string::npos)
                    piece.resize(cut);
            }
        }
        // Runtime wrapper frames go regardless of strip.
        if (!skip && (piece.find("(wrapper managed-to-native)") != std::string::npos ||
                      piece.find("(wrapper delegate-invoke)") != std::string::npos ||
                      piece.find("at <0x00000> <unknown method>") != std::string::npos))
            skip = true;
        if (!skip && strip && StartsWith(piece, "[") && EndsWith(piece, "]"))
            skip = true;
        if (!skip)
        {
            if (StartsWith(piece, "at "))
                piece.erase(0, 3);
            // Removes the code offset but leaves the spaces on both sides of it. That produces the
            // double space which the "  in " searches below depend on, so this step must stay
            // ahead of them.
            const size_t bracket = piece.find("[0x");
            if (bracket != std::string::npos)
            {
                const size_t close = piece.find(']', bracket);
                if (close != std::string::npos)
                    piece.erase(bracket, close - bracket + 1);
            }
            // Has to run before the location is rewritten, or the unknown file would appear as
            // "(at <filename unknown>:0)".
            ReplaceAll(piece, "  in <filename unknown>:0", "");
            // Removes the folder anywhere in the line, and before backslashes are turned, so it
            // must use the same separators as the trace.
            ReplaceAll(piece, folder, "");
            ReplaceAll(piece, "\\", "/");
            // With the folder "/proj/", "at Player.Hit () [0x00012] in /proj/Assets/P.cs:5" has by
            // now become "Player.Hit ()  in Assets/P.cs:5" and ends as "Player.Hit () (at
            // Assets/P.cs:5)". The last match is taken, since the location stands at the end.
            const size_t in = piece.rfind("  in ");
            if (in != std::string::npos)
            {
                piece.replace(in, 5, " (at ");
                piece += ")";
            }
            result += piece;
            result += '\n';
        }
        if (!hasNext)
            break;
    }
}

void StackTraceUtility::ExtractStringFromExceptionInternalOut(brask::Object* exceptiono,
                                                              const StringOutArgument& message,
                                                              const StringOutArgument& stackTrace)
{
    // The const references stand for the caller's string slots; removing const lets the results be
    // written back through them.
    ExtractStringFromExceptionInternal(exceptiono, const_cast<StringOutArgument&>(message).value,
                                       const_cast<StringOutArgument&>(stackTrace).value);
}

brask::String* StackTraceUtility::PostprocessStacktrace(brask::String* oldString, bool stripEngineInternalInformation)
{
    if (oldString == nullptr)
        return brask::String::Empty();
    // Separate buffers for input and output, kept per thread to reuse their capacity. Because
    // PostprocessInto appends, result must be cleared or the previous trace would come out again.
    thread_local std::string text, result;
    IntoText(*oldString, text);
    result.clear();
    PostprocessInto(text, stripEngineInternalInformation, result);
    // The engine post-processes every log line's trace, mostly the same few again.
    return brask::String::NewShared(result);
}

// The published ExtractStringFromExceptionInternal is bound to the Out form, which takes the
// runtime's out arguments; the form with pointer references is for C++ callers.
void StackTraceUtility::Register(brask::ClassBuilder<StackTraceUtility>& c)
{
    c.Name("KestoEngine", "StackTraceUtility", brask::kEngineImage)
        .Method("SetProjectFolder", &StackTraceUtility::SetProjectFolder)
        .Method("ExtractStackTrace", &StackTraceUtility::ExtractStackTrace)
        .Method("IsSystemStacktraceType", &StackTraceUtility::IsSystemStacktraceType)
        .Method("ExtractStringFromException", &StackTraceUtility::ExtractStringFromException)
        .Method("ExtractStringFromExceptionInternal", &StackTraceUtility::ExtractStringFromExceptionInternalOut)
        .Method("PostprocessStacktrace", &StackTraceUtility::PostprocessStacktrace);
}

void StringOutArgument::Register(brask::ClassBuilder<StringOutArgument>& c)
{
    c.Name("KestoEngine", "StringOutArgument", brask::kEngineImage).Field("value", &StringOutArgument::value);
}

// The returned classes are dropped; each request makes a class available for lookup by name. A new
// type the engine looks up this way needs a line here.
void RegisterScriptingInterfaceClasses()
{
    RegisterCoreScriptingClasses();
    // Value types the engine looks up by name when the script manager awakes.
    brask::ClassOf<Vector2>();
    brask::ClassOf<Vector3>();
    brask::ClassOf<Vector4>();
    brask::ClassOf<Quaternion>();
    brask::ClassOf<Matrix4x4>();
    brask::ClassOf<Rect>();
    brask::ClassOf<Bounds>();
    brask::ClassOf<Color>();
    brask::ClassOf<Color32>();
    StackTraceUtility::StaticClass();
    Application::StaticClass();
    Debug::StaticClass();
    KestoException::StaticClass();
    KestoString::StaticClass();
    LogCallback::StaticClass();
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterStackTraceUtilityClasses()
{
    brask::ClassOf<StackTraceUtility>();
}
} // namespace KestoEngine
