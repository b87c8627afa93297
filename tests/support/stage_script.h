#ifndef Skidrift_StageScript_h
#define Skidrift_StageScript_h

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace TestSupport
{

	// One stage of a scripted run of a real application: `start` runs in the stage's first frame, `arrived` is
	// polled every frame until it holds (events cross the X server asynchronously), then `check` runs in that
	// same frame. Any of the three may be empty.
	struct Stage
	{
		std::string name;
		std::function<void(void)> start;
		std::function<bool(void)> arrived;
		std::function<void(void)> check;
	};

	// The stages, run one frame at a time from the application's update. No stage is left to luck: a stage that
	// sees nothing within the frame limit fails the test and ends the script.
	class StageScript
	{
	public:
		explicit StageScript(int frameLimit) :
			mFrameLimit(frameLimit) {}

		void Add(const Stage& stage) { mStages.push_back(stage); }
		bool IsComplete(void) const { return mStageIndex == mStages.size(); }

		// False in the frame a stage ran out of frames (the script is then complete).
		bool RunFrame(void)
		{
			if (true == IsComplete())
			{
				return true;
			}
			Stage& stage = mStages[mStageIndex];
			if (0 == mFramesInStage && stage.start)
			{
				stage.start();
			}
			++mFramesInStage;
			if (!stage.arrived || stage.arrived())
			{
				if (stage.check)
				{
					stage.check();
				}
				++mStageIndex;
				mFramesInStage = 0;
			}
			else if (mFramesInStage > mFrameLimit)
			{
				ADD_FAILURE() << "stage \"" << stage.name << "\" saw nothing in " << mFrameLimit << " frames";
				mStageIndex = mStages.size();
				return false;
			}
			return true;
		}

	private:
		const int mFrameLimit;
		std::vector<Stage> mStages;
		size_t mStageIndex = 0;
		int mFramesInStage = 0;
	};

} //namespace TestSupport

#endif /* Skidrift_StageScript_h */
