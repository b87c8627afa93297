/*
 * Draws an edge indicator for each rocket entity in the gameplay scene whose projected position
 * lies outside the window. OnRender finds the scene and its rockets and projects each rocket's
 * position with the scene's WorldToScreen. It skips any point IsOnScreen accepts and renders the
 * one reused circle, sized by ComputeIndicatorScale and placed by ClampToWindowEdge. The static
 * helpers take the window size as arguments, so they can be called without any screen state.
 */
#include "entities_2d/rocket_indicator_entity.h"

#include "scenes/gameplay_scene.h"
#include "scenes/scene_manager.h"

#include "actorium/game_entity.h"
#include "actorium/game_entity_manager.h"
#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_graphic.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
	const int kDotSegments = 30;
	const float kDotRadius = 16.0f;
	// Within 300 pixels of the centre (300 squared) the dot is full size; it shrinks linearly in the squared
	// distance and reaches its smallest, a fifth, at about 1794 pixels.
	const float kFullSizeDistanceSquared = 90000.0f;
	const float kShrinkRange = 3910000.0f;
	const float kSmallestScale = 0.2f;

	// Built on the first call and returned by reference, so the per-frame lookups construct no
	// string.
	const std::string& RocketType(void)
	{
		static const std::string type("RocketEntity");
		return type;
	}
}

RocketIndicatorEntity::RocketIndicatorEntity(void) :
	Quorvel::Game::Entity("RocketIndicatorEntity"),
	mDot(Quorvel::Graphics::Color(Quorvel::Graphics::ColorPreset::White), Quorvel::Math::Vector2(0.0f, 0.0f), kDotSegments, kDotRadius)
{
	mDot.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mDot.SetDepth(1.0f);
}

RocketIndicatorEntity::~RocketIndicatorEntity(void)
{
}

bool RocketIndicatorEntity::IsOnScreen(const Quorvel::Math::Vector2& point, float windowWidth, float windowHeight)
{
	return 1.0f <= point.x && point.x <= windowWidth && 1.0f <= point.y && point.y <= windowHeight;
}

float RocketIndicatorEntity::ComputeIndicatorScale(const Quorvel::Math::Vector2& point, const Quorvel::Math::Vector2& center)
{
	const float dx = point.x - center.x;
	const float dy = point.y - center.y;
	const float distanceSquared = dx * dx + dy * dy;
	// Linear in the squared distance. At 1000 pixels, (1000000 - 90000) / 3910000 is about 0.233,
	// giving 0.767. Closer than 300 the result exceeds 1 and is clamped to 1.
	const float scale = 1.0f - (distanceSquared - kFullSizeDistanceSquared) / kShrinkRange;
	return std::min(1.0f, std::max(kSmallestScale, scale));
}

Quorvel::Math::Vector2 RocketIndicatorEntity::ClampToWindowEdge(const Quorvel::Math::Vector2& point, float windowWidth,
	float windowHeight)
{
	const Quorvel::Math::Vector2 center(windowWidth * 0.5f, windowHeight * 0.5f);
	// For a 1920 by 1080 window farRadius is 1850, more than half of either side, so the per-axis
	// clamp below does most of the work. A point at (5000, 540) is first pulled to (2810, 540),
	// then to (1850, 540).
	const float farRadius = std::max(windowWidth, windowHeight) - kEdgeMargin;

	Quorvel::Math::Vector2 clamped = point;
	Quorvel::Math::Vector2 direction(point.x - center.x, point.y - center.y);
	const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
	// A point at the centre keeps a zero direction. For any window larger than the margin its
	// length is then under farRadius, so that direction is never used.
	if (length > 0.00001f)
	{
		direction.x /= length;
		direction.y /= length;
	}
	if (length > farRadius)
	{
		clamped.x = center.x + direction.x * farRadius;
		clamped.y = center.y + direction.y * farRadius;
	}

	// Each coordinate ends inside the range from kEdgeMargin to the window size less kEdgeMargin.
	clamped.x = (clamped.x < kEdgeMargin) ? kEdgeMargin : std::min(windowWidth - kEdgeMargin, clamped.x);
	clamped.y = (clamped.y < kEdgeMargin) ? kEdgeMargin : std::min(windowHeight - kEdgeMargin, clamped.y);
	return clamped;
}

Quorvel::Math::Vector2 RocketIndicatorEntity::ClampToScreenEdge(const Quorvel::Math::Vector2& point) const
{
	return ClampToWindowEdge(point, static_cast<float>(Quorvel::Graphics::ScreenWidth()),
		static_cast<float>(Quorvel::Graphics::ScreenHeight()));
}

void RocketIndicatorEntity::OnRender(void)
{
	Quorvel::Game::Entity::OnRender();

	GameplayScene* gameplay = SceneManager::GetScene<GameplayScene>(SceneIdentifier::GameplayScene);
	if (nullptr == gameplay)
	{
		return;
	}

	const Actorium::Game::EntityManager& entities = gameplay->GetEntityManager();
	// With no rockets there is nothing to project or draw this frame.
	if (0 == entities.CountEntitiesByType(RocketType()))
	{
		return;
	}

	const float windowWidth = static_cast<float>(Quorvel::Graphics::ScreenWidth());
	const float windowHeight = static_cast<float>(Quorvel::Graphics::ScreenHeight());
	const Quorvel::Math::Vector2 center = Quorvel::Graphics::ScreenCenter();
	for (const Actorium::Game::Entity* rocket : entities.GetEntitiesByType(RocketType()))
	{
		const Quorvel::Math::Matrix4& transform = rocket->GetTransform();
		// Elements 12, 13 and 14 of the transform are read as the rocket's world position; the
		// projected depth is dropped.
		const Quorvel::Math::Vector3 world(transform[12], transform[13], transform[14]);
		const Quorvel::Math::Vector3 projected = gameplay->WorldToScreen(world);
		const Quorvel::Math::Vector2 point(projected.x, projected.y);
		if (true == IsOnScreen(point, windowWidth, windowHeight))
		{
			continue;
		}

		// The same circle is rescaled, moved and rendered once per off-screen rocket, so one shape
		// yields any number of dots in a frame.
		mDot.SetScale(ComputeIndicatorScale(point, center));
		mDot.SetPosition(ClampToWindowEdge(point, windowWidth, windowHeight));
		mDot.Render();
	}
}

// Only forwards to the base entity; the indicator keeps no state between frames.
void RocketIndicatorEntity::OnUpdate(const float deltaTime)
{
	Quorvel::Game::Entity::OnUpdate(deltaTime);
}

void RocketIndicatorEntity::OnSimulate(void)
{
	Quorvel::Game::Entity::OnSimulate();
}

void RocketIndicatorEntity::OnCollide(Quorvel::Game::Entity& other)
{
	Quorvel::Game::Entity::OnCollide(other);
}

void RocketIndicatorEntity::OnAdd(void)
{
	Quorvel::Game::Entity::OnAdd();
}

void RocketIndicatorEntity::OnRemove(void)
{
	Quorvel::Game::Entity::OnRemove();
}
