#include "Runtime/Geometry/TextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

void Node::Reset()
{
    delete left;
    delete right;
    left = right = nullptr;
    taken = false;
}

Node* Node::Insert(float w, float h, float padding, bool alignTo4)
{
    if (left != nullptr)
    {
        if (Node* placed = left->Insert(w, h, padding, alignTo4))
            return placed;
        return right->Insert(w, h, padding, alignTo4);
    }
    if (taken)
        return nullptr;
    if (w > rect.width - padding + 0.5F || h > rect.height - padding + 0.5F)
        return nullptr;
    const float remW = rect.width - w, remH = rect.height - h;
    if ((remW <= 2 * padding && remH <= 2 * padding) || (alignTo4 && remW < 4 && remH < 4))
    {
        taken = true;
        return this;
    }
    int l = int(w + padding), m = int(h + padding);
    if (alignTo4)
    {
        l = (l + 3) & ~3;
        m = (m + 3) & ~3;
    }
    left = new Node;
    right = new Node;
    if (remW > remH)
    {
        left->rect = Rectf(rect.x, rect.y, w + padding, rect.height);
        right->rect = Rectf(rect.x + float(l), rect.y, rect.width - float(l), rect.height);
    }
    else
    {
        left->rect = Rectf(rect.x, rect.y, rect.width, h + padding);
        right->rect = Rectf(rect.x, rect.y + float(m), rect.width, rect.height - float(m));
    }
    return left->Insert(w, h, padding, alignTo4);
}

namespace
{
unsigned NextPowerOfTwo(unsigned v)
{
    unsigned p = 1;
    while (p < v && p < 0x80000000u)
        p <<= 1;
    return p;
}

const int kMaxShrinks = 100;

struct Size
{
    int width, height;
};
} // namespace

bool PackTextureAtlas(Texture2D* atlas, int maxSize, int count, Texture2D* const* textures, Rectf* rects, int padding,
                      unsigned initOptions)
{
    if (atlas == nullptr || count <= 0 || textures == nullptr || rects == nullptr)
        return false;
    maxSize = std::max(maxSize, 8);

    // Sizes, reduced to the maximum; the copy modes the inputs allow.
    std::vector<Size> sizes(static_cast<size_t>(count));
    bool allDXT1 = true, allDXT = true, anyDXT5 = false, all4444 = true, anyMips = false, allMips = true;
    bool reduced = false;
    for (int i = 0; i < count; ++i)
    {
        const Texture2D& t = *textures[i];
        int w = t.GetDataWidth(), h = t.GetDataHeight();
        for (int* side : {&w, &h})
            while (*side > maxSize && *side >= 5)
            {
                const int before = *side;
                *side /= 2;
                reduced = true;
                if (*side <= maxSize || before <= 9)
                    break;
            }
        sizes[size_t(i)] = Size{w, h};
        const TextureFormat format = t.GetTextureFormat();
        allDXT1 = allDXT1 && format == kTexFormatDXT1;
        allDXT = allDXT && (format == kTexFormatDXT1 || format == kTexFormatDXT5);
        anyDXT5 = anyDXT5 || format == kTexFormatDXT5;
        all4444 = all4444 && (format == kTexFormatARGB4444 || format == kTexFormatRGBA4444);
        anyMips = anyMips || t.HasMipMap();
        allMips = allMips && t.HasMipMap();
    }
    int blockCopy = allDXT1 ? 1 : (allDXT && anyDXT5 ? 2 : 0);
    if (reduced || (anyMips && !allMips))
        blockCopy = 0;

    // Largest first; equal areas in no fixed order.
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return sizes[size_t(a)].width * sizes[size_t(a)].height > sizes[size_t(b)].width * sizes[size_t(b)].height;
    });

    unsigned long long area = 0;
    for (const Size& s : sizes)
        area += (unsigned long long)s.width * (unsigned long long)s.height;
    int W = std::min(maxSize, int(NextPowerOfTwo(unsigned(std::sqrt(double(area))))));
    int H = std::min(maxSize, int(NextPowerOfTwo(unsigned(area / (unsigned long long)W))));

    Node root;
    std::vector<Node*> nodes(static_cast<size_t>(count), nullptr);
    int shrinks = 0;
    for (;;)
    {
        root.Reset();
        root.rect = Rectf(0, 0, float(W), float(H));
        bool fits = true;
        for (int i : order)
        {
            nodes[size_t(i)] = root.Insert(float(sizes[size_t(i)].width), float(sizes[size_t(i)].height),
                                           float(padding), blockCopy != 0);
            if (nodes[size_t(i)] == nullptr)
            {
                fits = false;
                break;
            }
        }
        if (fits)
            break;
        if (W == maxSize && H == maxSize)
        {
            if (shrinks == kMaxShrinks)
                return false;
            for (Size& s : sizes)
                if (s.width >= 5 && s.height >= 5)
                {
                    s.width = (3 * s.width) / 4;
                    s.height = (3 * s.height) / 4;
                }
            blockCopy = 0;
            ++shrinks;
        }
        // Doubling stops at the maximum, so a maximum that is not a power of two is still reached.
        else if (W == maxSize)
            H = std::min(H * 2, maxSize);
        else if (H == maxSize)
            W = std::min(W * 2, maxSize);
        else if (W >= H)
            H = std::min(H * 2, maxSize);
        else
            W = std::min(W * 2, maxSize);
    }

    for (int i = 0; i < count; ++i)
    {
        const Rectf& r = nodes[size_t(i)]->rect;
        const float w = float(sizes[size_t(i)].width), h = float(sizes[size_t(i)].height);
        const float x0 = r.x / float(W), y0 = r.y / float(H);
        rects[i] = Rectf(x0, y0, (r.x + w) / float(W) - x0, (r.y + h) / float(H) - y0);
    }

    TextureFormat format = kTexFormatARGB32;
    const GraphicsCaps* caps = Texture::GetCaps();
    if (blockCopy == 1)
        format = kTexFormatDXT1;
    else if (blockCopy == 2)
        format = kTexFormatDXT5;
    else if (all4444 && caps != nullptr && caps->supportsTextureFormat[kTexFormatARGB4444])
        format = kTexFormatARGB4444;
    else if (all4444 && caps != nullptr && caps->supportsTextureFormat[kTexFormatRGBA4444])
        format = kTexFormatRGBA4444;
    if (!atlas->InitTexture(W, H, format, (anyMips ? Texture2D::kMipmapMask : 0) | initOptions, 1))
        return false;
    if (uint8_t* data = atlas->GetRawImageData())
        std::memset(data, 0, size_t(atlas->GetCompleteImageSize()));

    if (blockCopy != 0)
    {
        const int blockBytes = format == kTexFormatDXT1 ? 8 : 16;
        for (int i : order)
        {
            Texture2D& t = *textures[i];
            if (!t.HasPixelData())
            {
                ErrorString(Format("Could not read texture data for texture '%s'. Make sure that Read/Write access is "
                                   "enabled in the texture importer advanced settings\n",
                                   t.GetName()));
                continue;
            }
            const Node& node = *nodes[size_t(i)];
            int x = int(node.rect.x), y = int(node.rect.y);
            int nodeW = int(node.rect.width), nodeH = int(node.rect.height);
            int srcW = t.GetDataWidth(), srcH = t.GetDataHeight(), dstW = W, dstH = H;
            const uint8_t* source = t.GetRawImageData();
            uint8_t* level = atlas->GetRawImageData();
            const int levels = std::min(t.CountDataMipmaps(), atlas->CountDataMipmaps());
            for (int m = 0; m < levels; ++m)
            {
                uint8_t* destination = level + size_t((y / 4) * (dstW / 4) + x / 4) * size_t(blockBytes);
                if (t.GetTextureFormat() == format)
                    BlitCopyCompressedImage(format, source, srcW, srcH, destination, dstW, dstH, false);
                else
                    BlitCopyCompressedDXT1ToDXT5(source, srcW, srcH, destination, dstW);
                x /= 2;
                y /= 2;
                if (x % 4 != 0 || y % 4 != 0 || nodeW < 8 || nodeH < 8)
                    break;
                nodeW /= 2;
                nodeH /= 2;
                source += CalculateImageSize(srcW, srcH, t.GetTextureFormat());
                level += CalculateImageSize(dstW, dstH, format);
                srcW = std::max(4, srcW / 2);
                srcH = std::max(4, srcH / 2);
                dstW = std::max(4, dstW / 2);
                dstH = std::max(4, dstH / 2);
            }
        }
        return true;
    }

    Image scratch;
    for (int i : order)
    {
        Texture2D& t = *textures[i];
        const Node& node = *nodes[size_t(i)];
        int reducedW = sizes[size_t(i)].width, reducedH = sizes[size_t(i)].height;
        int copyW = std::min(std::max(1, int(node.rect.width) - padding), reducedW);
        int copyH = std::min(std::max(1, int(node.rect.height) - padding), reducedH);
        int x = int(node.rect.x), y = int(node.rect.y);
        const int levels = std::min(atlas->CountDataMipmaps(), t.CountDataMipmaps());
        for (int m = 0; m < levels && copyW > 0 && copyH > 0; ++m)
        {
            ImageReference atlasLevel;
            if (!atlas->GetWriteImageReference(&atlasLevel, 0, m))
                break;
            ImageReference destination = atlasLevel.ClipImage(x, y, copyW, copyH);
            ImageReference source;
            if (t.GetWriteImageReference(&source, 0, m))
            {
                const bool same = source.GetWidth() == copyW && source.GetHeight() == copyH;
                destination.BlitImage(source, same ? ImageReference::kBlitCopy : ImageReference::kBlitBilinearScale);
            }
            else
            {
                scratch.SetImage(reducedW, reducedH, kTexFormatRGBA32, false);
                if (t.ExtractImage(&scratch, 0))
                {
                    const bool same = reducedW == copyW && reducedH == copyH;
                    destination.BlitImage(scratch,
                                          same ? ImageReference::kBlitCopy : ImageReference::kBlitBilinearScale);
                }
            }
            x /= 2;
            y /= 2;
            copyW /= 2;
            copyH /= 2;
            reducedW = std::max(1, reducedW / 2);
            reducedH = std::max(1, reducedH / 2);
        }
    }
    return true;
}

bool PackTextureAtlasSimple(Texture2D* atlas, int maxSize, int count, Texture2D* const* textures, Rectf* rects,
                            int padding, bool apply, bool makeNoLongerReadable)
{
    if (atlas == nullptr || count < 0 || (count > 0 && (textures == nullptr || rects == nullptr)))
        return false;
    if (const GraphicsCaps* caps = Texture::GetCaps())
        maxSize = std::min(maxSize, caps->maxTextureSize);

    // The distinct textures in first-seen order, and where each input went.
    std::vector<Texture2D*> distinct;
    std::vector<int> entry(static_cast<size_t>(count), -1);
    for (int i = 0; i < count; ++i)
    {
        Texture2D* t = textures[i];
        if (t == nullptr)
        {
            rects[i] = Rectf(0, 0, 0, 0);
            continue;
        }
        auto found = std::find(distinct.begin(), distinct.end(), t);
        entry[size_t(i)] = int(found - distinct.begin());
        if (found == distinct.end())
            distinct.push_back(t);
    }
    if (!distinct.empty())
    {
        std::vector<Rectf> packed(distinct.size());
        if (!PackTextureAtlas(atlas, maxSize, int(distinct.size()), distinct.data(), packed.data(), padding,
                              apply ? 0 : Texture2D::kNoPixelDataYet))
            return false;
        for (int i = 0; i < count; ++i)
            if (entry[size_t(i)] >= 0)
                rects[i] = packed[size_t(entry[size_t(i)])];
    }
    if (!apply)
        return true;
    if (!IsCompressedTextureFormat(atlas->GetTextureFormat()))
        atlas->RebuildMipMap();
    if (makeNoLongerReadable)
    {
        // As Texture2D::Apply does when it makes a texture no longer readable.
        atlas->SetIsReadable(false);
        atlas->SetIsUnreloadable(true);
    }
    atlas->AwakeFromLoad(kDefaultAwakeFromLoad);
    return true;
}
