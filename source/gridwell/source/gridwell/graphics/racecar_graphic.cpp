/*
 * Keeps a body graphic and four wheel graphics in step with a racecar. Meshes are set at
 * construction or later, each update copies the car's body and wheel transforms, and visibility is
 * set on all five together.
 */
#include "gridwell/graphics/racecar_graphic.h"
#include "gridwell/racecar_interface.h"

Gridwell::Graphics::RacecarGraphic::RacecarGraphic(const std::string& bodyMesh, const std::string& wheelMesh) :
	mBody(),
	mWheels()
{
	if (false == bodyMesh.empty())
	{
		mBody.SetMesh(bodyMesh);
	}
	if (false == wheelMesh.empty())
	{
		for (Pyrelith::Graphic& wheel : mWheels)
		{
			wheel.SetMesh(wheelMesh);
		}
	}
}

Gridwell::Graphics::RacecarGraphic::~RacecarGraphic(void)
{
}

void Gridwell::Graphics::RacecarGraphic::SetBodyMesh(const std::string& path)
{
	mBody.SetMesh(path);
}

void Gridwell::Graphics::RacecarGraphic::SetWheelMeshes(const std::string& frontPath, const std::string& rearPath)
{
	// With no rear path, the rear wheels share the front mesh.
	const std::string& rear = (true == rearPath.empty()) ? frontPath : rearPath;
	mWheels[0].SetMesh(frontPath);
	mWheels[1].SetMesh(frontPath);
	mWheels[2].SetMesh(rear);
	mWheels[3].SetMesh(rear);
}

void Gridwell::Graphics::RacecarGraphic::UpdateTransforms(const RacecarInterface& racecar)
{
	mBody.SetTransform(racecar.GetTransform());
	// Index 0 to 3 matches mWheels and the car's wheel order.
	for (size_t wheelIndex = 0; wheelIndex < 4; ++wheelIndex)
	{
		mWheels[wheelIndex].SetTransform(racecar.GetWheelTransform(wheelIndex));
	}
}

void Gridwell::Graphics::RacecarGraphic::SetVisible(bool isVisible)
{
	mBody.SetVisible(isVisible);
	for (Pyrelith::Graphic& wheel : mWheels)
	{
		wheel.SetVisible(isVisible);
	}
}
