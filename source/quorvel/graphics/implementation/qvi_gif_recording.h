#ifndef Quorvel_GifRecording_h
#define Quorvel_GifRecording_h

#include <cstdint>
#include <cstdio>
#include <memory>

namespace qvImplementation
{

	// One animated GIF file being written, frame by frame. Each frame gets its own colour table; a pixel that
	// shows the same colour as in the frame before is written transparent, so a frame paints only what
	// changed.
	struct GifRecording
	{
		GifRecording(void);
		~GifRecording(void);
		GifRecording(const GifRecording&) = delete;
		GifRecording& operator=(const GifRecording&) = delete;

		FILE* file; //owned while open; null otherwise.
		// The last frame as written: red, green and blue as displayed, then the colour-table index.
		std::unique_ptr<uint8_t[]> previousFrame;
		uint32_t width;
		uint32_t height;
		bool isFirstFrame;
	};

	// One frame's colour table and the k-d tree that finds the nearest entry. Entry 0 is the transparent
	// entry and always black. Tree nodes count from 1; node n has children 2n and 2n + 1, and a node
	// m >= 2^bitDepth is the leaf of entry m - 2^bitDepth.
	struct GifColorTable
	{
		int bitDepth;
		uint8_t red[256];
		uint8_t green[256];
		uint8_t blue[256];
		uint8_t splitComponent[256];
		uint8_t splitValue[256];
	};

	// Opens the file and writes the header; a delay other than 0 (hundredths of a second) makes the file
	// loop for ever. False when the file cannot be opened or the size does not fit the format's 16 bits.
	bool BeginGifRecording(GifRecording& recording, const char* filename, uint32_t width, uint32_t height, uint32_t delay);

	// image: width x height pixels of red, green, blue, alpha (alpha ignored), top row first. Every frame has
	// the size given to BeginGifRecording; bitDepth is 1 to 8. False when the recording is not open or the
	// frame does not fit it.
	bool AddGifFrame(GifRecording& recording, const uint8_t* image, uint32_t width, uint32_t height, uint32_t delay,
		int bitDepth, bool dither);

	// Writes the trailer and closes the file; false when the recording is not open.
	bool EndGifRecording(GifRecording& recording);

} //namespace qvImplementation

#endif /* Quorvel_GifRecording_h */
