/*
 * Tests CutsceneEntity, which builds named scene props from a JSON script or from AddSceneProp and
 * AddKeyFrame calls, then moves each prop's graphic between timed key frames on a fixed 10 ms
 * step. The tests cover eased positions, linear colour blending, looping, pausing and stopping,
 * how script key frames carry values and skip bad ones, sprite mirroring, props that end early,
 * the reports for broken scripts, and the ^N substitution of ReplaceMessageParameters. Each
 * fixture test first checks for a valid GL context.
 */
#include "support/graphics_fixture.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include "quorvel/express/entities/qvx_cutscene_entity.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using Quorvel::Game::GameTimer;
using Quorvel::Math::InterpolationMode;
using QuorvelExpress::Entities::Unstable::CutsceneEntity;
using QuorvelExpress::Entities::Unstable::ReplaceMessageParameters;

namespace
{
	// Script paths in the tests are this prefix plus a file name.
	const std::string kFixtures = "tests/quorvel/express/fixtures/cutscenes/";
	// Used to turn the expected rotations, written in degrees, into the radians stored on key
	// frames.
	const float kPi = 3.1415927f;

	// The fixed step, driven by hand: one call is one 10 ms step of the cutscene clock.
	class HandCutscene : public CutsceneEntity
	{
	public:
		HandCutscene(const std::string& script, const std::vector<std::string>& parameters = {}) :
			CutsceneEntity(script, parameters) {}
		// Each Simulate is one fixed 10 ms step, so while playing, count steps advance the clock
		// by count × 10 ms.
		void Steps(int count)
		{
			for (int step = 0; step < count; ++step)
			{
				Simulate();
			}
		}
		// The name must belong to a prop of this cutscene, since the result of GetSceneProp is
		// dereferenced as is.
		const Quorvel::Graphics::Graphic& PropGraphic(const std::string& name) const { return *GetSceneProp(name)->graphic; }
	};

	class CutsceneTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override { ASSERT_TRUE(mContext.IsValid()); }
		GraphicsContext mContext{ 64, 64, GlTestContext::Kind::Core32 };
	};
}

TEST_F(CutsceneTest, ScriptPlaysOnAHandClockWithItsKeyFrameValuesAndEasing)
{
	ReportRecorder errors;
	HandCutscene cutscene(kFixtures + "slide.json");
	ASSERT_EQ(2u, cutscene.GetScenePropCount());
	// The streamed message reads element 0, but it is only built when the check fails, and then
	// the list is not empty.
	EXPECT_TRUE(errors.Messages().empty()) << errors.Messages()[0];
	EXPECT_TRUE(cutscene.IsPlaying());

	// Linear from x 0 at 0 ms to x 100 at 100 ms, and the same path eased InCubic: p³ × 100.
	const struct
	{
		int step;
		float linearX;
		float cubicX;
		bool isPlaying;
	} rows[] = {
		{ 1, 10.0f, 0.1f, true },
		{ 5, 50.0f, 12.5f, true },
		{ 9, 90.0f, 72.9f, true },
		{ 10, 100.0f, 100.0f, false }, //nothing is between key frames: the last ones are applied and it stops
		{ 12, 100.0f, 100.0f, false },
	};
	// Holds the steps already taken, so each row advances only by the difference. At step 5 the
	// clock is at 50 ms and p = 0.5, so the cubic prop sits at 0.125 × 100 = 12.5 against 50 for
	// the linear one.
	int step = 0;
	for (const auto& row : rows)
	{
		cutscene.Steps(row.step - step);
		step = row.step;
		EXPECT_NEAR(row.linearX, cutscene.PropGraphic("linear").GetPosition().x, 1e-4f) << "step " << row.step;
		EXPECT_NEAR(row.cubicX, cutscene.PropGraphic("cubic").GetPosition().x, 1e-4f) << "step " << row.step;
		EXPECT_EQ(20.0f, cutscene.PropGraphic("cubic").GetPosition().y);
		EXPECT_EQ(row.isPlaying, cutscene.IsPlaying()) << "step " << row.step;
	}
	// Twelve steps ran but the clock reads 100 ms, because it stops advancing once the cutscene
	// stops playing at step 10.
	EXPECT_EQ(100u, cutscene.GetElapsedTime().GetMilliseconds());
	EXPECT_TRUE(errors.Messages().empty());
}

TEST_F(CutsceneTest, ColoursBlendLinearlyWhateverTheEasingAndLoopsStartOver)
{
	HandCutscene cutscene(kFixtures + "slide.json");
	// Play(true) turns on looping, so reaching the end starts the clock over instead of stopping.
	cutscene.Play(true);
	// Five steps are 50 ms, half way, and both props show the same half-way colour even though one
	// prop's position is eased InCubic.
	cutscene.Steps(5);
	for (const char* prop : { "linear", "cubic" })
	{
		const Quorvel::Graphics::Color& color = cutscene.PropGraphic(prop).GetColor();
		EXPECT_NEAR(0.5f, color.GetRed(), 1e-5f) << prop;
		EXPECT_NEAR(0.5f, color.GetBlue(), 1e-5f) << prop;
		EXPECT_NEAR(1.0f, color.GetAlpha(), 1e-5f) << prop;
	}
	// Five more steps reach 100 ms, the ending step: the last key frames are applied and the clock
	// goes back to 0 on that same step.
	cutscene.Steps(5);
	EXPECT_TRUE(cutscene.IsPlaying()) << "looping";
	EXPECT_EQ(0u, cutscene.GetElapsedTime().GetMilliseconds()) << "the clock starts over on the ending step";
	EXPECT_EQ(100.0f, cutscene.PropGraphic("linear").GetPosition().x) << "after the last key frames were applied";
	// The first step of the second pass is 10 ms in, so the linear prop is back at x 10.
	cutscene.Steps(1);
	EXPECT_NEAR(10.0f, cutscene.PropGraphic("linear").GetPosition().x, 1e-4f);

	// Pausing keeps the clock; Stop rewinds the cursors but not the clock, and Play goes on from there.
	cutscene.Steps(2);
	// The clock is at 30 ms here after two more steps; the four paused steps leave it there.
	cutscene.Pause();
	cutscene.Steps(4);
	EXPECT_EQ(30u, cutscene.GetElapsedTime().GetMilliseconds());
	cutscene.Stop();
	EXPECT_FALSE(cutscene.IsPlaying());
	// Play(false) resumes from 30 ms without looping, so one step reaches 40 ms and x 40.
	cutscene.Play(false);
	cutscene.Steps(1);
	EXPECT_NEAR(40.0f, cutscene.PropGraphic("linear").GetPosition().x, 1e-4f);
}

TEST_F(CutsceneTest, ScriptKeyFramesCarryDelaysSnapBackAndSkipBadTimes)
{
	ReportRecorder errors;
	// The two parameters fill the ^0 and ^1 placeholders of the script's text graphic.
	HandCutscene cutscene(kFixtures + "story.json", { "12", "40" });
	// The repeated "label" object is rejected with a report, leaving four props.
	ASSERT_EQ(4u, cutscene.GetScenePropCount()) << "the second \"label\" is not a prop";
	EXPECT_TRUE(errors.Saw("qvxDataError: Expected keyFrameData to contain an integer value for time in milliseconds beyond previous "
						   "keyframe. Cutscene Script: \"" +
		kFixtures + "story.json\"."));
	EXPECT_TRUE(errors.Saw("qvxDataError: Expected to find a valid interpolationMode, none exist for \"Sideways\"."));
	EXPECT_TRUE(errors.Saw("A scene prop has already been added with the name, \"label\". Cutscene Script: \"" + kFixtures + "story.json\"."));
	// There are exactly three reports: the bad key frame time, the unknown easing name and the
	// duplicate name. Each bad entry is skipped and loading goes on.
	EXPECT_EQ(3u, errors.Messages().size());

	// The late prop's only key frame is its 500 ms one; no key frame at 0 is made from its
	// starting state.
	const CutsceneEntity::SceneProp& late = *cutscene.GetSceneProp("late");
	ASSERT_EQ(1u, late.keyFrames.size()) << "no initial key frame";
	EXPECT_EQ(500u, late.keyFrames[0].time.GetMilliseconds());

	const std::vector<CutsceneEntity::KeyFrame>& steps = cutscene.GetSceneProp("steps")->keyFrames;
	const struct
	{
		uint32_t time;
		float x;
		float y;
		float rotationDegrees;
	} expected[] = {
		{ 0, 0.0f, 0.0f, 90.0f }, //the initial state
		{ 1000, 10.0f, 0.0f, 90.0f },
		{ 1000, 20.0f, 0.0f, 90.0f }, //a jump at 1000 ms; the 250.0 key frame was skipped
		{ 1500, 20.0f, 0.0f, 180.0f },
		{ 2500, 20.0f, 0.0f, 180.0f }, //only a time: a pause
		{ 2500, 0.0f, 0.0f, 90.0f }, //"original": back to the initial state
		{ 2600, 0.0f, 7.0f, 90.0f },
	};
	ASSERT_EQ(7u, steps.size());
	// Rotation is compared in radians, within 1e-5, because the script gives it in degrees.
	for (size_t index = 0; index < steps.size(); ++index)
	{
		EXPECT_EQ(expected[index].time, steps[index].time.GetMilliseconds()) << index;
		EXPECT_FLOAT_EQ(expected[index].x, steps[index].position.x) << index;
		EXPECT_FLOAT_EQ(expected[index].y, steps[index].position.y) << index;
		EXPECT_NEAR(expected[index].rotationDegrees * kPi / 180.0f, steps[index].rotation, 1e-5f) << index;
	}
	// The seventh key frame names the unknown easing "Sideways", so it keeps the Linear easing
	// carried from the frames before it.
	EXPECT_EQ(InterpolationMode::Linear, steps[6].positionEasing) << "a bad easing name keeps the carried one";

	// Sprite and text together make a sprite; the text's parameters fill in ^0 and ^1.
	EXPECT_NE(nullptr, dynamic_cast<const Quorvel::Graphics::Sprite*>(&cutscene.PropGraphic("mirror")));
	// dynamic_cast yields nullptr for a graphic of another type, and the ASSERT stops the test
	// before GetText is called on it.
	const Quorvel::Graphics::Text* label = dynamic_cast<const Quorvel::Graphics::Text*>(&cutscene.PropGraphic("label"));
	ASSERT_NE(nullptr, label);
	EXPECT_EQ("Score 12 of 40", label->GetText());

	// The late prop keeps its own state until its first key frame; it is then eased from nothing, applied.
	cutscene.Steps(49);
	// The 49 steps are 490 ms, still before the late prop's 500 ms key frame; the 50th step below
	// reaches it.
	EXPECT_EQ(5.0f, cutscene.PropGraphic("late").GetPosition().x);
	cutscene.Steps(1);
	EXPECT_EQ(50.0f, cutscene.PropGraphic("late").GetPosition().x);
}

TEST_F(CutsceneTest, NegativeSpriteScaleDrawsAMirrorImage)
{
	// Different parameters from the test above only change the label text; the mirror prop is the
	// same.
	HandCutscene cutscene(kFixtures + "story.json", { "1", "2" });
	cutscene.Steps(2);
	const Quorvel::Graphics::Sprite& mirror = static_cast<const Quorvel::Graphics::Sprite&>(cutscene.PropGraphic("mirror"));
	EXPECT_TRUE(mirror.IsFlippedHorizontal());
	EXPECT_FALSE(mirror.IsFlippedVertical());
	// The negative x scale shows up as a horizontal flip with a positive scale of 1.
	EXPECT_EQ(1.0f, mirror.GetScale().x);

	mContext.ClearScreen(0.0f, 0.0f, 0.0f);
	qvImplementation::Renderer::BeginRender2D();
	// The flip keeps the sprite's width at 16 pixels.
	EXPECT_EQ(16, mirror.GetPixelWidth());
	// Render is not const, so the const reference from PropGraphic is cast back in order to draw
	// it.
	const_cast<Quorvel::Graphics::Sprite&>(mirror).Render();
	qvImplementation::Renderer::EndRender2D();
	const PixelImage image = ReadWindowPixels(64, 64);
	// Pixels are read back from the 64 × 64 window after EndRender2D, and x 42 and x 53 lie in the
	// two halves of the sprite.
	EXPECT_TRUE(image.Is(42, 4, 0, 0, 255)) << "the blue half is now on the left";
	EXPECT_TRUE(image.Is(53, 4, 255, 0, 0));
}

TEST_F(CutsceneTest, PropsEndingEarlierHoldTheirLastKeyFrame)
{
	ReportRecorder errors;
	// An empty script path gives a cutscene with no props, and, as the check on the recorder below
	// shows, no report.
	HandCutscene cutscene("");
	EXPECT_EQ(0u, cutscene.GetScenePropCount());
	Quorvel::Graphics::BoxShape shortOne(Quorvel::Graphics::Color(), Quorvel::Math::Vector2(), 4.0f, 4.0f);
	// One prop is added by reference and one by pointer to a new BoxShape; both start at x 0.
	ASSERT_TRUE(cutscene.AddSceneProp("short", shortOne, true));
	ASSERT_TRUE(cutscene.AddSceneProp("long", new Quorvel::Graphics::BoxShape(Quorvel::Graphics::Color(), Quorvel::Math::Vector2(), 4.0f, 4.0f), true));

	// KeyFrameFromGraphic copies the box's current state into a key frame at 500 ms, so only the x
	// position differs from the start.
	CutsceneEntity::KeyFrame end = CutsceneEntity::KeyFrameFromGraphic(shortOne, GameTimer(500));
	end.position.x = 50.0f;
	cutscene.AddKeyFrame("short", end, false);
	// The same key frame is reused for the long prop, moved to 1000 ms and x 80.
	end.time = GameTimer(1000);
	end.position.x = 80.0f;
	cutscene.AddKeyFrame("long", end, false);
	EXPECT_TRUE(errors.Messages().empty());

	// 60 steps are 600 ms. The short prop holds 50 from 500 ms on, while the long one runs
	// linearly from 0 to 80 over 1000 ms: 0.6 × 80 = 48.
	cutscene.Steps(60);
	EXPECT_EQ(50.0f, cutscene.PropGraphic("short").GetPosition().x) << "held from 500 ms on";
	EXPECT_NEAR(48.0f, cutscene.PropGraphic("long").GetPosition().x, 1e-4f);
	EXPECT_TRUE(cutscene.IsPlaying());
	// 40 more steps reach 1000 ms, the end of the long prop, so the whole cutscene stops there.
	cutscene.Steps(40);
	EXPECT_FALSE(cutscene.IsPlaying()) << "ends with the longest prop";
	CutsceneEntity::KeyFrame final;
	EXPECT_TRUE(cutscene.GetFinalKeyFrame("long", final));
	EXPECT_EQ(1000u, final.time.GetMilliseconds());

	// Each entry is one misuse and the report it must cause; the recorder is cleared before each
	// call, so a report cannot come from an earlier entry.
	const struct
	{
		std::function<void(void)> call;
		std::string report;
	} misuse[] = {
		{ [&] { cutscene.AddKeyFrame("nobody", end, false); }, "A scene prop with the name \"nobody\" does not exist in the scene." },
		{ [&] { cutscene.GetFinalKeyFrame("nobody", final); }, "A scene prop with the name \"nobody\" does not exist in the scene." },
		{ [&] { cutscene.AddSceneProp("short", shortOne, false); }, "A scene prop has already been added with the name, \"short\". Cutscene Script: \"\"." },
		{ [&] { cutscene.AddSceneProp("none", nullptr, false); }, "Expected parameter graphic to be a valid, non-nullptr, graphic." },
		{ [&] { cutscene.AddKeyFrame("short", end, true); }, "This is not yet supported, only concrete/set/global is used." },
	};
	for (const auto& testCase : misuse)
	{
		errors.Clear();
		testCase.call();
		EXPECT_TRUE(errors.Saw(testCase.report)) << testCase.report;
	}
	// The relative AddKeyFrame call reported an error but still appended its key frame, giving the
	// short prop three key frames.
	EXPECT_EQ(3u, cutscene.GetSceneProp("short")->keyFrames.size()) << "the relative key frame is appended all the same";

	// With no props there is nothing to play, so the first step stops it.
	HandCutscene empty("");
	empty.Steps(1);
	EXPECT_FALSE(empty.IsPlaying()) << "no props: it stops on its first step";
}

TEST_F(CutsceneTest, BrokenScriptsReportAndKeepWhatWasRead)
{
	// The scratch directory is kept for the whole test, and every case writes and loads the same
	// relative name, s.json.
	TestSupport::ScopedTemporaryDirectory directory;
	// A valid box object, reused to show that props read before a bad entry are kept.
	const std::string box = "{ \"name\": \"a\", \"graphic\": { \"box\": { \"width\": 2 } } }";
	// props counts the scene props left after loading. Objects before a bad one are kept, and so
	// are objects whose key frames, anchor or sprite x are bad, while a malformed object or
	// graphic is dropped.
	const struct
	{
		std::string text;
		std::string report;
		size_t props;
	} cases[] = {
		{ "[ 1 ", "qvxDataError: Expected script \"s.json\" to be a json object, did it fail to load file.", 0 },
		{ "{ \"objects\": 3 }", "qvxDataError: Expected script \"s.json\" to contain an array of structures named \"objects\".", 0 },
		{ "{ \"objects\": [ " + box + ", 4 ] }", "qvxDataError: Expected script \"s.json\" objects array to contain only structure objects.", 1 },
		{ "{ \"objects\": [ { \"graphic\": { \"box\": { \"width\": 2 } } } ] }", "qvxDataError: Expected every object to contain a \"name\" string; failed in script \"s.json\".", 0 },
		{ "{ \"objects\": [ { \"name\": \"a\" } ] }", "qvxDataError: Expected every object to contain a \"graphic\" structure; failed in script \"s.json\".", 0 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"sprite\": 4 } } ] }",
			"qvxDataError: Expected sprite graphic to be a string filename or structure of info. Cutscene Script: \"s.json\".", 0 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"sprite\": { \"texture\": 4 } } } ] }",
			"qvxDataError: Expected sprite with texture field to be a string with filename. Cutscene Script: \"s.json\".", 0 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"sprite\": { \"sheet_name\": \"x\" } } } ] }",
			"qvxDataError: Expected to have to have two strings, \"sheet_name\" and \"sprite_name\" for this sprite graphic. Cutscene Script: \"s.json\".", 0 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"text\": 1 } } ] }",
			"qvxDataError: Expected text graphic to be a structure object. Cutscene Script: \"s.json\".", 0 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"text\": { \"size\": 3 } } } ] }",
			"qvxDataError: Expected text graphic to contain a string \"message\". Cutscene Script: \"s.json\".", 0 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"box\": 1 } } ] }",
			"qvxDataError: Expected box graphic to be a structure object. Cutscene Script: \"s.json\".", 0 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"circle\": 1 } } ] }",
			"qvDataError: Expected circle graphic to be a structure object. Cutscene Script: \"s.json\".", 0 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"line\": {} } } ] }", "qvxDataError: Unhandled Graphic Object in Cutscene Script: \"s.json\"", 0 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"circle\": { \"radius\": 2 } } }, { \"name\": \"b\", \"graphic\": { \"cube\": {} } } ] }",
			"qvxDataError: Expected every object to have a valid graphic. Cutscene Script: \"s.json\".", 1 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"box\": { \"width\": 2 } }, \"key_frames\": [ 3, { \"time\": 5 } ] } ] }",
			"qvxDataError: Expected keyFrameData to be a structure object. Cutscene Script: \"s.json\".", 1 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"box\": { \"width\": 2 } }, \"key_frames\": [ { \"time\": -5 } ] } ] }",
			"qvxDataError: \"time\" is out of range. (Expected _value(-5) to be greater than 0 for unsigned ranges.", 1 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"box\": { \"width\": 2 } }, \"anchor\": \"Middle\" } ] }",
			"qvxDataError: Expected to find a valid anchorLocation, none exist for \"Middle\".", 1 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"box\": { \"width\": 2 } }, \"anchor\": 4 } ] }", "qvxDataError: Expected anchorData to be a string value.", 1 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"box\": { \"width\": 2 } }, \"key_frames\": [ { \"time\": 5, \"tween.scale\": 2 } ] } ] }",
			"qvxDataError: Expected interpolationData to be a string value.", 1 },
		{ "{ \"objects\": [ { \"name\": \"a\", \"graphic\": { \"sprite\": { \"texture\": \"none.png\", \"x\": 70000 } } } ] }",
			"qvxDataError: \"x\" is out of range for Sprite Graphic on Cutscene Script: \"s.json\" (Expected: 0 <= _value(70000)_ <= 65535", 1 },
	};
	for (const auto& testCase : cases)
	{
		// The same file is overwritten for each case.
		TestSupport::WriteWholeFile("s.json", testCase.text);
		// A fresh recorder for each case keeps one case's reports out of the next.
		ReportRecorder errors;
		HandCutscene cutscene("s.json");
		// On failure, the first report seen is printed to show what was reported instead.
		EXPECT_TRUE(errors.Saw(testCase.report)) << testCase.report << "\nfirst seen: "
												 << (errors.Messages().empty() ? std::string("none") : errors.Messages()[0]);
		EXPECT_EQ(testCase.props, cutscene.GetScenePropCount()) << testCase.report;
	}

	ReportRecorder errors;
	// A missing file gives the same report as text that does not parse to a JSON object.
	HandCutscene missing("no_such_script.json");
	EXPECT_TRUE(errors.Saw("qvxDataError: Expected script \"no_such_script.json\" to be a json object, did it fail to load file."));
}

TEST(ReplaceMessageParameters, PlaceholdersTakeTheirParametersInIndexOrder)
{
	const std::vector<std::string> eleven = { "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k" };
	// A placeholder is ^ and one digit, so "^10" with eleven parameters becomes the second
	// parameter followed by 0. Parameters are applied in index order over the growing result, so a
	// ^1 brought in by parameter 0 is then replaced by parameter 1. Text brought in by a parameter
	// is not scanned again for that parameter's own index, and a placeholder without a parameter
	// stays as written.
	const struct
	{
		std::string message;
		std::vector<std::string> parameters;
		std::string expected;
	} cases[] = {
		{ "", { "x" }, "" },
		{ "Hello ^0 and ^1", {}, "Hello ^0 and ^1" },
		{ "^0^0", { "ab" }, "abab" },
		{ "Welcome ^0, ^1, and ^2!", { "Zero Zero", "One One" }, "Welcome Zero Zero, One One, and ^2!" },
		{ "^10", eleven, "b0" },
		{ "^0", { "^1", "x" }, "x" },
		{ "^0!", { "^0^0" }, "^0^0!" },
	};
	for (const auto& testCase : cases)
	{
		EXPECT_EQ(testCase.expected, ReplaceMessageParameters(testCase.message, testCase.parameters)) << testCase.message;
	}
}
