// The Metal device's operations beside the draw path: immediate-mode geometry sent through the
// dynamic buffer in chunks, clears, CPU read-backs (which commit the frame's command buffer so far
// and wait for it) and grabs of the current target into a render texture.
#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/metal/FrameBufferMetal.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalSupport.h"
#include "Runtime/GfxDevice/metal/MetalVBO.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"
#include "Runtime/GfxDevice/metal/TextureFormatMetal.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format

namespace
{
// A multiple of 4 (511 groups) but not of 3, so triangles flush a little later, at 2046 vertices,
// which is 682 whole triangles.
const size_t kImmediateFlushVertices = 2044;
} // namespace

// ---- immediate mode --------------------------------------------------------------------------

void GfxDeviceMetal::ImmediateBegin(GfxPrimitiveType type)
{
    // Only the vertex list and the colour flag start afresh. The current normal, colour and
    // texture coordinates carry over from earlier calls.
    m_ImmediateType = type;
    m_ImmediateVertices.clear();
    m_ImmediateColorGiven = false;
}

void GfxDeviceMetal::ImmediateNormal(float x, float y, float z)
{
    m_ImmediateCurrent.normal[0] = x, m_ImmediateCurrent.normal[1] = y, m_ImmediateCurrent.normal[2] = z;
}

void GfxDeviceMetal::ImmediateColor(float r, float g, float b, float a)
{
    m_ImmediateCurrent.color = ColorRGBA32(ColorRGBAf(r, g, b, a));
    m_ImmediateColorGiven = true;
}

void GfxDeviceMetal::ImmediateTexCoordAll(float x, float y, float z)
{
    for (float* coord : m_ImmediateCurrent.texCoords)
        coord[0] = x, coord[1] = y, coord[2] = z;
}

void GfxDeviceMetal::ImmediateTexCoord(int unit, float x, float y, float z)
{
    // A bad unit such as 4 is reported and leaves the current coordinates as they were.
    if (unit < 0 || unit > 3)
    {
        ErrorString(Format("Invalid unit for GL texcoord (got %i but only 0..%i valid)", unit, 3));
        return;
    }
    float* coord = m_ImmediateCurrent.texCoords[unit];
    coord[0] = x, coord[1] = y, coord[2] = z;
}

// Takes a snapshot of the current normal, colour and coordinates with the position, so attributes
// must be set before the vertex they belong to. A full list is drawn first, but only between whole
// primitives.
void GfxDeviceMetal::ImmediateVertex(float x, float y, float z)
{
    const size_t count = m_ImmediateVertices.size();
    if (count >= kImmediateFlushVertices)
    {
        // Flushing in the middle of a primitive would split its vertices over two draws. Triangles
        // wait for a multiple of 3, every other type for a multiple of 4.
        const bool boundary = m_ImmediateType == kPrimitiveTriangles ? count % 3 == 0 : count % 4 == 0;
        if (boundary)
        {
            // ImmediateBegin clears this flag, so it is saved and put back; otherwise a colour
            // given before the split would seem not given for the rest of the geometry.
            const bool colorGiven = m_ImmediateColorGiven;
            const GfxPrimitiveType type = m_ImmediateType;
            ImmediateEnd();
            ImmediateBegin(type);
            m_ImmediateColorGiven = colorGiven;
        }
    }
    m_ImmediateCurrent.position[0] = x, m_ImmediateCurrent.position[1] = y, m_ImmediateCurrent.position[2] = z;
    // Capacity at least doubles when full, and clear() keeps it, so later batches seldom allocate.
    if (m_ImmediateVertices.size() == m_ImmediateVertices.capacity())
        m_ImmediateVertices.reserve(std::max<size_t>(1, m_ImmediateVertices.capacity() * 2));
    m_ImmediateVertices.push_back(m_ImmediateCurrent);
}

void GfxDeviceMetal::ImmediateEnd()
{
    if (m_ImmediateVertices.empty())
        return;
    int texCoordSets = 0;
    // With no vertex shader active, the channels are rebuilt with just the position bound, and the
    // texture coordinate sets follow the number of texture units. With a shader, the existing
    // channels are used and the set count is 0.
    if (!IsShaderActive(kShaderVertex))
    {
        m_Channels = ChannelAssigns();
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        texCoordSets = m_TextureUnitCount;
    }
    static_cast<DynamicMetalVBO&>(GetDynamicVBO())
        .DrawImmediateChunk(m_ImmediateType, texCoordSets, m_Channels,
                            static_cast<unsigned>(m_ImmediateVertices.size()), m_ImmediateVertices.data());
    // Emptying the list makes a second ImmediateEnd without new vertices do nothing.
    m_ImmediateVertices.clear();
}

// ---- clear -----------------------------------------------------------------------------------

void GfxDeviceMetal::Clear(unsigned clearFlags, const float* color, float depth, int stencil)
{
    const float black[4] = {0.0F, 0.0F, 0.0F, 0.0F};
    // A null colour clears to zero in all four channels, alpha included.
    metal::ClearRenderTarget(clearFlags, color != nullptr ? color : black, depth, stencil);
}

// ---- read-back and grab ----------------------------------------------------------------------

std::vector<uint8_t> GfxDeviceMetal::ReadPixelsToImage(RenderSurfaceMetal* surface, int x, int y, int width, int height,
                                                       TextureFormat* outFormat, int* outRowBytes)
{
    // Everything up to the wait happens even for a null surface or an empty rectangle. Afterwards
    // the current command buffer has been committed and can take no more encoders, so each caller
    // must follow with NewCommandBuffer.
    metal::ResetOverrides();
    // Metal allows one open encoder per command buffer and requires it to be ended before a
    // commit, so this comes before both the mipmap blit and the commit.
    if (metal::g_CurrentEncoder)
    {
        metal::g_CurrentEncoder->endEncoding();
        metal::g_CurrentEncoder.reset();
    }
    RenderSurfaceMetal* first = metal::g_KestoFBO.color[0];
    const unsigned mips = RenderSurfaceBase::kSurfaceCreateMipmap | RenderSurfaceBase::kSurfaceCreateAutoGenMips;
    // Both mipmap flags must be set. The mipmaps belong to the current first colour target, which
    // need not be the surface being read, and must be encoded before the commit below.
    if (first != nullptr && first->texture && (first->flags & mips) == mips && metal::g_CurrentCommandBuffer)
    {
        std::shared_ptr<MTLBlitCommandEncoder> blit = metal::g_CurrentCommandBuffer->blitCommandEncoder();
        blit->generateMipmapsForTexture(first->texture);
        blit->endEncoding();
    }
    if (metal::g_CurrentCommandBuffer)
    {
        metal::g_CurrentCommandBuffer->commit();
        // getBytes copies on the CPU and doesn't wait for the GPU, so without this wait it could
        // return pixels from before the pending draws.
        metal::g_CurrentCommandBuffer->waitUntilCompleted();
    }
    std::vector<uint8_t> pixels;
    if (surface == nullptr)
        return pixels;
    MTLTexture* source = surface->secondTexture ? surface->secondTexture.get() : surface->texture.get();
    if (source == nullptr || width <= 0 || height <= 0)
        return pixels;
    const TextureFormat format = metal::KestoTextureFormat(source->pixelFormat());
    const int rowBytes = GetRowBytesFromWidthAndFormat(width, format);
    pixels.resize(static_cast<size_t>(rowBytes) * static_cast<size_t>(height));
    // y counts from the bottom while texture rows count from the top. For a surface 480 high, y =
    // 10 and height = 100 give top = 480 - 10 - 100 = 370.
    const long top = static_cast<long>(surface->height) - y - height;
    // An empty result is the failure signal; the two out parameters are then left unwritten, which
    // is why callers initialise them.
    if (x < 0 || top < 0)
        return {};
    source->getBytes(pixels.data(), static_cast<unsigned long>(rowBytes),
                     MTLRegionMake2D(static_cast<unsigned long>(x), static_cast<unsigned long>(top),
                                     static_cast<unsigned long>(width), static_cast<unsigned long>(height)),
                     0);
    *outFormat = format;
    *outRowBytes = rowBytes;
    return pixels;
}

bool GfxDeviceMetal::CaptureScreenshot(int left, int bottom, int width, int height, unsigned char* rgba32)
{
    TextureFormat format = kTexFormatBGRA32;
    int rowBytes = 0;
    std::vector<uint8_t> pixels =
        ReadPixelsToImage(&metal::g_BackBufferColorSurface, left, bottom, width, height, &format, &rowBytes);
    if (!pixels.empty() && rgba32 != nullptr)
    {
        ImageReference read(width, height, rowBytes, format, pixels.data());
        // Rows arrive top first; flipping puts the bottom row first. The blit then converts from
        // the surface's format into tightly packed RGBA, so rgba32 needs width * 4 * height bytes.
        read.FlipImageY();
        ImageReference out(width, height, width * 4, kTexFormatRGBA32, rgba32);
        out.BlitImage(read);
    }
    // Needed even when no pixels came back, because the old buffer was committed anyway.
    NewCommandBuffer();
    return true;
}

bool GfxDeviceMetal::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                   int destY)
{
    metal::ResetOverrides();
    TextureFormat format = kTexFormatBGRA32;
    int rowBytes = 0;
    std::vector<uint8_t> pixels =
        ReadPixelsToImage(metal::g_KestoFBO.color[0], left, bottom, width, height, &format, &rowBytes);
    if (!pixels.empty())
    {
        ImageReference read(width, height, rowBytes, format, pixels.data());
        read.FlipImageY();
        image.BlitImage(destX, destY, read);
    }
    // The read closed the encoder, and a new Metal encoder inherits no bindings or state from the
    // old one. The target is marked as set and the device state invalidated so that later draws
    // set things up again.
    metal::g_KestoFBOState = metal::kFBOTargetSet;
    NewCommandBuffer();
    InvalidateState();
    return true;
}

void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle, int x, int y, int width,
                                           int height)
{
    if (!metal::g_CurrentEncoder)
        return;
    RenderSurfaceMetal* current = metal::g_KestoFBO.color[0];
    auto* destination = static_cast<RenderSurfaceMetal*>(rs.object);
    if (current == nullptr || destination == nullptr || !destination->texture)
        return;
    // The same choice as in ReadPixelsToImage: the second texture wins when there is one.
    std::shared_ptr<MTLTexture> source = current->secondTexture ? current->secondTexture : current->texture;
    if (!source)
        return;
    // A Metal texture blit copies without converting, so it serves only equal formats. It stays in
    // the current command buffer and needs neither a commit nor a wait.
    if (source->pixelFormat() == destination->texture->pixelFormat())
    {
        metal::ResetOverrides();
        metal::g_CurrentEncoder->endEncoding();
        metal::g_CurrentEncoder.reset();
        if (metal::g_CurrentCommandBuffer)
        {
            std::shared_ptr<MTLBlitCommandEncoder> blit = metal::g_CurrentCommandBuffer->blitCommandEncoder();
            blit->copyFromTexture(source, 0, 0, {static_cast<unsigned long>(x), static_cast<unsigned long>(y), 0},
                                  {static_cast<unsigned long>(width), static_cast<unsigned long>(height), 1},
                                  destination->texture, 0, 0, {0, 0, 0});
            blit->endEncoding();
        }
    }
    else
    {
        TextureFormat format = kTexFormatBGRA32;
        int rowBytes = 0;
        // With differing formats the pixels go through the CPU, which costs a commit and a wait
        // for the GPU. replaceRegion doesn't convert either, so the image is first turned into
        // half floats.
        std::vector<uint8_t> pixels = ReadPixelsToImage(current, x, y, width, height, &format, &rowBytes);
        if (!pixels.empty())
        {
            Image half(width, height, kTexFormatRGBAHalf);
            half.BlitImage(ImageReference(width, height, rowBytes, format, pixels.data()));
            destination->texture->replaceRegion(
                MTLRegionMake2D(0, 0, static_cast<unsigned long>(width), static_cast<unsigned long>(height)), 0, 0,
                half.GetImageData(), static_cast<unsigned long>(half.GetRowBytes()),
                static_cast<unsigned long>(half.GetRowBytes() * height));
        }
        // Only this branch committed the buffer, so only this branch needs a new one.
        NewCommandBuffer();
    }
    // Both branches have ended the encoder by now, so the state is reset here for either.
    metal::g_KestoFBOState = metal::kFBOTargetSet;
    InvalidateState();
}
