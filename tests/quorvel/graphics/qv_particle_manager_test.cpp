/*
 * Tests loading particle sheets into theParticleManager from JSON files and reading them back
 * through GetEmitterDefinition. The tests cover the values the fixture sheet yields, colour and
 * frame defaults, and the rule that each malformed sheet is refused with its own report and leaves
 * nothing registered. They also check that out-of-range numbers are reported while the load still
 * succeeds, and that lookups of missing sheets or emitters return one shared fallback definition.
 * Each test that loads creates a small GL context first for the sheet's texture. Reports are read
 * through ReportRecorder, either as the whole list or as one report seen among them.
 */
#include "support/report_recorder.h"
#include "support/graphics_fixture.h"
#include "support/test_support.h"

#include "quorvel/graphics/unstable/qv_particle_manager.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quorvel::Graphics;
using namespace Quorvel::Graphics::Unstable;

namespace
{
	// The sheet path is passed as it stands, so the fixture loads relative to the working
	// directory; the texture path is joined to SKIDRIFT_SOURCE_DIR before being written into
	// generated sheets.
	const char* const kFixtureSheet = "tests/quorvel/graphics/fixtures/particles/sheet.json";
	const char* const kFixtureTexture = "tests/quorvel/graphics/fixtures/particles/particles.png";

	// Sheets are never unloaded, so every test loads under names of its own.
	std::string SheetName(const std::string& test)
	{
		// The prefix keeps these names apart from those of the emitter tests, which use a prefix
		// of their own.
		return "particle_manager_test_" + test;
	}
}

TEST(ParticleSheet, FixtureSheetGivesItsRangesColoursAndEmitters)
{
	// Each load in these tests happens with a context in place for the sheet's texture.
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder errors;
	// The recorder exists before the load, so any report raised while reading the fixture fails
	// the empty check.
	ASSERT_TRUE(theParticleManager.LoadParticleSheet(SheetName("fixture"), kFixtureSheet));
	EXPECT_TRUE(errors.Messages().empty());

	const EmitterDefinition& fountain = theParticleManager.GetEmitterDefinition(SheetName("fixture"), "fountain");
	EXPECT_EQ(1000u, fountain.lifeTime);
	EXPECT_EQ(100u, fountain.spawnRate);
	EXPECT_EQ(3, fountain.spawnCount);
	// fountain lists one particle name twice, and each listing yields its own copy, so three
	// entries.
	ASSERT_EQ(3u, fountain.particles.size()) << "a name listed twice is copied twice";

	const ParticleDefinition& spark = fountain.particles[0];
	EXPECT_EQ(0, spark.frame.GetPixelLeft());
	EXPECT_EQ(8, spark.frame.GetPixelWidth());
	// An 8-pixel frame at left 0 ending at U 0.5 puts the texture at 16 pixels wide.
	EXPECT_FLOAT_EQ(0.5f, spark.frame.GetUVRight());
	// Each property is kept as a minimum and maximum pair; equal ends fix the value.
	EXPECT_FLOAT_EQ(50.0f, spark.minimumSpeed);
	EXPECT_FLOAT_EQ(50.0f, spark.maximumSpeed);
	EXPECT_FLOAT_EQ(0.5f, spark.minimumScale);
	EXPECT_FLOAT_EQ(2.0f, spark.maximumScale);
	EXPECT_FLOAT_EQ(0.25f, spark.minimumDrag);
	EXPECT_FLOAT_EQ(0.25f, spark.maximumDrag);
	EXPECT_FLOAT_EQ(10.0f, spark.minimumAcceleration.y);
	EXPECT_FLOAT_EQ(20.0f, spark.maximumAcceleration.y);
	EXPECT_FLOAT_EQ(0.0f, spark.maximumAcceleration.x);
	EXPECT_FALSE(spark.applyGlobalAcceleration);
	// The launch range sits evenly about the rotation, the cone the emitter test samples.
	EXPECT_FLOAT_EQ(-30.0f, spark.minimumLaunchAngle);
	EXPECT_FLOAT_EQ(30.0f, spark.maximumLaunchAngle);
	EXPECT_EQ(1000u, spark.minimumLifeTime);
	EXPECT_EQ(1000u, spark.maximumLifeTime);
	EXPECT_EQ(500u, spark.minimumFadeOut);
	EXPECT_EQ(0xFF00FF00u, spark.color.GetColorARGB()) << "opaque green";

	const ParticleDefinition& puff = fountain.particles[1];
	EXPECT_EQ(8, puff.frame.GetPixelLeft()) << "a frame written inside the particle";
	EXPECT_FLOAT_EQ(10.0f, puff.minimumSpeed);
	EXPECT_FLOAT_EQ(50.0f, puff.maximumSpeed);
	EXPECT_FLOAT_EQ(0.0f, puff.minimumLaunchAngle) << "launch_angle 200 is out of 0..180: straight along the rotation";
	EXPECT_FLOAT_EQ(0.0f, puff.maximumLaunchAngle);
	EXPECT_EQ(200u, puff.minimumLifeTime);
	EXPECT_EQ(400u, puff.maximumLifeTime);
	EXPECT_EQ(0u, puff.maximumFadeOut);
	EXPECT_TRUE(puff.applyGlobalAcceleration);
	EXPECT_EQ(0xFF00FF00u, puff.color.GetColorARGB()) << "the 0x prefix is accepted";

	// A lifeTime of 60000 is the emitter's upper bound, the value the emitter test treats as never
	// counting down.
	const EmitterDefinition& steady = theParticleManager.GetEmitterDefinition(SheetName("fixture"), "steady");
	EXPECT_EQ(60000u, steady.lifeTime);
	EXPECT_EQ(0u, steady.spawnRate);
	EXPECT_EQ(1, steady.spawnCount) << "spawn_count defaults to 1";
	EXPECT_EQ(0xFFFFFFFFu, steady.particles[0].color.GetColorARGB()) << "a colour that is not a string gives white";

	const EmitterDefinition& unnamedTimes = theParticleManager.GetEmitterDefinition(SheetName("fixture"), "unnamed_times");
	// Zero lifeTime and spawnRate load without a report, unlike the fallback, whose spawnRate is
	// 100.
	EXPECT_EQ(0u, unnamedTimes.lifeTime);
	EXPECT_EQ(0u, unnamedTimes.spawnRate);
	EXPECT_TRUE(errors.Messages().empty());

	// A second load under the same name fails and leaves the first sheet.
	EXPECT_FALSE(theParticleManager.LoadParticleSheet(SheetName("fixture"), kFixtureSheet));
	EXPECT_TRUE(errors.Saw("qvError: Expected not to find a particle sheet with name \"" + SheetName("fixture") + "\" already loaded."));
	// The first sheet's fountain is still there with its three particles.
	EXPECT_EQ(3u, theParticleManager.GetEmitterDefinition(SheetName("fixture"), "fountain").particles.size());

	// The same file under another name loads (the hot-reload warning is only logged).
	errors.Clear();
	EXPECT_TRUE(theParticleManager.LoadParticleSheet(SheetName("fixture_again"), kFixtureSheet));
	// Cleared before this load, so the empty check covers only the second name.
	EXPECT_TRUE(errors.Messages().empty());
}

TEST(ParticleSheet, NamedColourTextIsTransparentBlack)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string texture = std::string(SKIDRIFT_SOURCE_DIR) + "/" + kFixtureTexture;
	// Particle "p" has only a width for its frame and the colour text "red"; the emitter is
	// minimal.
	TestSupport::WriteWholeFile("colour.json", "{ \"texture\": \"" + texture + "\", \"particles\": [ { \"name\": \"p\", "
																			   "\"frame\": { \"width\": 4 }, \"color\": \"red\", \"life_time\": 10 } ], \"emitters\": [ { \"name\": \"e\", "
																			   "\"particles\": [ \"p\" ], \"life_time\": 10, \"spawn_rate\": 10 } ] }");
	ReportRecorder errors;
	ASSERT_TRUE(theParticleManager.LoadParticleSheet(SheetName("colour"), "colour.json"));
	const ParticleDefinition& particle = theParticleManager.GetEmitterDefinition(SheetName("colour"), "e").particles[0];
	// Colour text that is not a hex value gives 0 in all four channels.
	EXPECT_EQ(0u, particle.color.GetColorARGB());
	EXPECT_EQ(4, particle.frame.GetPixelWidth());
	EXPECT_EQ(8, particle.frame.GetPixelHeight()) << "height 0 takes the texture's full height";
	EXPECT_TRUE(errors.Messages().empty());
}

TEST(ParticleSheet, BrokenSheetsReportAndKeepNothing)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string texture = std::string(SKIDRIFT_SOURCE_DIR) + "/" + kFixtureTexture;
	// Shared by every case but the first two, which test the top-level shape and a missing
	// texture.
	const std::string head = "{ \"texture\": \"" + texture + "\", ";
	// goodParticle names frame "f", which goodFrames defines, so a sheet built only from the good
	// pieces would load.
	const std::string goodParticle = "{ \"name\": \"p\", \"frame\": \"f\", \"life_time\": 10 }";
	const std::string goodFrames = "\"particle_frames\": [ { \"name\": \"f\", \"width\": 8 } ], ";
	const std::string goodEmitters = "\"emitters\": [ { \"name\": \"e\", \"particles\": [ \"p\" ], \"life_time\": 1, \"spawn_rate\": 1 } ]";
	const std::string file = "sheet.json";
	// The case reports quote the file name, except the first, which names it without quotes.
	const std::string quotedFile = "\"sheet.json\"";

	const std::string particles = "\"particles\": [ " + goodParticle + " ], ";
	// Empty JSON arrays read as nil, so an empty list reads as a missing one.
	const struct
	{
		std::string text;
		std::string report;
	} cases[] = {
		{ "[ 1, 2 ]", "qvDataError: Expected particle sheet data to be a structure of information.  Sheet: sheet.json" },
		{ "{ \"texture\": \"missing.png\" }", "qvDataError: Was unable to load texture: \"missing.png\"\n" },
		{ head + "\"particle_frames\": { \"a\": 1 }, " + particles + goodEmitters + " }",
			"qvDataError: Expected particle sheet to have an array named: particle_frames. Sheet: " + quotedFile },
		{ head + goodFrames + "\"particles\": [], " + goodEmitters + " }",
			"qvDataError: Expected particle sheet to have an array named: particles. Sheet: " + quotedFile },
		{ head + goodFrames + particles + "\"emitters\": 4 }",
			"qvDataError: Expected particle sheet to have an array named: emitters. Sheet: " + quotedFile },
		{ head + "\"particle_frames\": [ { \"x\": 1 } ], " + particles + goodEmitters + " }",
			"qvDataError: Expected particle frame to have a member: \"name\". Sheet: " + quotedFile },
		{ head + "\"particle_frames\": [ { \"name\": \"f\" }, { \"name\": \"f\" } ], " + particles + goodEmitters + " }",
			"qvError: Expected not to find a frame with name \"f\" already loaded on the sheet: " + quotedFile + "." },
		{ head + goodFrames + "\"particles\": [ { \"frame\": \"f\" } ], " + goodEmitters + " }",
			"qvDataError: Expected particle to have a string member: \"name\". Sheet: " + quotedFile },
		{ head + goodFrames + "\"particles\": [ " + goodParticle + ", " + goodParticle + " ], " + goodEmitters + " }",
			"qvError: Expected not to find a particle with name \"p\" already loaded on the sheet: " + quotedFile + "." },
		{ head + goodFrames + "\"particles\": [ { \"name\": \"p\", \"frame\": \"g\" } ], " + goodEmitters + " }",
			"qvDataError: Could not find particle frame named: \"g\". Sheet: " + quotedFile },
		{ head + goodFrames + "\"particles\": [ { \"name\": \"p\", \"frame\": 3 } ], " + goodEmitters + " }",
			"qvDataError: Expected particle \"p\" to have a string or structure member: \"frame\". Sheet: " + quotedFile },
		{ head + goodFrames + particles + "\"emitters\": [ { \"particles\": [ \"p\" ] } ] }",
			"qvDataError: Expected emitter to have a member: \"name\". Sheet: " + quotedFile },
		{ head + goodFrames + particles + "\"emitters\": [ { \"name\": \"e\", \"particles\": [ \"p\" ] }, "
										  "{ \"name\": \"e\", \"particles\": [ \"p\" ] } ] }",
			"qvError: Expected not to find a emitter with name \"e\" already loaded on the sheet: " + quotedFile + "." },
		{ head + goodFrames + particles + "\"emitters\": [ { \"name\": \"e\", \"particles\": [] } ] }",
			"qvDataError: Expected emitter object \"e\" to have an array named: particles with at least one particle. Sheet: " + quotedFile },
		{ head + goodFrames + particles + "\"emitters\": [ { \"name\": \"e\", \"particles\": [ \"q\" ] } ] }",
			"qvDataError: Expected to find definition in particles table for particle named: \"q\" in emitter \"e\". Sheet: " + quotedFile },
	};
	int caseNumber = 0;
	for (const auto& testCase : cases)
	{
		// A distinct name per case makes the missing-sheet check below speak for this load alone.
		const std::string name = SheetName("broken_" + std::to_string(caseNumber++));
		// The same sheet.json is overwritten for each case.
		TestSupport::WriteWholeFile(file, testCase.text);
		ReportRecorder errors;
		// The report text is printed on failure to tell the cases apart.
		EXPECT_FALSE(theParticleManager.LoadParticleSheet(name, file)) << testCase.report;
		EXPECT_TRUE(errors.Saw(testCase.report)) << testCase.report << "\nfirst seen: "
												 << (errors.Messages().empty() ? std::string("none") : errors.Messages()[0]);
		// The texture manager reports a missing image first; the sheet's own report is the last.
		ASSERT_FALSE(errors.Messages().empty());
		EXPECT_EQ(testCase.report, errors.Messages().back());
		// Nothing of the failed sheet is kept: asking for it reports the missing sheet.
		errors.Clear();
		// Asked for the emitter of the failed sheet, the manager answers with the missing-sheet
		// report.
		theParticleManager.GetEmitterDefinition(name, "e");
		EXPECT_TRUE(errors.Saw("qvExternalError: Could not find particle sheet \"" + name + "\", was it loaded?"));
	}
}

TEST(ParticleSheet, OutOfRangeNumbersReportButDoNotEndTheLoad)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string texture = std::string(SKIDRIFT_SOURCE_DIR) + "/" + kFixtureTexture;
	// Bounds in play: fade_out up to 5000, spawn_count from 1 to 255, emitter life_time up to
	// 60000, frame x up to 65535; a negative max_life_time gets its own report for unsigned
	// values. The inline frame has no name, so its report names it as "".
	const struct
	{
		std::string particleKeys;
		std::string emitterKeys;
		std::string report;
	} cases[] = {
		{ "\"fade_out\": 6000", "", "qvDataError: \"fade_out\" is out of range for particle \"p\" on sheet \"sheet.json\". "
									"(Expected: 0 <= _value(6000)_ <= 5000" },
		{ "\"max_life_time\": -5", "", "qvDataError: \"max_life_time\" is out of range for particle \"p\" on sheet \"sheet.json\". "
									   "(Expected _value(-5) to be greater than 0 for unsigned ranges." },
		{ "", "\"spawn_count\": 0", "qvDataError: \"spawn_count\" is out of range for emitter \"e\" on sheet \"sheet.json\". "
									"(Expected: 1 <= _value(0)_ <= 255" },
		{ "", "\"spawn_count\": 256", "qvDataError: \"spawn_count\" is out of range for emitter \"e\" on sheet \"sheet.json\". "
									  "(Expected: 1 <= _value(256)_ <= 255" },
		{ "", "\"life_time\": 70000", "qvDataError: \"life_time\" is out of range for emitter \"e\" on sheet \"sheet.json\". "
									  "(Expected: 0 <= _value(70000)_ <= 60000" },
		{ "\"frame\": { \"x\": 70000 }", "", "qvDataError: \"x\" is out of range for particle frame \"\" on sheet \"sheet.json\". "
											 "(Expected: 0 <= _value(70000)_ <= 65535" },
	};
	int caseNumber = 0;
	for (const auto& testCase : cases)
	{
		// Default frame width 8, unless the case brings its own "frame" object, so the frame-range
		// case can take its place.
		const std::string frame = (std::string::npos == testCase.particleKeys.find("frame")) ? "\"frame\": { \"width\": 8 }, " : "";
		// Extra keys follow the required ones after a comma; empty keys add nothing.
		const std::string particleKeys = testCase.particleKeys.empty() ? "" : ", " + testCase.particleKeys;
		const std::string emitterKeys = testCase.emitterKeys.empty() ? "" : ", " + testCase.emitterKeys;
		// Every case gives particle "p" life_time 10 and emitter "e" spawn_rate 5; only the case's
		// keys vary.
		TestSupport::WriteWholeFile("sheet.json", "{ \"texture\": \"" + texture + "\", \"particles\": [ { \"name\": \"p\", " + frame + "\"life_time\": 10" + particleKeys + " } ], \"emitters\": [ { \"name\": \"e\", \"particles\": [ \"p\" ], \"spawn_rate\": 5" + emitterKeys + " } ] }");
		ReportRecorder errors;
		// A value out of range raises its report without ending the load, so the load still
		// returns true.
		EXPECT_TRUE(theParticleManager.LoadParticleSheet(SheetName("range_" + std::to_string(caseNumber++)), "sheet.json"))
			<< testCase.report;
		EXPECT_TRUE(errors.Saw(testCase.report)) << testCase.report << "\nfirst seen: "
												 << (errors.Messages().empty() ? std::string("none") : errors.Messages()[0]);
	}
}

TEST(ParticleSheet, MissingSheetsAndEmittersAnswerTheFallback)
{
	ReportRecorder errors;
	// Asked before any context exists: the fallback needs no texture.
	const EmitterDefinition& missingSheet = theParticleManager.GetEmitterDefinition("no such sheet", "e");
	EXPECT_TRUE(errors.Saw("qvExternalError: Could not find particle sheet \"no such sheet\", was it loaded?"));
	EXPECT_TRUE(missingSheet.particles.empty());
	EXPECT_EQ(0u, missingSheet.lifeTime);
	// The fallback: no particles, no life, spawnRate 100 and one particle per launch.
	EXPECT_EQ(100u, missingSheet.spawnRate);
	EXPECT_EQ(1, missingSheet.spawnCount);

	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	ASSERT_TRUE(theParticleManager.LoadParticleSheet(SheetName("fallback"), kFixtureSheet));
	errors.Clear();
	const EmitterDefinition& missingEmitter = theParticleManager.GetEmitterDefinition(SheetName("fallback"), "geyser");
	EXPECT_TRUE(errors.Saw("qvExternalError: Could not find emitter \"geyser\" on particle sheet \"" + SheetName("fallback") + "\""));
	// Both lookups return references to the same object, compared by address.
	EXPECT_EQ(&missingSheet, &missingEmitter) << "one process-wide fallback";

	// The watcher never reports a change, so a reload keeps every sheet as it is.
	theParticleManager.HotReloadSheets();
	// fountain still resolves with its three particles, as first loaded.
	EXPECT_EQ(3u, theParticleManager.GetEmitterDefinition(SheetName("fallback"), "fountain").particles.size());
}
