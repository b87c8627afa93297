#version 150
// The race's surfaces with the sun's cascaded shadows: the engine's lighting of vertex-coloured, textured
// surfaces, a sky and ground fill light so the shadowed sides keep their colour, a haze that swallows
// everything at the far plane, then the colour table's grade. The environment map's light and the material's
// metalness and roughness come interpolated from the vertex stage.
#extension GL_ARB_shading_language_420pack : enable

in vec3 fsViewNormal;
in vec3 fsViewEye;
in vec3 fsWorldPosition;
in vec3 fsWorldNormal;
in vec4 fsColor;
in vec2 fsTextureUV;
in vec3 fsRadiance;
in vec3 fsIrradiance;
in vec2 fsMaterial;
in vec4 fsShadowCoordinates[4];
flat in vec3 fsViewSunDirection;
flat in int fsHasColorTable;
out vec4 finalFragColor;

uniform sampler2D sAlbedoTexture;
uniform vec4 uMaterialColor = vec4(1.0, 1.0, 1.0, 1.0);

// Samplers of different kinds may not share a unit: where the driver lets us, each starts on the unit the
// scene binds it to, so a draw before the scene sets them is still valid.
#ifdef GL_ARB_shading_language_420pack
layout(binding = 3) uniform sampler2DShadow shadowTexture;
layout(binding = 8) uniform sampler2D sColorTableTexture;
#else
uniform sampler2DShadow shadowTexture;
uniform sampler2D sColorTableTexture;
#endif

uniform vec4 sunLightColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform vec4 ambientLightColor = vec4(0.0, 0.0, 0.0, 1.0);
uniform vec4 shadowBias = vec4(0.0, 0.0, 0.0001, 0.0002);
uniform vec4 poissonScales = vec4(1500.0, 2000.0, 2250.0, 2500.0);
uniform int poissonSamples = 8;

uniform int uFrameCounterBeat = 0;
uniform float uNearPlane = 0.5;
uniform float uFarPlane = 500.0;
uniform vec3 uPlayerPositionWS = vec3(0.0, -100000.0, 0.0);

const float pi = 3.1415926535;
const float white = 1.0 * 1000.0 * (2.51 * 1000.0 + 0.03) / (1000.0 * (2.43 * 1000.0 + 0.59) + 0.14);
const vec3 kSkyFill = vec3(0.36, 0.45, 0.60);
const vec3 kGroundFill = vec3(0.20, 0.18, 0.15);
const vec3 kHaze = vec3(0.70, 0.80, 0.90);
const float kShadowLight = 0.65;

const vec2 poissonDisk[16] = vec2[16](
	vec2(-0.94201624, -0.39906216), vec2(0.94558609, -0.76890725), vec2(-0.094184101, -0.92938870),
	vec2(0.34495938, 0.29387760), vec2(-0.91588581, 0.45771432), vec2(-0.81544232, -0.87912464),
	vec2(-0.38277543, 0.27676845), vec2(0.97484398, 0.75648379), vec2(0.44323325, -0.97511554),
	vec2(0.53742981, -0.47373420), vec2(-0.26496911, -0.41893023), vec2(0.79197514, 0.19090188),
	vec2(-0.24188840, 0.99706507), vec2(-0.81409955, 0.91437590), vec2(0.19984126, 0.78641367),
	vec2(0.14383161, -0.14100790));

vec3 Aces(vec3 x)
{
	return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

// Small whole powers by multiplication: cheaper per pixel than pow's logarithm and exponential.
float Fifth(float value) { float squared = value * value; return squared * squared * value; }
float Sixth(float value) { float cubed = value * value * value; return cubed * cubed; }

vec3 ToGamma(vec3 value) { return pow(max(value, vec3(0.0)), vec3(1.0 / 2.2)); }

// The first cascade whose coordinates fall inside its map, from its quadrant of the shared texture,
// filtered over the Poisson disk. Outside every cascade the sun is not blocked. The cascade is chosen before any
// sample is taken: a software rasteriser shades a block of pixels in step, and samples taken inside the search
// would be taken for every cascade the block passes over, not only for the one each pixel keeps. A pixel whose
// result does not matter (turned away from the sun, where the terminator's fade is 0) takes no sample: the
// samples' loop runs as long as any pixel of the block still has one to take, so a block of such pixels skips it.
float ShadowLookup(bool isNeeded)
{
	int cascade = -1;
	for (int candidate = 3; candidate >= 0; --candidate)
	{
		vec2 mapped = fsShadowCoordinates[candidate].xy / fsShadowCoordinates[candidate].w;
		if (!(any(lessThan(mapped, vec2(0.005))) || any(greaterThan(mapped, vec2(0.995)))))
		{
			cascade = candidate;
		}
	}
	int kept = max(cascade, 0);
	vec4 coordinate = fsShadowCoordinates[kept];
	coordinate.z -= shadowBias[kept];
	vec2 offset = vec2(float(kept % 2), float(kept / 2)) * 0.5;
	vec4 quadrant = vec4(coordinate.xy * 0.5 + offset * coordinate.w, coordinate.z, coordinate.w);
	int samples = clamp(poissonSamples, 1, 16);
	int taken = (cascade >= 0 && isNeeded) ? samples : 0;
	float sum = 0.0;
	for (int index = 0; index < taken; ++index)
	{
		vec2 spread = poissonDisk[index] / poissonScales[kept] * quadrant.w;
		sum += textureProj(shadowTexture, vec4(quadrant.xy + spread, quadrant.zw));
	}
	return (cascade < 0) ? 1.0 : sum / float(samples);
}

float TrowbridgeReitz(float ndh, float roughness)
{
	float alphaSquared = max(roughness * roughness, 0.0001);
	float denominator = ndh * ndh * (alphaSquared - 1.0) + 1.0;
	return alphaSquared / (pi * denominator * denominator);
}

// The 256 x 16 table holds 16 slices of 16 x 16: red across a slice, green down it, blue from slice to slice.
// Within a slice the table's own bilinear filter blends the four entries around red and green; the two slices
// either side of blue are blended here: two filtered reads in place of eight entries mixed by hand. Without a
// table of that shape the colour passes unchanged.
vec3 GradeColor(vec3 color)
{
	if (0 == fsHasColorTable)
	{
		return color;
	}
	vec3 scaled = clamp(color, 0.0, 1.0) * 15.0;
	float lowSlice = floor(scaled.b);
	float highSlice = min(lowSlice + 1.0, 15.0);
	vec2 withinSlice = (scaled.rg + 0.5) / vec2(256.0, 16.0);
	vec3 low = textureLod(sColorTableTexture, withinSlice + vec2(lowSlice / 16.0, 0.0), 0.0).rgb;
	vec3 high = textureLod(sColorTableTexture, withinSlice + vec2(highSlice / 16.0, 0.0), 0.0).rgb;
	return mix(low, high, scaled.b - lowSlice);
}

// A darker patch on the ground under the player's car, so it sits on the road in the fill light too.
float ContactShade(void)
{
	vec3 toSurface = fsWorldPosition - uPlayerPositionWS;
	float below = smoothstep(-0.05, -0.35, toSurface.y) * (1.0 - smoothstep(-1.6, -2.5, toSurface.y));
	float across = 1.0 - smoothstep(0.6, 1.5, length(toSurface.xz));
	return 1.0 - 0.55 * below * across * smoothstep(0.6, 0.9, fsWorldNormal.y);
}

void main()
{
	vec4 albedo = fsColor * uMaterialColor * texture(sAlbedoTexture, fsTextureUV, -1.0);
	if (albedo.a < 0.25)
	{
		discard;
	}
	float metalness = fsMaterial.x;
	float roughness = fsMaterial.y;

	vec3 normal = normalize(fsViewNormal);
	vec3 toEye = normalize(fsViewEye);
	vec3 toSun = fsViewSunDirection;
	float ndv = max(0.05, dot(normal, toEye));
	float ndl = max(0.0, dot(normal, toSun));
	float ndh = max(0.0, dot(normal, normalize(toSun + toEye)));
	float indexOfRefraction = 1.45 + 2.0 * metalness;
	float f0 = (indexOfRefraction - 1.0) / (indexOfRefraction + 1.0);
	f0 *= f0;
	float fresnel = f0 + (1.0 - f0) * Fifth(1.0 - ndv);

	// The map's shadow, faded in across the terminator so faces turning away never flicker.
	float terminator = smoothstep(0.0, 0.1, ndl);
	float shadow = ShadowLookup(terminator > 0.0) * terminator;
	float contact = ContactShade();

	vec3 base = albedo.rgb;
	float tint = mix(0.5, 1.0 + 0.75 * shadow, metalness);

	vec3 radiance = fsRadiance;
	// A shadow keeps part of the sun's diffuse light and most of the sky's, as the open sky still lights what the
	// sun misses: a shade on the road, never a black band.
	float shade = mix(kShadowLight, 1.0, shadow);
	vec3 irradiance = fsIrradiance * mix(shade, shadow, metalness);
	// Sky from above, warm bounce from below, whatever the environment map holds.
	vec3 fill = (mix(kGroundFill, kSkyFill, fsWorldNormal.y * 0.5 + 0.5) + ambientLightColor.rgb * 0.5) * contact;

	vec3 specularBase = (radiance + fill * 0.35) * mix(vec3(1.0), base, tint);
	vec3 diffuse = mix(base * base * (1.0 - metalness), base, metalness) * pow(ndl, 1.0 - roughness) * (1.0 - 0.75 * metalness);
	vec3 specular = (specularBase + 0.25 * metalness) * TrowbridgeReitz(ndh, roughness);
	vec3 direct = 1.5 * sunLightColor.rgb * (diffuse * shade + specular * shadow);
	vec3 indirect = base * base * fill * (1.0 - metalness * 0.5) + base * irradiance * (1.0 - fresnel) +
		fresnel * mix(radiance, specularBase, ndv) * (0.25 * shadow + 0.75) * contact;
	vec3 color = max(direct + indirect, vec3(0.0)) * exp2(1.5);
	color = ToGamma(Aces(color / vec3(4.0, 4.25, 4.5)) * white);

	// Haze from a third of the way out, complete at the far plane, brighter towards the sun.
	float distanceToEye = length(fsViewEye);
	float hazeStart = mix(uNearPlane, uFarPlane, 0.3);
	float haze = smoothstep(hazeStart, uFarPlane, distanceToEye);
	vec3 hazeColor = mix(kHaze, sunLightColor.rgb, 0.35 * Sixth(max(0.0, dot(-toEye, toSun))));
	color = mix(color, hazeColor, haze * haze * (3.0 - 2.0 * haze) * 0.5 + haze * 0.5);

	color = GradeColor(color);
	// A dither that turns with the frame beat hides the banding of the smooth sky-lit slopes.
	vec2 cell = mod(gl_FragCoord.xy + vec2(float(uFrameCounterBeat % 2), float(uFrameCounterBeat / 2)), 2.0);
	color += (cell.x * 2.0 + cell.y - 1.5) / (4.0 * 255.0);
	finalFragColor = vec4(color, 1.0) * albedo.a;
}
