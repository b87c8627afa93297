/*
 * Keeps the lists of objects and triggers that entities add, and calls the derived world's hooks.
 * Adding appends to the lists and then calls the hook. Removing calls the hook first, then erases
 * the entry from the added list, and deletes the object only if it is also in the owned list.
 * Every owned entry is also in the added list, because both adds push to it and removal checks the
 * added list before the owned one.
 */
#include "physics/physical_world_interface.h"
#include "physics/physical_object.h"
#include "physics/physical_trigger.h"
#include "quorvel/core/qv_error.h"

#include <algorithm>

Physics::PhysicalWorldInterface::~PhysicalWorldInterface(void)
{
}

void Physics::PhysicalWorldInterface::AddPhysicalObject(PhysicalObject* object)
{
	if (nullptr == object)
	{
		// A null pointer is reported and ignored, and nothing is recorded.
		qv_error("Expected physicalObject to be a valid PhysicalObject.");
		return;
	}
	// Duplicates are not checked: adding the same object twice stores it twice, and each removal
	// drops one entry.
	mAddedObjects.push_back(object);
	OnAddPhysicalObject(*object);
}

void Physics::PhysicalWorldInterface::AddOwnedPhysicalObject(PhysicalObject* object)
{
	if (nullptr == object)
	{
		qv_error("Expected physicalObject to be a valid PhysicalObject.");
		return;
	}
	mOwnedObjects.push_back(object);
	mAddedObjects.push_back(object);
	OnAddPhysicalObject(*object);
}

void Physics::PhysicalWorldInterface::RemovePhysicalObject(PhysicalObject* object)
{
	if (nullptr == object)
	{
		qv_error("Expected physicalObject to be a valid PhysicalObject.");
		return;
	}

	// The hook runs even for an object that was never added; such an object then leaves the lists
	// unchanged and is not deleted.
	OnRemovePhysicalObject(*object);
	std::vector<PhysicalObject*>::iterator added = std::find(mAddedObjects.begin(), mAddedObjects.end(), object);
	if (mAddedObjects.end() == added)
	{
		return;
	}
	mAddedObjects.erase(added);

	std::vector<PhysicalObject*>::iterator owned = std::find(mOwnedObjects.begin(), mOwnedObjects.end(), object);
	if (mOwnedObjects.end() != owned)
	{
		mOwnedObjects.erase(owned);
		// Deletion comes last, so the hook above still sees a live object.
		delete object;
	}
}

void Physics::PhysicalWorldInterface::RemoveAllPhysicalObjects(void)
{
	while (false == mAddedObjects.empty())
	{
		// The back entry is always found, so each pass shrinks the list by one and objects go in
		// reverse order of insertion.
		RemovePhysicalObject(mAddedObjects.back());
	}
}

void Physics::PhysicalWorldInterface::AddPhysicalTrigger(PhysicalTrigger* trigger)
{
	if (nullptr == trigger)
	{
		qv_error("Expected physicalTrigger to be a valid PhysicalTrigger.");
		return;
	}
	mAddedTriggers.push_back(trigger);
	OnAddPhysicalTrigger(*trigger);
}

void Physics::PhysicalWorldInterface::AddOwnedPhysicalTrigger(PhysicalTrigger* trigger)
{
	if (nullptr == trigger)
	{
		qv_error("Expected managed physicalTrigger to be a valid PhysicalTrigger.");
		return;
	}
	mOwnedTriggers.push_back(trigger);
	mAddedTriggers.push_back(trigger);
	OnAddPhysicalTrigger(*trigger);
}

void Physics::PhysicalWorldInterface::RemovePhysicalTrigger(PhysicalTrigger* trigger)
{
	if (nullptr == trigger)
	{
		qv_error("Expected physicalTrigger to be a valid PhysicalTrigger.");
		return;
	}

	// As with objects, the hook runs before the list lookup.
	OnRemovePhysicalTrigger(*trigger);
	std::vector<PhysicalTrigger*>::iterator added = std::find(mAddedTriggers.begin(), mAddedTriggers.end(), trigger);
	if (mAddedTriggers.end() == added)
	{
		return;
	}
	mAddedTriggers.erase(added);

	std::vector<PhysicalTrigger*>::iterator owned = std::find(mOwnedTriggers.begin(), mOwnedTriggers.end(), trigger);
	if (mOwnedTriggers.end() != owned)
	{
		mOwnedTriggers.erase(owned);
		// The trigger is deleted after its hook has removed its ghost from the world.
		delete trigger;
	}
}
