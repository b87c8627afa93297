/*
 * Encodes frames from a caller's source into one Ogg Vorbis byte string. The encoder is set up for
 * variable bit rate and its three header packets are flushed onto their own pages. The source is
 * then fed chunk by chunk, each finished block is turned into packets and pages, and this repeats
 * until a page marks end of stream. Every page is appended to bytes through appendPage.
 */
#include "ogg_vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

bool OggVorbisWriter::Encode(int channels, long sampleRate, float quality, int serialNumber, size_t frameCount,
	size_t chunkFrames, const FrameSource& source, std::string& bytes)
{
	// Cleared first so that a refused setup returns with bytes empty.
	bytes.clear();
	vorbis_info information;
	vorbis_info_init(&information);
	if (0 != vorbis_encode_init_vbr(&information, channels, sampleRate, quality))
	{
		vorbis_info_clear(&information);
		return false;
	}
	vorbis_comment comment;
	vorbis_comment_init(&comment);
	vorbis_dsp_state dsp;
	vorbis_analysis_init(&dsp, &information);
	vorbis_block block;
	vorbis_block_init(&dsp, &block);
	ogg_stream_state stream;
	ogg_stream_init(&stream, serialNumber);

	const auto appendPage = [&bytes](const ogg_page& page) {
		bytes.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
		bytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
	};

	// The three header packets end on a page of their own, as players expect.
	ogg_packet header, commentHeader, codeHeader;
	vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
	ogg_stream_packetin(&stream, &header);
	ogg_stream_packetin(&stream, &commentHeader);
	ogg_stream_packetin(&stream, &codeHeader);
	ogg_page page;
	while (0 != ogg_stream_flush(&stream, &page))
	{
		appendPage(page);
	}

	size_t written = 0;
	bool isEnd = false;
	while (false == isEnd)
	{
		// The last chunk is whatever remains. For example, 10000 frames with chunks of 4096 go in
		// as 4096, 4096, 1808, then 0.
		const size_t frames = std::min<size_t>(chunkFrames, frameCount - written);
		if (0 == frames)
		{
			// Writing zero frames tells the encoder the input is over, so it emits its final
			// packets and an end-of-stream page that stops the outer loop.
			vorbis_analysis_wrote(&dsp, 0);
		}
		else
		{
			float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(frames));
			source(buffer, written, frames);
			vorbis_analysis_wrote(&dsp, static_cast<int>(frames));
			written += frames;
		}
		while (1 == vorbis_analysis_blockout(&dsp, &block))
		{
			vorbis_analysis(&block, nullptr);
			vorbis_bitrate_addblock(&block);
			ogg_packet packet;
			while (1 == vorbis_bitrate_flushpacket(&dsp, &packet))
			{
				ogg_stream_packetin(&stream, &packet);
				while (0 != ogg_stream_pageout(&stream, &page))
				{
					appendPage(page);
					// The flag is only checked after the whole packet's pages are appended.
					isEnd = isEnd || (0 != ogg_page_eos(&page));
				}
			}
		}
	}

	// State is released in reverse order of setup.
	ogg_stream_clear(&stream);
	vorbis_block_clear(&block);
	vorbis_dsp_clear(&dsp);
	vorbis_comment_clear(&comment);
	vorbis_info_clear(&information);
	return true;
}
