/*
 * Builds the GLSL source text of the engine's built-in programs: sky, three surface detail levels,
 * shadow depth, particles and plain colour. Shared snippets in the anonymous namespace are
 * concatenated by Join. Each function puts the version line first, then the snippets in the order
 * their declarations are needed, and ends with a program-specific main. Each result is a
 * function-local static built on the first call and returned by reference, so the text is
 * assembled once per program and later calls return the same string. All snippets multiply vectors
 * on the left of matrices, so every product reads left to right from object to projection.
 */
#include "pyl/implementation/pyl_shader_builtin_sources.h"

#include <initializer_list>

namespace
{
	// Every program starts with this line, because GLSL accepts the version directive only before
	// any other code. The snippets rely on this version's gl_InstanceID, inverse and std140
	// uniform blocks.
	const char* const kVersion = "#version 150\n";

	// The standard transforms, with the instanced path of the render queue: 128 object-to-world matrices per
	// block, one per instance, each stored so that GLSL reads it in the engine's row-vector convention.
	const char* const kTransformDeclarations = R"GLSL(
uniform mat4 uObjectToWorld;
uniform mat4 uObjectToView;
uniform mat4 uObjectToProjection;
uniform mat4 uWorldToView;
uniform mat4 uViewToProjection;
uniform int uInstancedRendering;
layout(std140) uniform ubInstancedObjectTransforms
{
	mat4 instancedTransforms[128];
};
)GLSL";

	// The per-vertex attributes shared by the surface, shadow and particle programs. The attribute
	// names the meshes bind must match these. Sky and plain colour declare their own smaller sets
	// instead.
	const char* const kVertexInputs = R"GLSL(
in vec3 vsPosition;
in vec3 vsNormal;
in vec4 vsColor;
in vec2 vsTextureUV;
)GLSL";

	// With uInstancedRendering equal to 1, the object-to-world matrix is read from the shared
	// block at the instance index and the view and projection products are rebuilt from it.
	// Otherwise the three per-draw uniforms are copied unchanged. The function writes globals
	// rather than returning, so it must run at the top of main, before anything reads
	// objectToWorld, objectToView or objectToProjection. It needs kTransformDeclarations joined
	// before it. The instance must lie in 0..127, the size of the block.
	const char* const kStandardTransforms = R"GLSL(
mat4 objectToWorld;
mat4 objectToView;
mat4 objectToProjection;

void ComputeStandardTransforms(int instance)
{
	if (1 == uInstancedRendering)
	{
		objectToWorld = instancedTransforms[instance];
		objectToView = objectToWorld * uWorldToView;
		objectToProjection = objectToView * uViewToProjection;
	}
	else
	{
		objectToWorld = uObjectToWorld;
		objectToView = uObjectToView;
		objectToProjection = uObjectToProjection;
	}
}
)GLSL";

	// Tone mapping and gamma shared by the lit programs.
	const char* const kColorFunctions = R"GLSL(
vec3 Aces(vec3 x)
{
	return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

float Aces(float x)
{
	return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

vec3 ToLinear(vec3 value) { return pow(max(value, vec3(0.0)), vec3(2.2)); }
float ToLinear(float value) { return pow(max(value, 0.0), 2.2); }
vec3 ToGamma(vec3 value) { return pow(max(value, vec3(0.0)), vec3(1.0 / 2.2)); }
)GLSL";

	// The cascaded shadow lookup: the first cascade whose coordinates fall inside its map is used, from its
	// quadrant of the shared shadow texture. The cascade is chosen before any sample is taken: a software
	// rasteriser shades a block of pixels in step, and samples taken inside the search would be taken for every
	// cascade the block passes over, not only for the one each pixel keeps.
	const char* const kShadowDeclarations = R"GLSL(
uniform sampler2DShadow shadowTexture;
uniform vec4 shadowBias = vec4(0.0, 0.0, 0.0001, 0.0002);
uniform vec4 poissonScales = vec4(1500.0, 2000.0, 2250.0, 2500.0);
uniform int poissonSamples = 8;

const vec2 poissonDisk[16] = vec2[16](
	vec2(-0.94201624, -0.39906216), vec2(0.94558609, -0.76890725), vec2(-0.094184101, -0.92938870),
	vec2(0.34495938, 0.29387760), vec2(-0.91588581, 0.45771432), vec2(-0.81544232, -0.87912464),
	vec2(-0.38277543, 0.27676845), vec2(0.97484398, 0.75648379), vec2(0.44323325, -0.97511554),
	vec2(0.53742981, -0.47373420), vec2(-0.26496911, -0.41893023), vec2(0.79197514, 0.19090188),
	vec2(-0.24188840, 0.99706507), vec2(-0.81409955, 0.91437590), vec2(0.19984126, 0.78641367),
	vec2(0.14383161, -0.14100790));

bool IsCascadeUsable(vec4 coordinate)
{
	vec2 mapped = coordinate.xy / coordinate.w;
	return all(greaterThanEqual(mapped, vec2(0.005))) && all(lessThanEqual(mapped, vec2(0.995)));
}

// The coordinate moved into the cascade's quadrant (cascade i at (i mod 2, i div 2) halves), before the
// division by w that textureProj makes.
vec4 ToQuadrant(vec4 coordinate, int cascade)
{
	vec2 offset = vec2(float(cascade % 2), float(cascade / 2)) * 0.5;
	return vec4(coordinate.xy * 0.5 + offset * coordinate.w, coordinate.z, coordinate.w);
}

float ShadowLookup(vec4 coordinates[4], bool isFiltered)
{
	int cascade = -1;
	for (int candidate = 3; candidate >= 0; --candidate)
	{
		if (true == IsCascadeUsable(coordinates[candidate]))
		{
			cascade = candidate;
		}
	}
	if (cascade < 0)
	{
		return 1.0;
	}

	vec4 coordinate = coordinates[cascade];
	coordinate.z -= shadowBias[cascade];
	vec4 quadrant = ToQuadrant(coordinate, cascade);
	if (false == isFiltered)
	{
		return textureProj(shadowTexture, quadrant);
	}

	int samples = clamp(poissonSamples, 1, 16);
	float sum = 0.0;
	for (int index = 0; index < samples; ++index)
	{
		vec2 offset = poissonDisk[index] / poissonScales[cascade] * quadrant.w;
		sum += textureProj(shadowTexture, vec4(quadrant.xy + offset, quadrant.zw));
	}
	return sum / float(samples);
}
)GLSL";

	// The shadow coordinates of the vertex, one per cascade, pushed off the surface along the normal by an
	// amount that grows as the surface faces the sun.
	const char* const kShadowVertexDeclarations = R"GLSL(
uniform mat4 sunCameraView;
uniform mat4 sunCameraProjection[4];
uniform vec4 shadowNormalOffset = vec4(0.05, 0.05, 0.05, 0.05);
out vec4 fsShadowCoordinates[4];

// Maps x, y and z from -1..1 to 0..1 (written one output component per group, as the row-vector product reads it).
const mat4 kShadowBias = mat4(0.5, 0.0, 0.0, 0.5,  0.0, 0.5, 0.0, 0.5,  0.0, 0.0, 0.5, 0.5,  0.0, 0.0, 0.0, 1.0);

void ComputeShadowCoordinates(vec3 worldNormal, vec3 sunDirection)
{
	for (int cascade = 0; cascade < 4; ++cascade)
	{
		float offset = max(0.0, dot(worldNormal, sunDirection)) * shadowNormalOffset[cascade];
		fsShadowCoordinates[cascade] = vec4(vsPosition + worldNormal * offset, 1.0) * objectToWorld * sunCameraView *
			sunCameraProjection[cascade] * kShadowBias;
	}
}
)GLSL";

	// The surface lighting of the three detail levels. Each level supplies its own shadow term and indirect light.
	const char* const kSurfaceFragmentDeclarations = R"GLSL(
in vec3 fsViewNormal;
in vec3 fsViewSunDirection;
in vec3 fsViewEye;
in vec4 fsColor;
in vec2 fsTextureUV;
out vec4 finalFragColor;

uniform sampler2D sAlbedoTexture;
uniform sampler2D sMetalnessTexture;
uniform sampler2D sRoughnessTexture;
uniform vec4 uMaterialColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform float uMetalness = 0.25;
uniform float uRoughness = 0.5;

const float pi = 3.1415926535;
const float white = 1.0 * 1000.0 * (2.51 * 1000.0 + 0.03) / (1000.0 * (2.43 * 1000.0 + 0.59) + 0.14);

struct Surface
{
	vec4 albedo;
	float metalness;
	float roughness;
	vec3 normal;
	vec3 toEye;
	vec3 toSun;
	float ndv;
	float ndl;
	float ndh;
	float fresnel;
};

Surface ReadSurface(void)
{
	Surface surface;
	surface.albedo = fsColor * uMaterialColor * texture(sAlbedoTexture, fsTextureUV, -1.0);
	surface.metalness = ToLinear(texture(sMetalnessTexture, fsTextureUV, -1.0).g) * uMetalness;
	surface.roughness = ToLinear(texture(sRoughnessTexture, fsTextureUV, -1.0).r) * uRoughness * 0.95;
	surface.normal = normalize(fsViewNormal);
	surface.toEye = normalize(fsViewEye);
	surface.toSun = normalize(fsViewSunDirection);
	surface.ndv = max(0.05, dot(surface.normal, surface.toEye));
	surface.ndl = max(0.0, dot(surface.normal, surface.toSun));
	surface.ndh = max(0.0, dot(surface.normal, normalize(surface.toSun + surface.toEye)));

	float indexOfRefraction = 1.45 + 2.0 * surface.metalness;
	float f0 = (indexOfRefraction - 1.0) / (indexOfRefraction + 1.0);
	f0 *= f0;
	surface.fresnel = f0 + (1.0 - f0) * pow(1.0 - surface.ndv, 5.0);
	return surface;
}

float TrowbridgeReitz(float ndh, float roughness)
{
	float alphaSquared = max(roughness * roughness, 0.0001);
	float denominator = ndh * ndh * (alphaSquared - 1.0) + 1.0;
	return alphaSquared / (pi * denominator * denominator);
}

float Tint(Surface surface, float shadow)
{
	return mix(0.5, 1.0 + 0.75 * shadow, surface.metalness);
}

vec3 DirectLight(Surface surface, vec3 sunColor, vec3 specularBase, float shadow)
{
	vec3 albedo = surface.albedo.rgb;
	vec3 diffuse = mix(albedo * albedo * (1.0 - surface.metalness), albedo, surface.metalness) *
		pow(surface.ndl, 1.0 - surface.roughness) * (1.0 - 0.75 * surface.metalness);
	vec3 specular = (specularBase + 0.25 * surface.metalness) * TrowbridgeReitz(surface.ndh, surface.roughness);
	return 1.5 * sunColor * (diffuse + specular) * shadow;
}

vec4 FinishSurface(vec3 color, float alpha)
{
	vec3 exposed = max(color, vec3(0.0)) * exp2(1.5);
	vec3 mapped = Aces(exposed / vec3(4.0, 4.25, 4.5)) * white;
	return vec4(ToGamma(mapped), 1.0) * alpha;
}
)GLSL";

	// The environment cube's part of the indirect light (Low and High Detail).
	const char* const kEnvironmentDeclarations = R"GLSL(
in vec3 fsWorldNormal;
in vec3 fsWorldReflection;
uniform samplerCube sEnvironmentCubeTexture;

struct Environment
{
	vec3 radiance;
	vec3 irradiance;
};

Environment ReadEnvironment(Surface surface, float shadow)
{
	float faceSize = float(min(textureSize(sEnvironmentCubeTexture, 0).x, textureSize(sEnvironmentCubeTexture, 0).y));
	float mipMaximum = pow(2.5, floor(log2(max(faceSize, 1.0)))) - 0.5;
	float roughnessMix = mix(0.05, surface.roughness, surface.ndv);
	float mip = 0.5 + mipMaximum * roughnessMix * roughnessMix;
	float reflectivity = mix(0.25, 0.5, surface.metalness);

	Environment environment;
	environment.radiance = reflectivity * 1.25 * ToGamma(textureLod(sEnvironmentCubeTexture, normalize(fsWorldReflection), mip).rgb);
	environment.irradiance = reflectivity * ToGamma(textureLod(sEnvironmentCubeTexture, normalize(fsWorldNormal), mipMaximum).rgb) *
		mix(0.5 * shadow + 0.5, shadow, surface.metalness);
	return environment;
}

vec3 EnvironmentSurfaceColor(Surface surface, vec3 sunColor, float shadow)
{
	Environment environment = ReadEnvironment(surface, shadow);
	vec3 albedo = surface.albedo.rgb;
	vec3 specularBase = environment.radiance * mix(vec3(1.0), albedo, Tint(surface, shadow));
	vec3 direct = DirectLight(surface, sunColor, specularBase, shadow);
	vec3 indirect = albedo * environment.irradiance * (1.0 - surface.fresnel) +
		surface.fresnel * mix(environment.radiance, specularBase, surface.ndv) * (0.25 * shadow + 0.75);
	return direct + indirect;
}
)GLSL";

	// The vertex stage of the three surface programs; the world normal's form is the one thing that differs.
	const char* const kSurfaceVertexOutputs = R"GLSL(
uniform vec4 sunLightDirection;
out vec3 fsViewNormal;
out vec3 fsViewSunDirection;
out vec3 fsViewEye;
out vec4 fsColor;
out vec2 fsTextureUV;
)GLSL";

	// Position, normal, sun direction and eye vector all leave in view space, so the fragment
	// stage lights without further transforms. fsViewEye is the negated view position because the
	// camera sits at the view-space origin. The normal goes through mat3 and the sun direction
	// gets w = 0, so neither picks up the view translation. This reads the globals
	// ComputeStandardTransforms fills, so it must be called after it.
	const char* const kSurfaceVertexCommon = R"GLSL(
void WriteSurfaceOutputs(vec3 worldNormal)
{
	vec4 viewPosition = vec4(vsPosition, 1.0) * objectToView;
	fsViewNormal = worldNormal * mat3(uWorldToView);
	fsViewSunDirection = (vec4(sunLightDirection.xyz, 0.0) * uWorldToView).xyz;
	fsViewEye = -viewPosition.xyz;
	fsColor = vsColor;
	fsTextureUV = vsTextureUV;
	gl_Position = vec4(vsPosition, 1.0) * objectToProjection;
}
)GLSL";

	// The world-space direction of the mirrored eye ray, for the environment cube.
	const char* const kReflectionVertexCommon = R"GLSL(
out vec3 fsWorldNormal;
out vec3 fsWorldReflection;

void WriteReflection(vec3 worldNormal)
{
	mat4 viewToWorld = inverse(uWorldToView);
	vec3 viewPosition = (vec4(vsPosition, 1.0) * objectToView).xyz;
	vec3 viewNormal = worldNormal * mat3(uWorldToView);
	vec3 viewReflection = reflect(normalize(viewPosition), normalize(viewNormal));
	fsWorldNormal = worldNormal;
	fsWorldReflection = (vec4(viewReflection, 0.0) * viewToWorld).xyz;
}
)GLSL";

	// GLSL needs every name declared before use, so the list order matters; for example,
	// kStandardTransforms must follow kTransformDeclarations. An empty list gives an empty string.
	// Each part must be a non-null, NUL-terminated string, because appending a null pointer to
	// std::string is undefined.
	std::string Join(std::initializer_list<const char*> parts)
	{
		std::string text;
		for (const char* part : parts)
		{
			// No separator is inserted. Each snippet carries its own leading and trailing newline,
			// and kVersion ends in one, so consecutive declarations never run together on a line.
			text += part;
		}
		return text;
	}
}

//--------------------------------------------------------------------------------------------------------------------//
// Sky: Preetham's analytic daylight with a simplified Rayleigh term, drawn on a quad at the far plane.

const std::string& pylImplementation::BuiltInSources::SkyVertex(void)
{
	// Each quad corner is placed at z = w = 1, which is the far plane in clip space, whatever the
	// mesh's z, so the sky lies behind all geometry. The ray is the clip point carried back
	// through inverse(uObjectToProjection). The fragment stage divides it by w before normalising.
	static const std::string theSource = Join({ kVersion, R"GLSL(
in vec3 vsPosition;
uniform mat4 uObjectToProjection;
out vec4 fsViewRay;

void main()
{
	vec4 farPoint = vec4(vsPosition.xy, 1.0, 1.0);
	gl_Position = farPoint;
	fsViewRay = farPoint * inverse(uObjectToProjection);
}
)GLSL" });
	return theSource;
}

const std::string& pylImplementation::BuiltInSources::SkyFragment(void)
{
	// The zenith angle uses max(0, dot(up, direction)), so rays below the horizon are treated as
	// horizontal. As worked numbers, the air mass at the zenith is about 1.0005, giving a Rayleigh
	// length of about 8400. At the horizon it is 0.15 × 3.885^-1.253 ≈ 0.0274, giving about
	// 306,600. Because sunDirection is normalised, its y stays in -1..1 and sunfade stays within a
	// few millionths of 1. With uTonemap set, white, about 1.033, scales the clamped ACES result,
	// as on the surfaces. With uTonemap cleared, the linear colour is written.
	static const std::string theSource = Join({ kVersion, kColorFunctions, R"GLSL(
in vec4 fsViewRay;
out vec4 finalFragColor;

uniform vec4 sunLightDirection;
uniform bool uTonemap = true;
uniform vec4 cameraWhiteAndExposure = vec4(5.0, 5.0, 5.0, 1.0);
uniform float luminance = 1.05;
uniform float turbidity = 8.0;
uniform float reileigh = 1.25;

const float pi = 3.141592653589793;
const vec3 up = vec3(0.0, 1.0, 0.0);

const vec3 primaryWavelengths = vec3(680e-9, 550e-9, 450e-9);
const vec3 mieK = vec3(0.686, 0.678, 0.666);
const float mieV = 4.0;
const float mieCoefficient = 0.005;
const float mieDirectionalG = 0.8;
const float rayleighZenithLength = 8.4e3;
const float mieZenithLength = 1.25e3;
const float sunIntensityScale = 1000.0;
const float cutoffAngle = pi / 1.95;
const float steepness = 1.5;
const float sunAngularDiameterCos = 0.99996192306417 * 0.9995;

// Refractive index of air 1.0003, molecular density 2.545e25 and depolarisation 0.035 are folded into the
// simplified Rayleigh coefficient below.
const vec3 simplifiedRayleigh = 0.00054532832366 / vec3(94.0, 40.0, 18.0);
const float white = 1.0 * 1000.0 * (2.51 * 1000.0 + 0.03) / (1000.0 * (2.43 * 1000.0 + 0.59) + 0.14);

vec3 TotalMie(float turbidityValue)
{
	float concentration = (0.2 * turbidityValue) * 10e-18;
	return 0.434 * concentration * pi * pow((2.0 * pi) / primaryWavelengths, vec3(mieV - 2.0)) * mieK;
}

float RayleighPhase(float cosTheta)
{
	return (3.0 / (16.0 * pi)) * (1.0 + cosTheta * cosTheta);
}

float HenyeyGreensteinPhase(float cosTheta, float g)
{
	return (1.0 / (4.0 * pi)) * ((1.0 - g * g) / pow(1.0 - 2.0 * g * cosTheta + g * g, 1.5));
}

float SunIntensity(float zenithAngleCos)
{
	return sunIntensityScale * max(0.0, 1.0 - exp(-((cutoffAngle - acos(clamp(zenithAngleCos, -1.0, 1.0))) / steepness)));
}

void main()
{
	vec3 direction = normalize(fsViewRay.xyz / fsViewRay.w);
	vec3 sunDirection = normalize(sunLightDirection.xyz);

	float sunfade = 1.0 - clamp(1.0 - exp(sunDirection.y / 450000.0), 0.0, 1.0);
	vec3 betaR = simplifiedRayleigh * (reileigh - (1.0 - sunfade));
	vec3 betaM = TotalMie(turbidity) * mieCoefficient;

	// Optical lengths along the view ray.
	float zenithAngle = acos(max(0.0, dot(up, direction)));
	float airMass = cos(zenithAngle) + 0.15 * pow(93.885 - degrees(zenithAngle), -1.253);
	float rayleighLength = rayleighZenithLength / airMass;
	float mieLength = mieZenithLength / airMass;
	vec3 extinction = exp(-(betaR * rayleighLength + betaM * mieLength));

	// In-scattering.
	float cosTheta = dot(direction, sunDirection);
	vec3 betaRTheta = betaR * RayleighPhase(cosTheta * 0.5 + 0.5);
	vec3 betaMTheta = betaM * HenyeyGreensteinPhase(cosTheta, mieDirectionalG);
	float sunE = SunIntensity(dot(sunDirection, up));
	vec3 scatter = sunE * ((betaRTheta + betaMTheta) / (betaR + betaM));
	vec3 inScattered = pow(scatter * (1.0 - extinction), vec3(1.5));
	inScattered *= mix(vec3(1.0), pow(scatter * extinction, vec3(0.5)), clamp(pow(1.0 - dot(up, sunDirection), 5.0), 0.0, 1.0));

	// Night-sky floor and the sun's disc.
	vec3 background = 0.1 * extinction;
	float sunDisc = smoothstep(sunAngularDiameterCos, sunAngularDiameterCos + 0.001, cosTheta);
	background += (sunE * 19000.0 * extinction) * sunDisc;

	vec3 color = (inScattered + background) * 0.04 + vec3(0.0, 0.001, 0.0025) * 0.3;
	color *= log2(2.0 / pow(luminance, 4.0));
	color = pow(max(color, vec3(0.0)), vec3(1.0 / (1.2 + 1.2 * sunfade)));
	color = mix(color * 0.75, color, clamp(dot(direction, up) * 0.5 + 0.5, 0.0, 1.0));
	vec3 finalColor = pow(color * 0.75, vec3(2.2));

	if (uTonemap)
	{
		finalColor *= exp2(cameraWhiteAndExposure.w);
		finalColor = Aces(finalColor / cameraWhiteAndExposure.xyz) * white;
		finalFragColor = vec4(ToGamma(finalColor), 1.0);
	}
	else
	{
		finalFragColor = vec4(finalColor, 1.0);
	}
}
)GLSL" });
	return theSource;
}

//--------------------------------------------------------------------------------------------------------------------//
// No Detail: sun and a flat indirect term, no environment and no shadow map. Its light uniforms carry the u
// prefix, so it lights with white unless they are set by name.

const std::string& pylImplementation::BuiltInSources::NoDetailVertex(void)
{
	// The normal goes through objectToWorld with w = 0, which drops translation. Unlike Low and
	// High Detail, it does not use the inverse transpose, so a non-uniform scale is applied to the
	// normal as it is to positions. gl_InstanceID only selects a block entry when the instanced
	// path is on.
	static const std::string theSource = Join({ kVersion, kVertexInputs, kTransformDeclarations, kStandardTransforms,
		kSurfaceVertexOutputs, kSurfaceVertexCommon, R"GLSL(
void main()
{
	ComputeStandardTransforms(gl_InstanceID);
	vec3 worldNormal = normalize((vec4(vsNormal, 0.0) * objectToWorld).xyz);
	WriteSurfaceOutputs(worldNormal);
}
)GLSL" });
	return theSource;
}

const std::string& pylImplementation::BuiltInSources::NoDetailFragment(void)
{
	// Fragments whose combined albedo alpha is under 0.25 are discarded before any lighting.
	// ReadSurface takes metalness from the green channel and roughness from the red channel. Its
	// Fresnel base uses an index of 1.45 + 2 × metalness: metalness 0 gives f0 = (0.45 / 2.45)² ≈
	// 0.034, and metalness 1 gives (2.45 / 4.45)² ≈ 0.303. With no shadow map, the shadow term is
	// a smoothstep on n·l: n·l = 0.05 gives 0.5, and 0.1 or more gives 1. The indirect term uses
	// plain white where Low Detail reads the environment, so albedo alone sets the ambient.
	static const std::string theSource = Join({ kVersion, kColorFunctions, kSurfaceFragmentDeclarations, R"GLSL(
uniform vec4 uSunLightColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform vec4 uAmbientLightColor;
uniform vec4 uSunLightDirection;

void main()
{
	Surface surface = ReadSurface();
	if (surface.albedo.a < 0.25)
	{
		discard;
	}

	float shadow = smoothstep(0.0, 0.1, surface.ndl);
	vec3 albedo = surface.albedo.rgb;
	vec3 specularBase = mix(vec3(1.0), albedo, Tint(surface, shadow));
	vec3 direct = DirectLight(surface, uSunLightColor.rgb, specularBase, shadow);
	vec3 indirect = albedo * (1.0 - surface.fresnel) +
		surface.fresnel * mix(vec3(1.0), specularBase, surface.ndv) * (0.25 * shadow + 0.75);
	finalFragColor = FinishSurface(direct + indirect, surface.albedo.a);
}
)GLSL" });
	return theSource;
}

//--------------------------------------------------------------------------------------------------------------------//
// Low Detail: No Detail plus the environment cube.

const std::string& pylImplementation::BuiltInSources::LowDetailVertex(void)
{
	// The normal goes through the inverse transpose in the row-vector form, so rotated and scaled objects are
	// lit from the right side.
	static const std::string theSource = Join({ kVersion, kVertexInputs, kTransformDeclarations, kStandardTransforms,
		kSurfaceVertexOutputs, kSurfaceVertexCommon, kReflectionVertexCommon, R"GLSL(
void main()
{
	ComputeStandardTransforms(gl_InstanceID);
	vec3 worldNormal = normalize(vsNormal * inverse(transpose(mat3(objectToWorld))));
	WriteSurfaceOutputs(worldNormal);
	WriteReflection(worldNormal);
}
)GLSL" });
	return theSource;
}

const std::string& pylImplementation::BuiltInSources::LowDetailFragment(void)
{
	// Uses the same alpha test and smoothstep shadow as No Detail. EnvironmentSurfaceColor then
	// takes indirect light from the cube: radiance along the reflection at a mip that grows with
	// roughness, and irradiance along the normal at the highest mip. FinishSurface exposes the
	// colour by exp2(1.5) ≈ 2.83 and divides it per channel by (4, 4.25, 4.5) before ACES. It then
	// multiplies the whole result, alpha channel included, by the surface alpha.
	static const std::string theSource = Join({ kVersion, kColorFunctions, kSurfaceFragmentDeclarations,
		kEnvironmentDeclarations, R"GLSL(
uniform vec4 uSunLightColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform vec4 uAmbientLightColor;
uniform vec4 uSunLightDirection;

void main()
{
	Surface surface = ReadSurface();
	if (surface.albedo.a < 0.25)
	{
		discard;
	}

	float shadow = smoothstep(0.0, 0.1, surface.ndl);
	finalFragColor = FinishSurface(EnvironmentSurfaceColor(surface, uSunLightColor.rgb, shadow), surface.albedo.a);
}
)GLSL" });
	return theSource;
}

//--------------------------------------------------------------------------------------------------------------------//
// High Detail: Low Detail lighting shadowed by the cascaded shadow map, lit by the engine's light uniforms.

const std::string& pylImplementation::BuiltInSources::HighDetailVertex(void)
{
	// Adds the four cascade coordinates to the Low Detail outputs. ComputeShadowCoordinates reads
	// the objectToWorld global, so it must run after ComputeStandardTransforms. Each coordinate is
	// pushed along the normal by max(0, n·sun) × shadowNormalOffset. With the default 0.05, a
	// surface facing the sun squarely moves 0.05 units, and one edge-on moves none.
	static const std::string theSource = Join({ kVersion, kVertexInputs, kTransformDeclarations, kStandardTransforms,
		kSurfaceVertexOutputs, kSurfaceVertexCommon, kReflectionVertexCommon, kShadowVertexDeclarations, R"GLSL(
void main()
{
	ComputeStandardTransforms(gl_InstanceID);
	vec3 worldNormal = normalize(vsNormal * inverse(transpose(mat3(objectToWorld))));
	WriteSurfaceOutputs(worldNormal);
	WriteReflection(worldNormal);
	ComputeShadowCoordinates(worldNormal, normalize(sunLightDirection.xyz));
}
)GLSL" });
	return theSource;
}

const std::string& pylImplementation::BuiltInSources::HighDetailFragment(void)
{
	// The shadow term comes from the cascade lookup rather than from n·l. ShadowLookup scans
	// candidates from 3 down to 0, and each usable one overwrites the last, so the lowest-numbered
	// usable cascade is kept. For example, if cascades 1 and 2 both map inside 0.005..0.995,
	// cascade 1 wins. With none usable, the result is 1.0, unshadowed. The filtered path takes
	// poissonSamples taps, clamped to 1..16. In cascade 0, a disk point of length 1 moves the
	// lookup by 1/1500 of the texture.
	static const std::string theSource = Join({ kVersion, kColorFunctions, kSurfaceFragmentDeclarations,
		kEnvironmentDeclarations, kShadowDeclarations, R"GLSL(
in vec4 fsShadowCoordinates[4];
uniform vec4 sunLightColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform vec4 ambientLightColor;
uniform vec4 sunLightDirection;

void main()
{
	Surface surface = ReadSurface();
	if (surface.albedo.a < 0.25)
	{
		discard;
	}

	float shadow = ShadowLookup(fsShadowCoordinates, true);
	finalFragColor = FinishSurface(EnvironmentSurfaceColor(surface, sunLightColor.rgb, shadow), surface.albedo.a);
}
)GLSL" });
	return theSource;
}

//--------------------------------------------------------------------------------------------------------------------//
// Shadow depth: only depth matters. With the viewport-index extension one instanced draw fills every cascade. The
// render queue routes each instance of a batch to its object and cascade (object x viewports + cascade, four to an
// ivec4), so an object is drawn only into the cascades it can cast into.

const std::string& pylImplementation::BuiltInSources::ShadowDepthVertex(void)
{
	// The #extension line follows the version and precedes every declaration, as GLSL requires.
	// With "enable", a missing extension does not stop compilation; the #ifdef then falls back to
	// uCurrentViewportIndex. With instancing, each ivec4 packs four routes, so instance 6 reads
	// instancedRoutes[1][2]. With 4 viewports, route 9 is object 2 in cascade 1. viewports is at
	// least 1, so the division and modulo never see zero. The viewport is clamped to 0..3 before
	// indexing uShadowMatrices.
	static const std::string theSource = Join({ kVersion, "#extension GL_AMD_vertex_shader_viewport_index : enable\n",
		kVertexInputs, kTransformDeclarations, R"GLSL(
uniform int uTotalViewportCount = 1;
uniform int uCurrentViewportIndex = 0;
uniform mat4 uShadowMatrices[4];
layout(std140) uniform ubInstancedRoutes
{
	ivec4 instancedRoutes[128];
};
out vec4 fsColor;
out vec2 fsTextureUV;

void main()
{
	int viewports = max(uTotalViewportCount, 1);
	int route = gl_InstanceID;
	mat4 objectToWorld = uObjectToWorld;
	if (1 == uInstancedRendering)
	{
		route = instancedRoutes[gl_InstanceID / 4][gl_InstanceID % 4];
		objectToWorld = instancedTransforms[route / viewports];
	}
	int viewport = uCurrentViewportIndex;
#ifdef GL_AMD_vertex_shader_viewport_index
	if (viewports > 1)
	{
		viewport = route % viewports;
		gl_ViewportIndex = viewport;
	}
#endif
	gl_Position = vec4(vsPosition, 1.0) * objectToWorld * uShadowMatrices[clamp(viewport, 0, 3)];
	fsColor = vsColor;
	fsTextureUV = vsTextureUV;
}
)GLSL" });
	return theSource;
}

const std::string& pylImplementation::BuiltInSources::ShadowDepthFragment(void)
{
	// The colour written is constant; only the alpha test shapes the depth. Texels whose combined
	// alpha is under 0.25 are discarded, the same cut the surface programs make, so cut-out parts
	// cast no shadow.
	static const std::string theSource = Join({ kVersion, R"GLSL(
in vec4 fsColor;
in vec2 fsTextureUV;
out vec4 finalFragColor;
uniform vec4 uMaterialColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform sampler2D sAlbedoTexture;

void main()
{
	float alpha = (fsColor * uMaterialColor * texture(sAlbedoTexture, fsTextureUV)).a;
	if (alpha < 0.25)
	{
		discard;
	}
	finalFragColor = vec4(1.0);
}
)GLSL" });
	return theSource;
}

// The same depth for casters that can never fail the alpha test (their colour, tint and map all opaque enough):
// without the map's read and the discard, a software rasteriser tests and writes depth before it shades, and
// has nothing left to shade.
const std::string& pylImplementation::BuiltInSources::OpaqueShadowDepthFragment(void)
{
	static const std::string theSource = Join({ kVersion, R"GLSL(
out vec4 finalFragColor;

void main()
{
	finalFragColor = vec4(1.0);
}
)GLSL" });
	return theSource;
}

//--------------------------------------------------------------------------------------------------------------------//
// Particles: one instance per record of the "Particle" block, shadowed by one lookup per fragment.

const std::string& pylImplementation::BuiltInSources::ParticleVertex(void)
{
	// Each instance reads its record at gl_InstanceID, so one draw holds at most 128 particles.
	// Under std140, each record is three vec4s, 48 bytes, so the host block is 6144 bytes. The
	// translation is built column-major and transposed into the row-vector form. The result
	// rotates about x, then y, then z (sin and cos take radians), then scales by the record's w,
	// then moves. objectToWorld is a global because kShadowVertexDeclarations reads it. The colour
	// is premultiplied: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
	static const std::string theSource = Join({ kVersion, kVertexInputs, R"GLSL(
uniform mat4 uWorldToView;
uniform mat4 uViewToProjection;
uniform vec4 sunLightDirection;

struct ParticleRecord
{
	vec4 positionAndScale;
	vec4 rotation;
	vec4 color;
};

layout(std140) uniform Particle
{
	ParticleRecord particles[128];
};

mat4 objectToWorld;
out vec3 fsWorldNormal;
out vec4 fsColor;
out vec2 fsTextureUV;
)GLSL",
		kShadowVertexDeclarations, R"GLSL(
// The rotations about x, y and z; each group of four is one output component of the row-vector product.
mat4 RotationX(float angle)
{
	float s = sin(angle);
	float c = cos(angle);
	return mat4(1.0, 0.0, 0.0, 0.0,  0.0, s, c, 0.0,  0.0, c, -s, 0.0,  0.0, 0.0, 0.0, 1.0);
}

mat4 RotationY(float angle)
{
	float s = sin(angle);
	float c = cos(angle);
	return mat4(s, 0.0, c, 0.0,  0.0, 1.0, 0.0, 0.0,  c, 0.0, -s, 0.0,  0.0, 0.0, 0.0, 1.0);
}

mat4 RotationZ(float angle)
{
	float s = sin(angle);
	float c = cos(angle);
	return mat4(s, c, 0.0, 0.0,  c, -s, 0.0, 0.0,  0.0, 0.0, 1.0, 0.0,  0.0, 0.0, 0.0, 1.0);
}

void main()
{
	ParticleRecord record = particles[gl_InstanceID];
	float scale = record.positionAndScale.w;
	mat4 scaling = mat4(scale, 0.0, 0.0, 0.0,  0.0, scale, 0.0, 0.0,  0.0, 0.0, scale, 0.0,  0.0, 0.0, 0.0, 1.0);
	mat4 translation = mat4(1.0);
	translation[3] = vec4(record.positionAndScale.xyz, 1.0);
	objectToWorld = RotationX(record.rotation.x) * RotationY(record.rotation.y) * RotationZ(record.rotation.z) * scaling *
		transpose(translation);

	gl_Position = vec4(vsPosition, 1.0) * objectToWorld * uWorldToView * uViewToProjection;
	vec3 worldNormal = normalize((vec4(vsNormal, 0.0) * objectToWorld).xyz);
	fsWorldNormal = worldNormal;
	fsColor = vec4(record.color.rgb, 1.0) * record.color.a;
	fsTextureUV = vsTextureUV;
	ComputeShadowCoordinates(worldNormal, normalize(sunLightDirection.xyz));
}
)GLSL" });
	return theSource;
}

const std::string& pylImplementation::BuiltInSources::ParticleFragment(void)
{
	// Uses the unfiltered lookup, a single textureProj per fragment, and floors the result at
	// 0.225 so shadowed particles keep some light. ToQuadrant halves x and y and adds the quadrant
	// offset times w, so the division by w lands the point in its cascade's quarter. For example,
	// cascade 3 maps 0..1 onto 0.5..1 in both axes. The shadowBias entry for the cascade is
	// subtracted from z first. Fragments whose texel alpha times particle alpha is under 0.05 are
	// discarded.
	static const std::string theSource = Join({ kVersion, kColorFunctions, kShadowDeclarations, R"GLSL(
in vec3 fsWorldNormal;
in vec4 fsColor;
in vec2 fsTextureUV;
in vec4 fsShadowCoordinates[4];
out vec4 finalFragColor;
uniform sampler2D sAlbedoTexture;
uniform vec4 uMaterialColor = vec4(1.0, 1.0, 1.0, 1.0);

void main()
{
	float shadow = max(0.225, ShadowLookup(fsShadowCoordinates, false));
	vec4 texel = texture(sAlbedoTexture, fsTextureUV);
	float alpha = texel.a * fsColor.a;
	if (alpha < 0.05)
	{
		discard;
	}
	vec3 color = (fsColor * vec4(uMaterialColor.rgb, 1.0) * texel.a * fsColor.a * texel).rgb * shadow;
	finalFragColor = vec4(ToGamma(color), alpha);
}
)GLSL" });
	return theSource;
}

//--------------------------------------------------------------------------------------------------------------------//
// Plain colour, for debug lines and triangles given in world space.

const std::string& pylImplementation::BuiltInSources::PlainColorVertex(void)
{
	// Positions go straight to clip space through a single matrix, with no instancing and no
	// normals. uObjectToProjection must therefore carry every transform the points need.
	static const std::string theSource = Join({ kVersion, R"GLSL(
in vec3 vsPosition;
in vec4 vsColor;
uniform mat4 uObjectToProjection;
out vec4 fsColor;

void main()
{
	gl_Position = vec4(vsPosition, 1.0) * uObjectToProjection;
	fsColor = vsColor;
}
)GLSL" });
	return theSource;
}

const std::string& pylImplementation::BuiltInSources::PlainColorFragment(void)
{
	// Writes the interpolated vertex colour, alpha included, with no tone mapping or gamma, so
	// debug colours appear exactly as given.
	static const std::string theSource = Join({ kVersion, R"GLSL(
in vec4 fsColor;
out vec4 finalFragColor;

void main()
{
	finalFragColor = fsColor;
}
)GLSL" });
	return theSource;
}
