/*
 * Serializes the bundle object and its records, looks up assets by path and manages the bundle's
 * hold on its web stream. The stream is reference-counted: SetKestoWebStream takes a reference,
 * and replacing the stream or destroying the bundle gives it back.
 */
#include "Runtime/Misc/AssetBundle.h"

#include <algorithm>
#include <cctype>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"

IMPLEMENT_CLASS(AssetBundle)
IMPLEMENT_OBJECT_SERIALIZE(AssetBundle)

template <class TransferFunction> void AssetBundleScriptInfo::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(className, "className", kAlignBytesFlag);
    transfer.Transfer(nameSpace, "nameSpace", kAlignBytesFlag);
    transfer.Transfer(assemblyName, "assemblyName", kAlignBytesFlag);
    transfer.Transfer(hash, "hash");
}

template <class TransferFunction> void AssetBundle::AssetInfo::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(preloadIndex, "preloadIndex");
    transfer.Transfer(preloadSize, "preloadSize");
    transfer.Transfer(asset, "asset");
}

AssetBundle::AssetBundle(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    SetHideFlags(kDontSave);
}

AssetBundle::~AssetBundle()
{
    if (m_KestoWebStream != nullptr)
        m_KestoWebStream->Release();
}

void AssetBundle::SetKestoWebStream(KestoWebStream* stream)
{
    // The new stream is retained before the old one is released. If both are the same and the
    // bundle holds the last reference, the reverse order would destroy it before it is stored
    // again.
    if (stream != nullptr)
        stream->Retain();
    if (m_KestoWebStream != nullptr)
        m_KestoWebStream->Release();
    m_KestoWebStream = stream;
}

AssetBundle::Range AssetBundle::GetPathRange(const std::string& path)
{
    std::string lower = path;
    // tolower is undefined for negative values, which a plain char may hold for non-ASCII bytes;
    // the unsigned char parameter prevents that.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // An unknown path gives an empty range, with first equal to second. Keys are matched as
    // stored, so one containing upper-case letters would not be found.
    return m_Container.equal_range(lower);
}

template <class TransferFunction> void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer); // the name, from the named-object base
    transfer.SetVersion(3);
    transfer.Transfer(m_PreloadTable, "m_PreloadTable");
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_MainAsset, "m_MainAsset");
    transfer.Transfer(m_ScriptCompatibility, "m_ScriptCompatibility");
    transfer.Transfer(m_ClassCompatibility, "m_ClassCompatibility");
    transfer.Transfer(m_RuntimeCompatibility, "m_RuntimeCompatibility");
}
