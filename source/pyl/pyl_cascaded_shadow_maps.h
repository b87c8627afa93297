#ifndef Pyrelith_CascadedShadowMaps_h
#define Pyrelith_CascadedShadowMaps_h

#include "pyl/pyl_camera.h"

#include "quorvel/graphics/qv_render_target.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Pyrelith
{

	// How the sun's shadows are cast and filtered; copied by value.
	struct ShadowSettings
	{
		float mShadowDistance = 500.0f; //the last cascade ends here; the sun's depth range is plus and minus this
		float mSplitWeight = 0.756842f; //1 places the splits logarithmically, 0 linearly
		bool mIsStableCrop = true; //snaps each cascade so the shadow does not shimmer as the camera moves
		uint16_t mMapSize = 2048; //texels of one cascade; the texture is twice this each way
		uint32_t mPoissonSamples = 8; //at most 16
		Quorvel::Math::Vector4 mPoissonScaleDivisors = Quorvel::Math::Vector4(1.391f, 1.005f, 0.963f, 1.0378f);
		Quorvel::Math::Vector4 mShadowBias = Quorvel::Math::Vector4(0.000137f, 0.000074f, 0.000305f, 0.001905f);
		Quorvel::Math::Vector4 mShadowNormalOffset = Quorvel::Math::Vector4(0.035f, 0.05f, 0.05f, 0.05f);
		bool mIsSinglePass = true; //draws the four cascades in one pass where the driver offers viewport indexing
		bool mHasColorTarget = false;
		//leaves out of each cascade the casters whose bounds lie wholly outside its rectangle; the depth written is
		//the same either way
		bool mIsCullingCasters = true;
	};

	// Four orthographic sun projections fitted to four depth slices of the camera's view, drawn into the four
	// quadrants of one square depth texture: cascade i has its lower-left corner at (i mod 2, i div 2) x map size.
	class CascadedShadowMaps
	{
	public:
		static constexpr int kCascadeCount = 4;
		static const char* const kViewportIndexExtension;

		explicit CascadedShadowMaps(const ShadowSettings& settings);
		virtual ~CascadedShadowMaps(void);

		CascadedShadowMaps(const CascadedShadowMaps&) = delete;
		CascadedShadowMaps& operator=(const CascadedShadowMaps&) = delete;

		// The sun view and the four cascade projections for the camera (its last built view) and the sun.
		void ComputeCascades(const ShadowSettings& settings, const Quorvel::Math::Matrix4& cameraProjection,
			const Camera& camera, const Quorvel::Math::Vector3& sunDirection);
		// Draws the render queue into the shadow texture.
		void RenderShadowCasters(const ShadowSettings& settings);
		// On the bound program: the cascades, the shadow texture on the unit and the filter settings.
		void UploadShadowUniforms(uint8_t textureUnit, const ShadowSettings& settings);
		// The same uniforms for a frame without shadow maps: identity matrices and the blank texture.
		static void UploadShadowUniformsWithoutShadows(uint8_t textureUnit, const ShadowSettings& settings);
		static void UnbindShadowTexture(uint8_t textureUnit);
		// Whether the current GL context lists the extension; the list is read once.
		static bool IsExtensionSupported(const std::string& name);

		// Where each cascade begins and ends along the view, from the shadow distance and split weight.
		static void ComputeCascadeSplits(const ShadowSettings& settings, float nearEnds[kCascadeCount],
			float farEnds[kCascadeCount]);

		const Quorvel::Math::Matrix4& GetSunView(void) const;
		const Quorvel::Math::Matrix4& GetCascadeProjection(int cascade) const;
		// 1, or 4 after a frame drawn on the single-pass path.
		uint8_t GetViewportsPerPass(void) const;
		// The square depth target; made on the first shadow pass or the first call here, not with the maps.
		const Quorvel::Graphics::RenderTarget& GetShadowTarget(void) const;
		bool HasShadowTarget(void) const;
		// Takes over the target of maps of the same size and kind, which are left without one: maps made again
		// for the same settings (every race start) then neither free nor make 2 x map size squared texels. Nothing
		// changes when this already has a target or the other differs. The target's content is stale until the
		// next shadow pass clears it.
		void TakeShadowTarget(CascadedShadowMaps& other);

	private:
		struct Implementation;
		std::unique_ptr<Implementation> mImplementation;
	};

} //namespace Pyrelith

#endif /* Pyrelith_CascadedShadowMaps_h */
