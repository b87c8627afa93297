// Recorded-controller files: any bytes either load as a whole recording (version 1, a count the bytes hold) that
// replays frame for frame and saves back to the same bytes, or fail and leave the playback as it was.

#include "fuzz_support.h"

#include "gridwell/recorded_controller.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
	[[noreturn]] void Fail(const char* what) { FuzzSupport::Fail("recorded controller", what); }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	const std::string input = FuzzSupport::WorkingDirectory() + "input.rcd";
	const std::string bytes = FuzzSupport::Text(data, size);
	FuzzSupport::WriteFile(input, bytes);

	Gridwell::Controllers::RecordedController controller;
	const bool isLoaded = controller.LoadRecording(input);
	const size_t keyFrames = controller.GetPlaybackKeyFrames().size();
	if (false == isLoaded)
	{
		if (0 != keyFrames)
		{
			Fail("a failed load changed the playback");
		}
		return 0;
	}

	if (bytes.size() < 5 || 1 != data[0] || 5 + keyFrames * 10 > bytes.size())
	{
		Fail("more was loaded than the file holds");
	}

	// Records whatever the replay gives, to save it again.
	Gridwell::Controllers::RecordedController copy;
	while (false == controller.IsPlaybackFinished())
	{
		controller.UpdateController();
		copy.RecordFrame(controller);
	}
	controller.UpdateController();
	if (32767 != controller.GetSteeringValue() || 0 != controller.GetButtons())
	{
		Fail("a finished playback is not at rest");
	}

	if (0 != keyFrames)
	{
		const std::string output = FuzzSupport::WorkingDirectory() + "output.rcd";
		if (false == copy.SaveRecording(output))
		{
			Fail("a replayed recording did not save");
		}
		if (FuzzSupport::ReadFile(output) != bytes.substr(0, 5 + keyFrames * 10))
		{
			Fail("the replayed recording saved different bytes");
		}
	}
	return 0;
}
