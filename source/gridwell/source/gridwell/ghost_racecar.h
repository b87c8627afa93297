#ifndef Gridwell_GhostRacecar_h
#define Gridwell_GhostRacecar_h

#include "pyl/pyl_graphic.h"
#include "quorvel/math/qv_matrix.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Gridwell
{
	class RacecarInterface;

	// A translucent car replaying a recorded run: it records the car's transform every interval of fixed steps,
	// writes and reads the key frames as a ghost file (u32 count, then the 18-byte key frames), and places itself
	// step by step between the loaded key frames. No physics, no collision.
	class GhostRacecar
	{
	public:
#pragma pack(push, 1)
		struct KeyFrame
		{
			float mX;
			float mY;
			float mZ;
			int16_t mHeading; //about Y, as a fraction of a full turn times 32767.
			int16_t mAttitude; //about Z.
			int16_t mBank; //about X.
		};
#pragma pack(pop)
		static_assert(sizeof(KeyFrame) == 18, "A ghost key frame is stored as 18 bytes.");

		// Ghost files come from other players too: a count beyond this is not loaded (an hour at 25 key frames
		// a second).
		static const uint32_t kMaximumKeyFrames = 90000;

		GhostRacecar(const std::string& meshPath, uint32_t framesBetweenKeys);
		~GhostRacecar(void);
		GhostRacecar(const GhostRacecar&) = delete;
		GhostRacecar& operator=(const GhostRacecar&) = delete;

		void StartRecording(void);
		void RecordFrame(const Quorvel::Math::Matrix4& transform);
		void RecordFrame(const RacecarInterface& racecar);
		bool SaveGhost(const std::string& path) const;
		bool LoadGhost(const std::string& path);
		// Reads a ghost file's bytes; false (and an empty playback) when they are not a whole ghost.
		bool LoadGhostFromMemory(const uint8_t* data, size_t size);

		void RestartPlayback(void);
		void ClearPlayback(void);
		void UpdatePlayback(void);
		void SetVisible(bool shown) { mIsShown = shown; }
		bool IsVisible(void) const { return mIsShown; }
		void Update(float deltaTime) { (void)deltaTime; }

		const std::vector<KeyFrame>& GetRecordedKeyFrames(void) const { return mRecordedKeyFrames; }
		const std::vector<KeyFrame>& GetPlaybackKeyFrames(void) const { return mPlaybackKeyFrames; }
		const Pyrelith::Graphic& GetGraphic(void) const { return mGraphic; }

		static KeyFrame KeyFrameFromTransform(const Quorvel::Math::Matrix4& transform);
		static Quorvel::Math::Matrix4 TransformFromKeyFrame(const KeyFrame& keyFrame);
		static Quorvel::Math::Matrix4 InterpolateKeyFrames(const KeyFrame& from, const KeyFrame& to, float amount);

	private:
		void Place(const Quorvel::Math::Matrix4& transform);
		void EmptyPlayback(void);

		Pyrelith::Graphic mGraphic;
		std::vector<KeyFrame> mRecordedKeyFrames;
		std::vector<KeyFrame> mPlaybackKeyFrames;
		uint64_t mPlaybackIndex;
		uint32_t mRecordCountdown;
		uint32_t mPlaybackCountdown;
		uint32_t mInterval;
		bool mIsShown;
	};

} //namespace Gridwell

#endif /* Gridwell_GhostRacecar_h */
