/*
 * Checks that CountEntitiesByType and GetFirstEntityByType follow the manager's per-type lists.
 * The lists start empty, then change as entities are added by reference, gain a type name, are
 * removed and are cleared.
 */
#include "actorium/game_entity.h"
#include "actorium/game_entity_manager.h"

#include <gtest/gtest.h>

using Actorium::Game::Entity;
using Actorium::Game::EntityManager;

// The copy-free lookups must agree with GetEntitiesByType through adds, type changes and removals.
TEST(EntityManagerLookup, CountAndFirstFollowTheTypeLists)
{
	EntityManager manager;
	EXPECT_EQ(0u, manager.CountEntitiesByType("Car"));
	EXPECT_EQ(nullptr, manager.GetFirstEntityByType("Car"));

	Entity first("Car");
	Entity second("Car");
	Entity other("Barrel");
	manager.AddEntity(other);
	manager.AddEntity(first);
	manager.AddEntity(second);
	EXPECT_EQ(2u, manager.CountEntitiesByType("Car"));
	// other was added before first but is a Barrel, so first leads the Car list: each name's list
	// keeps add order.
	EXPECT_EQ(&first, manager.GetFirstEntityByType("Car"));
	EXPECT_EQ(&other, manager.GetFirstEntityByType("Barrel"));
	EXPECT_EQ(0u, manager.CountEntitiesByType("Unknown"));
	EXPECT_EQ(nullptr, manager.GetFirstEntityByType("Unknown"));

	// An added type name puts the entity at the end of that name's list.
	other.AddEntityType("Car");
	// first stays at the front while the count reaches 3.
	EXPECT_EQ(3u, manager.CountEntitiesByType("Car"));
	EXPECT_EQ(&first, manager.GetFirstEntityByType("Car"));
	EXPECT_EQ(manager.GetEntitiesByType("Car").size(), manager.CountEntitiesByType("Car"));

	// Removing the head of the Car list makes second, the next Car in add order, the first one.
	manager.RemoveEntity(&first);
	EXPECT_EQ(2u, manager.CountEntitiesByType("Car"));
	EXPECT_EQ(&second, manager.GetFirstEntityByType("Car"));
	EXPECT_EQ(manager.GetEntitiesByType("Car").front(), manager.GetFirstEntityByType("Car"));

	manager.ClearEntities();
	EXPECT_EQ(0u, manager.CountEntitiesByType("Car"));
	EXPECT_EQ(nullptr, manager.GetFirstEntityByType("Car"));
}
