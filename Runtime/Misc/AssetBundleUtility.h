#pragma once
// Turning a finished web stream into the files of an asset bundle: the container must name its
// inner files like a bundle, and they are opened with the persistent manager as files in memory,
// read straight out of the web stream's blocks.
#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"

class AssetBundle;
class Object;
class KestoWebStream;
class WWW;

// Whether the inner file names make the container an asset bundle: the first begins with
// "BuildPlayer-", "CustomAssetBundle" or "CAB", or the second with "BuildPlayer-".
bool IsAssetBundleFileList(const std::vector<FileStream::Data>& files);

// The file part of extracting a bundle from a web stream: refuses a stream whose CRC check
// failed, a container that is not a bundle ("The kesto3d file is not a valid asset bundle.") and
// one whose files are already open ("... same files are already loaded"), then opens every inner
// file as a memory file ("... not built with the right version or build target." when one fails;
// the files opened before are closed again, since they would read from blocks that go away with
// the stream). `name` is used in messages. On success `firstPath` is the first inner file, where
// the bundle object is stored.
bool LoadAssetBundleStreamFiles(KestoWebStream* stream, const char* name, std::string& firstPath);

// The asset bundle of a finished download (waits for its stream), or none.
AssetBundle* ExtractAssetBundle(WWW& www);
// The asset bundle of a web stream: the same bundle for every call once extracted; none when the
// stream is not a usable bundle (reported). `name` is used in messages ("<unknown>" when null).
AssetBundle* ExtractAssetBundle(KestoWebStream* stream, const char* name, bool testCompatibility);
// Finds the bundle object in the first inner file (path id 1, else 2, of class 142) or creates an
// empty one that fails the run-time test, ties it to the stream and, when asked, tests it.
AssetBundle* InitializeAssetBundle(const char* name, const std::string& firstPath, KestoWebStream* stream,
                                   bool testCompatibility);
// True when the bundle may be used; otherwise false with the reason in `error`.
bool TestAssetBundleCompatibility(AssetBundle& bundle, const std::string& name, std::string& error);
// Loads the main asset's preload group, then the main asset.
Object* LoadMainObjectFromAssetBundle(AssetBundle& bundle);
// Unloads the bundle's files (and with unloadAllLoadedObjects every object loaded from them) and
// destroys the bundle object.
void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects);
// Deletes every loaded object of the file and forgets the file's objects.
void DestroyAllAtPath(const std::string& path);
