#pragma once
// ZundaTools: the toolkit's static helpers. So far the file helpers over the persistent data
// folder, which downloads and the data tables use: whether files may be touched, and whole-file
// load and save by bare file name.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace System
{
class Action;
}

namespace zunda
{
class ZundaTools
{
public:
    using ByteArray = brask::Array<uint8_t>;

    // Whether the toolkit may read and write files on this platform.
    static bool get_fileAccess();
    // All bytes of persistent data folder + "/" + fileName; null when file access is off or the
    // file does not exist.
    static ByteArray* Load(brask::String* fileName);
    // Writes the bytes to persistent data folder + "/" + fileName (null bytes delete the file) and
    // marks the file to be left out of device backups. False when file access is off; a failed
    // write is logged, calls ActionFail when given and returns false.
    static bool Save(brask::String* fileName, ByteArray* bytes, System::Action* ActionFail);
};
} // namespace zunda
