#ifndef Skidrift_LevelSceneLayout_h
#define Skidrift_LevelSceneLayout_h

#include "user_interface/interface_constants.h"

#include "quorvel/graphics/qv_graphic_list.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>

// What the level-select and level-information scenes share of their layout on the menus' canvas: the backdrop with a
// column at either side, the back button's place at the top of the right column, the track title's size and the
// quick fade-in (neither scene fades out: each changes scene at once).
namespace LevelSceneLayout
{
	const float kSideColumnWidth = 396.0f;
	const Quorvel::Math::Vector2 kBackButtonPosition(Skidrift::Interface::kScreenSize.x - kSideColumnWidth - 30.0f - 88.0f, 30.0f);
	const float kTitleTextHeight = 48.0f;
	const uint32_t kFadeInMilliseconds = 10;

	// Adds the backdrop over the whole canvas, then the left and the right column, each owned by the scene.
	void AddBackdrop(Quorvel::Graphics::GraphicList& scene);
}

#endif /* Skidrift_LevelSceneLayout_h */
