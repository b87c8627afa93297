// Ogg Vorbis files: any bytes load buffered (decoded whole) and streamed (header only), and the stream plays
// through a player whose loop points come from the input's size: both of its buffers are filled, then taken
// back and refilled a few times, which decodes, loops and seeks. A malformed file is a reported load failure;
// never a crash, a hang or an allocation its header sizes.

#include "fuzz_support.h"

#include "quorvel/audio/implementation/qvi_audio_data.h"
#include "quorvel/audio/implementation/qvi_audio_player.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"

#include <AL/al.h>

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

	const std::string path = FuzzSupport::WorkingDirectory() + "input.ogg";
	FuzzSupport::WriteFile(path, FuzzSupport::Text(data, size));
	{
		const qvImplementation::AudioData buffered(path, false);
	}

	const std::shared_ptr<qvImplementation::AudioData> streamed = std::make_shared<qvImplementation::AudioData>(path, true);
	const std::shared_ptr<qvImplementation::AudioPlayer> player = std::make_shared<qvImplementation::AudioPlayer>(1);
	const unsigned int loopStart = static_cast<unsigned int>((size * 7) % 30000);
	player->SetLoopPoints(loopStart, loopStart + static_cast<unsigned int>(size % 50000));
	player->PlayAudio(streamed, 0 != size % 3);
	for (int refill = 0; refill < 3; ++refill)
	{
		// A stopped source has played every queued buffer: the update takes them back and refills them.
		alSourceStop(player->GetSource());
		player->Update();
	}
	player->Stop();
	alGetError();
	return 0;
}
