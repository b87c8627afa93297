/*
 * Lays down the backdrop the level scenes share: one box covering the canvas around its centre,
 * then two full-height side columns, each pinned to an edge by its anchor.
 */
#include "scenes/level_scene_layout.h"
#include "user_interface/interface_support.h"

#include "quorvel/graphics/qv_basic_shapes.h"

namespace
{
	const uint32_t kLevelBackdropColor = 0xFFC5C4B2u;
	const uint32_t kSideColumnColor = 0xFFDBDACAu;
}

void LevelSceneLayout::AddBackdrop(Quorvel::Graphics::GraphicList& scene)
{
	using Skidrift::Interface::CreateLayoutBox;
	using Skidrift::Interface::kScreenCenter;
	using Skidrift::Interface::kScreenSize;
	scene.AddGraphic(CreateLayoutBox(kLevelBackdropColor, kScreenSize.x, kScreenSize.y, Quorvel::Graphics::AnchorLocation::Center,
		kScreenCenter.x, kScreenCenter.y));
	scene.AddGraphic(CreateLayoutBox(kSideColumnColor, kSideColumnWidth, kScreenSize.y, Quorvel::Graphics::AnchorLocation::TopLeft, 0.0f, 0.0f));
	// A TopRight anchor at x = kScreenSize.x puts this column's right edge on the canvas edge.
	scene.AddGraphic(CreateLayoutBox(kSideColumnColor, kSideColumnWidth, kScreenSize.y, Quorvel::Graphics::AnchorLocation::TopRight,
		kScreenSize.x, 0.0f));
}
