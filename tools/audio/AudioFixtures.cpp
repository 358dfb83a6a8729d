/*
 * Produces short audio files in memory for use as test data: a sine tone as interleaved 16-bit
 * samples, and encoders that turn such samples into WAV, Ogg Vorbis or MP3 bytes. The WAV is
 * written by hand field by field, the other two run through their libraries from set-up to flush.
 * The encoders expect at least one channel and a sample count that is a multiple of the channels.
 * If Vorbis or LAME rejects the settings, the result is an empty vector.
 */
#include "tools/audio/AudioFixtures.h"

#include <lame/lame.h>        // MP3 encoding
#include <vorbis/vorbisenc.h> // Ogg Vorbis encoding

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace audiofixtures
{
// The amplitude has to stay within 0 to 1, as 1.0 already reaches 32767, the largest 16-bit value.
// For example, 1000 Hz at a rate of 48000 repeats every 48 frames, and with amplitude 0.5 frame 12
// is the peak at about 16384. Each channel gets the same value.
std::vector<int16_t> Tone(double frequency, int rate, int channels, int frames, double amplitude)
{
    std::vector<int16_t> samples(size_t(frames) * size_t(channels));
    for (int i = 0; i < frames; ++i)
    {
        const double value = amplitude * std::sin(2.0 * M_PI * frequency * double(i) / double(rate));
        for (int c = 0; c < channels; ++c)
            samples[size_t(i) * size_t(channels) + size_t(c)] = int16_t(std::lround(value * 32767.0));
    }
    return samples;
}

namespace
{
// WAV numbers are little-endian whatever the machine: 0x12345678 is written as 78 56 34 12.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
// Takes exactly four characters and leaves out the terminating zero.
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}
void Append(std::vector<uint8_t>& out, const unsigned char* bytes, size_t size)
{
    if (size == 0)
        return;
    // The old size is noted before the resize, since the new bytes start there.
    const size_t at = out.size();
    out.resize(at + size);
    std::memcpy(out.data() + at, bytes, size);
}
} // namespace

std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, int channels, int rate)
{
    std::vector<uint8_t> out;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. With 100 samples the data takes 200 bytes, the field says 236
    // and the file has 244.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, uint16_t(channels));
    Put32(out, uint32_t(rate));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400. The next field is the
    // size of one frame, here 4.
    Put32(out, uint32_t(rate * channels * 2));
    Put16(out, uint16_t(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples)
        Put16(out, uint16_t(s));
    return out;
}

std::vector<uint8_t> Ogg(const std::vector<int16_t>& samples, int channels, int rate)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0)
    {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The fixed serial number keeps this part of the output the same on every run.
    ogg_stream_init(&stream, 1234);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    auto writePage = [&out](const ogg_page& p) {
        Append(out, p.header, size_t(p.header_len));
        Append(out, p.body, size_t(p.body_len));
    };
    // Flushing forces the three header packets out even if the page is not full, because Vorbis
    // wants the audio to begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage(page);
    const size_t frames = samples.size() / size_t(channels);
    size_t done = 0;
    bool ended = false;
    while (!ended)
    {
        // For 2500 frames the chunks are 1024, 1024, 452 and then 0. Writing 0 tells the encoder
        // that the input is over, and the loop goes on until the page with the end mark has been
        // written.
        const size_t chunk = std::min<size_t>(1024, frames - done);
        if (chunk == 0)
            vorbis_analysis_wrote(&dsp, 0);
        else
        {
            float** buffer = vorbis_analysis_buffer(&dsp, int(chunk));
            for (size_t i = 0; i < chunk; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = float(samples[(done + i) * size_t(channels) + size_t(c)]) / 32768.0f;
            vorbis_analysis_wrote(&dsp, int(chunk));
            done += chunk;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            // The packet argument is null because the bitrate management collects the block and
            // hands out its packets below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                {
                    writePage(page);
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
    }
    // The states are cleared in the reverse of their set-up, as the later ones refer to the
    // earlier ones.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<uint8_t> Mp3(const std::vector<int16_t>& samples, int channels, int rate)
{
    std::vector<uint8_t> out;
    lame_global_flags* lame = lame_init();
    if (lame == nullptr)
        return out;
    lame_set_in_samplerate(lame, rate);
    // The output rate is set as well, since LAME may otherwise choose a different one and
    // resample.
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, 128);
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_quality(lame, 5);
    if (lame_init_params(lame) < 0)
    {
        lame_close(lame);
        return out;
    }
    const int frames = int(samples.size() / size_t(channels));
    // LAME's worst case is 1.25 times the frames plus 7200 bytes; the rest is extra room. For
    // 44100 frames that makes 55125 + 7200 + 16384 = 78709.
    std::vector<unsigned char> buffer(size_t(frames) * 5 / 4 + 7200 + 16384);
    std::vector<int16_t> copy(samples);
    int written;
    if (channels == 1)
        written = lame_encode_buffer(lame, copy.data(), copy.data(), frames, buffer.data(), int(buffer.size()));
    else
        written = lame_encode_buffer_interleaved(lame, copy.data(), frames, buffer.data(), int(buffer.size()));
    if (written > 0)
        Append(out, buffer.data(), size_t(written));
    // The flush reuses the buffer, so the earlier output has to be appended first.
    written = lame_encode_flush(lame, buffer.data(), int(buffer.size()));
    if (written > 0)
        Append(out, buffer.data(), size_t(written));
    // The information frame at the start carries the delay and padding for gapless decoding.
    unsigned char tag[4096];
    const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    // The tag overwrites the frame that LAME reserved at the start, so the length stays the same
    // and the audio after it does not move.
    if (tagSize > 0 && tagSize <= out.size())
        std::memcpy(out.data(), tag, tagSize);
    lame_close(lame);
    return out;
}
} // namespace audiofixtures
