/*
 * Records a car's pose as compact key frames at a fixed interval of steps, saves and loads them as
 * a binary ghost from a file or from memory, and replays them by moving a mesh. Each key frame
 * keeps the position as three floats and the rotation as heading, attitude and bank angles stored
 * in int16; conversions go through quaternions both ways. RecordFrame and UpdatePlayback each run
 * their own countdown reloaded from mInterval, so each must be called once per fixed step to stay
 * in time. Every load empties playback first, so a failed load leaves a hidden ghost with no
 * frames.
 */
#include "gridwell/ghost_racecar.h"

#include "gridwell/racecar_interface.h"
#include "pyl/pyl_material.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_file_replace.h"
#include "quorvel/math/qv_math.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace
{
	struct Quaternion
	{
		float x;
		float y;
		float z;
		float w;
	};

	const float kFullTurn = Quorvel::Math::TwoPi;
	// Steps per full turn in either sign: half a turn (pi) stores as trunc(0.5 * 32767) = 16383.
	const float kAngleSteps = 32767.0f;
	// A quaternion no longer than this is treated as no rotation rather than divided by almost
	// zero.
	const float kShortestQuaternion = 0.00001f;
	// Ghosts are saved often within a race; keep key frames for a long run without growing in the fixed step.
	const size_t kRecordReserve = 30000;

	// Truncates toward zero; pi/2 gives 0.25 * 32767 = 8191.75, stored as 8191. The angles passed
	// in come from atan2 or asin, so they lie within [-pi, pi] and the result stays within
	// [-16383, 16383].
	int16_t StoreAngle(float angle)
	{
		return static_cast<int16_t>(std::trunc(angle / kFullTurn * kAngleSteps));
	}

	// Inverse of StoreAngle: 8191 reads back as about 1.57066 rad against pi/2 = 1.57080, an error
	// under one step of about 0.00019 rad.
	float ReadAngle(int16_t stored)
	{
		return static_cast<float>(stored) / kAngleSteps * kFullTurn;
	}

	// isIdentity reports the fallback; with no usable length the result is the identity (0, 0, 0,
	// 1).
	Quaternion Normalised(const Quaternion& q, bool& isIdentity)
	{
		const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
		isIdentity = (length <= kShortestQuaternion);
		if (true == isIdentity)
		{
			return Quaternion{ 0.0f, 0.0f, 0.0f, 1.0f };
		}
		return Quaternion{ q.x / length, q.y / length, q.z / length, q.w / length };
	}

	// Rebuilds the rotation from the three stored angles, halved as the quaternion formulas need,
	// and normalises it to remove rounding drift.
	Quaternion QuaternionFromKeyFrame(const Gridwell::GhostRacecar::KeyFrame& keyFrame)
	{
		const float h = ReadAngle(keyFrame.mHeading) * 0.5f;
		const float a = ReadAngle(keyFrame.mAttitude) * 0.5f;
		const float b = ReadAngle(keyFrame.mBank) * 0.5f;
		const float c1 = std::cos(h);
		const float s1 = std::sin(h);
		const float c2 = std::cos(a);
		const float s2 = std::sin(a);
		const float c3 = std::cos(b);
		const float s3 = std::sin(b);
		const Quaternion q = { s1 * s2 * c3 + c1 * c2 * s3, s1 * c2 * c3 + c1 * s2 * s3, c1 * s2 * c3 - s1 * c2 * s3,
			c1 * c2 * c3 - s1 * s2 * s3 };
		bool isIdentity = false;
		return Normalised(q, isIdentity);
	}

	// Rotation in the upper 3x3 and position in the last row. KeyFrameFromTransform reads the same
	// layout: for a quaternion with w > 0, m(1,2) - m(2,1) = 4xw and s = 0.25 / w, giving x back.
	Quorvel::Math::Matrix4 TransformFromQuaternion(const Quaternion& q, float x, float y, float z)
	{
		return Quorvel::Math::Matrix4(
			1.0f - 2.0f * (q.y * q.y + q.z * q.z), 2.0f * (q.x * q.y + q.z * q.w), 2.0f * (q.x * q.z - q.y * q.w), 0.0f,
			2.0f * (q.x * q.y - q.z * q.w), 1.0f - 2.0f * (q.x * q.x + q.z * q.z), 2.0f * (q.y * q.z + q.x * q.w), 0.0f,
			2.0f * (q.x * q.z + q.y * q.w), 2.0f * (q.y * q.z - q.x * q.w), 1.0f - 2.0f * (q.x * q.x + q.y * q.y), 0.0f,
			x, y, z, 1.0f);
	}
}

// mInterval is one more than the frames skipped: 0 stores every step, 3 stores every fourth.
Gridwell::GhostRacecar::GhostRacecar(const std::string& meshPath, uint32_t framesBetweenKeys) :
	mGraphic(),
	mRecordedKeyFrames(),
	mPlaybackKeyFrames(),
	mPlaybackIndex(0),
	mRecordCountdown(0),
	mPlaybackCountdown(0),
	mInterval(framesBetweenKeys + 1),
	mIsShown(true)
{
	mGraphic.SetMesh(meshPath);
	const Pyrelith::Material material(Quorvel::Graphics::Color(64.0f / 255.0f, 1.0f, 1.0f, 1.0f), Quorvel::Graphics::TextureHandle());
	mGraphic.SetMaterial(Pyrelith::AddOrReplaceMaterial("ghost_material", material));
	mRecordedKeyFrames.reserve(kRecordReserve);
}

Gridwell::GhostRacecar::~GhostRacecar(void)
{
}

// A zero countdown makes the very next RecordFrame store a key frame.
void Gridwell::GhostRacecar::StartRecording(void)
{
	mRecordedKeyFrames.clear();
	mRecordCountdown = 0;
}

// The countdown is reloaded and then decremented in the same call. With mInterval 3: call 1 stores
// and leaves 2, calls 2 and 3 count down to 0, and call 4 stores again.
void Gridwell::GhostRacecar::RecordFrame(const Quorvel::Math::Matrix4& transform)
{
	if (0 == mRecordCountdown)
	{
		mRecordedKeyFrames.push_back(KeyFrameFromTransform(transform));
		mRecordCountdown = mInterval;
	}
	--mRecordCountdown;
}

void Gridwell::GhostRacecar::RecordFrame(const RacecarInterface& racecar)
{
	RecordFrame(racecar.GetTransform());
}

// Writes the count's native uint32 bytes, then the packed key frames exactly as they sit in
// memory, so the file has this machine's byte order. Two key frames give 4 + 2 * 18 = 40 bytes. An
// empty recording is refused and nothing is written.
bool Gridwell::GhostRacecar::SaveGhost(const std::string& path) const
{
	if (true == mRecordedKeyFrames.empty())
	{
		Quorvel::Core::Debug::Log("Failed to save file: \"%s\"\n\tbecause: \"There is no recorded data.\"", path.c_str());
		return false;
	}

	const uint32_t count = static_cast<uint32_t>(mRecordedKeyFrames.size());
	std::string contents(sizeof(count) + count * sizeof(KeyFrame), '\0');
	std::memcpy(&contents[0], &count, sizeof(count));
	std::memcpy(&contents[sizeof(count)], mRecordedKeyFrames.data(), count * sizeof(KeyFrame));

	// Cleared so that only an error raised during the replace is reported.
	errno = 0;
	const Quorvel::Core::FileReplaceResult result = Quorvel::Core::ReplaceFileContents(path, contents);
	if (Quorvel::Core::FileReplaceResult::Replaced != result)
	{
		// When the replace failed without setting errno, EIO gives the log a general message.
		const int error = (0 == errno) ? EIO : errno;
		Quorvel::Core::Debug::Log("Failed to save file: \"%s\"\n\tbecause: \"%s\"\n", path.c_str(), std::strerror(error));
		return false;
	}
	Quorvel::Core::Debug::Log("Saved Ghost: \"%s\"\n\tkeyFrames: %d\n", path.c_str(), static_cast<int>(count));
	return true;
}

// Accepts a file only when the count can be read, is at most kMaximumKeyFrames, and count * 18
// fits in the bytes after it; any trailing bytes are ignored. A 40-byte file with count 2 passes
// (36 <= 36); with count 3 it fails (54 > 36).
bool Gridwell::GhostRacecar::LoadGhost(const std::string& path)
{
	// Emptied first so that every failure path below leaves a hidden, empty playback.
	EmptyPlayback();
	std::ifstream file(path, std::ios::binary);
	if (false == file.is_open())
	{
		Quorvel::Core::Debug::Log("Failed to load file: \"%s\"\n\tbecause: \"%s\"\n", path.c_str(), std::strerror(errno));
		return false;
	}

	// The count is checked against the cap and the bytes that follow before anything is sized from it.
	file.seekg(0, std::ios::end);
	const std::streamoff length = file.tellg();
	file.seekg(0, std::ios::beg);
	uint32_t count = 0;
	const bool isCountRead = (length >= static_cast<std::streamoff>(sizeof(count))) &&
		static_cast<bool>(file.read(reinterpret_cast<char*>(&count), sizeof(count)));
	const bool isWhole = (true == isCountRead) && count <= kMaximumKeyFrames &&
		static_cast<std::streamoff>(count) * static_cast<std::streamoff>(sizeof(KeyFrame)) <= length - static_cast<std::streamoff>(sizeof(count));
	if (true == isWhole)
	{
		mPlaybackKeyFrames.resize(count);
	}
	// The playback is emptied again because resize may already have run. A whole file whose count
	// is 0 skips the read and loads as an empty playback that returns true.
	if (false == isWhole || (0 != count && false == static_cast<bool>(file.read(reinterpret_cast<char*>(mPlaybackKeyFrames.data()), static_cast<std::streamsize>(count * sizeof(KeyFrame))))))
	{
		EmptyPlayback();
		Quorvel::Core::Debug::Log("Failed to load file: \"%s\"\n\tbecause: \"%s\"\n", path.c_str(), "The file is not a whole ghost.");
		return false;
	}
	Quorvel::Core::Debug::Log("Loaded Ghost: \"%s\"\n\tkeyFrames: %d\n", path.c_str(), static_cast<int>(mPlaybackKeyFrames.size()));
	return true;
}

// Same format and checks as LoadGhost, without logging; null data or fewer than four bytes give
// false.
bool Gridwell::GhostRacecar::LoadGhostFromMemory(const uint8_t* data, size_t size)
{
	EmptyPlayback();
	uint32_t count = 0;
	if (nullptr == data || size < sizeof(count))
	{
		return false;
	}
	std::memcpy(&count, data, sizeof(count));
	// size is at least sizeof(count) here, so this cannot wrap. size 22 with count 1 leaves 18,
	// exactly one key frame.
	const size_t remaining = size - sizeof(count);
	// Never trust the count: it must fit the cap and the bytes that follow.
	if (count > kMaximumKeyFrames || static_cast<size_t>(count) * sizeof(KeyFrame) > remaining)
	{
		return false;
	}
	mPlaybackKeyFrames.resize(count);
	if (0 != count)
	{
		std::memcpy(mPlaybackKeyFrames.data(), data + sizeof(count), count * sizeof(KeyFrame));
	}
	return true;
}

// Also hides the mesh until a key frame is placed again.
void Gridwell::GhostRacecar::EmptyPlayback(void)
{
	mPlaybackKeyFrames.clear();
	mPlaybackIndex = 0;
	mPlaybackCountdown = 0;
	mGraphic.SetVisible(false);
}

// Keeps the loaded key frames but rewinds, so the next UpdatePlayback places frame 0 at once.
void Gridwell::GhostRacecar::RestartPlayback(void)
{
	mPlaybackIndex = 0;
	mPlaybackCountdown = 0;
	mGraphic.SetVisible(false);
}

void Gridwell::GhostRacecar::ClearPlayback(void)
{
	EmptyPlayback();
}

// When the countdown reaches 0, places the key frame at mPlaybackIndex exactly, advances past it
// and reloads the countdown. Between those steps it blends from the previous key frame toward that
// one by the share of the interval gone. With mInterval 4, the steps after a placement use amounts
// 0.25, 0.5 and 0.75. Once every frame is placed, the ghost stays at its last pose.
void Gridwell::GhostRacecar::UpdatePlayback(void)
{
	const uint64_t count = mPlaybackKeyFrames.size();
	if (0 == mPlaybackCountdown)
	{
		if (mPlaybackIndex < count)
		{
			Place(TransformFromKeyFrame(mPlaybackKeyFrames[mPlaybackIndex]));
			++mPlaybackIndex;
		}
		mPlaybackCountdown = mInterval;
	}
	else if (mPlaybackIndex < count)
	{
		if (mPlaybackIndex == count - 1)
		{
			Place(TransformFromKeyFrame(mPlaybackKeyFrames[mPlaybackIndex]));
		}
		else if (mPlaybackIndex > 1)
		{
			// The countdown falls from mInterval - 1 to 1 between placements, so amount rises from
			// 1 / mInterval toward 1.
			const float amount = 1.0f - static_cast<float>(mPlaybackCountdown) / static_cast<float>(mInterval);
			Place(InterpolateKeyFrames(mPlaybackKeyFrames[mPlaybackIndex - 1], mPlaybackKeyFrames[mPlaybackIndex], amount));
		}
	}
	--mPlaybackCountdown;
}

// The mesh follows mIsShown only when it is placed, so SetVisible takes effect at the next
// placement.
void Gridwell::GhostRacecar::Place(const Quorvel::Math::Matrix4& transform)
{
	mGraphic.SetTransform(transform);
	mGraphic.SetVisible(mIsShown);
}

// Picks one of four extractions by the signs and sizes of the diagonal, so the term under the
// square root stays large and s stays finite. It then turns the quaternion into heading, attitude
// and bank.
Gridwell::GhostRacecar::KeyFrame Gridwell::GhostRacecar::KeyFrameFromTransform(const Quorvel::Math::Matrix4& transform)
{
	// m[r][c] of the row-vector matrix; the column-vector rotation is its transpose.
	auto m = [&transform](int row, int column) { return transform[row * 4 + column]; };
	Quaternion q = { 0.0f, 0.0f, 0.0f, 1.0f };
	if (m(2, 2) < 0.0f)
	{
		if (m(0, 0) > m(1, 1))
		{
			const float t = 1.0f + m(0, 0) - m(1, 1) - m(2, 2);
			const float s = 0.5f / std::sqrt(t);
			q = { t * s, (m(0, 1) + m(1, 0)) * s, (m(2, 0) + m(0, 2)) * s, (m(1, 2) - m(2, 1)) * s };
		}
		else
		{
			const float t = 1.0f - m(0, 0) + m(1, 1) - m(2, 2);
			const float s = 0.5f / std::sqrt(t);
			q = { (m(0, 1) + m(1, 0)) * s, t * s, (m(1, 2) + m(2, 1)) * s, (m(2, 0) - m(0, 2)) * s };
		}
	}
	else
	{
		if (-m(1, 1) > m(0, 0))
		{
			const float t = 1.0f - m(0, 0) - m(1, 1) + m(2, 2);
			const float s = 0.5f / std::sqrt(t);
			q = { (m(2, 0) + m(0, 2)) * s, (m(1, 2) + m(2, 1)) * s, t * s, (m(0, 1) - m(1, 0)) * s };
		}
		else
		{
			// For the identity matrix t = 4 and s = 0.25, giving q = (0, 0, 0, 1).
			const float t = 1.0f + m(0, 0) + m(1, 1) + m(2, 2);
			const float s = 0.5f / std::sqrt(t);
			q = { (m(1, 2) - m(2, 1)) * s, (m(2, 0) - m(0, 2)) * s, (m(0, 1) - m(1, 0)) * s, t * s };
		}
	}

	// Rounding can push this just past plus or minus 1, where asin would return NaN.
	float sineAttitude = 2.0f * (q.w * q.z + q.x * q.y);
	sineAttitude = (sineAttitude > 1.0f) ? 1.0f : ((sineAttitude < -1.0f) ? -1.0f : sineAttitude);
	// Heading and bank use atan2 over the full [-pi, pi]; attitude comes from asin and is limited
	// to [-pi/2, pi/2].
	const float heading = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
	const float attitude = std::asin(sineAttitude);
	const float bank = std::atan2(2.0f * (q.w * q.x - q.y * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));

	const Quorvel::Math::Vector3 position = transform.GetPosition();
	return KeyFrame{ position.x, position.y, position.z, StoreAngle(heading), StoreAngle(attitude), StoreAngle(bank) };
}

// The rotation carries the loss of the int16 angles; the position keeps full float precision.
Quorvel::Math::Matrix4 Gridwell::GhostRacecar::TransformFromKeyFrame(const KeyFrame& keyFrame)
{
	return TransformFromQuaternion(QuaternionFromKeyFrame(keyFrame), keyFrame.mX, keyFrame.mY, keyFrame.mZ);
}

// Position moves linearly, rotation spherically; amount 0 gives from and 1 gives to.
Quorvel::Math::Matrix4 Gridwell::GhostRacecar::InterpolateKeyFrames(const KeyFrame& from, const KeyFrame& to, float amount)
{
	const float x = from.mX + (to.mX - from.mX) * amount;
	const float y = from.mY + (to.mY - from.mY) * amount;
	const float z = from.mZ + (to.mZ - from.mZ) * amount;

	Quaternion a = QuaternionFromKeyFrame(from);
	const Quaternion b = QuaternionFromKeyFrame(to);
	float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
	// q and -q are the same rotation; flipping one takes the shorter arc, so the ghost does not
	// spin the long way round.
	if (dot < 0.0f)
	{
		a = { -a.x, -a.y, -a.z, -a.w };
		dot = -dot;
	}

	Quaternion result;
	// For nearly equal rotations, a linear blend, normalised below, avoids acos near 0 and a
	// near-zero vector in toward.
	if (dot > 0.995f)
	{
		result = { a.x + (b.x - a.x) * amount, a.y + (b.y - a.y) * amount, a.z + (b.z - a.z) * amount, a.w + (b.w - a.w) * amount };
	}
	else
	{
		// Keeps acos inside its domain after float rounding.
		dot = (dot > 1.0f) ? 1.0f : ((dot < -1.0f) ? -1.0f : dot);
		const float theta = std::acos(dot) * amount;
		bool isIdentity = false;
		// toward is the unit part of b at right angles to a; turning by theta in their plane
		// traces the arc between them.
		const Quaternion toward = Normalised(Quaternion{ b.x - a.x * dot, b.y - a.y * dot, b.z - a.z * dot, b.w - a.w * dot }, isIdentity);
		const float c = std::cos(theta);
		const float s = std::sin(theta);
		result = { a.x * c + toward.x * s, a.y * c + toward.y * s, a.z * c + toward.z * s, a.w * c + toward.w * s };
	}
	bool isIdentity = false;
	// Restores unit length, which the linear branch needs.
	return TransformFromQuaternion(Normalised(result, isIdentity), x, y, z);
}
