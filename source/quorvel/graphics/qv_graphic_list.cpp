/*
 * Keeps two lists of children. The draw list is sorted by depth and walked by OnUpdate, OnRender
 * and SetColor. The owned list holds only the pointers this list must delete. A child added by
 * reference sits only in the draw list.
 */
#include "quorvel/graphics/qv_graphic_list.h"
#include "quorvel/core/qv_error.h"

#include <algorithm>

Quorvel::Graphics::GraphicList::GraphicList(void)
{
}

Quorvel::Graphics::GraphicList::~GraphicList(void)
{
	ClearGraphics();
}

void Quorvel::Graphics::GraphicList::SetColor(const Color& color)
{
	for (Graphic* child : mDrawList)
	{
		child->SetColor(color);
	}
	Graphic::SetColor(color);
}

void Quorvel::Graphics::GraphicList::AddGraphic(Graphic* graphic)
{
	//Owned once only: a second add of the same pointer draws it twice but must not delete it twice.
	if (mOwnedList.end() == std::find(mOwnedList.begin(), mOwnedList.end(), graphic))
	{
		mOwnedList.push_back(graphic);
	}
	InsertByDepth(graphic);
}

void Quorvel::Graphics::GraphicList::AddGraphic(Graphic& graphic)
{
	InsertByDepth(&graphic);
}

void Quorvel::Graphics::GraphicList::InsertByDepth(Graphic* graphic)
{
	const float depth = graphic->GetDepth();
	// Inserts before the first deeper child, so a child of equal depth goes after those already
	// there: with depths 0, 1, 2, a new 1 lands between the existing 1 and the 2.
	auto position = std::find_if(mDrawList.begin(), mDrawList.end(), [depth](const Graphic* child) { return child->GetDepth() > depth; });
	mDrawList.insert(position, graphic);
}

void Quorvel::Graphics::GraphicList::RemoveGraphic(Graphic* graphic)
{
	// Removes every occurrence, so a pointer that was added twice goes in one call.
	mDrawList.remove(graphic);

	auto owned = std::find(mOwnedList.begin(), mOwnedList.end(), graphic);
	if (owned != mOwnedList.end())
	{
		mOwnedList.erase(owned);
		delete graphic;
	}
}

void Quorvel::Graphics::GraphicList::ClearGraphics(void)
{
	// Deletes the owned children newest first, then drops the borrowed ones from the draw list as
	// well.
	while (false == mOwnedList.empty())
	{
		Graphic* graphic = mOwnedList.back();
		mOwnedList.pop_back();
		delete graphic;
	}
	mDrawList.clear();
}

void Quorvel::Graphics::GraphicList::OnUpdate(float deltaTime)
{
	for (Graphic* child : mDrawList)
	{
		child->Update(deltaTime);
	}
}

void Quorvel::Graphics::GraphicList::OnRender(void)
{
	for (Graphic* child : mDrawList)
	{
		qv_error_if(false == child->IsRelativeToParent(), "qvInternalError: Not yet implemented or supported, maybe in the future.");
		child->Render();
	}
}
