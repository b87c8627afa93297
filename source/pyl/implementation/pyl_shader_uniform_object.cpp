/*
 * Caches one uniform's value and tells its observer, the owning table, when the value goes from
 * clean to dirty, so the table lists each changed value for the next upload. The setters compare a
 * new value with the stored one. Clean sends the stored value with the glUniform call that matches
 * the kind and clears the flag. Relink swaps in a new location and forces a fresh upload.
 */
#include "pyl/implementation/pyl_shader_uniform_object.h"

#include "quorvel/core/qv_error.h"

#include <GL/glew.h>

pylImplementation::UniformObject::UniformObject(int32_t location, uint8_t kind, const float* values, int32_t integer,
	CleanableObserverInterface* observer) :
	mValues{},
	mInteger(0),
	mObserver(observer),
	mLocation(location),
	mKind(kind),
	mIsDirty(true)
{
	// An integer kind never reads values, so a one-float placeholder is enough for it.
	if (kIntegerKind == mKind)
	{
		mInteger = integer;
	}
	else
	{
		// Copies the kind's count of floats, capped at 16: a kind of 9 reads nine.
		for (uint8_t index = 0; index < mKind && index < kMaximumValues; ++index)
		{
			mValues[index] = values[index];
		}
	}

	// Without an observer the object still starts dirty, but no list holds it.
	if (nullptr == mObserver)
	{
		qv_error("Expected a valid CleanableObserver.");
		return;
	}
	mObserver->OnDirty(this);
}

pylImplementation::UniformObject::~UniformObject(void)
{
}

//--------------------------------------------------------------------------------------------------------------------//

void pylImplementation::UniformObject::Clean(void)
{
	// A location of -1, which glGetUniformLocation gives for a name the program does not use,
	// sends nothing and still clears the flag.
	if (-1 != mLocation)
	{
		switch (mKind)
		{
		case 0:
			glUniform1i(mLocation, mInteger);
			break;
		case 1:
			glUniform1f(mLocation, mValues[0]);
			break;
		case 2:
			glUniform2f(mLocation, mValues[0], mValues[1]);
			break;
		case 3:
			glUniform3f(mLocation, mValues[0], mValues[1], mValues[2]);
			break;
		case 4:
			glUniform4f(mLocation, mValues[0], mValues[1], mValues[2], mValues[3]);
			break;
		//The engine's matrices keep their basis vectors in rows; GLSL reads the transposed layout.
		case 9:
			glUniformMatrix3fv(mLocation, 1, GL_TRUE, mValues);
			break;
		case 16:
			glUniformMatrix4fv(mLocation, 1, GL_TRUE, mValues);
			break;
		default:
			qv_error("pylInternalError: Unknown case for uniform upload.");
			break;
		}
	}
	mIsDirty = false;
}

//--------------------------------------------------------------------------------------------------------------------//

void pylImplementation::UniformObject::SetInteger(int32_t value)
{
	if (kIntegerKind != mKind)
	{
		qv_error("pylInternalError: Expected size match with uniform values.");
		return; //a float uniform holds no integer
	}
	// The comparison runs before the store, so setting the same value again leaves a clean object
	// clean and unlisted.
	MarkDirtyIfChanged(value != mInteger);
	mInteger = value;
}

void pylImplementation::UniformObject::SetFloats(const float* values, uint8_t kind)
{
	if (kind != mKind)
	{
		qv_error("pylInternalError: Expected size match with uniform values.");
	}

	//Only the values both kinds hold: an integer uniform holds none, a smaller kind its own count.
	const uint8_t count = (kIntegerKind == mKind) ? 0 : ((kind < mKind) ? kind : mKind);
	bool isChanged = false;
	for (uint8_t index = 0; index < count; ++index)
	{
		//Exact comparison: any difference must reach GL, and a NaN never equals itself.
		if (false == (values[index] == mValues[index]))
		{
			isChanged = true;
		}
	}
	MarkDirtyIfChanged(isChanged);
	for (uint8_t index = 0; index < count; ++index)
	{
		mValues[index] = values[index];
	}
}

void pylImplementation::UniformObject::Relink(int32_t location)
{
	mLocation = location;
	if (nullptr != mObserver)
	{
		mObserver->OnDirty(this);
	}
	mIsDirty = true;
}

void pylImplementation::UniformObject::MarkDirtyIfChanged(bool isChanged)
{
	// Only the clean-to-dirty step notifies, so several changes before one upload list the object
	// once.
	if (false == mIsDirty && true == isChanged)
	{
		if (nullptr != mObserver)
		{
			mObserver->OnDirty(this);
		}
		mIsDirty = true;
	}
}
