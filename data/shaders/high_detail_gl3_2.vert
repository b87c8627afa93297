#version 150
// The race's surfaces with the sun's cascaded shadows: the engine's surface interface (attributes 0 to 3,
// row-vector matrices, 128 instanced transforms per block) plus the world position for the fog and the
// player's light pool.
//
// What changes slowly over a surface is worked out here, per vertex, and interpolated, so a software
// rasteriser does not repeat it for every pixel: the environment map's light (its blurriest levels, a smooth
// function of the direction), the material's metalness and roughness, and what is the same for the whole draw.
#extension GL_ARB_shading_language_420pack : enable

in vec3 vsPosition;
in vec3 vsNormal;
in vec4 vsColor;
in vec2 vsTextureUV;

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

uniform vec4 sunLightDirection = vec4(0.4, 0.8, 0.45, 0.0);
uniform mat4 sunCameraView;
uniform mat4 sunCameraProjection[4];
uniform vec4 shadowNormalOffset = vec4(0.05, 0.05, 0.05, 0.05);
uniform sampler2D sMetalnessTexture;
uniform sampler2D sRoughnessTexture;
uniform float uMetalness = 0.25;
uniform float uRoughness = 0.5;

out vec3 fsViewNormal;
out vec3 fsViewEye;
out vec3 fsWorldPosition;
out vec3 fsWorldNormal;
out vec4 fsColor;
out vec2 fsTextureUV;
// The mirrored and the diffuse light of the environment map, already out of its gamma.
out vec3 fsRadiance;
out vec3 fsIrradiance;
// x metalness, y roughness.
out vec2 fsMaterial;
// The same for the whole draw.
flat out vec3 fsViewSunDirection;
flat out int fsHasColorTable;
out vec4 fsShadowCoordinates[4];

// Maps x, y and z from -1..1 to 0..1 in the row-vector form.
const mat4 kShadowBias = mat4(0.5, 0.0, 0.0, 0.5,  0.0, 0.5, 0.0, 0.5,  0.0, 0.0, 0.5, 0.5,  0.0, 0.0, 0.0, 1.0);

#ifdef GL_ARB_shading_language_420pack
layout(binding = 7) uniform samplerCube sEnvironmentCubeTexture;
layout(binding = 8) uniform sampler2D sColorTableTexture;
#else
uniform samplerCube sEnvironmentCubeTexture;
uniform sampler2D sColorTableTexture;
#endif

float ToLinear(float value) { return pow(max(value, 0.0), 2.2); }
vec3 ToGamma(vec3 value) { return pow(max(value, vec3(0.0)), vec3(1.0 / 2.2)); }

void main()
{
	mat4 objectToWorld = uObjectToWorld;
	mat4 objectToView = uObjectToView;
	mat4 objectToProjection = uObjectToProjection;
	if (1 == uInstancedRendering)
	{
		objectToWorld = instancedTransforms[gl_InstanceID];
		objectToView = objectToWorld * uWorldToView;
		objectToProjection = objectToView * uViewToProjection;
	}

	// The inverse transpose keeps normals right on scaled objects.
	vec3 worldNormal = normalize(vsNormal * inverse(transpose(mat3(objectToWorld))));
	vec4 worldPosition = vec4(vsPosition, 1.0) * objectToWorld;
	vec4 viewPosition = vec4(vsPosition, 1.0) * objectToView;
	vec3 sunDirection = normalize(sunLightDirection.xyz + vec3(0.0, 1e-6, 0.0));

	fsViewNormal = worldNormal * mat3(uWorldToView);
	fsViewSunDirection = normalize((vec4(sunDirection, 0.0) * uWorldToView).xyz);
	fsViewEye = -viewPosition.xyz;
	fsWorldPosition = worldPosition.xyz;
	fsWorldNormal = worldNormal;
	fsColor = vsColor;
	fsTextureUV = vsTextureUV;
	// Without a table of the 256 x 16 shape the colour passes ungraded.
	ivec2 tableSize = textureSize(sColorTableTexture, 0);
	fsHasColorTable = (256 == tableSize.x && 16 == tableSize.y) ? 1 : 0;

	float metalness = ToLinear(textureLod(sMetalnessTexture, vsTextureUV, 0.0).g) * uMetalness;
	float roughness = ToLinear(textureLod(sRoughnessTexture, vsTextureUV, 0.0).r) * uRoughness * 0.95;
	fsMaterial = vec2(metalness, roughness);

	// The mirror image blurs with roughness and at grazing angles; the diffuse light is the map's blurriest level.
	float faceSize = float(max(textureSize(sEnvironmentCubeTexture, 0).x, 1));
	float mipMaximum = pow(2.5, floor(log2(faceSize))) - 0.5;
	vec3 viewDirection = normalize(viewPosition.xyz);
	vec3 viewNormal = normalize(fsViewNormal);
	float ndv = max(0.05, dot(viewNormal, -viewDirection));
	float roughnessMix = mix(0.05, roughness, ndv);
	float reflectivity = mix(0.25, 0.5, metalness);
	vec3 worldReflection = (vec4(reflect(viewDirection, viewNormal), 0.0) * inverse(uWorldToView)).xyz;
	fsRadiance = reflectivity * 1.25 *
		ToGamma(textureLod(sEnvironmentCubeTexture, worldReflection, 0.5 + mipMaximum * roughnessMix * roughnessMix).rgb);
	fsIrradiance = reflectivity * ToGamma(textureLod(sEnvironmentCubeTexture, worldNormal, mipMaximum).rgb);

	// Pushed off the surface along the normal, more as it faces the sun, so lit faces do not shadow themselves.
	float facing = max(0.0, dot(worldNormal, sunDirection));
	for (int cascade = 0; cascade < 4; ++cascade)
	{
		vec4 offsetPosition = vec4(vsPosition + worldNormal * facing * shadowNormalOffset[cascade], 1.0);
		fsShadowCoordinates[cascade] = offsetPosition * objectToWorld * sunCameraView * sunCameraProjection[cascade] * kShadowBias;
	}

	gl_Position = vec4(vsPosition, 1.0) * objectToProjection;
}
