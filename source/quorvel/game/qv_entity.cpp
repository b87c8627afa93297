/*
 * Implements the entity's behaviour stack, bounding-volume collision and type names. The update,
 * render, collide and simulate hooks forward only to the behaviour at the back of the stack, and
 * update and render then go on to the child graphics. Popped behaviours move to a second list and
 * are deleted at the end of OnSimulate or in the destructor. Each type change hands the old type
 * list to the owning manager so its index follows.
 */
#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_entity_manager.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/graphics/qv_basic_shapes.h"

#include <algorithm>

namespace
{
	// GetEntityType returns a reference, so the empty name must live for the whole program.
	const std::string theEmptyEntityType;
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Game::Entity::Entity(const std::string& entityType) :
	mEntityManager(nullptr),
	mIsCollidable(false)
{
	// The constructor's name is the first one, which GetEntityType returns until it is removed.
	mEntityTypes.push_back(entityType);
}

Quorvel::Game::Entity::~Entity(void)
{
	// Each pop calls OnRemove and resumes the one below, so every behaviour gets its remove hook
	// before the popped list is deleted.
	ClearBehaviors();
	DeletePoppedBehaviors();
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Game::Entity::Simulate(void)
{
	if (true == IsActive())
	{
		OnSimulate();
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Game::Entity::PushBehavior(EntityBehaviorInterface* behavior)
{
	if (false == mBehaviorStack.empty())
	{
		// The old top is paused before the new one goes on, so only one behaviour is ever running.
		mBehaviorStack.back()->OnPause();
	}
	mBehaviorStack.push_back(behavior);
	// Called after the push, so GetActiveBehavior already returns the new behaviour inside its
	// OnAdd.
	behavior->OnAdd();
}

void Quorvel::Game::Entity::PopBehavior(void)
{
	if (true == mBehaviorStack.empty())
	{
		qv_error("qvExternalError: There is no behavior to pop off.");
		return;
	}

	EntityBehaviorInterface* top = mBehaviorStack.back();
	// Called while the behaviour is still on top, before it leaves the stack.
	top->OnRemove();
	// Kept until the next simulate step: the behaviour may be popping itself from inside one of its own hooks.
	mBehaviorStack.pop_back();
	mPoppedBehaviors.push_back(top);
	if (false == mBehaviorStack.empty())
	{
		mBehaviorStack.back()->OnResume();
	}
}

void Quorvel::Game::Entity::PopBehavior(EntityBehaviorInterface* behavior)
{
	if (true == mBehaviorStack.empty())
	{
		qv_error("qvExternalError: There is no behavior to pop off.");
		return;
	}

	// A behaviour that is not on top is left where it is, with no error.
	if (behavior == mBehaviorStack.back())
	{
		PopBehavior();
	}
}

void Quorvel::Game::Entity::ClearBehaviors(void)
{
	while (false == mBehaviorStack.empty())
	{
		// With stack A, B: B is removed and A resumed, then A is removed; A gets OnResume just
		// before its own OnRemove.
		PopBehavior();
	}
}

Quorvel::Game::EntityBehaviorInterface* Quorvel::Game::Entity::GetActiveBehavior(void)
{
	return (true == mBehaviorStack.empty()) ? nullptr : mBehaviorStack.back();
}

const Quorvel::Game::EntityBehaviorInterface* Quorvel::Game::Entity::GetActiveBehavior(void) const
{
	return (true == mBehaviorStack.empty()) ? nullptr : mBehaviorStack.back();
}

void Quorvel::Game::Entity::DeletePoppedBehaviors(void)
{
	while (false == mPoppedBehaviors.empty())
	{
		EntityBehaviorInterface* behavior = mPoppedBehaviors.front();
		mPoppedBehaviors.pop_front();
		// Deleted in the order they were popped.
		delete behavior;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Game::Entity::OnSimulate(void)
{
	if (false == mBehaviorStack.empty())
	{
		mBehaviorStack.back()->OnSimulate();
	}
	// Deletion comes after the top's OnSimulate, so a behaviour that popped itself there is still
	// alive while its code returns; ones popped during update, render or collide wait for this
	// point too.
	DeletePoppedBehaviors();
}

void Quorvel::Game::Entity::OnUpdate(const float deltaTime)
{
	if (false == mBehaviorStack.empty())
	{
		// The behaviour runs before the child graphics are updated.
		mBehaviorStack.back()->OnUpdate(deltaTime);
	}
	GraphicList::OnUpdate(deltaTime);
}

void Quorvel::Game::Entity::OnRender(void)
{
	if (false == mBehaviorStack.empty())
	{
		mBehaviorStack.back()->OnRender();
	}
	GraphicList::OnRender();
}

void Quorvel::Game::Entity::OnCollide(Entity& other)
{
	if (false == mBehaviorStack.empty())
	{
		mBehaviorStack.back()->OnCollide(other);
	}
}

void Quorvel::Game::Entity::OnAdd(void)
{
}

void Quorvel::Game::Entity::OnRemove(void)
{
}

void Quorvel::Game::Entity::OnDebugRender(void)
{
	using namespace Quorvel::Graphics;
	const Color color((true == mIsCollidable) ? 0x80FF0000 : 0x8000FF00);
	for (const BoundingVolumeRecord& record : mBoundingVolumes)
	{
		// Drawn only when a game asks to see its volumes, so a shape made and dropped per volume is fine.
		if (true == record.mVolume.IsCircle())
		{
			CircleShape circle(color, record.mOffset, 30, record.mVolume.GetRadius());
			circle.SetOrigin(AnchorLocation::Center);
			circle.SetDepth(1.0f);
			circle.Render();
		}
		else
		{
			BoxShape box(color, record.mOffset, record.mVolume.GetWidth(), record.mVolume.GetHeight());
			box.SetOrigin(AnchorLocation::Center);
			box.SetDepth(1.0f);
			box.Render();
		}
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Game::Entity::AddBoundingCircle(const Quorvel::Math::Vector2& offset, const float radius)
{
	mBoundingVolumes.push_back(BoundingVolumeRecord{ Quorvel::Math::Unstable::BoundingVolume(radius), offset });
	// Adding a volume turns collision back on even after SetCollidable(false).
	mIsCollidable = true;
}

void Quorvel::Game::Entity::AddBoundingBox(const Quorvel::Math::Vector2& offset, const float width, const float height)
{
	mBoundingVolumes.push_back(BoundingVolumeRecord{ Quorvel::Math::Unstable::BoundingVolume(width, height), offset });
	mIsCollidable = true;
}

void Quorvel::Game::Entity::ClearBoundingVolumes(void)
{
	mBoundingVolumes.clear();
	// With no volumes left the entity stops colliding until a volume is added or
	// SetCollidable(true) is called.
	mIsCollidable = false;
}

bool Quorvel::Game::Entity::HasBoundingVolume(void) const
{
	return false == mBoundingVolumes.empty();
}

bool Quorvel::Game::Entity::IsPointInside(const Quorvel::Math::Vector2& point) const
{
	for (const BoundingVolumeRecord& record : mBoundingVolumes)
	{
		// Each volume is centred at the entity's position plus its offset; the first hit ends the
		// search.
		if (true == record.mVolume.ContainsPoint(GetPosition() + record.mOffset, point))
		{
			return true;
		}
	}
	return false;
}

bool Quorvel::Game::Entity::CheckCollisionWith(const Quorvel::Math::Unstable::BoundingVolume& volume,
	const Quorvel::Math::Vector2& center) const
{
	if (true == mBoundingVolumes.empty())
	{
		// With no volumes the entity counts as a single point at its position.
		return volume.ContainsPoint(center, GetPosition());
	}

	for (const BoundingVolumeRecord& record : mBoundingVolumes)
	{
		if (true == record.mVolume.Intersects(GetPosition() + record.mOffset, volume, center))
		{
			return true;
		}
	}
	return false;
}

bool Quorvel::Game::Entity::CheckCollisionWith(const Quorvel::Math::Vector2& center, const float radius) const
{
	return CheckCollisionWith(Quorvel::Math::Unstable::BoundingVolume(radius), center);
}

bool Quorvel::Game::Entity::CheckCollisionWith(const Quorvel::Math::Vector2& center, const float width, const float height) const
{
	return CheckCollisionWith(Quorvel::Math::Unstable::BoundingVolume(width, height), center);
}

bool Quorvel::Game::Entity::CheckCollisionWith(const Entity& other) const
{
	// An entity made collidable with SetCollidable(true) but holding no volumes still finds no
	// collision here, because the loops below have nothing to test.
	if (false == mIsCollidable || false == other.mIsCollidable)
	{
		return false;
	}

	for (const BoundingVolumeRecord& mine : mBoundingVolumes)
	{
		const Quorvel::Math::Vector2 myCenter = GetPosition() + mine.mOffset;
		for (const BoundingVolumeRecord& theirs : other.mBoundingVolumes)
		{
			// Every pair of volumes is tested: two volumes against three gives up to six tests,
			// stopping at the first hit.
			if (true == mine.mVolume.Intersects(myCenter, theirs.mVolume, other.GetPosition() + theirs.mOffset))
			{
				return true;
			}
		}
	}
	return false;
}

//--------------------------------------------------------------------------------------------------------------------//

const std::string& Quorvel::Game::Entity::GetEntityType(void) const
{
	// The list is empty only after RemoveEntityType has taken away every name.
	return (true == mEntityTypes.empty()) ? theEmptyEntityType : mEntityTypes.front();
}

bool Quorvel::Game::Entity::IsEntityOfType(const std::string& entityType) const
{
	return mEntityTypes.end() != std::find(mEntityTypes.begin(), mEntityTypes.end(), entityType);
}

void Quorvel::Game::Entity::AddEntityType(const std::string& entityType)
{
	// The copy is taken before the change so the manager can drop the entity from the lists of the
	// names it had.
	const std::list<std::string> oldTypes = mEntityTypes;
	mEntityTypes.push_back(entityType);
	if (nullptr != mEntityManager)
	{
		mEntityManager->ReindexEntity(*this, oldTypes);
	}
}

void Quorvel::Game::Entity::RemoveEntityType(const std::string& entityType)
{
	const std::list<std::string> oldTypes = mEntityTypes;
	// std::list::remove takes out every copy of the name, not just the first.
	mEntityTypes.remove(entityType);
	if (nullptr != mEntityManager)
	{
		mEntityManager->ReindexEntity(*this, oldTypes);
	}
}
