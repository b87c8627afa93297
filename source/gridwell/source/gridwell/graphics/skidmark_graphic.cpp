/*
 * Turns points appended while a wheel skids into a triangle mesh. Points live in a fixed ring of
 * kMaximumPoints, so once it is full each new point drops the oldest. ExtendMark either moves the
 * newest point or appends one, and every change sets a flag so the next Render rebuilds the mesh
 * from all points before drawing. Each point gives a vertex half its width to either side, and
 * quads join only points within the same strip.
 */
#include "gridwell/graphics/skidmark_graphic.h"

#include "pyl/pyl_shader_builtin_programs.h"
#include "pyl/pyl_shader_manager.h"
#include "quorvel/core/qv_error.h"

#include <GL/glew.h>

namespace
{
	// Shorter side vectors become zero, so a point whose direction is parallel to its normal has
	// no width.
	const float kShortestSide = 0.00001f;
	const float kStraightDot = 0.95f;
	const uint32_t kMarkColor = 0xFF404040;
	const uint8_t kMeshFlags = 15;
}

// Two vertices and six indices per point are the most a rebuild can need, so rebuilding does not
// grow the buffers.
Gridwell::Graphics::SkidmarkGraphic::SkidmarkGraphic(float width) :
	mMesh(nullptr),
	mVertices(),
	mIndices(),
	mPoints(new SkidmarkPoint[kMaximumPoints]),
	mFirstPoint(0),
	mPointCount(0),
	mWidth(width),
	mIsRebuildNeeded(false)
{
	mVertices.reserve(2 * kMaximumPoints);
	mIndices.reserve(6 * kMaximumPoints);
}

Gridwell::Graphics::SkidmarkGraphic::~SkidmarkGraphic(void)
{
	DestroyMesh();
}

// Captures the current mWidth, so SetWidth changes only points made after it.
Gridwell::Graphics::SkidmarkPoint Gridwell::Graphics::SkidmarkGraphic::MakePoint(const Quorvel::Math::Vector3& position,
	const Quorvel::Math::Vector3& direction, const Quorvel::Math::Vector3& normal, bool isStripStart) const
{
	Quorvel::Math::Vector3 side = direction ^ normal;
	const float length = side.Magnitude();
	side = (length <= kShortestSide) ? Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f) : side / length;
	return SkidmarkPoint{ position, direction, normal, side, mWidth, isStripStart };
}

void Gridwell::Graphics::SkidmarkGraphic::AppendPoint(const SkidmarkPoint& point)
{
	// Full ring: the oldest slot is dropped by advancing mFirstPoint. With first 0 and 1000
	// points, first becomes 1 and the new point goes to (1 + 999) % 1000 = 0.
	if (kMaximumPoints == mPointCount)
	{
		mFirstPoint = (mFirstPoint + 1) % kMaximumPoints;
		--mPointCount;
	}
	mPoints[(mFirstPoint + mPointCount) % kMaximumPoints] = point;
	++mPointCount;
}

void Gridwell::Graphics::SkidmarkGraphic::StartMark(const Quorvel::Math::Vector3& position,
	const Quorvel::Math::Vector3& direction, const Quorvel::Math::Vector3& normal)
{
	// The strip start lies one width along direction from position and the second point at
	// position, so a new mark begins with one quad.
	AppendPoint(MakePoint(position + direction * mWidth, direction, normal, true));
	AppendPoint(MakePoint(position, direction, normal, false));
	mIsRebuildNeeded = true;
}

void Gridwell::Graphics::SkidmarkGraphic::ExtendMark(const Quorvel::Math::Vector3& position,
	const Quorvel::Math::Vector3& direction, const Quorvel::Math::Vector3& normal)
{
	// With fewer than two points there is no strip end to measure against.
	if (mPointCount < 2)
	{
		StartMark(position, direction, normal);
		return;
	}

	// The newest point moves along while the strip end stays short and straight; measured against the point
	// before it in the same strip (the newest point never starts a strip), so a long straight mark keeps one
	// point per twice the width.
	SkidmarkPoint& newest = NewestPoint(0);
	const SkidmarkPoint& before = NewestPoint(1);
	const float reach = 2.0f * mWidth;
	const bool isShort = (position - before.mPosition).MagnitudeSquared() < reach * reach;
	const bool isStraight = (newest.mDirection * direction) > kStraightDot;
	if (true == isShort && true == isStraight)
	{
		// Keeps the strip-start flag of the point it replaces.
		newest = MakePoint(position, direction, normal, newest.mIsStripStart);
	}
	else
	{
		AppendPoint(MakePoint(position, direction, normal, false));
	}
	mIsRebuildNeeded = true;
}

void Gridwell::Graphics::SkidmarkGraphic::ClearMarks(void)
{
	mFirstPoint = 0;
	mPointCount = 0;
	// The flag makes the next Render drop the mesh, since fewer than two points build none.
	mIsRebuildNeeded = true;
}

void Gridwell::Graphics::SkidmarkGraphic::DestroyMesh(void)
{
	mMesh.reset();
}

void Gridwell::Graphics::SkidmarkGraphic::SetAlwaysVisible(bool alwaysVisible)
{
	qv_error_if(false == alwaysVisible, "Error: Not yet implmenented");
}

void Gridwell::Graphics::SkidmarkGraphic::RebuildMesh(void)
{
	if (false == mIsRebuildNeeded)
	{
		return;
	}
	mIsRebuildNeeded = false;
	// The old mesh is dropped even when no new one is built.
	DestroyMesh();
	if (mPointCount < 2)
	{
		return;
	}

	mVertices.clear();
	mIndices.clear();
	Pyrelith::MeshVertex vertex = {};
	// Every vertex takes the oldest point's normal.
	const Quorvel::Math::Vector3& normal = GetPoint(0).mNormal;
	vertex.nx = normal.x;
	vertex.ny = normal.y;
	vertex.nz = normal.z;
	vertex.color = kMarkColor;

	uint32_t stripFirst = 0;
	for (size_t index = 0; index < mPointCount; ++index)
	{
		const SkidmarkPoint& point = GetPoint(index);
		const Quorvel::Math::Vector3 offset = point.mSide * (point.mWidth * 0.5f);
		const Quorvel::Math::Vector3 left = point.mPosition + offset;
		const Quorvel::Math::Vector3 right = point.mPosition - offset;
		vertex.x = left.x;
		vertex.y = left.y;
		vertex.z = left.z;
		mVertices.push_back(vertex);
		vertex.x = right.x;
		vertex.y = right.y;
		vertex.z = right.z;
		mVertices.push_back(vertex);

		const uint32_t count = static_cast<uint32_t>(mVertices.size());
		if (true == point.mIsStripStart)
		{
			// A strip start resets the base, and its own pair gives (count - 1) - stripFirst = 1,
			// so no quad joins it to the strip before it.
			stripFirst = count - 2;
		}
		// A quad is added once a strip has two pairs: a strip with vertices 0 and 1 followed by 2
		// and 3 adds triangles 0, 1, 3 and 0, 3, 2.
		if ((count - 1) - stripFirst >= 3)
		{
			mIndices.insert(mIndices.end(), { count - 4, count - 3, count - 1, count - 4, count - 1, count - 2 });
		}
	}

	mMesh = pylImplementation::MeshImplementation::CreateFromData(mVertices, mIndices, kMeshFlags);
}

void Gridwell::Graphics::SkidmarkGraphic::Render(void)
{
	RebuildMesh();
	if (nullptr == mMesh)
	{
		return;
	}

	// Depth writes are off and the offset pulls the marks toward the viewer, so they pass the
	// depth test over the road surface they lie on. All of this state is restored after drawing.
	glDepthMask(GL_FALSE);
	glEnable(GL_POLYGON_OFFSET_FILL);
	glPolygonOffset(-1.0f, -0.1f);
	Pyrelith::ShaderManager::PushShader(Pyrelith::BuiltInShaders::GetPlainColorShader());
	mMesh->Render();
	Pyrelith::ShaderManager::PopShader();
	glPolygonOffset(0.0f, 0.0f);
	glDisable(GL_POLYGON_OFFSET_FILL);
	glDepthMask(GL_TRUE);
}
