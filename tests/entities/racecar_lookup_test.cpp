#include "hazard_test_scene.h"

#include "actorium/game_entity.h"
#include "actorium/game_entity_manager.h"
#include "entities/racecar_lookup.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

namespace
{
	const char* const kCountMessage = "Expected exactly 1 racecar entity.";
	const char* const kClassMessage = "Expected RacecarEntity to be a RacecarEntity.";

	RacecarEntity* Find(const Actorium::Game::EntityManager* manager)
	{
		return FindSingleRacecar(manager, "hazard_file.cpp", 77, kCountMessage, kClassMessage);
	}
}

// The hazards report as themselves: the caller's file, line and messages, once per fault.
TEST(RacecarLookupTest, WrongCountsAndWrongClassesReportWithTheCallersPlace)
{
	// Only reports made while the recorder lives are captured, so it is created before the first
	// lookup.
	ReportRecorder recorder;
	EXPECT_EQ(nullptr, Find(nullptr));
	EXPECT_TRUE(recorder.Messages().empty());

	Actorium::Game::EntityManager manager;
	EXPECT_EQ(nullptr, Find(&manager));
	ASSERT_EQ(1u, recorder.Reports().size());
	EXPECT_EQ(kCountMessage, recorder.Reports()[0].message);
	EXPECT_EQ("hazard_file.cpp", recorder.Reports()[0].file);
	EXPECT_EQ(77, recorder.Reports()[0].line);

	recorder.Clear();
	// A plain Entity carrying the name "RacecarEntity" passes the count check but fails the class
	// check.
	Actorium::Game::Entity impostor("RacecarEntity");
	manager.AddEntity(impostor);
	EXPECT_EQ(nullptr, Find(&manager));
	ASSERT_EQ(1u, recorder.Messages().size());
	EXPECT_EQ(kClassMessage, recorder.Messages()[0]);

	recorder.Clear();
	Actorium::Game::Entity second("RacecarEntity");
	manager.AddEntity(second);
	EXPECT_EQ(nullptr, Find(&manager));
	// With two entities the count fails, and the class message is still reported after it.
	ASSERT_EQ(2u, recorder.Messages().size());
	EXPECT_EQ(kCountMessage, recorder.Messages()[0]);
	EXPECT_EQ(kClassMessage, recorder.Messages()[1]);
	// Clears the manager before the stack entities it holds go out of scope.
	manager.ClearEntities();
}

TEST(RacecarLookupTest, TheOneCarOfARaceIsFoundWithoutAReport)
{
	HazardTestScene::HazardRace race;
	ReportRecorder recorder;
	EXPECT_EQ(&race.Car(), Find(&race.Manager()));
	EXPECT_TRUE(recorder.Messages().empty());
}
