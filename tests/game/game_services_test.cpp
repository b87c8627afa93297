// The shell's services as the game entry makes and releases them: the race's two scene programs and the water's
// program come and go together, each handle invalid again afterwards. Run from the repository root, so the
// programs are read from data/shaders/ as the game reads them.

#include "entities/water_entity.h"
#include "game_services.h"
#include "support/graphics_fixture.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

TEST(GameServicesTest, TheRaceProgramsAndTheWatersAreMadeAndReleasedTogether)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid()) << "no core GL context";
	ReportRecorder reports;

	CreateGameShaders();
	EXPECT_TRUE(theHighDetailShader.IsValid());
	EXPECT_TRUE(theLowDetailShader.IsValid());
	EXPECT_TRUE(theWaterEffectShader.IsValid()) << "the water's program is made with the race's";
	EXPECT_TRUE(theHighDetailShader != theLowDetailShader);

	DestroyGameShaders();
	EXPECT_FALSE(theHighDetailShader.IsValid());
	EXPECT_FALSE(theLowDetailShader.IsValid());
	EXPECT_FALSE(theWaterEffectShader.IsValid());
	EXPECT_TRUE(reports.Messages().empty()) << reports.Messages().front();
}
