#ifndef Pyrelith_VisualizationBullet_h
#define Pyrelith_VisualizationBullet_h

#include "pyl/pyl_visualization.h"

#include <LinearMath/btIDebugDraw.h>

#include <cstdint>

namespace Pyrelith
{

	// Bullet's debug drawing into a visualization: the physics world draws its collision shapes through
	// drawLine; every other drawing operation keeps Bullet's own version, which draws through drawLine.
	class BulletVisualizer : public btIDebugDraw
	{
	public:
		BulletVisualizer(void);
		~BulletVisualizer(void) override;

		// An opaque line in Bullet's colour (components 0 to 1).
		void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
		void drawContactPoint(const btVector3& pointOnB, const btVector3& normalOnB, btScalar distance, int lifeTime,
			const btVector3& color) override;
		// Logged as "Bullet: " and the text.
		void reportErrorWarning(const char* warningString) override;
		void draw3dText(const btVector3& location, const char* textString) override;
		void setDebugMode(int debugMode) override;
		int getDebugMode(void) const override;

		// Empties both groups of its visualization; Render draws it.
		void Clear(void);
		void Render(void);
		Visualization& GetVisualization(void) { return mVisualization; }

		// 0xAARRGGBB from a Bullet colour and an alpha.
		static Quorvel::Graphics::PixelColor PackColor(const btVector3& color, float alpha);

	private:
		int mDebugMode;
		Visualization mVisualization;
	};

	// The one physics debug drawer, from start-up to exit.
	extern BulletVisualizer theBulletVisualizer;

} //namespace Pyrelith

#endif /* Pyrelith_VisualizationBullet_h */
