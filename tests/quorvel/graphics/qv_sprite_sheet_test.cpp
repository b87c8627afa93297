/*
 * Tests how a SpriteSheet keeps named frames and animation sequences, how the sprite manager
 * registers sheets and hands out frames, and how Sprite and AnimatedSprite resolve against a
 * registered sheet. Each test builds on the SpriteTest fixture's texture mTexture and its context.
 * A ReportRecorder gathers only the reports made while it exists, so each expected list covers
 * just the calls after its recorder was created. Misuse cases check both the report text and the
 * fallback value the call returns.
 */
#include "sprite_test_support.h"

#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_sprite_manager.h"
#include "quorvel/graphics/qv_sprite_sheet.h"

using namespace Quorvel::Graphics;

namespace
{
	// Gives count cells starting at index start, over the texture cut into 32 x 32 cells; in the
	// manager test cell 4 draws at x 128 on the top row, so cells count along the row.
	AnimationSequence Cells(const TextureHandle& texture, size_t start, size_t count)
	{
		return AnimationSequence(SpriteMap(texture, 32, 32, 0, 0, 0, 0), start, count);
	}
}

// Gives these tests their own suite name while sharing SpriteTest's setup and members.
typedef SpriteTest SpriteSheetTest;

TEST_F(SpriteSheetTest, KeepsFramesOfItsOwnTextureUnderUniqueNames)
{
	SpriteSheet sheet(mTexture, "cells");
	sheet.AddSpriteFrame("ball", SpriteFrame(mTexture, 32, 64, 32, 32));
	EXPECT_TRUE(FrameIs(sheet.GetSpriteFrame("ball"), 32, 64, 32, 32));

	const TextureHandle other = theTextureManager.CreateBlankTexture(64, 64, TextureFormat::Color);
	ReportRecorder errors;
	// A second frame named ball is refused and reported even though it uses the sheet's own
	// texture.
	sheet.AddSpriteFrame("ball", SpriteFrame(mTexture, 0, 0, 32, 32));
	sheet.AddSpriteFrame("stranger", SpriteFrame(other));
	// An unknown name is reported and yields a frame whose texture is invalid, which the last
	// check confirms.
	const SpriteFrame& missing = sheet.GetSpriteFrame("nobody");
	// A sheet built on an empty handle refuses every frame; one add gives two reports, first the
	// missing texture, then the texture mismatch.
	SpriteSheet empty(TextureHandle(), "");
	empty.AddSpriteFrame("ball", SpriteFrame(mTexture, 0, 0, 32, 32));
	EXPECT_EQ((std::vector<std::string>{
				  "qvExternalError: Attempting to add sprite frame ball which already exists on sprite sheet.",
				  "qvExternalError: Cannot add sprite stranger with different texture than sheet.",
				  "qvExternalError: Sprite with name nobody does not exist on sprite sheet.",
				  "qvExternalError: Cannot add sprite ball without setting a texture first.",
				  "qvExternalError: Cannot add sprite ball with different texture than sheet." }),
		errors.Messages());
	EXPECT_FALSE(missing.texture.IsValid());
}

TEST_F(SpriteSheetTest, SheetAndSpriteAnimationsAreSeparateCopies)
{
	SpriteSheet sheet(mTexture, "cells");
	// An empty sprite name stores the sequence at sheet level, while a sprite name stores it under
	// that sprite, so spin can exist in both places without a clash.
	sheet.AddAnimation("", "spin", Cells(mTexture, 0, 3));
	sheet.AddAnimation("ball", "spin", Cells(mTexture, 8, 2));
	EXPECT_EQ(3u, sheet.GetAnimation("spin").GetFrameCount());
	EXPECT_EQ(2u, sheet.GetAnimation("ball", "spin").GetFrameCount());
	EXPECT_TRUE(sheet.GetAnimationsForSprite("nobody").empty());

	ReportRecorder errors;
	// Each duplicate name is refused in its own scope, sheet or sprite, and both lookups below
	// still return the first sequences.
	sheet.AddAnimation("", "spin", Cells(mTexture, 0, 1));
	sheet.AddAnimation("ball", "spin", Cells(mTexture, 0, 1));
	sheet.GetAnimation("roll");
	sheet.GetAnimation("nobody", "spin");
	sheet.GetAnimation("ball", "roll");
	EXPECT_EQ((std::vector<std::string>{
				  "qvExternalError: Attempting to add animation \"spin\" which already exists on SpriteSheet: \"cells\".",
				  "qvExternalError: Attempting to add animation \"spin\" which already exists in sprite \"ball\" on SpriteSheet: \"cells\".",
				  "qvExternalError: Animation with name \"roll\" does not exist in SpriteSheet: \"cells\".",
				  "qvExternalError: Sprite with name \"nobody\" does not exist in SpriteSheet: \"cells\"",
				  "qvExternalError: Animation with name \"roll\" does not exist on the sprite with name: \"ball\" in SpriteSheet: \"cells\"." }),
		errors.Messages());
	//The first sequence of each name is kept.
	EXPECT_EQ(3u, sheet.GetAnimation("spin").GetFrameCount());
	EXPECT_EQ(2u, sheet.GetAnimation("ball", "spin").GetFrameCount());
}

TEST_F(SpriteSheetTest, AddAnimationsToSpriteCopiesTheNamesFoundAndListsTheMissingOnes)
{
	SpriteSheet sheet(mTexture, "cells");
	sheet.AddAnimation("", "spin", Cells(mTexture, 0, 3));
	{
		ReportRecorder errors;
		// Names found at sheet level are copied even when others are missing; the call returns
		// false, and a single report lists every missing name in the order given.
		EXPECT_FALSE(sheet.AddAnimationsToSprite("ball", { "spin", "roll", "bounce" }));
		EXPECT_EQ(std::vector<std::string>{ "qvExternalError: Could not add animations to sprite with name \"ball\" because the "
											"animation(s) with name(s): \"roll\" \"bounce\" do not exist on SpriteSheet: \"cells\"" },
			errors.Messages());
	}
	// ball received only spin, a copy of the three-frame sheet sequence.
	EXPECT_EQ(3u, sheet.GetAnimation("ball", "spin").GetFrameCount());
	EXPECT_EQ(1u, sheet.GetAnimationsForSprite("ball").size());
	EXPECT_TRUE(sheet.GetAnimationsForSprite("nobody").empty());

	ReportRecorder errors;
	// A sprite name never seen before is accepted, and an empty name list succeeds with nothing
	// copied and no report.
	EXPECT_TRUE(sheet.AddAnimationsToSprite("box", { "spin" }));
	EXPECT_TRUE(sheet.AddAnimationsToSprite("box2", {}));
	EXPECT_TRUE(errors.Messages().empty());
}

TEST_F(SpriteSheetTest, ManagerRegistersSheetsOnceAndHandsOutCopies)
{
	SpriteSheet sheet(mTexture, "cells");
	sheet.AddSpriteFrame("ball", SpriteFrame(mTexture, 32, 64, 32, 32));
	sheet.AddSpriteFrame("box", SpriteFrame(mTexture, 0, 0, 64, 32));
	sheet.AddAnimation("ball", "spin", Cells(mTexture, 0, 3));
	sheet.AddAnimation("ball", "roll", Cells(mTexture, 4, 2));
	ASSERT_TRUE(theSpriteManager.AddSpriteSheet("cells", sheet));

	{
		SpriteSheet impostor(mTexture, "cells");
		impostor.AddSpriteFrame("ball", SpriteFrame(mTexture, 0, 0, 32, 32));
		ReportRecorder errors;
		// A second sheet under a taken name is refused whatever it holds; this manager report has
		// no qvExternalError prefix.
		EXPECT_FALSE(theSpriteManager.AddSpriteSheet("cells", impostor));
		EXPECT_EQ(std::vector<std::string>{ "Attempting to add SpriteSheet \"cells\" which already exists in manager." }, errors.Messages());
	}

	SpriteFrame frame = theSpriteManager.GetSpriteFrame("cells", "ball");
	EXPECT_TRUE(FrameIs(frame, 32, 64, 32, 32));
	// The manager returns a copy, so changing x here leaves the registered frame as it was.
	frame.x = 0.0f;
	EXPECT_TRUE(FrameIs(theSpriteManager.GetSpriteFrame("cells", "ball"), 32, 64, 32, 32));
	EXPECT_EQ(mTexture, theSpriteManager.GetSpriteSheetTexture("cells"));
	// Building a Sprite from sheet and name resolves through the manager just like GetSprite.
	EXPECT_TRUE(FrameIs(Sprite("cells", "box").GetSpriteFrame(), 0, 0, 64, 32));
	EXPECT_TRUE(FrameIs(theSpriteManager.GetSprite("cells", "box").GetSpriteFrame(), 0, 0, 64, 32));
	// The overload taking a file name and a rectangle yields a frame at exactly those pixels on
	// mTexture.
	const Sprite fromFile = theSpriteManager.GetSprite("cells.png", 64, 96, 32, 32);
	EXPECT_TRUE(FrameIs(fromFile.GetSpriteFrame(), 64, 96, 32, 32));
	EXPECT_EQ(mTexture, fromFile.GetSpriteFrame().texture);

	// Both ways of making an animated sprite start idle and show the sprite's own frame.
	for (const AnimatedSprite& animated : { theSpriteManager.GetAnimatedSprite("cells", "ball"), AnimatedSprite("cells", "ball") })
	{
		EXPECT_FALSE(animated.IsAnimationPlaying());
		EXPECT_TRUE(FrameIs(animated.GetSpriteFrame(), 32, 64, 32, 32));
	}
	AnimatedSprite animated("cells", "ball");
	// roll starts at cell 4: 4 x 32 = 128 on the top row.
	animated.PlayAnimation("roll", false, true, 0.5f);
	EXPECT_TRUE(FrameIs(animated.GetSpriteFrame(), 128, 0, 32, 32));
	// With the third argument false, spin shows x 64, which is cell 2 of its cells 0 to 2 rather
	// than cell 0.
	animated.PlayAnimation("spin", false, false, 0.5f);
	EXPECT_TRUE(FrameIs(animated.GetSpriteFrame(), 64, 0, 32, 32));

	ReportRecorder errors;
	AnimatedSprite plain = theSpriteManager.GetAnimatedSprite("cells", "box");
	// box has no sequences, so playing spin only reports.
	plain.PlayAnimation("spin");
	EXPECT_EQ(std::vector<std::string>{ "qvExternalError: Expected to find an animation named spin to play." }, errors.Messages());
}

TEST_F(SpriteSheetTest, LookupsOfAnUnregisteredSheetAreReported)
{
	ReportRecorder errors;
	EXPECT_FALSE(theSpriteManager.GetSpriteSheetTexture("missing").IsValid());
	EXPECT_FALSE(theSpriteManager.GetSpriteFrame("missing", "ball").texture.IsValid());
	theSpriteManager.GetSprite("missing", "ball");
	const AnimatedSprite animated = theSpriteManager.GetAnimatedSprite("missing", "ball");
	// One report each for the texture, the frame, GetSprite and this Sprite, plus two for the
	// animated sprite: six in all.
	const Sprite sprite("missing", "ball");
	const std::string message = "SpriteSheet with name missing does not exist.";
	//The animated sprite looks the sheet up twice: once for its frame, once for its sequences.
	EXPECT_EQ(std::vector<std::string>(6, message), errors.Messages());
}

TEST_F(SpriteSheetTest, ANamedSpriteDrawsItsPixels)
{
	SpriteSheet sheet(mTexture, "cells");
	sheet.AddSpriteFrame("ball", SpriteFrame(mTexture, 32, 64, 32, 32));
	sheet.AddSpriteFrame("wide", SpriteFrame(mTexture, 160, 0, 64, 32));
	ASSERT_TRUE(theSpriteManager.AddSpriteSheet("cells", sheet));

	Sprite ball("cells", "ball");
	// ball is 32 x 32 at (10, 10) and covers 10 to 42 both ways; wide is 64 x 32 at (10, 60) and
	// covers x 10 to 74, y 60 to 92.
	ball.SetPosition(10.0f, 10.0f);
	Sprite wide("cells", "wide");
	wide.SetPosition(10.0f, 60.0f);
	mContext.ClearScreen(0.0f, 0.0f, 0.0f);
	qvImplementation::Renderer::BeginRender2D();
	ball.Render();
	wide.Render();
	qvImplementation::Renderer::EndRender2D();

	const PixelImage image = ReadWindowPixels(128, 128);
	uint8_t color[4];
	// ball's frame at x 32, y 64 is exactly the cell in column 1, row 2, so its whole square must
	// show that cell's colour.
	SpriteTestSupport::CellColor(1, 2, color);
	EXPECT_EQ(0, image.CountDifferent(10, 10, 42, 42, color[0], color[1], color[2]));
	// wide spans two cells, columns 5 and 6 of row 0 (160 / 32 = 5), so each half is checked
	// against its own cell.
	SpriteTestSupport::CellColor(5, 0, color);
	EXPECT_EQ(0, image.CountDifferent(10, 60, 42, 92, color[0], color[1], color[2]));
	SpriteTestSupport::CellColor(6, 0, color);
	EXPECT_EQ(0, image.CountDifferent(42, 60, 74, 92, color[0], color[1], color[2]));
	// Black strips above and to the right of both sprites show nothing else was drawn.
	EXPECT_EQ(0, image.CountDifferent(0, 0, 128, 10, 0, 0, 0));
	EXPECT_EQ(0, image.CountDifferent(74, 0, 128, 128, 0, 0, 0));
}
