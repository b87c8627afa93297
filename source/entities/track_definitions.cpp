/*
 * Maps a collider shape name to its enum by comparing the text against each known name in turn.
 */
#include "entities/track_definitions.h"

ColliderShape ParseColliderShape(const Quorvel::Core::DynamicStructure& shapeValue)
{
	const std::string shape = shapeValue.AsString(true);
	if ("box" == shape)
	{
		return ColliderShape::Box;
	}
	if ("sphere" == shape)
	{
		return ColliderShape::Sphere;
	}
	if ("capsule" == shape)
	{
		return ColliderShape::Capsule;
	}
	if ("cylinder" == shape)
	{
		return ColliderShape::Cylinder;
	}
	if ("cone" == shape)
	{
		return ColliderShape::Cone;
	}
	if ("mesh" == shape)
	{
		return ColliderShape::Mesh;
	}
	return ColliderShape::None;
}
