#include "pyl/pyl_render_queue.h"
#include "pyl/implementation/pyl_mesh_implementation.h"
#include "pyl/implementation/pyl_render_queue_implementation.h"
#include "pyl/pyl_mesh_manager.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

namespace
{
	// Shared by every queue; 0 until the first queue is made.
	GLuint theInstancedTransformBuffer = 0;
	GLuint theInstancedRoutesBuffer = 0;
	// The routes of the draw being gathered: one per instance, written whole into the routes buffer before it.
	int32_t theRoutes[Pyrelith::RenderQueue::kInstancesPerBlock * Pyrelith::RenderQueue::kMaximumCascades];

	//Named once: a name built for every batch would allocate.
	const std::string kInstancedRendering = "uInstancedRendering";
	const std::string kInstancedRenderingReason = "pyl Instanced Rendering";
	// The surface and shadow programs discard what is more transparent than this.
	const float kAlphaTestThreshold = 0.25f;

	// Batches are drawn in ascending (mesh, material, program) order, handles compared as unsigned numbers.
	struct BatchKey
	{
		Pyrelith::MeshHandle mMesh;
		Pyrelith::MaterialHandle mMaterial;
		Pyrelith::ShaderHandle mShader;

		bool operator<(const BatchKey& other) const
		{
			return std::make_tuple(mMesh.GetIndex(), mMaterial.GetIndex(), mShader.GetIndex()) <
				std::make_tuple(other.mMesh.GetIndex(), other.mMaterial.GetIndex(), other.mShader.GetIndex());
		}
	};

	// The batches of the render call. Entries stay between calls with their lists emptied, so a steady scene
	// renders without allocating; a key whose list is empty this call draws nothing.
	std::map<BatchKey, std::vector<Quorvel::Math::Matrix4>>& BatchMap(void)
	{
		static std::map<BatchKey, std::vector<Quorvel::Math::Matrix4>> theBatches;
		return theBatches;
	}

	// The 3D engine draws through a 3.2 context only; the legacy context keeps to 2D.
	bool IsModernContext(void)
	{
		if (true == qvImplementation::Renderer::IsLegacyOpenGL())
		{
			Quorvel::Core::Debug::Log("pyl: a 3D scene needs OpenGL 3.2, and this is a legacy context.\n");
			qv_error("pylError: Expected an OpenGL 3.2 context for the render queue.");
			return false;
		}
		return true;
	}

	// Slot k holds the matrix transposed: float 4c + r is element 4r + c, which GLSL's column-major std140 layout
	// reads back as the engine's row-vector matrix.
	void WriteTransposed(float* slot, const Quorvel::Math::Matrix4& matrix)
	{
		for (int row = 0; row < 4; ++row)
		{
			for (int column = 0; column < 4; ++column)
			{
				slot[4 * column + row] = matrix[4 * row + column];
			}
		}
	}

	// A batch of the engine's instanced surfaces, with how far in front of the camera its nearest object stands.
	struct NearestBatch
	{
		float mDepth;
		const BatchKey* mKey;
		std::vector<Quorvel::Math::Matrix4>* mTransforms;

		bool operator<(const NearestBatch& other) const
		{
			if (mDepth != other.mDepth)
			{
				return mDepth < other.mDepth;
			}
			return *mKey < *other.mKey;
		}
	};

	// Kept between calls so a steady scene sorts without allocating.
	std::vector<NearestBatch>& NearestBatches(void)
	{
		static std::vector<NearestBatch> theBatches;
		return theBatches;
	}

	// Distance in front of the camera of an object's origin, along the view's forward axis.
	float ViewDepth(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Matrix4& worldToView)
	{
		const float x = transform[12];
		const float y = transform[13];
		const float z = transform[14];
		return -(x * worldToView[2] + y * worldToView[6] + z * worldToView[10] + worldToView[14]);
	}

	float* MapInstancedBlock(void)
	{
		return static_cast<float*>(glMapBufferRange(GL_UNIFORM_BUFFER, 0, Pyrelith::RenderQueue::kInstancedBlockBytes,
			GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
	}

	// Hands the gathered routes to the routes buffer; the transforms' buffer is the bound one again afterwards, for
	// the next block's map.
	void UploadRoutes(uint32_t routeCount)
	{
		glBindBuffer(GL_UNIFORM_BUFFER, theInstancedRoutesBuffer);
		void* routes = glMapBufferRange(GL_UNIFORM_BUFFER, 0, Pyrelith::RenderQueue::kInstancedRoutesBytes,
			GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
		if (nullptr != routes)
		{
			std::memcpy(routes, theRoutes, routeCount * sizeof(int32_t));
		}
		glUnmapBuffer(GL_UNIFORM_BUFFER);
		glBindBuffer(GL_UNIFORM_BUFFER, theInstancedTransformBuffer);
	}

	// Room for the rounding of the vertex stage's own transform of the same points (its float sums differ from
	// these), and a little more: far less than a texel, which is 1 / 1024 of a cascade's clip space at the least.
	bool IsBeyondTheEdge(float center, float extent)
	{
		return std::fabs(center) - extent > 1.0f + 1e-4f + 1e-5f * (std::fabs(center) + extent);
	}

	bool IsAffine(const Quorvel::Math::Matrix4& matrix)
	{
		return 0.0f == matrix[3] && 0.0f == matrix[7] && 0.0f == matrix[11] && 1.0f == matrix[15];
	}
}

//--------------------------------------------------------------------------------------------------------------------//

Pyrelith::RenderQueue::RenderQueue(void) :
	mGraphics(),
	mInstanceMultiplier(1),
	mIgnoreMaterials(false),
	mOpaqueBatchProgram(),
	mCasterCascades(nullptr)
{
	pylImplementation::CreateRenderQueueGraphicsContext();
}

Pyrelith::RenderQueue::~RenderQueue(void)
{
	pylImplementation::DestroyRenderQueueGraphicsContext();
}

Pyrelith::RenderQueue& Pyrelith::GetRenderQueue(void)
{
	static RenderQueue theRenderQueue;
	return theRenderQueue;
}

void pylImplementation::CreateRenderQueueGraphicsContext(void)
{
	if (false == qvImplementation::Renderer::IsRendererAvailable())
	{
		qv_error("pylError: Expected the renderer to be available when creating RenderQueue().");
		return;
	}
	if (false == IsModernContext())
	{
		return;
	}

	GLint maximumUniformBytes = 0;
	glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &maximumUniformBytes);
	if (maximumUniformBytes <= 0)
	{
		qv_error("pylError: maximumUniformBytes is <= 0, failing assumptions.");
		return;
	}
	if (maximumUniformBytes < static_cast<GLint>(Pyrelith::RenderQueue::kInstancedBlockBytes))
	{
		qv_error("pylError: This GPU does not have a large enough block size available for batch renderering.");
		return;
	}
	if (0 != theInstancedTransformBuffer)
	{
		qv_error("pylInternalError: Expected instanced uniform buffer to be 0.");
		return;
	}

	glGenBuffers(1, &theInstancedRoutesBuffer);
	glBindBuffer(GL_UNIFORM_BUFFER, theInstancedRoutesBuffer);
	glBufferData(GL_UNIFORM_BUFFER, Pyrelith::RenderQueue::kInstancedRoutesBytes, nullptr, GL_DYNAMIC_DRAW);
	glGenBuffers(1, &theInstancedTransformBuffer);
	glBindBuffer(GL_UNIFORM_BUFFER, theInstancedTransformBuffer);
	glBufferData(GL_UNIFORM_BUFFER, Pyrelith::RenderQueue::kInstancedBlockBytes, nullptr, GL_DYNAMIC_DRAW);
}

void pylImplementation::DestroyRenderQueueGraphicsContext(void)
{
	if (0 != theInstancedTransformBuffer && true == qvImplementation::Renderer::IsRendererAvailable())
	{
		glDeleteBuffers(1, &theInstancedTransformBuffer);
		glDeleteBuffers(1, &theInstancedRoutesBuffer);
	}
	theInstancedTransformBuffer = 0;
	theInstancedRoutesBuffer = 0;
}

uint32_t pylImplementation::GetInstancedTransformBuffer(void)
{
	return theInstancedTransformBuffer;
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::RenderQueue::AddGraphic(Graphic* graphic)
{
	mGraphics.push_back(graphic);
}

void Pyrelith::RenderQueue::RemoveGraphic(Graphic* graphic)
{
	size_t index = 0;
	while (index < mGraphics.size())
	{
		if (graphic == mGraphics[index])
		{
			mGraphics[index] = mGraphics.back();
			mGraphics.pop_back();
		}
		//The moved-in graphic is not looked at again: the scan goes on with the next index.
		++index;
	}
}

void Pyrelith::RenderQueue::SetIgnoreMaterials(bool ignoreMaterials)
{
	mIgnoreMaterials = ignoreMaterials;
}

void Pyrelith::RenderQueue::SetOpaqueBatchProgram(const ShaderHandle& program)
{
	mOpaqueBatchProgram = program;
}

void Pyrelith::RenderQueue::SetCasterCascades(const Quorvel::Math::Matrix4* worldToCascades)
{
	mCasterCascades = worldToCascades;
}

uint32_t Pyrelith::RenderQueue::ReachedCascades(const Quorvel::Math::Matrix4& objectToWorld,
	const Quorvel::Math::Vector3& center, float radius) const
{
	const uint32_t every = (1u << mInstanceMultiplier) - 1u;
	if (false == IsAffine(objectToWorld))
	{
		return every;
	}
	const Quorvel::Math::Matrix4& t = objectToWorld;
	const Quorvel::Math::Vector3 world = objectToWorld.TransformCoordinate(center);
	uint32_t reached = 0;
	for (uint32_t cascade = 0; cascade < mInstanceMultiplier; ++cascade)
	{
		const Quorvel::Math::Matrix4& c = mCasterCascades[cascade];
		bool isInside = true;
		//An orthographic cascade: the sphere's image on a clip axis is its centre's plus and minus the radius
		//times the length of that axis's column of object-to-clip. A projective one is not culled.
		if (true == IsAffine(c))
		{
			const Quorvel::Math::Vector3 clipCenter = c.TransformCoordinate(world);
			for (int axis = 0; axis < 2 && true == isInside; ++axis)
			{
				float lengthSquared = 0.0f;
				for (int row = 0; row < 3; ++row)
				{
					const float component = t[4 * row] * c[axis] + t[4 * row + 1] * c[4 + axis] + t[4 * row + 2] * c[8 + axis];
					lengthSquared += component * component;
				}
				isInside = false == IsBeyondTheEdge((0 == axis) ? clipCenter.x : clipCenter.y, radius * std::sqrt(lengthSquared));
			}
		}
		if (true == isInside)
		{
			reached |= 1u << cascade;
		}
	}
	return reached;
}

bool Pyrelith::RenderQueue::IsOpaqueBatch(const MeshHandle& mesh, const MaterialHandle& material) const
{
	//Without its material a batch draws with whatever the program was given last: nothing is known of its alpha.
	if (true == mIgnoreMaterials || false == theMeshManager.IsValidMesh(mesh))
	{
		return false;
	}
	const Material& applied = GetMaterial(material);
	//An absent map samples the blank texture, opaque white.
	const float mapAlpha = (true == applied.GetAlbedoMap().IsValid()) ? static_cast<float>(Quorvel::Graphics::theTextureManager.GetMinimumAlpha(applied.GetAlbedoMap())) / 255.0f : 1.0f;
	const pylImplementation::MeshImplementation* data = theMeshManager.GetMesh(mesh);
	const float vertexAlpha = static_cast<float>(data->GetMinimumVertexAlpha()) / 255.0f;
	//Interpolation and filtering only blend between the smallest and larger values; the small margin covers the
	//rounding of the three products on the GPU.
	return vertexAlpha * applied.GetTintColor().GetAlpha() * mapAlpha >= kAlphaTestThreshold * 1.0001f;
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::RenderQueue::Render(const Quorvel::Math::Matrix4& worldToView, uint32_t instanceMultiplier)
{
	mInstanceMultiplier = instanceMultiplier;
	Renderer::SetViewMatrix(worldToView);

	std::map<BatchKey, std::vector<Quorvel::Math::Matrix4>>& batches = BatchMap();
	for (auto& batch : batches)
	{
		batch.second.clear();
	}
	for (const Graphic* graphic : mGraphics)
	{
		batches[BatchKey{ graphic->GetMesh(), graphic->GetMaterial(), graphic->GetShader() }].push_back(graphic->GetTransform());
	}

	//The surfaces drawn with the bound program go near to far, batches by their nearest object and the objects of
	//each batch likewise: the depth test then rejects hidden fragments before a software rasteriser shades them.
	//Equal depths keep the key order. Graphics with a program of their own (water, effects that blend) follow in
	//key order, over the finished surfaces.
	std::vector<NearestBatch>& nearest = NearestBatches();
	nearest.clear();
	for (auto& batch : batches)
	{
		if (true == batch.second.empty() || true == batch.first.mShader.IsValid())
		{
			continue;
		}
		std::vector<Quorvel::Math::Matrix4>& transforms = batch.second;
		std::sort(transforms.begin(), transforms.end(),
			[&worldToView](const Quorvel::Math::Matrix4& a, const Quorvel::Math::Matrix4& b) {
				return ViewDepth(a, worldToView) < ViewDepth(b, worldToView);
			});
		nearest.push_back(NearestBatch{ ViewDepth(transforms.front(), worldToView), &batch.first, &transforms });
	}
	std::sort(nearest.begin(), nearest.end());
	const bool canDrawOpaque = mOpaqueBatchProgram.IsValid();
	bool isOpaqueBound = false;
	for (const NearestBatch& batch : nearest)
	{
		const bool isOpaque = true == canDrawOpaque && true == IsOpaqueBatch(batch.mKey->mMesh, batch.mKey->mMaterial);
		if (isOpaque != isOpaqueBound)
		{
			if (true == isOpaque)
			{
				ShaderManager::PushShader(mOpaqueBatchProgram);
			}
			else
			{
				ShaderManager::PopShader();
			}
			isOpaqueBound = isOpaque;
		}
		RenderBatch(batch.mKey->mMesh, batch.mKey->mMaterial, batch.mKey->mShader, *batch.mTransforms);
	}
	if (true == isOpaqueBound)
	{
		ShaderManager::PopShader();
	}
	for (const auto& batch : batches)
	{
		if (false == batch.second.empty() && true == batch.first.mShader.IsValid())
		{
			RenderBatch(batch.first.mMesh, batch.first.mMaterial, batch.first.mShader, batch.second);
		}
	}
}

void Pyrelith::RenderQueue::ApplyMaterialOf(const MaterialHandle& material)
{
	if (false == mIgnoreMaterials)
	{
		ApplyMaterial(GetMaterial(material), 0);
	}
}

void Pyrelith::RenderQueue::RenderBatch(const MeshHandle& mesh, const MaterialHandle& material, const ShaderHandle& shader,
	const std::vector<Quorvel::Math::Matrix4>& transforms)
{
	if (false == mesh.IsValid())
	{
		return;
	}

	if (true == shader.IsValid())
	{
		//A program of its own: drawn one object at a time with the standard transforms.
		ShaderManager::PushShader(shader);
		ApplyMaterialOf(material);
		for (const Quorvel::Math::Matrix4& transform : transforms)
		{
			Renderer::PushMatrix();
			Renderer::MultiplyMatrix(transform);
			theMeshManager.RenderMeshInstanced(mesh, mInstanceMultiplier);
			Renderer::PopMatrix();
		}
		ShaderManager::PopShader();
		return;
	}

	ApplyMaterialOf(material);
	const GLuint program = ShaderManager::GetCurrentShaderProgram();
	const ShaderHandle bound = ShaderManager::GetCurrentShader();
	ShaderManager::SetUniform(bound, kInstancedRendering, 1);
	Renderer::SetObjectMatrix(Quorvel::Math::Matrix4::Identity);

	const GLuint blockIndex = glGetUniformBlockIndex(program, "ubInstancedObjectTransforms");
	if (GL_INVALID_INDEX != blockIndex)
	{
		glUniformBlockBinding(program, blockIndex, 0);
	}
	//A routed program reads each instance's slot and cascade from the routes, so a draw carries only the
	//(object, cascade) pairs that can put a texel into the cascade; any other program reads slot = instance /
	//multiplier itself and gets every pair.
	const GLuint routesIndex = glGetUniformBlockIndex(program, "ubInstancedRoutes");
	const bool isRouted = GL_INVALID_INDEX != routesIndex && 0 != theInstancedRoutesBuffer &&
		mInstanceMultiplier <= kMaximumCascades;
	if (true == isRouted)
	{
		glUniformBlockBinding(program, routesIndex, 1);
		glBindBufferBase(GL_UNIFORM_BUFFER, 1, theInstancedRoutesBuffer);
	}
	glBindBufferBase(GL_UNIFORM_BUFFER, 0, theInstancedTransformBuffer);

	//Culled by the bounding sphere of what the mesh last handed to its buffers.
	const pylImplementation::MeshImplementation* data = theMeshManager.GetMesh(mesh);
	const bool isCulled = true == isRouted && nullptr != mCasterCascades && nullptr != data && data->GetBoundingSphereRadius() >= 0.0f;
	const uint32_t everyCascade = (true == isRouted) ? (1u << mInstanceMultiplier) - 1u : 0u;

	float* block = MapInstancedBlock();
	uint32_t count = 0;
	uint32_t routeCount = 0;
	for (const Quorvel::Math::Matrix4& transform : transforms)
	{
		const uint32_t cascades = (true == isCulled) ? ReachedCascades(transform, data->GetBoundingSphereCenter(), data->GetBoundingSphereRadius()) : everyCascade;
		if (true == isCulled && 0 == cascades)
		{
			continue;
		}
		if (kInstancesPerBlock == count)
		{
			glUnmapBuffer(GL_UNIFORM_BUFFER);
			if (true == isRouted)
			{
				UploadRoutes(routeCount);
			}
			theMeshManager.RenderMeshInstanced(mesh, (true == isRouted) ? routeCount : kInstancesPerBlock * mInstanceMultiplier);
			block = MapInstancedBlock();
			count = 0;
			routeCount = 0;
		}
		if (nullptr != block)
		{
			WriteTransposed(block + 16 * count, transform);
		}
		for (uint32_t cascade = 0; true == isRouted && cascade < mInstanceMultiplier; ++cascade)
		{
			if (0 != (cascades & (1u << cascade)))
			{
				theRoutes[routeCount++] = static_cast<int32_t>(count * mInstanceMultiplier + cascade);
			}
		}
		++count;
	}
	glUnmapBuffer(GL_UNIFORM_BUFFER);
	//Every object of the batch may lie outside every cascade.
	if (0 != count)
	{
		if (true == isRouted)
		{
			UploadRoutes(routeCount);
		}
		theMeshManager.RenderMeshInstanced(mesh, (true == isRouted) ? routeCount : count * mInstanceMultiplier);
	}

	if (true == isRouted)
	{
		glBindBufferBase(GL_UNIFORM_BUFFER, 1, 0);
	}
	glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
	ShaderManager::SetUniform(bound, kInstancedRendering, 0);
	qvImplementation::Renderer::ClearOpenGLErrors(kInstancedRenderingReason);
}

void Pyrelith::RenderQueue::RenderWithFlags(const Quorvel::Math::Matrix4& worldToView, uint32_t flagMask,
	uint32_t instanceMultiplier)
{
	mInstanceMultiplier = instanceMultiplier;
	const std::vector<Graphic*> graphics = mGraphics;
	Renderer::PushMatrix();
	Renderer::SetViewMatrix(worldToView);

	for (const Graphic* graphic : graphics)
	{
		if (false == graphic->HasRenderFlags(flagMask) || false == graphic->GetMesh().IsValid())
		{
			continue;
		}

		const bool hasOwnShader = graphic->GetShader().IsValid();
		if (true == hasOwnShader)
		{
			ShaderManager::PushShader(graphic->GetShader());
		}
		ApplyMaterialOf(graphic->GetMaterial());
		Renderer::PushMatrix();
		Renderer::MultiplyMatrix(graphic->GetTransform());
		theMeshManager.RenderMeshInstanced(graphic->GetMesh(), mInstanceMultiplier);
		Renderer::PopMatrix();
		if (true == hasOwnShader)
		{
			ShaderManager::PopShader();
		}
	}
	Renderer::PopMatrix();
}
