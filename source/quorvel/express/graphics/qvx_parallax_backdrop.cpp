/*
 * Keeps a list of sprite layers and draws each one at its own fraction of the backdrop's position.
 * OnRender first undoes the graphic's own translation. DrawLayer then places each layer at its
 * parallax factor times the position plus the layer's own offset. In the repeat modes, DrawLayer
 * wraps that start to within one tile before the origin and steps tile by tile until past the
 * view's edge. The view size comes from the screen at construction or from the setters, and it is
 * divided by the scale before tiling.
 */
#include "quorvel/express/graphics/qvx_parallax_backdrop.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/core/qv_error.h"

namespace
{
	const Quorvel::Graphics::PixelSpace kSmallestLayerSize = 100;

	void ReportSmallLayer(const Quorvel::Graphics::Sprite& sprite)
	{
		qv_error_if(sprite.GetPixelWidth() < kSmallestLayerSize || sprite.GetPixelHeight() < kSmallestLayerSize,
			"qvExternalError: ParallaxBackdrop requires all layer sprites to be at least 100px wide and tall.");
	}

	// Moves the given copy to the spot and draws it; called once for each tile of a layer.
	void DrawAt(Quorvel::Graphics::Sprite& sprite, float x, float y)
	{
		sprite.SetPosition(x, y);
		sprite.Render();
	}

	// Tiles run while they start inside the view; a coordinate so large that adding a tile no longer moves it
	// would never get there, so the run ends.
	bool KeepsGoing(float coordinate, float size, float limit)
	{
		return coordinate < limit && coordinate + size != coordinate;
	}
}

QuorvelExpress::Graphics::ParallaxBackdrop::ParallaxBackdrop(const RepeatMode& repeatMode) :
	Graphic(),
	mLayers(),
	mRepeatMode(repeatMode),
	mViewWidth(static_cast<float>(Quorvel::Graphics::ScreenWidth())),
	mViewHeight(static_cast<float>(Quorvel::Graphics::ScreenHeight()))
{
}

QuorvelExpress::Graphics::ParallaxBackdrop::~ParallaxBackdrop(void)
{
}

void QuorvelExpress::Graphics::ParallaxBackdrop::SetViewSizeToScreen(void)
{
	mViewWidth = static_cast<float>(Quorvel::Graphics::ScreenWidth());
	mViewHeight = static_cast<float>(Quorvel::Graphics::ScreenHeight());
}

void QuorvelExpress::Graphics::ParallaxBackdrop::SetViewSize(float width, float height)
{
	mViewWidth = width;
	mViewHeight = height;
}

void QuorvelExpress::Graphics::ParallaxBackdrop::AddLayer(const std::string& textureFile, const Quorvel::Math::Vector2& position,
	float parallaxFactor)
{
	Quorvel::Graphics::Sprite sprite(textureFile, 0, 0, 0, 0);
	sprite.SetPosition(position);
	ReportSmallLayer(sprite);
	// The stored sprite's position is the layer's own offset, added to the parallax share of the
	// backdrop's position in DrawLayer.
	mLayers.push_back(Layer{ sprite, parallaxFactor });
}

void QuorvelExpress::Graphics::ParallaxBackdrop::AddLayer(const Quorvel::Graphics::Sprite& sprite, float parallaxFactor)
{
	ReportSmallLayer(sprite);
	mLayers.push_back(Layer{ sprite, parallaxFactor });
}

void QuorvelExpress::Graphics::ParallaxBackdrop::OnRender(void)
{
	const float inverseScaleX = 1.0f / GetScale().x;
	const float inverseScaleY = 1.0f / GetScale().y;
	const Quorvel::Math::Vector2& position = GetPosition();
	// The view size is divided by the scale so the tiling loops cover the same screen area; at
	// scale 2, an 800-wide view needs only 400 units of tiles.
	const Quorvel::Math::Vector2 viewSize(mViewWidth * inverseScaleX, mViewHeight * inverseScaleY);

	// The graphic's transform moved everything by the position; the layers take their own share of it instead.
	qvImplementation::Renderer::PushMatrix();
	qvImplementation::Renderer::Translate(-position.x * inverseScaleX, -position.y * inverseScaleY, 0.0f);
	for (const Layer& layer : mLayers)
	{
		DrawLayer(layer, viewSize);
	}
	qvImplementation::Renderer::PopMatrix();
}

void QuorvelExpress::Graphics::ParallaxBackdrop::DrawLayer(const Layer& layer, const Quorvel::Math::Vector2& viewSize)
{
	// A copy is moved and drawn, so the stored sprite keeps its offset for the next render.
	Quorvel::Graphics::Sprite sprite(layer.sprite);
	const Quorvel::Math::Vector2& position = GetPosition();
	// Example: factor 0.5, backdrop x 300 and layer offset 20 give x 170. Since OnRender cancelled
	// the position, factor 1 moves the layer with the backdrop and factor 0 keeps it still.
	float x = layer.parallaxFactor * position.x + layer.sprite.GetPosition().x;
	float y = layer.parallaxFactor * position.y + layer.sprite.GetPosition().y;
	if (NoRepeat == mRepeatMode)
	{
		DrawAt(sprite, x, y);
		return;
	}
	if (mRepeatMode > RepeatBoth)
	{
		return;
	}

	const float width = static_cast<float>(sprite.GetPixelWidth());
	const float height = static_cast<float>(sprite.GetPixelHeight());
	// A tile without size (its texture did not load) cannot be repeated.
	if (width <= 0.0f || height <= 0.0f)
	{
		return;
	}

	const bool wrapsHorizontally = (RepeatHorizontally == mRepeatMode || RepeatBoth == mRepeatMode);
	const bool wrapsVertically = (RepeatVertically == mRepeatMode || RepeatBoth == mRepeatMode);
	if (true == wrapsHorizontally)
	{
		// Wraps the start back to at most one tile before the origin, so the loop below begins at
		// or just outside the left edge. Width 200 and x 450 give 450 − 3×200 = −150; x −450 gives
		// −450 + 2×200 = −50; a start already between −200 and 0 stays.
		if (x > 0.0f)
		{
			const int16_t tiles = static_cast<int16_t>(static_cast<int64_t>(x / width));
			x -= static_cast<float>(tiles + 1) * width;
		}
		else if (x < -width)
		{
			const int16_t tiles = static_cast<int16_t>(static_cast<int64_t>(-x / width));
			x += static_cast<float>(tiles) * width;
		}
	}
	if (true == wrapsVertically)
	{
		// The same wrap on the vertical axis, using the tile height.
		if (y > 0.0f)
		{
			const int8_t tiles = static_cast<int8_t>(static_cast<int64_t>(y / height));
			y -= static_cast<float>(tiles + 1) * height;
		}
		else if (y < -height)
		{
			const int8_t tiles = static_cast<int8_t>(static_cast<int64_t>(-y / height));
			y += static_cast<float>(tiles) * height;
		}
	}

	if (RepeatHorizontally == mRepeatMode)
	{
		for (; true == KeepsGoing(x, width, viewSize.x); x += width)
		{
			DrawAt(sprite, x, y);
		}
	}
	else if (RepeatVertically == mRepeatMode)
	{
		for (; true == KeepsGoing(y, height, viewSize.y); y += height)
		{
			DrawAt(sprite, x, y);
		}
	}
	else
	{
		// Each row restarts from the wrapped x, so the tiles of all rows line up in columns.
		const float rowStart = x;
		for (; true == KeepsGoing(y, height, viewSize.y); y += height)
		{
			for (x = rowStart; true == KeepsGoing(x, width, viewSize.x); x += width)
			{
				DrawAt(sprite, x, y);
			}
		}
	}
}
