#version 150
// The sea under the tracks. The surface stays flat; its normal is bent by swells and ripples that travel with
// the water's clock, so the reflected sky breaks up and the sun leaves a glittering path. Deep colour where
// we look straight down, sky where we look across (Schlick's Fresnel), haze towards the far plane.
//
// The sea covers half the view, so each pixel's work is kept to arithmetic a software rasteriser does quickly: the
// vertex stage hands over the wave phases and what is the same for the whole draw, the swells' sines come from a
// refined parabola, the ripples' noise from an arithmetic hash, and the material's maps (which tile every third of
// a metre and so blend to their mean at any distance the race shows) from their mean.
//
// uWaterSettings: x the clock in seconds, y the depth of the water below the road, z how strongly the waves
// bend the surface, w the speed of the fine ripples.
// uNoiseSettings: one wave layer per column: x its strength, y its frequency in cycles per metre, z its
// speed, w its heading in turns.

in vec3 fsWorldEye;
in vec2 fsRippleNear;
in vec2 fsRippleMiddle;
in vec2 fsRippleFine;
in vec4 fsWavePhases;
flat in vec4 fsWaveSlopesX;
flat in vec4 fsWaveSlopesZ;
flat in vec3 fsToSun;
in vec3 fsBodyTint;
flat in float fsGlitterPower;
out vec4 finalFragColor;

uniform vec4 uWaterSettings = vec4(0.0, 11.633, 0.616, 0.232);
uniform vec4 sunLightColor = vec4(1.0, 1.0, 0.75, 1.0);

const float kInverseTwoPi = 0.15915494;
const vec3 kDeepWater = vec3(0.02, 0.15, 0.28);
const vec3 kShallowWater = vec3(0.05, 0.40, 0.52);
const vec3 kSkyZenith = vec3(0.25, 0.45, 0.78);
const vec3 kSkyHorizon = vec3(0.70, 0.80, 0.90);
// The race's far plane and where the surfaces' haze begins, a third of the way out.
const float kFarPlane = 500.0;
const float kHazeStart = 150.35;

// sin(pi t) for t in [-1, 1]: a parabola refined once, within a thousandth of the sine.
vec4 SineOfHalfTurns(vec4 t)
{
	vec4 parabola = 4.0 * t * (1.0 - abs(t));
	return 0.225 * (parabola * abs(parabola) - parabola) + parabola;
}

// Pseudo-random values in [0, 1) for the four corners of a cell (x, x + 1 along the bottom row, then the top
// row), from multiplications and fractions only.
vec4 CornerHashes(vec2 cell)
{
	vec4 x = fract((cell.x + vec4(0.0, 1.0, 0.0, 1.0)) * 0.1031);
	vec4 y = fract((cell.y + vec4(0.0, 0.0, 1.0, 1.0)) * 0.1031);
	vec4 mixed = x * (y + 33.33) + y * (x + 33.33) + x * (x + 33.33);
	return fract((x + y + 2.0 * mixed) * (x + mixed));
}

// The two slopes of smooth value noise.
vec2 RippleSlope(vec2 position)
{
	vec2 cell = floor(position);
	vec2 local = position - cell;
	vec2 weight = local * local * (3.0 - 2.0 * local);
	vec2 slopeWeight = 6.0 * local * (1.0 - local);
	vec4 corners = CornerHashes(cell);
	float across = corners.x - corners.y - corners.z + corners.w;
	return slopeWeight * (vec2(corners.y - corners.x, corners.z - corners.x) + across * weight.yx);
}

// A fifth power by multiplication: cheaper per pixel than pow's logarithm and exponential.
float Fifth(float value) { float squared = value * value; return squared * squared * value; }

void main()
{
	// The swells of the noise settings, each the slope of (sin + 1)^2 / 2 for sharper crests than a plain sine;
	// then three layers of ripples crossing at different speeds.
	vec4 sines = SineOfHalfTurns(fract(fsWavePhases * kInverseTwoPi + 0.5) * 2.0 - 1.0);
	vec4 cosines = SineOfHalfTurns(fract(fsWavePhases * kInverseTwoPi + 0.75) * 2.0 - 1.0);
	vec4 crests = (sines + 1.0) * cosines * 0.5;
	vec2 slope = vec2(dot(crests, fsWaveSlopesX), dot(crests, fsWaveSlopesZ));
	slope += RippleSlope(fsRippleNear) * (0.35 * 0.30);
	slope += RippleSlope(fsRippleMiddle) * (0.9 * 0.12);
	slope += RippleSlope(fsRippleFine) * (2.3 * 0.04);
	vec3 normal = normalize(vec3(-slope.x * uWaterSettings.z, 1.0, -slope.y * uWaterSettings.z));

	vec3 toEye = normalize(fsWorldEye);
	vec3 toSun = fsToSun;
	float ndv = max(0.02, dot(normal, toEye));
	float fresnel = 0.02 + 0.98 * Fifth(1.0 - ndv);

	// What the surface mirrors: the sky's gradient, never below the horizon.
	vec3 reflected = reflect(-toEye, normal);
	float elevation = clamp(reflected.y, 0.0, 1.0);
	vec3 sky = mix(kSkyHorizon, kSkyZenith, pow(elevation, 0.6));

	// The body of the water: deeper looking straight down, lighter in the swells' faces towards the sun.
	vec3 body = mix(kDeepWater, kShallowWater, clamp(0.35 + 0.5 * dot(normal.xz, toSun.xz) + 0.3 * (1.0 - ndv), 0.0, 1.0)) *
		fsBodyTint;

	// The sun's glitter: a tight highlight for the sharp ripples on a broad sheen, both powers from one logarithm.
	vec3 halfway = normalize(toSun + toEye);
	float logNdh = log2(max(dot(normal, halfway), 1e-4));
	float glitter = exp2(logNdh * fsGlitterPower) * 6.0 + exp2(logNdh * 60.0) * 0.25;
	vec3 specular = sunLightColor.rgb * glitter * fresnel * 4.0 * max(0.0, toSun.y);

	vec3 color = mix(body, sky, fresnel) + specular;
	color = color / (1.0 + color * 0.35);

	// The plane reaches past the far plane: towards it the sea fades into the same haze as the road and
	// everything on it, so the far clip shows as a level horizon, not as an edge.
	float haze = smoothstep(kHazeStart, kFarPlane, length(fsWorldEye));
	color = mix(color, kSkyHorizon, haze * haze * (3.0 - 2.0 * haze) * 0.5 + haze * 0.5);
	finalFragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
