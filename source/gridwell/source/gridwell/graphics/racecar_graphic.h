#ifndef Gridwell_RacecarGraphic_h
#define Gridwell_RacecarGraphic_h

#include "pyl/pyl_graphic.h"

#include <string>

namespace Gridwell
{

	class RacecarInterface;

	namespace Graphics
	{

		// A car drawn as five 3D graphics, a body and four wheels, placed from the car each frame. Wheels in the
		// car's order: front left, front right, rear left, rear right.
		class RacecarGraphic
		{
		public:
			// Each path is used only when it is not empty.
			RacecarGraphic(const std::string& bodyMesh, const std::string& wheelMesh);
			virtual ~RacecarGraphic(void);

			RacecarGraphic(const RacecarGraphic&) = delete;
			RacecarGraphic& operator=(const RacecarGraphic&) = delete;

			void SetBodyMesh(const std::string& path);
			// An empty rear path gives the rear wheels the front mesh too.
			void SetWheelMeshes(const std::string& frontPath, const std::string& rearPath);
			void UpdateTransforms(const RacecarInterface& racecar);

			void SetVisible(bool isVisible);
			bool IsVisible(void) const { return mBody.IsVisible(); }

			const Pyrelith::Graphic& GetBody(void) const { return mBody; }
			const Pyrelith::Graphic& GetWheel(size_t wheelIndex) const { return mWheels[wheelIndex]; }

		private:
			Pyrelith::Graphic mBody;
			Pyrelith::Graphic mWheels[4];
		};

	} //namespace Graphics
} //namespace Gridwell

#endif /* Gridwell_RacecarGraphic_h */
