#pragma once
// Turning a finished web stream into the files of an asset bundle: the container must name its
// inner files like a bundle, and they are opened with the persistent manager as files in memory,
// read straight out of the web stream's blocks.
#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"

class KestoWebStream;

// Whether the inner file names make the container an asset bundle: the first begins with
// "BuildPlayer-", "CustomAssetBundle" or "CAB", or the second with "BuildPlayer-".
bool IsAssetBundleFileList(const std::vector<FileStream::Data>& files);

// The file part of extracting a bundle from a web stream: refuses a stream whose CRC check
// failed, a container that is not a bundle ("The kesto3d file is not a valid asset bundle.") and
// one whose files are already open ("... same files are already loaded"), then opens every inner
// file as a memory file ("... not built with the right version or build target." when one fails;
// the files opened before stay open). `name` is used in messages. On success `firstPath` is the
// first inner file, where the bundle object is stored.
bool LoadAssetBundleStreamFiles(KestoWebStream* stream, const char* name, std::string& firstPath);
