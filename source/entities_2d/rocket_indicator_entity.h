#ifndef Skidrift_RocketIndicatorEntity_h
#define Skidrift_RocketIndicatorEntity_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/math/qv_vector.h"

// Points at rockets flying outside the window: a white dot near the window edge in each such rocket's direction,
// smaller the farther its projected position lies from the window centre. Everything is worked out while it is
// drawn; the gameplay scene shows and hides it with the heads-up display.
class RocketIndicatorEntity : public Quorvel::Game::Entity
{
public:
	// The dot's centre stays this many window pixels inside every edge.
	static constexpr float kEdgeMargin = 70.0f;

	RocketIndicatorEntity(void);
	virtual ~RocketIndicatorEntity(void);

	// The point pulled onto the band along the current window's edges.
	Quorvel::Math::Vector2 ClampToScreenEdge(const Quorvel::Math::Vector2& point) const;

	// The same for a window of the given size: a point beyond the far radius (the larger side less the margin)
	// is first brought in to it along its direction from the centre, then each coordinate is kept the margin
	// inside the window.
	static Quorvel::Math::Vector2 ClampToWindowEdge(const Quorvel::Math::Vector2& point, float windowWidth, float windowHeight);
	// The dot's scale for a projected point: full size within 300 pixels of the centre, down to a fifth far out.
	static float ComputeIndicatorScale(const Quorvel::Math::Vector2& point, const Quorvel::Math::Vector2& center);
	// A projected point that needs no dot: inside the window, edges included (from 1 to the width or height).
	static bool IsOnScreen(const Quorvel::Math::Vector2& point, float windowWidth, float windowHeight);

protected:
	virtual void OnUpdate(const float deltaTime) override;
	virtual void OnRender(void) override;
	virtual void OnSimulate(void) override;
	virtual void OnCollide(Quorvel::Game::Entity& other) override;
	virtual void OnAdd(void) override;
	virtual void OnRemove(void) override;

private:
	// Built once and moved for each dot, so drawing allocates nothing for the shape.
	Quorvel::Graphics::CircleShape mDot;
};

#endif /* Skidrift_RocketIndicatorEntity_h */
