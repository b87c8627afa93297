#ifndef Gridwell_RecordedController_h
#define Gridwell_RecordedController_h

#include "gridwell/racecar_controller_interface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Gridwell
{
	namespace Controllers
	{

		// The controller state of one fixed step, as stored in a recording file (little-endian, no padding).
#pragma pack(push, 1)
		struct RecordedKeyFrame
		{
			uint32_t mButtons; //bit i = button i down.
			uint16_t mSteering; //0 full left, 65535 full right, 32767 rest.
			uint8_t mThrottle;
			uint8_t mBrake;
			uint8_t mChannel2;
			uint8_t mChannel3;
		};
#pragma pack(pop)
		static_assert(sizeof(RecordedKeyFrame) == 10, "a recorded key frame is 10 bytes in its file");

		// Records any controller step by step and replays recordings as a controller of its own, so a run can be
		// reproduced input for input. Recording and playback are independent. A recording file is a version byte
		// (1), a u32 key-frame count and the key frames, oldest first.
		class RecordedController : public RacecarControllerInterface
		{
		public:
			RecordedController(void);
			explicit RecordedController(const std::string& path);
			virtual ~RecordedController(void);

			void RecordFrame(const RacecarControllerInterface& controller);
			void ClearRecording(void);
			void ClearPlayback(void);
			void RestartPlayback(void) { mPlaybackIndex = 0; }
			bool IsPlaybackFinished(void) const { return mPlaybackIndex >= mPlaybackKeyFrames.size(); }

			const std::vector<RecordedKeyFrame>& GetRecordedKeyFrames(void) const { return mRecordedKeyFrames; }
			const std::vector<RecordedKeyFrame>& GetPlaybackKeyFrames(void) const { return mPlaybackKeyFrames; }

			// The target is replaced only by a complete file: written beside it, checked, then renamed.
			bool SaveRecording(const std::string& path) const;
			// A file that is not a whole recording (wrong version, a count beyond its bytes) leaves the playback
			// as it was.
			bool LoadRecording(const std::string& path);

		protected:
			virtual void OnUpdate(void) override;

		private:
			std::vector<RecordedKeyFrame> mRecordedKeyFrames;
			std::vector<RecordedKeyFrame> mPlaybackKeyFrames;
			uint64_t mPlaybackIndex; //the next key frame to apply.
		};

	} //namespace Controllers
} //namespace Gridwell

#endif /* Gridwell_RecordedController_h */
