#include "pyl_render_test_support.h"

#include "support/report_recorder.h"

#include "pyl/pyl_camera.h"
#include "pyl/pyl_cascaded_shadow_maps.h"
#include "pyl/pyl_graphic.h"

#include "quorvel/graphics/qv_texture_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

using Pyrelith::CascadedShadowMaps;
using Pyrelith::Graphic;
using Pyrelith::ShadowSettings;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// The atlas of small cascades, so that the whole of it is read back quickly: 2 x 256 texels a side.
	const uint16_t kCullingMapSize = 256;
	const int kCullingAtlasSide = 2 * kCullingMapSize;

	// A camera 2 m above the ground looking level down -z, a 16:9 view of 90 degrees across, and a low sun from
	// the side and behind: the cascades' rectangles differ in size and place, and a caster far ahead or aside lies
	// outside the nearer ones.
	class ShadowCullingTest : public ::testing::Test
	{
	protected:
		ShadowCullingTest(void) :
			mContext(64, 64, true) {}

		void SetUp(void) override
		{
			ASSERT_TRUE(mContext.IsValid());
			Pyrelith::theMeshManager.CreateGraphicsContext();
			mCamera.SetLookAt(Vector3(0.0f, 2.0f, -10.0f), Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
			mCamera.GetWorldToView();
			mProjection = Matrix4::Identity;
			mProjection[0] = 1.0f;
			mProjection[5] = 16.0f / 9.0f;
			mCube = mContext.MakeMesh(CubeVertices(), CubeIndices());
		}

		void TearDown(void) override
		{
			mGraphics.clear();
			Pyrelith::theMeshManager.DestroyGraphicsContext();
		}

		// A unit cube about the origin, each face wound counter-clockwise seen from outside.
		static std::vector<Pyrelith::MeshVertex> CubeVertices(void)
		{
			std::vector<Pyrelith::MeshVertex> vertices;
			for (int corner = 0; corner < 8; ++corner)
			{
				vertices.push_back(RenderQueueContext::Vertex((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
					(corner & 4) ? 0.5f : -0.5f, 0.0f, 1.0f, 0.0f));
			}
			return vertices;
		}

		static std::vector<uint32_t> CubeIndices(void)
		{
			return { 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5 };
		}

		// A cube scaled by (sx, sy, sz), turned about y by the angle, at the position.
		Graphic& AddCaster(const Vector3& position, const Vector3& scale, float angle)
		{
			mGraphics.push_back(std::make_unique<Graphic>());
			Graphic& caster = *mGraphics.back();
			caster.SetMesh(mCube);
			Matrix4 transform = Matrix4::Identity;
			const float c = std::cos(angle);
			const float s = std::sin(angle);
			transform[0] = c * scale.x;
			transform[2] = -s * scale.x;
			transform[5] = scale.y;
			transform[8] = s * scale.z;
			transform[10] = c * scale.z;
			transform.SetPosition(position.x, position.y, position.z);
			caster.SetTransform(transform);
			return caster;
		}

		struct Pass
		{
			std::vector<float> atlas; //depth of every texel, row by row from the bottom
			std::vector<GLsizei> draws; //instance count of each instanced draw
		};

		Pass DrawShadows(bool isSinglePass, bool isCulling)
		{
			ShadowSettings settings;
			settings.mMapSize = kCullingMapSize;
			settings.mIsSinglePass = isSinglePass;
			settings.mIsCullingCasters = isCulling;
			CascadedShadowMaps shadows(settings);
			shadows.ComputeCascades(settings, mProjection, mCamera, Vector3(0.55f, 0.45f, 0.7f));
			Pass pass;
			{
				//The frame's 3D state, as the framework's renderer sets it.
				glEnable(GL_DEPTH_TEST);
				glDepthFunc(GL_LEQUAL);
				glEnable(GL_CULL_FACE);
				glFrontFace(GL_CW);
				GlCallCounter counter;
				shadows.RenderShadowCasters(settings);
				pass.draws = counter.mInstancedDraws;
				glDisable(GL_CULL_FACE);
				glDisable(GL_DEPTH_TEST);
				glFrontFace(GL_CCW);
			}
			pass.atlas.resize(static_cast<size_t>(kCullingAtlasSide * kCullingAtlasSide));
			const GLuint texture = Quorvel::Graphics::theTextureManager.GetOpenGLTexture(shadows.GetShadowTarget().GetDepthTexture());
			GLint bound = 0;
			glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
			glBindTexture(GL_TEXTURE_2D, texture);
			glPixelStorei(GL_PACK_ALIGNMENT, 4);
			glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, pass.atlas.data());
			glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
			return pass;
		}

		// Texels of cascade's quadrant that a caster covers.
		static size_t CoveredIn(const Pass& pass, int cascade)
		{
			size_t covered = 0;
			for (int y = 0; y < kCullingMapSize; ++y)
			{
				for (int x = 0; x < kCullingMapSize; ++x)
				{
					const int column = (cascade % 2) * kCullingMapSize + x;
					const int row = (cascade / 2) * kCullingMapSize + y;
					covered += (pass.atlas[static_cast<size_t>(row * kCullingAtlasSide + column)] < 1.0f) ? 1 : 0;
				}
			}
			return covered;
		}

		static GLsizei Instances(const Pass& pass)
		{
			return std::accumulate(pass.draws.begin(), pass.draws.end(), 0);
		}

		RenderQueueContext mContext;
		Pyrelith::Camera mCamera;
		Matrix4 mProjection;
		Pyrelith::MeshHandle mCube;
		std::vector<std::unique_ptr<Graphic>> mGraphics;
	};
}

TEST_F(ShadowCullingTest, LeavingCastersOutOfCascadesKeepsEveryTexelOfTheAtlas)
{
	ReportRecorder recorder;
	//A field of 240 boxes of every size and turn over the view and beside it, more than one block of 128, and a
	//few long walls across several cascades' edges.
	for (int row = 0; row < 16; ++row)
	{
		for (int column = 0; column < 15; ++column)
		{
			const float ahead = 1.5f * static_cast<float>(row * row) + 0.5f * static_cast<float>(column);
			const float aside = (static_cast<float>(column) - 7.0f) * (2.0f + 0.4f * ahead);
			const float size = 0.4f + 0.05f * ahead + 0.3f * static_cast<float>((row + column) % 4);
			AddCaster(Vector3(aside, 0.5f * size, -ahead), Vector3(size, size * (1.0f + 0.5f * static_cast<float>(column % 3)), 0.6f * size),
				0.37f * static_cast<float>(row * 15 + column));
		}
	}
	AddCaster(Vector3(0.0f, 1.0f, -30.0f), Vector3(80.0f, 2.0f, 0.5f), 0.1f);
	AddCaster(Vector3(-12.0f, 3.0f, -60.0f), Vector3(0.5f, 6.0f, 120.0f), 0.0f);

	for (const bool isSinglePass : { true, false })
	{
		const Pass drawn = DrawShadows(isSinglePass, false);
		const Pass culled = DrawShadows(isSinglePass, true);
		for (int cascade = 0; cascade < CascadedShadowMaps::kCascadeCount; ++cascade)
		{
			EXPECT_GT(CoveredIn(drawn, cascade), 200u) << "casters land in cascade " << cascade;
		}
		size_t differing = 0;
		for (size_t texel = 0; texel < drawn.atlas.size(); ++texel)
		{
			differing += (drawn.atlas[texel] != culled.atlas[texel]) ? 1 : 0;
		}
		EXPECT_EQ(0u, differing) << "the whole atlas, texel for texel; single pass " << isSinglePass;
		EXPECT_EQ(4 * static_cast<GLsizei>(mGraphics.size()), Instances(drawn)) << "every caster into every cascade";
		EXPECT_LT(Instances(culled), 2 * static_cast<GLsizei>(mGraphics.size())) << "most casters reach one or two cascades";
		EXPECT_GE(Instances(culled), static_cast<GLsizei>(mGraphics.size()) - 20) << "only the few outside every one are left out";
	}
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages()[0];
}

TEST_F(ShadowCullingTest, ACasterOutsideACascadeIsNotDrawnIntoIt)
{
	ReportRecorder recorder;
	const bool hasViewportIndex = CascadedShadowMaps::IsExtensionSupported(CascadedShadowMaps::kViewportIndexExtension);

	//Far ahead, in the last cascade's slice only; then far aside, outside every cascade.
	Graphic& caster = AddCaster(Vector3(0.0f, 5.0f, -300.0f), Vector3(10.0f, 10.0f, 10.0f), 0.0f);
	for (const bool isSinglePass : { true, false })
	{
		const bool isOnePass = true == isSinglePass && true == hasViewportIndex;
		const Pass drawn = DrawShadows(isSinglePass, false);
		EXPECT_EQ(isOnePass ? (std::vector<GLsizei>{ 4 }) : (std::vector<GLsizei>{ 1, 1, 1, 1 }), drawn.draws);
		const Pass culled = DrawShadows(isSinglePass, true);
		EXPECT_EQ((std::vector<GLsizei>{ 1 }), culled.draws) << "one instance, one pass; single pass " << isSinglePass;
		EXPECT_GT(CoveredIn(culled, 3), 4u);
		for (int cascade = 0; cascade < 3; ++cascade)
		{
			EXPECT_EQ(0u, CoveredIn(culled, cascade)) << "cascade " << cascade;
			EXPECT_EQ(0u, CoveredIn(drawn, cascade)) << "cascade " << cascade << ", where it would be clipped away";
		}
		EXPECT_EQ(drawn.atlas, culled.atlas);
	}

	caster.GetTransform().SetPosition(5000.0f, 5.0f, -300.0f);
	for (const bool isSinglePass : { true, false })
	{
		const Pass culled = DrawShadows(isSinglePass, true);
		EXPECT_TRUE(culled.draws.empty()) << "no draw at all; single pass " << isSinglePass;
		EXPECT_EQ(0, std::count_if(culled.atlas.begin(), culled.atlas.end(), [](float depth) { return depth < 1.0f; }));
	}
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages()[0];
}
