/*
 * Builds section animations from parts or from an ANMa text file, and plays them on a mesh one key
 * frame at a time. The loader checks every count against the text size before allocating, then
 * hands the parsed vectors to CreateAnimationData. The player writes the transforms of one key to
 * the mesh's sections and moves through the keys as Update is called.
 */
#include "pyl/pyl_animation.h"
#include "pyl/pyl_mesh.h"

#include "quorvel/core/qv_error.h"

#include <fstream>
#include <iterator>
#include <sstream>

Pyrelith::AnimationData::AnimationData(void) :
	mKeyTimes(),
	mSectionNames(),
	mTransforms()
{
}

Pyrelith::AnimationData* Pyrelith::CreateAnimationData(const std::vector<float>& keyTimes,
	const std::vector<std::string>& sectionNames, const std::vector<Quorvel::Math::Matrix4>& transforms)
{
	// Copies the vectors as given. The accessors assume that transforms holds keys × sections
	// entries, and this function does not check that.
	AnimationData* data = new AnimationData();
	data->mKeyTimes = keyTimes;
	data->mSectionNames = sectionNames;
	data->mTransforms = transforms;
	return data;
}

void Pyrelith::DeleteAnimationData(AnimationData* data)
{
	delete data;
}

Pyrelith::AnimationData* Pyrelith::LoadAnimationFromFile(const std::string& filepath)
{
	std::ifstream file(filepath);
	if (false == file.is_open())
	{
		return nullptr;
	}

	// The whole file is read first so that its size can bound every count below.
	const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	std::istringstream input(text);

	std::string magic;
	unsigned long long version = 0;
	if (false == static_cast<bool>(input >> magic >> version) || "ANMa" != magic || 0 == version)
	{
		return nullptr;
	}

	// Every token takes at least one character and one separator, so no count may exceed half the text: a
	// count beyond that cannot be met and is refused before anything is allocated.
	const unsigned long long tokenLimit = text.size() / 2 + 1;

	// Example: a 100-character text gives a limit of 51, so a section count of 60 is refused.
	unsigned long long sectionCount = 0;
	if (false == static_cast<bool>(input >> sectionCount) || sectionCount > tokenLimit)
	{
		return nullptr;
	}
	std::vector<std::string> sectionNames(static_cast<size_t>(sectionCount));
	for (std::string& name : sectionNames)
	{
		if (false == static_cast<bool>(input >> name))
		{
			return nullptr;
		}
	}

	unsigned long long keyCount = 0;
	if (false == static_cast<bool>(input >> keyCount) || keyCount > tokenLimit)
	{
		return nullptr;
	}
	std::vector<float> keyTimes(static_cast<size_t>(keyCount));
	for (float& keyTime : keyTimes)
	{
		if (false == static_cast<bool>(input >> keyTime))
		{
			return nullptr;
		}
	}

	// Each transform needs 16 numbers, so at most a sixteenth of the limit can fit. For example,
	// 10 keys of 3 sections need a limit of 480, which takes a text of at least 958 characters.
	// With no sections or no keys the product is 0 and no transform is read.
	if (0 != sectionCount && keyCount * sectionCount > tokenLimit / 16)
	{
		return nullptr;
	}
	std::vector<Quorvel::Math::Matrix4> transforms(static_cast<size_t>(keyCount * sectionCount));
	for (Quorvel::Math::Matrix4& transform : transforms)
	{
		for (size_t element = 0; element < 16; ++element)
		{
			if (false == static_cast<bool>(input >> transform[element]))
			{
				return nullptr;
			}
		}
	}

	// Anything after the last transform is not read.
	return CreateAnimationData(keyTimes, sectionNames, transforms);
}

Pyrelith::AnimationPlayer::AnimationPlayer(AnimationData& animation, Mesh& mesh) :
	mAnimation(animation),
	mMesh(mesh),
	mCurrentTime(0.0f),
	mCurrentKeyFrame(0)
{
}

void Pyrelith::AnimationPlayer::ApplyKeyFrame(size_t key)
{
	// Sections the mesh does not have are skipped: an animation made for another mesh must not write past it.
	const size_t meshSections = mMesh.GetSectionCount();
	for (size_t section = 0; section < mAnimation.GetSectionCount() && section < meshSections; ++section)
	{
		mMesh.SetSectionTransform(section, mAnimation.GetSectionTransform(key, section));
	}
}

void Pyrelith::AnimationPlayer::SetKeyFrame(const size_t& key)
{
	// An out-of-range key is reported and leaves the current key, the time and the mesh unchanged.
	if (key >= mAnimation.GetKeyFrameCount())
	{
		qv_error("pylError: The key frame %d is beyond the animation's %d key frames.", static_cast<int>(key),
			static_cast<int>(mAnimation.GetKeyFrameCount()));
		return;
	}
	mCurrentKeyFrame = key;
	mCurrentTime = mAnimation.GetKeyFrameTime(key);
	ApplyKeyFrame(key);
}

void Pyrelith::AnimationPlayer::Update(float deltaTime)
{
	const size_t keyCount = mAnimation.GetKeyFrameCount();
	if (0 == keyCount)
	{
		// Nothing to play.
		return;
	}

	// At the last key, or with a single key, play wraps to key 0 without spending deltaTime; a
	// one-key animation reapplies key 0 on every update.
	if (mCurrentKeyFrame + 1 >= keyCount)
	{
		mCurrentTime = mAnimation.GetKeyFrameTime(0);
		mCurrentKeyFrame = 0;
		ApplyKeyFrame(0);
		return;
	}

	mCurrentTime += deltaTime;
	if (false == (mCurrentTime > mAnimation.GetKeyFrameTime(mCurrentKeyFrame + 1)))
	{
		qv_error("pylError: The change to Mesh handling broke this.");
		return;
	}

	++mCurrentKeyFrame;
	if (mCurrentKeyFrame + 1 < keyCount)
	{
		qv_error("pylError: The change to Mesh handling broke this.");
		return;
	}

	// The time snaps to the reached key's own time, so any overshoot of deltaTime is dropped.
	mCurrentTime = mAnimation.GetKeyFrameTime(mCurrentKeyFrame);
	ApplyKeyFrame(mCurrentKeyFrame);
}
