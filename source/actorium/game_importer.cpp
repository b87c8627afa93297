/*
 * Reads one scene JSON file into records: each object, path and trigger area becomes a plain
 * struct in the importer's vectors, in file order. The member helpers give the nil value for an
 * element that is no structure or a list that is no array. The vector and matrix readers report a
 * bad shape and return a default. Matrices are transposed on load unless the file marks them
 * column-major. Paths turn their Bezier points into sampled positions, and trigger areas turn into
 * bounding volumes.
 */
#include "actorium/game_importer.h"

#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_json_parser.h"

using Quorvel::Core::DynamicStructure;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	Vector3 Lerp(const Vector3& from, const Vector3& to, float t)
	{
		// t of 0 gives from and 1 gives to; t is not clamped.
		return from + (to - from) * t;
	}

	// De Casteljau: repeated linear interpolation between the control points.
	Vector3 EvaluateCubic(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t)
	{
		// Example: p0 (0,0,0), p1 (0,1,0), p2 (1,1,0), p3 (1,0,0) at t 0.5 give a (0,0.5,0), b
		// (0.5,1,0), c (1,0.5,0), d (0.25,0.75,0), e (0.75,0.75,0) and the point (0.5,0.75,0).
		const Vector3 a = Lerp(p0, p1, t);
		const Vector3 b = Lerp(p1, p2, t);
		const Vector3 c = Lerp(p2, p3, t);
		const Vector3 d = Lerp(a, b, t);
		const Vector3 e = Lerp(b, c, t);
		return Lerp(d, e, t);
	}

	// A member of a structure, or nil for anything else (a scene element that is no object has no members).
	const DynamicStructure& MemberOf(const DynamicStructure& data, const char* name)
	{
		return (true == data.IsStructure()) ? data[name] : DynamicStructure::NullValue;
	}

	std::string TextOf(const DynamicStructure& data, const char* name)
	{
		return MemberOf(data, name).AsString(true);
	}

	const DynamicStructure& ListOf(const DynamicStructure& data, const char* name)
	{
		const DynamicStructure& list = MemberOf(data, name);
		// A member that is no array becomes nil, so the loops in LoadFromFile only ever see an
		// array or nil.
		return (true == list.IsArray()) ? list : DynamicStructure::NullValue;
	}
}

Vector3 Actorium::Game::ReadVector3(const DynamicStructure& data, bool fromStructure)
{
	// Each failure path reports and returns this zero vector.
	Vector3 vector(0.0f, 0.0f, 0.0f);
	if (true == fromStructure)
	{
		if (false == data.IsStructure())
		{
			qv_error("Expected vector3 data to be a structure.");
			return vector;
		}
		vector.x = data["x"].AsFloat(true);
		vector.y = data["y"].AsFloat(true);
		vector.z = data["z"].AsFloat(true);
		return vector;
	}

	if (false == data.IsArray() || data.ArraySize() < 3)
	{
		qv_error("Expected vector3 data to be an array with 3 elements.");
		return vector;
	}
	// Only the first three elements are read; extra ones are ignored.
	for (size_t index = 0; index < 3; ++index)
	{
		vector[index] = data[index].AsFloat(true);
	}
	return vector;
}

Matrix4 Actorium::Game::ReadMatrix4(const DynamicStructure& data)
{
	Matrix4 matrix;
	if (false == data.IsArray() || data.ArraySize() < 16)
	{
		qv_error("Expected matrix4 data to be an array with 16 float elements.");
		return matrix;
	}
	// Elements are copied in file order; LoadFromFile transposes afterwards when the file does not
	// mark matrices as column-major.
	for (size_t index = 0; index < 16; ++index)
	{
		matrix[index] = data[index].AsFloat(true);
	}
	return matrix;
}

Actorium::Game::SceneImporter::SceneImporter(void) :
	mObjects(),
	mPaths(),
	mTriggerAreas()
{
}

Actorium::Game::SceneImporter Actorium::Game::SceneImporter::LoadFromFile(const std::string& filepath)
{
	SceneImporter scene;
	const DynamicStructure data = Quorvel::Core::LoadJsonFile(filepath);
	// When this is false, each object transform and oriented-box transform read below is
	// transposed.
	const bool isColumnMajor = MemberOf(data, "matrices_as_column_major").AsBoolean(true);

	for (const DynamicStructure& element : ListOf(data, "objects"))
	{
		Object object;
		object.mName = TextOf(element, "name");
		object.mType = TextOf(element, "type");
		// The position is read on its own, as an array, not taken from the transform.
		object.mPosition = ReadVector3(MemberOf(element, "position"), false);
		object.mTransform = ReadMatrix4(MemberOf(element, "transform"));
		if (false == isColumnMajor)
		{
			object.mTransform = object.mTransform.GetTransposed();
		}
		object.mProperties = MemberOf(element, "properties");
		scene.mObjects.push_back(object);
	}

	for (const DynamicStructure& element : ListOf(data, "paths"))
	{
		Path path;
		path.mName = TextOf(element, "name");
		// Lines is the default: only BEZIER reads points, and an unexpected type is reported but
		// kept as a Lines path with no points.
		path.mType = Lines;
		const std::string type = TextOf(element, "type");
		if ("BEZIER" == type)
		{
			path.mType = Bezier;
			for (const DynamicStructure& pointData : ListOf(element, "points"))
			{
				BezierPoint point;
				point.mLeftHandle = ReadVector3(MemberOf(pointData, "handle_left"), false);
				point.mRightHandle = ReadVector3(MemberOf(pointData, "handle_right"), false);
				point.mPosition = ReadVector3(MemberOf(pointData, "position"), false);
				path.mBezierPoints.push_back(point);
			}
		}
		else if ("LINES" != type)
		{
			qv_error("DataError: Unexpected type found for path.");
		}
		path.mProperties = MemberOf(element, "properties");
		scene.mPaths.push_back(path);
	}

	for (const DynamicStructure& element : ListOf(data, "trigger_areas"))
	{
		TriggerArea area;
		const std::string type = TextOf(element, "type");
		if ("OOBB" == type)
		{
			area.mType = OrientedBox;
		}
		else if ("AABB" == type)
		{
			area.mType = AxisAlignedBox;
		}
		else
		{
			// Any type other than OOBB or AABB becomes a sphere; only a type that is not SPHERE is
			// reported.
			qv_error_if("SPHERE" != type, "DataError: Unexpected type found for trigger area.");
			area.mType = Sphere;
		}
		area.mName = TextOf(element, "name");
		area.mPosition = ReadVector3(MemberOf(element, "position"), false);
		if (OrientedBox == area.mType)
		{
			// Only oriented boxes read a transform, from a member without scale; the extents carry
			// the size.
			area.mTransform = ReadMatrix4(MemberOf(element, "transform_without_scale"));
			if (false == isColumnMajor)
			{
				area.mTransform = area.mTransform.GetTransposed();
			}
		}
		else
		{
			// Built here, not read: it keeps its translation in elements 12, 13 and 14 whatever the file's
			// matrix order.
			area.mTransform = Matrix4();
			area.mTransform.SetPosition(area.mPosition);
		}
		if (Sphere == area.mType)
		{
			// A sphere's radius fills all three extents, so ToBoundingVolume can read it from the
			// first.
			const float radius = MemberOf(element, "radius").AsFloat(true);
			area.mExtents[0] = radius;
			area.mExtents[1] = radius;
			area.mExtents[2] = radius;
		}
		else
		{
			area.mExtents[0] = MemberOf(element, "width").AsFloat(true);
			area.mExtents[1] = MemberOf(element, "height").AsFloat(true);
			area.mExtents[2] = MemberOf(element, "depth").AsFloat(true);
		}
		area.mProperties = MemberOf(element, "properties");
		scene.mTriggerAreas.push_back(area);
	}
	return scene;
}

const Actorium::Game::SceneImporter::Object* Actorium::Game::SceneImporter::FindObject(const std::string& name) const
{
	// Linear search; the pointer points into mObjects and stays valid while this importer lives
	// and is not assigned over.
	for (const Object& object : mObjects)
	{
		if (name == object.mName)
		{
			return &object;
		}
	}
	return nullptr;
}

const Actorium::Game::SceneImporter::Path* Actorium::Game::SceneImporter::FindPath(const std::string& name) const
{
	for (const Path& path : mPaths)
	{
		if (name == path.mName)
		{
			return &path;
		}
	}
	return nullptr;
}

const Actorium::Game::SceneImporter::TriggerArea* Actorium::Game::SceneImporter::FindTriggerArea(const std::string& name) const
{
	for (const TriggerArea& area : mTriggerAreas)
	{
		if (name == area.mName)
		{
			return &area;
		}
	}
	return nullptr;
}

std::vector<Vector3> Actorium::Game::SceneImporter::Path::SamplePoints(int subdivisions) const
{
	std::vector<Vector3> samples;
	const size_t pointCount = mBezierPoints.size();
	// Fewer than two points, or no subdivision, gives no samples.
	if (pointCount < 2 || subdivisions < 1)
	{
		return samples;
	}

	// Example: three points and two subdivisions give 9 samples: curves 2 to 0, 0 to 1 and 1 to 2,
	// each sampled at t 0, 0.5 and 1.
	samples.reserve(pointCount * (static_cast<size_t>(subdivisions) + 1));
	for (size_t curve = 0; curve < pointCount; ++curve)
	{
		// The closing curve (last point to the first) comes first.
		const BezierPoint& from = mBezierPoints[(0 == curve) ? pointCount - 1 : curve - 1];
		const BezierPoint& to = mBezierPoints[(0 == curve) ? 0 : curve];
		for (int step = 0; step <= subdivisions; ++step)
		{
			const float t = static_cast<float>(step) / static_cast<float>(subdivisions);
			// A curve runs from a point, through its right handle and the next point's left
			// handle, to that next point.
			samples.push_back(EvaluateCubic(from.mPosition, from.mRightHandle, to.mLeftHandle, to.mPosition, t));
		}
	}
	return samples;
}

Actorium::Game::BoundingVolume Actorium::Game::SceneImporter::TriggerArea::ToBoundingVolume(void) const
{
	// A sphere uses the one-argument constructor with its radius; the boxes pass all three
	// extents.
	BoundingVolume volume = (Sphere == mType) ? BoundingVolume(mExtents[0]) : BoundingVolume(mExtents[0], mExtents[1], mExtents[2]);
	volume.mCenter = mPosition;
	return volume;
}
