#ifndef Skidrift_PylSceneDemoSupport_h
#define Skidrift_PylSceneDemoSupport_h

// The demo scene the scene tests, the scene demo and the frame benchmark draw: a ground plane, a row of cubes (or a
// field of them), an environment map, shadows and a smoke emitter from the fixture sheet.

#include "pyl/game/pyl_game_scene.h"
#include "pyl/pyl_graphic.h"
#include "pyl/pyl_mesh_manager.h"
#include "pyl/pyl_particle_emitter.h"
#include "pyl/pyl_particle_manager.h"

#include <memory>
#include <string>
#include <vector>

namespace SceneDemo
{
	// Vertex colours are bytes red, green, blue, alpha in memory.
	inline uint32_t Packed(uint8_t red, uint8_t green, uint8_t blue)
	{
		return 0xFF000000u | (static_cast<uint32_t>(blue) << 16) | (static_cast<uint32_t>(green) << 8) | red;
	}

	inline Pyrelith::MeshHandle MakeMesh(const std::vector<Pyrelith::MeshVertex>& vertices, const std::vector<uint32_t>& indices)
	{
		return Pyrelith::theMeshManager.CreateMeshFromData(vertices, indices, Pyrelith::MeshFlags::kPositions | Pyrelith::MeshFlags::kNormals | Pyrelith::MeshFlags::kColors | Pyrelith::MeshFlags::kTextureCoordinates);
	}

	// A unit cube standing on y = 0, faces wound counter-clockwise seen from outside.
	inline Pyrelith::MeshHandle MakeCube(uint32_t color)
	{
		std::vector<Pyrelith::MeshVertex> vertices;
		std::vector<uint32_t> indices;
		const float normals[6][3] = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };
		for (const auto& n : normals)
		{
			// Two axes across the face, chosen so that u x v points along the normal.
			float u[3] = { n[1], n[2], n[0] };
			float v[3] = { n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0] };
			const uint32_t first = static_cast<uint32_t>(vertices.size());
			const float corners[4][2] = { { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 } };
			for (const auto& corner : corners)
			{
				const float x = 0.5f * (n[0] + corner[0] * u[0] + corner[1] * v[0]);
				const float y = 0.5f * (n[1] + corner[0] * u[1] + corner[1] * v[1]) + 0.5f;
				const float z = 0.5f * (n[2] + corner[0] * u[2] + corner[1] * v[2]);
				vertices.push_back(Pyrelith::MeshVertex{ x, y, z, n[0], n[1], n[2], color, 0.5f * (corner[0] + 1), 0.5f * (corner[1] + 1) });
			}
			for (uint32_t index : { 0u, 1u, 2u, 0u, 2u, 3u })
			{
				indices.push_back(first + index);
			}
		}
		return MakeMesh(vertices, indices);
	}

	// A square of the given half size on y = 0, facing up.
	inline Pyrelith::MeshHandle MakeGround(float halfSize, uint32_t color)
	{
		const float h = halfSize;
		return MakeMesh({ Pyrelith::MeshVertex{ -h, 0, h, 0, 1, 0, color, 0, 0 }, Pyrelith::MeshVertex{ h, 0, h, 0, 1, 0, color, 1, 0 },
							Pyrelith::MeshVertex{ h, 0, -h, 0, 1, 0, color, 1, 1 }, Pyrelith::MeshVertex{ -h, 0, -h, 0, 1, 0, color, 0, 1 } },
			{ 0, 1, 2, 0, 2, 3 });
	}

	inline Quorvel::Math::Matrix4 Placed(float x, float y, float z, float scale = 1.0f)
	{
		Quorvel::Math::Matrix4 transform = Quorvel::Math::Matrix4::Identity;
		transform[0] = scale;
		transform[5] = scale;
		transform[10] = scale;
		transform.SetPosition(x, y, z);
		return transform;
	}

	// The cube of the demo whose shadow the tests look at stands at the origin, 1.5 units high; the sun stands high
	// towards -x and -z, so its shadow falls on the ground towards +x and +z, in the camera's view.
	class DemoScene : public Pyrelith::Game::GameScene
	{
	public:
		// cubeCount 5 gives the demo's row; more fill a square field around it. The particle sheet "demo" must be
		// loaded when withEmitter is true.
		DemoScene(size_t cubeCount, bool withEmitter) :
			GameScene(1.5707963f, 0.5f, 500.0f)
		{
			mCube = MakeCube(Packed(230, 120, 40));
			mGround = MakeGround(40.0f, Packed(90, 150, 70));
			mGraphics.push_back(std::unique_ptr<Pyrelith::Graphic>(new Pyrelith::Graphic()));
			mGraphics.back()->SetMesh(mGround);
			const float row[5][3] = { { 0, 0, 0 }, { -3, 0, -1 }, { 3, 0, -1 }, { -1.5f, 0, -4 }, { 2, 0, -5 } };
			for (size_t index = 0; index < cubeCount; ++index)
			{
				mGraphics.push_back(std::unique_ptr<Pyrelith::Graphic>(new Pyrelith::Graphic()));
				mGraphics.back()->SetMesh(mCube);
				if (index < 5)
				{
					mGraphics.back()->SetTransform(Placed(row[index][0], row[index][1], row[index][2], (0 == index) ? 1.5f : 1.0f));
				}
				else
				{
					const size_t cell = index - 5;
					const float x = -22.0f + 2.0f * static_cast<float>(cell % 23);
					const float z = -30.0f + 2.0f * static_cast<float>(cell / 23);
					mGraphics.back()->SetTransform(Placed(x, 0.0f, z, 0.6f));
				}
			}
			//The sun stands behind the left shoulder of the cubes, so their shadows fall towards the camera's right.
			GetLightSettings().mSunDirection = Quorvel::Math::Vector3(-0.45f, 0.7f, -0.3f);
			if (true == withEmitter)
			{
				mEmitter.reset(new Pyrelith::ParticleEmitter("demo", "chimney"));
				mEmitter->mTransform = Placed(3.0f, 1.0f, -1.0f);
				//Up out of the chimney: the emitter's Z axis points down.
				mEmitter->mTransform[9] = -1.0f;
				mEmitter->mTransform[10] = 0.0f;
			}
		}

		~DemoScene(void)
		{
			mGraphics.clear();
			Pyrelith::theMeshManager.DestroyMesh(mCube);
			Pyrelith::theMeshManager.DestroyMesh(mGround);
		}

		void PlaceCamera(void)
		{
			GetCamera().SetLookAt(Quorvel::Math::Vector3(0.0f, 0.5f, -1.5f), Quorvel::Math::Vector3(5.0f, 6.0f, 8.0f),
				Quorvel::Math::Vector3(0.0f, 1.0f, 0.0f));
		}

		Pyrelith::ParticleEmitter* GetEmitter(void) { return mEmitter.get(); }

	protected:
		void OnOpen(void) override
		{
			GameScene::OnOpen();
			PlaceCamera();
			if (nullptr != mEmitter)
			{
				mEmitter->Restart();
			}
		}

		void OnUpdate(const float deltaTime) override
		{
			GameScene::OnUpdate(deltaTime);
			if (nullptr != mEmitter)
			{
				mEmitter->Update(deltaTime);
			}
		}

		void OnPerspectiveRender(void) override
		{
			RenderScene();
		}

	private:
		Pyrelith::MeshHandle mCube;
		Pyrelith::MeshHandle mGround;
		std::vector<std::unique_ptr<Pyrelith::Graphic>> mGraphics;
		std::unique_ptr<Pyrelith::ParticleEmitter> mEmitter;
	};

} //namespace SceneDemo

#endif /* Skidrift_PylSceneDemoSupport_h */
