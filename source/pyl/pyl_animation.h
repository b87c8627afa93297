#ifndef Pyrelith_Animation_h
#define Pyrelith_Animation_h

#include "quorvel/math/qv_matrix.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Pyrelith
{

	class Mesh;

	// Key frames of a section animation: for every key one transform per section, key-frame major (section s
	// at key k is element k x sections + s).
	class AnimationData
	{
	public:
		AnimationData(void);

		// No range checks: callers stay inside the counts.
		size_t GetKeyFrameCount(void) const { return mKeyTimes.size(); }
		float GetKeyFrameTime(const size_t& key) const { return mKeyTimes[key]; }
		size_t GetSectionCount(void) const { return mSectionNames.size(); }
		const std::string& GetSectionName(const size_t& section) const { return mSectionNames[section]; }
		const Quorvel::Math::Matrix4& GetSectionTransform(const size_t& key, const size_t& section) const
		{
			return mTransforms[key * mSectionNames.size() + section];
		}

	private:
		friend AnimationData* CreateAnimationData(const std::vector<float>& keyTimes,
			const std::vector<std::string>& sectionNames, const std::vector<Quorvel::Math::Matrix4>& transforms);

		std::vector<float> mKeyTimes; //seconds, in file order.
		std::vector<std::string> mSectionNames;
		std::vector<Quorvel::Math::Matrix4> mTransforms;
	};

	// The caller owns the new record and frees it with DeleteAnimationData.
	AnimationData* CreateAnimationData(const std::vector<float>& keyTimes, const std::vector<std::string>& sectionNames,
		const std::vector<Quorvel::Math::Matrix4>& transforms);
	void DeleteAnimationData(AnimationData* data);

	// An "ANMa" text file: the magic word, a version (not 0), the section count and names, the key count and
	// times, then 16 numbers per section per key. Null when the file does not open or is not a whole animation
	// (wrong magic, version 0, a count beyond what the file holds, a malformed number); the caller owns the
	// record otherwise.
	AnimationData* LoadAnimationFromFile(const std::string& filepath);

	// Jumps a mesh's sections to key frames of an animation; sections are matched by index. Blending between
	// keys is not available: an update that falls between two keys reports.
	class AnimationPlayer
	{
	public:
		// Neither is owned; both must outlive the player.
		AnimationPlayer(AnimationData& animation, Mesh& mesh);

		size_t GetKeyFrameCount(void) const { return mAnimation.GetKeyFrameCount(); }
		size_t GetCurrentKeyFrame(void) const { return mCurrentKeyFrame; }
		float GetCurrentTime(void) const { return mCurrentTime; }

		void SetKeyFrame(const size_t& key);
		void Update(float deltaTime);

	private:
		void ApplyKeyFrame(size_t key);

		AnimationData& mAnimation;
		Mesh& mMesh;
		float mCurrentTime;
		size_t mCurrentKeyFrame;
	};

} //namespace Pyrelith

#endif /* Pyrelith_Animation_h */
