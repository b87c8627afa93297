/*
 * Test support for the shader tests: GlCallCounter temporarily replaces eight GLEW entry points
 * with static forwarders, and PylShaderTest holds a small GLSL 150 program plus a helper that
 * checks a log text. While a counter lives, each wrapped uniform call goes through Count(), which
 * bumps mUniformUploads and records the location, and then forwards to the saved original so GL
 * still does the work. Each wrapped instanced draw records its instance count and the program
 * current at that moment. The forwarders are static, so they find the live counter through
 * theCounter. Reset() clears the tallies between phases of a test without undoing the swap.
 */
#ifndef Skidrift_PylShaderTestSupport_h
#define Skidrift_PylShaderTestSupport_h

#include "support/graphics_fixture.h"

#include "pyl/pyl_shader_manager.h"

#include <GL/glew.h>

#include <string>
#include <vector>

// Counts the GL calls the engine makes by swapping GLEW's function pointers for counting forwarders while a
// counter lives. Only the calls the 3D tests look at are wrapped.
class GlCallCounter
{
public:
	// Sets theCounter before swapping in the forwarders so that the first forwarded call already
	// has a counter to reach, then keeps each GLEW pointer so the forwarders can still reach the
	// real entry point.
	GlCallCounter(void)
	{
		theCounter = this;
		mUniform1i = __glewUniform1i;
		mUniform1f = __glewUniform1f;
		mUniform2f = __glewUniform2f;
		mUniformMatrix3fv = __glewUniformMatrix3fv;
		mUniform3f = __glewUniform3f;
		mUniform4f = __glewUniform4f;
		mUniformMatrix4fv = __glewUniformMatrix4fv;
		mDrawElementsInstanced = __glewDrawElementsInstanced;
		__glewUniform1i = &CountUniform1i;
		__glewUniform1f = &CountUniform1f;
		__glewUniform2f = &CountUniform2f;
		__glewUniformMatrix3fv = &CountUniformMatrix3fv;
		__glewUniform3f = &CountUniform3f;
		__glewUniform4f = &CountUniform4f;
		__glewUniformMatrix4fv = &CountUniformMatrix4fv;
		__glewDrawElementsInstanced = &CountDrawElementsInstanced;
	}

	// Puts back the exact pointers saved by the constructor, so GL calls made after the counter's
	// scope go straight to the driver again; theCounter is nulled last.
	~GlCallCounter(void)
	{
		__glewUniform1i = mUniform1i;
		__glewUniform1f = mUniform1f;
		__glewUniform2f = mUniform2f;
		__glewUniformMatrix3fv = mUniformMatrix3fv;
		__glewUniform3f = mUniform3f;
		__glewUniform4f = mUniform4f;
		__glewUniformMatrix4fv = mUniformMatrix4fv;
		__glewDrawElementsInstanced = mDrawElementsInstanced;
		theCounter = nullptr;
	}

	GlCallCounter(const GlCallCounter&) = delete;
	GlCallCounter& operator=(const GlCallCounter&) = delete;

	// Clears only the tallies; the GLEW pointers stay swapped, so counting goes on from zero.
	void Reset(void)
	{
		mUniformUploads = 0;
		mUploadedLocations.clear();
		mInstancedDraws.clear();
		mDrawPrograms.clear();
	}

	// Every glUniform* call counted here, with its location.
	int mUniformUploads = 0;
	// One entry per counted call, in call order, parallel to the count above; a location of -1
	// would be recorded like any other, so a zero count means no wrapped call was made at all.
	std::vector<GLint> mUploadedLocations;
	// The instance count of each instanced draw, in order.
	std::vector<GLsizei> mInstancedDraws;
	// The program in use at each instanced draw, in order.
	std::vector<GLint> mDrawPrograms;

private:
	// Shared by all seven uniform forwarders, so every wrapped uniform kind adds exactly one to
	// the count and one location.
	static void Count(GLint location)
	{
		++theCounter->mUniformUploads;
		theCounter->mUploadedLocations.push_back(location);
	}
	static void GLAPIENTRY CountUniform1i(GLint location, GLint value)
	{
		Count(location);
		theCounter->mUniform1i(location, value);
	}
	static void GLAPIENTRY CountUniform1f(GLint location, GLfloat value)
	{
		Count(location);
		theCounter->mUniform1f(location, value);
	}
	static void GLAPIENTRY CountUniform2f(GLint location, GLfloat x, GLfloat y)
	{
		Count(location);
		theCounter->mUniform2f(location, x, y);
	}
	static void GLAPIENTRY CountUniformMatrix3fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values)
	{
		Count(location);
		theCounter->mUniformMatrix3fv(location, count, transpose, values);
	}
	static void GLAPIENTRY CountUniform3f(GLint location, GLfloat x, GLfloat y, GLfloat z)
	{
		Count(location);
		theCounter->mUniform3f(location, x, y, z);
	}
	static void GLAPIENTRY CountUniform4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w)
	{
		Count(location);
		theCounter->mUniform4f(location, x, y, z, w);
	}
	static void GLAPIENTRY CountUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values)
	{
		Count(location);
		theCounter->mUniformMatrix4fv(location, count, transpose, values);
	}
	static void GLAPIENTRY CountDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
		GLsizei instances)
	{
		theCounter->mInstancedDraws.push_back(instances);
		GLint program = 0;
		// glGetIntegerv is not wrapped, so asking which program is current adds nothing to the
		// counts; a value of 0 means no program was in use at the draw.
		glGetIntegerv(GL_CURRENT_PROGRAM, &program);
		theCounter->mDrawPrograms.push_back(program);
		theCounter->mDrawElementsInstanced(mode, count, type, indices, instances);
	}

	// The single link between the static forwarders and the live counter; a C++17 inline static,
	// so the header needs no separate definition.
	static inline GlCallCounter* theCounter = nullptr;
	PFNGLUNIFORM1IPROC mUniform1i;
	PFNGLUNIFORM1FPROC mUniform1f;
	PFNGLUNIFORM2FPROC mUniform2f;
	PFNGLUNIFORMMATRIX3FVPROC mUniformMatrix3fv;
	PFNGLUNIFORM3FPROC mUniform3f;
	PFNGLUNIFORM4FPROC mUniform4f;
	PFNGLUNIFORMMATRIX4FVPROC mUniformMatrix4fv;
	PFNGLDRAWELEMENTSINSTANCEDPROC mDrawElementsInstanced;
};

// A small program whose uniforms the tests set: every kind of the uniform table is declared and used.
namespace PylShaderTest
{
	// Each uniform feeds into the outputs, so the linker keeps every one active with a real
	// location; a uniform that did not affect the output could be removed and then report location
	// -1.
	inline const char* kVertexSource = "#version 150\n"
									   "in vec3 vsPosition;\n"
									   "in vec4 vsColor;\n"
									   "uniform mat4 uObjectToProjection;\n"
									   "uniform mat4 uObjectToWorld;\n"
									   "uniform mat3 uBasis;\n"
									   "uniform vec2 uShift;\n"
									   "uniform vec3 uOffset;\n"
									   "out vec4 fsColor;\n"
									   "void main()\n"
									   "{\n"
									   "	vec3 moved = vsPosition * uBasis + vec3(uShift, 0.0) + uOffset;\n"
									   "	gl_Position = vec4(moved, 1.0) * uObjectToWorld * uObjectToProjection;\n"
									   "	fsColor = vsColor;\n"
									   "}\n";

	inline const char* kFragmentSource = "#version 150\n"
										 "in vec4 fsColor;\n"
										 "out vec4 finalFragColor;\n"
										 "uniform float uRoughness;\n"
										 "uniform vec4 uTint;\n"
										 "uniform int uMode;\n"
										 "void main()\n"
										 "{\n"
										 "	finalFragColor = fsColor * uTint * uRoughness + vec4(float(uMode));\n"
										 "}\n";

	// True when the text holds no compiler or linker complaint.
	inline bool HasNoShaderErrors(const std::string& log)
	{
		// Looks for the two report phrases anywhere in the text; an empty log counts as free of
		// errors.
		return std::string::npos == log.find("Shader Compiler Error") && std::string::npos == log.find("Shader Linker Error");
	}
}

#endif /* Skidrift_PylShaderTestSupport_h */
