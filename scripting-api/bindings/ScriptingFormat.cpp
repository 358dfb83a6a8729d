/*
 * Turns numbers and composite format strings into culture-independent text. Real numbers are first
 * reduced to a rounded string of decimal digits with an exponent, and the fixed, general and
 * exponent forms are then printed from that string, not from the binary value. Composite
 * formatting walks the format string once, copying plain characters and handing each item's
 * argument to the formatter for its kind. The result sits in a per-thread buffer that the next
 * composite call on that thread overwrites. Bad formats raise a script exception and do not
 * return.
 */
#include "scripting-api/bindings/ScriptingFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stand-ins/brask/Brask.h"

namespace
{
[[noreturn]] void RaiseFormat(const char* message)
{
    brask::RaiseByName("System", "FormatException", message);
}

// Decimal digits of |value| rounded to `precision` significant digits: digits and the decimal
// exponent of the first digit (value = 0.d1d2... x 10^(exponent)).
struct Digits
{
    // Characters '0' to '9' without a terminator; only the first `count` belong to the number. A
    // count of 0 stands for zero.
    char digits[32];
    int count;
    int exponent;
};
// Lets printf do the rounding in scientific form, then collects the digits. 1234.5 at precision 7
// prints as 1.234500e+03 and becomes digits 12345 with exponent 4. Needs a finite value and a
// precision of at least 1; FormatReal deals with NaN and infinity before it gets here.
Digits SignificantDigits(double value, int precision)
{
    Digits d{};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
    int n = 0;
    const char* p = buffer;
    // Taking digits only skips the decimal separator, whichever character the C locale uses for
    // it.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits[n++] = *p;
    d.count = n;
    // printf counts the exponent from d.ddd, while Digits counts it from 0.dddd, hence the extra
    // 1.
    d.exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    // Trailing zeros carry nothing.
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    if (d.count == 0)
        d.exponent = 0;
    return d;
}

// Rounds the digit string to `decimals` places after the point, halves away from zero, and
// prints it in fixed notation.
std::string FixedFromDigits(const Digits& in, bool negative, int decimals, bool groups)
{
    Digits d = in;
    // Can be zero or negative when the number is smaller than the last printed place: 0.004 with
    // one decimal has exponent -2 and keeps -1 digits, so nothing remains and the text is 0.0.
    const int keep = d.exponent + decimals; // significant digits that stay
    if (keep < d.count)
    {
        // Only the first dropped digit decides. 0.25 with one decimal keeps 1 digit, sees the 5
        // and becomes 0.3. A negative `keep` means that even the first digit lies beyond the
        // rounding place, so it can't round up.
        const bool up = keep >= 0 && d.digits[keep] >= '5';
        d.count = keep < 0 ? 0 : keep;
        if (up)
        {
            // Carries through trailing nines. 9.99 with one decimal keeps 99, which turns to 00,
            // gains a leading 1 and moves to exponent 2, giving 10.0. 0.5 with no decimals keeps
            // nothing and becomes 1 the same way.
            int i = d.count - 1;
            while (i >= 0 && d.digits[i] == '9')
                d.digits[i--] = '0';
            if (i >= 0)
                ++d.digits[i];
            else
            {
                // All nines (or nothing) rounded up: one more leading digit.
                std::memmove(d.digits + 1, d.digits, static_cast<size_t>(d.count));
                d.digits[0] = '1';
                ++d.count;
                ++d.exponent;
            }
        }
    }
    // Positions outside the stored digits read as '0'. This supplies the zeros trimmed from the
    // end (1500 is stored as 15) and those between the point and the first digit (0.05 has
    // exponent -1).
    auto digitAt = [&](int position) -> char { // position 0 = first digit after the leading point
        return position >= 0 && position < d.count ? d.digits[position] : '0';
    };
    std::string integerPart;
    for (int i = 0; i < d.exponent; ++i)
        integerPart += digitAt(i);
    if (integerPart.empty())
        integerPart = "0";
    if (groups)
    {
        std::string grouped;
        const int len = static_cast<int>(integerPart.size());
        for (int i = 0; i < len; ++i)
        {
            // A comma goes where the number of digits still to come is a multiple of three:
            // 1234567 gets one before index 1 and one before index 4, giving 1,234,567.
            if (i > 0 && (len - i) % 3 == 0)
                grouped += ',';
            grouped += integerPart[i];
        }
        integerPart = grouped;
    }
    std::string text = integerPart;
    if (decimals > 0)
    {
        text += '.';
        for (int i = 0; i < decimals; ++i)
            text += digitAt(d.exponent + i);
    }
    // The sign is decided on the finished text, so a negative value that rounds to nothing, such
    // as -0.004 with two decimals, prints 0.00 without a minus.
    bool allZero = true;
    for (char c : text)
        if (c >= '1' && c <= '9')
            allZero = false;
    return (negative && !allZero ? "-" : "") + text;
}

// The exponent is padded with zeros to `minDigits` and grows beyond that when needed: 5 gives +05
// with two digits and +005 with three.
std::string ExponentText(int exponent, int minDigits, bool plusSign)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%s%0*d", exponent < 0 ? "-" : (plusSign ? "+" : ""), minDigits,
                  std::abs(exponent));
    return buffer;
}

// Prints plain notation while the scientific exponent is above -5 and below `precision`, else
// scientific. At precision 7, 0.0001 stays plain, 1234567 (exponent 6) stays plain, and 12345678
// becomes 1.234568E+07.
std::string GeneralFromDigits(const Digits& d, bool negative, int precision, char e)
{
    if (d.count == 0)
        return "0";
    std::string text = negative ? "-" : "";
    const int pointExponent = d.exponent - 1; // scientific exponent
    if (pointExponent > -5 && pointExponent < precision)
    {
        if (d.exponent <= 0)
        {
            text += "0.";
            // A negative exponent counts the zeros after the point: 0.0001 is digit 1 with
            // exponent -3, so three zeros precede it.
            for (int i = 0; i < -d.exponent; ++i)
                text += '0';
            text.append(d.digits, static_cast<size_t>(d.count));
        }
        else
        {
            for (int i = 0; i < d.exponent; ++i)
                text += i < d.count ? d.digits[i] : '0';
            if (d.count > d.exponent)
            {
                text += '.';
                text.append(d.digits + d.exponent, static_cast<size_t>(d.count - d.exponent));
            }
        }
        return text;
    }
    text += d.digits[0];
    if (d.count > 1)
    {
        text += '.';
        text.append(d.digits + 1, static_cast<size_t>(d.count - 1));
    }
    return text + e + ExponentText(pointExponent, 2, true);
}

std::string FormatReal(double value, std::string_view format, int precision)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // Negative zero has its sign bit set too; the second test makes it print as plain zero.
    const bool negative = std::signbit(value) && value != 0;
    char kind = 'G';
    // -1 means that no digit count was given, so that F0 (no decimals) differs from F (two
    // decimals).
    int digits = -1;
    if (!format.empty())
    {
        kind = format[0];
        if (format.size() > 1)
        {
            digits = 0;
            for (size_t i = 1; i < format.size(); ++i)
            {
                if (format[i] < '0' || format[i] > '9' || digits > 99)
                    RaiseFormat("Invalid format string");
                digits = digits * 10 + (format[i] - '0');
            }
        }
    }
    switch (kind)
    {
        case 'F':
        // Rounds twice on purpose of the digit string: the float 0.35 is stored as about
        // 0.34999999, which seven digits turn back into 35, so F1 gives 0.4. Rounding the binary
        // value directly would give 0.3.
        case 'f': return FixedFromDigits(SignificantDigits(value, precision), negative, digits < 0 ? 2 : digits, false);
        case 'N':
        case 'n': return FixedFromDigits(SignificantDigits(value, precision), negative, digits < 0 ? 2 : digits, true);
        case 'G':
        case 'g':
        {
            // G0 means the same as G, and a count above the type's precision is cut to it. G3 of
            // 1234.5 gives 1.23E+03, because exponent 3 is not below 3.
            const int p = digits <= 0 ? precision : std::min(digits, precision);
            return GeneralFromDigits(SignificantDigits(value, p), negative, p, kind == 'g' ? 'e' : 'E');
        }
        case 'R':
        // Two more digits, 9 for float and 17 for double, are enough to read the same binary value
        // back.
        case 'r': return GeneralFromDigits(SignificantDigits(value, precision + 2), negative, precision + 2, 'E');
        case 'E':
        case 'e':
        {
            const int decimals = digits < 0 ? 6 : digits;
            // One digit stands before the point, so the count is one more than the decimals. The
            // value is rounded straight to that count, without going through `precision` first.
            Digits d = SignificantDigits(value, decimals + 1);
            std::string text = negative ? "-" : "";
            text += d.count > 0 ? d.digits[0] : '0';
            if (decimals > 0)
            {
                text += '.';
                for (int i = 1; i <= decimals; ++i)
                    text += i < d.count ? d.digits[i] : '0';
            }
            return text + kind + ExponentText(d.count > 0 ? d.exponent - 1 : 0, 3, true);
        }
        default: RaiseFormat("Invalid format string");
    }
}
} // namespace

std::string FormatSingle(float value, std::string_view format)
{
    // Widening a float to double is exact, so the rounding to 7 digits still sees the float's own
    // value.
    return FormatReal(value, format, 7);
}
std::string FormatDouble(double value, std::string_view format)
{
    return FormatReal(value, format, 15);
}

std::string FormatInteger(int64_t value, std::string_view format)
{
    if (format.empty() || format == "G" || format == "g")
        return std::to_string(value);
    const char kind = format[0];
    int digits = 0;
    for (size_t i = 1; i < format.size(); ++i)
    {
        if (format[i] < '0' || format[i] > '9' || digits > 99)
            RaiseFormat("Invalid format string");
        digits = digits * 10 + (format[i] - '0');
    }
    if (kind == 'D' || kind == 'd')
    {
        // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude has
        // no signed counterpart.
        const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        std::string body = std::to_string(magnitude);
        // The minus is not counted in the width: -5 with D3 gives -005.
        while (static_cast<int>(body.size()) < digits)
            body.insert(body.begin(), '0');
        return (value < 0 ? "-" : "") + body;
    }
    if (kind == 'X' || kind == 'x')
    {
        char buffer[32];
        // A negative int32 arrives widened to 64 bits; the cast drops the sign extension, so -1
        // prints as FFFFFFFF. The digit count is a minimum width: 10 with X2 gives 0A.
        std::snprintf(buffer, sizeof buffer, kind == 'X' ? "%0*llX" : "%0*llx", digits,
                      static_cast<unsigned long long>(static_cast<uint32_t>(value)));
        return buffer;
    }
    // Other kinds use the real-number code, so 1234 with N0 gives 1,234. Kinds unknown there
    // raise.
    return FormatDouble(static_cast<double>(value), format);
}

namespace
{
// Composite formatting appended to `out`.
void FormatCompositeInto(std::string& out, std::string_view format, const FormatArg* args, int count)
{
    out.reserve(out.size() + format.size() + 16);
    size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (c == '}')
        {
            if (i + 1 < format.size() && format[i + 1] == '}')
            {
                out += '}';
                i += 2;
                continue;
            }
            RaiseFormat("Input string was not in a correct format.");
        }
        if (c != '{')
        {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{')
        {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        // index
        if (i >= format.size() || format[i] < '0' || format[i] > '9')
            RaiseFormat("Input string was not in a correct format.");
        int index = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
        {
            index = index * 10 + (format[i] - '0');
            // Checked after each digit, so the next multiplication by ten can't overflow an int.
            if (index > 1000000)
                RaiseFormat("Input string was not in a correct format.");
            ++i;
        }
        while (i < format.size() && format[i] == ' ')
            ++i;
        int alignment = 0;
        if (i < format.size() && format[i] == ',')
        {
            ++i;
            while (i < format.size() && format[i] == ' ')
                ++i;
            bool left = false;
            if (i < format.size() && format[i] == '-')
            {
                left = true;
                ++i;
            }
            if (i >= format.size() || format[i] < '0' || format[i] > '9')
                RaiseFormat("Input string was not in a correct format.");
            while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            {
                alignment = alignment * 10 + (format[i] - '0');
                if (alignment > 1000000)
                    RaiseFormat("Input string was not in a correct format.");
                ++i;
            }
            if (left)
                alignment = -alignment;
            while (i < format.size() && format[i] == ' ')
                ++i;
        }
        std::string itemFormat;
        if (i < format.size() && format[i] == ':')
        {
            ++i;
            // The item format runs to the first '}', so it can't contain that brace, doubled or
            // not.
            while (i < format.size() && format[i] != '}')
                itemFormat += format[i++];
        }
        if (i >= format.size() || format[i] != '}')
            RaiseFormat("Input string was not in a correct format.");
        ++i;
        if (index >= count)
            RaiseFormat("Index (zero based) must be greater than or equal to zero and less than the size of the "
                        "argument list.");
        const FormatArg& a = args[index];
        std::string text;
        switch (a.kind)
        {
            case FormatArg::kNull: break;
            case FormatArg::kFloat: text = FormatSingle(static_cast<float>(a.number), itemFormat); break;
            case FormatArg::kDouble: text = FormatDouble(a.number, itemFormat); break;
            case FormatArg::kInt: text = FormatInteger(a.integer, itemFormat); break;
            case FormatArg::kText: text = std::string(a.text); break;
        }
        // Text longer than the width is kept whole. A positive alignment pads in front: {0,6:F1}
        // with 2.5 gives three spaces and 2.5. A negative one pads behind. A null argument has
        // empty text but is still padded.
        const int pad = std::abs(alignment) - static_cast<int>(text.size());
        if (pad > 0 && alignment > 0)
            out.append(static_cast<size_t>(pad), ' ');
        out += text;
        if (pad > 0 && alignment < 0)
            out.append(static_cast<size_t>(pad), ' ');
    }
}
} // namespace

std::string_view FormatCompositeKept(std::string_view format, const FormatArg* args, int count)
{
    thread_local std::string t_Text;
    // Also drops whatever a call that raised partway had left. It runs before the arguments are
    // read, so an argument that views this buffer would lose its text.
    t_Text.clear();
    FormatCompositeInto(t_Text, format, args, count);
    return t_Text;
}

std::string FormatComposite(std::string_view format, const FormatArg* args, int count)
{
    // The text is made in the thread's kept buffer and handed out at its own size, so that a
    // short result fits the returned text's own storage and a long one takes one block.
    return std::string(FormatCompositeKept(format, args, count));
}

// The classes are compared exactly, and anything not listed goes through ToString, whose text
// ignores an item format. The result may hold a view into `storage`, which must therefore outlive
// it and not be shared between arguments.
FormatArg FormatArgFromObject(BraskObject* object, std::string& storage)
{
    if (object == nullptr)
        return FormatArg();
    BraskClass* k = brask_object_get_class(object);
    if (k == brask::ClassOf<float>())
        return FormatArg(*static_cast<float*>(brask_object_unbox(object)));
    if (k == brask::ClassOf<double>())
        return FormatArg(*static_cast<double*>(brask_object_unbox(object)));
    if (k == brask::ClassOf<int32_t>())
        return FormatArg(*static_cast<int32_t*>(brask_object_unbox(object)));
    if (k == brask::ClassOf<int64_t>())
        return FormatArg(*static_cast<int64_t*>(brask_object_unbox(object)));
    if (k == brask::ClassOf<uint8_t>())
        return FormatArg(*static_cast<uint8_t*>(brask_object_unbox(object)));
    brask::String* text = object->ToString();
    storage = text ? text->ToUTF8() : std::string();
    return FormatArg(std::string_view(storage));
}
