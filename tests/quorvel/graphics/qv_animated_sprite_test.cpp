/*
 * Checks AnimatedSprite and AnimationSequence through their public calls on the SpriteTest
 * fixture's mTexture. The tests cover frames taken from a SpriteMap, timed stepping forward,
 * backward and looping, argument reports, the static default frame rate, the texture-file
 * constructor and copies. Each timing test plays a sequence and feeds Step updates of a fixed
 * length, then compares the cell shown after each one. The expected cells fit a per-frame timer
 * that each update counts down; it moves one frame only once the time left drops below zero, then
 * starts again from the full time per frame. ReportRecorder holds the reports raised while it
 * exists, and TearDown restores the shared default rate.
 */
#include "sprite_test_support.h"

#include "quorvel/game/qv_game_timer.h"
#include "quorvel/graphics/qv_animated_sprite.h"

using namespace Quorvel::Graphics;

namespace
{
	// The frames of cells 0, 1 and 2 of the top row.
	AnimationSequence ThreeCells(const TextureHandle& texture)
	{
		// Start index 0 and count 3 take the map's first three frames, so ShownCell reads 0, 1 and
		// 2 as they play.
		return AnimationSequence(SpriteMap(texture, 32, 32, 0, 0, 0, 0), 0, 3);
	}

	int ShownCell(const AnimatedSprite& sprite)
	{
		// Turns the frame's left edge into a column index for 32-pixel cells; it ignores the top,
		// so it only tells apart the top-row cells that ThreeCells uses.
		return sprite.GetSpriteFrame().GetPixelLeft() / 32;
	}

	// Runs updates of the given length and notes the cell shown after each.
	std::vector<int> Step(AnimatedSprite& sprite, float deltaTime, int updates)
	{
		std::vector<int> shown;
		for (int update = 0; update < updates; ++update)
		{
			// The cell is read after each update, so index 0 of the result is the state after one
			// update, never the state at play time.
			sprite.Update(deltaTime);
			shown.push_back(ShownCell(sprite));
		}
		return shown;
	}
}

class AnimatedSpriteTest : public SpriteTest
{
protected:
	void TearDown(void) override
	{
		// The default frame rate is static and shared by every sprite;
		// DefaultFramesPerSecondAppliesToLaterPlays sets it to 60, and resetting it here keeps its
		// 1/30 check and the default plays of other tests independent of test order.
		AnimatedSprite::SetDefaultFramesPerSecond(30);
	}
};

TEST_F(AnimatedSpriteTest, SequencesTakeMapFramesInTheGivenOrderAndCheckTheirTexture)
{
	const SpriteMap map(mTexture, 32, 32, 0, 0, 0, 0);
	// Indices may repeat and keep the given order; index 9 is expected at left 32, top 32.
	const AnimationSequence picked(map, std::vector<size_t>{ 9, 0, 9 });
	ASSERT_EQ(3u, picked.GetFrameCount());
	EXPECT_TRUE(FrameIs(picked.GetFrame(0), 32, 32, 32, 32));
	EXPECT_TRUE(FrameIs(picked.GetFrame(1), 0, 0, 32, 32));
	EXPECT_TRUE(FrameIs(picked.GetFrame(2), 32, 32, 32, 32));
	// A count of zero gives an empty sequence, not a report.
	EXPECT_EQ(0u, AnimationSequence(map, 5, 0).GetFrameCount());

	AnimationSequence sequence(mTexture);
	sequence.AddFrame(64, 0, 32, 32);
	EXPECT_TRUE(FrameIs(sequence.GetFrame(0), 64, 0, 32, 32));

	const TextureHandle other = theTextureManager.CreateBlankTexture(16, 16, TextureFormat::Color);
	// Made after the second texture exists, so it gathers, in the order raised, only the next
	// lines' five reports: the frame of another texture, the out-of-range index 2, then three for
	// the sequence built on an invalid handle.
	ReportRecorder errors;
	sequence.AddFrame(SpriteFrame(other));
	sequence.GetFrame(2);
	AnimationSequence invalid{ TextureHandle() };
	invalid.AddFrame(0, 0, 0, 0);
	EXPECT_EQ((std::vector<std::string>{
				  "qvExternalErro: Expected frame texture to be the same as the texture of sequence.",
				  "qvExternalError: Expected frameIndex to be within range: (0 <= frameIndex < frameCount",
				  "qvExternalError: Expected parameter texture to be a valid texture.",
				  "qvExternalError: Expected texture handle to be valid before a frame is added.",
				  "qvExternalError: Expected texture handle to be valid when creating SpriteFrame." }),
		errors.Messages());
}

TEST_F(AnimatedSpriteTest, ForwardRunStepsOncePerTimePerFrameAndStopsOnTheLastFrame)
{
	AnimatedSprite sprite(SpriteFrame(mTexture, 0, 96, 32, 32));
	sprite.AddSequence("run", ThreeCells(mTexture));
	// No name before the first PlayAnimation.
	EXPECT_EQ("", sprite.GetCurrentAnimationName());

	// Name, looping off, forward, 0.25 s per frame.
	sprite.PlayAnimation("run", false, true, 0.25f);
	EXPECT_EQ(0, ShownCell(sprite));
	EXPECT_TRUE(sprite.IsAnimationPlaying("run"));
	//A sprite that never played holds -1 as time left, so the first update steps at once; 0.0 left is not yet
	//below zero, so each frame then stays for three updates.
	EXPECT_EQ((std::vector<int>{ 1, 1, 1, 2, 2, 2 }), Step(sprite, 0.125f, 6));
	EXPECT_TRUE(sprite.IsAnimationPlaying());
	// The seventh update would move past cell 2; with looping off the run ends instead, cell 2
	// stays on screen and the sprite stops playing, also when asked by name.
	EXPECT_EQ((std::vector<int>{ 2, 2, 2 }), Step(sprite, 0.125f, 3));
	EXPECT_FALSE(sprite.IsAnimationPlaying());
	EXPECT_FALSE(sprite.IsAnimationPlaying("run"));
	EXPECT_EQ("run", sprite.GetCurrentAnimationName());
}

TEST_F(AnimatedSpriteTest, BackwardRunsStartOnTheLastFrameAndLoopingWrapsAround)
{
	AnimatedSprite sprite(SpriteFrame(mTexture, 0, 0, 32, 32));
	sprite.AddSequence("run", ThreeCells(mTexture));

	// Backward starts on the last cell. With 0.3 s updates against 0.5 s: -1 steps at once to 1,
	// then 0.2 keeps 1, -0.1 steps to 0, 0.2 keeps 0, and -0.1 on the first cell ends the run
	// instead of stepping.
	sprite.PlayAnimation("run", false, false, 0.5f);
	EXPECT_EQ(2, ShownCell(sprite));
	EXPECT_EQ((std::vector<int>{ 1, 1, 0, 0, 0 }), Step(sprite, 0.3f, 5));
	EXPECT_FALSE(sprite.IsAnimationPlaying());

	sprite.StopAnimation();
	// After StopAnimation the first update again steps at once; looping backward then wraps from
	// cell 0 to cell 2 on the fifth update and goes on to 1.
	sprite.PlayAnimation("run", true, false, 0.5f);
	EXPECT_EQ((std::vector<int>{ 1, 1, 0, 0, 2, 2, 1 }), Step(sprite, 0.3f, 7));

	// The expected cells fit a timer left at 0.5 s by the last step and not reset by
	// PlayAnimation: forward starts on cell 0, the first 0.3 s update leaves 0.2 so cell 0 stays,
	// and the sixth update wraps from 2 to 0.
	sprite.PlayAnimation("run", true, true, 0.5f);
	EXPECT_EQ((std::vector<int>{ 0, 1, 1, 2, 2, 0 }), Step(sprite, 0.3f, 6));

	//One update advances at most one frame, however long it is.
	EXPECT_EQ((std::vector<int>{ 1, 2 }), Step(sprite, 10.0f, 2));

	// Stopping freezes the cell being shown, here 2, whatever the update length, and keeps the
	// name.
	sprite.StopAnimation();
	EXPECT_EQ((std::vector<int>{ 2, 2 }), Step(sprite, 1.0f, 2));
	EXPECT_EQ("run", sprite.GetCurrentAnimationName());
}

TEST_F(AnimatedSpriteTest, StepsByTheGameTimersFixedStep)
{
	AnimatedSprite sprite(SpriteFrame(mTexture, 0, 0, 32, 32));
	sprite.AddSequence("run", ThreeCells(mTexture));
	sprite.PlayAnimation("run", true, true, 0.1f);

	const float step = Quorvel::Game::GameTimer::GetSecondsPerStep();
	ASSERT_FLOAT_EQ(0.01f, step);
	// Index 0 is the immediate first step. After it, about ten 0.01 s updates bring the 0.1 s
	// timer to zero, where float rounding decides whether it is just above or below; indices 9, 12
	// and 24 sit clear of those updates.
	const std::vector<int> shown = Step(sprite, step, 25);
	EXPECT_EQ(1, shown[0]);
	EXPECT_EQ(1, shown[9]); //0.1 s after the first step the frame has not yet changed
	EXPECT_EQ(2, shown[12]);
	EXPECT_EQ(0, shown[24]); //wrapped after the third frame's tenth of a second
}

TEST_F(AnimatedSpriteTest, PlayAnimationChecksItsArguments)
{
	AnimatedSprite sprite(SpriteFrame(mTexture, 0, 0, 32, 32));
	sprite.AddSequence("run", ThreeCells(mTexture));
	const std::string range = "qvExternalError: Expected timePerFrame to be within range: (0.0f < timePerFrame <= 1.0)";
	// Zero, negative and above-one times each raise exactly the one range report; each pass gets a
	// fresh recorder.
	for (const float timePerFrame : { 0.0f, -0.1f, 1.5f })
	{
		ReportRecorder errors;
		sprite.PlayAnimation("run", false, true, timePerFrame);
		EXPECT_EQ(std::vector<std::string>{ range }, errors.Messages()) << timePerFrame;
	}
	{
		ReportRecorder errors;
		// 1.0 is the inclusive upper end and raises nothing.
		sprite.PlayAnimation("run", false, true, 1.0f);
		EXPECT_TRUE(errors.Messages().empty());
	}

	ReportRecorder errors;
	// An unknown name reports and leaves "run", started by the 1.0 play, as the current sequence.
	sprite.PlayAnimation("walk", true, true, 0.5f);
	EXPECT_EQ(std::vector<std::string>{ "qvExternalError: Expected to find an animation named walk to play." }, errors.Messages());
	EXPECT_EQ("run", sprite.GetCurrentAnimationName());
}

TEST_F(AnimatedSpriteTest, AddSequenceRefusesEmptyAndRepeatedNamesAndOverlongSequences)
{
	AnimatedSprite sprite(SpriteFrame(mTexture, 0, 0, 32, 32));
	const SpriteMap map(mTexture, 32, 32, 0, 0, 0, 0);

	ReportRecorder errors;
	// 256 frames is the limit and passes; 257 is refused with one report.
	sprite.AddSequence("long", AnimationSequence(map, std::vector<size_t>(256, 3)));
	EXPECT_TRUE(errors.Messages().empty());
	sprite.AddSequence("too long", AnimationSequence(map, std::vector<size_t>(257, 3)));
	EXPECT_EQ(std::vector<std::string>{ "qvExternalError: Expected sequence to contain no more than 256 frames of animation." },
		errors.Messages());

	sprite.AddSequence("run", ThreeCells(mTexture));
	sprite.PlayAnimation("run");
	{
		ReportRecorder repeated;
		// The repeated name raises two reports of its own and the empty name one, three in all.
		sprite.AddSequence("run", map, 5, 1);
		sprite.AddSequence("", map, 5, 1);
		EXPECT_EQ((std::vector<std::string>{
					  "qvExternalError: A sequence with name \"run\" already exists in this AnimatedSprite.",
					  "qvExternalError: Expected not to find an AnimationSequence with name \"run\" already existing.",
					  "qvExternalError: Expected sequenceName to not be an empty string." }),
			repeated.Messages());
	}

	//The first "run" is kept and stays current.
	EXPECT_EQ("run", sprite.GetCurrentAnimationName());
	sprite.PlayAnimation("run", false, false, 0.5f);
	// Backward play shows cell 2, the last of the three cells, so the three-cell "run" is the one
	// kept.
	EXPECT_EQ(2, ShownCell(sprite));

	ReportRecorder otherTexture;
	const TextureHandle other = theTextureManager.CreateBlankTexture(64, 64, TextureFormat::Color);
	// Saw only requires this report to be among those raised by the call.
	sprite.AddSequence("other", SpriteMap(other, 32, 32, 0, 0, 0, 0), 0, 2);
	EXPECT_TRUE(otherTexture.Saw("qvExternalError: SpriteMap Texture is different from AnimatedSprite texture."));
}

TEST_F(AnimatedSpriteTest, AskedByNameOnlyTheCurrentRunningSequenceIsPlaying)
{
	AnimatedSprite sprite(SpriteFrame(mTexture, 0, 0, 32, 32));
	const SpriteMap map(mTexture, 32, 32, 0, 0, 0, 0);
	sprite.AddSequence("run", map, 0, 3);
	sprite.AddSequence("jump", map, std::vector<size_t>{ 8, 9 });
	sprite.PlayAnimation("jump", true, true, 0.5f);
	// Only the current sequence answers true by name, even though "run" is also loaded.
	EXPECT_TRUE(sprite.IsAnimationPlaying("jump"));
	EXPECT_FALSE(sprite.IsAnimationPlaying("run"));
	EXPECT_EQ("jump", sprite.GetCurrentAnimationName());
}

TEST_F(AnimatedSpriteTest, DefaultFramesPerSecondAppliesToLaterPlays)
{
	AnimatedSprite sprite(SpriteFrame(mTexture, 0, 0, 32, 32));
	sprite.AddSequence("run", ThreeCells(mTexture));
	EXPECT_FLOAT_EQ(1.0f / 30.0f, AnimatedSprite::GetDefaultTimePerFrame());

	AnimatedSprite::SetDefaultFramesPerSecond(60);
	sprite.PlayAnimation("run");
	//Once, forward, at 1/60 s: with 1/128 s updates each frame stays for three updates, and the fourth on the
	//last frame ends the run.
	EXPECT_EQ((std::vector<int>{ 1, 1, 1, 2, 2, 2 }), Step(sprite, 1.0f / 128.0f, 6));
	EXPECT_TRUE(sprite.IsAnimationPlaying());
	EXPECT_EQ(std::vector<int>{ 2 }, Step(sprite, 1.0f / 128.0f, 1));
	EXPECT_FALSE(sprite.IsAnimationPlaying());

	ReportRecorder errors;
	AnimatedSprite::SetDefaultFramesPerSecond(0);
	EXPECT_EQ(1u, errors.Messages().size());
	// A rate of 0 is refused with one report, and the 60 set before stays, giving 1/60 s per
	// frame.
	EXPECT_FLOAT_EQ(1.0f / 60.0f, AnimatedSprite::GetDefaultTimePerFrame());
}

TEST_F(AnimatedSpriteTest, TextureFileConstructorLoopsARowOfFramesAsAutomatic)
{
	// The expected frames show the sprite starting on a 32 x 32 frame at left 0, top 32, and
	// looping four frames along that row under the name "automatic".
	AnimatedSprite sprite("cells.png", 0, 32, 32, 32, 4);
	EXPECT_TRUE(sprite.IsAnimationPlaying("automatic"));
	EXPECT_TRUE(FrameIs(sprite.GetSpriteFrame(), 0, 32, 32, 32));

	std::vector<int> lefts;
	for (int update = 0; update < 5; ++update)
	{
		// Each 1.0 s update outlasts the frame time, so every update steps one frame; the fourth
		// wraps from left 96 to 0, and the top stays 32 throughout.
		sprite.Update(1.0f);
		EXPECT_EQ(32, sprite.GetSpriteFrame().GetPixelTop());
		lefts.push_back(sprite.GetSpriteFrame().GetPixelLeft());
	}
	EXPECT_EQ((std::vector<int>{ 32, 64, 96, 0, 32 }), lefts);
}

TEST_F(AnimatedSpriteTest, CopiesCarryTheirOwnSequencesAndPlayState)
{
	AnimatedSprite original(SpriteFrame(mTexture, 0, 0, 32, 32));
	original.AddSequence("idle", ThreeCells(mTexture));
	original.AddSequence("run", ThreeCells(mTexture));
	original.PlayAnimation("run", true, true, 0.5f);
	// The first update steps at once to cell 1 and leaves 0.5 s on the timer.
	original.Update(0.1f);

	AnimatedSprite copy(original);
	AnimatedSprite assigned(SpriteFrame(mTexture, 0, 0, 32, 32));
	assigned = original;
	// Both copies are taken mid-run; switching the original to "idle" afterwards must not reach
	// them.
	original.PlayAnimation("idle");

	for (AnimatedSprite* sprite : { &copy, &assigned })
	{
		EXPECT_EQ("run", sprite->GetCurrentAnimationName());
		EXPECT_TRUE(sprite->IsAnimationPlaying("run"));
		EXPECT_EQ(1, ShownCell(*sprite));
		// 0.6 s is past the 0.5 s left when copied, so each copy steps to cell 2 on its own timer.
		sprite->Update(0.6f);
		EXPECT_EQ(2, ShownCell(*sprite));
	}
	EXPECT_EQ("idle", original.GetCurrentAnimationName());
}
