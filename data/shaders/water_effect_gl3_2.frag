#version 150
// The sea under the tracks. The surface stays flat; its normal is bent by swells and ripples that travel with
// the water's clock, so the reflected sky breaks up and the sun leaves a glittering path. Deep colour where
// we look straight down, sky where we look across (Schlick's Fresnel), haze towards the plane's rim.
//
// uWaterSettings: x the clock in seconds, y the depth of the water below the road, z how strongly the waves
// bend the surface, w the speed of the fine ripples.
// uNoiseSettings: one wave layer per column: x its strength, y its frequency in cycles per metre, z its
// speed, w its heading in turns.

in vec3 fsWorldPosition;
in vec3 fsWorldEye;
in vec2 fsPlanePosition;
in vec4 fsColor;
in vec2 fsTextureUV;
flat in vec4 fsWaveLayers[4];
out vec4 finalFragColor;

uniform sampler2D sAlbedoTexture;
uniform sampler2D sRoughnessTexture;
uniform vec4 uMaterialColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform float uRoughness = 0.12;

uniform vec4 uWaterSettings = vec4(0.0, 11.633, 0.616, 0.232);
uniform mat4 uNoiseSettings = mat4(0.491, 0.041, 1.0, 0.0,  0.049, 0.011, 0.799, 0.741,  0.0, 0.008, 0.45, 0.926,
	0.0, 0.0, 0.0, 0.0);
uniform vec4 sunLightDirection = vec4(0.0, 0.7739, 0.6332, 0.0);
uniform vec4 sunLightColor = vec4(1.0, 1.0, 0.75, 1.0);

const float pi = 3.1415926535;
const vec3 kDeepWater = vec3(0.02, 0.15, 0.28);
const vec3 kShallowWater = vec3(0.05, 0.40, 0.52);
const vec3 kSkyZenith = vec3(0.25, 0.45, 0.78);
const vec3 kSkyHorizon = vec3(0.70, 0.80, 0.90);
const vec3 kBelowHorizon = vec3(0.66, 0.73, 0.79);

float Hash(vec2 cell)
{
	return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}

// Smooth value noise and its two slopes.
vec3 NoiseWithSlopes(vec2 position)
{
	vec2 cell = floor(position);
	vec2 local = position - cell;
	vec2 weight = local * local * (3.0 - 2.0 * local);
	vec2 slopeWeight = 6.0 * local * (1.0 - local);
	float a = Hash(cell);
	float b = Hash(cell + vec2(1.0, 0.0));
	float c = Hash(cell + vec2(0.0, 1.0));
	float d = Hash(cell + vec2(1.0, 1.0));
	float value = a + (b - a) * weight.x + (c - a) * weight.y + (a - b - c + d) * weight.x * weight.y;
	vec2 slope = slopeWeight * (vec2(b - a, c - a) + (a - b - c + d) * weight.yx);
	return vec3(value, slope);
}

// A fifth power by multiplication: cheaper per pixel than pow's logarithm and exponential.
float Fifth(float value) { float squared = value * value; return squared * squared * value; }

// The slope (d height / dx, d height / dz) of one travelling wave train: wave holds its direction, angular
// frequency and strength, speed how fast it travels.
vec2 SwellSlope(vec2 position, vec4 wave, float speed, float clock)
{
	float phase = dot(position, wave.xy) * wave.z - clock * speed * 2.0;
	// Sharper crests than a plain sine: the slope of (sin + 1)^2 / 2.
	float crest = sin(phase) + 1.0;
	return wave.xy * wave.z * wave.w * crest * cos(phase) * 0.5;
}

void main()
{
	float clock = uWaterSettings.x;
	vec2 position = fsWorldPosition.xz;

	// The swells of the noise settings, then three layers of ripples crossing at different speeds.
	vec2 slope = vec2(0.0);
	for (int layer = 0; layer < 4; ++layer)
	{
		// A layer without strength adds nothing: the same for every pixel of the draw, so cheaply skipped.
		if (0.0 != fsWaveLayers[layer].w)
		{
			slope += SwellSlope(position, fsWaveLayers[layer], uNoiseSettings[layer].z, clock);
		}
	}
	float rippleSpeed = 1.0 + uWaterSettings.w * 4.0;
	slope += NoiseWithSlopes(position * 0.35 + vec2(clock * 0.21, clock * 0.13) * rippleSpeed).yz * 0.35 * 0.30;
	slope += NoiseWithSlopes(position * 0.9 - vec2(clock * 0.17, -clock * 0.29) * rippleSpeed).yz * 0.9 * 0.12;
	slope += NoiseWithSlopes(position * 2.3 + vec2(-clock * 0.41, clock * 0.37) * rippleSpeed).yz * 2.3 * 0.04;
	vec3 normal = normalize(vec3(-slope.x * uWaterSettings.z, 1.0, -slope.y * uWaterSettings.z));

	vec3 toEye = normalize(fsWorldEye);
	vec3 toSun = normalize(sunLightDirection.xyz + vec3(0.0, 1e-6, 0.0));
	float ndv = max(0.02, dot(normal, toEye));
	float fresnel = 0.02 + 0.98 * Fifth(1.0 - ndv);

	// What the surface mirrors: the sky's gradient, never below the horizon.
	vec3 reflected = reflect(-toEye, normal);
	float elevation = clamp(reflected.y, 0.0, 1.0);
	vec3 sky = mix(kSkyHorizon, kSkyZenith, pow(elevation, 0.6));

	// The body of the water: deeper looking straight down, lighter in the swells' faces towards the sun.
	vec3 texel = texture(sAlbedoTexture, fsTextureUV * 24.0 + vec2(clock * 0.01, 0.0)).rgb;
	vec3 body = mix(kDeepWater, kShallowWater, clamp(0.35 + 0.5 * dot(normal.xz, toSun.xz) + 0.3 * (1.0 - ndv), 0.0, 1.0));
	body *= fsColor.rgb * uMaterialColor.rgb * mix(vec3(1.0), texel * 1.4, 0.35);
	body *= 0.55 + 0.45 * max(0.0, toSun.y);

	// The sun's glitter: a tight highlight for the sharp ripples on a broad sheen.
	float roughness = clamp(uRoughness * texture(sRoughnessTexture, fsTextureUV * 24.0).r, 0.02, 1.0);
	vec3 halfway = normalize(toSun + toEye);
	float ndh = max(0.0, dot(normal, halfway));
	float glitter = pow(ndh, 2.0 / (roughness * roughness * 0.25 + 0.0025)) * 6.0 + pow(ndh, 60.0) * 0.25;
	vec3 specular = sunLightColor.rgb * glitter * fresnel * 4.0 * max(0.0, toSun.y);

	vec3 color = mix(body, sky, fresnel) + specular;
	color = color / (1.0 + color * 0.35);

	// Towards the plane's rim the sea fades into the sky behind it: the pale horizon when seen across, the
	// duller sky below the horizon when seen from high above, so its edge never shows.
	float rim = smoothstep(0.3, 0.5, length(fsPlanePosition));
	vec3 behind = mix(kSkyHorizon, kBelowHorizon, clamp(toEye.y * 1.5, 0.0, 1.0));
	color = mix(color, behind, rim);
	finalFragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
