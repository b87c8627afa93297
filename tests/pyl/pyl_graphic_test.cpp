/*
 * Checks that a Graphic joins the render queue while visible and leaves it when hidden or
 * destroyed, that its render flags behave as a bit set, and that it holds one mesh reference for
 * as long as it points at a valid mesh. Each test opens a RenderQueueContext first, and membership
 * is compared from the queue size taken beforehand, so graphics the context already registered are
 * ignored.
 */
#include "pyl_render_test_support.h"

#include "support/report_recorder.h"

#include "pyl/pyl_graphic.h"
#include "pyl/pyl_render_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

using Pyrelith::Graphic;

// Copying is ruled out at compile time, so no two graphics can share one queue membership or give
// back one mesh reference twice.
static_assert(false == std::is_copy_constructible<Graphic>::value, "a graphic owns a queue membership and a mesh reference");
static_assert(false == std::is_copy_assignable<Graphic>::value, "a graphic owns a queue membership and a mesh reference");

namespace
{
	std::vector<Graphic*> Members(void)
	{
		return Pyrelith::GetRenderQueue().GetGraphics();
	}
}

TEST(Graphic, IsAQueueMemberExactlyWhileVisible)
{
	RenderQueueContext context(32, 32, false);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	const size_t before = Members().size();

	auto first = std::make_unique<Graphic>();
	Graphic second;
	Graphic third;
	std::vector<Graphic*> members = Members();
	EXPECT_EQ((std::vector<Graphic*>{ first.get(), &second, &third }), std::vector<Graphic*>(members.begin() + before, members.end()))
		<< "constructed graphics join in order";
	EXPECT_TRUE(first->IsVisible());
	EXPECT_EQ(Quorvel::Math::Matrix4::Identity, first->GetTransform());
	EXPECT_FALSE(first->GetMesh().IsValid());
	EXPECT_FALSE(first->GetShader().IsValid());
	EXPECT_FALSE(first->GetMaterial().IsValid());
	EXPECT_EQ(0u, first->GetRenderFlags());

	second.SetVisible(true);
	EXPECT_EQ(before + 3, Members().size()) << "showing a visible graphic does not add it twice";

	//Removing the first of three moves the last into its place.
	first.reset();
	members = Members();
	EXPECT_EQ((std::vector<Graphic*>{ &third, &second }), std::vector<Graphic*>(members.begin() + before, members.end()));

	second.SetVisible(false);
	// Hiding second leaves only third, and hiding an already hidden graphic changes nothing.
	EXPECT_EQ(before + 1, Members().size());
	second.SetVisible(false);
	EXPECT_EQ(before + 1, Members().size());
	second.SetVisible(true);
	EXPECT_EQ(&second, Members().back()) << "shown again at the end";
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(Graphic, RenderFlagsAreABitSet)
{
	RenderQueueContext context(32, 32, false);
	ASSERT_TRUE(context.IsValid());
	Graphic graphic;
	EXPECT_TRUE(graphic.HasRenderFlags(0)) << "the empty mask is always held";
	// SetRenderFlags returns the resulting set: 0x5 here, then 0x5 | 0x2 = 0x7 after
	// AddRenderFlags, 0x7 without 0x3 = 0x4 after RemoveRenderFlags, and 0 once every bit is
	// cleared.
	EXPECT_EQ(0x5u, graphic.SetRenderFlags(0x5, true));
	EXPECT_TRUE(graphic.HasRenderFlags(0x4));
	// 0x6 needs bit 0x2, which 0x5 lacks.
	EXPECT_FALSE(graphic.HasRenderFlags(0x6)) << "every bit of the mask must be set";
	graphic.AddRenderFlags(0x2);
	EXPECT_TRUE(graphic.HasRenderFlags(0x7));
	graphic.RemoveRenderFlags(0x3);
	EXPECT_EQ(0x4u, graphic.GetRenderFlags());
	EXPECT_EQ(0x0u, graphic.SetRenderFlags(0xFFFFFFFF, false));
}

TEST(Graphic, HoldsOneMeshReferenceWhileTheHandleIsValid)
{
	RenderQueueContext context(32, 32, false);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	const Pyrelith::MeshHandle mesh = Pyrelith::theMeshManager.CreateMeshFromData(
		{ RenderQueueContext::Vertex(0, 0, 0, 0, 0, 1), RenderQueueContext::Vertex(1, 0, 0, 0, 0, 1), RenderQueueContext::Vertex(0, 1, 0, 0, 0, 1) },
		{ 0, 1, 2 }, Pyrelith::MeshFlags::kPositions | Pyrelith::MeshFlags::kNormals);
	ASSERT_TRUE(mesh.IsValid());
	{
		Graphic graphic;
		// Setting the same handle twice must not take a second reference, and switching other to
		// the invalid handle gives its reference back.
		graphic.SetMesh(mesh);
		graphic.SetMesh(mesh);
		EXPECT_EQ(mesh, graphic.GetMesh());
		Graphic other;
		other.SetMesh(mesh);
		other.SetMesh(Pyrelith::MeshHandle::InvalidHandle());
		EXPECT_TRUE(recorder.Messages().size() <= 1u) << "the invalid handle is reported by the mesh manager";
		recorder.Clear();
	}
	//Both graphics gave their references back: the creator's is the last one.
	EXPECT_TRUE(Pyrelith::theMeshManager.IsValidMesh(mesh));
	Pyrelith::theMeshManager.DestroyMesh(mesh);
	EXPECT_FALSE(Pyrelith::theMeshManager.IsValidMesh(mesh));
	EXPECT_TRUE(recorder.Messages().empty());
}
