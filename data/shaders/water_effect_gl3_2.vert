#version 150
// The sea under the tracks: a flat plane whose look moves in the fragment stage. Everything that is the same over
// the whole draw, or changes linearly across the plane, is worked out here for its four corners rather than for
// each of the many pixels the sea covers: the wave trains' phases (linear in the position), the sun's direction,
// the body colour's tint and the glitter's sharpness (from the mean of the material's maps).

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

uniform sampler2D sAlbedoTexture;
uniform sampler2D sRoughnessTexture;
uniform vec4 uMaterialColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform float uRoughness = 0.12;
uniform vec4 uWaterSettings = vec4(0.0, 11.633, 0.616, 0.232);
uniform mat4 uNoiseSettings = mat4(0.491, 0.041, 1.0, 0.0,  0.049, 0.011, 0.799, 0.741,  0.0, 0.008, 0.45, 0.926,
	0.0, 0.0, 0.0, 0.0);
uniform vec4 sunLightDirection = vec4(0.0, 0.7739, 0.6332, 0.0);

out vec3 fsWorldEye;
// The three ripple layers' noise coordinates, already scaled and drifting with the clock.
out vec2 fsRippleNear;
out vec2 fsRippleMiddle;
out vec2 fsRippleFine;
// Each wave layer's phase: the dot product of the position with its heading, times its angular frequency, less
// its travel.
out vec4 fsWavePhases;
// Each wave layer's slope scale: its heading times its angular frequency and strength (x, z of the slope).
flat out vec4 fsWaveSlopesX;
flat out vec4 fsWaveSlopesZ;
flat out vec3 fsToSun;
out vec3 fsBodyTint;
flat out float fsGlitterPower;

const float pi = 3.1415926535;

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

	vec4 worldPosition = vec4(vsPosition, 1.0) * objectToWorld;
	vec4 viewPosition = vec4(vsPosition, 1.0) * objectToView;
	// The eye ray back in the world: the view's rotation undone on the view-space position.
	fsWorldEye = -(vec4(viewPosition.xyz, 0.0) * inverse(uWorldToView)).xyz;

	float clock = uWaterSettings.x;
	vec2 position = worldPosition.xz;
	for (int layer = 0; layer < 4; ++layer)
	{
		vec4 settings = uNoiseSettings[layer];
		float heading = settings.w * 2.0 * pi;
		vec2 direction = vec2(cos(heading), sin(heading));
		float frequency = max(settings.y, 0.001) * 2.0 * pi;
		fsWavePhases[layer] = dot(position, direction) * frequency - clock * settings.z * 2.0;
		fsWaveSlopesX[layer] = direction.x * frequency * settings.x;
		fsWaveSlopesZ[layer] = direction.y * frequency * settings.x;
	}
	float rippleSpeed = 1.0 + uWaterSettings.w * 4.0;
	fsRippleNear = position * 0.35 + vec2(clock * 0.21, clock * 0.13) * rippleSpeed;
	fsRippleMiddle = position * 0.9 - vec2(clock * 0.17, -clock * 0.29) * rippleSpeed;
	fsRippleFine = position * 2.3 + vec2(-clock * 0.41, clock * 0.37) * rippleSpeed;

	vec3 toSun = normalize(sunLightDirection.xyz + vec3(0.0, 1e-6, 0.0));
	fsToSun = toSun;
	// The maps tile every third of a metre: seen from the road they blend to their mean, their smallest level.
	vec3 meanTexel = textureLod(sAlbedoTexture, vec2(0.5), 16.0).rgb;
	fsBodyTint = vsColor.rgb * uMaterialColor.rgb * mix(vec3(1.0), meanTexel * 1.4, 0.35) * (0.55 + 0.45 * max(0.0, toSun.y));
	float roughness = clamp(uRoughness * textureLod(sRoughnessTexture, vec2(0.5), 16.0).r, 0.02, 1.0);
	fsGlitterPower = 2.0 / (roughness * roughness * 0.25 + 0.0025);

	gl_Position = vec4(vsPosition, 1.0) * objectToProjection;
}
