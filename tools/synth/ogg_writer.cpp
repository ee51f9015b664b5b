/*
 * Encodes the whole buffer in one pass: the three header packets go out first, then PCM is fed in
 * chunks, and finished blocks become packets, packets become pages and pages go to the file. The
 * encoder holds samples back, so output is drained after each chunk and the loop ends on the page
 * marked as the last, not when the input runs out. File errors after opening stay set in the
 * stream and are reported once, at the end.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace synth {

namespace {
void WritePage(std::ofstream& out, const ogg_page& page) {
  out.write(reinterpret_cast<const char*>(page.header), page.header_len);
  out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}
}  // namespace

std::string WriteOgg(const std::string& path, const std::vector<double>& samples, int rate) {
  vorbis_info info;
  vorbis_info_init(&info);
  // Quality 0.4 (about 80 kbit/s for mono): no audible change for these synthesised sounds.
  if (vorbis_encode_init_vbr(&info, 1, rate, 0.4f) != 0) {
    vorbis_info_clear(&info);
    return path + ": the Vorbis encoder refused " + std::to_string(rate) + " Hz mono";
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    vorbis_info_clear(&info);
    return path + ": cannot write";
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x4C4D5650);  // a fixed serial keeps the bytes the same on every run

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Flushing forces the headers onto pages of their own, since Vorbis audio has to start on a
  // fresh page.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) WritePage(out, page);

  constexpr long kChunk = 4096;
  std::size_t at = 0;
  bool done = false;
  while (!done) {
    // 10000 samples go in as 4096, 4096 and 1808; the next round gets 0 and marks the end.
    const long n = static_cast<long>(std::min<std::size_t>(kChunk, samples.size() - at));
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (long i = 0; i < n; ++i)
        buffer[0][i] = static_cast<float>(std::clamp(samples[at + std::size_t(i)], -1.0, 1.0));
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      at += std::size_t(n);
    }
    // One chunk may complete no block or several, so every ready one is taken before more input.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          WritePage(out, page);
          if (ogg_page_eos(&page)) done = true;
        }
      }
    }
  }
  // The block and encoder state refer to info, so info is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // Flushed before the test so that a failure in writing buffered bytes is reported too.
  out.flush();
  return out ? std::string() : path + ": cannot write";
}

}  // namespace synth
