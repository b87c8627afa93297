/*
 * Starts each transponder invalid and off the road, with both track coordinates at -1 and the
 * far-edge space at mid-road.
 */
#include "gridwell/transponder.h"

Gridwell::Transponder::Transponder(void) :
	mWorldPosition(0.0f, 0.0f, 0.0f),
	mTrackPosition(-1.0f, -1.0f),
	mFarEdgeSpace(0.5f),
	mLastValidWorldPosition(0.0f, 0.0f, 0.0f),
	mLastValidSegmentIndex(0),
	mIsValid(false)
{
}
