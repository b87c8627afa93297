/*
 * Drives OpenGL for the library's drawing, on either a shader context (GLSL 150, or GLSL ES 100
 * when marked ES) or a legacy fixed-function one. SetLegacyOpenGL and SetOpenGLES choose the path
 * and must be called before InitializeBasicRenderer. The projection, view and object matrices live
 * in file-level globals and act on row vectors. SetObjectMatrix multiplies object, view and
 * projection in that order and uploads the product to the current program; every transform call
 * goes through it, while a legacy context hands the work to GL's own matrix stacks.
 * RenderPrimitives2D and RenderPrimitives3D send vertex arrays through temporary buffers or
 * immediate mode. BeginRender2D sets a pixel projection and blending for premultiplied colours,
 * and between BeginTrackingDrawnBounds and EndTrackingDrawnBounds each 2D draw widens a gathered
 * screen extent.
 */
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
	// Process-wide renderer state; only the main thread with the GL context current touches it.
	bool theIsLegacyOpenGL = false;
	// Picks the GLSL ES 100 sources at initialization.
	bool theIsOpenGLES = false;
	// True between InitializeBasicRenderer and CleanupBasicRenderer.
	bool theIsRendererAvailable = false;

	GLuint theBasicProgram = 0;
	GLuint theBasicVertexShader = 0;
	GLuint theBasicFragmentShader = 0;

	// A point is a row vector multiplied by the matrix. theObjectToViewMatrix and
	// theObjectToProjectionMatrix are products cached by SetObjectMatrix and must be refreshed
	// through it whenever a factor changes.
	Quorvel::Math::Matrix4 theProjectionMatrix;
	Quorvel::Math::Matrix4 theViewMatrix;
	Quorvel::Math::Matrix4 theObjectMatrix;
	Quorvel::Math::Matrix4 theObjectToViewMatrix;
	Quorvel::Math::Matrix4 theObjectToProjectionMatrix;
	// Saved object matrices. A vector keeps its storage when popped, so once the deepest nesting has been
	// seen, pushes and pops in later frames allocate nothing.
	std::vector<Quorvel::Math::Matrix4> theMatrixStack;

	// The 2D pass whose drawn extent is being gathered, and the projection it began with.
	bool theIsTrackingBounds = false;
	// Reset by BeginTrackingDrawnBounds; isWholePass set means no extent could be gathered for the
	// pass.
	qvImplementation::Renderer::DrawnBounds theTrackedBounds = { 0.0f, 0.0f, 0.0f, 0.0f, false, false };
	Quorvel::Math::Matrix4 theTrackedProjection;

	// Positions are floored so sprites and text land on whole pixels and do not shimmer while moving.
	const char* const theVertexShaderSource =
		"\n\n#version 150\n"
		"in vec2 vertexPosition;\n"
		"in vec4 vertexColor;\n"
		"in vec2 vertexTextureUV;\n"
		"out vec4 fragmentColor;\n"
		"out vec2 fragmentTextureUV;\n"
		"uniform mat4 uObjectToProjection;\n"
		"void main(void)\n"
		"{\n"
		"	gl_Position = vec4(floor(vertexPosition.x), floor(vertexPosition.y), 0.0, 1.0) * uObjectToProjection;\n"
		"	fragmentColor = vec4(vertexColor.rgb * vertexColor.a, vertexColor.a);\n"
		"	fragmentTextureUV = vertexTextureUV;\n"
		"}\n";

	// Texels and vertex colours are both premultiplied, so their product already is and goes out unchanged.
	const char* const theFragmentShaderSource =
		"\n\n#version 150\n"
		"precision highp float;\n"
		"in vec4 fragmentColor;\n"
		"in vec2 fragmentTextureUV;\n"
		"out vec4 finalFragColor;\n"
		"uniform sampler2D diffuseTexture;\n"
		"uniform mat4 colorMatrix;\n"
		"uniform vec4 colorTint;\n"
		"void main(void)\n"
		"{\n"
		"	vec4 texel = texture(diffuseTexture, fragmentTextureUV);\n"
		"	vec4 color = clamp(colorTint + colorMatrix * texel, 0.0, 1.0) * fragmentColor;\n"
		"	if (color.a < 0.01) { discard; }\n"
		"	finalFragColor = color;\n"
		"}\n";

	// The same shaders in GLSL ES 100 form: attribute and varying instead of in and out, texture2D
	// and gl_FragColor.
	const char* const theVertexShaderSourceES =
		"\n\n#version 100\n"
		"attribute vec2 vertexPosition;\n"
		"attribute vec4 vertexColor;\n"
		"attribute vec2 vertexTextureUV;\n"
		"varying vec4 fragmentColor;\n"
		"varying vec2 fragmentTextureUV;\n"
		"uniform mat4 uObjectToProjection;\n"
		"void main(void)\n"
		"{\n"
		"	gl_Position = vec4(floor(vertexPosition.x), floor(vertexPosition.y), 0.0, 1.0) * uObjectToProjection;\n"
		"	fragmentColor = vec4(vertexColor.rgb * vertexColor.a, vertexColor.a);\n"
		"	fragmentTextureUV = vertexTextureUV;\n"
		"}\n";

	// colorTint plus colorMatrix times the texel lets one shader draw ordinary texels (identity,
	// zero tint) and glyph coverage (see SetTextRendering). Fragments under 0.01 alpha are
	// discarded so near-invisible edges write no depth and cannot hide graphics drawn later
	// farther back.
	const char* const theFragmentShaderSourceES =
		"\n\n#version 100\n"
		"precision highp float;\n"
		"varying vec4 fragmentColor;\n"
		"varying vec2 fragmentTextureUV;\n"
		"uniform sampler2D diffuseTexture;\n"
		"uniform mat4 colorMatrix;\n"
		"uniform vec4 colorTint;\n"
		"void main(void)\n"
		"{\n"
		"	vec4 texel = texture2D(diffuseTexture, fragmentTextureUV);\n"
		"	vec4 color = clamp(colorTint + colorMatrix * texel, 0.0, 1.0) * fragmentColor;\n"
		"	if (color.a < 0.01) { discard; }\n"
		"	gl_FragColor = color;\n"
		"}\n";

	// Any value outside the enumeration falls back to triangles.
	GLenum ToOpenGLMode(Quorvel::Graphics::PrimitiveType type)
	{
		switch (type)
		{
		case Quorvel::Graphics::PrimitiveType::Triangles: return GL_TRIANGLES;
		case Quorvel::Graphics::PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
		case Quorvel::Graphics::PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
		case Quorvel::Graphics::PrimitiveType::Lines: return GL_LINES;
		case Quorvel::Graphics::PrimitiveType::LineStrip: return GL_LINE_STRIP;
		case Quorvel::Graphics::PrimitiveType::LineLoop: return GL_LINE_LOOP;
		}
		return GL_TRIANGLES;
	}

	const char* OpenGLErrorName(GLenum code)
	{
		switch (code)
		{
		case 1280: return "GL_INVALID_ENUM";
		case 1281: return "GL_INVALID_VALUE";
		case 1282: return "GL_INVALID_OPERATION";
		case 1283: return "GL_STACK_OVERFLOW";
		case 1284: return "GL_STACK_UNDERFLOW";
		case 1285: return "GL_OUT_OF_MEMORY";
		case 1286: return "GL_INVALID_FRAMEBUFFER_OPERATION";
		case 32817: return "GL_TABLE_TOO_LARGE";
		default: return "unknown";
		}
	}

	// glGetString returns null on failure; printing a null pointer through %s is undefined, so it
	// becomes an empty string.
	const char* SafeString(const GLubyte* text)
	{
		return (nullptr == text) ? "" : reinterpret_cast<const char*>(text);
	}

	// The shader object is returned even when it failed to compile; CheckShaderCompileStatus has
	// logged the compiler output by then.
	GLuint CompileShader(GLenum stage, const char* source)
	{
		const GLuint shader = glCreateShader(stage);
		glShaderSource(shader, 1, &source, nullptr);
		glCompileShader(shader);
		qv_error_if(false == qvImplementation::Renderer::CheckShaderCompileStatus(shader),
			"qvInternalError: Shader did not compile, what does log say?");
		return shader;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::Renderer::InitializeBasicRenderer(void)
{
	// Errors left by earlier calls are cleared first so later checks are not blamed on them.
	ClearOpenGLErrors("Initializing Basic Renderer");
	LogOpenGLVersion();

	if (false == theIsLegacyOpenGL)
	{
		theBasicVertexShader = CompileShader(GL_VERTEX_SHADER, (true == theIsOpenGLES) ? theVertexShaderSourceES : theVertexShaderSource);
		theBasicFragmentShader = CompileShader(GL_FRAGMENT_SHADER, (true == theIsOpenGLES) ? theFragmentShaderSourceES : theFragmentShaderSource);

		theBasicProgram = glCreateProgram();
		glAttachShader(theBasicProgram, theBasicVertexShader);
		glAttachShader(theBasicProgram, theBasicFragmentShader);
		// Attribute locations take effect only at link time, so they are bound before
		// glLinkProgram; 0, 1 and 2 match the Vertex2D layout in DescribeAttributes.
		glBindAttribLocation(theBasicProgram, 0, "vertexPosition");
		glBindAttribLocation(theBasicProgram, 1, "vertexColor");
		glBindAttribLocation(theBasicProgram, 2, "vertexTextureUV");
		glLinkProgram(theBasicProgram);
		qv_error_if(false == CheckProgramLinkStatus(theBasicProgram), "qvInternalError: Program did not link, what does log say?");

		//The program stays current for the whole 2D path; nothing binds it again.
		glUseProgram(theBasicProgram);
	}
	else
	{
		// Later glLoadMatrixf, glPushMatrix and transform calls then act on the model-view matrix.
		glMatrixMode(GL_MODELVIEW);
	}

	theIsRendererAvailable = true;
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::Renderer::CleanupBasicRenderer(void)
{
	// Cleared first so IsRendererAvailable answers false throughout the teardown.
	theIsRendererAvailable = false;

	if (false == theIsLegacyOpenGL)
	{
		// Unbound before deletion; a program still in use would only be marked for deletion.
		glUseProgram(0);
		glDeleteProgram(theBasicProgram);
		glDeleteShader(theBasicFragmentShader);
		glDeleteShader(theBasicVertexShader);
		theBasicProgram = 0;
		theBasicFragmentShader = 0;
		theBasicVertexShader = 0;
	}

	// glFinish blocks until every queued command has completed.
	glFlush();
	glFinish();
}

//--------------------------------------------------------------------------------------------------------------------//

bool qvImplementation::Renderer::IsLegacyOpenGL(void) { return theIsLegacyOpenGL; }
void qvImplementation::Renderer::SetLegacyOpenGL(bool isLegacy) { theIsLegacyOpenGL = isLegacy; }
bool qvImplementation::Renderer::IsOpenGLES(void) { return theIsOpenGLES; }
void qvImplementation::Renderer::SetOpenGLES(bool isOpenGLES) { theIsOpenGLES = isOpenGLES; }
bool qvImplementation::Renderer::IsRendererAvailable(void) { return theIsRendererAvailable; }

//--------------------------------------------------------------------------------------------------------------------//

namespace
{
	// Shaders and programs report their build status and log through parallel GL entry points.
	bool CheckBuildStatus(GLuint object, GLenum statusKind, PFNGLGETSHADERIVPROC getValue, PFNGLGETSHADERINFOLOGPROC getLog,
		const char* failureLabel)
	{
		// The getter pointer types are the shader ones; the program getters share their
		// signatures.
		GLint status = GL_FALSE;
		getValue(object, statusKind, &status);
		if (GL_FALSE != status)
		{
			return true;
		}

		GLint logLength = 0;
		getValue(object, GL_INFO_LOG_LENGTH, &logLength);
		// One byte more than the reported length, zero-filled, so the text is terminated even when
		// the driver reports no log.
		std::vector<char> log(static_cast<size_t>((logLength > 0) ? logLength : 0) + 1, '\0');
		getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
		Quorvel::Core::Debug::Log("%s: %s\n", failureLabel, log.data());
		return false;
	}
}

bool qvImplementation::Renderer::CheckShaderCompileStatus(uint32_t shader)
{
	return CheckBuildStatus(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "Shader Compiler Error");
}

bool qvImplementation::Renderer::CheckProgramLinkStatus(uint32_t program)
{
	return CheckBuildStatus(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "Shader Linker Error");
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::Renderer::LogOpenGLVersion(void)
{
	GLint major = 0;
	GLint minor = 0;
	glGetIntegerv(GL_MAJOR_VERSION, &major);
	glGetIntegerv(GL_MINOR_VERSION, &minor);
	//A context older than 3.0 does not know these queries; they then leave an error behind.
	if (GL_NO_ERROR != glGetError())
	{
		major = 0;
		minor = 0;
	}

	Quorvel::Core::Debug::Log("\n-----------------------\nQuorvel is using OpenGL %d.%d\n", major, minor);
	Quorvel::Core::Debug::Log("> Renderer: %s\n", SafeString(glGetString(GL_RENDERER)));
	Quorvel::Core::Debug::Log("> Vendor: %s\n", SafeString(glGetString(GL_VENDOR)));
	Quorvel::Core::Debug::Log("> Version: %s\n", SafeString(glGetString(GL_VERSION)));
	Quorvel::Core::Debug::Log("> GLSL Version: %s\n\n", SafeString(glGetString(GL_SHADING_LANGUAGE_VERSION)));
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::Renderer::ClearOpenGLErrors(const std::string& reason)
{
	//A lost context can answer errors forever; the count caps the loop.
	const int maximumErrors = 100;
	int errorCount = 0;
	while (GL_NO_ERROR != glGetError())
	{
		if (errorCount == maximumErrors)
		{
			break;
		}
		++errorCount;
	}

	if (errorCount > 0)
	{
		Quorvel::Core::Debug::Log("qvWarning: %d OpenGL errors cleared and ignored. Reason: \"%s\"\n", errorCount, reason.c_str());
		if (errorCount == maximumErrors)
		{
			Quorvel::Core::Debug::Log("qvWarning: Some OpenGL errors may exist still, maximum reached.\n");
		}
	}
}

// Reports every pending error, since GL can queue several, each with the call text, file and line
// the caller supplies.
void qvImplementation::Renderer::CheckOpenGLErrors(const char* file, int line, const char* call)
{
	GLenum code = glGetError();
	while (GL_NO_ERROR != code)
	{
		qv_error("qvInternalError: glError[%s] calling: %s on line %d of file: %s\n", OpenGLErrorName(code), call, line, file);
		code = glGetError();
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::Renderer::SetColorMatrix(const float matrix[16], const float tint[4])
{
	// The legacy path has no shader to take the matrix.
	if (true == theIsLegacyOpenGL)
	{
		return;
	}

	// Uniforms go to whichever program is current; a missing one is reported, and GL ignores
	// uploads to location -1.
	GLint currentProgram = 0;
	glGetIntegerv(GL_CURRENT_PROGRAM, &currentProgram);
	const GLint matrixLocation = glGetUniformLocation(static_cast<GLuint>(currentProgram), "colorMatrix");
	const GLint tintLocation = glGetUniformLocation(static_cast<GLuint>(currentProgram), "colorTint");
	qv_error_if(-1 == matrixLocation, "qvInternalError: GLSL Uniform \"colorMatrix\" was not found in shader program.");
	qv_error_if(-1 == tintLocation, "qvInternalError: GLSL Uniform \"colorTint\" was not found in shader program.");
	// GL_FALSE: the 16 floats go column by column, so matrix[0..3] is the first column, how texel
	// red feeds red, green, blue and alpha.
	glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, matrix);
	glUniform4f(tintLocation, tint[0], tint[1], tint[2], tint[3]);
}

void qvImplementation::Renderer::SetTextRendering(bool glyphMode)
{
	if (true == theIsLegacyOpenGL)
	{
		return;
	}

	// Identity with zero tint passes texels through unchanged.
	float matrix[16] = { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f };
	float tint[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
	// Coverage 0.5 then comes out as (0.5, 0.5, 0.5, 0.5), white premultiplied at half alpha.
	if (true == glyphMode)
	{
		//Glyph textures hold coverage only. Every output channel takes that coverage, which is white already
		//premultiplied by its own alpha, so the vertex colour can tint it like any other texel.
		if (true == theIsOpenGLES)
		{
			//Alpha-only glyph textures: red, green and blue (all 0) gain the alpha.
			matrix[12] = matrix[13] = matrix[14] = matrix[15] = 1.0f;
		}
		else
		{
			// First column all ones and everything else zero: each output channel equals texel
			// red.
			for (float& value : matrix)
			{
				value = 0.0f;
			}
			matrix[0] = matrix[1] = matrix[2] = matrix[3] = 1.0f; //red-only glyph textures
		}
	}

	SetColorMatrix(matrix, tint);
}

//--------------------------------------------------------------------------------------------------------------------//

namespace
{
	using qvImplementation::Renderer::Vertex2D;
	using qvImplementation::Renderer::Vertex3D;

	// Immediate mode emits a vertex at the position call, so colour and texture coordinate must be
	// set before it.
	void SubmitPosition(const Vertex2D& vertex) { glVertex2f(vertex.x, vertex.y); }
	void SubmitPosition(const Vertex3D& vertex) { glVertex3f(vertex.x, vertex.y, vertex.z); }

	// The fixed-function path of a legacy context: immediate mode, vertex by vertex.
	template<typename VertexType> void DrawImmediate(GLenum mode, const VertexType* vertices, size_t count)
	{
		glBegin(mode);
		for (size_t index = 0; index < count; ++index)
		{
			const VertexType& vertex = vertices[index];
			// The colour's bytes are taken in memory order, the order GL_UNSIGNED_BYTE reads them
			// on the shader path, so both paths see one layout.
			const uint8_t* color = reinterpret_cast<const uint8_t*>(&vertex.color);
			glTexCoord2f(vertex.u, vertex.v);
			glColor4ub(color[0], color[1], color[2], color[3]);
			SubmitPosition(vertex);
		}
		glEnd();
	}

	// Chosen by pointer type only; offsets are byte positions in the bound buffer: x and y at 0,
	// the 32-bit colour at 8, u and v at 12. Colour bytes are normalized to 0..1.
	void DescribeAttributes(const Vertex2D*)
	{
		glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<const void*>(0));
		glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D), reinterpret_cast<const void*>(8));
		glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<const void*>(12));
	}
	// Attributes 0 to 2 are enabled for 2D draws.
	const GLuint kVertex2DAttributes = 3;

	void DescribeAttributes(const Vertex3D*)
	{
		// Three floats at 0, three more at 12, the colour at 24 and u, v at 28.
		glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<const void*>(0));
		glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<const void*>(12));
		glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex3D), reinterpret_cast<const void*>(24));
		glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<const void*>(28));
	}
	const GLuint kVertex3DAttributes = 4;

	// The shader path: one temporary vertex array and buffer per draw call, deleted straight after it.
	template<typename VertexType> void DrawThroughTemporaryBuffers(GLenum mode, const VertexType* vertices, size_t count,
		GLuint attributeCount)
	{
		// The array is bound before the attribute pointers so it records them.
		GLuint vertexArray = 0;
		GLuint vertexBuffer = 0;
		glGenVertexArrays(1, &vertexArray);
		glBindVertexArray(vertexArray);
		glGenBuffers(1, &vertexBuffer);
		glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
		// glBufferData copies the vertices, so the caller's array need only live through this
		// call.
		glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(VertexType)), vertices, GL_STATIC_DRAW);

		DescribeAttributes(vertices);
		for (GLuint attribute = 0; attribute < attributeCount; ++attribute)
		{
			glEnableVertexAttribArray(attribute);
		}

		glDrawArrays(mode, 0, static_cast<GLsizei>(count));

		for (GLuint attribute = 0; attribute < attributeCount; ++attribute)
		{
			glDisableVertexAttribArray(attribute);
		}
		// Everything is unbound and deleted again, leaving no buffer or array bound for later
		// calls.
		glBindBuffer(GL_ARRAY_BUFFER, 0);
		glDeleteBuffers(1, &vertexBuffer);
		glBindVertexArray(0);
		glDeleteVertexArrays(1, &vertexArray);
	}
}

namespace
{
	// Both vertex kinds draw the same way: immediate mode on a legacy context, temporary buffers otherwise.
	template<typename VertexType> void RenderPrimitives(Quorvel::Graphics::PrimitiveType type, const VertexType* vertices,
		size_t count, GLuint attributeCount)
	{
		// Nothing is drawn for an empty or null array.
		if (0 == count || nullptr == vertices)
		{
			return;
		}

		if (true == theIsLegacyOpenGL)
		{
			DrawImmediate(ToOpenGLMode(type), vertices, count);
		}
		else
		{
			DrawThroughTemporaryBuffers(ToOpenGLMode(type), vertices, count, attributeCount);
		}
	}
}

namespace
{
	void TrackDrawnVertices(const qvImplementation::Renderer::Vertex2D* vertices, size_t count)
	{
		// Bounds stop growing once the pass is marked whole.
		qvImplementation::Renderer::DrawnBounds& bounds = theTrackedBounds;
		if (true == bounds.isWholePass || 0 == count || nullptr == vertices)
		{
			return;
		}
		//A 2D vertex (x, y, 0, 1) lands where the object matrix takes it when that matrix is affine and the pass's
		//own projection and view are in place.
		const Quorvel::Math::Matrix4& m = theObjectMatrix;
		// For a row vector (x, y, 0, 1) the w result is x * m[3] + y * m[7] + m[15], so these
		// checks make w exactly 1 and the transformed x and y screen pixels; any other matrix, a
		// changed projection or a non-identity view gives up on the extent.
		if (false == (theTrackedProjection == theProjectionMatrix) || false == (Quorvel::Math::Matrix4::Identity == theViewMatrix) ||
			0.0f != m[3] || 0.0f != m[7] || 1.0f != m[15])
		{
			bounds.isWholePass = true;
			return;
		}
		for (size_t index = 0; index < count; ++index)
		{
			const Quorvel::Math::Vector3 drawn = m.TransformCoordinate(Quorvel::Math::Vector3(vertices[index].x, vertices[index].y, 0.0f));
			const float x = drawn.x;
			const float y = drawn.y;
			// NaN or infinity cannot be bounded.
			if (false == std::isfinite(x) || false == std::isfinite(y))
			{
				bounds.isWholePass = true;
				return;
			}
			// The first vertex seeds all four edges.
			if (false == bounds.isAnythingDrawn)
			{
				bounds.left = bounds.right = x;
				bounds.top = bounds.bottom = y;
				bounds.isAnythingDrawn = true;
			}
			bounds.left = std::min(bounds.left, x);
			bounds.right = std::max(bounds.right, x);
			// y grows downward on the screen, so top is the smallest y.
			bounds.top = std::min(bounds.top, y);
			bounds.bottom = std::max(bounds.bottom, y);
		}
	}
}

void qvImplementation::Renderer::RenderPrimitives2D(Quorvel::Graphics::PrimitiveType type, const Vertex2D* vertices, size_t count)
{
	if (true == theIsTrackingBounds)
	{
		TrackDrawnVertices(vertices, count);
	}
	RenderPrimitives(type, vertices, count, kVertex2DAttributes);
}

void qvImplementation::Renderer::RenderPrimitives3D(Quorvel::Graphics::PrimitiveType type, const Vertex3D* vertices, size_t count)
{
	// 3D vertices are not measured, so any 3D draw in a tracked pass marks it whole.
	NoteUntrackedDraw();
	RenderPrimitives(type, vertices, count, kVertex3DAttributes);
}

void qvImplementation::Renderer::BeginTrackingDrawnBounds(void)
{
	theIsTrackingBounds = true;
	theTrackedBounds = DrawnBounds{ 0.0f, 0.0f, 0.0f, 0.0f, false, false };
	// Snapshot of the projection; TrackDrawnVertices gives up if it changes during the pass.
	theTrackedProjection = theProjectionMatrix;
}

qvImplementation::Renderer::DrawnBounds qvImplementation::Renderer::EndTrackingDrawnBounds(void)
{
	// The bounds are returned by value and later draws no longer add to them.
	theIsTrackingBounds = false;
	return theTrackedBounds;
}

void qvImplementation::Renderer::NoteUntrackedDraw(void)
{
	if (true == theIsTrackingBounds)
	{
		theTrackedBounds.isWholePass = true;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Math::Matrix4 qvImplementation::Renderer::GetProjectionMatrix(void) { return theProjectionMatrix; }
Quorvel::Math::Matrix4 qvImplementation::Renderer::GetViewMatrix(void) { return theViewMatrix; }
Quorvel::Math::Matrix4 qvImplementation::Renderer::GetObjectMatrix(void) { return theObjectMatrix; }

void qvImplementation::Renderer::SetObjectMatrix(const Quorvel::Math::Matrix4& object)
{
	// Row-vector order: a point is taken by the object matrix first, then the view, then the
	// projection.
	theObjectMatrix = object;
	theObjectToViewMatrix = theObjectMatrix * theViewMatrix;
	theObjectToProjectionMatrix = theObjectToViewMatrix * theProjectionMatrix;

	if (false == theIsLegacyOpenGL)
	{
		GLint currentProgram = 0;
		glGetIntegerv(GL_CURRENT_PROGRAM, &currentProgram);
		const GLint location = glGetUniformLocation(static_cast<GLuint>(currentProgram), "uObjectToProjection");
		// A current program without this uniform is skipped silently.
		if (-1 != location)
		{
			//Stored row by row; the shader multiplies the row vector on the left.
			glUniformMatrix4fv(location, 1, GL_TRUE, static_cast<const float*>(theObjectToProjectionMatrix));
		}
	}
	else
	{
		// The model-view gets object times view; the projection lives in GL_PROJECTION, loaded by
		// SetProjectionMatrix.
		glLoadMatrixf(static_cast<const float*>(theObjectToViewMatrix));
	}
}

void qvImplementation::Renderer::SetProjectionMatrix(const Quorvel::Math::Matrix4& projection)
{
	theProjectionMatrix = projection;
	if (true == theIsLegacyOpenGL)
	{
		// Switches back to model-view so later matrix calls keep acting on it.
		glMatrixMode(GL_PROJECTION);
		glLoadMatrixf(static_cast<const float*>(theProjectionMatrix));
		glMatrixMode(GL_MODELVIEW);
	}
	else
	{
		// The shader path folds the projection into the uploaded product.
		SetObjectMatrix(theObjectMatrix);
	}
}

void qvImplementation::Renderer::SetViewMatrix(const Quorvel::Math::Matrix4& view)
{
	theViewMatrix = view;
	SetObjectMatrix(theObjectMatrix);
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::Renderer::PushMatrix(void)
{
	// On a legacy context this and the transform calls below change only GL's model-view stack;
	// theObjectMatrix, GetObjectMatrix and the bounds tracking do not see them.
	if (true == theIsLegacyOpenGL)
	{
		glPushMatrix();
		return;
	}
	theMatrixStack.push_back(theObjectMatrix);
}

void qvImplementation::Renderer::PopMatrix(void)
{
	if (true == theIsLegacyOpenGL)
	{
		glPopMatrix();
		return;
	}

	// An unmatched pop is reported and leaves the matrix as it is.
	if (true == theMatrixStack.empty())
	{
		qv_error("qvExternalError: Can't pop matrix, there is no matrix to pop.");
		return;
	}
	// Restored before popping, while the reference from back() is still valid.
	SetObjectMatrix(theMatrixStack.back());
	theMatrixStack.pop_back();
}

void qvImplementation::Renderer::MultiplyMatrix(const Quorvel::Math::Matrix4& matrix)
{
	if (true == theIsLegacyOpenGL)
	{
		// glMultTransposeMatrixf because the matrices are stored row by row.
		glMultTransposeMatrixf(static_cast<const float*>(matrix));
		return;
	}
	// matrix * object applies matrix first, in the object's own space, like GL's
	// post-multiplication.
	SetObjectMatrix(matrix * theObjectMatrix);
}

void qvImplementation::Renderer::Translate(float x, float y, float z)
{
	if (true == theIsLegacyOpenGL)
	{
		glTranslatef(x, y, z);
		return;
	}
	// The translation sits in the last row for row vectors. After Scale(2, 2, 1), Translate(10, 0,
	// 0) takes (1, 0) to (11, 0) and then to (22, 0), as glScalef then glTranslatef would.
	const Quorvel::Math::Matrix4 translation(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, x, y, z, 1.0f);
	SetObjectMatrix(translation * theObjectMatrix);
}

void qvImplementation::Renderer::Scale(float x, float y, float z)
{
	if (true == theIsLegacyOpenGL)
	{
		glScalef(x, y, z);
		return;
	}
	const Quorvel::Math::Matrix4 scale(x, 0.0f, 0.0f, 0.0f, 0.0f, y, 0.0f, 0.0f, 0.0f, 0.0f, z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
	SetObjectMatrix(scale * theObjectMatrix);
}

void qvImplementation::Renderer::Rotate(float angleDegrees, float axisX, float axisY, float axisZ)
{
	if (true == theIsLegacyOpenGL)
	{
		glRotatef(angleDegrees, axisX, axisY, axisZ);
		return;
	}

	float x = axisX;
	float y = axisY;
	float z = axisZ;
	const float length = std::sqrt(x * x + y * y + z * z);
	// A near-zero axis is not normalized, avoiding a divide by almost nothing; every axis term is
	// then zero and the matrix keeps only cos(angle) on its diagonal.
	if (length <= 0.00001f)
	{
		x = y = z = 0.0f;
	}
	else
	{
		x /= length;
		y /= length;
		z /= length;
	}

	//The same rotation glRotatef makes, written for row vectors.
	const float radians = -angleDegrees * 3.14159265358979f / 180.0f;
	const float c = std::cos(radians);
	const float s = std::sin(radians);
	const float t = 1.0f - c;
	const Quorvel::Math::Matrix4 rotation(
		t * x * x + c, t * x * y - s * z, t * x * z + s * y, 0.0f,
		t * x * y + s * z, t * y * y + c, t * y * z - s * x, 0.0f,
		t * x * z - s * y, t * y * z + s * x, t * z * z + c, 0.0f,
		0.0f, 0.0f, 0.0f, 1.0f);
	SetObjectMatrix(rotation * theObjectMatrix);
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::Renderer::BeginRender2D(void)
{
	GLint viewport[4] = { 0, 0, 0, 0 };
	glGetIntegerv(GL_VIEWPORT, viewport);

	//Depth -1 to 1 with larger depths nearer, so higher graphics cover lower ones under GL_LEQUAL.
	const Quorvel::Math::Matrix4 projection = Quorvel::Math::Matrix4::CreateOrthoRH(static_cast<float>(viewport[0]),
		static_cast<float>(viewport[0] + viewport[2]), static_cast<float>(viewport[1]), static_cast<float>(viewport[1] + viewport[3]),
		-1.0f, 1.0f);
	// The legacy projection must go into GL_PROJECTION; the shader path only stores it, since
	// SetObjectMatrix below uploads the product once.
	if (true == theIsLegacyOpenGL)
	{
		SetProjectionMatrix(projection);
	}
	else
	{
		theProjectionMatrix = projection;
	}

	theViewMatrix = Quorvel::Math::Matrix4::Identity;
	SetObjectMatrix(Quorvel::Math::Matrix4::Identity);

	glEnable(GL_DEPTH_TEST);
	glDepthFunc(GL_LEQUAL);
	glEnable(GL_BLEND);
	// Premultiplied blending: source colours already carry their alpha, so they are added at full
	// weight over the destination scaled by 1 - alpha.
	glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
	// Back faces are culled with clockwise fronts; RenderQuad2D winds its quads to survive this.
	glEnable(GL_CULL_FACE);
	glCullFace(GL_BACK);
	glFrontFace(GL_CW);

	if (false == theIsLegacyOpenGL)
	{
		// The sampler reads texture unit 0, and the colour matrix is reset to ordinary texels.
		glActiveTexture(GL_TEXTURE0);
		GLint currentProgram = 0;
		glGetIntegerv(GL_CURRENT_PROGRAM, &currentProgram);
		glUniform1i(glGetUniformLocation(static_cast<GLuint>(currentProgram), "diffuseTexture"), 0);
		SetTextRendering(false);
	}
	else
	{
		// EndRender2D's glPopAttrib restores these states, so each BeginRender2D on this path
		// needs a matching EndRender2D.
		glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
		glDisable(GL_LIGHTING);
		glEnable(GL_TEXTURE_2D);
		glEnable(GL_ALPHA_TEST);
		// The alpha test takes the role of the shader's discard, with a cut at 0.1 instead of
		// 0.01.
		glAlphaFunc(GL_GREATER, 0.1f);
	}
}

void qvImplementation::Renderer::EndRender2D(void)
{
	// The shader path restores nothing: depth testing, blending and culling stay enabled.
	if (true == theIsLegacyOpenGL)
	{
		glPopAttrib();
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::Renderer::RenderQuad2D(const Quorvel::Math::Vector2& topLeft, const Quorvel::Math::Vector2& bottomRight, uint32_t color,
	float left, float top, float right, float bottom)
{
	// One colour for all four corners.
	RenderQuad2D(topLeft, bottomRight, color, color, color, color, left, top, right, bottom);
}

void qvImplementation::Renderer::RenderQuad2D(const Quorvel::Math::Vector2& topLeft, const Quorvel::Math::Vector2& bottomRight,
	uint32_t topLeftColor, uint32_t topRightColor, uint32_t bottomLeftColor, uint32_t bottomRightColor,
	float left, float top, float right, float bottom)
{
	//This order faces the viewer with clockwise front faces on the y-down screen.
	const Vertex2D vertices[4] = {
		{ topLeft.x, bottomRight.y, bottomLeftColor, left, bottom },
		{ topLeft.x, topLeft.y, topLeftColor, left, top },
		{ bottomRight.x, bottomRight.y, bottomRightColor, right, bottom },
		{ bottomRight.x, topLeft.y, topRightColor, right, top },
	};
	// The strip's triangles are (bottom-left, top-left, bottom-right) and (top-left, bottom-right,
	// top-right); u pairs left and right with x and v pairs top and bottom with y, so 0, 0, 1, 1
	// spans the whole texture.
	RenderPrimitives2D(Quorvel::Graphics::PrimitiveType::TriangleStrip, vertices, 4);
}
