// WAV files: any bytes, read from memory (the built-in jingle's path) and from a file, give a sound or the
// reader's reports; never a read beyond the bytes or a size taken on trust.

#include "fuzz_support.h"

#include "quorvel/audio/implementation/qvi_audio_data.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	static bool isOpen = false;
	if (false == isOpen)
	{
		qvImplementation::OpenAudioManager();
		isOpen = true;
	}

	const std::string bytes = FuzzSupport::Text(data, size);
	{
		const qvImplementation::AudioData fromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
	}

	const std::string path = FuzzSupport::WorkingDirectory() + "input.wav";
	FuzzSupport::WriteFile(path, bytes);
	{
		const qvImplementation::AudioData fromFile(path, false);
	}
	return 0;
}
