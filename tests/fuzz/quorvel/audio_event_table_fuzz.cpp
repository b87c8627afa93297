// Audio event tables: any text loads as a table (then unloaded) or is refused with the loader's reports.
// The files it names are looked up in the working directory, which holds "beep.wav" and "tone.ogg" (also in a
// folder "sounds"); a table naming a path with a directory separator anywhere is skipped.

#include "fuzz_support.h"

#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "quorvel/core/qv_json_parser.h"

#include <cstdint>
#include <exception>

#include <sys/stat.h>

namespace
{
	void Put(std::string& bytes, uint32_t value, int byteCount)
	{
		for (int byte = 0; byte < byteCount; ++byte)
		{
			bytes.push_back(static_cast<char>((value >> (8 * byte)) & 0xFF));
		}
	}

	void PrepareSounds(void)
	{
		static bool isPrepared = false;
		if (true == isPrepared)
		{
			return;
		}
		isPrepared = true;
		qvImplementation::OpenAudioManager();

		std::string beep = "RIFF";
		Put(beep, 36 + 800, 4);
		beep += "WAVEfmt ";
		Put(beep, 16, 4);
		Put(beep, 1, 2);
		Put(beep, 1, 2);
		Put(beep, 22050, 4);
		Put(beep, 44100, 4);
		Put(beep, 2, 2);
		Put(beep, 16, 2);
		beep += "data";
		Put(beep, 800, 4);
		for (uint32_t sample = 0; sample < 400; ++sample)
		{
			Put(beep, (sample % 50 < 25) ? 8000 : 0x10000 - 8000, 2);
		}
		const std::string tone = FuzzSupport::ReadFile(std::string(SKIDRIFT_SOURCE_DIR) + "/tests/fuzz/fixtures/tone.ogg");

		mkdir("sounds", 0755);
		for (const std::string& directory : { std::string(), std::string("sounds/") })
		{
			FuzzSupport::WriteFile(directory + "beep.wav", beep);
			FuzzSupport::WriteFile(directory + "tone.ogg", tone);
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	PrepareSounds();

	// Every file name and the root path are texts of the table: written out, none may hold a separator.
	const auto isConfined = [](const Quorvel::Core::DynamicStructure& table) {
		return FuzzSupport::IsConfinedName(Quorvel::Core::ToJsonString(table, false));
	};
	if (false == FuzzSupport::WriteJsonInput("table.json", FuzzSupport::Text(data, size), isConfined))
	{
		return 0;
	}
	try
	{
		if (true == Quorvel::Audio::theAudioManager.LoadEventTable("fuzzed", "table.json"))
		{
			Quorvel::Audio::theAudioManager.UnloadEventTable("fuzzed");
		}
	}
	catch (const std::exception&)
	{
	}
	return 0;
}
