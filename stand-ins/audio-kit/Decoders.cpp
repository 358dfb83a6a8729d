// The kit's decoders: WAV and raw PCM read by the kit itself, Ogg Vorbis through vorbisfile and
// MPEG through libmpg123, each reading the sound's bytes from memory. Every size read from the
// bytes is checked against what is left before it is used.
#include "stand-ins/audio-kit/KitInternal.h"

#include <mpg123.h>            // MPEG decoding
#include <vorbis/vorbisfile.h> // Ogg Vorbis decoding

#include <algorithm>
#include <cstring>
#include <mutex>

namespace audiokit
{
// Frees the block only if this buffer owns it; borrowed bytes are merely forgotten. Clearing all
// three fields makes a second call harmless, because data is then null and owned is false. The
// type field keeps its value.
void ByteBuffer::Release()
{
    // KitFree takes a plain void pointer, so the const that guards the bytes from readers is cast
    // away just for the release.
    if (owned && data != nullptr)
        KitFree(const_cast<unsigned char*>(data), type);
    data = nullptr;
    size = 0;
    owned = false;
}

namespace
{
// Builds the value byte by byte, lowest byte first, so it needs no aligned pointer and doesn't
// depend on the machine's byte order. The bytes 0x34 0x12 give 0x1234. The caller must already
// know that two bytes are there.
unsigned ReadU16(const unsigned char* p)
{
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}
unsigned ReadU32(const unsigned char* p)
{
    return unsigned(p[0]) | (unsigned(p[1]) << 8) | (unsigned(p[2]) << 16) | (unsigned(p[3]) << 24);
}

// Interleaved integer or float PCM in memory (the data of a WAV file, or raw data).
class PcmDecoder final : public Decoder
{
public:
    // The base's channels is still 0 here, so the frame size set now counts one channel. The
    // opener fills in channels and then calls Setup, which works out the real one. The data is
    // borrowed and must outlive the decoder.
    PcmDecoder(const unsigned char* data, size_t bytes, int bytesPerSample, bool isFloat)
        : m_Data(data), m_BytesPerSample(bytesPerSample), m_Float(isFloat)
    {
        m_FrameBytes = size_t(bytesPerSample) * size_t(channels > 0 ? channels : 1);
        (void)bytes;
    }
    // Must run after channels is set and before the first Read, since it divides by the frame
    // size. A partial frame at the end is dropped: 10 bytes of 16-bit stereo have 4-byte frames
    // and give 2 frames.
    void Setup(size_t bytes)
    {
        m_FrameBytes = size_t(m_BytesPerSample) * size_t(channels);
        lengthFrames = bytes / m_FrameBytes;
    }
    long long Read(float* out, int count) override
    {
        // This can't wrap below zero: Seek refuses positions past the length and Read advances by
        // no more than what is left. At the end it is 0, so Read converts nothing and returns 0.
        const unsigned long long left = lengthFrames - m_Position;
        const int frames = int(std::min<unsigned long long>(left, unsigned(count)));
        const unsigned char* p = m_Data + m_Position * m_FrameBytes;
        const int samples = frames > 0 ? frames * channels : 0;
        // The sample width is chosen once per read, not once per sample: a stream's window is
        // refilled thousands of samples at a time while its music plays.
        switch (m_BytesPerSample)
        {
            case 1: Convert<1>(p, out, samples); break;
            case 2: Convert<2>(p, out, samples); break;
            case 3: Convert<3>(p, out, samples); break;
            // Four bytes may hold an integer or a float, and only m_Float tells them apart. The
            // negative width picks the float version at compile time.
            default:
                if (m_Float)
                    Convert<-4>(p, out, samples);
                else
                    Convert<4>(p, out, samples);
                break;
        }
        m_Position += unsigned(frames);
        return frames;
    }
    bool Seek(unsigned long long frame) override
    {
        if (frame > lengthFrames)
            return false;
        // A frame equal to the length is accepted and leaves the decoder at the end, where the
        // next Read returns 0.
        m_Position = frame;
        return true;
    }

private:
    // One sample of the width (bytes; -4 for 32-bit float) as a float.
    template <int Width> static float Sample(const unsigned char* p)
    {
        // 8-bit samples are unsigned with silence at 128, so 0 becomes -1.0 and 255 becomes
        // 0.9921875. The wider integer formats are signed and need no offset. The 24-bit case
        // loads its bytes into the top of a 32-bit word so that the shift back down by 8 copies
        // the sign: 00 00 80 becomes -8388608, which is -1.0.
        if constexpr (Width == 1)
            return (float(p[0]) - 128.0f) / 128.0f;
        else if constexpr (Width == 2)
            return float(int16_t(ReadU16(p))) / 32768.0f;
        else if constexpr (Width == 3)
            return float(int32_t((unsigned(p[0]) << 8) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 24)) >> 8) /
                   8388608.0f;
        else if constexpr (Width == -4)
        {
            float value;
            // The bits are gathered as an integer and copied into the float, which avoids reading
            // the bytes through a float pointer that may be misaligned. The value isn't clamped,
            // so samples beyond 1.0 pass through.
            const uint32_t bitsValue = ReadU32(p);
            std::memcpy(&value, &bitsValue, sizeof value);
            return value;
        }
        else
            return float(double(int32_t(ReadU32(p))) / 2147483648.0);
    }
    template <int Width> static void Convert(const unsigned char* p, float* out, int samples)
    {
        // The sign of Width only marks float data; the step between samples is its absolute value,
        // so -4 still moves 4 bytes.
        constexpr int kBytes = Width < 0 ? -Width : Width;
        for (int i = 0; i < samples; ++i, p += kBytes)
            out[i] = Sample<Width>(p);
    }

    const unsigned char* m_Data;
    int m_BytesPerSample;
    bool m_Float;
    size_t m_FrameBytes;
    unsigned long long m_Position = 0;
};

// Float is tested first because its width of 4 would otherwise fall into the default case and be
// reported as PCM32.
FMOD_SOUND_FORMAT FormatFor(int bytesPerSample, bool isFloat)
{
    if (isFloat)
        return FMOD_SOUND_FORMAT_PCMFLOAT;
    switch (bytesPerSample)
    {
        case 1: return FMOD_SOUND_FORMAT_PCM8;
        case 2: return FMOD_SOUND_FORMAT_PCM16;
        case 3: return FMOD_SOUND_FORMAT_PCM24;
        default: return FMOD_SOUND_FORMAT_PCM32;
    }
}

// Twelve bytes cover the RIFF tag, the 4-byte size and the WAVE tag. The size field itself isn't
// looked at; OpenWav goes by the buffer's own size.
bool LooksLikeWav(const ByteBuffer& b)
{
    return b.size >= 12 && std::memcmp(b.data, "RIFF", 4) == 0 && std::memcmp(b.data + 8, "WAVE", 4) == 0;
}
bool LooksLikeOgg(const ByteBuffer& b)
{
    return b.size >= 4 && std::memcmp(b.data, "OggS", 4) == 0;
}
// Accepts a leading ID3 tag or a frame header, whose first 11 bits are all set. For 0xff 0xfb,
// 0xfb & 0xe0 is 0xe0, so it matches. This is a weak test that other data can pass, which is why
// OpenDecoder tries it last.
bool LooksLikeMpeg(const ByteBuffer& b)
{
    if (b.size >= 3 && std::memcmp(b.data, "ID3", 3) == 0)
        return true;
    return b.size >= 2 && b.data[0] == 0xff && (b.data[1] & 0xe0) == 0xe0;
}

// Walks the chunks until the first data chunk, then builds the decoder right on those bytes
// without copying them. Chunks of other kinds are stepped over, and anything after the data chunk
// is never read.
FMOD_RESULT OpenWav(const ByteBuffer& b, Decoder** decoder)
{
    if (!LooksLikeWav(b))
        return FMOD_ERR_FORMAT;
    size_t at = 12;
    bool haveFormat = false;
    unsigned formatTag = 0, channels = 0, rate = 0, bits = 0;
    // The position never exceeds the size when this is evaluated, so the subtraction can't wrap.
    // Eight bytes are one chunk header: a 4-byte name and a 4-byte size.
    while (b.size - at >= 8)
    {
        const unsigned char* chunk = b.data + at;
        const size_t chunkSize = ReadU32(chunk + 4);
        const size_t left = b.size - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            // The fields below reach up to 16 bytes into the chunk's body (bits sits at body
            // offset 14), so a shorter chunk is refused before they are read.
            if (chunkSize < 16 || chunkSize > left)
                return FMOD_ERR_FILE_BAD;
            formatTag = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            rate = ReadU32(chunk + 12);
            bits = ReadU16(chunk + 22);
            // The extensible form carries the real format in the first bytes of its sub-format.
            if (formatTag == 0xfffe && chunkSize >= 26)
                formatTag = ReadU16(chunk + 32);
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            // The sample layout must be known before the data can be interpreted, so a data chunk
            // that comes ahead of the format chunk is an error.
            if (!haveFormat)
                return FMOD_ERR_FILE_BAD;
            if (chunkSize > left)
                return FMOD_ERR_FILE_BAD;
            // Tag 3 is IEEE float and tag 1 is integer PCM. For the extensible form, the tag has
            // already been replaced by the one from its sub-format.
            const bool isFloat = formatTag == 3;
            const bool supported =
                (formatTag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) || (isFloat && bits == 32);
            if (!supported || channels == 0 || channels > 8 || rate == 0 || rate > 192000)
                return FMOD_ERR_FORMAT;
            PcmDecoder* pcm = KitNew<PcmDecoder>(FMOD_MEMORY_NORMAL, chunk + 8, chunkSize, int(bits / 8), isFloat);
            if (pcm == nullptr)
                return FMOD_ERR_MEMORY;
            pcm->type = FMOD_SOUND_TYPE_WAV;
            pcm->format = FormatFor(int(bits / 8), isFloat);
            pcm->channels = int(channels);
            pcm->bits = int(bits);
            pcm->rate = int(rate);
            // Comes last because it divides the chunk's size by a frame size made from the
            // channels set just above.
            pcm->Setup(chunkSize);
            *decoder = pcm;
            return FMOD_OK;
        }
        if (chunkSize > left)
            return FMOD_ERR_FILE_BAD;
        // Chunks are padded to an even size.
        at += 8 + chunkSize + (chunkSize & 1);
        // An odd chunk at the very end with no pad byte puts the position one past the size.
        // Stopping here keeps the loop's unsigned subtraction from wrapping to a huge value.
        if (at > b.size)
            return FMOD_ERR_FILE_BAD;
    }
    return FMOD_ERR_FILE_BAD;
}

// Raw data has no header, so the caller's info is the sole source of layout and rate and may not
// be null. The whole buffer is taken as samples, from its first byte.
FMOD_RESULT OpenRaw(const ByteBuffer& b, const FMOD_CREATESOUNDEXINFO* info, Decoder** decoder)
{
    if (info == nullptr || info->numchannels <= 0 || info->numchannels > 8 || info->defaultfrequency <= 0)
        return FMOD_ERR_INVALID_PARAM;
    int bytesPerSample = 0;
    switch (info->format)
    {
        case FMOD_SOUND_FORMAT_PCM8: bytesPerSample = 1; break;
        case FMOD_SOUND_FORMAT_PCM16: bytesPerSample = 2; break;
        case FMOD_SOUND_FORMAT_PCM24: bytesPerSample = 3; break;
        case FMOD_SOUND_FORMAT_PCM32:
        case FMOD_SOUND_FORMAT_PCMFLOAT: bytesPerSample = 4; break;
        default: return FMOD_ERR_FORMAT;
    }
    // PCM32 and PCMFLOAT share a width of 4 bytes, so the decoder needs this flag to convert them
    // differently.
    const bool isFloat = info->format == FMOD_SOUND_FORMAT_PCMFLOAT;
    PcmDecoder* pcm = KitNew<PcmDecoder>(FMOD_MEMORY_NORMAL, b.data, b.size, bytesPerSample, isFloat);
    if (pcm == nullptr)
        return FMOD_ERR_MEMORY;
    pcm->type = FMOD_SOUND_TYPE_RAW;
    pcm->format = info->format;
    pcm->channels = info->numchannels;
    pcm->bits = bytesPerSample * 8;
    pcm->rate = info->defaultfrequency;
    pcm->Setup(b.size);
    *decoder = pcm;
    return FMOD_OK;
}

// Reading position in memory, shared by the two library decoders' I/O callbacks.
struct MemoryReader
{
    const unsigned char* data;
    size_t size;
    size_t position = 0;

    // Gives fewer bytes than asked near the end and 0 at the end, which the libraries take as end
    // of file. The position stays within 0 to size, so the subtraction can't wrap.
    size_t Read(void* out, size_t bytes)
    {
        const size_t n = std::min(bytes, size - position);
        std::memcpy(out, data + position, n);
        position += n;
        return n;
    }
    long long Seek(long long offset, int whence)
    {
        // Any whence other than SEEK_SET and SEEK_CUR counts from the end. With a size of 1000,
        // offset -128 from the end gives 872. A target outside the data returns -1 and leaves the
        // position as it was.
        long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? (long long)position : (long long)size;
        const long long target = base + offset;
        if (target < 0 || target > (long long)size)
            return -1;
        position = size_t(target);
        return target;
    }
};

class OggDecoder final : public Decoder
{
public:
    explicit OggDecoder(const ByteBuffer& b) : m_Reader{b.data, b.size} {}
    ~OggDecoder() override
    {
        // ov_clear may run only on a file that was opened; after a failed open vorbisfile has
        // already cleaned up.
        if (m_Open)
            ov_clear(&m_File);
    }
    FMOD_RESULT Open()
    {
        ov_callbacks callbacks{};
        callbacks.read_func = [](void* out, size_t size, size_t count, void* source) -> size_t {
            if (size == 0)
                return 0;
            // vorbisfile expects the fread convention, a count of whole items rather than bytes.
            return static_cast<MemoryReader*>(source)->Read(out, size * count) / size;
        };
        callbacks.seek_func = [](void* source, ogg_int64_t offset, int whence) -> int {
            return static_cast<MemoryReader*>(source)->Seek(offset, whence) < 0 ? -1 : 0;
        };
        callbacks.tell_func = [](void* source) -> long { return long(static_cast<MemoryReader*>(source)->position); };
        // With no close callback, ov_clear leaves the source alone; the bytes belong to the sound,
        // not to the decoder.
        callbacks.close_func = nullptr;
        const int opened = ov_open_callbacks(&m_Reader, &m_File, nullptr, 0, callbacks);
        if (opened == OV_ENOTVORBIS)
            return FMOD_ERR_FORMAT;
        if (opened != 0)
            return FMOD_ERR_FILE_BAD;
        // Set before the checks below, so that a stream refused by them is still cleared when the
        // failed decoder is deleted.
        m_Open = true;
        vorbis_info* info = ov_info(&m_File, -1);
        if (info == nullptr || info->channels <= 0 || info->channels > 8 || info->rate <= 0 || info->rate > 192000)
            return FMOD_ERR_FILE_BAD;
        type = FMOD_SOUND_TYPE_OGGVORBIS;
        format = FMOD_SOUND_FORMAT_PCM16;
        channels = info->channels;
        bits = 16;
        rate = int(info->rate);
        // The -1 asks for the total over all chained streams. An error code is negative and
        // becomes a length of 0, which doesn't fail the open.
        const ogg_int64_t total = ov_pcm_total(&m_File, -1);
        lengthFrames = total > 0 ? (unsigned long long)total : 0;
        return FMOD_OK;
    }
    long long Read(float* out, int count) override
    {
        int done = 0;
        while (done < count)
        {
            float** planes = nullptr;
            int section = 0;
            // One call may return fewer frames than asked, hence the loop. The planes belong to
            // vorbisfile and hold one array per channel, so they are interleaved into out before
            // the next call.
            const long got = ov_read_float(&m_File, &planes, count - done, &section);
            // A hole means an interruption in the data; decoding goes on with what follows it.
            if (got == OV_HOLE)
                continue;
            // Frames already decoded are handed over first; -1 is returned only when this call has
            // none.
            if (got < 0)
                return done > 0 ? done : -1;
            if (got == 0)
                break;
            // A chained stream may change its channel count; the kit keeps the first one's.
            const int sourceChannels = ov_info(&m_File, section) != nullptr ? ov_info(&m_File, section)->channels : 0;
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < channels; ++c)
                    out[(done + i) * channels + c] = c < sourceChannels ? planes[c][i] : 0.0f;
            done += int(got);
        }
        return done;
    }
    bool Seek(unsigned long long frame) override { return ov_pcm_seek(&m_File, ogg_int64_t(frame)) == 0; }

private:
    MemoryReader m_Reader;
    OggVorbis_File m_File{};
    bool m_Open = false;
};

class MpegDecoder final : public Decoder
{
public:
    explicit MpegDecoder(const ByteBuffer& b) : m_Reader{b.data, b.size} {}
    ~MpegDecoder() override
    {
        // Open can fail before or after the handle is made, so the destructor tests for it.
        if (m_Handle != nullptr)
        {
            mpg123_close(m_Handle);
            mpg123_delete(m_Handle);
        }
    }
    FMOD_RESULT Open()
    {
        static std::once_flag once;
        // Runs the library's setup once per process, even when several threads open their first
        // MPEG sound together.
        std::call_once(once, [] { mpg123_init(); });
        int error = MPG123_OK;
        m_Handle = mpg123_new(nullptr, &error);
        if (m_Handle == nullptr)
            return FMOD_ERR_MEMORY;
        mpg123_param(m_Handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
        // Clears the accepted output formats, then allows just 16-bit signed samples at the listed
        // rates. Read relies on this, as it treats what it gets as int16_t.
        mpg123_format_none(m_Handle);
        static const long kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
        for (long r : kRates)
            mpg123_format(m_Handle, r, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        // Must come before the handle is opened, so that mpg123 reads through m_Reader. The final
        // null means there is no cleanup callback for it.
        mpg123_replace_reader_handle(
            m_Handle,
            [](void* source, void* out, size_t bytes) -> mpg123_ssize_t {
                return mpg123_ssize_t(static_cast<MemoryReader*>(source)->Read(out, bytes));
            },
            [](void* source, off_t offset, int whence) -> off_t {
                return off_t(static_cast<MemoryReader*>(source)->Seek(offset, whence));
            },
            nullptr);
        if (mpg123_open_handle(m_Handle, &m_Reader) != MPG123_OK)
            return FMOD_ERR_FILE_BAD;
        long r = 0;
        int c = 0, encoding = 0;
        if (mpg123_getformat(m_Handle, &r, &c, &encoding) != MPG123_OK || c <= 0)
            return FMOD_ERR_FORMAT;
        // A full scan gives the exact length (without the encoder's delay and padding).
        if (mpg123_scan(m_Handle) != MPG123_OK)
            return FMOD_ERR_FILE_BAD;
        const off_t length = mpg123_length(m_Handle);
        type = FMOD_SOUND_TYPE_MPEG;
        format = FMOD_SOUND_FORMAT_PCM16;
        channels = c;
        bits = 16;
        rate = int(r);
        lengthFrames = length > 0 ? (unsigned long long)length : 0;
        if (lengthFrames == 0)
            return FMOD_ERR_FORMAT;
        // Puts decoding at the first frame, so the first Read starts at the beginning whatever was
        // read while opening.
        return Seek(0) ? FMOD_OK : FMOD_ERR_FILE_BAD;
    }
    long long Read(float* out, int count) override
    {
        int16_t buffer[2048];
        int done = 0;
        while (done < count)
        {
            // Counts bytes, at two per sample, and caps them at the buffer's 2048 samples. For
            // 3000 stereo frames the first pass asks for 4096 bytes, which is 1024 frames, and the
            // loop fetches the rest.
            const size_t wanted = std::min<size_t>(size_t(count - done) * size_t(channels), 2048) * 2;
            size_t got = 0;
            const int result = mpg123_read(m_Handle, reinterpret_cast<unsigned char*>(buffer), wanted, &got);
            const int frames = int(got / 2 / size_t(channels));
            for (int i = 0; i < frames * channels; ++i)
                out[done * channels + i] = float(buffer[i]) / 32768.0f;
            done += frames;
            // Tested after the samples are stored, because the call that reports the end may also
            // deliver the last of them.
            if (result == MPG123_DONE)
                break;
            if (result == MPG123_NEW_FORMAT)
                continue;
            if (result != MPG123_OK)
                return done > 0 ? done : -1;
            // Success without bytes would otherwise keep the loop running forever.
            if (got == 0)
                break;
        }
        return done;
    }
    bool Seek(unsigned long long frame) override { return mpg123_seek(m_Handle, off_t(frame), SEEK_SET) >= 0; }

private:
    MemoryReader m_Reader;
    mpg123_handle* m_Handle = nullptr;
};

// Both library decoders are built from the buffer and opened in a second step that can fail. On
// failure KitDelete runs the destructor, which frees whatever Open had acquired, and the caller's
// pointer stays null.
template <class D> FMOD_RESULT OpenLibraryDecoder(const ByteBuffer& b, Decoder** decoder)
{
    D* d = KitNew<D>(FMOD_MEMORY_NORMAL, b);
    if (d == nullptr)
        return FMOD_ERR_MEMORY;
    const FMOD_RESULT result = d->Open();
    if (result != FMOD_OK)
    {
        KitDelete(d, FMOD_MEMORY_NORMAL);
        return result;
    }
    *decoder = d;
    return FMOD_OK;
}
} // namespace

FMOD_RESULT OpenDecoder(FMOD_SOUND_TYPE type, const ByteBuffer& bytes, const FMOD_CREATESOUNDEXINFO* raw, bool rawData,
                        Decoder** decoder)
{
    *decoder = nullptr;
    // Raw comes first because headerless bytes can't be recognized; with rawData set, the type is
    // ignored.
    if (rawData || type == FMOD_SOUND_TYPE_RAW)
        return OpenRaw(bytes, raw, decoder);
    if (type == FMOD_SOUND_TYPE_UNKNOWN)
    {
        if (LooksLikeWav(bytes))
            type = FMOD_SOUND_TYPE_WAV;
        else if (LooksLikeOgg(bytes))
            type = FMOD_SOUND_TYPE_OGGVORBIS;
        else if (LooksLikeMpeg(bytes))
            type = FMOD_SOUND_TYPE_MPEG;
        else
            return FMOD_ERR_FORMAT;
    }
    switch (type)
    {
        case FMOD_SOUND_TYPE_WAV: return OpenWav(bytes, decoder);
        case FMOD_SOUND_TYPE_OGGVORBIS: return OpenLibraryDecoder<OggDecoder>(bytes, decoder);
        case FMOD_SOUND_TYPE_MPEG:
        case FMOD_SOUND_TYPE_AUDIOQUEUE: return OpenLibraryDecoder<MpegDecoder>(bytes, decoder);
        default:
            // No tracker or other codecs in this kit.
            return FMOD_ERR_FORMAT;
    }
}

// The virtual destructor lets this delete any decoder through the base. The memory type matches
// the one given to KitNew, and null is accepted. The sound's bytes are not freed here.
void CloseDecoder(Decoder* decoder)
{
    KitDelete(decoder, FMOD_MEMORY_NORMAL);
}
} // namespace audiokit
