#pragma once
// The script runtime's composite formatting ("{0:F1}, {1}") and the number formats the value
// types use, with the invariant culture. Floats are first rounded to their 7 significant digits
// (doubles to 15), then to the requested format, halves away from zero.
#include <cstdint>
#include <string>
#include <string_view>

#include "stand-ins/brask/BraskApi.h"

struct FormatArg
{
    enum Kind
    {
        kNull,
        kFloat,
        kDouble,
        kInt,
        kText,
    };
    Kind kind = kNull;
    double number = 0;
    int64_t integer = 0;
    std::string_view text;

    FormatArg() = default;
    FormatArg(float v) : kind(kFloat), number(v) {}
    FormatArg(double v) : kind(kDouble), number(v) {}
    FormatArg(int32_t v) : kind(kInt), integer(v) {}
    FormatArg(uint8_t v) : kind(kInt), integer(v) {}
    FormatArg(int64_t v) : kind(kInt), integer(v) {}
    FormatArg(std::string_view v) : kind(kText), text(v) {}
    FormatArg(const char* v) : kind(v ? kText : kNull), text(v ? v : "") {}
};

// float.ToString(format): "" or "G" (general, 7 digits), "F<n>"/"N<n>"/"E<n>"/"R" and the
// lower-case forms. Unknown formats raise System.FormatException.
std::string FormatSingle(float value, std::string_view format = {});
std::string FormatDouble(double value, std::string_view format = {});
std::string FormatInteger(int64_t value, std::string_view format = {});

// Composite formatting of `format` with `args`: items {index[,alignment][:format]}, "{{" and "}}"
// for braces. A malformed format or an index past the arguments raises System.FormatException.
std::string FormatComposite(std::string_view format, const FormatArg* args, int count);
template <class... A> std::string FormatValues(std::string_view format, const A&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return FormatComposite(format, list, static_cast<int>(sizeof...(A)));
}
// The same text in a buffer the thread keeps: no heap memory once the buffer has grown to it.
// The view holds until the thread's next composite formatting, so the caller copies it at once
// and never passes a kept view back in as an argument.
std::string_view FormatCompositeKept(std::string_view format, const FormatArg* args, int count);
template <class... A> std::string_view FormatValuesKept(std::string_view format, const A&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return FormatCompositeKept(format, list, static_cast<int>(sizeof...(A)));
}

// Turns a script object into a format argument: boxed numbers keep their number formats,
// strings their text; any other object its ToString() text (stored in `storage`).
FormatArg FormatArgFromObject(BraskObject* object, std::string& storage);
