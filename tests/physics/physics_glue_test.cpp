/*
 * Checks that converting a rotated, translated Matrix4 to a Bullet transform and back is exact,
 * and that both forms place a point at the same spot.
 */
#include "physics/physics_glue.h"

#include <gtest/gtest.h>

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

TEST(PhysicsGlueTest, TransformsConvertBothWaysWithTheBasisTransposed)
{
	Matrix4 transform = Matrix4::CreateRotationY(0.7f) * Matrix4::CreateRotationX(-0.3f);
	transform.SetPosition(1.0f, -2.0f, 3.5f);

	const btTransform bullet = Physics::ToBulletTransform(transform);
	// Bullet row r holds element r of the X, Y and Z axes.
	for (int row = 0; row < 3; ++row)
	{
		for (int axis = 0; axis < 3; ++axis)
		{
			// Matrix4 keeps each axis in four consecutive elements (X at 0–2, Y at 4–6, Z at
			// 8–10). So element 4·axis + row is Bullet's basis[row][axis].
			EXPECT_EQ(transform[4 * axis + row], bullet.getBasis()[row][axis]) << row << "," << axis;
		}
	}
	EXPECT_EQ(btVector3(1.0f, -2.0f, 3.5f), bullet.getOrigin());

	const Vector3 point(0.3f, 0.4f, -5.0f);
	const btVector3 moved = bullet * Physics::ToBulletVector3(point);
	EXPECT_EQ(transform.TransformCoordinate(point), Physics::ToVector3(moved)) << "both place a point alike";

	const Matrix4 back = Physics::ToMatrix4(bullet);
	for (size_t element = 0; element < 16; ++element)
	{
		EXPECT_EQ(transform[element], back[element]) << "element " << element;
	}
	// Points convert with w = 0.
	EXPECT_EQ(0.0f, Physics::ToBulletVector3(point).w());
}
