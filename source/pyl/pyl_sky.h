#ifndef Pyrelith_Sky_h
#define Pyrelith_Sky_h

#include "pyl/pyl_graphic.h"

#include <memory>

namespace Pyrelith
{

	// The camera and atmosphere settings of the sky program.
	struct SkySettings
	{
		float mExposure = 1.0f; //a power of two applied before tone mapping; zero and negative values are allowed
		float mWhitePointRed = 5.0f;
		float mWhitePointGreen = 5.0f;
		float mWhitePointBlue = 5.0f;
		float mTurbidity = 8.0f;
		float mLuminance = 1.05f;
		float mReileigh = 1.25f; //the Rayleigh scattering coefficient
	};

	// An atmospheric sky: a render-queue graphic whose full-screen quad at the far plane is drawn with the sky
	// program, which works out each pixel's colour from its view ray and the sun direction.
	class Sky : public Graphic
	{
	public:
		// The sky takes its own reference on the quad mesh.
		Sky(const SkySettings& settings, const ShaderHandle& skyProgram, const MeshHandle& quadMesh);
		~Sky(void);

		// Stores the settings and sets them on the sky program, bound or not (the values wait for its next draw).
		void SetSettings(const SkySettings& settings);
		// A change through this reference reaches the program with the next SetSettings only.
		SkySettings& GetSettings(void);

	private:
		struct SkyRecord
		{
			ShaderHandle mProgram;
			SkySettings mSettings;
		};

		std::unique_ptr<SkyRecord> mRecord;
	};

} //namespace Pyrelith

#endif /* Pyrelith_Sky_h */
