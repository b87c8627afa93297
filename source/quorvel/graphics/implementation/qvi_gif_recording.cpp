/*
 * Writes an animated GIF89a file one frame at a time. BeginGifRecording writes the header and an
 * optional loop block. Each AddGifFrame builds a per-frame colour table by repeatedly splitting
 * the pixels along their widest channel into a k-d tree (BuildColorTable, SplitPixels). It then
 * maps every pixel to its nearest entry, with or without error diffusion (Quantize,
 * QuantizeDithered, FindNearest), and LZW-codes the indices (WriteFrame, CodeWriter);
 * EndGifRecording writes the trailer. The recording's previousFrame is shared state: it holds the
 * last frame as displayed, with its index in the fourth byte, and is compared against to mark
 * unchanged pixels transparent. The new frame overwrites it in place before being coded, so frames
 * must come between Begin and End and match the begun size.
 */
#include "quorvel/graphics/implementation/qvi_gif_recording.h"
#include "quorvel/core/qv_error.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
	// Twelve bits is the widest LZW code GIF allows; the end of a frame never widens its codes
	// past it.
	const int kMaximumCodeSize = 12;
	// The writer starts over before the decoder's 4096-entry dictionary can overflow.
	const uint32_t kLastFreeCode = 4095;
	// Starting distance for the nearest-entry search, above any real distance: three channel
	// differences sum to at most 765.
	const int kNoEntryYet = 1000000;

	// Pixels are handled as 4-byte records: red, green, blue and a fourth byte that is alpha in the source and
	// the colour-table index once written.
	void SwapPixels(uint8_t* pixels, size_t first, size_t second)
	{
		for (size_t channel = 0; channel < 4; ++channel)
		{
			std::swap(pixels[first * 4 + channel], pixels[second * 4 + channel]);
		}
	}

	// Partitions [left, right) around the middle pixel's component; equal values go alternately to either
	// side so a frame of one colour still splits evenly. Answers where the pivot ended.
	size_t PartitionPixels(uint8_t* pixels, size_t left, size_t right, int component)
	{
		// Needs right > left; SelectMedian only calls with at least two pixels. The pivot is
		// parked in the last slot and swapped to store at the end, so each record before store is
		// smaller in the component or an equal one moved there.
		const size_t pivotPosition = left + (right - left) / 2;
		const uint8_t pivotValue = pixels[pivotPosition * 4 + component];
		SwapPixels(pixels, pivotPosition, right - 1);
		size_t store = left;
		bool moveEqual = false;
		for (size_t position = left; position < right - 1; ++position)
		{
			const uint8_t value = pixels[position * 4 + component];
			if (value < pivotValue)
			{
				SwapPixels(pixels, position, store);
				++store;
			}
			else if (value == pivotValue)
			{
				// Alternating means that of five equal values the 2nd and 4th go left and the
				// others stay right.
				if (true == moveEqual)
				{
					SwapPixels(pixels, position, store);
					++store;
				}
				moveEqual = !moveEqual;
			}
		}
		SwapPixels(pixels, store, right - 1);
		return store;
	}

	// Reorders so that nothing before position wanted is larger in the component and nothing after it smaller.
	void SelectMedian(uint8_t* pixels, size_t left, size_t right, size_t wanted, int component)
	{
		// Quickselect: each partition fixes one pivot in its final place and the search narrows to
		// the side holding wanted; a range of one pixel is already in place.
		while (right - left > 1)
		{
			const size_t pivot = PartitionPixels(pixels, left, right, component);
			if (pivot > wanted)
			{
				right = pivot;
			}
			else if (pivot < wanted)
			{
				left = pivot + 1;
			}
			else
			{
				return;
			}
		}
	}

	// Builds the subtree of node for table entries [first, last), spreading count pixels over
	// them. splitPoint is the first entry of the right half and step the offset to the children's
	// split points, so the halves nest like a binary search: with 8 entries the range [1, 8)
	// splits at 4, then at 2 and 6, while step halves from 2 to 1 to 0.
	void SplitPixels(qvImplementation::GifColorTable& table, uint8_t* pixels, size_t count, int first, int last, int node,
		int splitPoint, int step, bool isForDither)
	{
		// No entries or no pixels: the entries keep the zeroed black from BuildColorTable.
		if (last <= first || 0 == count)
		{
			return;
		}

		const int entryCount = 1 << table.bitDepth;
		if (last == first + 1)
		{
			if (true == isForDither && (1 == first || entryCount - 1 == first))
			{
				// Dithering needs the extremes in the table to reach every colour by mixing.
				uint8_t extreme[3] = { pixels[0], pixels[1], pixels[2] };
				for (size_t pixel = 1; pixel < count; ++pixel)
				{
					for (int channel = 0; channel < 3; ++channel)
					{
						const uint8_t value = pixels[pixel * 4 + channel];
						// Entry 1 gathers the darkest value of each channel and the last entry the
						// brightest; channels are taken separately, so the result need not be a
						// colour any pixel had.
						const bool isBetter = (1 == first) ? (value < extreme[channel]) : (value > extreme[channel]);
						extreme[channel] = (true == isBetter) ? value : extreme[channel];
					}
				}
				table.red[first] = extreme[0];
				table.green[first] = extreme[1];
				table.blue[first] = extreme[2];
				return;
			}

			uint64_t sums[3] = { 0, 0, 0 };
			for (size_t pixel = 0; pixel < count; ++pixel)
			{
				for (int channel = 0; channel < 3; ++channel)
				{
					sums[channel] += pixels[pixel * 4 + channel];
				}
			}
			// Rounded mean: sums of 10 and 11 over 2 pixels give (21 + 1) / 2 = 11.
			table.red[first] = static_cast<uint8_t>((sums[0] + count / 2) / count);
			table.green[first] = static_cast<uint8_t>((sums[1] + count / 2) / count);
			table.blue[first] = static_cast<uint8_t>((sums[2] + count / 2) / count);
			return;
		}

		int minimum[3] = { 255, 255, 255 };
		int maximum[3] = { 0, 0, 0 };
		for (size_t pixel = 0; pixel < count; ++pixel)
		{
			for (int channel = 0; channel < 3; ++channel)
			{
				const int value = pixels[pixel * 4 + channel];
				minimum[channel] = (value < minimum[channel]) ? value : minimum[channel];
				maximum[channel] = (value > maximum[channel]) ? value : maximum[channel];
			}
		}
		const int redRange = maximum[0] - minimum[0];
		const int greenRange = maximum[1] - minimum[1];
		const int blueRange = maximum[2] - minimum[2];
		// Split along the widest channel; green wins ties, and red must beat both others strictly,
		// so ranges of 100, 100 and 50 pick green.
		int component = 1;
		if (redRange > greenRange && redRange > blueRange)
		{
			component = 0;
		}
		else if (blueRange > greenRange)
		{
			component = 2;
		}

		// Pixels are shared in proportion to the entries on each side, in 64 bits so the product
		// cannot overflow: 700 pixels over [1, 8) split at 4 give 700 * 3 / 7 = 300 to the three
		// left entries and 400 to the four right ones.
		const size_t countA = static_cast<size_t>(static_cast<uint64_t>(count) * static_cast<uint64_t>(splitPoint - first) /
			static_cast<uint64_t>(last - first));
		// Afterwards no pixel before countA is larger in the component than the split value and
		// none after it smaller, which lets FindNearest prune a side.
		SelectMedian(pixels, 0, count, countA, component);
		table.splitComponent[node] = static_cast<uint8_t>(component);
		//countA == count only when the left range takes every pixel; the split value is then the last one's.
		table.splitValue[node] = pixels[((countA < count) ? countA : count - 1) * 4 + component];

		// Children take nodes 2n and 2n + 1; in the 8-entry case entry 5 ends up under node 13 = 5
		// + 8, the leaf numbering FindNearest decodes.
		SplitPixels(table, pixels, countA, first, splitPoint, node * 2, splitPoint - step, step / 2, isForDither);
		SplitPixels(table, pixels + countA * 4, count - countA, splitPoint, last, node * 2 + 1, splitPoint + step, step / 2,
			isForDither);
	}

	// Fills a table of 2^bitDepth entries from the frame. With a previous frame only pixels whose
	// colour changed are used, since unchanged ones are written transparent and need no entry. The
	// pixels are copied because splitting reorders them.
	void BuildColorTable(qvImplementation::GifColorTable& table, const uint8_t* image, const uint8_t* previous, size_t pixelCount,
		int bitDepth, bool isForDither)
	{
		memset(&table, 0, sizeof(table));
		table.bitDepth = bitDepth;

		std::vector<uint8_t> pixels(image, image + pixelCount * 4);
		size_t keptCount = pixelCount;
		if (nullptr != previous)
		{
			keptCount = 0;
			for (size_t pixel = 0; pixel < pixelCount; ++pixel)
			{
				const uint8_t* source = &image[pixel * 4];
				const uint8_t* before = &previous[pixel * 4];
				if (source[0] != before[0] || source[1] != before[1] || source[2] != before[2])
				{
					memcpy(&pixels[keptCount * 4], source, 4);
					++keptCount;
				}
			}
		}

		const int entryCount = 1 << bitDepth;
		if (entryCount > 1 && keptCount > 0)
		{
			// Entry 0 is left out: the tree is built over entries 1 to 2^bitDepth - 1.
			SplitPixels(table, pixels.data(), keptCount, 1, entryCount, 1, entryCount / 2, entryCount / 4, isForDither);
		}

		// The node above entries 0 and 1 always leads to entry 1, so the transparent entry is never chosen.
		table.splitComponent[entryCount / 2] = 0;
		table.splitValue[entryCount / 2] = 0;
		table.red[0] = 0;
		table.green[0] = 0;
		table.blue[0] = 0;
	}

	// Recursive nearest-entry search by summed channel differences. The side of the split holding
	// the colour is searched first; entries on the other side are at least the gap between value
	// and split away in that channel, so that side is visited only when the best distance so far
	// is larger.
	void FindNearest(const qvImplementation::GifColorTable& table, int red, int green, int blue, int& bestDistance, int& bestEntry,
		int node)
	{
		const int entryCount = 1 << table.bitDepth;
		if (node >= entryCount)
		{
			const int entry = node - entryCount;
			// The transparent entry is never a match.
			if (0 == entry)
			{
				return;
			}
			const int distance = abs(red - table.red[entry]) + abs(green - table.green[entry]) + abs(blue - table.blue[entry]);
			if (distance < bestDistance)
			{
				bestDistance = distance;
				bestEntry = entry;
			}
			return;
		}

		const int color[3] = { red, green, blue };
		const int value = color[table.splitComponent[node]];
		const int split = table.splitValue[node];
		if (value >= split)
		{
			FindNearest(table, red, green, blue, bestDistance, bestEntry, node * 2 + 1);
			if (bestDistance > value - split)
			{
				FindNearest(table, red, green, blue, bestDistance, bestEntry, node * 2);
			}
		}
		else
		{
			FindNearest(table, red, green, blue, bestDistance, bestEntry, node * 2);
			if (bestDistance > split - value)
			{
				FindNearest(table, red, green, blue, bestDistance, bestEntry, node * 2 + 1);
			}
		}
	}

	// Maps each pixel to its nearest entry without dithering. In AddGifFrame output and previous
	// are the same buffer; each pixel's old value is read before that pixel is written.
	void Quantize(const qvImplementation::GifColorTable& table, const uint8_t* image, const uint8_t* previous, uint8_t* output,
		size_t pixelCount)
	{
		for (size_t pixel = 0; pixel < pixelCount; ++pixel)
		{
			const uint8_t* source = &image[pixel * 4];
			uint8_t* target = &output[pixel * 4];
			// Unchanged from the previous frame: kept as shown, with index 0 so the frame leaves
			// the old pixel visible.
			if (nullptr != previous && source[0] == previous[pixel * 4] && source[1] == previous[pixel * 4 + 1] &&
				source[2] == previous[pixel * 4 + 2])
			{
				target[0] = source[0];
				target[1] = source[1];
				target[2] = source[2];
				target[3] = 0;
				continue;
			}

			int bestDistance = kNoEntryYet;
			int bestEntry = 1;
			FindNearest(table, source[0], source[1], source[2], bestDistance, bestEntry, 1);
			target[0] = table.red[bestEntry];
			target[1] = table.green[bestEntry];
			target[2] = table.blue[bestEntry];
			target[3] = static_cast<uint8_t>(bestEntry);
		}
	}

	// Floyd-Steinberg dithering in 8.8 fixed point: each channel is held times 256, the rounded
	// colour picks an entry, and the error goes 7, 3, 5 and 1 sixteenths to the right, lower-left,
	// lower and lower-right neighbours. Each processed pixel's slot is overwritten with its final
	// entry colour and index, then everything is copied to output.
	void QuantizeDithered(const qvImplementation::GifColorTable& table, const uint8_t* image, const uint8_t* previous, uint8_t* output,
		uint32_t width, size_t pixelCount)
	{
		std::vector<int32_t> work(pixelCount * 4);
		for (size_t value = 0; value < pixelCount * 4; ++value)
		{
			work[value] = static_cast<int32_t>(image[value]) * 256;
		}

		for (size_t pixel = 0; pixel < pixelCount; ++pixel)
		{
			int32_t* current = &work[pixel * 4];
			// (v + 127) / 256 rounds: 51328, exactly 200.5 levels, gives 200 and 51329 gives 201.
			const int32_t color[3] = { (current[0] + 127) / 256, (current[1] + 127) / 256, (current[2] + 127) / 256 };
			if (nullptr != previous && color[0] == previous[pixel * 4] && color[1] == previous[pixel * 4 + 1] &&
				color[2] == previous[pixel * 4 + 2])
			{
				current[0] = color[0];
				current[1] = color[1];
				current[2] = color[2];
				current[3] = 0;
				continue;
			}

			int bestDistance = kNoEntryYet;
			int bestEntry = 0;
			FindNearest(table, color[0], color[1], color[2], bestDistance, bestEntry, 1);
			const int32_t entry[3] = { table.red[bestEntry], table.green[bestEntry], table.blue[bestEntry] };
			// The error stays in fixed point: a red of 51200 (200) mapped to entry red 190 leaves
			// 2560, of which the right neighbour gets 2560 * 7 / 16 = 1120.
			const int32_t error[3] = { current[0] - entry[0] * 256, current[1] - entry[1] * 256, current[2] - entry[2] * 256 };
			current[0] = entry[0];
			current[1] = entry[1];
			current[2] = entry[2];
			current[3] = bestEntry;

			const struct
			{
				size_t offset;
				int32_t weight;
			} neighbours[4] = {
				{ 1, 7 },
				{ static_cast<size_t>(width) - 1, 3 },
				{ width, 5 },
				{ static_cast<size_t>(width) + 1, 1 },
			};
			for (const auto& neighbour : neighbours)
			{
				const size_t target = pixel + neighbour.offset;
				// Targets past the last pixel, such as the bottom row's lower neighbours, are
				// dropped.
				if (target >= pixelCount)
				{
					continue;
				}
				for (int channel = 0; channel < 3; ++channel)
				{
					int32_t& value = work[target * 4 + channel];
					const int32_t share = error[channel] * neighbour.weight / 16;
					// A negative share is cut to -value so no slot goes below zero: value 300 with
					// share -500 ends at 0.
					value += (share < -value) ? -value : share;
				}
			}
		}

		for (size_t value = 0; value < pixelCount * 4; ++value)
		{
			output[value] = static_cast<uint8_t>(work[value]);
		}
	}

	// GIF stores 16-bit fields low byte first.
	void WriteWord(FILE* file, uint32_t value)
	{
		fputc(static_cast<int>(value & 0xFF), file);
		fputc(static_cast<int>((value >> 8) & 0xFF), file);
	}

	// Codes go out least significant bit first, packed into sub-blocks of at most 255 bytes.
	class CodeWriter
	{
	public:
		explicit CodeWriter(FILE* file) :
			mFile(file),
			mByte(0),
			mBitCount(0),
			mChunkSize(0)
		{
		}

		// Bits go into the current byte from its lowest free bit; each full byte moves to the
		// chunk.
		void WriteCode(uint32_t code, int length)
		{
			for (int bit = 0; bit < length; ++bit)
			{
				mByte = static_cast<uint8_t>(mByte | (((code >> bit) & 1u) << mBitCount));
				++mBitCount;
				if (8 == mBitCount)
				{
					PutByte();
				}
			}
		}

		// Pads the last partial byte with zero bits, writes the remaining sub-block and ends the
		// data with a zero-length sub-block.
		void Finish(void)
		{
			if (mBitCount > 0)
			{
				PutByte();
			}
			if (mChunkSize > 0)
			{
				fputc(mChunkSize, mFile);
				fwrite(mChunk, 1, mChunkSize, mFile);
			}
			fputc(0, mFile);
		}

	private:
		void PutByte(void)
		{
			// The chunk is flushed at 255 bytes, the largest length a sub-block's one-byte size
			// allows.
			mChunk[mChunkSize] = mByte;
			++mChunkSize;
			mByte = 0;
			mBitCount = 0;
			if (255 == mChunkSize)
			{
				fputc(255, mFile);
				fwrite(mChunk, 1, 255, mFile);
				mChunkSize = 0;
			}
		}

		FILE* mFile;
		uint8_t mByte;
		int mBitCount;
		int mChunkSize;
		uint8_t mChunk[256];
	};

	// Writes one frame: a graphic control block, the image descriptor with its local colour table,
	// then the LZW-coded indices held in the fourth byte of each record of frame.
	void WriteFrame(FILE* file, const qvImplementation::GifColorTable& table, const uint8_t* frame, uint32_t width, uint32_t height,
		uint32_t delay)
	{
		const int bitDepth = table.bitDepth;
		const int entryCount = 1 << bitDepth;

		fputc(0x21, file);
		fputc(0xF9, file);
		fputc(4, file);
		// Packed byte 0x05 sets disposal 1 (leave the frame in place) and the transparency flag,
		// so transparent pixels show the frame before; the transparent index after the delay is 0.
		fputc(0x05, file);
		WriteWord(file, delay);
		fputc(0, file);
		fputc(0, file);

		fputc(0x2C, file);
		WriteWord(file, 0);
		WriteWord(file, 0);
		WriteWord(file, width);
		WriteWord(file, height);
		// Local colour table flag plus size field bitDepth - 1, announcing 2^bitDepth entries, the
		// count written next.
		fputc(0x80 + bitDepth - 1, file);

		// Entry 0, the transparent one, written black.
		fputc(0, file);
		fputc(0, file);
		fputc(0, file);
		for (int entry = 1; entry < entryCount; ++entry)
		{
			fputc(table.red[entry], file);
			fputc(table.green[entry], file);
			fputc(table.blue[entry], file);
		}

		// GIF decoders need a minimum code size of at least 2, so a two-colour table still codes with 2 bits.
		const int minimumCodeSize = (bitDepth < 2) ? 2 : bitDepth;
		fputc(minimumCodeSize, file);
		const uint32_t clearCode = 1u << minimumCodeSize;
		const uint32_t endCode = clearCode + 1;

		// dictionary[code * 256 + index] is the code for the string of code followed by index, 0
		// for none; 0 can mean none because added codes start above the end code.
		std::vector<uint16_t> dictionary(4096 * 256, 0);
		CodeWriter writer(file);
		int codeSize = minimumCodeSize + 1;
		// nextFreeCode is incremented before use, so with a minimum code size of 8 (clear 256, end
		// 257) the first added string gets 258.
		uint32_t nextFreeCode = clearCode + 1;
		// The data opens with a clear code at the starting width.
		writer.WriteCode(clearCode, codeSize);

		const size_t pixelCount = static_cast<size_t>(width) * height;
		// -1 means no string started yet; otherwise this is the code of the longest prefix found
		// in the dictionary.
		int32_t currentCode = -1;
		for (size_t pixel = 0; pixel < pixelCount; ++pixel)
		{
			const uint8_t index = frame[pixel * 4 + 3];
			if (currentCode < 0)
			{
				currentCode = index;
				continue;
			}
			uint16_t& entry = dictionary[static_cast<size_t>(currentCode) * 256 + index];
			if (0 != entry)
			{
				currentCode = entry;
				continue;
			}

			// No longer a match: the prefix's code goes out, the extended string gets the next
			// code, and a new string starts at this index.
			writer.WriteCode(static_cast<uint32_t>(currentCode), codeSize);
			++nextFreeCode;
			entry = static_cast<uint16_t>(nextFreeCode);
			// Widen once a code no longer fits: starting at 9 bits, assigning code 512 moves to
			// 10.
			if (nextFreeCode >= (1u << codeSize))
			{
				++codeSize;
			}
			if (kLastFreeCode == nextFreeCode)
			{
				writer.WriteCode(clearCode, codeSize);
				std::fill(dictionary.begin(), dictionary.end(), 0);
				codeSize = minimumCodeSize + 1;
				nextFreeCode = clearCode + 1;
			}
			currentCode = index;
		}

		if (currentCode >= 0)
		{
			writer.WriteCode(static_cast<uint32_t>(currentCode), codeSize);
			// Reading that last code the decoder adds one more entry, and may widen its codes before the clear
			// code arrives; the clear code must come at the width the decoder then reads.
			const bool isFirstCodeAfterClear = (clearCode + 1 == nextFreeCode);
			if (false == isFirstCodeAfterClear && nextFreeCode + 1 >= (1u << codeSize) && codeSize < kMaximumCodeSize)
			{
				++codeSize;
			}
		}
		writer.WriteCode(clearCode, codeSize);
		// After the clear code the decoder is back at minimumCodeSize + 1 bits, so the end code is
		// written at that width.
		writer.WriteCode(endCode, minimumCodeSize + 1);
		writer.Finish();
	}
}

qvImplementation::GifRecording::GifRecording(void) :
	file(nullptr),
	previousFrame(),
	width(0),
	height(0),
	isFirstFrame(true)
{
}

// A recording left open still gets its trailer and its file closed.
qvImplementation::GifRecording::~GifRecording(void)
{
	if (nullptr != file)
	{
		EndGifRecording(*this);
	}
}

bool qvImplementation::BeginGifRecording(GifRecording& recording, const char* filename, uint32_t width, uint32_t height, uint32_t delay)
{
	// GIF sizes are 16-bit fields; WriteWord would cut larger values.
	if (width > 0xFFFF || height > 0xFFFF)
	{
		qv_error("qvExternalError: A GIF recording of %u x %u pixels does not fit the format's 16-bit sizes.", width, height);
		return false;
	}

	recording.file = fopen(filename, "wb");
	if (nullptr == recording.file)
	{
		// A failed open is not reported here; the recording stays closed.
		return false;
	}

	recording.isFirstFrame = true;
	recording.width = width;
	recording.height = height;
	// Zero-filled, though the first frame never compares against it.
	recording.previousFrame.reset(new uint8_t[static_cast<size_t>(width) * height * 4]());

	// Logical screen: the size, then packed byte 0xF0 (global table present, 8-bit colour
	// resolution, size field 0 for two entries), background index 0 and aspect 0, then the
	// two-entry global table as six zero bytes.
	fputs("GIF89a", recording.file);
	WriteWord(recording.file, width);
	WriteWord(recording.file, height);
	fputc(0xF0, recording.file);
	fputc(0, recording.file);
	fputc(0, recording.file);
	for (int byte = 0; byte < 6; ++byte)
	{
		fputc(0, recording.file);
	}

	// Loop block: a sub-block with id 1 and a repeat count of 0, which players take as endless.
	if (0 != delay)
	{
		fputc(0x21, recording.file);
		fputc(0xFF, recording.file);
		fputc(11, recording.file);
		fputs("NETSCAPE2.0", recording.file);
		fputc(3, recording.file);
		fputc(1, recording.file);
		WriteWord(recording.file, 0);
		fputc(0, recording.file);
	}
	return true;
}

bool qvImplementation::AddGifFrame(GifRecording& recording, const uint8_t* image, uint32_t width, uint32_t height, uint32_t delay,
	int bitDepth, bool dither)
{
	if (nullptr == recording.file)
	{
		return false;
	}
	// The previous frame is kept at the recording's size: another size would read and write past it.
	if (width != recording.width || height != recording.height)
	{
		qv_error("qvExternalError: GIF frame of %u x %u pixels added to a recording of %u x %u.", width, height, recording.width,
			recording.height);
		return false;
	}
	if (bitDepth < 1 || bitDepth > 8)
	{
		qv_error("qvExternalError: Expected a GIF bit depth from 1 to 8, got %d.", bitDepth);
		return false;
	}

	// The first frame has nothing to compare against, so all its pixels are coded.
	const uint8_t* previous = (true == recording.isFirstFrame) ? nullptr : recording.previousFrame.get();
	recording.isFirstFrame = false;
	const size_t pixelCount = static_cast<size_t>(width) * height;

	// The table is over a kilobyte, so it lives on the heap.
	std::unique_ptr<GifColorTable> table(new GifColorTable());
	if (true == dither)
	{
		// The dithered path builds its table from every pixel, since dithering alters colours
		// before they are compared with the previous frame.
		BuildColorTable(*table, image, nullptr, pixelCount, bitDepth, true);
		QuantizeDithered(*table, image, previous, recording.previousFrame.get(), width, pixelCount);
	}
	else
	{
		BuildColorTable(*table, image, previous, pixelCount, bitDepth, false);
		Quantize(*table, image, previous, recording.previousFrame.get(), pixelCount);
	}

	// previousFrame now holds this frame as it will display, so it is both what gets coded and
	// what the next frame compares against.
	WriteFrame(recording.file, *table, recording.previousFrame.get(), width, height, delay);
	return true;
}

bool qvImplementation::EndGifRecording(GifRecording& recording)
{
	if (nullptr == recording.file)
	{
		return false;
	}
	// 0x3B is the GIF trailer.
	fputc(0x3B, recording.file);
	fclose(recording.file);
	recording.file = nullptr;
	recording.previousFrame.reset();
	return true;
}
