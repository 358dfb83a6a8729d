/*
 * Collects form fields and turns them into an HTTP request body with a matching Content-Type
 * header. AddField and AddBinaryData each append one entry to all four parallel lists, so a single
 * index describes one field throughout. The containsFiles flag decides the format: while it is
 * false the body is URL-encoded pairs, and once a file part is added every field, earlier ones
 * included, is written as a multipart section. get_headers and get_data both read that flag and
 * the boundary, so a header taken before the first AddBinaryData call does not match a body taken
 * after it.
 */
#include "scripting-api/web/WWWForm.h"

#include <random>
#include <string>
#include <string_view>

#include "scripting-api/web/WWW.h"
#include "stand-ins/brask/Text.h"

namespace KestoEngine
{
namespace
{
constexpr int kBoundaryLength = 40;
// Only the initial reservation for a multipart body, not a limit; the string grows past it.
constexpr size_t kMultipartCapacity = 1024;

void Append(std::string& out, std::string_view text)
{
    out.append(text);
}
void Append(std::string& out, ByteArray* bytes)
{
    // A null array adds nothing. The length is passed explicitly, so zero bytes inside binary
    // contents are kept.
    if (bytes != nullptr)
        out.append(reinterpret_cast<const char*>(bytes->Data()), bytes->Length());
}
std::string Utf8(brask::String* s)
{
    return s == nullptr ? std::string() : s->ToUTF8();
}

// A name or file name inside a multipart header: unchanged when it is printable ASCII and cannot be
// mistaken for an encoded word, else the encoded word "=?utf-8?Q?...?=".
std::string HeaderWord(brask::String* text)
{
    System::Text::Encoding* utf8 = System::Text::Encoding::get_UTF8();
    const std::string plain = Utf8(text);
    // The "=?" test is needed because such text is printable and would pass the first check, yet a
    // reader could take it for an encoded word. For example "a=?b" is sent with the payload
    // "a=3D=3Fb".
    if (WWWTranscoder::SevenBitClean(text, utf8) && plain.find("=?") == std::string::npos)
        return plain;
    return "=?" + Utf8(utf8->get_HeaderName()) + "?Q?" + Utf8(WWWTranscoder::QPEncode(text, utf8)) + "?=";
}
} // namespace

WWWForm* WWWForm::New()
{
    WWWForm* form = brask::NewObject<WWWForm>();
    // The lists and the boundary are created in Ctor, so it has to run before a field is added.
    form->Ctor();
    return form;
}

void WWWForm::Ctor()
{
    formData = List<brask::Ref<ByteArray>>::New();
    fieldNames = List<brask::Ref<brask::String>>::New();
    fileNames = List<brask::Ref<brask::String>>::New();
    types = List<brask::Ref<brask::String>>::New();
    static constexpr std::string_view kBoundaryChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Not the engine's random stream: a boundary must not shift what seeded game code sees.
    std::random_device device;
    // Both bounds are inclusive, hence the size minus one: the 62 characters give indexes 0 to 61.
    std::uniform_int_distribution<size_t> pick(0, kBoundaryChars.size() - 1);
    std::string chosen(kBoundaryLength, '\0');
    for (char& c : chosen)
        c = kBoundaryChars[pick(device)];
    boundary = brask::NewByteArray(chosen);
}

void WWWForm::AddField(brask::String* fieldName, brask::String* value)
{
    System::Text::Encoding* utf8 = System::Text::Encoding::get_UTF8();
    formData->Add(utf8->GetBytes(value));
    fieldNames->Add(fieldName);
    // The null entry keeps the lists aligned and tells get_data to leave out the filename
    // attribute.
    fileNames->Add(nullptr);
    types->Add(brask::String::New("text/plain; charset=\"utf-8\""));
}

void WWWForm::AddBinaryData(brask::String* fieldName, ByteArray* contents, brask::String* fileName,
                            brask::String* mimeType)
{
    // Checked before anything is changed, so a failed call leaves the flag and the lists as they
    // were.
    if (contents == nullptr)
        brask::RaiseNullReference();
    containsFiles = true;
    formData->Add(contents);
    fieldNames->Add(fieldName);
    fileNames->Add(fileName);
    types->Add(mimeType != nullptr ? mimeType : brask::String::New("application/octet-stream"));
}

WWWForm::Headers* WWWForm::get_headers()
{
    Headers* headers = Headers::New();
    std::string contentType = "application/x-www-form-urlencoded";
    // Must choose the same format as get_data, since the receiver needs this boundary to split the
    // body.
    if (containsFiles)
    {
        contentType = "multipart/form-data; boundary=\"";
        Append(contentType, boundary);
        contentType += '"';
    }
    headers->set_Item(brask::String::New("Content-Type"), brask::String::New(contentType));
    return headers;
}

// Builds the body from the current lists on each call without changing the form. An empty
// URL-encoded form gives an empty array.
ByteArray* WWWForm::get_data()
{
    System::Text::Encoding* utf8 = System::Text::Encoding::get_UTF8();
    const int32_t count = fieldNames->get_Count();
    std::string body;
    if (!containsFiles)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            if (i > 0)
                Append(body, "&");
            // Names and values are both escaped, so a literal '&' or '=' cannot be mistaken for a
            // separator: field "a b" with value "1&2" becomes "a+b=1%262".
            Append(body, WWWTranscoder::URLEncode(utf8->GetBytes(fieldNames->get_Item(i))));
            Append(body, "=");
            Append(body, WWWTranscoder::URLEncode(formData->get_Item(i)));
        }
        return brask::NewByteArray(body);
    }

    body.reserve(kMultipartCapacity);
    for (int32_t i = 0; i < count; ++i)
    {
        // The line break belongs to the delimiter that follows it, not to the previous part's
        // contents, so the contents keep their exact length. The first part starts with one too.
        Append(body, "\r\n--");
        Append(body, boundary);
        Append(body, "\r\nContent-Type: ");
        Append(body, Utf8(types->get_Item(i)));
        Append(body, "\r\nContent-disposition: form-data; name=\"");
        Append(body, HeaderWord(fieldNames->get_Item(i)));
        Append(body, "\"");
        if (brask::String* fileName = fileNames->get_Item(i))
        {
            Append(body, "; filename=\"");
            Append(body, HeaderWord(fileName));
            Append(body, "\"");
        }
        // The blank line ends the part's headers; the contents follow as raw bytes without any
        // escaping.
        Append(body, "\r\n\r\n");
        Append(body, formData->get_Item(i));
    }
    Append(body, "\r\n--");
    Append(body, boundary);
    // The two trailing dashes mark this delimiter as the last one.
    Append(body, "--\r\n");
    return brask::NewByteArray(body);
}

void WWWForm::Register(brask::ClassBuilder<WWWForm>& c)
{
    // The quoted names are separate from the C++ identifiers, so renaming a member here does not
    // rename it for scripts.
    c.Name("KestoEngine", "WWWForm", brask::kEngineImage)
        .Field("formData", &WWWForm::formData, BRASK_FIELD_PRIVATE)
        .Field("fieldNames", &WWWForm::fieldNames, BRASK_FIELD_PRIVATE)
        .Field("fileNames", &WWWForm::fileNames, BRASK_FIELD_PRIVATE)
        .Field("types", &WWWForm::types, BRASK_FIELD_PRIVATE)
        .Field("boundary", &WWWForm::boundary, BRASK_FIELD_PRIVATE)
        .Field("containsFiles", &WWWForm::containsFiles, BRASK_FIELD_PRIVATE)
        .Constructor(&WWWForm::Ctor)
        .Method("AddField", &WWWForm::AddField)
        .Method("AddBinaryData", &WWWForm::AddBinaryData)
        .Method("get_headers", &WWWForm::get_headers)
        .Method("get_data", &WWWForm::get_data);
}

void RegisterWebScriptingClasses()
{
    System::Text::Encoding::StaticClass();
    System::Text::UTF8Encoding::StaticClass();
    System::Text::ASCIIEncoding::StaticClass();
    WWWTranscoder::StaticClass();
    WWWForm::StaticClass();
    WWW::StaticClass();
    CacheIndex::StaticClass();
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterWWWFormClasses()
{
    brask::ClassOf<WWWForm>();
}
} // namespace KestoEngine
