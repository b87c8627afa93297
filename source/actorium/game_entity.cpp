/*
 * Runs an entity's behaviour stack and its own hooks for simulate, update, render and collision,
 * keeps its type names in step with its manager, and tests its bounding volumes against points,
 * volumes and other entities. Behaviours are owned pointers, and only the top one receives driver
 * calls. Pushing pauses the old top; popping removes a behaviour and resumes the one beneath.
 * Popped behaviours are parked and deleted only after the driver call ends, so a behaviour can pop
 * itself and still finish its method. Volumes are stored as offsets and shifted by the translation
 * only when tested.
 */
#include "actorium/game_entity.h"
#include "actorium/game_entity_manager.h"
#include "quorvel/core/qv_error.h"

#include <algorithm>

Actorium::Game::Entity::Entity(const std::string& entityType) :
	mEntityTypes(1, entityType),
	mTransform(Quorvel::Math::Matrix4::Identity),
	mEntityManager(nullptr),
	mIsCollidable(false),
	mIsActive(true),
	mIsVisible(true)
{
}

Actorium::Game::Entity::~Entity(void)
{
	// Stacked behaviours are deleted directly, without OnRemove or any other hook.
	for (EntityBehaviorInterface* behavior : mBehaviorStack)
	{
		delete behavior;
	}
	DeletePoppedBehaviors();
}

void Actorium::Game::Entity::SetTransform(const Quorvel::Math::Matrix4& transform)
{
	mTransform = transform;
}

//--------------------------------------------------------------------------------------------------------------------//

bool Actorium::Game::Entity::IsEntityOfType(const std::string& entityType) const
{
	return mEntityTypes.end() != std::find(mEntityTypes.begin(), mEntityTypes.end(), entityType);
}

void Actorium::Game::Entity::AddEntityType(const std::string& entityType)
{
	// An unmanaged entity only changes its own list.
	if (nullptr == mEntityManager)
	{
		mEntityTypes.push_back(entityType);
		return;
	}

	// The old list is copied before the change and handed to the manager, while the entity itself
	// already carries the new list.
	const std::list<std::string> oldTypes(mEntityTypes);
	mEntityTypes.push_back(entityType);
	mEntityManager->UpdateEntityTypes(*this, oldTypes);
}

void Actorium::Game::Entity::RemoveEntityType(const std::string& entityType)
{
	if (nullptr == mEntityManager)
	{
		// list::remove drops every matching copy, so a type added twice disappears entirely.
		mEntityTypes.remove(entityType);
		return;
	}

	const std::list<std::string> oldTypes(mEntityTypes);
	mEntityTypes.remove(entityType);
	mEntityManager->UpdateEntityTypes(*this, oldTypes);
}

void Actorium::Game::Entity::SetActive(bool isActive)
{
	// Setting the same state again runs no hook.
	if (isActive == mIsActive)
	{
		return;
	}

	if (true == isActive)
	{
		OnActivate();
	}
	else
	{
		OnDeactivate();
	}
	mIsActive = isActive;
}

//--------------------------------------------------------------------------------------------------------------------//

void Actorium::Game::Entity::PushBehavior(EntityBehaviorInterface* behavior)
{
	if (false == mBehaviorStack.empty())
	{
		// The old top is paused before the new one is pushed and receives OnAdd.
		mBehaviorStack.back()->OnPause();
	}
	mBehaviorStack.push_back(behavior);
	// OnAdd runs with the behaviour already on top, so GetActiveBehavior returns it.
	behavior->OnAdd();
}

void Actorium::Game::Entity::PopBehavior(void)
{
	if (true == mBehaviorStack.empty())
	{
		qv_error("qvExternalError: There is no behavior to pop off.");
		return;
	}
	PopTopBehavior();
}

void Actorium::Game::Entity::PopBehavior(EntityBehaviorInterface* behavior)
{
	if (true == mBehaviorStack.empty())
	{
		qv_error("qvExternalError: There is no behavior to pop off.");
		return;
	}
	// A pointer that is not the top is ignored without a report and stays in the stack.
	if (behavior == mBehaviorStack.back())
	{
		PopTopBehavior();
	}
}

void Actorium::Game::Entity::PopAllBehaviors(void)
{
	// Pops from the top down, so each behaviour beneath gets OnResume just before it is popped in
	// turn.
	while (false == mBehaviorStack.empty())
	{
		PopTopBehavior();
	}
}

Actorium::Game::EntityBehaviorInterface* Actorium::Game::Entity::GetActiveBehavior(void) const
{
	return (true == mBehaviorStack.empty()) ? nullptr : mBehaviorStack.back();
}

void Actorium::Game::Entity::PopTopBehavior(void)
{
	EntityBehaviorInterface* popped = mBehaviorStack.back();
	// OnRemove runs while the behaviour is still the top; it is then parked rather than deleted,
	// because the caller may be one of its own methods.
	popped->OnRemove();
	mPoppedBehaviors.push_back(popped);
	mBehaviorStack.pop_back();
	if (false == mBehaviorStack.empty())
	{
		mBehaviorStack.back()->OnResume();
	}
}

void Actorium::Game::Entity::DeletePoppedBehaviors(void)
{
	while (false == mPoppedBehaviors.empty())
	{
		EntityBehaviorInterface* behavior = mPoppedBehaviors.back();
		mPoppedBehaviors.pop_back();
		delete behavior;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void Actorium::Game::Entity::Simulate(void)
{
	// An inactive entity skips its behaviours and hooks and keeps popped behaviours parked.
	if (false == mIsActive)
	{
		return;
	}

	if (false == mBehaviorStack.empty())
	{
		// Only the top runs; a behaviour pushed during this call first runs on the next step.
		mBehaviorStack.back()->OnSimulate();
	}
	// The entity's own hook runs after the behaviour, so it sees that step's changes.
	OnSimulate();
	DeletePoppedBehaviors();
}

void Actorium::Game::Entity::Update(float deltaTime)
{
	if (false == mIsActive)
	{
		return;
	}

	if (false == mBehaviorStack.empty())
	{
		mBehaviorStack.back()->OnUpdate(deltaTime);
	}
	OnUpdate(deltaTime);
	DeletePoppedBehaviors();
}

void Actorium::Game::Entity::Render(void)
{
	// Render checks visibility, not the active flag, and deletes nothing, so pops made while
	// rendering wait for the next simulate, update or collision.
	if (false == mIsVisible)
	{
		return;
	}

	if (false == mBehaviorStack.empty())
	{
		mBehaviorStack.back()->OnRender();
	}
	OnRender();
}

void Actorium::Game::Entity::OnCollide(Entity& other)
{
	if (false == mBehaviorStack.empty())
	{
		mBehaviorStack.back()->OnCollide(other);
	}
	DeletePoppedBehaviors();
}

//--------------------------------------------------------------------------------------------------------------------//

void Actorium::Game::Entity::AddBoundingSphere(const Quorvel::Math::Vector3& center, float radius)
{
	// Adding a volume turns collision back on even after SetCollidable(false).
	mIsCollidable = true;
	BoundingVolume volume(radius);
	volume.mCenter = center;
	mBoundingVolumes.push_back(volume);
}

void Actorium::Game::Entity::AddBoundingBox(const Quorvel::Math::Vector3& center, float width, float height, float depth)
{
	mIsCollidable = true;
	BoundingVolume volume(width, height, depth);
	volume.mCenter = center;
	mBoundingVolumes.push_back(volume);
}

Actorium::Game::BoundingVolume Actorium::Game::Entity::ToWorldSpace(const BoundingVolume& volume) const
{
	BoundingVolume placed(volume);
	// Only the translation is applied: offset (0, 1, 0) on an entity at (5, 0, 0) gives centre (5,
	// 1, 0), and rotation and scale are ignored.
	placed.mCenter += mTransform.GetPosition();
	return placed;
}

bool Actorium::Game::Entity::ContainsPoint(const Quorvel::Math::Vector3& point) const
{
	// A non-collidable entity answers false even when it holds volumes.
	if (false == mIsCollidable)
	{
		return false;
	}
	for (const BoundingVolume& volume : mBoundingVolumes)
	{
		if (true == ToWorldSpace(volume).ContainsPoint(point))
		{
			return true;
		}
	}
	return false;
}

bool Actorium::Game::Entity::CheckCollisionWith(const BoundingVolume& worldVolume) const
{
	if (false == mIsCollidable)
	{
		return false;
	}
	for (const BoundingVolume& volume : mBoundingVolumes)
	{
		if (true == ToWorldSpace(volume).Intersects(worldVolume))
		{
			return true;
		}
	}
	return false;
}

bool Actorium::Game::Entity::CheckCollisionWith(const Quorvel::Math::Vector3& center, float radius) const
{
	// A temporary volume; its constructor still reports a radius that is not positive.
	BoundingVolume volume(radius);
	volume.mCenter = center;
	return CheckCollisionWith(volume);
}

bool Actorium::Game::Entity::CheckCollisionWith(const Quorvel::Math::Vector3& center, float width, float height,
	float depth) const
{
	BoundingVolume volume(width, height, depth);
	volume.mCenter = center;
	return CheckCollisionWith(volume);
}

bool Actorium::Game::Entity::CheckCollisionWith(const Entity& other) const
{
	if (false == mIsCollidable || false == other.mIsCollidable)
	{
		return false;
	}
	// Tests every pair and returns on the first hit; each side's volumes are placed by its own
	// transform.
	for (const BoundingVolume& volume : mBoundingVolumes)
	{
		const BoundingVolume placed = ToWorldSpace(volume);
		for (const BoundingVolume& otherVolume : other.mBoundingVolumes)
		{
			if (true == placed.Intersects(other.ToWorldSpace(otherVolume)))
			{
				return true;
			}
		}
	}
	return false;
}
