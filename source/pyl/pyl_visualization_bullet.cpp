/*
 * Turns Bullet's debug-draw callbacks into lines in the visualization that this drawer owns.
 * drawLine packs Bullet's colour into an opaque pixel colour and adds a per-frame line. Contact
 * points and 3D text draw nothing, warnings go to the log, and the debug mode is only stored for
 * Bullet to read back.
 */
#include "pyl/pyl_visualization_bullet.h"

#include "quorvel/core/qv_debug.h"

Pyrelith::BulletVisualizer Pyrelith::theBulletVisualizer;

namespace
{
	// A component from 0 to 1 as a byte: times 255, truncated, kept to 8 bits.
	uint32_t ToByte(btScalar component)
	{
		return static_cast<uint32_t>(static_cast<int32_t>(component * 255.0f)) & 0xFF;
	}
}

Pyrelith::BulletVisualizer::BulletVisualizer(void) :
	mDebugMode(0),
	mVisualization()
{
}

Pyrelith::BulletVisualizer::~BulletVisualizer(void)
{
}

void Pyrelith::BulletVisualizer::drawLine(const btVector3& from, const btVector3& to, const btVector3& color)
{
	// Alpha is fixed at 0xFF. For example, the colour (1, 0.5, 0) gives 0xFF000000 + 0xFF0000 +
	// 0x7F00 + 0 = 0xFFFF7F00, because 0.5 × 255 = 127.5 truncates to 0x7F.
	const Quorvel::Graphics::PixelColor packed = 0xFF000000 + ToByte(color.x()) * 0x10000 + ToByte(color.y()) * 0x100 + ToByte(color.z());
	mVisualization.AddLine(Quorvel::Math::Vector3(from.x(), from.y(), from.z()), Quorvel::Math::Vector3(to.x(), to.y(), to.z()), packed);
}

void Pyrelith::BulletVisualizer::drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&)
{
}

void Pyrelith::BulletVisualizer::reportErrorWarning(const char* warningString)
{
	Quorvel::Core::Debug::Log("Bullet: %s\n", warningString);
}

void Pyrelith::BulletVisualizer::draw3dText(const btVector3&, const char*)
{
}

void Pyrelith::BulletVisualizer::setDebugMode(int debugMode)
{
	mDebugMode = debugMode;
}

int Pyrelith::BulletVisualizer::getDebugMode(void) const
{
	return mDebugMode;
}

void Pyrelith::BulletVisualizer::Clear(void)
{
	mVisualization.ClearVisualizations(true);
}

void Pyrelith::BulletVisualizer::Render(void)
{
	mVisualization.Render();
}

Quorvel::Graphics::PixelColor Pyrelith::BulletVisualizer::PackColor(const btVector3& color, float alpha)
{
	return (ToByte(alpha) << 24) | (ToByte(color.x()) << 16) | (ToByte(color.y()) << 8) | ToByte(color.z());
}
