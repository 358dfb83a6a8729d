#pragma once
// The world of the data-table manager's tests: game objects and script components, coroutines on
// the delayed-call manager stepped one frame at a time, resources held by a resource manager,
// the application's data and persistent folders inside the test's folder, a fixed clock, and a
// content download that serves files from a map.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/dbmanager/DBContent.h"
#include "game/dbmanager/DBManager.h"
#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

class ResourceManager;

namespace dbtest
{
// A managed string's text, "<null>" for none.
inline std::string TextOf(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string("<null>");
}

// Counts the end actions it is asked to run.
class EndProbe : public brask::Object
{
    BRASK_CLASS(EndProbe, brask::Object)
public:
    int32_t m_Calls;
    void Done() { ++m_Calls; }
};

// The patch list and downloads: a hash per file name (absent: not listed) and, for a listed file,
// the bytes a download stores before it calls its completion (when the test says so).
class FakeContent final : public game::DBContent
{
public:
    std::map<std::string, std::string> hashes;
    std::map<std::string, std::vector<uint8_t>> served;
    std::vector<std::string> downloads; // the attach objects' names, in order
    std::vector<brask::GCHandle> pending;

    brask::String* GetFileHashValue(brask::String* filename) override;
    bool IsPatchFile(brask::String* filename) override { return hashes.count(filename->ToUTF8()) != 0; }
    void AddResourceDownLoadComponent(KestoEngine::GameObject* AttachObject, brask::String* filename,
                                      System::Action* EndDownLoad, bool bCompleteDestoryObject) override;
    std::map<std::string, std::vector<uint8_t>> bundleBytes; // stored bundle files by name
    std::map<int32_t, brask::GCHandle> bundles;              // loaded bundles by key
    std::vector<std::string> destroyed;                      // bundle names unloaded, in order

    ByteArray* GetAssetBundleBytes(brask::String* FileName) override;
    KestoEngine::AssetBundle* GetAssetBundle(int32_t bundleKey) override;
    void AddBundle(int32_t bundleKey, brask::String*, KestoEngine::AssetBundle* assetBundle) override;
    void DestroyAssetBundle(brask::String* bundleName) override { destroyed.push_back(bundleName->ToUTF8()); }
    // Stores the served bytes of every pending download and runs their completions.
    void CompleteDownloads();
};

class DBManagerTest : public ScriptApiTest
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    using ScriptApiTest::Str;
    static brask::String* Str(const std::string& text) { return brask::String::New(text); }
    // A text asset with the XML, stored as a resource under "DB/<name>" when `asResource`.
    KestoEngine::Object* XmlAsset(const std::string& name, const std::string& xml, bool asResource = true);
    // A loaded bundle whose main asset is a text asset with the XML.
    KestoEngine::AssetBundle* XmlBundle(const std::string& name, const std::string& xml);
    // The delegate of a new end probe.
    System::Action* EndAction(EndProbe*& probe);
    // One frame of the coroutines.
    void Frame();
    std::string PersistentPath(const std::string& name) const { return m_Persistent + "/" + name; }
    std::string DataPath(const std::string& relative) const { return m_Application + "/Data/" + relative; }
    // The enciphered binary row file of the XML, written by the manager's writer.
    std::vector<uint8_t> BinaryTable(game::eDB table, const std::string& xml);
    // The digest of an enciphered file's deciphered bytes, in the patch list's lower-case form.
    static std::string Digest(const std::vector<uint8_t>& enciphered);
    // Stores the table's binary row file under its name where the binary flow reads it, with its
    // digest in the fake patch list.
    void StoreBinaryTable(game::eDB table, const std::string& xml);
    static std::vector<uint8_t> ReadFile(const std::string& path);
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

    std::unique_ptr<LogCapture> log;
    FakeContent content;
    game::DBManager* manager = nullptr;
    std::string m_Application;
    std::string m_Persistent;
    ::ResourceManager* m_Resources = nullptr;
    static inline int s_Frame = 0;
    static inline int64_t s_NowTicks = 0;
};
} // namespace dbtest
