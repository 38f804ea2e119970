/*
 * Writes mono float samples to disk in two formats. The WAV path lays out a fixed header by hand
 * and then the samples as 16-bit integers. The Vorbis path feeds blocks to the encoder, moves each
 * finished packet into an Ogg stream, and lets PutPages carry that stream's pages to the file.
 */
#include "tools/media/sounds/audio_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sounds {
namespace {

// Shifting out the lowest byte first gives the little-endian order RIFF needs whatever the host's
// own order: 0x1234 in two bytes goes out as 34 12.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Writes the pages that are ready (all of them when flushing); true once the last page is out.
bool PutPages(std::ofstream& out, ogg_stream_state& stream, bool flush) {
  ogg_page page;
  bool last = false;
  // Pageout yields a page only once enough data has gathered, while flush forces out a short one.
  // The page points into the stream's own memory, so it is written before the next call.
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    last = last || ogg_page_eos(&page);
  }
  return last;
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Samples& samples, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    if (error) *error = "cannot write " + path.string();
    return false;
  }
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes, so 236 stands
  // here and the file is 244 bytes long.
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, kRate, 4);
  Put(out, kRate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, dataBytes, 4);
  for (float s : samples) {
    // Clamping comes first so that a sample beyond full scale saturates instead of wrapping to the
    // opposite sign; 0.5 becomes 16384 and -1 becomes -32767.
    const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)) & 0xFFFF, 2);
  }
  if (!out) {
    if (error) *error = "cannot write " + path.string();
    return false;
  }
  return true;
}

bool WriteOggVorbis(const std::filesystem::path& path, const Samples& samples, float quality,
                    const std::string& title, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    if (error) *error = "cannot write " + path.string();
    return false;
  }
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kRate, quality) != 0) {
    vorbis_info_clear(&info);
    if (error) *error = "the Vorbis encoder refuses quality " + std::to_string(quality);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x4C554D41);  // fixed, so that the file is the same on every run

  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // Flushed so that the audio packets begin on a fresh page, as Ogg Vorbis requires.
  PutPages(out, stream, true);

  constexpr std::size_t kBlock = 4096;
  std::size_t at = 0;
  bool ended = false;
  while (!ended) {
    // 10000 samples go in as 4096, 4096 and 1808; the next pass finds a count of 0 and signals the
    // end.
    const std::size_t count = std::min(kBlock, samples.size() - at);
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      std::copy_n(samples.begin() + std::ptrdiff_t(at), count, buffer[0]);
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      at += count;
    } else {
      vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is taken here, because the bitrate manager receives the block and hands out the
      // packets below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        // PutPages stands left of the || so that it still runs once `ended` is true.
        ended = PutPages(out, stream, false) || ended;
      }
    }
  }
  PutPages(out, stream, true);
  // Torn down in reverse order of setup, since the block refers to the dsp state and that to
  // `info`.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  if (!out) {
    if (error) *error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace sounds
