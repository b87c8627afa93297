/*
 * Ties each graphic's lifetime and visibility to the shared render queue. Construction adds the
 * graphic, hiding removes it, showing adds it again, and destruction removes it only while it is
 * still visible, so the queue never holds it twice. The setters only store state that the queue
 * reads when it draws.
 */
#include "pyl/pyl_graphic.h"
#include "pyl/pyl_render_queue.h"

Pyrelith::Graphic::Graphic(void) :
	mTransform(Quorvel::Math::Matrix4::Identity),
	mRenderQueue(&GetRenderQueue()),
	mMesh(),
	mShader(),
	mMaterial(),
	mRenderFlags(0),
	mIsVisible(true)
{
	mRenderQueue->AddGraphic(this);
}

Pyrelith::Graphic::~Graphic(void)
{
	if (true == mIsVisible)
	{
		mRenderQueue->RemoveGraphic(this);
	}
}

void Pyrelith::Graphic::SetTransform(const Quorvel::Math::Matrix4& transform)
{
	mTransform = transform;
}

void Pyrelith::Graphic::SetMesh(const std::string& path)
{
	mMesh.Reset();
	mMesh = MeshReference::Adopt(theMeshManager.CreateMeshFromFile(path));
}

void Pyrelith::Graphic::SetMesh(const MeshHandle& mesh)
{
	// Setting the mesh it already holds keeps its one reference instead of dropping it and taking
	// it again.
	if (mesh == mMesh.GetHandle())
	{
		return;
	}
	mMesh.Reset();
	mMesh = MeshReference(mesh);
}

void Pyrelith::Graphic::SetShader(const ShaderHandle& shader)
{
	mShader = shader;
}

void Pyrelith::Graphic::SetMaterial(const std::string& path)
{
	mMaterial = CreateMaterialFromFile(path);
}

void Pyrelith::Graphic::SetMaterial(const MaterialHandle& material)
{
	mMaterial = material;
}

void Pyrelith::Graphic::SetVisible(bool isVisible)
{
	if (isVisible == mIsVisible)
	{
		return;
	}
	mIsVisible = isVisible;
	if (true == mIsVisible)
	{
		mRenderQueue->AddGraphic(this);
	}
	else
	{
		mRenderQueue->RemoveGraphic(this);
	}
}

bool Pyrelith::Graphic::HasRenderFlags(uint32_t mask) const
{
	// Flags 0b0110 with mask 0b0100 give true, and with mask 0b0101 give false; an empty mask
	// always gives true.
	return mask == (mRenderFlags & mask);
}

uint32_t Pyrelith::Graphic::SetRenderFlags(uint32_t mask, bool isOn)
{
	mRenderFlags = (true == isOn) ? (mRenderFlags | mask) : (mRenderFlags & ~mask);
	return mRenderFlags;
}

void Pyrelith::Graphic::AddRenderFlags(uint32_t mask)
{
	SetRenderFlags(mask, true);
}

void Pyrelith::Graphic::RemoveRenderFlags(uint32_t mask)
{
	SetRenderFlags(mask, false);
}
