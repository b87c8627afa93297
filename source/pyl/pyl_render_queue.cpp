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
#include <map>
#include <string>
#include <tuple>

namespace
{
	// Shared by every queue; 0 until the first queue is made.
	GLuint theInstancedTransformBuffer = 0;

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
}

//--------------------------------------------------------------------------------------------------------------------//

Pyrelith::RenderQueue::RenderQueue(void) :
	mGraphics(),
	mInstanceMultiplier(1),
	mIgnoreMaterials(false),
	mOpaqueBatchProgram()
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

	glGenBuffers(1, &theInstancedTransformBuffer);
	glBindBuffer(GL_UNIFORM_BUFFER, theInstancedTransformBuffer);
	glBufferData(GL_UNIFORM_BUFFER, Pyrelith::RenderQueue::kInstancedBlockBytes, nullptr, GL_DYNAMIC_DRAW);
}

void pylImplementation::DestroyRenderQueueGraphicsContext(void)
{
	if (0 != theInstancedTransformBuffer && true == qvImplementation::Renderer::IsRendererAvailable())
	{
		glDeleteBuffers(1, &theInstancedTransformBuffer);
	}
	theInstancedTransformBuffer = 0;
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
	glBindBufferBase(GL_UNIFORM_BUFFER, 0, theInstancedTransformBuffer);

	float* block = MapInstancedBlock();
	uint32_t count = 0;
	for (const Quorvel::Math::Matrix4& transform : transforms)
	{
		if (kInstancesPerBlock == count)
		{
			glUnmapBuffer(GL_UNIFORM_BUFFER);
			theMeshManager.RenderMeshInstanced(mesh, kInstancesPerBlock * mInstanceMultiplier);
			block = MapInstancedBlock();
			count = 0;
		}
		if (nullptr != block)
		{
			WriteTransposed(block + 16 * count, transform);
		}
		++count;
	}
	glUnmapBuffer(GL_UNIFORM_BUFFER);
	theMeshManager.RenderMeshInstanced(mesh, count * mInstanceMultiplier);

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
