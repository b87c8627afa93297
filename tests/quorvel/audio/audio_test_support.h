#ifndef Skidrift_Tests_AudioTestSupport_h
#define Skidrift_Tests_AudioTestSupport_h

#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "quorvel/core/qv_debug.h"
#include "support/test_support.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace AudioTestSupport
{

	// The sounds and the event table made at build time by our asset generator.
	inline std::string AssetDirectory(void)
	{
		return std::string(SKIDRIFT_BINARY_DIR) + "/test_assets/audio/";
	}

	// Opens the one audio manager for a test and closes it afterwards (each test runs in its own process).
	class ScopedAudioManager
	{
	public:
		ScopedAudioManager(void) { qvImplementation::OpenAudioManager(); }
		~ScopedAudioManager(void) { qvImplementation::CloseAudioManager(); }
		ScopedAudioManager(const ScopedAudioManager&) = delete;
		ScopedAudioManager& operator=(const ScopedAudioManager&) = delete;
	};

	// Sends the log to a file of the test's temporary directory so log lines can be checked.
	class ScopedLogFile
	{
	public:
		explicit ScopedLogFile(const std::string& filepath) :
			mFilepath(filepath) { Quorvel::Core::Debug::OpenLogFile(filepath); }
		~ScopedLogFile(void) { Quorvel::Core::Debug::CloseLogFile(); }
		std::string Contents(void) const { return TestSupport::ReadWholeFile(mFilepath); }

	private:
		std::string mFilepath;
	};

	// OpenAL plays in real time: waits (stepping the audio update every few milliseconds) until the condition
	// holds or the time limit passes. Returns whether the condition held.
	inline bool StepAudioUntil(const std::function<bool(void)>& condition, double timeLimitSeconds)
	{
		const std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() +
			std::chrono::microseconds(static_cast<int64_t>(timeLimitSeconds * 1e6));
		while (false == condition())
		{
			if (std::chrono::steady_clock::now() > deadline)
			{
				return false;
			}
			qvImplementation::UpdateAudioManager();
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		return true;
	}

	inline void Put32(std::string& bytes, uint32_t value)
	{
		for (int shift = 0; shift < 32; shift += 8)
		{
			bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
		}
	}

	inline void Put16(std::string& bytes, uint16_t value)
	{
		bytes.push_back(static_cast<char>(value & 0xFF));
		bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
	}

	inline std::string Chunk(const std::string& id, uint32_t declaredSize, const std::string& body)
	{
		std::string bytes = id;
		Put32(bytes, declaredSize);
		return bytes + body;
	}

	inline std::string FormatBody(uint16_t channels, uint32_t frequency, uint16_t bitsPerSample, size_t bodySize = 16)
	{
		std::string body;
		Put16(body, 1);
		Put16(body, channels);
		Put32(body, frequency);
		Put32(body, frequency * channels * bitsPerSample / 8);
		Put16(body, static_cast<uint16_t>(channels * bitsPerSample / 8));
		Put16(body, bitsPerSample);
		body.resize(bodySize, '\0');
		return body;
	}

	// The RIFF header around the given chunks (its size field is not read).
	inline std::string WaveFile(const std::string& chunks)
	{
		std::string bytes = "RIFF";
		Put32(bytes, static_cast<uint32_t>(4 + chunks.size()));
		return bytes + "WAVE" + chunks;
	}

} //namespace AudioTestSupport

#endif /* Skidrift_Tests_AudioTestSupport_h */
