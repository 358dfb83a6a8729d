#pragma once
// KestoEngine.WWWForm: form fields turned into a request body and its "Content-Type" header, either
// URL-encoded or, once a file part is added, multipart with a boundary.
#include <cstdint>

#include "scripting-api/web/WWWTranscoder.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class WWWForm : public brask::Object
{
    BRASK_CLASS(WWWForm, brask::Object)
public:
    template <class T> using List = System::Collections::Generic::List<T>;
    using Headers = System::Collections::Hashtable;

    // Four parallel lists, one entry per field.
    brask::Ref<List<brask::Ref<ByteArray>>> formData;
    brask::Ref<List<brask::Ref<brask::String>>> fieldNames;
    brask::Ref<List<brask::Ref<brask::String>>> fileNames; // null for a plain field
    brask::Ref<List<brask::Ref<brask::String>>> types;
    brask::Ref<ByteArray> boundary; // ASCII letters and digits
    bool containsFiles;

    static WWWForm* New();
    // Empty lists and a fresh random boundary of 40 letters and digits.
    void Ctor();
    // A plain field: the UTF-8 bytes of `value`, of type "text/plain; charset=\"utf-8\"".
    void AddField(brask::String* fieldName, brask::String* value);
    // A file part; a null `mimeType` is "application/octet-stream". Makes the form multipart.
    void AddBinaryData(brask::String* fieldName, ByteArray* contents, brask::String* fileName, brask::String* mimeType);

    // A new table with the single entry "Content-Type".
    Headers* get_headers();
    // A new array holding the body.
    ByteArray* get_data();
};

// Registers the web classes and the text encodings they use with the runtime, so both are found
// by name. The engine calls it once when it starts the script runtime.
void RegisterWebScriptingClasses();
} // namespace KestoEngine
