#version 150
// The sea under the tracks: a flat plane whose look moves in the fragment stage. Passes the world position
// for the waves, the plane's own position for fading its rim, and the view-space eye direction.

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

out vec3 fsWorldPosition;
out vec3 fsWorldEye;
out vec2 fsPlanePosition;
out vec4 fsColor;
out vec2 fsTextureUV;
// Each wave layer's heading as a direction (x, y), its angular frequency (z) and its strength (w): the same for
// the whole draw, so worked out per vertex rather than per pixel.
flat out vec4 fsWaveLayers[4];

uniform mat4 uNoiseSettings = mat4(0.491, 0.041, 1.0, 0.0,  0.049, 0.011, 0.799, 0.741,  0.0, 0.008, 0.45, 0.926,
	0.0, 0.0, 0.0, 0.0);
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
	fsWorldPosition = worldPosition.xyz;
	fsPlanePosition = vsPosition.xz;
	fsColor = vsColor;
	fsTextureUV = vsTextureUV;
	for (int layer = 0; layer < 4; ++layer)
	{
		vec4 settings = uNoiseSettings[layer];
		float heading = settings.w * 2.0 * pi;
		fsWaveLayers[layer] = vec4(cos(heading), sin(heading), max(settings.y, 0.001) * 2.0 * pi, settings.x);
	}
	gl_Position = vec4(vsPosition, 1.0) * objectToProjection;
}
