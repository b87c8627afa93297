/*
 * Fits four shadow cascades to slices of the camera's view as seen from the sun, draws the casters
 * into one 2 x 2 depth atlas, and uploads what receiving programs need to sample it.
 * ComputeCascades reads the camera's last built view, so it must follow GetWorldToView; it fills
 * the sun view and the cascade projections. RenderShadowCasters turns these into world-to-cascade
 * matrices for the depth programs and the render queue. UploadShadowUniforms then hands the
 * projections and the atlas to the bound program. All state lives in Implementation, and the depth
 * target is made on first use.
 */
#include "pyl/pyl_cascaded_shadow_maps.h"
#include "pyl/pyl_render_queue.h"
#include "pyl/pyl_renderer.h"
#include "pyl/pyl_shader_builtin_programs.h"
#include "pyl/pyl_shader_manager.h"

#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <GL/glew.h>

#include <cmath>
#include <set>

// Checked at render time through IsExtensionSupported; without this extension, or without the GL
// entry point, the cascades are drawn one pass at a time.
const char* const Pyrelith::CascadedShadowMaps::kViewportIndexExtension = "GL_AMD_vertex_shader_viewport_index";

namespace
{
	using Quorvel::Math::Matrix4;
	using Quorvel::Math::Vector3;
	using Quorvel::Math::Vector4;

	//Named once: the uploads run every frame, and building these names would allocate.
	const std::string kShadowMatrices[4] = { "uShadowMatrices[0]", "uShadowMatrices[1]", "uShadowMatrices[2]", "uShadowMatrices[3]" };
	const std::string kSunCameraProjection[4] = { "sunCameraProjection[0]", "sunCameraProjection[1]",
		"sunCameraProjection[2]", "sunCameraProjection[3]" };
	const std::string kTotalViewportCount = "uTotalViewportCount";
	const std::string kCurrentViewportIndex = "uCurrentViewportIndex";
	const std::string kShadowTexture = "shadowTexture";
	const std::string kSunCameraView = "sunCameraView";
	const std::string kPoissonSamples = "poissonSamples";
	const std::string kPoissonScales = "poissonScales";
	const std::string kShadowNormalOffset = "shadowNormalOffset";
	const std::string kShadowBias = "shadowBias";
	const std::string kShadowPassReason = "pyl Cascaded Shadow Map Pass";

	// Multiplies a row vector by a matrix stored row by row: component c of the result is the sum
	// of v[i] × m[4i + c].
	Vector4 Multiply(const Vector4& v, const Matrix4& m)
	{
		return Vector4(v.x * m[0] + v.y * m[4] + v.z * m[8] + v.w * m[12],
			v.x * m[1] + v.y * m[5] + v.z * m[9] + v.w * m[13],
			v.x * m[2] + v.y * m[6] + v.z * m[10] + v.w * m[14],
			v.x * m[3] + v.y * m[7] + v.z * m[11] + v.w * m[15]);
	}

	// A point through the matrix, divided by the magnitude of its w (a zero w leaves it undivided).
	Vector3 TransformPoint(const Vector3& point, const Matrix4& matrix)
	{
		const Vector4 result = Multiply(Vector4(point.x, point.y, point.z, 1.0f), matrix);
		const float w = std::fabs(result.w);
		// Dividing by the magnitude keeps the signs: w = -2 turns (4, 2, 6) into (2, 1, 3), not
		// (-2, -1, -3).
		if (w > 0.0f)
		{
			return Vector3(result.x / w, result.y / w, result.z / w);
		}
		return Vector3(result.x, result.y, result.z);
	}

	Vector3 NormalizedOrZero(const Vector3& vector)
	{
		const float length = vector.Magnitude();
		return (length > 1e-5f) ? vector / length : Vector3(0.0f, 0.0f, 0.0f);
	}

	std::set<std::string>& ExtensionSet(void)
	{
		static std::set<std::string> theExtensions;
		return theExtensions;
	}
}

struct Pyrelith::CascadedShadowMaps::Implementation
{
	Matrix4 mSunView = Matrix4::Identity;
	// 1 when each cascade gets its own pass, 4 when one pass fills all four viewports; set by
	// RenderShadowCasters.
	uint8_t mViewportsPerPass = 1;
	// The atlas side is twice the map size, since the four maps sit in a 2 x 2 grid.
	Quorvel::Graphics::PixelSpace mSide = 0;
	bool mHasColorTarget = false;
	std::unique_ptr<Quorvel::Graphics::RenderTarget> mShadowTarget;
	// Sun view space to each cascade's clip space, filled by ComputeCascades.
	Matrix4 mCascadeProjections[4] = { Matrix4::Identity, Matrix4::Identity, Matrix4::Identity, Matrix4::Identity };
	// World to each cascade's clip space, for the pass being drawn; the render queue culls by them.
	Matrix4 mWorldToCascades[4] = { Matrix4::Identity, Matrix4::Identity, Matrix4::Identity, Matrix4::Identity };

	// The target is made when first drawn into or asked for: every 3D scene owns shadow maps, and a scene that
	// never shows shadows need not pay for a texture of 2 x map size squared (32 MB at the default size).
	Quorvel::Graphics::RenderTarget& ShadowTarget(void)
	{
		if (nullptr == mShadowTarget)
		{
			//Building the target leaves framebuffer 0 bound: a caller inside another target's pass keeps its own.
			GLint drawFrameBuffer = 0;
			GLint readFrameBuffer = 0;
			GLint viewport[4] = { 0, 0, 0, 0 };
			glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFrameBuffer);
			glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFrameBuffer);
			glGetIntegerv(GL_VIEWPORT, viewport);
			mShadowTarget.reset(new Quorvel::Graphics::RenderTarget(mSide, mSide, (true == mHasColorTarget) ? Quorvel::Graphics::RenderTargetType::ColorAndDepth : Quorvel::Graphics::RenderTargetType::Depth));

			//The receivers read the map through a comparing sampler, which needs the texture to compare.
			const GLuint depthTexture = Quorvel::Graphics::theTextureManager.GetOpenGLTexture(mShadowTarget->GetDepthTexture());
			// A target without a GL depth texture skips the sampler setup.
			if (0 != depthTexture)
			{
				GLint bound = 0;
				// Texture parameters apply to the texture on the active unit, so the depth texture
				// is bound there only for these calls.
				glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
				glBindTexture(GL_TEXTURE_2D, depthTexture);
				// With this compare function a lookup yields 1 where the reference depth is at
				// most the stored depth, and 0 otherwise.
				glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
				glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
				// A lookup past the atlas edge takes the edge texel instead of wrapping to the
				// opposite map.
				glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
				glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
				//Made in the middle of a frame: what the texture manager recorded as bound stays bound.
				glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
			}
			glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFrameBuffer));
			glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFrameBuffer));
			glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
		}
		return *mShadowTarget;
	}
};

//--------------------------------------------------------------------------------------------------------------------//

Pyrelith::CascadedShadowMaps::CascadedShadowMaps(const ShadowSettings& settings) :
	mImplementation(new Implementation())
{
	// Example: a map size of 2048 gives an atlas side of 4096.
	mImplementation->mSide = static_cast<Quorvel::Graphics::PixelSpace>(2 * settings.mMapSize);
	mImplementation->mHasColorTarget = settings.mHasColorTarget;
}

Pyrelith::CascadedShadowMaps::~CascadedShadowMaps(void)
{
	mImplementation->mShadowTarget.reset();
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::CascadedShadowMaps::ComputeCascadeSplits(const ShadowSettings& settings, float nearEnds[kCascadeCount],
	float farEnds[kCascadeCount])
{
	const float distance = settings.mShadowDistance;
	const float weight = settings.mSplitWeight;
	float splits[kCascadeCount];
	for (int cascade = 0; cascade < kCascadeCount; ++cascade)
	{
		//The exponent steps by an eighth, so the first three cascades stay close to the camera.
		const float exponent = 0.125f * static_cast<float>(cascade);
		// A blend, by weight, of a power curve and a straight line from 1 to the distance. With
		// distance 1000 and weight 1 the splits are 1, 2.371, 5.623 and 13.34; with weight 0 they
		// are 1, 125.875, 250.75 and 375.625.
		splits[cascade] = weight * std::pow(distance, exponent) + (1.0f - weight) * (1.0f + exponent * (distance - 1.0f));
	}
	// The first cascade always starts at 1, whatever the camera's near plane.
	nearEnds[0] = 1.0f;
	for (int cascade = 1; cascade < kCascadeCount; ++cascade)
	{
		nearEnds[cascade] = splits[cascade];
		// Each far end reaches 0.5% past the next near end, so neighbouring cascades overlap: with
		// weight 1 the far ends are 2.383, 5.651, 13.40 and then the distance itself.
		farEnds[cascade - 1] = splits[cascade] * 1.005f;
	}
	farEnds[kCascadeCount - 1] = distance;
}

void Pyrelith::CascadedShadowMaps::ComputeCascades(const ShadowSettings& settings, const Matrix4& cameraProjection,
	const Camera& camera, const Vector3& sunDirection)
{
	float nearEnds[kCascadeCount];
	float farEnds[kCascadeCount];
	ComputeCascadeSplits(settings, nearEnds, farEnds);

	const Vector3 direction = NormalizedOrZero(sunDirection);
	const Vector3 right = NormalizedOrZero(direction ^ Vector3(0.0f, 1.0f, 0.0f));
	const Vector3 up = NormalizedOrZero(right ^ direction);
	Matrix4 sunView = Matrix4::Identity;
	// Right, up and the reversed sun direction fill the first three columns, which are the view
	// axes under the row-vector convention. With no translation row, the sun view only rotates
	// about the origin.
	sunView[0] = right.x;
	sunView[4] = right.y;
	sunView[8] = right.z;
	sunView[1] = up.x;
	sunView[5] = up.y;
	sunView[9] = up.z;
	sunView[2] = -direction.x;
	sunView[6] = -direction.y;
	sunView[10] = -direction.z;
	sunView[3] = 0.0f;
	sunView[7] = 0.0f;
	sunView[11] = 0.0f;
	sunView[12] = 0.0f;
	sunView[13] = 0.0f;
	sunView[14] = 0.0f;
	sunView[15] = 1.0f;
	mImplementation->mSunView = sunView;

	const Matrix4& worldToView = camera.GetLastWorldToView();
	// A view whose determinant is at most 1e-5 in magnitude is used as it stands instead of being
	// inverted.
	const Matrix4 viewToWorld = (std::fabs(worldToView.ComputeDeterminant()) <= 1e-5f) ? worldToView : worldToView.ComputeInverse();

	Matrix4 base;
	for (int index = 0; index < 16; ++index)
	{
		base[index] = 0.0f;
	}
	const float distance = settings.mShadowDistance;
	// base mirrors x and divides depth by the shadow distance: with a distance of 100, z = -50
	// becomes -0.5.
	base[0] = -1.0f;
	base[5] = 1.0f;
	base[10] = 1.0f / distance;
	base[15] = 1.0f;

	// For a symmetric perspective projection these are the half width and half height of the view
	// at distance 1. A 90° vertical field gives ty = 1, so at n = 10 the corners reach y = ±10.
	const float tx = 1.0f / cameraProjection[0];
	const float ty = 1.0f / cameraProjection[5];
	for (int cascade = 0; cascade < kCascadeCount; ++cascade)
	{
		const float n = nearEnds[cascade];
		const float f = farEnds[cascade];
		const Vector3 corners[8] = {
			Vector3(-tx * n, ty * n, -n), Vector3(-tx * n, -ty * n, -n), Vector3(tx * n, -ty * n, -n), Vector3(tx * n, ty * n, -n),
			Vector3(-tx * f, ty * f, -f), Vector3(-tx * f, -ty * f, -f), Vector3(tx * f, -ty * f, -f), Vector3(tx * f, ty * f, -f)
		};

		Vector3 minimum;
		Vector3 maximum;
		for (int corner = 0; corner < 8; ++corner)
		{
			// Each corner goes from view to world space, then from world to sun space; the
			// cascade's box is the axis-aligned bound of the eight results.
			const Vector3 inSun = TransformPoint(TransformPoint(corners[corner], viewToWorld), sunView);
			if (0 == corner)
			{
				minimum = inSun;
				maximum = inSun;
				continue;
			}
			for (size_t axis = 0; axis < 3; ++axis)
			{
				minimum[axis] = std::min(minimum[axis], inSun[axis]);
				maximum[axis] = std::max(maximum[axis], inSun[axis]);
			}
		}
		const Vector3 low = TransformPoint(minimum, base);
		const Vector3 high = TransformPoint(maximum, base);

		// Scale and offset map the box onto -1 to 1: low.x = -10 and high.x = 30 give a scale of
		// 0.05 and an offset of -0.5, which send -10 to -1 and 30 to 1.
		float scaleX = 2.0f / (high.x - low.x);
		float scaleY = 2.0f / (high.y - low.y);
		float offsetX = -0.5f * (high.x + low.x) * scaleX;
		float offsetY = -0.5f * (high.y + low.y) * scaleY;
		if (true == settings.mIsStableCrop)
		{
			// The scales are rounded on their size, so a cascade only ever grows (the mirrored x makes its scale
			// negative), and leave room for the offsets' rounding up by less than one step of 1 / half: each
			// cascade still holds its whole slice of the view.
			const float half = static_cast<float>(settings.mMapSize) * 0.5f;
			const float room = 1.0f - 1.0f / half;
			// Example with a map size of 2048: half = 1024 and room = 0.99902. A scale of 0.05
			// gives ceil(64 / 0.049951) = 1282, so the scale becomes 64 / 1282 = 0.049922. The
			// scale changes only when the box crosses the next step of the 64 / k series.
			scaleX = std::copysign(64.0f / std::ceil(64.0f / (std::fabs(scaleX) * room)), scaleX);
			scaleY = std::copysign(64.0f / std::ceil(64.0f / (std::fabs(scaleY) * room)), scaleY);
			// A texel spans 1 / half in clip units, so each offset lands on a whole texel. With
			// the scale above and a box centred at 10, -511.2 texels round up to -511, an offset
			// of -0.49902.
			offsetX = std::ceil(-0.5f * (high.x + low.x) * scaleX * half) / half;
			offsetY = std::ceil(-0.5f * (high.y + low.y) * scaleY * half) / half;
		}

		Matrix4 crop;
		for (int index = 0; index < 16; ++index)
		{
			crop[index] = 0.0f;
		}
		crop[0] = scaleX;
		crop[5] = scaleY;
		crop[10] = 1.0f;
		crop[12] = offsetX;
		crop[13] = offsetY;
		crop[15] = 1.0f;
		// base applies first, then crop.
		mImplementation->mCascadeProjections[cascade] = base * crop;
	}

	// Both depth programs get the viewport count chosen by the last RenderShadowCasters, which is
	// 1 before any has run.
	for (const ShaderHandle* program : { &BuiltInShaders::GetShadowDepthShader(), &BuiltInShaders::GetOpaqueShadowDepthShader() })
	{
		ShaderManager::SetUniform(*program, kTotalViewportCount, static_cast<int>(mImplementation->mViewportsPerPass));
	}
}

void Pyrelith::CascadedShadowMaps::RenderShadowCasters(const ShadowSettings& settings)
{
	const ShaderHandle& program = BuiltInShaders::GetShadowDepthShader();
	//Casters that can never fail the alpha test draw with the same program without it (the queue chooses per
	//batch), so both get every uniform of the pass.
	const ShaderHandle& opaqueProgram = BuiltInShaders::GetOpaqueShadowDepthShader();
	const ShaderHandle* const programs[2] = { &program, &opaqueProgram };
	ShaderManager::PushShader(program);
	const Matrix4 savedProjection = Renderer::GetProjectionMatrix();
	// Makes the atlas on the first shadow pass.
	Quorvel::Graphics::RenderTarget& target = mImplementation->ShadowTarget();
	target.BeginRender();

	for (int cascade = 0; cascade < kCascadeCount; ++cascade)
	{
		Matrix4& sunToCascade = mImplementation->mWorldToCascades[cascade];
		// World to sun view to cascade clip space. The result is kept for the queue's caster
		// culling and also uploaded.
		sunToCascade = mImplementation->mSunView * mImplementation->mCascadeProjections[cascade];
		for (const ShaderHandle* each : programs)
		{
			ShaderManager::SetUniform(*each, kShadowMatrices[cascade], sunToCascade, true);
		}
	}
	glCullFace(GL_FRONT);
	RenderQueue& queue = GetRenderQueue();
	queue.SetOpaqueBatchProgram(opaqueProgram);

	const float size = static_cast<float>(settings.mMapSize);
	static const std::string theExtensionName = kViewportIndexExtension;
	// The extension alone is not enough: GLEW may leave glViewportIndexedf null, and single-pass
	// drawing also needs the setting.
	const bool isSinglePass = true == settings.mIsSinglePass && true == IsExtensionSupported(theExtensionName) &&
		nullptr != glViewportIndexedf;
	if (true == isSinglePass)
	{
		mImplementation->mViewportsPerPass = 4;
		for (const ShaderHandle* each : programs)
		{
			ShaderManager::SetUniform(*each, kTotalViewportCount, 4);
		}
		for (int cascade = 0; cascade < kCascadeCount; ++cascade)
		{
			// Cascade c takes column c % 2 and row c / 2 of the atlas: with a map size of 1024,
			// cascade 3 starts at (1024, 1024).
			glViewportIndexedf(static_cast<GLuint>(cascade), static_cast<float>(cascade % 2) * size,
				static_cast<float>(cascade / 2) * size, size, size);
		}
		// One render covers all four cascades, so the queue gets all four matrices to cull by, or
		// none when culling is off.
		queue.SetCasterCascades((true == settings.mIsCullingCasters) ? mImplementation->mWorldToCascades : nullptr);
		queue.Render(mImplementation->mSunView, 4);
	}
	else
	{
		mImplementation->mViewportsPerPass = 1;
		for (int cascade = 0; cascade < kCascadeCount; ++cascade)
		{
			glViewport((cascade % 2) * settings.mMapSize, (cascade / 2) * settings.mMapSize, settings.mMapSize, settings.mMapSize);
			for (const ShaderHandle* each : programs)
			{
				ShaderManager::SetUniform(*each, kCurrentViewportIndex, cascade);
			}
			// One render per cascade, each culled against only its own matrix.
			queue.SetCasterCascades((true == settings.mIsCullingCasters) ? &mImplementation->mWorldToCascades[cascade] : nullptr);
			queue.Render(mImplementation->mSunView, 1);
		}
	}
	// Cleared so that later queue renders neither use the opaque depth program nor keep a pointer
	// into this object's cascades.
	queue.SetOpaqueBatchProgram(ShaderHandle::InvalidHandle());
	queue.SetCasterCascades(nullptr);

	glCullFace(GL_BACK);
	target.EndRender();
	ShaderManager::PopShader();
	Renderer::SetProjectionMatrix(savedProjection);
	// Framebuffer 0 ends bound, whatever was bound before the pass.
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	qvImplementation::Renderer::ClearOpenGLErrors(kShadowPassReason);
}

namespace
{
	void UploadFilterSettings(const Pyrelith::ShaderHandle& bound, const Pyrelith::ShadowSettings& settings)
	{
		namespace ShaderManager = Pyrelith::ShaderManager;
		ShaderManager::SetUniform(bound, kPoissonSamples, static_cast<int>(settings.mPoissonSamples));
		const float size = static_cast<float>(settings.mMapSize);
		const Vector4& divisors = settings.mPoissonScaleDivisors;
		// Each component is the map size over its divisor: 2048 over 4 gives 512.
		ShaderManager::SetUniform(bound, kPoissonScales, Vector4(size / divisors.x, size / divisors.y, size / divisors.z, size / divisors.w));
		ShaderManager::SetUniform(bound, kShadowNormalOffset, settings.mShadowNormalOffset);
		ShaderManager::SetUniform(bound, kShadowBias, settings.mShadowBias);
	}
}

void Pyrelith::CascadedShadowMaps::UploadShadowUniforms(uint8_t textureUnit, const ShadowSettings& settings)
{
	// Uploads to the program in use, so the receiving program must be bound first. Asking for the
	// target makes it if no shadow pass has run.
	const ShaderHandle& bound = ShaderManager::GetCurrentShader();
	for (int cascade = 0; cascade < kCascadeCount; ++cascade)
	{
		ShaderManager::SetUniform(bound, kSunCameraProjection[cascade], mImplementation->mCascadeProjections[cascade], true);
	}
	Quorvel::Graphics::theTextureManager.BindTextureToUnit(mImplementation->ShadowTarget().GetDepthTexture(), textureUnit);
	// The sampler uniform takes the number of the unit the depth texture was just bound to.
	ShaderManager::SetUniform(bound, kShadowTexture, static_cast<int>(textureUnit));
	ShaderManager::SetUniform(bound, kSunCameraView, mImplementation->mSunView, true);
	UploadFilterSettings(bound, settings);
}

void Pyrelith::CascadedShadowMaps::UploadShadowUniformsWithoutShadows(uint8_t textureUnit, const ShadowSettings& settings)
{
	// Sets the same uniforms with identity matrices and the blank texture, and never makes a
	// shadow target.
	const ShaderHandle& bound = ShaderManager::GetCurrentShader();
	for (int cascade = 0; cascade < kCascadeCount; ++cascade)
	{
		ShaderManager::SetUniform(bound, kSunCameraProjection[cascade], Matrix4::Identity, true);
	}
	Quorvel::Graphics::theTextureManager.BindTextureToUnit(qvImplementation::BlankTexture, textureUnit);
	ShaderManager::SetUniform(bound, kShadowTexture, static_cast<int>(textureUnit));
	ShaderManager::SetUniform(bound, kSunCameraView, Matrix4::Identity, true);
	UploadFilterSettings(bound, settings);
}

void Pyrelith::CascadedShadowMaps::UnbindShadowTexture(uint8_t textureUnit)
{
	Quorvel::Graphics::theTextureManager.BindTextureToUnit(Quorvel::Graphics::TextureHandle::InvalidHandle(), textureUnit);
}

bool Pyrelith::CascadedShadowMaps::IsExtensionSupported(const std::string& name)
{
	std::set<std::string>& extensions = ExtensionSet();
	static bool theIsListRead = false;
	// The list is read only at the first call, which needs a current GL context; a first call that
	// finds no extensions leaves the set empty for every later call.
	if (false == theIsListRead)
	{
		theIsListRead = true;
		GLint count = 0;
		glGetIntegerv(GL_NUM_EXTENSIONS, &count);
		for (GLint index = 0; index < count; ++index)
		{
			const GLubyte* extension = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index));
			if (nullptr != extension)
			{
				extensions.insert(reinterpret_cast<const char*>(extension));
			}
		}
	}
	return extensions.end() != extensions.find(name);
}

const Quorvel::Math::Matrix4& Pyrelith::CascadedShadowMaps::GetSunView(void) const
{
	return mImplementation->mSunView;
}

const Quorvel::Math::Matrix4& Pyrelith::CascadedShadowMaps::GetCascadeProjection(int cascade) const
{
	// An out-of-range index, such as -1 or 4, returns cascade 0.
	return mImplementation->mCascadeProjections[(cascade < 0 || cascade >= kCascadeCount) ? 0 : cascade];
}

uint8_t Pyrelith::CascadedShadowMaps::GetViewportsPerPass(void) const
{
	return mImplementation->mViewportsPerPass;
}

const Quorvel::Graphics::RenderTarget& Pyrelith::CascadedShadowMaps::GetShadowTarget(void) const
{
	// Makes the target on first request, even through this const accessor.
	return mImplementation->ShadowTarget();
}

bool Pyrelith::CascadedShadowMaps::HasShadowTarget(void) const
{
	return nullptr != mImplementation->mShadowTarget;
}

void Pyrelith::CascadedShadowMaps::TakeShadowTarget(CascadedShadowMaps& other)
{
	Implementation& own = *mImplementation;
	Implementation& given = *other.mImplementation;
	// Only an empty receiver takes a target of the same side and kind. Any other case leaves both
	// objects as they were, and so does a giver without a target.
	if (&other == this || nullptr != own.mShadowTarget || own.mSide != given.mSide || own.mHasColorTarget != given.mHasColorTarget)
	{
		return;
	}
	// The giver is left without a target and makes a new one when it is next asked.
	own.mShadowTarget = std::move(given.mShadowTarget);
}
